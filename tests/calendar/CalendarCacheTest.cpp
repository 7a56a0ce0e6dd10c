/*
 * Exercises CalendarCache, a shared store of per-day game maps under keys such as a league month,
 * a football week or myteams, against a fixture backend whose responses each test sets.
 * ClientRequests counts the requests made, so a test can tell a stored answer from a fetched one.
 * The fixture's ScopedClock fixes now, which picks the current football week and stamps updatedAt.
 * The tests show that failed or partial loads are returned but not stored, that concurrent callers
 * of one key share one set of fetches, and that a current reading fetches again only for ranges
 * holding today.
 */
#include "BackendTest.h"
#include "CalendarCache.h"
#include "CalendarTexts.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "LogoCache.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <optional>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

const QTimeZone kNewYork("America/New_York");

// Builds a wall-clock time in New York, the zone the fixture's clock runs in, so the day keys
// expected below are New York days.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), kNewYork);
}

// Writes a calendar JSON body with one entry per pair. The pair's text is AWAY@HOME and serves as
// both abbreviation and id, the date goes out as milliseconds since the epoch, and the optional
// logo is set only on the away side. Entries after the first get a leading comma, and an empty
// list gives an empty games array.
QByteArray calendarDocument(const QList<QPair<QDateTime, QString>> &games, const QString &logo = {})
{
    QByteArray body = "{\"games\":[";
    for (qsizetype i = 0; i < games.size(); ++i) {
        const auto &[date, teams] = games.at(i);
        const QStringList ids = teams.split(QLatin1Char('@'));
        body += QStringLiteral(R"(%1{"date":%2,"awayAbbr":"%3","homeAbbr":"%4","awayId":"%3","homeId":"%4",)"
                               R"("awayLogo":"%5","homeLogo":"","state":"pre"})")
                    .arg(i ? "," : "")
                    .arg(date.toMSecsSinceEpoch())
                    .arg(ids.value(0), ids.value(1), logo)
                    .toUtf8();
    }
    return body + "]}";
}

// Lists a day's games as AWAY@HOME in the order the map holds them; a day missing from the map
// gives an empty list.
QStringList teamsOfDay(const DayMap &map, const QString &day)
{
    QStringList teams;
    for (const CalendarGame &game : map.value(day))
        teams.append(game.awayAbbr + QLatin1Char('@') + game.homeAbbr);
    return teams;
}

class CalendarCacheTest : public BackendTest
{
protected:
    // The cache, the logo cache and the favourites outlive a single test, so each is emptied
    // before the test runs; otherwise keys stored by one test would answer the next test's loads.
    void SetUp() override
    {
        BackendTest::SetUp();
        CalendarCache::shared().resetForTesting();
        LogoCache::shared().clearForTesting();
        saveFavoriteTeams({});
    }

    // Requests made under `prefix` since the client's last emplace().
    int requestsTo(const QString &prefix) const { return client->madeUnder(prefix); }

    // Emplacing a fresh ClientRequests restarts the counts, which is how tests measure only what a
    // later load asks for.
    std::optional<ClientRequests> client{std::in_place};

    // Wednesday 16 September 2026 in New York: the week started on the 15th.
    ScopedClock clock{local(2026, 9, 16, 12), kNewYork};
    // With the clock on Wednesday the 16th, the football week began on Tuesday the 15th, and
    // weekKey is the key that week is stored under.
    const QDateTime weekStart = local(2026, 9, 15);
    const QString weekKey = QStringLiteral("football-2026-09-15");
};

} // namespace

TEST_F(CalendarCacheTest, AFootballWeekPutsTheNflFirstAndIsFetchedOnce)
{
    const QDateTime sunday = local(2026, 9, 20, 13);
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json(calendarDocument({{sunday, "DAL@PHI"}})));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"),
                      Response::json(calendarDocument({{sunday, "ARMY@NAVY"}, {sunday.addSecs(-3600), "UGA@BAMA"}})));

    const DayMap first = runTask(CalendarCache::shared().footballWeek(weekKey, weekStart, calendar::addDays(weekStart, 6)));
    // UGA@BAMA starts an hour before the other two games and leads. The two 13:00 games tie, and
    // the NFL one is placed before the college one. Each range is asked for once, from the Tuesday
    // to the following Monday.
    EXPECT_EQ(teamsOfDay(first, "2026-09-20"), (QStringList{"UGA@BAMA", "DAL@PHI", "ARMY@NAVY"}));
    EXPECT_EQ(client->made(), 2);
    EXPECT_EQ(client->madeExactly(QStringLiteral("/v1/calendar/range/cfb?from=20260915&to=20260921")), 1);
    EXPECT_EQ(client->madeExactly(QStringLiteral("/v1/calendar/range/nfl?from=20260915&to=20260921")), 1);

    client.emplace();
    const DayMap again = runTask(CalendarCache::shared().footballWeek(weekKey, weekStart, calendar::addDays(weekStart, 6)));
    EXPECT_EQ(teamsOfDay(again, "2026-09-20"), teamsOfDay(first, "2026-09-20"));
    EXPECT_EQ(client->made(), 0);
}

TEST_F(CalendarCacheTest, AFailedLoadIsNotStoredAsNoGames)
{
    const QDateTime friday = local(2026, 9, 18, 19, 5);
    const QByteArray month = calendarDocument({{friday, "NYY@BOS"}});
    const struct
    {
        const char *name;
        Response failure;
    } cases[] = {
        {"server error", Response::withStatus(500, R"({"error":"upstream down"})")},
        {"dropped connection", Response::drop()},
        {"not a calendar", Response::malformedJson()},
    };
    // Each failure kind returns an empty map and leaves no stored entry, so an outage is never
    // remembered as a month without games.
    for (const auto &c : cases) {
        // Reset per case so that the previous case's successful load is not already stored.
        CalendarCache::shared().resetForTesting();
        backend().clearOverrides();
        backend().respond(QStringLiteral("/v1/calendar/range/mlb"), c.failure);
        const QString key = QStringLiteral("mlb-2026-9");
        const QDateTime from = local(2026, 9, 1);
        const QDateTime to = local(2026, 9, 30);

        const DayMap failed = runTask(CalendarCache::shared().calendarDays(key, false, Sport::mlb, from, to));
        EXPECT_TRUE(failed.isEmpty()) << c.name;
        EXPECT_FALSE(CalendarCache::shared().cached(key).has_value()) << c.name;

        // The next open asks the server again.
        const int askedBefore = requestsTo(QStringLiteral("/v1/calendar/range/mlb"));
        backend().respond(QStringLiteral("/v1/calendar/range/mlb"), Response::json(month));
        const DayMap second = runTask(CalendarCache::shared().calendarDays(key, false, Sport::mlb, from, to));
        EXPECT_EQ(teamsOfDay(second, "2026-09-18"), QStringList{"NYY@BOS"}) << c.name;
        EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/range/mlb")), askedBefore + 1) << c.name;
        EXPECT_TRUE(CalendarCache::shared().cached(key).has_value()) << c.name;
    }
}

TEST_F(CalendarCacheTest, MyTeamsGathersEveryFavouriteOnceAndKeepsWhatAPartialLoadFound)
{
    saveFavoriteTeams({{"nfl", {"21", "6"}}, {"nba", {"2"}}});
    const QDateTime sunday = local(2026, 9, 20, 16, 25);
    // The two favourites play each other: both calendars list the game.
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/21"), Response::json(calendarDocument({{sunday, "DAL@PHI"}})));
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/6"), Response::json(calendarDocument({{sunday, "DAL@PHI"}})));
    backend().respond(QStringLiteral("/v1/calendar/team/nba/2"), Response::withStatus(500, "{}"));

    // Both NFL favourites list the same game, and it appears once. The NBA calendar fails, so this
    // partial answer is returned but not stored; the second call, with all three calendars
    // answering, is stored.
    const DayMap partial = runTask(CalendarCache::shared().calendarDays("myteams", true, Sport::mlb, {}, {}));
    EXPECT_EQ(teamsOfDay(partial, "2026-09-20"), QStringList{"DAL@PHI"});
    EXPECT_FALSE(CalendarCache::shared().cached("myteams").has_value());

    backend().respond(QStringLiteral("/v1/calendar/team/nba/2"),
                      Response::json(calendarDocument({{local(2026, 9, 22, 19, 30), "NYK@BOS"}})));
    const DayMap whole = runTask(CalendarCache::shared().calendarDays("myteams", true, Sport::mlb, {}, {}));
    EXPECT_EQ(teamsOfDay(whole, "2026-09-22"), QStringList{"NYK@BOS"});
    EXPECT_TRUE(CalendarCache::shared().cached("myteams").has_value());
}

TEST_F(CalendarCacheTest, OverlappingLoadsOfOneKeyShareTheirFetches)
{
    saveFavoriteTeams({{"nfl", {"21"}}});
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/21"),
                      Response::json(calendarDocument({{local(2026, 9, 20, 13), "DAL@PHI"}})).delayed(200));

    // The 200 ms delay keeps the first fetch in flight while the other calls start. A single
    // request to the team path shows that all three joined that fetch.
    auto preload = CalendarCache::shared().preloadMyTeams();
    auto secondPreload = CalendarCache::shared().preloadMyTeams();
    auto window = CalendarCache::shared().calendarDays("myteams", true, Sport::mlb, {}, {});
    const DayMap shown = runTask(std::move(window));
    runTask(std::move(preload));
    runTask(std::move(secondPreload));

    EXPECT_EQ(teamsOfDay(shown, "2026-09-20"), QStringList{"DAL@PHI"});
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/team/")), 1);
}

TEST_F(CalendarCacheTest, PreloadsWithoutFavouritesStoreNothingAndWarmEachLogoOnce)
{
    // With no favourites, a my-teams preload makes no request and stores nothing.
    runTask(CalendarCache::shared().preloadMyTeams());
    EXPECT_EQ(client->made(), 0);
    EXPECT_FALSE(CalendarCache::shared().cached("myteams").has_value());

    backend().respond(QStringLiteral("/v1/calendar/team/nba/2"),
                      Response::json(calendarDocument({{local(2026, 9, 22, 19, 30), "NYK@BOS"}})));
    // The two week games share one logo path and only one image request is made. The logo is then
    // found in LogoCache under the address calendarLogoURL builds from the backend base URL.
    const QString logo = QStringLiteral("/img/i/teamlogos/nfl/500/phi.png");
    const QDateTime sunday = local(2026, 9, 20, 13);
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"),
                      Response::json(calendarDocument({{sunday, "DAL@PHI"}, {sunday.addDays(1), "NYG@PHI"}}, logo)));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json(calendarDocument({})));
    runTask(CalendarCache::shared().preloadFootballWeek());

    // preloadFootballWeek takes its week from the clock, so it stores under the same key as the
    // fixture's week.
    EXPECT_TRUE(CalendarCache::shared().cached(weekKey).has_value());
    EXPECT_EQ(requestsTo(QStringLiteral("/img/")), 1);
    EXPECT_TRUE(LogoCache::shared().cached(calendar::calendarLogoURL(baseUrl() + logo)).has_value());
}

// Only a range that holds today can change while the app runs: a face asking
// for the current answer reads it again, anything else is served stored.
TEST_F(CalendarCacheTest, OnlyARangeThatHoldsTodayIsReadAgainForTheCurrentAnswer)
{
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json(calendarDocument({})));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json(calendarDocument({})));
    const struct
    {
        const char *name;
        QDateTime start;
        CalendarCache::Reading reading;
        bool readAgain;
    } cases[] = {
        {"this week, current", weekStart, CalendarCache::Reading::current, true},
        {"this week, stored", weekStart, CalendarCache::Reading::stored, false},
        {"next week", calendar::addDays(weekStart, 7), CalendarCache::Reading::current, false},
        {"last week", calendar::addDays(weekStart, -7), CalendarCache::Reading::current, false},
    };
    // Each case loads a week once, restarts the counts, then loads it again with the given
    // reading. Only the current week read as current fetches again, with two requests for its NFL
    // and college halves; earlier and later weeks are served stored.
    for (const auto &c : cases) {
        const QString key = calendar::footballWeekKey(c.start);
        const QDateTime end = calendar::addDays(c.start, 6);
        runTask(CalendarCache::shared().footballWeek(key, c.start, end));
        client.emplace();
        runTask(CalendarCache::shared().footballWeek(key, c.start, end, c.reading));
        EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/range/")), c.readAgain ? 2 : 0) << c.name;
    }

    saveFavoriteTeams({{"nfl", {"21"}}});
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/21"), Response::json(calendarDocument({})));
    // The my-teams calendar counts as holding today, so a current reading fetches the favourite's
    // calendar again.
    runTask(CalendarCache::shared().calendarDays("myteams", true, Sport::nfl, {}, {}));
    client.emplace();
    runTask(CalendarCache::shared().calendarDays("myteams", true, Sport::nfl, {}, {}, CalendarCache::Reading::current));
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/team/")), 1) << "the teams' calendars hold today";
}

// A re-read that fails (or half fails) gives the whole answer it had, with
// that answer's time, not half of a newer one.
TEST_F(CalendarCacheTest, AFailedReadAgainGivesTheStoredWeekWithItsTime)
{
    const QDateTime sunday = local(2026, 9, 20, 13);
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json(calendarDocument({{sunday, "DAL@PHI"}})));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json(calendarDocument({{sunday, "ARMY@NAVY"}})));
    const QDateTime end = calendar::addDays(weekStart, 6);
    runTask(CalendarCache::shared().footballWeek(weekKey, weekStart, end));
    // updatedAt takes the clock's time when the week was loaded, noon here.
    EXPECT_EQ(CalendarCache::shared().updatedAt(weekKey), local(2026, 9, 16, 12));

    // Half an hour later the NFL range answers with a different game while the college range
    // fails. The result is the whole noon answer rather than the new NFL game beside the old
    // college one, and loadFailed reports the failure while updatedAt stays at noon.
    clock.set(local(2026, 9, 16, 12, 30));
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json(calendarDocument({{sunday, "NYG@WSH"}})));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::withStatus(502));
    const DayMap kept = runTask(CalendarCache::shared().footballWeek(weekKey, weekStart, end, CalendarCache::Reading::current));
    EXPECT_EQ(teamsOfDay(kept, "2026-09-20"), (QStringList{"DAL@PHI", "ARMY@NAVY"}));
    EXPECT_TRUE(CalendarCache::shared().loadFailed(weekKey));
    EXPECT_EQ(CalendarCache::shared().updatedAt(weekKey), local(2026, 9, 16, 12));
}

// Callers that find their key loading take that load's map. Here the first
// caller, once its month has come, asks for "myteams", which needs no fetch
// without favourites: two loads end in one turn while a third caller still
// waits on the month, and each caller is resumed exactly once, while alive.
TEST_F(CalendarCacheTest, ACallerWaitingOnAKeyIsResumedOnceWhenAnotherKeyEndsInTheSameTurn)
{
    const QString key = QStringLiteral("mlb-2026-9");
    const QDateTime from = local(2026, 9, 1);
    const QDateTime to = local(2026, 9, 30);
    backend().respond(QStringLiteral("/v1/calendar/range/mlb"),
                      Response::json(calendarDocument({{local(2026, 9, 18, 19, 5), "NYY@BOS"}})));

    DayMap loaded;
    DayMap waited;
    std::optional<DayMap> myTeams;
    int loaderEnds = 0;
    int waiterEnds = 0;
    // The loader awaits the month and then myteams, which needs no fetch because there are no
    // favourites. The waiter asks for the same month while the loader's fetch is in flight and
    // takes that load's map.
    const auto loader = [&]() -> QCoro::Task<> {
        loaded = co_await CalendarCache::shared().calendarDays(key, false, Sport::mlb, from, to);
        myTeams = co_await CalendarCache::shared().calendarDays(QStringLiteral("myteams"), true, Sport::mlb, {}, {});
        ++loaderEnds;
    };
    const auto waiter = [&]() -> QCoro::Task<> {
        waited = co_await CalendarCache::shared().calendarDays(key, false, Sport::mlb, from, to);
        ++waiterEnds;
    };
    QCoro::Task<> first = loader();
    QCoro::Task<> second = waiter();
    // Both counters are later checked for exactly one, so a caller resumed twice would show up
    // once the posted events are flushed.
    ASSERT_TRUE(waitUntil([&] { return loaderEnds == 1 && waiterEnds == 1; }));
    // Whatever the turn left queued is delivered before the checks.
    QCoreApplication::sendPostedEvents();

    EXPECT_EQ(loaderEnds, 1);
    EXPECT_EQ(waiterEnds, 1);
    EXPECT_EQ(teamsOfDay(loaded, "2026-09-18"), QStringList{"NYY@BOS"});
    EXPECT_EQ(teamsOfDay(waited, "2026-09-18"), QStringList{"NYY@BOS"});
    ASSERT_TRUE(myTeams.has_value());
    EXPECT_TRUE(myTeams->isEmpty());
    // One request to the month range shows that the waiter joined the loader's fetch instead of
    // making its own.
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/range/mlb")), 1);
}
