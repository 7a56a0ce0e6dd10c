/*
 * Tests the calendar list widgets. The football week runs from a Tuesday midnight to the next
 * Monday midnight and has its range text. loadFootballWeek and loadMyTeams read league range and
 * team calendars from the fixture backend. calEntryDrawsSame decides whether a reloaded entry
 * redraws, calStatus gives a game's status text, and paintCalListWidget lays out the rows, which
 * TextRecorder captures. Time is pinned with ScopedClock in New York, so "today" and the week
 * bounds are fixed. The CalendarWidgets fixture clears the logo store and the saved favourites
 * before and after each test, so no favourite leaks from one test into the next.
 */
#include "CalendarFeed.h"
#include "CalendarWidgetViews.h"
#include "CalendarWidgets.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "LogoStore.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "TextRecorder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;

namespace {

// Every test time is local to this zone, including the daylight saving case, so the week bounds
// depend on New York midnights.
const QTimeZone kNewYork("America/New_York");

// Takes only the date and time fields of the parsed text and attaches them to New York.
// "T00:00:00" therefore always means local midnight there, whatever offset the string carries or
// lacks.
QDateTime local(const QString &text)
{
    return QDateTime(QDateTime::fromString(text, Qt::ISODate).date(),
                     QDateTime::fromString(text, Qt::ISODate).time(), kNewYork);
}

// Builds one game as the calendar endpoints send it, with the abbreviations being the ids in upper
// case. An invalid start leaves out "date", which is how a game with no kickoff time is written.
// The date is milliseconds since the epoch, stored as a double because JSON numbers are doubles.
QJsonObject calGame(const QString &away, const QString &home, const QDateTime &start, const QString &state = "pre")
{
    QJsonObject game{{"awayId", away}, {"homeId", home}, {"awayAbbr", away.toUpper()}, {"homeAbbr", home.toUpper()},
                     {"state", state}};
    if (start.isValid())
        game.insert("date", double(start.toMSecsSinceEpoch()));
    return game;
}

// Wraps the games in the {"games": [...]} body that both the range and the team endpoints answer
// with.
FixtureBackend::Response calendar(const QJsonArray &games)
{
    return FixtureBackend::Response::json(QJsonDocument(QJsonObject{{"games", games}}).toJson());
}

// Gives the row order as "away@home" strings, for example "sea@lar", so one list comparison checks
// both which games are shown and their order.
QStringList rowIds(const CalEntry &entry)
{
    QStringList ids;
    for (const WidgetCalGame &row : entry.rows)
        ids.append(row.game.awayID + "@" + row.game.homeID);
    return ids;
}

class CalendarWidgets : public BackendTest
{
protected:
    // The base SetUp runs first so the backend exists. Then logos and favourites are cleared, so
    // each test starts with no favourite teams.
    void SetUp() override
    {
        BackendTest::SetUp();
        LogoStore::shared().clearForTesting();
        saveFavoriteTeams({});
    }
    // Favourites are cleared before the base teardown, so the next test never sees this test's
    // teams.
    void TearDown() override
    {
        saveFavoriteTeams({});
        BackendTest::TearDown();
    }
};

} // namespace

// For each day from the Tuesday to the Monday, at its first and its last second, the bounds are
// the same. The start is Tuesday at local midnight. The end is the start of the Monday, not the
// end of the week.
TEST(FootballWeek, RunsFromTuesdayToTheNextMonday)
{
    // Tuesday 15 December 2026 to Monday 21 December.
    const QStringList days{"2026-12-15", "2026-12-16", "2026-12-17", "2026-12-18",
                           "2026-12-19", "2026-12-20", "2026-12-21"};
    for (const QString &day : days) {
        ScopedClock clock(local(day + "T12:00:00"), kNewYork);
        for (const QString &time : {QStringLiteral("T00:00:00"), QStringLiteral("T23:59:59")}) {
            const auto [start, end] = footballWeekBounds(local(day + time));
            EXPECT_EQ(start, local("2026-12-15T00:00:00")) << (day + time).toStdString();
            EXPECT_EQ(end, local("2026-12-21T00:00:00")) << (day + time).toStdString();
        }
    }
    // A Monday belongs to the week that began the Tuesday before, so its start is a week earlier
    // than the test days above. The range text joins the two days with an en dash.
    ScopedClock clock(local("2026-12-15T12:00:00"), kNewYork);
    EXPECT_EQ(footballWeekBounds(local("2026-12-14T10:00:00")).first, local("2026-12-08T00:00:00")) << "a Monday";
    EXPECT_EQ(weekRangeText(local("2026-12-08T00:00:00"), local("2026-12-14T00:00:00")),
              QStringLiteral("Dec 8 \u2013 Dec 14"));
}

TEST(FootballWeek, KeepsLocalMidnightAcrossADaylightSavingChange)
{
    // Clocks went back on Sunday 1 November 2026.
    ScopedClock clock(local("2026-11-01T12:00:00"), kNewYork);
    // This week spans the fall-back change, so it lasts an hour longer than six days: 6 × 86400 +
    // 3600 seconds. That shows the bounds are local midnights, not a start plus a fixed number of
    // seconds.
    const auto [start, end] = footballWeekBounds(local("2026-11-01T12:00:00"));
    EXPECT_EQ(start, local("2026-10-27T00:00:00"));
    EXPECT_EQ(end, local("2026-11-02T00:00:00"));
    EXPECT_EQ(start.secsTo(end), 6 * 86400 + 3600);
    // Half an hour past midnight on the next Tuesday already belongs to the next week, whose start
    // is that same midnight.
    EXPECT_EQ(footballWeekBounds(local("2026-11-03T00:30:00")).first, local("2026-11-03T00:00:00"));
}

TEST_F(CalendarWidgets, FootballWeekListsTodayOnwardAndLiveGamesInKickOffOrder)
{
    // Thursday afternoon. A finished game from Wednesday is dropped. A game from Wednesday night
    // that is still live stays, and it sorts first because it has the earliest kickoff.
    ScopedClock clock(local("2026-12-17T15:00:00"), kNewYork); // a Thursday
    const QDateTime kickoff = local("2026-12-17T20:15:00");
    // The NFL answer mixes a game three days on, a finished one, one tonight, a live one and one
    // with no date. The dateless game is not among the rows, because games are still to come this
    // week.
    backend().respond("/v1/calendar/range/nfl",
                      calendar({calGame("sea", "lar", kickoff.addDays(3)), calGame("old", "fin", local("2026-12-16T20:00:00"), "post"),
                                calGame("kc", "den", kickoff), calGame("late", "night", local("2026-12-16T23:30:00"), "in"),
                                calGame("tbd", "tbd", QDateTime())}));
    backend().respond("/v1/calendar/range/cfb", calendar({calGame("bama", "aub", kickoff)}));

    const ClientRequests client;
    const CalEntry entry = runTask(loadFootballWeek(10));
    // The two leagues are merged by kickoff. kc@den and bama@aub share a kickoff, and the NFL game
    // comes before the college one.
    EXPECT_EQ(rowIds(entry), (QStringList{"late@night", "kc@den", "bama@aub", "sea@lar"}));
    EXPECT_EQ(entry.title, QStringLiteral("\U0001F3C8 THIS WEEK'S FOOTBALL"));
    EXPECT_EQ(entry.subtitle, QStringLiteral("Dec 15 \u2013 Dec 21"));
    EXPECT_FALSE(entry.error);
    // The range request carries the week bounds as from and to in yyyyMMdd form. Each league is
    // asked exactly once, counted both with the query and by its path alone.
    EXPECT_EQ(client.made("/v1/calendar/range/nfl?from=20261215&to=20261221"), 1);
    EXPECT_EQ(client.made("/v1/calendar/range/nfl"), 1);
    EXPECT_EQ(client.made("/v1/calendar/range/cfb"), 1);

    // With a limit of 2, only the two earliest rows are kept: late@night and kc@den.
    EXPECT_EQ(runTask(loadFootballWeek(2)).rows.size(), 2) << "the row limit keeps the earliest";
}

// The host draws a reloaded entry only when it draws differently: two
// readings of one calendar draw alike, though each gives its games new ids.
TEST_F(CalendarWidgets, ReadingsDrawAlikeUntilARowOrTheMinuteChanges)
{
    // Ten seconds into a minute, with one live game and one upcoming game. The current minute is
    // part of what is drawn, so it is part of the comparison.
    ScopedClock clock(local("2026-12-17T21:30:10"), kNewYork);
    QJsonObject live = calGame("buf", "ne", local("2026-12-17T20:15:00"), "in");
    live.insert("awayScore", "24");
    live.insert("homeScore", "17");
    backend().respond("/v1/calendar/range/nfl", calendar({live, calGame("kc", "den", local("2026-12-19T20:15:00"))}));
    backend().respond("/v1/calendar/range/cfb", calendar({}));
    const CalEntry first = runTask(loadFootballWeek(10));
    ASSERT_EQ(first.rows.size(), 2);

    // Thirty seconds later, still in the same minute and with the same calendar, the new reading
    // must compare as drawing the same.
    clock.set(local("2026-12-17T21:30:40"));
    EXPECT_TRUE(calEntryDrawsSame(first, runTask(loadFootballWeek(10)))) << "read again";
    // Crossing into the next minute must count as a change, even though no game changed.
    clock.set(local("2026-12-17T21:31:00"));
    EXPECT_FALSE(calEntryDrawsSame(first, runTask(loadFootballWeek(10)))) << "the badge's minute";

    // Back within the first minute, only the home score moves from 17 to 20. That alone must count
    // as a difference.
    clock.set(local("2026-12-17T21:30:50"));
    live.insert("homeScore", "20");
    backend().respond("/v1/calendar/range/nfl", calendar({live, calGame("kc", "den", local("2026-12-19T20:15:00"))}));
    EXPECT_FALSE(calEntryDrawsSame(first, runTask(loadFootballWeek(10)))) << "a new score";
}

TEST_F(CalendarWidgets, FootballWeekShowsTheWholeWeekOnceNothingIsLeft)
{
    // Every dated game has been played, so nothing is left from now on. The widget then lists the
    // whole week instead, and the dateless game sorts ahead of the dated ones.
    ScopedClock clock(local("2026-12-21T23:00:00"), kNewYork); // Monday night, all played
    backend().respond("/v1/calendar/range/nfl",
                      calendar({calGame("b", "b", local("2026-12-20T13:00:00"), "post"), calGame("tbd", "x", QDateTime()),
                                calGame("a", "a", local("2026-12-18T20:00:00"), "post")}));
    // Dropping the college request makes that league fail while the NFL one succeeds.
    backend().respond("/v1/calendar/range/cfb", FixtureBackend::Response::drop());
    const CalEntry entry = runTask(loadFootballWeek(10));
    EXPECT_EQ(rowIds(entry), (QStringList{"tbd@x", "a@a", "b@b"}));
    EXPECT_FALSE(entry.error) << "one league's games are shown";
    // A partial load is marked incomplete rather than failed, so the NFL rows are still drawn.
    EXPECT_TRUE(entry.incomplete);

    // Both leagues failed: that is no empty week.
    backend().respond("/v1/calendar/range/nfl", FixtureBackend::Response::withStatus(500, "{}"));
    const CalEntry failed = runTask(loadFootballWeek(10));
    EXPECT_TRUE(failed.rows.isEmpty());
    EXPECT_TRUE(failed.error);

    backend().respond("/v1/calendar/range/nfl", calendar({}));
    backend().respond("/v1/calendar/range/cfb", calendar({}));
    // Two successful but empty answers make a truly empty week: no error, not incomplete, and the
    // empty text is set.
    const CalEntry empty = runTask(loadFootballWeek(10));
    EXPECT_TRUE(empty.rows.isEmpty());
    EXPECT_FALSE(empty.error || empty.incomplete);
    EXPECT_EQ(empty.emptyText, QStringLiteral("No football scheduled this week"));
}

TEST_F(CalendarWidgets, MyTeamsWithoutFavouritesAsksForNothing)
{
    // The first pass has no favourites at all. The second has favourites only under soccer and
    // pga, and it too must make no request. My Teams therefore does not ask for those keys.
    for (const FavoriteTeams &stored : {FavoriteTeams{}, FavoriteTeams{{"soccer", {"usa"}}, {"pga", {"p1"}}}}) {
        saveFavoriteTeams(stored);
        const ClientRequests requests;
        const CalEntry entry = runTask(loadMyTeams(10));
        // Nothing is asked of the backend, yet the entry still carries the My Teams title and
        // subtitle and a prompt to pick teams.
        EXPECT_EQ(requests.made(), 0);
        EXPECT_TRUE(entry.rows.isEmpty());
        EXPECT_EQ(entry.title, QStringLiteral("\u2B50 MY TEAMS"));
        EXPECT_EQ(entry.subtitle, QStringLiteral("NEXT UP"));
        EXPECT_EQ(entry.emptyText, QStringLiteral("Pick favorite teams in the app"));
    }
}

TEST_F(CalendarWidgets, MyTeamsMergesTheFavouritesCalendarsOnceEach)
{
    ScopedClock clock(local("2026-12-17T15:00:00"), kNewYork);
    // Two NFL teams and one NBA team. One team calendar is requested for each favourite, and the
    // answers are merged.
    saveFavoriteTeams({{"nfl", {"1", "2"}}, {"nba", {"9"}}});
    const QDateTime game = local("2026-12-20T13:00:10");
    // 1 and 2 play each other: both calendars carry the game, the second
    // copy 40 seconds later in the same minute.
    backend().respond("/v1/calendar/team/nfl/1",
                      calendar({calGame("1", "2", game), calGame("1", "5", local("2026-12-16T20:00:00"), "post"),
                                calGame("7", "1", local("2026-12-27T13:00:59"))}));
    backend().respond("/v1/calendar/team/nfl/2", calendar({calGame("1", "2", game.addSecs(40)),
                                                           calGame("7", "1", local("2026-12-27T13:01:01"))}));
    backend().respond("/v1/calendar/team/nba/9", calendar({calGame("9", "3", local("2026-12-17T19:00:00"))}));

    const CalEntry entry = runTask(loadMyTeams(10));
    // The shared 1@2 game appears once because both copies start in the same minute. The two 7@1
    // copies start at 13:00:59 and 13:01:01, only two seconds apart but in different minutes, so
    // they stay two rows. Tonight's 9@3 game sorts first, and the finished game from Wednesday is
    // dropped.
    EXPECT_EQ(rowIds(entry), (QStringList{"9@3", "1@2", "7@1", "7@1"}))
        << "yesterday's game is dropped; starts in different minutes are two rows";
    ASSERT_EQ(entry.rows.size(), 4);
    // The merged 1@2 row marks both teams as favourites. In 9@3 only the away team, 9, is a
    // favourite.
    EXPECT_TRUE(entry.rows[1].favAway && entry.rows[1].favHome);
    EXPECT_TRUE(entry.rows[0].favAway);
    EXPECT_FALSE(entry.rows[0].favHome);
    // A row id is away-home-start, with the start in whole seconds since the epoch. Here the start
    // is the one from team 1's calendar, not the copy 40 seconds later.
    EXPECT_EQ(entry.rows[1].id, QStringLiteral("1-2-%1").arg(game.toSecsSinceEpoch()));
    EXPECT_EQ(entry.emptyText, QStringLiteral("No upcoming games for your teams"));
    // Team ids are percent-encoded into the path, so a slash or a question mark in an id can
    // neither add a path segment nor start a query.
    EXPECT_EQ(teamCalendarPath(Sport::nfl, "a/b?c"), QStringLiteral("/v1/calendar/team/nfl/a%2Fb%3Fc"));
}

// Ids are unique only within a league: the NBA's team 2 is not the NFL's.
TEST_F(CalendarWidgets, RowsMarkOnlyFavouritesOfTheGamesOwnLeague)
{
    ScopedClock clock(local("2026-12-17T15:00:00"), kNewYork);
    // The favourites are NBA team 2 and NFL team 12. Both ids also appear as teams of the other
    // leagues below.
    saveFavoriteTeams({{"nba", {"2"}}, {"nfl", {"12"}}});
    const QDateTime start = local("2026-12-20T13:00:00");
    // The football week sees NFL 2@7, NFL 9@12 and college 12@2. My Teams sees only the two team
    // calendars: NBA 12@2 and NFL 2@12.
    backend().respond("/v1/calendar/range/nfl", calendar({calGame("2", "7", start), calGame("9", "12", start.addSecs(60))}));
    backend().respond("/v1/calendar/range/cfb", calendar({calGame("12", "2", start.addSecs(120))}));
    backend().respond("/v1/calendar/team/nba/2", calendar({calGame("12", "2", start.addSecs(180))}));
    backend().respond("/v1/calendar/team/nfl/12", calendar({calGame("2", "12", start.addSecs(240))}));

    struct Case
    {
        const char *row;
        bool favAway;
        bool favHome;
    };
    // In the week, only 9@12 marks its home team. 2 is an NBA favourite, and no favourite is a
    // college team. In My Teams, each row marks only its home team, the one that is a favourite in
    // that row's own league.
    const Case week[] = {{"2@7", false, false}, {"9@12", false, true}, {"12@2", false, false}};
    const Case mine[] = {{"12@2", false, true}, {"2@12", false, true}};
    // An ASSERT inside a lambda returns only from the lambda. A size mismatch therefore skips that
    // entry's row checks without ending the test.
    const auto check = [](const CalEntry &entry, const auto &cases) {
        ASSERT_EQ(entry.rows.size(), qsizetype(std::size(cases)));
        for (qsizetype i = 0; i < entry.rows.size(); ++i) {
            const WidgetCalGame &row = entry.rows[i];
            EXPECT_EQ(row.game.awayID + "@" + row.game.homeID, QString::fromUtf8(cases[i].row));
            EXPECT_EQ(row.favAway, cases[i].favAway) << cases[i].row;
            EXPECT_EQ(row.favHome, cases[i].favHome) << cases[i].row;
        }
    };
    check(runTask(loadFootballWeek(10)), week);
    check(runTask(loadMyTeams(10)), mine);
}

TEST_F(CalendarWidgets, ProvidersAnswerOneEntryAndReloadAfterTheirInterval)
{
    const QDateTime now = local("2026-12-17T15:00:00");
    ScopedClock clock(now, kNewYork);
    // The football week reloads after 15 minutes and My Teams after 30, both counted from the
    // pinned now.
    const struct
    {
        std::shared_ptr<const CalendarProvider> provider;
        int minutes;
    } cases[] = {{makeFootballWeekProvider(), 15}, {makeMyTeamsProvider(), 30}};
    for (const auto &c : cases) {
        std::optional<widgetkit::Timeline<CalEntry>> timeline;
        // The completion may run later, so the timeline is captured and waited for. Each provider
        // answers with a single entry.
        c.provider->getTimeline({widgetkit::WidgetFamily::systemLarge, false}, [&](auto t) { timeline = t; });
        ASSERT_TRUE(waitUntil([&] { return timeline.has_value(); }));
        ASSERT_EQ(timeline->entries.size(), 1);
        EXPECT_EQ(timeline->policy.date, now.addSecs(c.minutes * 60));
        // Placeholders carry no rows. The football week placeholder also has no subtitle, so no
        // week text is shown before a load.
        EXPECT_TRUE(c.provider->placeholder({}).rows.isEmpty());
    }
    EXPECT_TRUE(footballWeekPlaceholder().subtitle.isEmpty());
}

TEST(CalendarRows, StatusTextByState)
{
    ScopedClock clock(local("2026-12-17T15:00:00"), kNewYork);
    // A final shows "F" and the score, but with a score missing it reads just "Final", even if the
    // detail says more. A live game joins the score and the detail with a middle dot; "LIVE"
    // stands in for a missing detail, and the detail stands alone when there are no scores. A game
    // before kickoff shows the weekday and time taken from its date, not from the detail. With the
    // distant past as its date, it shows the detail if there is one, otherwise "TBD".
    const struct
    {
        QString state;
        QString away;
        QString home;
        QString detail;
        QDateTime date;
        QString expected;
    } cases[] = {
        {"post", "24", "17", "", local("2026-12-16T20:00:00"), "F 24\u201317"},
        {"post", "", "17", "Final/OT", local("2026-12-16T20:00:00"), "Final"},
        {"in", "7", "3", "Q2 4:12", local("2026-12-17T13:00:00"), "7\u20133 \u00B7 Q2 4:12"},
        {"in", "7", "3", "", local("2026-12-17T13:00:00"), "7\u20133 \u00B7 LIVE"},
        {"in", "", "", "Q2 4:12", local("2026-12-17T13:00:00"), "Q2 4:12"},
        {"in", "", "", "", local("2026-12-17T13:00:00"), "LIVE"},
        {"pre", "", "", "Sat, Dec 19", local("2026-12-19T13:00:00"), "Sat 1:00 PM"},
        {"pre", "", "", "", distantPast(), "TBD"},
        {"pre", "", "", "Postponed", distantPast(), "Postponed"},
    };
    for (const auto &c : cases) {
        CalendarGame game;
        game.state = c.state;
        game.awayScore = c.away;
        game.homeScore = c.home;
        game.detail = c.detail;
        game.date = c.date;
        EXPECT_EQ(calStatus(game).text(), c.expected) << c.expected.toStdString();
    }
}

// A live line shows the score beside the clock, whole and clear of the
// teams, in both list widgets and both families: "BUF@NE 8:26 - 4th" alone
// cannot be checked against the game at a glance.
TEST_F(CalendarWidgets, LiveGamesShowTheirScoreBesideTheClock)
{
    ScopedClock clock(local("2026-12-17T21:30:00"), kNewYork);
    // There are favourites in three leagues. The basketball team reaches only My Teams, since the
    // football week asks only for the NFL and college football ranges.
    saveFavoriteTeams({{"nfl", {"buf"}}, {"cfb", {"mich"}}, {"nba", {"bos"}}});
    const auto live = [](const QString &away, const QString &home, const QString &awayScore, const QString &homeScore,
                         const QString &detail) {
        QJsonObject game = calGame(away, home, local("2026-12-17T20:15:00"), "in");
        game.insert("awayScore", awayScore);
        game.insert("homeScore", homeScore);
        game.insert("detail", detail);
        return game;
    };
    const QJsonObject bills = live("buf", "ne", "24", "17", "8:26 - 4th");
    const QJsonObject wolverines = live("mich", "osu", "27", "24", "12:45 - 2nd");
    const QJsonObject celtics = live("bos", "lal", "112", "108", "10:45 - 4th");
    backend().respond("/v1/calendar/range/nfl", calendar({bills}));
    backend().respond("/v1/calendar/range/cfb", calendar({wolverines}));
    backend().respond("/v1/calendar/team/nfl/buf", calendar({bills}));
    backend().respond("/v1/calendar/team/cfb/mich", calendar({wolverines}));
    backend().respond("/v1/calendar/team/nba/bos", calendar({celtics}));
    // Each expected line pairs the whole status text with the home abbreviation it must sit to the
    // right of.
    const struct
    {
        QString status;
        QString home;
    } football[] = {{"24\u201317 \u00B7 8:26 - 4th", "NE"}, {"27\u201324 \u00B7 12:45 - 2nd", "OSU"}},
      basketball{"112\u2013108 \u00B7 10:45 - 4th", "LAL"};
    const struct
    {
        const char *widget;
        CalEntry entry;
        bool basketball;
    } widgets[] = {{"football week", runTask(loadFootballWeek(10)), false},
                   {"my teams", runTask(loadMyTeams(10)), true}};
    for (const auto &w : widgets) {
        // Both widgets show the two football games, and My Teams also shows the basketball one.
        QList lines(std::begin(football), std::end(football));
        if (w.basketball)
            lines.append(basketball);
        ASSERT_EQ(w.entry.rows.size(), lines.size()) << w.widget;
        for (const auto family : {widgetkit::WidgetFamily::systemLarge, widgetkit::WidgetFamily::systemExtraLarge}) {
            SCOPED_TRACE(std::string(w.widget) + " " + widgetkit::familyName(family).toStdString());
            const QSize size = widgetkit::familySize(family);
            widgetkit::WidgetEnvironment environment;
            environment.family = family;
            // TextRecorder keeps each drawn text run with its position. find() succeeds only when
            // the string was drawn whole, in one run.
            TextRecorder recorder(size);
            {
                QPainter painter(&recorder);
                paintCalListWidget(painter, size, environment, w.entry, QStringLiteral("football.fill"));
            }
            for (const auto &line : lines) {
                const TextRecorder::Text *status = recorder.find(line.status);
                const TextRecorder::Text *home = recorder.find(line.home);
                ASSERT_TRUE(status) << line.status.toStdString() << " is drawn whole";
                ASSERT_TRUE(home) << line.home.toStdString() << " is drawn whole";
                // The status starts to the right of the home name and ends within the widget's
                // width.
                EXPECT_LT(home->right(), status->left()) << line.status.toStdString();
                EXPECT_LE(status->right(), size.width());
            }
        }
    }
}

// Long names beside a long clock: the clock gives way first, so the names
// and the score are drawn whole and apart, in both families (three narrow
// columns in the extra large).
TEST(CalendarRows, TheClockGivesWayBeforeTheNamesAndTheScore)
{
    ScopedClock clock(local("2026-12-17T21:30:00"), kNewYork);
    const struct
    {
        const char *away;
        const char *home;
        const char *awayScore;
        const char *homeScore;
        const char *detail;
    } games[] = {
        {"UCONN", "MARQ", "112", "108", "0:04.2 - 2nd OT"},
        {"SDSU", "UNLV", "101", "100", "End of 2nd Half"},
        {"MISSST", "SFAUST", "128", "127", "End of 3rd OT"},
    };
    // The entry is built directly, with no loading: three live college basketball games whose long
    // names and long clocks cannot all fit on one line.
    CalEntry entry;
    entry.date = local("2026-12-17T21:30:00");
    entry.title = QStringLiteral("MY TEAMS");
    for (const auto &g : games) {
        WidgetCalGame row;
        row.id = QString::fromUtf8(g.away);
        row.game.sport = Sport::ncaam;
        row.game.date = local("2026-12-17T19:00:00");
        row.game.state = QStringLiteral("in");
        row.game.awayAbbr = QString::fromUtf8(g.away);
        row.game.homeAbbr = QString::fromUtf8(g.home);
        row.game.awayScore = QString::fromUtf8(g.awayScore);
        row.game.homeScore = QString::fromUtf8(g.homeScore);
        row.game.detail = QString::fromUtf8(g.detail);
        entry.rows.append(row);
    }
    for (const auto family : {widgetkit::WidgetFamily::systemLarge, widgetkit::WidgetFamily::systemExtraLarge}) {
        const QSize size = widgetkit::familySize(family);
        widgetkit::WidgetEnvironment environment;
        environment.family = family;
        TextRecorder recorder(size);
        {
            QPainter painter(&recorder);
            paintCalListWidget(painter, size, environment, entry, QStringLiteral("football.fill"));
        }
        for (const WidgetCalGame &row : entry.rows) {
            const StatusParts status = calStatus(row.game);
            SCOPED_TRACE(widgetkit::familyName(family).toStdString() + " " + status.text().toStdString());
            const TextRecorder::Text *away = recorder.find(row.game.awayAbbr);
            const TextRecorder::Text *home = recorder.find(row.game.homeAbbr);
            ASSERT_TRUE(away) << "the away name is drawn whole";
            ASSERT_TRUE(home) << "the home name is drawn whole";
            const TextRecorder::Text *drawn = nullptr;
            // The score may be drawn alone or at the start of a longer status. The search keeps
            // the last text on the home name's baseline, within a pixel, that starts with the
            // score.
            for (const TextRecorder::Text &t : recorder.texts()) {
                if (t.text.startsWith(status.score) && qAbs(t.baseline.y() - home->baseline.y()) < 1)
                    drawn = &t;
            }
            ASSERT_TRUE(drawn) << "the score is drawn whole";
            // The drawn text is either the score alone, or the score followed by the separator and
            // whatever part of the clock fits. The score is never merged into other text.
            EXPECT_TRUE(drawn->text == status.score || drawn->text.startsWith(status.score + StatusParts::separator()))
                << drawn->text.toStdString();
            EXPECT_LT(home->right(), drawn->left());
            EXPECT_LE(drawn->right(), size.width());
        }
    }
}

TEST(CalendarRows, ExtraLargeColumnsSplitTheFirst21)
{
    const struct
    {
        int rows;
        QList<int> sizes;
    } cases[] = {{10, {4, 4, 2}}, {25, {7, 7, 7}}, {2, {1, 1, 0}}, {1, {1, 0, 0}}, {0, {0, 0, 0}}};
    for (const auto &c : cases) {
        QList<WidgetCalGame> rows(c.rows);
        QList<int> sizes;
        for (const auto &column : calColumns(rows))
            sizes.append(int(column.size()));
        EXPECT_EQ(sizes, c.sizes) << c.rows;
    }
    EXPECT_EQ(calRowLimit(widgetkit::WidgetFamily::systemLarge), 10);
    EXPECT_EQ(calRowLimit(widgetkit::WidgetFamily::systemExtraLarge), 21);
}

// A failed load still says which widget it is: the title and the week over
// the failure, in both families, the failure below the title.
TEST(CalendarListView, TheErrorViewKeepsItsTitle)
{
    CalEntry entry;
    entry.date = local("2026-12-17T15:00:00");
    entry.title = QStringLiteral("\U0001F3C8 THIS WEEK'S FOOTBALL");
    entry.subtitle = QStringLiteral("Dec 15 \u2013 Dec 21");
    // An entry with a title and a week but no rows, marked as failed.
    entry.error = true;
    for (const auto family : {widgetkit::WidgetFamily::systemLarge, widgetkit::WidgetFamily::systemExtraLarge}) {
        const QSize size = widgetkit::familySize(family);
        widgetkit::WidgetEnvironment environment;
        environment.family = family;
        TextRecorder recorder(size);
        {
            QPainter painter(&recorder);
            paintCalListWidget(painter, size, environment, entry, QStringLiteral("football.fill"));
        }
        // The emoji is drawn apart, in its own font.
        const TextRecorder::Text *title = nullptr;
        // The title is matched by a substring, since the emoji is drawn as a separate run.
        for (const TextRecorder::Text &t : recorder.texts()) {
            if (t.text.contains(QStringLiteral("THIS WEEK'S FOOTBALL")))
                title = &t;
        }
        const TextRecorder::Text *failure = recorder.find(QStringLiteral("Couldn't load scores"));
        ASSERT_TRUE(title) << widgetkit::familyName(family).toStdString();
        ASSERT_TRUE(failure);
        EXPECT_TRUE(recorder.find(entry.subtitle));
        // The failure message's baseline is more than 10 pixels below the title's, so it sits
        // under the title and does not replace it.
        EXPECT_LT(title->baseline.y() + 10, failure->baseline.y());
    }
}
