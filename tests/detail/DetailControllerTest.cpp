/*
 * Checks DetailController's refresh passes against the fixture backend. It covers how a pass
 * merges scoreboard and summary data into DetailState, which extra requests it makes (pregame,
 * coaches, starting quarterbacks), and how polling behaves when started, stopped or after a
 * finished game. It also checks how failures are kept and named in the FocusedScoreView sheet's
 * offline note and statistics column. Tests override single backend paths with faulty responses,
 * create a ClientRequests just before the step whose requests they count, and use ScopedClock to
 * fix the time that updatedAt and the note's time read. Overrides are cleared or set before each
 * controller is made, so one case's faults do not carry into the next.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Config.h"
#include "Clock.h"
#include "DetailController.h"
#include "FocusedScoreView.h"
#include "Outages.h"
#include "StatisticsColumn.h"

#include <QPointer>
#include <QTcpServer>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The upstream summary paths, used both to fail them on purpose and to count requests made to
// them.
const QString kNflSummary = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/summary");
const QString kMlbSummary = QStringLiteral("/api/up/apis/site/v2/sports/baseball/mlb/summary");

// Always builds a KC at BUF game with scores 17–20. Only the id and the detail text change from
// test to test.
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

// A scheduled game carrying only its id and team abbreviations.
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
};

} // namespace

TEST_F(DetailControllerTest, AScheduledGameFoundLiveSetsLiveAndClearsUpcoming)
{
    // The fixture scoreboard lists 401772601 as in progress.
    DetailController c(FocusTarget::forUpcoming(upcoming(QStringLiteral("401772601"), "NE", "BUF"), Sport::nfl));
    // A single pass is enough for the scoreboard to turn the scheduled target into a live one.
    runTask(c.refresh());
    ASSERT_TRUE(c.state().live);
    EXPECT_EQ(c.state().live->id, QStringLiteral("401772601"));
    // Once the game is found live, upcoming is cleared, so the state never holds both at once.
    EXPECT_FALSE(c.state().upcoming);
    EXPECT_TRUE(c.state().bodyResolved);
}

TEST_F(DetailControllerTest, ThePassKeepsTheFootballPeriodsTheSheetShowsBesideItsClock)
{
    // The board's card gives the sheet its periods; the pass reads the game
    // again from the upstream scoreboard and must bring them along, or the
    // quarter box disappears a moment after the sheet opens.
    const struct
    {
        const char *name;
        const char *id;
        QList<QString> away;
        QList<QString> home;
    } cases[] = {
        {"in progress", "401772601", {"7", "10", "0"}, {"0", "10", "10"}},
        {"final after overtime", "401772600", {"7", "3", "10", "3", "3"}, {"0", "10", "7", "6", "0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case opens on a board card with detail "2nd". After the pass, the period lines must
        // match the scoreboard, and the overtime final has five periods.
        DetailController controller(FocusTarget::forGame(game(QString::fromLatin1(c.id), QStringLiteral("2nd")), Sport::nfl));
        runTask(controller.refresh());
        ASSERT_TRUE(controller.state().live);
        EXPECT_EQ(controller.state().live->awayLine, c.away);
        EXPECT_EQ(controller.state().live->homeLine, c.home);
    }
}

TEST_F(DetailControllerTest, AGameInNeitherListKeepsItsLastLiveRecord)
{
    // This id is on neither of the fixture scoreboard's lists, so the live record comes from the
    // target and its detail must survive the pass unchanged.
    const Game final = game(QStringLiteral("401547665"), QStringLiteral("4:12 - 4th"));
    DetailController c(FocusTarget::forGame(final, Sport::nfl));
    runTask(c.refresh());
    ASSERT_TRUE(c.state().live);
    EXPECT_EQ(c.state().live->detail, final.detail);
    // Its summary gives the football statistics.
    EXPECT_FALSE(c.state().footballStats.isEmpty());
    EXPECT_FALSE(c.state().fbAwayPlayers.isEmpty());
    // Missing from the scoreboard is no failure.
    EXPECT_FALSE(c.state().passFailed());
}

TEST_F(DetailControllerTest, ASummaryFailureKeepsTheLineups)
{
    // The first pass uses the fixtures and fills the lineups that the failing pass must keep.
    DetailController c(FocusTarget::forGame(game(QStringLiteral("401581230"), QStringLiteral("Top 5th")), Sport::mlb));
    runTask(c.refresh());
    ASSERT_FALSE(c.state().awayLineup.isEmpty());
    const auto lineup = c.state().awayLineup;
    // From the second pass on the baseball summary answers 500. The lineups it would have rebuilt
    // must stay as they were, not be emptied.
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
    // Dropping the summary as well means no NBA request succeeds in this pass.
    backend().respond(QStringLiteral("/api/up/apis/site/v2/sports/basketball/nba/summary"),
                      FixtureBackend::Response::drop());
    // Even with every request dropped, the pass sets bodyResolved and the scheduled record stays
    // in place.
    DetailController failing(FocusTarget::forUpcoming(upcoming(QStringLiteral("1"), "HOU", "DAL"), Sport::nba));
    runTask(failing.refresh());
    EXPECT_TRUE(failing.state().bodyResolved);
    EXPECT_TRUE(failing.state().upcoming);
    // Clears the overrides so the second half reads the fixtures.
    backend().clearOverrides();

    // A game in progress with a situation asks for no pregame.
    Game live = game(QStringLiteral("401547665"), QStringLiteral("4:12 - 3rd"));
    // A situation with a down marks the game as in play. The statistics still load, but no pregame
    // is requested.
    live.situation = Situation{};
    live.situation->down = 2;
    DetailController inPlay(FocusTarget::forGame(live, Sport::nfl));
    runTask(inPlay.refresh());
    EXPECT_FALSE(inPlay.state().footballStats.isEmpty());
    EXPECT_TRUE(inPlay.state().pre.isEmpty());
}

TEST_F(DetailControllerTest, CoachesRequestedWithTheLeagueCodeAndEncodedAbbreviations)
{
    // Soccer's coaches are requested under the league code "wc". "A&B" has its ampersand encoded
    // as %26, while the comma between teams stays literal.
    DetailController c(FocusTarget::forUpcoming(upcoming(QStringLiteral("633850"), "USA", "A&B"), Sport::soccer));
    runTask(c.loadCoaches());
    const auto log = backend().requestLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last().path, QStringLiteral("/v1/coaches/wc"));
    EXPECT_EQ(log.last().query, QStringLiteral("teams=USA,A%26B"));
}

TEST_F(DetailControllerTest, StartingQuarterbacksOnlyForUnfinishedNflGamesWithoutPlay)
{
    // One counter spans both loads, so the second expectation counts the total: none for the final
    // game, then one for the scheduled game.
    const ClientRequests requests;
    DetailController final(FocusTarget::forGame(game(QStringLiteral("9"), QStringLiteral("Final")), Sport::nfl));
    runTask(final.loadStartingQBs());
    EXPECT_EQ(requests.madeUnder(QStringLiteral("/v1/starters")), 0);

    DetailController waiting(
        FocusTarget::forUpcoming(upcoming(QStringLiteral("401772610"), "NE", "BUF"), Sport::nfl));
    runTask(waiting.loadStartingQBs());
    EXPECT_EQ(requests.madeUnder(QStringLiteral("/v1/starters")), 1);
}

TEST_F(DetailControllerTest, NothingIsRequestedOrWrittenAfterStop)
{
    // The poll interval is kept short so "the next pass would have been due" falls well inside the
    // test's wait.
    constexpr std::chrono::milliseconds interval(100);
    auto c = std::make_unique<DetailController>(
        FocusTarget::forUpcoming(upcoming(QStringLiteral("401772608"), "ARI", "SF"), Sport::nfl));
    c->setPollInterval(interval);
    c->start();
    // Waits for the first pass to finish so the controller is asleep between passes when it is
    // destroyed.
    ASSERT_TRUE(waitUntil([&] { return c->passesCompleted() >= 1; }));
    // Closed during the sleep: no further pass, not even once the next
    // one would have been due.
    const ClientRequests requests;
    // Destroying the controller must cancel its pending pass. lookWhenDue checks after four
    // intervals (400 ms) that no request went out.
    c.reset();
    EXPECT_TRUE(lookWhenDue(4 * interval, [&] { return requests.made() == 0; }));

    // Closed while a request is in flight: the late reply is dropped. What
    // a pass reads is read on the background pool; once that is done and
    // its result delivered, a pass that went on would have touched the
    // controller (the sanitizer's to catch) or asked for more.
    const QString scoreboard = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard");
    // The scoreboard answer is delayed 200 ms so the controller can be destroyed while the request
    // is still in flight.
    backend().respond(scoreboard, FixtureBackend::Response::json(
                                      readFixture(QStringLiteral("api/up/apis/site/v2/sports/football/nfl/scoreboard.json")))
                                      .delayed(200));
    auto d = std::make_unique<DetailController>(
        FocusTarget::forUpcoming(upcoming(QStringLiteral("401772608"), "ARI", "SF"), Sport::nfl));
    d->start();
    // Records the count right after start, with the delayed scoreboard request already made.
    const int made = requests.made();
    ASSERT_EQ(requests.made(scoreboard), 1);
    d.reset();
    // Waits until the server has answered, and the 200 status confirms a real reply arrived after
    // the controller was gone.
    ASSERT_TRUE(requests.waitForAnswers(scoreboard));
    EXPECT_EQ(requests.statusOf(scoreboard), 200);
    // Drains the background pool so that any continuation of the dead pass would already have run.
    // The count must not have grown.
    finishBackgroundWork();
    EXPECT_EQ(requests.made(), made);
}

// Each case runs two passes and checks that every pass asks for the summary exactly once.
// Afterwards read() checks a field that only the summary fills, and no summary may have been read
// on the main thread.
TEST_F(DetailControllerTest, OneSummaryRequestPerPassReadOffTheUiThread)
{
    Game nflLive = game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd"));
    nflLive.situation = Situation{};
    nflLive.situation->down = 2;
    const struct
    {
        const char *name;
        FocusTarget target;
        QString summaryPath;
        std::function<bool(const DetailState &)> read;
    } cases[] = {
        // Before kick-off a pass reads the live data, the statistics and the pregame.
        {"scheduled football", FocusTarget::forUpcoming(upcoming(QStringLiteral("401772610"), "NE", "BUF"), Sport::nfl),
         kNflSummary, [](const DetailState &s) { return !s.pre.isEmpty(); }},
        {"live football", FocusTarget::forGame(nflLive, Sport::nfl), kNflSummary,
         [](const DetailState &s) { return !s.footballStats.isEmpty() && !s.penalties.isEmpty(); }},
        {"live baseball", FocusTarget::forGame(game(QStringLiteral("401581230"), QStringLiteral("Top 5th")), Sport::mlb),
         kMlbSummary, [](const DetailState &s) { return !s.awayLineup.isEmpty(); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DetailController controller(c.target);
        // A new counter for each pass makes the count of one apply to that pass alone, not to the
        // total.
        for (int pass = 1; pass <= 2; ++pass) {
            const ClientRequests requests;
            runTask(controller.refresh());
            EXPECT_EQ(requests.made(c.summaryPath), 1) << "pass " << pass;
        }
        EXPECT_TRUE(c.read(controller.state()));
        EXPECT_EQ(controller.mainThreadSummaryReadsForTesting(), 0);
    }
}

namespace {

// Fault says how a path fails, and Where says which of the scoreboard and summary paths fail.
enum class Fault { refused, serverError, htmlPage, damagedGzip, notGzip, timeOut };
enum class Where { scoreboard, summary, both };

} // namespace

// A failed pass shows its failure and the age of what the sheet keeps; the
// next good pass clears it.
TEST_F(DetailControllerTest, AFailedPassKeepsWhatTheSheetHadAndSaysSo)
{
    using Response = FixtureBackend::Response;
    const QString scoreboard = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard");
    const QByteArray html = "<!doctype html><html><body><h1>Service Unavailable</h1></body></html>";
    const struct
    {
        const char *name;
        Fault fault;
        Where where;
        const char *note;
    } cases[] = {
        {"connection refused", Fault::refused, Where::both, "Offline \u00B7 updated 6:42 PM"},
        // The server's error is no network fault.
        {"500 on the summary", Fault::serverError, Where::summary, "Server error (HTTP 500) \u00B7 updated 6:42 PM"},
        {"500 on the scoreboard", Fault::serverError, Where::scoreboard,
         "Server error (HTTP 500) \u00B7 updated 6:42 PM"},
        {"200 with HTML on the summary", Fault::htmlPage, Where::summary, "Can't read scores \u00B7 updated 6:42 PM"},
        {"200 with HTML on the scoreboard", Fault::htmlPage, Where::scoreboard,
         "Can't read scores \u00B7 updated 6:42 PM"},
        {"damaged gzip on the summary", Fault::damagedGzip, Where::summary, "Can't read scores \u00B7 updated 6:42 PM"},
        {"labelled gzip, not compressed, on both", Fault::notGzip, Where::both,
         "Can't read scores \u00B7 updated 6:42 PM"},
        {"time-out", Fault::timeOut, Where::both, "Offline \u00B7 updated 6:42 PM"},
    };
    // The zone fixes local time: 23:42 UTC is shown as the 6:42 PM in the notes.
    const QTimeZone zone("America/New_York");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The clock is set per case, so the good pass's updatedAt is always 23:42 UTC.
        ScopedClock clock(QDateTime(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc()), zone);
        Game live = game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd"));
        live.situation = Situation{};
        live.situation->down = 2;
        FocusedScoreView sheet(FocusTarget::forGame(live, Sport::nfl), Qt::green);
        DetailController &controller = sheet.controller();
        runTask(controller.refresh());
        ASSERT_FALSE(controller.state().passFailed());
        EXPECT_TRUE(sheet.offlineNote().isEmpty());
        // A copy of the good state, compared against what the failed pass keeps.
        const DetailState good = controller.state();
        ASSERT_FALSE(good.footballStats.isEmpty());
        ASSERT_FALSE(good.fbAwayPlayers.isEmpty());
        ASSERT_FALSE(good.penalties.isEmpty());

        QTcpServer closed;
        // Installs the chosen fault on one path. A refused connection installs nothing here,
        // because the whole base URL is redirected instead.
        const auto fail = [&](const QString &path) {
            switch (c.fault) {
            case Fault::refused: break;
            case Fault::serverError: backend().respond(path, Response::withStatus(500, html, "text/html")); break;
            case Fault::htmlPage: backend().respond(path, Response::withStatus(200, html, "text/html")); break;
            case Fault::damagedGzip: backend().respond(path, Response::json("{}").gzippedAndDamaged()); break;
            case Fault::notGzip: backend().respond(path, Response::json("{}").labelledGzipNotCompressed()); break;
            case Fault::timeOut: backend().respond(path, Response::json("{}").delayed(1500)); break;
            }
        };
        // Listening on port 0 and then closing gives a free local port with nobody listening, so
        // connections to it are refused.
        if (c.fault == Fault::refused) {
            ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
            const quint16 port = closed.serverPort();
            closed.close();
            Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:") + QString::number(port));
        }
        // Both fails both paths, summary fails only the summary, and scoreboard fails only the
        // scoreboard.
        if (c.where != Where::summary)
            fail(scoreboard);
        if (c.where != Where::scoreboard)
            fail(kNflSummary);
        // The failing pass runs eight minutes later, yet the note keeps 6:42 PM, the time of the
        // last good pass.
        clock.set(QDateTime(QDate(2026, 11, 8), QTime(23, 50), QTimeZone::utc()));
        // Short only for the failing pass: a busy machine can keep a good
        // answer silent longer than this.
        controller.setRequestTimeout(std::chrono::milliseconds(400));
        // The 1500 ms delay of the time-out fault exceeds the 400 ms limit, so it is named Offline
        // like a refused connection.
        runTask(controller.refresh());
        // Restores the longer limit before the recovery pass so a slow but good answer is not cut
        // off.
        controller.setRequestTimeout(std::chrono::seconds(12));
        const DetailState &kept = controller.state();
        EXPECT_TRUE(kept.passFailed());
        EXPECT_EQ(sheet.offlineNote(), QString::fromUtf8(c.note));
        // The kept state matches the good one in its live detail and in the size of every
        // statistics list, and the sheet keeps its football layout.
        ASSERT_TRUE(kept.live);
        EXPECT_EQ(kept.live->detail, good.live->detail);
        EXPECT_EQ(kept.footballStats.size(), good.footballStats.size());
        EXPECT_EQ(kept.fbAwayPlayers.size(), good.fbAwayPlayers.size());
        EXPECT_EQ(kept.fbHomePlayers.size(), good.fbHomePlayers.size());
        EXPECT_EQ(kept.penalties.size(), good.penalties.size());
        EXPECT_TRUE(sheet.showsFootballLayout());

        // Back on the next good answer.
        Config::setBackendBaseUrlForTesting(baseUrl());
        backend().clearOverrides();
        runTask(controller.refresh());
        EXPECT_FALSE(controller.state().passFailed());
        EXPECT_TRUE(sheet.offlineNote().isEmpty());
        EXPECT_EQ(controller.state().updatedAt, Clock::now());
        EXPECT_FALSE(controller.state().footballStats.isEmpty());
    }
}

// The sheet meets every outage of the backend that the other faces meet,
// and names each as they do: one answer, one name.
TEST_F(DetailControllerTest, EveryOutageIsNamedAsTheOtherFacesNameIt)
{
    const QTimeZone zone("America/New_York");
    // Each outage sets its own fault on the backend, and its expected note is its name plus the
    // time of the last good pass.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        ScopedClock clock(QDateTime(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc()), zone);
        FocusedScoreView sheet(
            FocusTarget::forGame(game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd")), Sport::nfl), Qt::green);
        DetailController &controller = sheet.controller();
        runTask(controller.refresh());
        ASSERT_FALSE(controller.state().passFailed());

        outage.begin(backend());
        clock.set(QDateTime(QDate(2026, 11, 8), QTime(23, 50), QTimeZone::utc()));
        runTask(controller.refresh());
        EXPECT_TRUE(controller.state().passFailed());
        EXPECT_EQ(sheet.offlineNote(), QString::fromUtf8(outage.named) + QStringLiteral(" \u00B7 updated 6:42 PM"));

        // Ends the outage so the next pass succeeds and the note disappears.
        endOutage(backend());
        runTask(controller.refresh());
        EXPECT_TRUE(sheet.offlineNote().isEmpty());
    }
}

TEST_F(DetailControllerTest, ALiveGameOfASportWithoutInGameCollectionsAsksForNoPregameOrCoaches)
{
    // Live games without a last play whose summaries have a venue.
    const struct
    {
        Sport sport;
        const char *id;
        const char *summary;
    } cases[] = {
        {Sport::nhl, "401687401", "/api/up/apis/site/v2/sports/hockey/nhl/summary"},
        {Sport::soccer, "633801", "/api/up/apis/site/v2/sports/soccer/fifa.world/summary"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sport.rawValue().toStdString());
        Game live = game(QString::fromLatin1(c.id), QStringLiteral("8:13 - 2nd"));
        DetailController controller(FocusTarget::forGame(live, c.sport));
        const ClientRequests requests;
        // Coaches are asked for before the pass, and for these live games neither they nor a
        // pregame may be requested.
        runTask(controller.loadCoaches());
        runTask(controller.refresh());
        // The summary is still read exactly once, and skipping pregame and coaches does not count
        // as a failure.
        EXPECT_EQ(requests.madeUnder(QStringLiteral("/v1/coaches")), 0);
        EXPECT_EQ(requests.made(QString::fromLatin1(c.summary)), 1);
        EXPECT_TRUE(controller.state().pre.isEmpty());
        EXPECT_FALSE(controller.state().showsPregame());
        EXPECT_FALSE(controller.state().passFailed());
    }
}

// A finished game has nothing left to follow after one good pass, whichever
// list holds it: a World Cup final from the evening before (US Eastern) or a
// previous day's final is on none of its scoreboard's lists, and is read
// over from its own summary or status. A game still on is followed, on no
// list or listed live while its summary already says it is over.
TEST_F(DetailControllerTest, AFinishedGameOnNoneOfItsScoreboardsListsIsReadOnce)
{
    using Response = FixtureBackend::Response;
    const QString nflScoreboard = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard");
    // This summary belongs to another event. Served as the summary of the in-progress game, it
    // says "over" while the scoreboard still lists the game live.
    const QByteArray overSummary =
        readFixture(QStringLiteral("api/up/apis/site/v2/sports/football/nfl/summary@event=401772598.json"));
    ASSERT_FALSE(overSummary.isEmpty());
    Game worldCupFinal = game(QStringLiteral("633850"), QStringLiteral("FT"));
    worldCupFinal.awayAbbr = QStringLiteral("MEX");
    worldCupFinal.homeAbbr = QStringLiteral("USA");
    const struct
    {
        const char *name;
        Sport sport;
        Game game;
        QByteArray scoreboard;   // empty: the fixture's
        QByteArray summary;      // empty: the fixture's
        bool over;
    } cases[] = {
        {"World Cup final from the evening before, its summary over", Sport::soccer, worldCupFinal, {}, {}, true},
        {"previous day's final, its summary without a status", Sport::nfl,
         game(QStringLiteral("401547665"), QStringLiteral("Final")), {}, {}, true},
        {"on no list, its summary in progress", Sport::nfl, game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd")),
         R"({"events": []})", {}, false},
        {"listed in progress, its summary over", Sport::nfl,
         game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd")), {}, overSummary, false},
    };
    // A short interval lets "a later timer would have fired" come within 100 ms.
    constexpr std::chrono::milliseconds interval(20);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's overrides before setting this case's own.
        backend().clearOverrides();
        if (!c.scoreboard.isEmpty())
            backend().respond(nflScoreboard, Response::json(c.scoreboard));
        if (!c.summary.isEmpty())
            backend().respond(kNflSummary, Response::json(c.summary));
        // The sport's upstream prefix, so every upstream request of a pass is counted, whatever
        // its endpoint.
        const QString upstream = QStringLiteral("/api/up/apis/site/v2/sports/") + c.sport.upstreamPath();
        DetailController controller(FocusTarget::forGame(c.game, c.sport));
        controller.setPollInterval(interval);
        controller.start();
        ASSERT_TRUE(waitUntil([&] { return controller.passesCompleted() >= 1; }));
        ASSERT_FALSE(controller.state().passFailed());
        const ClientRequests requests;
        // A finished game stops polling after its one good pass: no upstream request in five
        // intervals, and the completed count stays at 1.
        if (c.over) {
            EXPECT_FALSE(controller.isPolling());
            // Passes that went on would have asked by the time a later timer fires.
            EXPECT_TRUE(lookWhenDue(5 * interval, [&] { return requests.madeUnder(upstream) == 0; }));
            EXPECT_EQ(controller.passesCompleted(), 1);
        } else {
            // A game still on keeps polling: a second pass completes and at least two upstream
            // requests go out.
            ASSERT_TRUE(waitUntil([&] { return controller.passesCompleted() >= 2; }));
            EXPECT_TRUE(controller.isPolling());
            EXPECT_GE(requests.madeUnder(upstream), 2);
        }
        // Stops polling before the controller is destroyed and the next case begins.
        controller.stop();
    }
}

// Answers that come but cannot be read are no network fault: the sheet says
// what failed, as the header and the popup do, from its first pass on.
TEST_F(DetailControllerTest, ASheetOpenedWhileItsAnswersCannotBeReadSaysSo)
{
    using Response = FixtureBackend::Response;
    const QString scoreboard = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard");
    const QByteArray html = "<!doctype html><html><body><h1>Sign in to this network</h1></body></html>";
    // A 200 answer with an HTML page arrives but cannot be read as scores.
    const Response page = Response::withStatus(200, html, "text/html");
    const struct
    {
        const char *name;
        std::optional<Response> scoreboard;
        std::optional<Response> summary;
        const char *note;
    } cases[] = {
        {"both unreadable", page, page, "Can't read scores"},
        {"the scoreboard unreadable", page, std::nullopt, "Can't read scores"},
        {"the summary unreadable", std::nullopt, Response::malformedJson(), "Can't read scores"},
        {"one unreadable, the other an error status", page, Response::withStatus(503, html, "text/html"),
         "Server error (HTTP 503)"},
        {"connections dropped", Response::drop(), Response::drop(), "Offline"},
        {"the summary's gzip damaged", std::nullopt, Response::json("{}").gzippedAndDamaged(), "Can't read scores"},
        {"the scoreboard labelled gzip, not compressed", Response::json("{}").labelledGzipNotCompressed(),
         std::nullopt, "Can't read scores"},
    };
    // No good pass comes first, so each note has no "updated" part. An error status outranks an
    // unreadable answer, and dropped connections read Offline.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().clearOverrides();
        if (c.scoreboard)
            backend().respond(scoreboard, *c.scoreboard);
        if (c.summary)
            backend().respond(kNflSummary, *c.summary);
        FocusedScoreView sheet(FocusTarget::forGame(game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd")), Sport::nfl),
                               Qt::green);
        // Only the first pass runs, so the sheet must name the failure from its very first pass.
        runTask(sheet.controller().refresh());
        ASSERT_TRUE(sheet.controller().state().passFailed());
        EXPECT_EQ(sheet.offlineNote(), QLatin1String(c.note));
    }
}

// A game under way whose summary cannot be had shows no statistics: its
// statistics column says why, as the header does, instead of promising
// them for once the game gets going, and the next good pass brings them.
TEST_F(DetailControllerTest, AStatisticsColumnWithoutItsSummarySaysWhy)
{
    using Response = FixtureBackend::Response;
    const QByteArray html = "<!doctype html><html><body><h1>Service Unavailable</h1></body></html>";
    const struct
    {
        const char *name;
        Response summary;
        const char *waiting;
    } cases[] = {
        {"malformed", Response::malformedJson(), "Can't read stats"},
        {"damaged gzip", Response::json("{}").gzippedAndDamaged(), "Can't read stats"},
        {"server error", Response::withStatus(503, html, "text/html"),
         "Stats unavailable \u2014 server error (HTTP 503)"},
        {"dropped connection", Response::drop(), "Stats unavailable \u2014 offline"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().clearOverrides();
        backend().respond(kNflSummary, c.summary);
        Game live = game(QStringLiteral("401772601"), QStringLiteral("4:12 - 3rd"));
        live.situation = Situation{};
        live.situation->down = 2;
        FocusedScoreView sheet(FocusTarget::forGame(live, Sport::nfl), Qt::green);
        runTask(sheet.controller().refresh());
        ASSERT_TRUE(sheet.showsFootballLayout());
        // Finds the statistics column among all the sheet's widgets by its type.
        const auto columns = sheet.findChildren<QWidget *>();
        const auto found = std::find_if(columns.begin(), columns.end(),
                                        [](QWidget *w) { return dynamic_cast<StatisticsColumn *>(w) != nullptr; });
        ASSERT_NE(found, columns.end());
        // A QPointer becomes null if the column is deleted, which shows whether the recovery pass
        // replaced it.
        const QPointer<QWidget> kept = *found;
        const auto *column = dynamic_cast<StatisticsColumn *>(*found);
        EXPECT_TRUE(column->showsWaitingText());
        // The waiting text names the failure: an unreadable answer gets "Can't read stats", and a
        // server error or dropped connection gets the matching "Stats unavailable" text.
        EXPECT_EQ(column->waitingText(), QString::fromUtf8(c.waiting));

        // Removes the summary fault so the next pass succeeds.
        backend().clearOverrides();
        runTask(sheet.controller().refresh());
        // The same column object must now show the statistics instead of its waiting text.
        ASSERT_TRUE(kept) << "the sheet made its statistics column anew";
        EXPECT_FALSE(column->showsWaitingText());
        EXPECT_FALSE(sheet.controller().state().footballStats.isEmpty());
    }
}
