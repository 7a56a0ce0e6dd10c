/*
 * Splits a person's name at spaces into a given-names line and a family-name line, keeping a
 * trailing generational suffix with the family name, and builds the initial-plus-family short form
 * from that split. Suffix detection ignores case and any dots and commas at the word's ends.
 */
#include "NameLines.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace orvanta {

namespace {

QString trimmedOf(const QString &text, const QString &chars)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && chars.contains(text.at(start)))
        ++start;
    while (end > start && chars.contains(text.at(end - 1)))
        --end;
    return text.mid(start, end - start);
}

bool isNameSuffix(const QString &word)
{
    static const QStringList suffixes{QStringLiteral("JR"),  QStringLiteral("SR"), QStringLiteral("II"),
                                      QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V"),
                                      QStringLiteral("VI")};
    // Upper-casing and stripping dots and commas lets "jr.", "Jr," and "JR" all match.
    return suffixes.contains(trimmedOf(word.toUpper(), QStringLiteral(".,")));
}

} // namespace

NameLines splitNameLines(const QString &name)
{
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return {QString(), name};
    // For "Harold Vance Jr." the second line starts as [Jr.], and the suffix then pulls "Vance"
    // in, leaving "Harold" on the first line.
    QStringList second{words.takeLast()};
    // "Carter Jr." alone keeps "Carter" on the first line: the large line
    // is never empty.
    if (isNameSuffix(second.first()) && words.size() >= 2)
        second.prepend(words.takeLast());
    return {words.join(QLatin1Char(' ')), second.join(QLatin1Char(' '))};
}

QString initialAndFamilyName(const QString &name)
{
    const NameLines lines = splitNameLines(name);
    if (lines.first.isEmpty() || isNameSuffix(lines.second))
        return name;
    // A letter with its accents, not the first code unit.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, lines.first);
    const qsizetype end = graphemes.toNextBoundary();
    // Several given names keep only the first one's letter: "Mary Ann Smith" gives "M. Smith". If
    // no boundary is found, the initial falls back to one code unit.
    return lines.first.left(end > 0 ? end : 1) + QStringLiteral(". ") + lines.second;
}

} // namespace orvanta
