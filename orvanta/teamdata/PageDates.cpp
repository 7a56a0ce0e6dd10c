/*
 * Reads the pages' ISO 8601 date-times into UTC instants and writes them back as local text.
 * parseISODate walks an AsciiCursor through the date, the time, optional seconds and fraction,
 * then the zone, and rejects any text left over. formatISODate converts the instant to Clock's
 * time zone and formats it in the user's locale, writing a bare hour on the 12-hour clock itself.
 */
#include "PageDates.h"

#include "AsciiCursor.h"
#include "Clock.h"

#include <QLocale>
#include <QTimeZone>

namespace orvanta::pagedates {

namespace {

// ColonOnly is used once seconds were read. Any also admits +hh and +hhmm.
enum class ZoneForms { ColonOnly, Any };

// Seconds east of UTC, or nothing when the zone is malformed.
std::optional<int> readZone(AsciiCursor &in, ZoneForms forms)
{
    if (in.take(u'Z'))
        return 0;
    int sign = 1;
    if (in.take(u'-'))
        sign = -1;
    else if (!in.take(u'+'))
        return std::nullopt;
    const auto hours = in.digits(2);
    if (!hours || *hours > 23)
        return std::nullopt;
    int minutes = 0;
    if (in.take(u':')) {
        const auto m = in.digits(2);
        if (!m)
            return std::nullopt;
        minutes = *m;
    } else if (forms == ZoneForms::ColonOnly) {
        return std::nullopt;
    } else if (!in.atEnd()) {
        const auto m = in.digits(2);
        if (!m)
            return std::nullopt;
        minutes = *m;
    }
    if (minutes > 59)
        return std::nullopt;
    return sign * (*hours * 3600 + minutes * 60);
}

} // namespace

std::optional<QDateTime> parseISODate(const QString &text)
{
    AsciiCursor in(text);
    const auto date = readDay(in);
    if (!date || !in.take(u'T'))
        return std::nullopt;
    const auto hour = in.digits(2);
    if (!hour || !in.take(u':'))
        return std::nullopt;
    const auto minute = in.digits(2);
    if (!minute)
        return std::nullopt;

    int second = 0;
    int millisecond = 0;
    ZoneForms forms = ZoneForms::Any;
    if (in.take(u':')) {
        // With seconds only the internet form of the zone is accepted.
        forms = ZoneForms::ColonOnly;
        const auto s = in.digits(2);
        if (!s)
            return std::nullopt;
        second = *s;
        if (in.take(u'.')) {
            const auto ms = readMilliseconds(in);
            if (!ms)
                return std::nullopt;
            millisecond = *ms;
        }
    }
    const auto offset = readZone(in, forms);
    if (!offset || !in.atEnd())
        return std::nullopt;

    if (*hour > 23 || *minute > 59 || second > 59)
        return std::nullopt;
    const QDateTime wallClock(*date, QTime(*hour, *minute, second, millisecond), QTimeZone::utc());
    // The digits are the zone's wall clock, so subtracting the offset gives UTC: 10:00 at +02:00
    // becomes 08:00 UTC.
    return wallClock.addSecs(-*offset);
}

QString formatISODate(const QString &text, const QString &format)
{
    const auto instant = parseISODate(text);
    if (!instant)
        return QString();
    const QDateTime local = instant->toTimeZone(Clock::timeZone());
    const QLocale locale;

    bool hasMarker = false;
    bool quoted = false;
    // Apostrophes toggle quoting, so a quoted a is literal text and does not count as a marker.
    for (QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && (c == u'a' || c == u'A'))
            hasMarker = true;
    }
    if (hasMarker)
        return locale.toString(local, format);

    // Qt's "h" is the 24-hour clock unless a marker follows, so the hour
    // is written by hand and the rest of the format, cut only outside
    // quotes, goes to Qt piece by piece.
    const int hour12 = local.time().hour() % 12 == 0 ? 12 : local.time().hour() % 12;
    const QString oneDigit = locale.toString(hour12);
    // The two-digit form pads 1 to 9 with the locale's zero, while 10 to 12 already have two
    // digits.
    const QString twoDigits = (hour12 < 10 ? locale.toString(0) : QString()) + oneDigit;
    QString result;
    QString piece;
    quoted = false;
    // Non-h characters, quoted ones included, collect in piece. An unquoted run of h flushes piece
    // through Qt, then writes each pair as the padded hour and a leftover single as the bare one,
    // so "h:mm" at 13:05 gives "1" then ":05". Pieces are cut only outside quotes, so each one's
    // quotes stay balanced.
    for (qsizetype i = 0; i < format.size();) {
        const QChar c = format.at(i);
        if (quoted || c != u'h') {
            if (c == u'\'')
                quoted = !quoted;
            piece += c;
            ++i;
            continue;
        }
        result += locale.toString(local, piece);
        piece.clear();
        qsizetype run = 0;
        while (i + run < format.size() && format.at(i + run) == u'h')
            ++run;
        i += run;
        for (; run >= 2; run -= 2)
            result += twoDigits;
        if (run == 1)
            result += oneDigit;
    }
    return result + locale.toString(local, piece);
}

QString shortDate(const QString &text)
{
    return formatISODate(text, QStringLiteral("M/d"));
}

QString shortTime(const QString &text)
{
    return formatISODate(text, QStringLiteral("h:mm"));
}

} // namespace orvanta::pagedates
