/*
 * Checks the Sport catalogue against fixed expectations: each case's raw value, backend league
 * code, label, upstream path and flags; exact raw-value lookup; which sports are in season on
 * given days; the World Cup window; the scoreboard date query; and the day keys it is built from.
 * Each date-dependent test pins the clock with a ScopedClock set by noonUtc. Results are compared
 * as raw-value lists through raw, so the order of sports is checked as well as which sports
 * appear.
 */
#include "Clock.h"
#include "Sport.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds the instant a ScopedClock is set to. Noon UTC, read in a UTC clock, leaves no doubt about
// which calendar day is meant.
QDateTime noonUtc(int y, int m, int d)
{
    return QDateTime(QDate(y, m, d), QTime(12, 0), QTimeZone::utc());
}

// Turns a sport list into raw values in the list's own order, so a failing comparison prints
// readable names.
QStringList raw(const QList<Sport> &sports)
{
    QStringList out;
    for (Sport sport : sports)
        out << sport.rawValue();
    return out;
}

} // namespace

TEST(SportCatalogue, TablesMatchEveryCaseInOrder)
{
    // One row per case. The code column differs from raw only for soccer, whose backend code is
    // wc.
    struct Row
    {
        Sport sport;
        const char *raw, *code, *label, *upstream;
        bool football, baseball, college, standings;
    };
    // Rows are listed in the order allCases must return them, because the loop below compares by
    // position.
    const Row rows[] = {
        {Sport::nfl, "nfl", "nfl", "NFL", "football/nfl", true, false, false, true},
        {Sport::cfb, "cfb", "cfb", "CFB", "football/college-football", true, false, true, true},
        {Sport::mlb, "mlb", "mlb", "MLB", "baseball/mlb", false, true, false, true},
        {Sport::nba, "nba", "nba", "NBA", "basketball/nba", false, false, false, true},
        {Sport::nhl, "nhl", "nhl", "NHL", "hockey/nhl", false, false, false, true},
        {Sport::mls, "mls", "mls", "MLS", "soccer/usa.1", false, false, false, true},
        {Sport::soccer, "soccer", "wc", "World Cup", "soccer/fifa.world", false, false, false, false},
        {Sport::ncaam, "ncaam", "ncaam", "NCAAM", "basketball/mens-college-basketball", false, false, true, false},
        {Sport::ncaaw, "ncaaw", "ncaaw", "NCAAW", "basketball/womens-college-basketball", false, false, true, false},
        {Sport::cbase, "cbase", "cbase", "College Baseball", "baseball/college-baseball", false, true, true, false},
        {Sport::pga, "pga", "pga", "PGA", "golf/pga", false, false, false, false},
    };
    // Guards the loop below, which indexes both allCases and the eleven rows by position.
    ASSERT_EQ(Sport::allCases().size(), 11);
    for (int i = 0; i < 11; ++i) {
        const Row &row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(Sport::allCases()[i], row.sport);
        EXPECT_EQ(row.sport.rawValue(), QLatin1String(row.raw));
        EXPECT_EQ(row.sport.id(), QLatin1String(row.raw));
        EXPECT_EQ(row.sport.backendLeagueCode(), QLatin1String(row.code));
        EXPECT_EQ(row.sport.displayLabel(), QLatin1String(row.label));
        EXPECT_EQ(row.sport.upstreamPath(), QLatin1String(row.upstream));
        EXPECT_EQ(row.sport.isFootball(), row.football);
        EXPECT_EQ(row.sport.isBaseball(), row.baseball);
        EXPECT_EQ(row.sport.isCollege(), row.college);
        EXPECT_EQ(row.sport.hasStandings(), row.standings);
        // Round trip: each raw value must map back to the same case.
        EXPECT_EQ(Sport::fromRawValue(QLatin1String(row.raw)), row.sport);
    }
}

TEST(SportCatalogue, RawValueLookupIsExact)
{
    // wc is soccer's backend code, not its raw value, so it must not match. Neither may a
    // different letter case, surrounding spaces or the empty string.
    for (const char *text : {"wc", "NFL", " nfl", "nfl ", "", "Soccer"})
        EXPECT_FALSE(Sport::fromRawValue(QLatin1String(text)).has_value()) << text;
}

TEST(SportCatalogue, SeasonListAtItsBoundaries)
{
    struct Case
    {
        QDate day;
        QStringList expected;
    };
    // Neighbouring rows bracket boundaries. cbase is in on 25 June 2027 and out on 26 June, and
    // nba and nhl join on 1 October. From 1 November mlb drops and ncaam and ncaaw join. soccer
    // appears only in the 2026 and 2030 rows, and mls is absent from those lists until 20 July
    // 2026. The lists also fix the order sportsInSeason returns.
    const Case cases[] = {
        {{2027, 6, 25}, {"nfl", "cfb", "mlb", "pga", "cbase", "mls"}},
        {{2027, 6, 26}, {"nfl", "cfb", "mlb", "pga", "mls"}},
        {{2027, 9, 30}, {"nfl", "cfb", "mlb", "pga", "mls"}},
        {{2027, 10, 1}, {"nfl", "cfb", "mlb", "pga", "nba", "nhl", "mls"}},
        {{2027, 10, 31}, {"nfl", "cfb", "mlb", "pga", "nba", "nhl", "mls"}},
        {{2027, 11, 1}, {"nfl", "cfb", "pga", "nba", "nhl", "ncaam", "ncaaw", "mls"}},
        {{2027, 1, 15}, {"nfl", "cfb", "pga", "nba", "nhl", "ncaam", "ncaaw", "mls"}},
        {{2027, 7, 15}, {"nfl", "cfb", "mlb", "pga", "mls"}},
        {{2026, 6, 10}, {"nfl", "cfb", "soccer", "mlb", "pga", "cbase"}},
        {{2026, 7, 19}, {"nfl", "cfb", "soccer", "mlb", "pga"}},
        {{2026, 7, 20}, {"nfl", "cfb", "mlb", "pga", "mls"}},
        {{2030, 5, 1}, {"nfl", "cfb", "soccer", "mlb", "pga", "nba", "nhl", "cbase"}},
        {{2028, 6, 1}, {"nfl", "cfb", "mlb", "pga", "cbase", "mls"}},
        {{2022, 6, 1}, {"nfl", "cfb", "mlb", "pga", "cbase", "mls"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString());
        // The clock is a local of the loop body, so each case's clock ends before the next case
        // sets its own.
        ScopedClock clock(noonUtc(c.day.year(), c.day.month(), c.day.day()), QTimeZone::utc());
        EXPECT_EQ(raw(sportsInSeason()), c.expected);
    }
}

TEST(SportCatalogue, WorldCupWindow)
{
    // The 2026 edges: closed on 30 April, open from 1 May through 19 July, closed from 20 July.
    // 2030 opens as well; 2028 and 2022 do not.
    const std::pair<QDate, bool> cases[] = {
        {{2026, 4, 30}, false}, {{2026, 5, 1}, true}, {{2026, 6, 30}, true}, {{2026, 7, 19}, true},
        {{2026, 7, 20}, false}, {{2030, 5, 1}, true}, {{2028, 6, 1}, false}, {{2022, 6, 1}, false},
    };
    for (const auto &[day, expected] : cases) {
        ScopedClock clock(noonUtc(day.year(), day.month(), day.day()), QTimeZone::utc());
        EXPECT_EQ(isWorldCupWindow(), expected) << day.toString(Qt::ISODate).toStdString();
    }
}

TEST(SportCatalogue, ScoreboardDatesQuery)
{
    // On 1 January 2027, mlb asks for yesterday to today. mls asks for yesterday to fourteen days
    // ahead, with a limit. soccer asks for today to fourteen days ahead.
    ScopedClock clock(noonUtc(2027, 1, 1), QTimeZone::utc());
    EXPECT_EQ(Sport(Sport::mlb).scoreboardDatesQuery(), QStringLiteral("?dates=20261231-20270101"));
    EXPECT_EQ(Sport(Sport::mls).scoreboardDatesQuery(), QStringLiteral("?limit=200&dates=20261231-20270115"));
    EXPECT_EQ(Sport(Sport::soccer).scoreboardDatesQuery(), QStringLiteral("?limit=200&dates=20270101-20270115"));
    for (Sport sport : {Sport::nfl, Sport::cfb, Sport::nba, Sport::nhl, Sport::ncaam, Sport::ncaaw, Sport::cbase, Sport::pga})
        EXPECT_TRUE(sport.scoreboardDatesQuery().isEmpty()) << sport.rawValue().toStdString();
}

TEST(SportCatalogue, DatesFollowTheUsersDayNotUtc)
{
    // 03:00 UTC on 1 March is still 28 February in New York.
    ScopedClock clock(QDateTime(QDate(2026, 3, 1), QTime(3, 0), QTimeZone::utc()),
                      QTimeZone(QByteArrayLiteral("America/New_York")));
    // Both ends move back a day because the range is taken in the clock's zone: 27 to 28 February
    // rather than 28 February to 1 March.
    EXPECT_EQ(Sport(Sport::mlb).scoreboardDatesQuery(), QStringLiteral("?dates=20260227-20260228"));
}

TEST(SportCatalogue, DayKeysUseAsciiDigitsWhateverTheLocale)
{
    // Saves the default locale so it can be restored afterwards. EXPECT_EQ does not return on
    // failure, so the restore below still runs and later tests do not inherit the Arabic locale.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    EXPECT_EQ(dayKey(QDate(2026, 12, 14)), QStringLiteral("20261214"));
    QLocale::setDefault(previous);
}
