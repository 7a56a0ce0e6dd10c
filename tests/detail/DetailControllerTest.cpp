#include "BackendTest.h"
#include "DetailController.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

const QString kNflSummary = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/summary");
const QString kMlbSummary = QStringLiteral("/api/up/apis/site/v2/sports/baseball/mlb/summary");

Game game(const QString &id, const QString &detail)
{
    Game g;
    g.id = id;
    g.awayAbbr = QStringLiteral("KC");
    g.homeAbbr = QStringLiteral("BUF");
    g.awayID = QStringLiteral("12");
    g.homeID = QStringLiteral("2");
    g.detail = detail;
    g.awayScore = QStringLiteral("17");
    g.homeScore = QStringLiteral("20");
    return g;
}

UpcomingGame upcoming(const QString &id, const QString &away, const QString &home)
{
    UpcomingGame g;
    g.id = id;
    g.awayAbbr = away;
    g.homeAbbr = home;
    return g;
}

class DetailControllerTest : public BackendTest
{
protected:
    int requestsTo(const QString &prefix) const
    {
        int n = 0;
        for (const auto &r : const_cast<DetailControllerTest *>(this)->backend().requestLog())
            n += r.path.startsWith(prefix) ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(DetailControllerTest, AScheduledGameFoundLiveSetsLiveAndClearsUpcoming)
{
    // The fixture scoreboard lists 401772601 as in progress.
    DetailController c(FocusTarget::forUpcoming(upcoming(QStringLiteral("401772601"), "NE", "BUF"), Sport::nfl));
    runTask(c.refresh());
    ASSERT_TRUE(c.state().live);
    EXPECT_EQ(c.state().live->id, QStringLiteral("401772601"));
    EXPECT_FALSE(c.state().upcoming);
    EXPECT_TRUE(c.state().bodyResolved);
}

TEST_F(DetailControllerTest, AGameInNeitherListKeepsItsLastLiveRecord)
{
    const Game final = game(QStringLiteral("401547665"), QStringLiteral("4:12 - 4th"));
    DetailController c(FocusTarget::forGame(final, Sport::nfl));
    runTask(c.refresh());
    ASSERT_TRUE(c.state().live);
    EXPECT_EQ(c.state().live->detail, final.detail);
    // Its summary gives the football statistics.
    EXPECT_FALSE(c.state().footballStats.isEmpty());
    EXPECT_FALSE(c.state().fbAwayPlayers.isEmpty());

    // A failed summary empties the statistics on the next pass.
    backend().respond(kNflSummary, FixtureBackend::Response::drop());
    runTask(c.refresh());
    EXPECT_TRUE(c.state().footballStats.isEmpty());
    EXPECT_TRUE(c.state().fbAwayPlayers.isEmpty());
    EXPECT_TRUE(c.state().fbHomePlayers.isEmpty());
    EXPECT_TRUE(c.state().penalties.isEmpty());
}

TEST_F(DetailControllerTest, ASummaryFailureKeepsTheLineups)
{
    DetailController c(FocusTarget::forGame(game(QStringLiteral("401581230"), QStringLiteral("Top 5th")), Sport::mlb));
    runTask(c.refresh());
    ASSERT_FALSE(c.state().awayLineup.isEmpty());
    const auto lineup = c.state().awayLineup;
    backend().respond(kMlbSummary, FixtureBackend::Response::withStatus(500, "oops"));
    runTask(c.refresh());
    ASSERT_EQ(c.state().awayLineup.size(), lineup.size());
    EXPECT_EQ(c.state().awayLineup.first().name, lineup.first().name);
}

TEST_F(DetailControllerTest, PregameOnlyWhileWaitingAndResolvedWhateverFails)
{
    // Everything fails: the pass still completes.
    backend().respond(QStringLiteral("/api/up/apis/site/v2/sports/basketball/nba/scoreboard"),
                      FixtureBackend::Response::drop());
    backend().respond(QStringLiteral("/api/up/apis/site/v2/sports/basketball/nba/summary"),
                      FixtureBackend::Response::drop());
    DetailController failing(FocusTarget::forUpcoming(upcoming(QStringLiteral("1"), "HOU", "DAL"), Sport::nba));
    runTask(failing.refresh());
    EXPECT_TRUE(failing.state().bodyResolved);
    EXPECT_TRUE(failing.state().upcoming);
    backend().clearOverrides();

    // A game in progress with a situation asks for no pregame.
    Game live = game(QStringLiteral("401547665"), QStringLiteral("4:12 - 3rd"));
    live.situation = Situation{};
    live.situation->down = 2;
    DetailController inPlay(FocusTarget::forGame(live, Sport::nfl));
    const int before = requestsTo(kNflSummary);
    runTask(inPlay.refresh());
    // One summary for the live data and one for the statistics; none for the pregame.
    EXPECT_EQ(requestsTo(kNflSummary) - before, 2);
    EXPECT_TRUE(inPlay.state().pre.isEmpty());
}

TEST_F(DetailControllerTest, CoachesRequestedWithTheLeagueCodeAndEncodedAbbreviations)
{
    DetailController c(FocusTarget::forUpcoming(upcoming(QStringLiteral("633850"), "USA", "A&B"), Sport::soccer));
    runTask(c.loadCoaches());
    const auto log = backend().requestLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().path, QStringLiteral("/v1/coaches/wc"));
    EXPECT_EQ(log.last().query, QStringLiteral("teams=USA,A%26B"));
}

TEST_F(DetailControllerTest, StartingQuarterbacksOnlyForUnfinishedNflGamesWithoutPlay)
{
    DetailController final(FocusTarget::forGame(game(QStringLiteral("9"), QStringLiteral("Final")), Sport::nfl));
    runTask(final.loadStartingQBs());
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/starters")), 0);

    DetailController waiting(
        FocusTarget::forUpcoming(upcoming(QStringLiteral("401772610"), "NE", "BUF"), Sport::nfl));
    runTask(waiting.loadStartingQBs());
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/starters")), 1);
}

TEST_F(DetailControllerTest, NothingIsRequestedOrWrittenAfterStop)
{
    auto c = std::make_unique<DetailController>(
        FocusTarget::forUpcoming(upcoming(QStringLiteral("401772608"), "ARI", "SF"), Sport::nfl));
    c->setPollInterval(std::chrono::milliseconds(100));
    c->start();
    ASSERT_TRUE(waitUntil([&] { return c->passesCompleted() >= 1; }));
    // Closed during the sleep: no further pass.
    c.reset();
    const int requests = backend().requestLog().size();
    QTest::qWait(400);
    EXPECT_EQ(backend().requestLog().size(), requests);

    // Closed while a request is in flight: the late reply is dropped.
    backend().respond(QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard"),
                      FixtureBackend::Response::json("{}").delayed(200));
    auto d = std::make_unique<DetailController>(
        FocusTarget::forUpcoming(upcoming(QStringLiteral("401772608"), "ARI", "SF"), Sport::nfl));
    d->start();
    d.reset();
    QTest::qWait(500);
}
