/*
 * Reads the date texts found in backend and upstream documents and writes the start times shown on
 * cards. parseTimestamp is the strict reader, and it requires a zone offset. parseFlexibleDate,
 * parseScheduledDate and parseISODate build on it, falling back to bare days, "M/d" status texts
 * and long English dates. scheduledTimeText writes start labels in the user's zone from Clock,
 * caching them per thread. calendarWeekWindow finds the calendar entry whose span holds a given
 * instant.
 */
#include "Dates.h"

#include "AsciiCursor.h"
#include "Clock.h"
#include "Json.h"
#include "TrimText.h"

#include <QHash>
#include <QJsonArray>
#include <QLocale>
#include <QTimeZone>

#include <array>

namespace orvanta {

namespace {

// "Z", "+HH", "+HHMM", "+HH:MM"; the offset east of UTC in seconds.
std::optional<int> readZone(AsciiCursor &in)
{
    // The result is in seconds east of UTC: "+05:30" gives 5*3600 + 30*60 = 19800, and "-08" gives
    // -28800.
    if (in.take(u'Z'))
        return 0;
    int sign = 0;
    if (in.take(u'+'))
        sign = 1;
    else if (in.take(u'-'))
        sign = -1;
    else
        return std::nullopt;
    const auto hours = in.digits(2);
    if (!hours || *hours > 18)
        return std::nullopt;
    int minutes = 0;
    // The minutes are optional only when the text ends after the hours. Otherwise a colon may
    // follow, and two digits are then required, so "+0530" and "+05:30" are read but "+05Z" fails.
    if (!in.atEnd()) {
        in.take(u':');
        const auto mm = in.digits(2);
        if (!mm || *mm > 59)
            return std::nullopt;
        minutes = *mm;
    }
    return sign * (*hours * 3600 + minutes * 60);
}

QDateTime midnightUtc(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Qt::UTC);
}

// "M/d" with one or two digits each, as a month and day that exist in
// some year.
std::optional<std::pair<int, int>> readMonthDay(QStringView text)
{
    // The slash must sit at index 1 or 2 with one or two characters after it, so "3/7" and "12/25"
    // have the right shape while "123/4" and "3/" fail.
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 1 || slash > 2 || text.size() - slash - 1 < 1 || text.size() - slash - 1 > 2)
        return std::nullopt;
    const auto month = json::intText(text.left(slash));
    const auto day = json::intText(text.mid(slash + 1));
    const auto plainDigits = [](QStringView part) {
        for (QChar c : part) {
            if (c < u'0' || c > u'9')
                return false;
        }
        return true;
    };
    // Besides intText reading a number, each part must consist only of the digits 0 to 9.
    if (!month || !day || !plainDigits(text.left(slash)) || !plainDigits(text.mid(slash + 1)))
        return std::nullopt;
    // Year 2000 is a leap year, so "2/29" passes here and the caller checks the real year; "2/30"
    // and "13/1" fail.
    if (!QDate(2000, *month, *day).isValid())
        return std::nullopt;
    return std::pair{*month, *day};
}

// Whole words are matched case-sensitively, so "am" or "Pm" stays in the text.
bool isTrailingWord(QStringView word)
{
    static const std::array<QLatin1StringView, 18> words{
        QLatin1StringView("AM"),   QLatin1StringView("PM"),   QLatin1StringView("ET"),
        QLatin1StringView("CT"),   QLatin1StringView("MT"),   QLatin1StringView("PT"),
        QLatin1StringView("EDT"),  QLatin1StringView("EST"),  QLatin1StringView("CDT"),
        QLatin1StringView("CST"),  QLatin1StringView("MDT"),  QLatin1StringView("MST"),
        QLatin1StringView("PDT"),  QLatin1StringView("PST"),  QLatin1StringView("AKDT"),
        QLatin1StringView("AKST"), QLatin1StringView("HST"),  QLatin1StringView("HDT"),
    };
    for (const auto &w : words) {
        if (word == w)
            return true;
    }
    return false;
}

// Drops AM/PM markers and zone abbreviations from the end, one word (split
// at single spaces) at a time.
QString dropTrailingWords(const QString &text)
{
    // The loop steps back one word at a time. "7:05 PM EDT" drops "EDT", then "PM", stops at
    // "7:05" and returns it. "PM" alone reaches the start of the text and gives the empty text.
    qsizetype end = text.size();
    for (;;) {
        qsizetype space = end - 1;
        while (space >= 0 && text[space] != u' ')
            --space;
        if (!isTrailingWord(QStringView(text).mid(space + 1, end - space - 1)))
            break;
        if (space < 0)
            return {};
        end = space;
    }
    return text.left(end);
}

// A 12-hour clock text without a marker ("7:05"); Qt's "h" alone is 24-hour.
QString twelveHourText(const QTime &time, const QLocale &locale)
{
    // The hour maps to the 12-hour range: 0 becomes 12, 13 becomes 1, and 12 stays 12.
    const int hour = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    return locale.toString(QTime(hour, time.minute()), QStringLiteral("h:mm"));
}

} // namespace

// After the day there must be 'T' and then HH:mm. Seconds are optional, a fraction may follow only
// after the seconds, and a zone must close the text. The result is UTC, so 20:20 at -04:00 becomes
// 00:20 on the next day.
std::optional<QDateTime> parseTimestamp(QStringView text)
{
    AsciiCursor in(text);
    const auto day = readDay(in);
    if (!day || !in.take(u'T'))
        return std::nullopt;
    const auto hour = in.digits(2);
    if (!hour || *hour > 23 || !in.take(u':'))
        return std::nullopt;
    const auto minute = in.digits(2);
    if (!minute || *minute > 59)
        return std::nullopt;
    int second = 0;
    int millisecond = 0;
    if (in.take(u':')) {
        const auto s = in.digits(2);
        if (!s || *s > 59)
            return std::nullopt;
        second = *s;
        if (in.take(u'.')) {
            const auto ms = readMilliseconds(in);
            if (!ms)
                return std::nullopt;
            millisecond = *ms;
        }
    }
    const auto offset = readZone(in);
    // A text without a zone, or with anything after the zone, is rejected.
    if (!offset || !in.atEnd())
        return std::nullopt;
    // Qt::UTC keeps the value small; a QTimeZone would allocate per reading.
    const QDateTime local(*day, QTime(*hour, *minute, second, millisecond), Qt::UTC);
    // The offset is subtracted: -04:00 is -14400 seconds, so 14400 seconds are added.
    const QDateTime utc = local.addSecs(-*offset);
    if (!utc.isValid())
        return std::nullopt;
    return utc;
}

// When the strict reading fails, the first ten characters are tried as a day that readDay consumes
// whole, taken at midnight UTC. A zone-less timestamp therefore still yields its day.
std::optional<QDateTime> parseFlexibleDate(const QString &text)
{
    if (auto instant = parseTimestamp(text))
        return instant;
    if (text.size() < 10)
        return std::nullopt;
    AsciiCursor in(QStringView(text).left(10));
    const auto day = readDay(in);
    if (!day || !in.atEnd())
        return std::nullopt;
    return midnightUtc(*day);
}

// Only full timestamps are accepted here; anything else, a bare day included, gives distantPast().
QDateTime parseISODate(const QString &text)
{
    if (auto instant = parseTimestamp(text))
        return *instant;
    return distantPast();
}

// The candidates are tried in order, and the first that reads wins, so their order sets their
// priority.
std::optional<QDateTime> parseStartInstant(const QStringList &candidates)
{
    for (const QString &candidate : candidates) {
        if (auto instant = parseTimestamp(candidate))
            return instant;
    }
    return std::nullopt;
}

// There are three stages: the candidates through parseFlexibleDate, then an "M/d" in either status
// text, then long English dates.
std::optional<QDateTime> parseScheduledDate(const QStringList &candidates, const QString &shortDetail,
                                            const QString &detail)
{
    for (const QString &candidate : candidates) {
        if (auto date = parseFlexibleDate(candidate))
            return date;
    }

    const QTimeZone zone = Clock::timeZone();
    const QDate today = Clock::today();
    const std::array<const QString *, 2> texts{&shortDetail, &detail};

    for (const QString *text : texts) {
        // Only the text before " - " is read, after trimming; "9/14 - 1:00 PM EDT" gives "9/14".
        if (!text->contains(QLatin1Char('/')))
            continue;
        const qsizetype dash = text->indexOf(QLatin1String(" - "));
        const QString dayPart = trimSpacesAndTabs(dash < 0 ? *text : text->left(dash));
        const auto monthDay = readMonthDay(dayPart);
        if (!monthDay)
            continue;
        // A month earlier than the current one is taken as next year. On 20 December, "1/5"
        // becomes 5 January of the next year, while "12/1" stays in the current year even though
        // that day has passed.
        const int year = monthDay->first < today.month() ? today.year() + 1 : today.year();
        const QDate day(year, monthDay->first, monthDay->second);
        // 29 February of a common year names no day.
        if (!day.isValid())
            continue;
        // The day is taken at midnight in the user's zone, unlike parseFlexibleDate, which uses
        // midnight UTC.
        return QDateTime(day, QTime(0, 0), zone);
    }

    static const std::array<QLatin1StringView, 4> longFormats{
        QLatin1StringView("MMM d, yyyy"),
        QLatin1StringView("MMMM d, yyyy"),
        QLatin1StringView("ddd, MMM d, yyyy"),
        QLatin1StringView("dddd, MMMM d, yyyy"),
    };
    // The C locale reads English month and day names whatever the user's locale is.
    const QLocale posix = QLocale::c();
    const QString yearSuffix = QStringLiteral(", ") + QString::number(today.year());
    for (const QString *text : texts) {
        if (text->isEmpty())
            continue;
        for (const auto &format : longFormats) {
            // The current year is appended first, so "Sun, Sep 14" matches "ddd, MMM d, yyyy". A
            // text that already has a year fails with the suffix and is then read as it is.
            for (const QString &attempt : {*text + yearSuffix, *text}) {
                const QDate day = posix.toDate(attempt, QString(format));
                if (day.isValid())
                    return QDateTime(day, QTime(0, 0), zone);
            }
        }
    }
    return std::nullopt;
}

namespace {

// A start instant written in the user's zone, as the cards show it.
QString startTimeText(Sport sport, const QDateTime &date, bool timeToBeDecided)
{
    // The default-constructed QLocale is the application's default locale.
    const QLocale locale;
    if (sport == Sport::soccer) {
        const QDateTime utc = date.toUTC();
        // A soccer start of exactly midnight UTC is treated as a bare day and shown by its UTC
        // date: 14 September 00:00 UTC shows "Sep 14" in every zone.
        if (utc.time().hour() == 0 && utc.time().minute() == 0)
            return locale.toString(utc.date(), QStringLiteral("MMM d"));
        const QDateTime local = Clock::toLocal(date);
        return locale.toString(local.date(), QStringLiteral("MMM d")) + QStringLiteral(" · ")
            + (timeToBeDecided ? QStringLiteral("TBD") : locale.toString(local.time(), QStringLiteral("h:mm AP")));
    }
    // These leagues prefix the time with the local day, as in "9/14 - 7:05"; the others show the
    // time alone.
    const bool withDay = sport == Sport::nfl || sport == Sport::cfb || sport == Sport::cbase;
    const QDateTime local = Clock::toLocal(date);
    const QString time = timeToBeDecided ? QStringLiteral("TBD") : twelveHourText(local.time(), locale);
    return withDay ? locale.toString(local.date(), QStringLiteral("M/d")) + QStringLiteral(" - ") + time : time;
}

// Writing an instant in a zone and a locale costs far more than reading a
// board item, and a board repeats the same few start times item after item
// and poll after poll: each text is written once for the zone and locale
// in force, and written anew once either changes.
class StartTimeTexts
{
public:
    QString get(Sport sport, const QDateTime &date, bool timeToBeDecided)
    {
        const QTimeZone zone = Clock::timeZone();
        const QLocale locale;
        // The cache is emptied when the zone or locale differs from the one it was filled under,
        // or when it reaches maxCount, so it never holds more than 4096 texts.
        if (zone != m_zone || locale != m_locale || m_texts.size() >= maxCount) {
            m_texts.clear();
            m_zone = zone;
            m_locale = locale;
        }
        // The text depends on the league only through these three kinds.
        const int kind = sport == Sport::soccer                                           ? 3
            : sport == Sport::nfl || sport == Sport::cfb || sport == Sport::cbase ? 2
                                                                                        : 1;
        // The key pairs the instant with kind * 2 + TBD. This gives a distinct value from 2 to 7
        // for each kind and TBD flag, and soccer with TBD is 7.
        const Key key{date.toMSecsSinceEpoch(), kind * 2 + int(timeToBeDecided)};
        if (const auto found = m_texts.constFind(key); found != m_texts.cend())
            return *found;
        QString text = startTimeText(sport, date, timeToBeDecided);
        m_texts.insert(key, text);
        return text;
    }

private:
    static constexpr qsizetype maxCount = 4096;
    using Key = std::pair<qint64, int>;

    QTimeZone m_zone;
    QLocale m_locale;
    QHash<Key, QString> m_texts;
};

} // namespace

QString scheduledTimeText(Sport sport, const std::optional<QDateTime> &start, const QString &shortDetail,
                          const QString &detail)
{
    // With a start instant the text is written from it in the user's zone:
    // the status text's clock time belongs to the upstream's zone with the
    // zone word dropped. A time still to be decided shows "TBD" in place of
    // the time, never the instant's placeholder hour.
    const bool timeToBeDecided = trimSpacesAndTabs(shortDetail) == QLatin1String("TBD");
    // Only a valid start uses the cache; a start that is present but invalid is written directly,
    // without caching.
    if (start && start->isValid()) {
        // Each thread has its own cache, so no lock is needed around it.
        thread_local StartTimeTexts texts;
        return texts.get(sport, *start, timeToBeDecided);
    }
    if (start)
        return startTimeText(sport, *start, timeToBeDecided);
    // Without a start, soccer takes the first of shortDetail or detail that is not empty,
    // "Scheduled" or "TBD" and that still has text once the trailing words are dropped. Otherwise
    // it shows "TBD".
    if (sport == Sport::soccer) {
        for (const QString *text : {&shortDetail, &detail}) {
            const QString trimmed = trimSpacesAndTabs(*text);
            if (trimmed.isEmpty() || trimmed == QLatin1String("Scheduled") || trimmed == QLatin1String("TBD"))
                continue;
            const QString result = dropTrailingWords(trimmed);
            if (!result.isEmpty())
                return result;
        }
        return QStringLiteral("TBD");
    }

    const bool withDay = sport == Sport::nfl || sport == Sport::cfb || sport == Sport::cbase;
    // Other leagues read only shortDetail, untrimmed. Leagues without a day drop the part before "
    // - ", so "9/14 - 7:05 PM EDT" becomes "7:05", while nfl keeps "9/14 - 7:05".
    QString text = shortDetail;
    if (text.isEmpty() || text == QLatin1String("Scheduled") || text == QLatin1String("TBD"))
        return QStringLiteral("TBD");
    if (!withDay) {
        const qsizetype dash = text.indexOf(QLatin1String(" - "));
        if (dash >= 0)
            text = text.mid(dash + 3);
    }
    return dropTrailingWords(text);
}

// An empty list gives no date. Among equal earliest dates, the first one is kept.
std::optional<QDateTime> earliestDate(const QList<QDateTime> &dates)
{
    if (dates.isEmpty())
        return std::nullopt;
    QDateTime earliest = dates.first();
    for (const QDateTime &date : dates) {
        if (date < earliest)
            earliest = date;
    }
    return earliest;
}

// "leagues" must be a non-empty array whose items are all objects, and only the first league's
// "calendar" is read. Every part of that calendar must also be an object, or there is no window.
std::optional<DateWindow> calendarWeekWindow(const QJsonObject &root, const QDateTime &date)
{
    const QJsonValue leagues = root.value(QLatin1StringView("leagues"));
    if (!leagues.isArray() || leagues.toArray().isEmpty())
        return std::nullopt;
    const QJsonArray leagueList = leagues.toArray();
    for (const QJsonValue &league : leagueList) {
        if (!league.isObject())
            return std::nullopt;
    }
    const QJsonValue calendar = leagueList.first().toObject().value(QLatin1StringView("calendar"));
    if (!calendar.isArray())
        return std::nullopt;
    const auto isObjectList = [](const QJsonArray &list) {
        for (const QJsonValue &item : list) {
            if (!item.isObject())
                return false;
        }
        return true;
    };
    const QJsonArray parts = calendar.toArray();
    if (!isObjectList(parts))
        return std::nullopt;

    // An entry needs two zoned timestamps with the start strictly before the end; entries that
    // fail this are skipped, not fatal. The span is half-open, so an instant equal to an end
    // belongs to the next entry.
    const auto window = [&date](const QJsonObject &entry) -> std::optional<DateWindow> {
        const auto startText = json::string(entry.value(QLatin1StringView("startDate")));
        const auto endText = json::string(entry.value(QLatin1StringView("endDate")));
        if (!startText || !endText)
            return std::nullopt;
        const QDateTime start = parseISODate(*startText);
        const QDateTime end = parseISODate(*endText);
        if (isDistantPast(start) || isDistantPast(end) || !(start < end))
            return std::nullopt;
        if (start <= date && date < end)
            return DateWindow{start, end};
        return std::nullopt;
    };

    for (const QJsonValue &part : parts) {
        const QJsonObject object = part.toObject();
        const QJsonValue entries = object.value(QLatin1StringView("entries"));
        // A part whose "entries" is a list of objects is searched entry by entry. Otherwise the
        // part itself is tried as an entry, including when "entries" holds a non-object.
        if (entries.isArray() && isObjectList(entries.toArray())) {
            for (const QJsonValue &entry : entries.toArray()) {
                if (auto found = window(entry.toObject()))
                    return found;
            }
        } else if (auto found = window(object)) {
            return found;
        }
    }
    return std::nullopt;
}

} // namespace orvanta
