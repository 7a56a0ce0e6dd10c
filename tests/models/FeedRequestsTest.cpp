/*
 * Checks that each client feed sends its request with the expected Cache-Control header and gives
 * up at its own time-out, and that a board poll ended by an exception still lets the next poll go
 * out. Each row of the Feed table pairs a backend path and a fixture answer with the cache flag,
 * the time-out and a coroutine that makes the real client call and reports whether a document
 * arrived. The first test runs the rows one at a time, then delays every answer past its time-out
 * and runs them all at once as coroutines that record when each ended. The second test polls
 * through a helper that installs a widget reload handler which throws once, and then checks that a
 * later poll is still sent.
 */
#include "BackendTest.h"

#include "AllSportsModel.h"
#include "CalendarFeed.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "Finals.h"
#include "GameRecap.h"
#include "GameStats.h"
#include "LastLineup.h"
#include "LiveSummary.h"
#include "Network.h"
#include "PlayerPageModel.h"
#include "PregameExtras.h"
#include "ProbablePitcher.h"
#include "RankingsModel.h"
#include "ScoresModel.h"
#include "StandingsModel.h"
#include "StartersStore.h"
#include "TeamList.h"
#include "TeamPageModel.h"
#include "TomorrowSlate.h"
#include "WidgetCenter.h"

#include <QCoroSignal>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Waits for a model's loading flag to drop without a nested event loop, so
// that several feeds can wait at once.
template<typename Model>
QCoro::Task<> loaded(Model *model)
{
    // The flag is checked before the first wait, so a model that has already finished returns at
    // once. The loop checks again after each change signal, so a signal that leaves the model
    // loading leads to another wait.
    while (model->isLoading())
        co_await qCoro(model, &Model::isLoadingChanged);
}

// One row of the table: the request a client call makes, and how the test tells whether that call
// succeeded.
struct Feed
{
    // Label passed to SCOPED_TRACE, so a failing expectation names its row.
    const char *name;
    QString path;               // the path the backend sees (override key)
    QString fixture;            // its good answer, a fixture document
    bool ignoresLocalCache;     // sent with "Cache-Control: no-cache"
    // The second test delays this row's answer by these seconds plus two, and accepts the failure
    // no sooner than 94 % of them.
    int timeoutSeconds;
    std::function<QCoro::Task<bool>()> fetch;   // true when the document arrived
};

// Fixed targets shared by the team-page and player-page rows; their ids "3" and "4421" match the
// paths "/v1/team/nfl/3" and "/v1/player/nfl/4421" in those rows.
const TeamTarget bears = TeamTarget::make(Sport::nfl, QStringLiteral("3"), QStringLiteral("CHI"), QString(),
                                          QStringLiteral("Chicago Bears"));
const PlayerTarget quarterback = PlayerTarget::make(Sport::nfl, QStringLiteral("4421"), QStringLiteral("Marcus Delacroix"));

// The table is rebuilt on each call. Every fetch lambda creates its own model inside its
// coroutine, so rows can run at the same time without sharing state.
QList<Feed> feeds()
{
    // Common prefix of the rows served under the upstream site API; each row's fixture name drops
    // the leading slash and writes its query as "@key=value".
    const QString upstream = QStringLiteral("/api/up/apis/site/v2/sports/");
    return {
        {"league board", "/v1/board?league=nfl", "v1/board@league=nfl.json", true, 8,
         []() -> QCoro::Task<bool> {
             // The model lives in the coroutine frame, so it stays alive across the await and is
             // destroyed when the lambda finishes.
             ScoresModel model;
             co_await model.fetch(Sport::nfl);
             co_return !model.fetchFailed();
         }},
        {"golf leaderboard", upstream + "golf/pga/scoreboard", "api/up/apis/site/v2/sports/golf/pga/scoreboard.json",
         true, 8,
         []() -> QCoro::Task<bool> {
             ScoresModel model;
             co_await model.fetch(Sport::pga);
             co_return !model.fetchFailed();
         }},
        {"next-day slate", upstream + "baseball/mlb/scoreboard",
         "api/up/apis/site/v2/sports/baseball/mlb/scoreboard@dates=20300615.json", true, 8,
         []() -> QCoro::Task<bool> {
             // The clock is pinned to 23:00 on 14 June 2030 in New York, so the next day is 15
             // June and the request matches the fixture named with dates=20300615.
             const ScopedClock clock(QDateTime(QDate(2030, 6, 14), QTime(23, 0), QTimeZone("America/New_York")),
                                     QTimeZone("America/New_York"));
             co_return !(co_await fetchTomorrowSlate(Sport::mlb)).isEmpty();
         }},
        {"finals", "/v1/board?league=nhl", "v1/board@league=nhl.json", false, 8,
         []() -> QCoro::Task<bool> { co_return (co_await loadFinals(Sport::nhl)).has_value(); }},
        {"all-leagues board", "/v1/board", "v1/board.json", true, 10,
         []() -> QCoro::Task<bool> {
             // Success here means the all-leagues model holds at least one game after load()
             // completes.
             AllSportsModel model;
             co_await model.load();
             co_return !model.games().isEmpty();
         }},
        {"standings", "/v1/standings/nfl", "v1/standings/nfl.json", true, 10,
         []() -> QCoro::Task<bool> {
             // load() is not awaited: it only starts the request, loaded() waits for the loading
             // flag to drop, and failed() then tells the outcome.
             auto model = std::make_unique<StandingsModel>();
             model->load(Sport::nfl);
             co_await loaded(model.get());
             co_return !model->failed();
         }},
        {"rankings", upstream + "football/college-football/rankings",
         "api/up/apis/site/v2/sports/football/college-football/rankings.json", true, 10,
         []() -> QCoro::Task<bool> {
             auto model = std::make_unique<RankingsModel>();
             model->load(false);
             co_await loaded(model.get());
             co_return !model->failed();
         }},
        {"season statistics", "/api/upweb/apis/common/v3/sports/baseball/mlb/athletes/41234/stats",
         "api/upweb/apis/common/v3/sports/baseball/mlb/athletes/41234/stats.json", true, 10,
         []() -> QCoro::Task<bool> {
             // The athlete id 41234 in the call is the one that appears in this row's path and
             // fixture name.
             co_return !(co_await fetchSeasonStats(Sport::mlb, QStringLiteral("41234"), QStringLiteral("pitching")))
                 .isEmpty();
         }},
        {"live summary", upstream + "baseball/mlb/summary",
         "api/up/apis/site/v2/sports/baseball/mlb/summary@event=401581230.json", true, 12,
         []() -> QCoro::Task<bool> {
             // The summary counts as arrived when either side has at least one batter.
             const LiveSummary summary = co_await fetchLiveSummary(Sport::mlb, QStringLiteral("401581230"));
             co_return !summary.awayBatters.isEmpty() || !summary.homeBatters.isEmpty();
         }},
        {"box score", upstream + "football/nfl/summary",
         "api/up/apis/site/v2/sports/football/nfl/summary@event=401547665.json", true, 12,
         []() -> QCoro::Task<bool> {
             // A box score counts as arrived when it has team rows or team groups.
             const GameStats stats = co_await fetchGameStats(Sport::nfl, QStringLiteral("401547665"), QString());
             co_return !stats.teamRows.isEmpty() || !stats.teamGroups.isEmpty();
         }},
        {"pregame", upstream + "basketball/nba/summary",
         "api/up/apis/site/v2/sports/basketball/nba/summary@event=401585690.json", true, 12,
         []() -> QCoro::Task<bool> {
             co_return !(co_await fetchPregame(Sport::nba, QStringLiteral("401585690"), QString(), QString())).isEmpty();
         }},
        {"recap", "/v1/game/nfl/401772941", "v1/game/nfl/401772941.json", true, 12,
         []() -> QCoro::Task<bool> {
             co_return (co_await fetchGameRecap(Sport::nfl, QStringLiteral("401772941"))).has_value();
         }},
        {"last line-ups", "/v1/game/mlb/401815123", "v1/game/mlb/401815123.json", false, 12,
         []() -> QCoro::Task<bool> {
             const LastLineups lineups = co_await fetchLastLineups(Sport::mlb, QStringLiteral("401815123"));
             co_return lineups.away.has_value() || lineups.home.has_value();
         }},
        {"team calendar", "/v1/calendar/team/nfl/17", "v1/calendar/range/nfl.json", false, 12,
         []() -> QCoro::Task<bool> {
             // This row answers the team path with the calendar-range fixture.
             co_return (co_await tryFetchTeamCalendar(Sport::nfl, QStringLiteral("17"))).has_value();
         }},
        {"calendar range", "/v1/calendar/range/nfl", "v1/calendar/range/nfl.json", false, 12,
         []() -> QCoro::Task<bool> {
             // The range covers three days on either side of the real current time; no ScopedClock
             // is active in this lambda.
             const QDateTime now = QDateTime::currentDateTimeUtc();
             co_return (co_await tryFetchCalendarRange(Sport::nfl, now.addDays(-3), now.addDays(3))).has_value();
         }},
        {"starters of a game", "/v1/starters/nfl/QB", "v1/starters/nfl/QB@stats=1.json", false, 12,
         []() -> QCoro::Task<bool> {
             // The watched request is "/v1/starters/nfl/QB". Success needs only one side of the
             // pair to load.
             const StartersStore::Pair pair = co_await StartersStore::load(QStringLiteral("ARI"), QStringLiteral("ATL"));
             co_return pair.first.has_value() || pair.second.has_value();
         }},
        {"team page", "/v1/team/nfl/3", "v1/team/nfl/3.json", false, 12,
         []() -> QCoro::Task<bool> {
             auto model = std::make_unique<TeamPageModel>();
             // The same path is loaded here with false and in the next row with true; only the
             // second row is expected to send "no-cache".
             model->load(bears, false);
             co_await loaded(model.get());
             co_return model->page().has_value();
         }},
        {"team page, forced", "/v1/team/nfl/3", "v1/team/nfl/3.json", true, 12,
         []() -> QCoro::Task<bool> {
             auto model = std::make_unique<TeamPageModel>();
             // The forced load shares its path with the previous row. It is told apart only by its
             // header, which is why the log is cleared between rows.
             model->load(bears, true);
             co_await loaded(model.get());
             co_return model->page().has_value();
         }},
        {"player page", "/v1/player/nfl/4421", "v1/player/nfl/4421.json", false, 12,
         []() -> QCoro::Task<bool> {
             auto model = std::make_unique<PlayerPageModel>();
             model->load(quarterback, false);
             co_await loaded(model.get());
             co_return model->page().has_value();
         }},
        // A live refresh asks past the local cache, so its statistics are fresh.
        {"player page refresh", "/v1/player/nfl/4421", "v1/player/nfl/4421.json", true, 12,
         []() -> QCoro::Task<bool> {
             auto model = std::make_unique<PlayerPageModel>();
             // refresh() is awaited directly, so no loading flag is watched for this row.
             co_await model->refresh(quarterback);
             co_return model->page().has_value();
         }},
        // The favourites picker's plain request: the platform's 60 seconds.
        {"team list", upstream + "football/nfl/teams", "api/up/apis/site/v2/sports/football/nfl/teams@limit=1000.json",
         false, 60,
         []() -> QCoro::Task<bool> { co_return !(co_await fetchTeamList(Sport::nfl)).isEmpty(); }},
    };
}

// Fixture that supplies backend(), readFixture(), runTask() and waitUntil() to the tests below.
class FeedRequests : public BackendTest
{
};

} // namespace

// Each feed asks with its own cache policy (a poll must never be answered
// by the disk cache) and gives up at its own time-out.
TEST_F(FeedRequests, EachFeedHasItsCachePolicyAndTimeOut)
{
    // Installed before any fetch, so every request in this test is made with the shared URL cache
    // in place.
    installSharedUrlCache();
    const QList<Feed> all = feeds();
    for (const Feed &feed : all) {
        SCOPED_TRACE(feed.name);
        // Overrides and log are cleared for each row. Otherwise requestsFor would also return
        // requests of earlier rows, such as the two team-page rows that share "/v1/team/nfl/3",
        // and carry their headers.
        backend().clearOverrides();
        backend().clearLog();
        backend().respond(feed.path, Response::json(readFixture(feed.fixture)));
        // runTask drives the coroutine to completion before the log is read.
        EXPECT_TRUE(runTask(feed.fetch()));
        const auto requests = backend().requestsFor(feed.path);
        // ASSERT inside the loop stops the whole test at the first row whose path was never
        // requested.
        ASSERT_FALSE(requests.isEmpty());
        // Every request to the path is checked, so a repeated request with a different policy is
        // also caught.
        for (const auto &request : requests) {
            // Rows that ignore the local cache must send exactly "no-cache"; all other rows must
            // send no Cache-Control header at all, which reads as an empty QByteArray.
            EXPECT_EQ(request.header("Cache-Control"), feed.ignoresLocalCache ? QByteArray("no-cache") : QByteArray())
                << request.pathAndQuery().toStdString();
        }
    }

    // Every answer arrives two seconds after its feed's time-out: all feeds
    // wait at once, each must give up, and none well before its time.
    backend().clearOverrides();
    // Filled in by each row's coroutine. done is written last, so once the wait sees it, the other
    // two fields are already stored.
    struct Outcome
    {
        bool done = false;
        bool gotDocument = false;
        qint64 elapsedMs = 0;
    };
    QList<Feed> timed;
    for (const Feed &feed : all) {
        // Only rows with time-outs of 20 seconds or less are timed. The 60-second team list is
        // left out, so the longest delay is 12 + 2 = 14 seconds, well inside the 60-second wait
        // below.
        if (feed.timeoutSeconds <= 20)
            timed.append(feed);
    }
    for (const Feed &feed : timed)
        backend().respond(feed.path, Response::json(readFixture(feed.fixture)).delayed((feed.timeoutSeconds + 2) * 1000));
    // Sized before any coroutine starts and never resized afterwards, because each coroutine keeps
    // a reference to its own element.
    QList<Outcome> outcomes(timed.size());
    // Holds the tasks until the test ends. QCoro tasks start running when the lambda is called and
    // suspend at their first await, so all rows are in flight together.
    std::vector<QCoro::Task<>> running;
    QElapsedTimer clock;
    clock.start();
    for (qsizetype i = 0; i < timed.size(); ++i) {
        // The feed, outcome and clock are passed as parameters, not captured, because the closure
        // object is a temporary destroyed right after the call while the coroutine frame outlives
        // it. The references point at elements of timed and outcomes and at the timer, all of
        // which live until the test ends.
        running.push_back([](const Feed &feed, Outcome &outcome, const QElapsedTimer &clock) -> QCoro::Task<> {
            outcome.gotDocument = co_await feed.fetch();
            outcome.elapsedMs = clock.elapsed();
            outcome.done = true;
        }(timed[i], outcomes[i], clock));
    }
    // waitUntil keeps the event loop running until every coroutine has set done, or 60 seconds
    // pass.
    ASSERT_TRUE(waitUntil([&] { return std::all_of(outcomes.begin(), outcomes.end(), [](const Outcome &o) { return o.done; }); },
                          std::chrono::seconds(60)));
    for (qsizetype i = 0; i < timed.size(); ++i) {
        SCOPED_TRACE(timed[i].name);
        // Each row must have given up without a document. The elapsed check below uses 940 ms per
        // second, so an 8-second row must take at least 7520 ms and a 12-second row at least 11280
        // ms.
        EXPECT_FALSE(outcomes[i].gotDocument);
        // Qt's transfer timer is coarse: it may fire up to 5 % early.
        EXPECT_GE(outcomes[i].elapsedMs, timed[i].timeoutSeconds * 940);
    }
}

namespace {

// Polls twice with `poll` while a live score changes between the two
// answers, which asks the widgets to reload, and makes that request throw,
// once: inside the poll, where it counts itself in flight, not through a
// signal. Then polls again. True when that last poll went out.
bool pollsAgainAfterAThrow(FixtureBackend &backend, const std::function<void()> &poll, const QString &path,
                           const QString &fixture)
{
    // The second answer differs from the first only by the away score, 17 changed to 24, in this
    // exact text of the fixture.
    const QByteArray before = readFixture(fixture);
    QByteArray after = before;
    after.replace(R"("as": "17", "hs": "20")", R"("as": "24", "hs": "20")");
    // If the fixture lacks that exact text, no score change can trigger a reload, so the helper
    // reports failure instead of passing without any throw.
    if (after == before)
        return false;
    // The first request on the path gets the unchanged document and the second gets the changed
    // one.
    backend.respondWithSequence(path, {before, after});
    // Counts answers on the path from this point on, so it is created before the first poll.
    const ClientRequests requests;
    bool thrown = false;
    // std::exchange sets thrown and returns its old value, so only the first reload request throws
    // and every later one returns normally.
    WidgetCenter::shared().setReloadHandler([&] {
        if (!std::exchange(thrown, true))
            throw std::runtime_error("the widgets could not be told");
    });
    poll();
    // The && chain stops at the first step that fails. The second poll is made only after one
    // answer has come back, and the third only after the throw has happened. The comma operator
    // runs poll() and then uses the result of the wait, and the last step needs three answers in
    // total.
    const bool went = requests.waitForAnswers(path, 1) && (poll(), waitUntil([&] { return thrown; }))
        && (poll(), requests.waitForAnswers(path, 3));
    // The handler is removed whatever the result, so the second block and later tests do not
    // inherit the throwing handler.
    WidgetCenter::shared().setReloadHandler({});
    return went;
}

} // namespace

// However a board poll ends, even by an exception thrown while it applies
// its answer, it no longer counts as in flight: the next poll goes out
// instead of being owed for ever to one that has ended.
TEST_F(FeedRequests, ABoardPollThatThrowsStillLetsTheNextOneGo)
{
    {
        SCOPED_TRACE("all sports");
        AllSportsModel model;
        // For the all-sports board, refresh() is the poll.
        EXPECT_TRUE(pollsAgainAfterAThrow(backend(), [&] { model.refresh(); }, QStringLiteral("/v1/board"),
                                          QStringLiteral("v1/board.json")));
    }
    {
        SCOPED_TRACE("one league");
        ScoresModel model;
        // For one league, resume() is the poll; stop() then ends the polling that resume() began,
        // before the model is destroyed.
        EXPECT_TRUE(pollsAgainAfterAThrow(backend(), [&] { model.resume(Sport::nfl); }, QStringLiteral("/v1/board?league=nfl"),
                                          QStringLiteral("v1/board@league=nfl.json")));
        model.stop();
    }
}
