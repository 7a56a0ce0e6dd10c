/*
 * Turns a team's passing leader entry into a starting-quarterback card for when no starter is
 * given, splitting the leader's detail text into labelled stats. The text is cut at every comma
 * that is not a thousands separator, each piece is trimmed, and each piece becomes a label and a
 * value or is dropped.
 */
#include "QuarterbackFallback.h"

#include <algorithm>

namespace orvanta {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// A comma between a digit and exactly three digits groups thousands.
bool isThousandsComma(const QString &text, int at)
{
    // A comma at the start or after a non-digit is a cut. "2,845" passes with three digits after
    // it, while "245, 2 TD" has none and "1,2345" has four, so both cut.
    if (at == 0 || !isDigit(text[at - 1]))
        return false;
    int digits = 0;
    int i = at + 1;
    while (i < text.size() && isDigit(text[i])) {
        ++digits;
        ++i;
    }
    return digits == 3;
}

// "14/25": digits on both sides of one slash.
bool isCompletionsOverAttempts(const QString &piece)
{
    const qsizetype slash = piece.indexOf(QLatin1Char('/'));
    // Exactly one slash, neither first nor last, and nothing but digits besides it: "14/25"
    // passes, while "/25", "14/" and "1/2/3" do not.
    if (slash <= 0 || slash == piece.size() - 1 || piece.indexOf(QLatin1Char('/'), slash + 1) >= 0)
        return false;
    return std::all_of(piece.begin(), piece.end(), [](QChar c) { return c == QLatin1Char('/') || isDigit(c); });
}

QStringList cutAtCommas(const QString &text)
{
    QStringList pieces;
    QString piece;
    for (int i = 0; i < text.size(); ++i) {
        if (text[i] == QLatin1Char(',') && !isThousandsComma(text, i)) {
            pieces << piece;
            piece.clear();
        } else {
            piece += text[i];
        }
    }
    pieces << piece;
    return pieces;
}

QString trimBlanks(const QString &text)
{
    qsizetype from = 0;
    qsizetype to = text.size();
    // Only spaces and tabs are trimmed.
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (from < to && blank(text[from]))
        ++from;
    while (to > from && blank(text[to - 1]))
        --to;
    return text.mid(from, to - from);
}

} // namespace

QList<StarterStat> starterStats(const QString &leaderDetail)
{
    QList<StarterStat> stats;
    for (const QString &raw : cutAtCommas(leaderDetail)) {
        const QString piece = trimBlanks(raw);
        if (piece.isEmpty())
            continue;
        // A piece of several words becomes label and value, so "245 YDS" gives YDS 245. One whose
        // last word holds a digit has no label and is dropped, as is a single word with neither a
        // dash nor a digits-only slash.
        const QStringList words = piece.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() == 1) {
            // "14-25", or "14/25" as the upstream writes it.
            if (piece.contains(QLatin1Char('-')) || isCompletionsOverAttempts(piece))
                stats.append({QStringLiteral("C/ATT"), piece});
            continue;
        }
        if (words.size() < 2)
            continue;
        const QString &last = words.last();
        if (std::any_of(last.begin(), last.end(), isDigit))
            continue;
        stats.append({last.toUpper(), words.mid(0, words.size() - 1).join(QLatin1Char(' '))});
    }
    return stats;
}

std::optional<LeagueStarter> quarterbackFromLeaders(const QList<LeaderItem> &leaders)
{
    for (const LeaderItem &leader : leaders) {
        // The first leader whose category contains "pass" in any case and that has a name wins;
        // later ones are ignored.
        if (!leader.category.toLower().contains(QLatin1String("pass")) || leader.name.isEmpty())
            continue;
        QList<StarterStat> stats = starterStats(leader.detail);
        // With no usable detail, the leader's value stands as yards; more than four stats are cut
        // to the first four.
        if (stats.isEmpty())
            stats.append({QStringLiteral("YDS"), leader.value});
        if (stats.size() > 4)
            stats = stats.mid(0, 4);
        LeagueStarter starter;
        // Id and headshot are set only when non-empty, so the card lacks them instead of holding
        // empty text; the full name doubles as the short one.
        if (!leader.athleteID.isEmpty())
            starter.id = leader.athleteID;
        starter.name = leader.name;
        starter.shortName = leader.name;
        if (!leader.headshot.isEmpty())
            starter.headshot = leader.headshot;
        starter.stats = stats;
        starter.statsTitle = QStringLiteral("PASSING LEADERS");
        return starter;
    }
    return std::nullopt;
}

} // namespace orvanta
