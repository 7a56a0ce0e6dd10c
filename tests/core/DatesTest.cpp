/*
 * Tests the date helpers. They read ISO-style timestamps both strictly and flexibly, pick a
 * scheduled date from candidate strings or from free status texts, write start-time texts per
 * league family in the user's zone and locale, find the calendar week that holds an instant, and
 * keep the system zone between calls. ScopedClock pins "now" and the user's zone for a scope.
 * Status texts without a year take their year from that pinned now, so most cases depend on it.
 * The fixture sets an English US locale in SetUp and restores the system locale in TearDown.
 */
#include "Clock.h"
#include "Dates.h"
#include "Json.h"

#include <QLocale>
#include <QScopeGuard>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds a UTC instant. Omitted fields default to zero, so utc(2026, 12, 14) is midnight UTC.
QDateTime utc(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

// Zone shared by the tests that pin the clock to New York.
const QTimeZone newYork("America/New_York");

// Pins now, zone and an English locale for the display texts.
class DatesTest : public ::testing::Test
{
protected:
    // QLocale::setDefault is process-wide, which is why TearDown puts the system locale back.
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

} // namespace

// Each text goes to both readers. The flexible reader returns nullopt or an instant. The strict
// reader must give the same instant only where strict is true.
TEST(Timestamps, AcceptedAndRejectedForms)
{
    struct Case
    {
        const char *text;
        std::optional<QDateTime> flexible;
        bool strict;   // parseISODate reads it too
    };
    const std::optional<QDateTime> none;
    // Offsets move the instant: 13:00-05:00 is 18:00 UTC; 03:30+09 on the 15th is 18:30 UTC on the
    // 14th; 23:30-01:00 on 31 December crosses into 00:30 UTC on 1 January. Fraction digits past
    // three are dropped, so .2509 is 250 ms. Two kinds of text keep only their leading date as
    // midnight UTC: those without a zone, and those whose time part is malformed or out of range.
    // A leading space, a bad month or day, year 0000 or non-ASCII digits give nothing.
    const Case cases[] = {
        {"2026-12-14T18:00Z", utc(2026, 12, 14, 18), true},
        {"2026-12-14T18:00:30Z", utc(2026, 12, 14, 18, 0, 30), true},
        {"2026-12-14T18:00:30.250Z", utc(2026, 12, 14, 18, 0, 30, 250), true},
        {"2026-12-14T18:00:30.2509Z", utc(2026, 12, 14, 18, 0, 30, 250), true},
        {"2026-12-14T13:00-05:00", utc(2026, 12, 14, 18), true},
        {"2026-12-14T13:00:00-0500", utc(2026, 12, 14, 18), true},
        {"2026-12-15T03:30+09", utc(2026, 12, 14, 18, 30), true},
        {"2026-12-31T23:30-01:00", utc(2027, 1, 1, 0, 30), true},
        // A day alone is midnight UTC, but only for the flexible reader.
        {"2026-12-14", utc(2026, 12, 14), false},
        {"2026-12-14 19:30", utc(2026, 12, 14), false},
        {"2026-12-14T18:00", utc(2026, 12, 14), false},
        {"", none, false},
        {"2026-12-1", none, false},
        {"2026-13-14T18:00Z", none, false},
        {"2026-02-30T18:00Z", none, false},
        {"2026-12-14T24:00Z", utc(2026, 12, 14), false},
        {"2026-12-14T18:60Z", utc(2026, 12, 14), false},
        {"2026-12-14T18:00:61Z", utc(2026, 12, 14), false},
        {"2026-12-14T18:00.5Z", utc(2026, 12, 14), false},
        {"2026-12-14T18:00:00.Z", utc(2026, 12, 14), false},
        {"2026-12-14T18:00+5:00", utc(2026, 12, 14), false},
        {"2026-12-14T18:00Zjunk", utc(2026, 12, 14), false},
        {" 2026-12-14T18:00Z", none, false},
        {"2026-12-14T18:00z", utc(2026, 12, 14), false},
        {"0000-01-01T00:00Z", none, false},
        {"١٢٣٤-12-14T18:00Z", none, false},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(parseFlexibleDate(text), c.flexible) << c.text;
        // parseISODate returns a plain QDateTime, so its failure shows as the distant-past
        // sentinel rather than as nullopt.
        const QDateTime iso = parseISODate(text);
        if (c.strict)
            EXPECT_EQ(iso, c.flexible) << c.text;
        else
            EXPECT_TRUE(isDistantPast(iso)) << c.text;
    }
}

// Candidates are tried in order and the first readable one wins. The status texts are scanned,
// short detail before detail, only when no candidate reads. The clock is pinned to 20 November
// 2026 in New York. A month/day text before that month rolls into the next year, so 1/3 becomes
// 2027. 11/3 stays in 2026 even though that day has passed.
TEST_F(DatesTest, ScheduledDateFromCandidatesThenStatusTexts)
{
    const ScopedClock clock(utc(2026, 11, 20, 15), newYork);
    struct Case
    {
        const char *name;
        QStringList candidates;
        const char *shortDetail;
        const char *detail;
        std::optional<QDateTime> expected;
    };
    // A date read from a status text is midnight in the user's zone; the clock time in the text is
    // not used.
    const auto nyMidnight = [](int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0), newYork); };
    const Case cases[] = {
        {"first readable candidate", {"soon", "2026-11-22T18:00Z", "2026-11-23T18:00Z"}, "", "", utc(2026, 11, 22, 18)},
        {"day-only candidate", {"2026-11-22"}, "", "", utc(2026, 11, 22)},
        {"earlier month rolls to next year", {}, "1/3 - 8:15 PM EST", "", nyMidnight(2027, 1, 3)},
        {"same month stays", {}, "11/3 - 8:15 PM EST", "", nyMidnight(2026, 11, 3)},
        {"detail when short detail has none", {}, "Postponed", "12/6 - 1:00 PM EST", nyMidnight(2026, 12, 6)},
        {"unreadable month and day", {}, "13/40 - 1:00 PM", "", std::nullopt},
        {"month name with the year added", {}, "Dec 6", "", nyMidnight(2026, 12, 6)},
        {"full month name with a year", {}, "January 3, 2027", "", nyMidnight(2027, 1, 3)},
        {"weekday and month", {}, "Sun, Dec 6", "", nyMidnight(2026, 12, 6)},
        {"nothing readable", {"x"}, "TBD", "Scheduled", std::nullopt},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(parseScheduledDate(c.candidates, QString::fromUtf8(c.shortDetail), QString::fromUtf8(c.detail)),
                  c.expected)
            << c.name;
    }
}

// With the year filled in as 2026, 2/29 is not a real day. It gives no date rather than rolling
// into March or into a leap year.
TEST_F(DatesTest, LeapDayInACommonYearIsNoDate)
{
    const ScopedClock clock(utc(2026, 11, 20, 15), newYork);
    EXPECT_EQ(parseScheduledDate({}, QStringLiteral("2/29 - 7:00 PM"), QString()), std::nullopt);
}

TEST_F(DatesTest, ScheduledTimeTextPerLeagueFamily)
{
    const ScopedClock clock(utc(2026, 12, 14, 15), newYork);
    const std::optional<QDateTime> none;
    // 00:15 UTC on the 15th is 19:15 on the 14th in New York, at UTC−5 in December.
    const QDateTime evening = utc(2026, 12, 15, 0, 15);   // 7:15 PM on 12/14 in New York
    struct Case
    {
        const char *name;
        Sport sport;
        std::optional<QDateTime> date;
        const char *shortDetail;
        const char *detail;
        const char *expected;
    };
    // Without an instant, the status text is trimmed. nba and nhl keep only the time; nfl and
    // cbase keep the "M/D - " prefix. Upper-case AM/PM and zone words are removed one at a time
    // from the end only. That is why "PM ET Tonight" and a lower-case "pm" stay. An empty text or
    // an exact "TBD" gives "TBD", but " TBD" with a leading space is not recognised. Soccer skips
    // "TBD" to read the detail. When left with nothing it gives "TBD". With an instant at midnight
    // UTC it shows only the month and day.
    const Case cases[] = {
        {"nba keeps the bare time", Sport::nba, none, "12/14 - 7:30 PM EST", "", "7:30"},
        {"nfl keeps the day", Sport::nfl, none, "12/14 - 7:30 PM EST", "", "12/14 - 7:30"},
        {"cbase keeps the day", Sport::cbase, none, "3/6 - 4:00 PM CST", "", "3/6 - 4:00"},
        {"trailing words go one by one", Sport::nhl, none, "Sun 7:00 PM PST AKDT", "", "Sun 7:00"},
        {"inner zone words stay", Sport::nhl, none, "7:00 PM ET Tonight", "", "7:00 PM ET Tonight"},
        {"lower-case markers stay", Sport::nhl, none, "7:00 pm", "", "7:00 pm"},
        {"empty without date", Sport::nba, none, "", "", "TBD"},
        {"TBD without date", Sport::nba, none, "TBD", "", "TBD"},
        {"empty with date, nba", Sport::nba, evening, "", "", "7:15"},
        {"Scheduled with date, nfl", Sport::nfl, evening, "Scheduled", "", "12/14 - 7:15"},
        {"untrimmed TBD is a text without date", Sport::nba, none, " TBD", "", " TBD"},
        {"soccer without date uses the text", Sport::soccer, none, " Sat, Dec 19 3:00 PM EST ", "", "Sat, Dec 19 3:00"},
        {"soccer passes over TBD", Sport::soccer, none, "TBD", "Round of 16 PM", "Round of 16"},
        {"soccer with nothing", Sport::soccer, none, "Scheduled", "PM", "TBD"},
        {"soccer at midnight UTC", Sport::soccer, utc(2026, 12, 19), "", "", "Dec 19"},
        {"soccer with a time", Sport::soccer, utc(2026, 12, 19, 19), "", "", "Dec 19 · 2:00 PM"},
    };
    // Each case's name is printed when its expectation fails.
    for (const Case &c : cases) {
        EXPECT_EQ(scheduledTimeText(c.sport, c.date, QString::fromUtf8(c.shortDetail), QString::fromUtf8(c.detail)),
                  QString::fromUtf8(c.expected))
            << c.name;
    }
}

// The upstream writes its own zone's clock ("9/17 - 7:10 PM EDT") and the
// zone word is dropped: with the instant known, the user's zone decides.
TEST_F(DatesTest, AKnownInstantIsShownInTheUsersZone)
{
    // The clock is in Los Angeles, so a known instant is written in that zone, not in the
    // upstream's EDT clock text.
    const ScopedClock clock(utc(2026, 9, 17, 15), QTimeZone("America/Los_Angeles"));
    // 23:10 UTC is 19:10 EDT and 16:10 PDT.
    const QDateTime start = utc(2026, 9, 17, 23, 10);   // 7:10 PM in New York, 4:10 PM in Los Angeles
    // 08:00 UTC on 5 December is midnight PST, at UTC−8.
    const QDateTime midnight = utc(2026, 12, 5, 8);      // 12:00 AM on 12/5 in Los Angeles
    const std::optional<QDateTime> none;
    struct Case
    {
        Sport sport;
        std::optional<QDateTime> date;
        const char *shortDetail;
        const char *expected;
    };
    // With an instant, the clock time in the text is ignored. nfl and cbase get a local "M/D -
    // h:mm", mlb and nhl the bare time, and soccer "MMM d · h:mm AP". With "TBD" and a
    // local-midnight instant, nfl and cfb write the local day with "TBD" and nba writes only
    // "TBD". Soccer writes "TBD" in place of the time. At midnight UTC, soccer shows the day
    // alone.
    const Case cases[] = {
        {Sport::nfl, start, "9/17 - 7:10 PM EDT", "9/17 - 4:10"},
        {Sport::cbase, start, "9/17 - 7:10 PM EDT", "9/17 - 4:10"},
        {Sport::mlb, start, "9/17 - 7:10 PM EDT", "4:10"},
        {Sport::nhl, start, "Thu 7:10 PM EDT", "4:10"},
        {Sport::soccer, start, "Thu, September 17th at 7:10 PM EDT", "Sep 17 · 4:10 PM"},
        // A time still to be decided: the date's hour is a placeholder.
        {Sport::cfb, midnight, "TBD", "12/5 - TBD"},
        {Sport::nfl, midnight, " TBD ", "12/5 - TBD"},
        {Sport::nba, midnight, "TBD", "TBD"},
        {Sport::soccer, utc(2026, 12, 5, 17), "TBD", "Dec 5 · TBD"},
        {Sport::soccer, utc(2026, 12, 5), "TBD", "Dec 5"},
        // Without an instant the status text stands.
        {Sport::nfl, none, "9/17 - 7:10 PM EDT", "9/17 - 7:10"},
        {Sport::mlb, none, "9/17 - 7:10 PM EDT", "7:10"},
        {Sport::nfl, none, "TBD", "TBD"},
    };
    for (const Case &c : cases) {
        // These cases have no name, so the trace prints the sport's raw value and the text
        // instead.
        EXPECT_EQ(scheduledTimeText(c.sport, c.date, QString::fromUtf8(c.shortDetail), QString()),
                  QString::fromUtf8(c.expected))
            << c.sport.rawValue().toStdString() << ' ' << c.shortDetail;
    }
}

// Start texts are kept once written: the same instant asked again after a
// change of zone or of locale is written anew.
TEST_F(DatesTest, StartTextsFollowTheZoneAndLocale)
{
    // One instant, asked for in two zones in turn, must be written twice with different times. A
    // text kept from the first zone must not be returned for the second.
    const QDateTime start = utc(2026, 9, 17, 23, 10);
    {
        const ScopedClock clock(utc(2026, 9, 17, 15), QTimeZone("America/Los_Angeles"));
        EXPECT_EQ(scheduledTimeText(Sport::nfl, start, {}, {}), QStringLiteral("9/17 - 4:10"));
        EXPECT_EQ(scheduledTimeText(Sport::soccer, start, {}, {}), QStringLiteral("Sep 17 \u00B7 4:10 PM"));
    }
    {
        const ScopedClock clock(utc(2026, 9, 17, 15), newYork);
        EXPECT_EQ(scheduledTimeText(Sport::nfl, start, {}, {}), QStringLiteral("9/17 - 7:10"));
        // The locale changes inside the scope. The expected soccer text is built through QLocale,
        // so it holds for whatever German month name and AM/PM markers Qt supplies. TearDown
        // restores the locale.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        EXPECT_EQ(scheduledTimeText(Sport::soccer, start, {}, {}),
                  QLocale().toString(QDate(2026, 9, 17), QStringLiteral("MMM d")) + QStringLiteral(" \u00B7 ")
                      + QLocale().toString(QTime(19, 10), QStringLiteral("h:mm AP")));
    }
}

// The hour is on a 12-hour clock with no marker. 12:05 stays 12:05, 00:40 becomes 12:40, and 23:00
// becomes 11:00.
TEST_F(DatesTest, TwelveHourClockAtNoonAndMidnight)
{
    const ScopedClock clock(utc(2026, 12, 14, 15), QTimeZone::utc());
    EXPECT_EQ(scheduledTimeText(Sport::nfl, utc(2026, 12, 14, 12, 5), {}, {}), QStringLiteral("12/14 - 12:05"));
    EXPECT_EQ(scheduledTimeText(Sport::nfl, utc(2026, 12, 14, 0, 40), {}, {}), QStringLiteral("12/14 - 12:40"));
    EXPECT_EQ(scheduledTimeText(Sport::nfl, utc(2026, 12, 14, 23, 0), {}, {}), QStringLiteral("12/14 - 11:00"));
}

TEST(Dates, EarliestDateTakesTheSmallest)
{
    // An empty list gives nullopt. Otherwise the smallest instant wins wherever it sits in the
    // list.
    EXPECT_EQ(earliestDate({}), std::nullopt);
    EXPECT_EQ(earliestDate({utc(2026, 12, 15), utc(2026, 12, 14, 18), utc(2026, 12, 16)}), utc(2026, 12, 14, 18));
}

TEST(Dates, CalendarWeekWindow)
{
    // The first calendar item is a labelled group with nested entries; the later items are bare
    // entries at the same level, and both kinds are searched. One bare entry has equal start and
    // end. Another has a start written as a day alone.
    const QJsonObject root = *json::parseObject(R"({"leagues": [{"calendar": [
        {"label": "Regular Season", "entries": [
            {"startDate": "2026-12-09T08:00Z", "endDate": "2026-12-16T07:59Z"},
            {"startDate": "2026-12-16T08:00Z", "endDate": "2026-12-23T07:59Z"}]},
        {"startDate": "2026-12-23T08:00Z", "endDate": "2026-12-23T08:00Z"},
        {"startDate": "2026-12-23T08:00Z", "endDate": "2026-12-30T07:59Z"},
        {"startDate": "2026-12-30", "endDate": "2027-01-06T07:59Z"}
    ]}]})");
    struct Case
    {
        QDateTime date;
        std::optional<QDateTime> start;
    };
    // Windows are half-open. 07:58 on the 16th is in the first week. 07:59, that week's end, is in
    // none, because the next week starts at 08:00. 08:00 on the 23rd passes over the zero-length
    // entry and matches the next one with the same start. 2 January lies in the entry whose start
    // has no time, which cannot be read, so no window is found.
    const Case cases[] = {
        {utc(2026, 12, 9, 8), utc(2026, 12, 9, 8)},
        {utc(2026, 12, 16, 7, 58), utc(2026, 12, 9, 8)},
        {utc(2026, 12, 16, 7, 59), std::nullopt},   // the end is not inside
        {utc(2026, 12, 20), utc(2026, 12, 16, 8)},
        {utc(2026, 12, 23, 8), utc(2026, 12, 23, 8)},   // the empty week never matches
        {utc(2027, 1, 2), std::nullopt},                // a date-only start is unreadable
    };
    for (const Case &c : cases) {
        const auto window = calendarWeekWindow(root, c.date);
        // Only the window's start is compared; a missing window compares as nullopt.
        EXPECT_EQ(window ? std::optional(window->start) : std::nullopt, c.start) << c.date.toString(Qt::ISODate).toStdString();
    }

    // Four documents give no window: one without leagues, one with empty leagues, one whose
    // calendar is an object, and one whose first league is a number followed by an empty calendar.
    for (const char *bad : {R"({})", R"({"leagues": []})", R"({"leagues": [{"calendar": {}}]})",
                            R"({"leagues": [1, {"calendar": []}]})"}) {
        EXPECT_FALSE(calendarWeekWindow(*json::parseObject(bad), utc(2026, 12, 10))) << bad;
    }
}

// The system's zone is kept between calls and asked again once the kept
// answer has aged, so a change of zone is followed.
TEST(Clock, KeepsTheSystemZoneAndFollowsItsChange)
{
    // qgetenv returns a null array when TZ is unset, which lets the guard unset it again rather
    // than set it empty.
    const QByteArray savedZone = qgetenv("TZ");
    // The guard runs on every exit from the test. It restores TZ and expires the kept zone, so
    // later tests read the real system zone.
    const auto restore = qScopeGuard([&] {
        if (savedZone.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", savedZone);
        Clock::expireTimeZoneForTesting();
    });

    qputenv("TZ", "Asia/Tokyo");
    // Expires the kept zone first, so the first read sees Tokyo and not a zone kept by an earlier
    // test.
    Clock::expireTimeZoneForTesting();
    EXPECT_EQ(Clock::timeZone().id(), QByteArray("Asia/Tokyo"));
    qputenv("TZ", "America/Chicago");
    // The kept zone is returned until it is expired, so changing TZ alone is not seen.
    EXPECT_EQ(Clock::timeZone().id(), QByteArray("Asia/Tokyo"));
    Clock::expireTimeZoneForTesting();
    EXPECT_EQ(Clock::timeZone().id(), QByteArray("America/Chicago"));
    // 18:00 UTC on 14 December is noon in Chicago, at UTC−6 in winter.
    EXPECT_EQ(Clock::toLocal(QDateTime(QDate(2026, 12, 14), QTime(18, 0), QTimeZone::utc())).time(), QTime(12, 0));
}
