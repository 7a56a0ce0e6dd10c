/*
 * Readers that turn a JSON value of the wrong kind into an absent or empty result rather than
 * failing. wholeNumber checks the range and the fraction before converting. valueText and textOf
 * build on wholeNumber, so whole numbers print as integers. oddsText combines trimming, textOf and
 * json::numberText to normalise a betting line. The string helpers trim only spaces and tabs.
 */
#include "SummaryValues.h"

#include "Json.h"

#include <QLocale>

#include <cmath>

namespace orvanta {

namespace {
// 2^63: doubles at or beyond it do not fit a qint64.
constexpr double kInt64Limit = 9223372036854775808.0;

bool fitsInt64(double value)
{
    // NaN and the infinities fail isfinite. -2^63 is a valid qint64, so that bound is inclusive,
    // while 2^63 is excluded; for example 9.3e18 fails.
    return std::isfinite(value) && value >= -kInt64Limit && value < kInt64Limit;
}
} // namespace

std::optional<qint64> wholeNumber(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double d = value.toDouble();
    // 12.5 is rejected by the trunc test and 1e19 by the range test; 12.0 passes and is returned
    // as 12.
    if (!fitsInt64(d) || std::trunc(d) != d)
        return std::nullopt;
    // toInteger keeps integers above 2^53 exact where the double would not.
    return value.toInteger(static_cast<qint64>(d));
}

std::optional<QString> valueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (!value.isDouble())
        return std::nullopt;
    if (const auto whole = wholeNumber(value))
        return QString::number(*whole);
    // Reached only for numbers with a fraction or out of range, e.g. 12.5 gives "12.5" rather than
    // a long padded expansion.
    return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
}

QString textOf(const QJsonValue &value)
{
    // A missing value and an empty string both come out as "".
    return valueText(value).value_or(QString());
}

QList<QJsonObject> recordArray(const QJsonValue &value)
{
    // An absent result from json::objectList becomes an empty list.
    return json::objectList(value).value_or(QList<QJsonObject>());
}

QStringList stringArray(const QJsonValue &value)
{
    QStringList texts;
    if (!value.isArray())
        return texts;
    const QJsonArray list = value.toArray();
    texts.reserve(list.size());
    for (const QJsonValue &item : list) {
        // One non-string element discards the whole list, e.g. ["a", 1] gives an empty list, not
        // ["a"].
        if (!item.isString())
            return {};
        texts.append(item.toString());
    }
    return texts;
}

QJsonObject objectOf(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

QString trimBlanks(QStringView text)
{
    const auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype start = 0;
    qsizetype end = text.size();
    // "\t 12 " becomes "12". Text of blanks only ends with start equal to end, so the second loop
    // does nothing and the result is empty.
    while (start < end && blank(text[start]))
        ++start;
    while (end > start && blank(text[end - 1]))
        --end;
    return text.sliced(start, end - start).toString();
}

QStringList splitTrimmed(const QString &text, QChar separator)
{
    QStringList pieces;
    // Empty pieces are dropped before trimming, so a piece made of blanks survives as "", e.g. "a,
    // ,b" at ',' gives "a", "", "b".
    for (const QStringView piece : QStringView(text).split(separator, Qt::SkipEmptyParts))
        pieces.append(trimBlanks(piece));
    return pieces;
}

QString oddsText(const QJsonValue &value)
{
    const QString t = trimBlanks(textOf(value));
    if (t.isEmpty())
        return QString();
    // "even" in any case and the text "0" both show as EVEN; a JSON number 0 reaches this test as
    // "0" through textOf.
    if (t.toUpper() == QLatin1String("EVEN") || t == QLatin1String("0"))
        return QStringLiteral("EVEN");
    // Already-signed text passes through untouched, fraction included, e.g. "-3.5" stays "-3.5".
    if (t.startsWith(u'+') || t.startsWith(u'-'))
        return t;
    // Unsigned numeric text keeps only its integer part, with "+" when positive, e.g. a JSON 150
    // arrives as "150" and shows as "+150".
    if (const auto d = json::numberText(t)) {
        const double whole = std::trunc(*d);
        // Past the 64-bit range the line is nonsense; show it as given.
        if (!fitsInt64(whole))
            return t;
        const QString digits = QString::number(static_cast<qint64>(whole));
        return *d > 0 ? QLatin1Char('+') + digits : digits;
    }
    // Any other text is shown as it came, trimmed.
    return t;
}

} // namespace orvanta
