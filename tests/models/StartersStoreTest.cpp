/*
 * Checks how a league's starting quarterbacks are decoded and how StartersStore fetches, caches
 * and replaces them. The LeagueStarters tests decode documents directly. The fixture tests drive
 * one store through refresh, wait for loading to clear, and count requests to the all-teams path
 * while the clock is held at kNoon. Together they pin down a one-hour freshness window, a refresh
 * that sends nothing while a load is running, empty answers that do not count as fresh, failures
 * that keep the earlier starters, whole-map replacement, and a static game-pair load that leaves
 * the store as it was.
 */
#include "BackendTest.h"
#include "ClientRequests.h"

#include "Clock.h"
#include "Config.h"
#include "StartersStore.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Path that the store's refreshes request; counting hits on it tells a fetch apart from a cache
// hit.
const QString kAllTeamsPath = QStringLiteral("/v1/starters/nfl/QB");
// Fixed UTC instant the clock starts at. loadedAt is compared against it and against offsets from
// it, so they must match exactly.
const QDateTime kNoon(QDate(2026, 12, 13), QTime(17, 0), QTimeZone::utc());

// Wraps a players object body into a whole nfl QB document; startersOf("") gives an empty players
// object, which still decodes.
QByteArray startersOf(const QByteArray &players)
{
    return R"({"league": "nfl", "pos": "QB", "players": {)" + players + "}}";
}

class StartersStoreTest : public BackendTest
{
protected:
    // When the store is still fresh, refresh starts no load and the wait ends at once. An ASSERT
    // here only leaves this helper, so a timed-out wait shows up as failures in the test's later
    // checks.
    void refreshAndWait(bool force = false)
    {
        store.refresh(force);
        ASSERT_TRUE(waitUntil([&] { return !store.loading(); }));
    }

    int allTeamsRequests() const { return client.made(kAllTeamsPath); }

    // Members are built in declaration order, so the request recorder and the fixed clock exist
    // before the store and see all of its traffic and times.
    const ClientRequests client;
    ScopedClock clock{kNoon};
    StartersStore store;
};

} // namespace

TEST(LeagueStarters, DecodesTheDocumentAndCompletesHeadshots)
{
    // A known base URL makes the expected absolute headshot URLs predictable; resetForTesting at
    // the end undoes it for later tests.
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test"));
    const LeagueStarters starters = decodeDocument<LeagueStarters>(startersOf(R"(
        "NE": {"id": "4420001", "name": "Drake Fenwick", "shortName": "D. Fenwick", "jersey": "10", "rank": 14.0,
               "headshot": "/img/i/headshots/nfl/players/full/4420001.png", "statsTitle": "2026 Season",
               "stats": [{"label": "YDS", "value": "3,101"}], "status": "Active", "steppingIn": true, "extra": 1},
        "KC": {"name": "Trent Alvarado", "headshot": "https://img.example/kc.png"},
        "BUF": {"name": "Grady Whitlock", "headshot": ""})"));
    EXPECT_EQ(starters.league, QStringLiteral("nfl"));
    // Keys come back sorted (BUF, KC, NE), not in document order. The unknown "extra" field on NE
    // is ignored rather than failing the decode.
    EXPECT_EQ(starters.players.keys(), (QList<QString>{"BUF", "KC", "NE"}));
    const LeagueStarter &ne = starters.players.value(QStringLiteral("NE"));
    // The number 14.0 is read as the whole rank 14.
    EXPECT_EQ(ne.rank, 14);
    EXPECT_EQ(ne.steppingIn, true);
    ASSERT_TRUE(ne.stats.has_value());
    EXPECT_EQ(ne.stats->first().value, QStringLiteral("3,101"));
    // A headshot beginning with a slash is joined to the backend base URL. An absolute URL is kept
    // as it is, and an empty or missing one gives a null string.
    EXPECT_EQ(ne.headshotURL(), QStringLiteral("http://backend.test/img/i/headshots/nfl/players/full/4420001.png"));
    EXPECT_EQ(starters.players.value(QStringLiteral("KC")).headshotURL(), QStringLiteral("https://img.example/kc.png"));
    EXPECT_EQ(starters.players.value(QStringLiteral("BUF")).headshotURL(), QString());
    EXPECT_EQ(LeagueStarter{}.headshotURL(), QString());
    Config::resetForTesting();
}

// Each document has exactly one flaw: a player with no name, a rank given as a string, a stat
// value given as a number, a null player, players as an array, or no "pos". Any one of them must
// throw DecodeError for the whole document instead of skipping the bad entry.
TEST(LeagueStarters, AnyMismatchFailsTheWholeDocument)
{
    const QByteArray documents[] = {
        startersOf(R"("NE": {"jersey": "10"})"),
        startersOf(R"("NE": {"name": "Drake Fenwick", "rank": "14"})"),
        startersOf(R"("NE": {"name": "Drake Fenwick", "stats": [{"label": "YDS", "value": 3101}]})"),
        startersOf(R"("NE": null)"),
        R"({"league": "nfl", "pos": "QB", "players": []})",
        R"({"league": "nfl", "players": {}})",
    };
    for (const QByteArray &document : documents)
        EXPECT_THROW(decodeDocument<LeagueStarters>(document), DecodeError) << document.toStdString();
}

// The default backend answer lists all 32 teams. Lookups ignore case, so "ne" and "Kc" find NE and
// KC, and an unknown team gives no value.
TEST_F(StartersStoreTest, LoadsAllTeamsAndLooksThemUpInAnyCase)
{
    refreshAndWait();
    EXPECT_EQ(store.qb().size(), 32);
    EXPECT_EQ(store.loadedAt(), kNoon);
    ASSERT_TRUE(store.starter(QStringLiteral("ne")).has_value());
    EXPECT_EQ(store.starter(QStringLiteral("ne"))->name, QStringLiteral("Drake Fenwick"));
    EXPECT_EQ(store.starter(QStringLiteral("Kc"))->name, QStringLiteral("Trent Alvarado"));
    EXPECT_FALSE(store.starter(QStringLiteral("XYZ")).has_value());
}

// Freshness is measured from loadedAt. At 10 minutes and at 3599 s a plain refresh starts nothing;
// at exactly 3600 s it fetches again and moves loadedAt. A forced refresh fetches even while the
// data is fresh.
TEST_F(StartersStoreTest, StaysFreshForOneHour)
{
    refreshAndWait();
    clock.set(kNoon.addSecs(10 * 60));
    store.refresh();
    EXPECT_FALSE(store.loading());
    clock.set(kNoon.addSecs(3599));
    store.refresh();
    EXPECT_FALSE(store.loading());
    EXPECT_EQ(allTeamsRequests(), 1);

    clock.set(kNoon.addSecs(3600));
    refreshAndWait();
    EXPECT_EQ(allTeamsRequests(), 2);
    EXPECT_EQ(store.loadedAt(), kNoon.addSecs(3600));

    refreshAndWait(true);
    EXPECT_EQ(allTeamsRequests(), 3);
}

// The answer is delayed 150 ms so the first load is still running when the forced and plain
// refreshes arrive. Neither sends a second request, before or after the load ends.
TEST_F(StartersStoreTest, ARefreshWhileLoadingSendsNothing)
{
    backend().respond(kAllTeamsPath, Response::json(startersOf(R"("NE": {"name": "Drake Fenwick"})")).delayed(150));
    // Counts every request, whatever its path.
    const ClientRequests requests;
    store.refresh();
    EXPECT_TRUE(store.loading());
    store.refresh(true);
    store.refresh();
    EXPECT_EQ(requests.made(), 1);
    ASSERT_TRUE(waitUntil([&] { return !store.loading(); }));
    EXPECT_EQ(requests.made(), 1);
}

// An answer with no players still sets loadedAt. Yet with the clock unchanged, each later refresh
// fetches again, giving three requests for three refreshes.
TEST_F(StartersStoreTest, AnEmptyAnswerIsFetchedAgainAtTheNextRefresh)
{
    backend().respond(kAllTeamsPath, Response::json(startersOf("")));
    refreshAndWait();
    EXPECT_TRUE(store.qb().isEmpty());
    EXPECT_EQ(store.loadedAt(), kNoon);
    refreshAndWait();
    refreshAndWait();
    EXPECT_EQ(allTeamsRequests(), 3);
}

TEST_F(StartersStoreTest, AFailedRefreshKeepsTheStartersAndRetriesAtOnce)
{
    refreshAndWait();
    // Two hours on, the starters are stale, so each refresh below fetches.
    clock.set(kNoon.addSecs(2 * 3600));
    // The cases are an HTTP 500, a JSON null, unparsable JSON, a player with no name and a dropped
    // connection. After each one, the 32 starters and the old loadedAt remain.
    const Response failures[] = {Response::withStatus(500), Response::json("null"), Response::malformedJson(),
                                 Response::json(startersOf(R"("NE": {"jersey": "10"})")), Response::drop()};
    for (const Response &failure : failures) {
        backend().respond(kAllTeamsPath, failure);
        const int before = allTeamsRequests();
        refreshAndWait();
        EXPECT_EQ(allTeamsRequests(), before + 1) << failure.status;
        EXPECT_EQ(store.qb().size(), 32) << failure.status;
        EXPECT_EQ(store.loadedAt(), kNoon) << failure.status;
    }
}

// A forced refresh whose answer holds only NE leaves only NE and drops KC, so an answer replaces
// the map instead of merging into it.
TEST_F(StartersStoreTest, ANewAnswerReplacesTheStartersAsAWhole)
{
    refreshAndWait();
    backend().respond(kAllTeamsPath, Response::json(startersOf(R"("NE": {"name": "Backup Passer"})")));
    refreshAndWait(true);
    EXPECT_EQ(store.qb().keys(), QList<QString>{"NE"});
    EXPECT_EQ(store.starter(QStringLiteral("NE"))->name, QStringLiteral("Backup Passer"));
    EXPECT_FALSE(store.starter(QStringLiteral("KC")).has_value());
}

// The static load takes the away and home teams in any case and requests them upper-cased, in that
// order, with stats=1. It returns optional away and home starters that carry statistics, while the
// store's map, loading flag and loadedAt stay untouched.
TEST_F(StartersStoreTest, TheGamePairComesWithStatisticsWithoutTouchingTheStore)
{
    const auto [away, home] = runTask(StartersStore::load(QStringLiteral("ne"), QStringLiteral("kc")));
    EXPECT_EQ(allTeamsRequests(), 1);
    EXPECT_EQ(client.made(kAllTeamsPath + QStringLiteral("?teams=NE,KC&stats=1")), 1);
    ASSERT_TRUE(away && home);
    EXPECT_EQ(away->name, QStringLiteral("Drake Fenwick"));
    EXPECT_EQ(home->name, QStringLiteral("Trent Alvarado"));
    EXPECT_TRUE(home->stats.has_value());

    EXPECT_TRUE(store.qb().isEmpty());
    EXPECT_FALSE(store.loading());
    EXPECT_FALSE(store.loadedAt().has_value());
}

// A team missing from the answer yields no value on its side alone. An HTTP 404, a JSON null or a
// dropped connection yields no value on both sides rather than an error.
TEST_F(StartersStoreTest, TheGamePairIsAbsentWhereTheAnswerLacksIt)
{
    backend().respond(kAllTeamsPath, Response::json(startersOf(R"("NE": {"name": "Drake Fenwick"})")));
    const auto [away, home] = runTask(StartersStore::load(QStringLiteral("NE"), QStringLiteral("KC")));
    EXPECT_TRUE(away.has_value());
    EXPECT_FALSE(home.has_value());

    for (const Response &failure : {Response::withStatus(404), Response::json("null"), Response::drop()}) {
        backend().respond(kAllTeamsPath, failure);
        const auto [a, h] = runTask(StartersStore::load(QStringLiteral("NE"), QStringLiteral("KC")));
        EXPECT_FALSE(a.has_value()) << failure.status;
        EXPECT_FALSE(h.has_value()) << failure.status;
    }
}
