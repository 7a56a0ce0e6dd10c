/*
 * Checks ScoresModel. It fetches a league's board from /v1/board, splits it into live games,
 * finals and upcoming games, and publishes only what changed, in a fixed order, through its change
 * signals. It also keeps a win-probability cache and a score fingerprint whose changes ask
 * WidgetCenter to reload widgets. After an evening cutoff in New York it fetches tomorrow's slate
 * for some leagues, and it polls on a timer. Late answers, overlapping fetches and league switches
 * are checked. The clock is pinned with ScopedClock and the same time is given to the
 * FixtureBackend. PublishLog records the order of signals.
 */
#include "ScoresModel.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "TomorrowSlate.h"
#include "WidgetCenter.h"

#include <gtest/gtest.h>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

// Both the pinned clock and the backend default to this zone, and the evening cutoff is measured
// in it.
const QTimeZone newYork(QByteArrayLiteral("America/New_York"));

// 14 December 2026 in New York (EST, UTC-5).
QDateTime newYorkTime(int day, int hour, int minute, int second = 0)
{
    // Only the day in December 2026 varies; the wall-clock time is read in New York, so 22:45 on
    // the 14th is 03:45 UTC on the 15th.
    return QDateTime(QDate(2026, 12, day), QTime(hour, minute, second), newYork);
}

QByteArray live(const char *id, const char *away, const char *home, const QByteArray &extra = {})
{
    // Every live game is BOS at NYK with detail "Q3 4:12". extra is appended as raw text starting
    // with a comma and may repeat a key such as "d".
    return R"({"i": ")" + QByteArray(id) + R"(", "s": "in", "aa": "BOS", "ha": "NYK", "as": ")" + away
        + R"(", "hs": ")" + home + R"(", "d": "Q3 4:12")" + extra + "}";
}

QByteArray board(const QList<QByteArray> &items)
{
    QByteArray list;
    for (const QByteArray &item : items)
        list += (list.isEmpty() ? "" : ", ") + item;
    // Items are joined with ", " into the "g" array; an empty list gives {"g": []}.
    return R"({"g": [)" + list + "]}";
}

// Two live games (401 with win probability 0.62, then 399), one game not yet started (402) and one
// final (390). Most tests expect these as games 401 and 399, upcoming 402 and finals 390.
const QByteArray nbaBoard = board({
    live("401", "88", "91", R"(, "wp": 0.62, "pr": 2)"),
    live("399", "54", "60"),
    R"({"i": "402", "s": "pre", "aa": "LAL", "ha": "DEN", "st": "2026-12-15T03:00Z", "d": "10:00 PM"})",
    R"({"i": "390", "s": "post", "aa": "MIA", "ha": "CHI", "as": "101", "hs": "99", "d": "Final"})",
});

QStringList ids(const QList<Game> &games)
{
    QStringList result;
    for (const Game &game : games)
        result.append(game.id);
    return result;
}

QStringList ids(const QList<UpcomingGame> &games)
{
    QStringList result;
    for (const UpcomingGame &game : games)
        result.append(game.id);
    return result;
}

// The names of the published fields, in the order the model assigns them.
class PublishLog
{
public:
    explicit PublishLog(ScoresModel &model)
    {
        const std::pair<const char *, void (ScoresModel::*)()> notifiers[] = {
            {"games", &ScoresModel::gamesChanged},
            {"upcomingGames", &ScoresModel::upcomingGamesChanged},
            {"upcomingTomorrow", &ScoresModel::upcomingTomorrowChanged},
            {"boardFinals", &ScoresModel::boardFinalsChanged},
            {"weekNumber", &ScoresModel::weekNumberChanged},
            {"isPreseason", &ScoresModel::isPreseasonChanged},
            {"golfPlayers", &ScoresModel::golfPlayersChanged},
            {"tournamentName", &ScoresModel::tournamentNameChanged},
            {"isLoading", &ScoresModel::isLoadingChanged},
            {"fetchFailed", &ScoresModel::fetchFailedChanged},
        };
        for (const auto &[name, notifier] : notifiers) {
            // The model is the context object, so the connections end with it. The loading and
            // failure entries record the value at the moment of the signal, which shows the
            // direction of each change.
            QObject::connect(&model, notifier, &model, [this, &model, name = QString::fromLatin1(name)] {
                if (name == QLatin1String("isLoading"))
                    names.append(model.isLoading() ? QStringLiteral("isLoading:true") : QStringLiteral("isLoading:false"));
                else if (name == QLatin1String("fetchFailed"))
                    names.append(model.fetchFailed() ? QStringLiteral("fetchFailed:true")
                                                     : QStringLiteral("fetchFailed:false"));
                else
                    names.append(name);
            });
        }
    }

    // Returns the names so far and empties the log, so each check sees only what was published
    // since the last one.
    QStringList take() { return std::exchange(names, {}); }

    QStringList names;
};

// The flag marks when this particular fetch has finished, so two overlapping fetches can be told
// apart.
QCoro::Task<void> fetchAndMark(ScoresModel *model, Sport sport, bool *done)
{
    co_await model->fetch(sport);
    *done = true;
}

class ScoresModelTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Clears WidgetCenter's counts so each test's reload numbers start at zero.
        WidgetCenter::resetForTesting();
        // Noon on 14 December in New York is before the evening cutoff, so no slate is fetched
        // unless a test moves the clock.
        setNow(newYorkTime(14, 12, 0));
    }

    void setNow(const QDateTime &now, const QTimeZone &zone = newYork)
    {
        // emplace replaces any earlier pinned clock. The backend gets the same time and zone, so
        // its answers and the model's clock agree.
        clock.emplace(now, zone);
        backend().setNow(now);
        backend().setTimeZone(zone);
    }

    std::optional<ScopedClock> clock;
    const ClientRequests client;
};

} // namespace

// Week, preseason, golf and tomorrow's list are unchanged, so they are not published.
TEST_F(ScoresModelTest, FetchPublishesTheBoardInOrder)
{
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(nbaBoard));
    ScoresModel model;
    PublishLog log(model);
    runTask(model.fetch(Sport::nba));

    // Only what changed is published; the finals before the live games, so
    // that a game gone from one is already in the other.
    EXPECT_EQ(log.take(), QStringList({"isLoading:true", "boardFinals", "games", "upcomingGames", "isLoading:false"}));
    EXPECT_EQ(ids(model.games()), QStringList({"401", "399"}));
    EXPECT_EQ(ids(model.boardFinals()), QStringList({"390"}));
    EXPECT_EQ(ids(model.upcomingGames()), QStringList({"402"}));
    EXPECT_TRUE(model.upcomingTomorrow().isEmpty());
    // Only the live games make the fingerprint: id:away-home, ordered by id and joined with "|".
    // The final and the upcoming game are left out.
    EXPECT_EQ(model.scoreFingerprint(), QStringLiteral("399:54-60|401:88-91"));
    EXPECT_EQ(model.winPctCache().value(QStringLiteral("401")), 0.62);
    EXPECT_FALSE(model.fetchFailed());

    // The bare path counts the request whatever its query, and the full path counts the same
    // request with its league query.
    EXPECT_EQ(client.made(QStringLiteral("/v1/board")), 1);
    EXPECT_EQ(client.made(QStringLiteral("/v1/board?league=nba")), 1);

    // The same board again changes nothing the board shows.
    runTask(model.fetch(Sport::nba));
    EXPECT_EQ(log.take(), QStringList({"isLoading:true", "isLoading:false"}));
}

// Soccer asks with the board code "wc", while cfb and ncaaw ask with their own names. Each case
// makes its own ClientRequests so the counts stay per case.
TEST_F(ScoresModelTest, RequestsTheLeaguesBoardCode)
{
    struct Case
    {
        Sport sport;
        const char *query;
    };
    for (const Case &c : {Case{Sport::soccer, "league=wc"}, Case{Sport::cfb, "league=cfb"},
                          Case{Sport::ncaaw, "league=ncaaw"}}) {
        const ClientRequests requests;
        ScoresModel model;
        runTask(model.fetch(c.sport));
        EXPECT_EQ(requests.made(QStringLiteral("/v1/board")), 1);
        EXPECT_EQ(requests.made(QStringLiteral("/v1/board?") + QLatin1String(c.query)), 1) << c.query;
    }
}

TEST_F(ScoresModelTest, UpcomingGamesOnlyForTheirLeagues)
{
    // The override has no query, so every league gets the NBA board.
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    // Of the two, only ncaam gets the upcoming game, while both show the two live games.
    for (const auto &[sport, expected] : {std::pair{Sport(Sport::ncaam), 1}, {Sport(Sport::ncaaw), 0}}) {
        ScoresModel model;
        runTask(model.fetch(sport));
        EXPECT_EQ(model.upcomingGames().size(), expected) << sport.rawValue().toStdString();
        EXPECT_EQ(model.games().size(), 2);
    }
}

TEST_F(ScoresModelTest, StartClearsThePublishedStateButNotLoadingOrFingerprint)
{
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(nbaBoard));
    ScoresModel model;
    runTask(model.fetch(Sport::nba));
    const QString fingerprint = model.scoreFingerprint();
    ASSERT_FALSE(model.games().isEmpty());

    // The failed NHL fetch sets fetchFailed, so start must be seen to clear it.
    backend().respond(QStringLiteral("/v1/board?league=nhl"), Response::withStatus(503));
    runTask(model.fetch(Sport::nhl));
    ASSERT_TRUE(model.fetchFailed());

    PublishLog log(model);
    model.start(Sport::nhl);
    // start empties the games, finals, upcoming games and win-probability cache, clears the
    // failure and then begins loading. The fingerprint survives, and later answers are compared
    // with it.
    EXPECT_EQ(log.take(), QStringList({"games", "boardFinals", "upcomingGames", "fetchFailed:false", "isLoading:true"}));
    EXPECT_TRUE(model.games().isEmpty());
    EXPECT_TRUE(model.boardFinals().isEmpty());
    EXPECT_TRUE(model.upcomingGames().isEmpty());
    EXPECT_TRUE(model.winPctCache().isEmpty());
    EXPECT_FALSE(model.fetchFailed());
    EXPECT_EQ(model.scoreFingerprint(), fingerprint);
    // stop and the wait let the fetch begun by start end before the model goes out of scope.
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
}

// A league returned to shows what it showed when it was left (its games,
// its failure and their age) until its next answer, which it asks for at
// once; start() still begins afresh.
TEST_F(ScoresModelTest, ResumingALeagueLeftForAnotherShowsWhatItShowed)
{
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(nbaBoard));
    backend().respond(QStringLiteral("/v1/board?league=nhl"), Response::json(board({live("77", "1", "0")})));
    ScoresModel model;
    model.start(Sport::nba);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    const QDateTime updated = model.lastUpdated();
    ASSERT_TRUE(updated.isValid());

    // The clock moves on 5 seconds, so an unchanged lastUpdated below proves the NBA time is the
    // one kept from before.
    setNow(newYorkTime(14, 12, 5));
    model.resume(Sport::nhl);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(ids(model.games()), QStringList({"77"}));

    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::drop());
    model.resume(Sport::nba);
    // Straight after resume the NBA games are back from before, with their old time, and a new
    // fetch is already running.
    EXPECT_EQ(ids(model.games()), QStringList({"401", "399"}));
    EXPECT_EQ(ids(model.upcomingGames()), QStringList({"402"}));
    EXPECT_EQ(model.lastUpdated(), updated);
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // The failed answer sets fetchFailed but keeps the resumed games and their time.
    EXPECT_TRUE(model.fetchFailed());
    EXPECT_EQ(ids(model.games()), QStringList({"401", "399"}));
    EXPECT_EQ(model.lastUpdated(), updated);

    // Left while failing, it comes back failing; start() forgets it.
    model.resume(Sport::nhl);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    model.resume(Sport::nba);
    EXPECT_TRUE(model.fetchFailed());
    EXPECT_EQ(ids(model.games()), QStringList({"401", "399"}));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    model.start(Sport::nba);
    EXPECT_TRUE(model.games().isEmpty());
    EXPECT_FALSE(model.fetchFailed());
    EXPECT_FALSE(model.lastUpdated().isValid());
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
}

TEST_F(ScoresModelTest, FingerprintAsksTheWidgetsToReloadOnScoreChangesOnly)
{
    // The second answer swaps the order, changes only the clock of 399 and adds a win probability.
    // The third changes 401's home score from 91 to 93, and the last two are empty boards.
    backend().respondWithSequence(QStringLiteral("/v1/board"),
                                  {
                                      board({live("401", "88", "91"), live("399", "54", "60")}),
                                      board({live("399", "54", "60", R"(, "d": "Q3 2:01", "wp": 0.4)"),
                                             live("401", "88", "91")}),
                                      board({live("401", "88", "93"), live("399", "54", "60")}),
                                      board({}),
                                      board({}),
                                  });
    ScoresModel model;
    QList<int> reloads;
    for (int i = 0; i < 5; ++i) {
        runTask(model.fetch(Sport::nba));
        reloads.append(WidgetCenter::reloadRequestsForTesting());
    }
    // first answer, clock only, one score, all ended, still none
    EXPECT_EQ(reloads, QList<int>({0, 0, 1, 2, 2}));
    EXPECT_EQ(model.scoreFingerprint(), QString());
}

// The NBA answer is the first and causes no reload. start keeps the NBA fingerprint, so NHL's
// first answer ("77:1-0") differs from it and causes one reload.
TEST_F(ScoresModelTest, FirstAnswerOfAnotherLeagueReloadsWhenTheFingerprintDiffers)
{
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(nbaBoard));
    backend().respond(QStringLiteral("/v1/board?league=nhl"), Response::json(board({live("77", "1", "0")})));
    ScoresModel model;
    runTask(model.fetch(Sport::nba));
    model.start(Sport::nhl);
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(ids(model.games()), QStringList({"77"}));
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 1);
}

TEST_F(ScoresModelTest, RemembersWinProbabilityUntilStart)
{
    backend().respondWithSequence(QStringLiteral("/v1/board"),
                                  {board({live("401", "88", "91", R"(, "wp": 0.62)")}), board({live("401", "88", "91")})});
    ScoresModel model;
    runTask(model.fetch(Sport::nba));
    // The second answer has no win probability, yet the game keeps 0.62 from the cache filled by
    // the first.
    runTask(model.fetch(Sport::nba));
    ASSERT_EQ(model.games().size(), 1);
    EXPECT_EQ(model.games()[0].homeWinPct, 0.62);

    model.start(Sport::nba);
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    ASSERT_EQ(model.games().size(), 1);
    // start empties the cache, so the game has no win probability after the answer that follows
    // it.
    EXPECT_EQ(model.games()[0].homeWinPct, std::nullopt);
}

TEST_F(ScoresModelTest, ApplyWinPctCacheStoresAndFills)
{
    const auto game = [](const char *id, std::optional<double> winPct) {
        Game g;
        g.id = QLatin1String(id);
        g.homeWinPct = winPct;
        return g;
    };
    ScoresModel model;
    // The first call stores 0.3 for "1" and nothing for "2", which has no value.
    model.applyWinPctCache({game("1", 0.3), game("2", std::nullopt)});
    const QList<Game> filled =
        model.applyWinPctCache({game("1", std::nullopt), game("2", 0.9), game("3", std::nullopt)});
    ASSERT_EQ(filled.size(), 3);
    EXPECT_EQ(filled[0].homeWinPct, 0.3);
    EXPECT_EQ(filled[1].homeWinPct, 0.9);
    EXPECT_EQ(filled[2].homeWinPct, std::nullopt);
    EXPECT_EQ(model.winPctCache().value(QStringLiteral("2")), 0.9);
}

// For each failure, a new model first fetches twice with good answers, so the fingerprint and the
// reload count are settled before the failure. A failed answer publishes only the loading and
// failure changes, prints one line, and keeps the lists and fingerprint without any reload. A
// later empty board clears both failure flags.
TEST_F(ScoresModelTest, FailedAnswersKeepTheListsAndPrintTheError)
{
    struct Case
    {
        const char *name;
        Response response;
        // An answer came but could not be read: no connection fault.
        bool unreadable;
    };
    const Case cases[] = {
        {"dropped connection", Response::drop(), false},
        {"server error", Response::withStatus(500, R"({"g": []})"), false},
        {"not found", Response::withStatus(404, "<html>missing</html>", "text/html"), false},
        {"malformed", Response::malformedJson(), true},
        {"array", Response::json("[]"), true},
        {"empty body", Response::empty(), true},
        {"damaged gzip", Response::json(nbaBoard).gzippedAndDamaged(), true},
        {"labelled gzip, not compressed", Response::json(nbaBoard).labelledGzipNotCompressed(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's override before the good answer is set again.
        backend().clearOverrides();
        backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
        ScoresModel model;
        runTask(model.fetch(Sport::nba));
        runTask(model.fetch(Sport::nba));
        const int reloads = WidgetCenter::reloadRequestsForTesting();

        backend().respond(QStringLiteral("/v1/board"), c.response);
        PublishLog log(model);
        testing::internal::CaptureStdout();
        runTask(model.fetch(Sport::nba));
        const std::string printed = testing::internal::GetCapturedStdout();

        EXPECT_EQ(log.take(), QStringList({"isLoading:true", "fetchFailed:true", "isLoading:false"}));
        EXPECT_EQ(model.answerUnreadable(), c.unreadable);
        EXPECT_EQ(printed.rfind("ScoresData fetch error: ", 0), 0u) << printed;
        EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        EXPECT_EQ(ids(model.games()), QStringList({"401", "399"}));
        EXPECT_EQ(ids(model.upcomingGames()), QStringList({"402"}));
        EXPECT_EQ(model.scoreFingerprint(), QStringLiteral("399:54-60|401:88-91"));
        EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), reloads);

        backend().respond(QStringLiteral("/v1/board"), Response::json(board({})));
        runTask(model.fetch(Sport::nba));
        EXPECT_FALSE(model.fetchFailed());
        EXPECT_FALSE(model.answerUnreadable());
        EXPECT_TRUE(model.games().isEmpty());
    }
}

TEST_F(ScoresModelTest, AnEmptyBoardIsNotAFailure)
{
    // With no "g" key the board has no games, and this is neither a failure nor a printed error.
    backend().respond(QStringLiteral("/v1/board"), Response::json(R"({"live": 0})"));
    ScoresModel model;
    testing::internal::CaptureStdout();
    runTask(model.fetch(Sport::nba));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string());
    EXPECT_FALSE(model.fetchFailed());
}

TEST_F(ScoresModelTest, GolfPublishesTheLeaderboardOnly)
{
    // 23:10 is after the cutoff, yet the single request counted below shows golf asks for no
    // slate.
    setNow(newYorkTime(14, 23, 10));
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    ScoresModel model;
    PublishLog log(model);
    model.start(Sport::pga);
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));

    // Only the tournament name and the players are published. The board paths are not asked even
    // though an NBA board would answer.
    EXPECT_EQ(log.take(), QStringList({"isLoading:true", "tournamentName", "golfPlayers", "isLoading:false"}));
    EXPECT_EQ(model.tournamentName(), QStringLiteral("Harbor Pines Championship"));
    EXPECT_EQ(model.golfPlayers().size(), 16);
    EXPECT_TRUE(model.games().isEmpty());
    EXPECT_TRUE(model.boardFinals().isEmpty());
    EXPECT_TRUE(model.upcomingGames().isEmpty());

    EXPECT_EQ(client.made(), 1);
    EXPECT_EQ(client.madeExactly(QStringLiteral("/api/up/apis/site/v2/sports/golf/pga/scoreboard")), 1);
}

TEST_F(ScoresModelTest, GolfFailureKeepsTheLeaderboard)
{
    ScoresModel model;
    runTask(model.fetch(Sport::pga));
    ASSERT_EQ(model.golfPlayers().size(), 16);
    backend().respond(QStringLiteral("/api/up/apis/site/v2/sports/golf/pga/scoreboard"), Response::withStatus(502));
    testing::internal::CaptureStdout();
    runTask(model.fetch(Sport::pga));
    // The printed line gives the HTTP status, and the 16 players stay.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string("ScoresData fetch error: HTTP 502\n"));
    EXPECT_TRUE(model.fetchFailed());
    EXPECT_EQ(model.golfPlayers().size(), 16);
}

TEST_F(ScoresModelTest, NewYorkEveningCutoff)
{
    // The cutoff runs from 22:45:00 to 23:59:59 New York time and ends at midnight. The July case
    // is 02:45 UTC, which is 22:45 EDT on the 3rd and so is after the cutoff. The user's zone is
    // set to Tokyo to show it plays no part.
    const std::pair<QDateTime, bool> cases[] = {
        {newYorkTime(14, 22, 44, 59), false},
        {newYorkTime(14, 22, 45, 0), true},
        {newYorkTime(14, 23, 59, 59), true},
        {newYorkTime(15, 0, 0, 0), false},
        {QDateTime(QDate(2026, 7, 4), QTime(2, 45), QTimeZone::utc()), true},   // 22:45 EDT
    };
    for (const auto &[now, after] : cases) {
        ScopedClock pinned(now, QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
        EXPECT_EQ(isAfterEasternCutoff(), after) << now.toString(Qt::ISODate).toStdString();
    }
    ScopedClock pinned(newYorkTime(14, 23, 30), QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
    // At 23:30 on the 14th in New York it is already the 15th in Tokyo, but the key is New York's
    // tomorrow, 20261215.
    EXPECT_EQ(tomorrowDayKeyEastern(), QStringLiteral("20261215"));
}

namespace {

QByteArray scheduledEvent(const char *id, const char *date)
{
    // A game not yet started, NYK at home against BOS, with the given UTC start.
    return R"({"id": ")" + QByteArray(id) + R"(", "date": ")" + date
        + R"(", "status": {"type": {"state": "pre", "shortDetail": "7:30 PM"}}, "competitions": [{"competitors": [
            {"homeAway": "home", "id": "18", "team": {"id": "18", "abbreviation": "NYK"}},
            {"homeAway": "away", "id": "2", "team": {"id": "2", "abbreviation": "BOS"}}]}]})";
}

// In New York (UTC-5) these start at 09:00 and 19:30 on the 15th and at 00:30 on the 16th. In
// Tokyo (UTC+9) they start at 23:00 on the 15th and at 09:30 and 14:30 on the 16th.
const QByteArray tomorrowScoreboard = R"({"events": [)" + scheduledEvent("501", "2026-12-15T14:00Z") + ", "
    + scheduledEvent("502", "2026-12-16T00:30Z") + ", " + scheduledEvent("503", "2026-12-16T05:30Z") + "]}";

QString slatePath(Sport sport)
{
    // The bare path counts slate requests whatever their query; the tests add "?dates=" to count
    // the exact date.
    return QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath() + QStringLiteral("/scoreboard");
}

} // namespace

TEST_F(ScoresModelTest, TomorrowsGamesFromTheEveningCutoff)
{
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    backend().respond(slatePath(Sport::nba), Response::json(tomorrowScoreboard));

    // One second before the cutoff nothing is asked; at the cutoff the slate for the 15th is
    // asked.
    setNow(newYorkTime(14, 22, 44, 59));
    ScoresModel model;
    runTask(model.fetch(Sport::nba));
    EXPECT_EQ(client.made(slatePath(Sport::nba)), 0);
    EXPECT_TRUE(model.upcomingTomorrow().isEmpty());

    setNow(newYorkTime(14, 22, 45));
    runTask(model.fetch(Sport::nba));
    EXPECT_EQ(client.made(slatePath(Sport::nba)), 1);
    EXPECT_EQ(client.made(slatePath(Sport::nba) + QStringLiteral("?dates=20261215")), 1);
    // In New York 503 starts after midnight, on the 16th.
    EXPECT_EQ(ids(model.upcomingTomorrow()), QStringList({"501", "502"}));
    // Tomorrow's games go only to upcomingTomorrow and leave the board's upcoming list as it was.
    EXPECT_EQ(ids(model.upcomingGames()), QStringList({"402"}));
}

TEST_F(ScoresModelTest, TomorrowIsTheUsersOwnDay)
{
    // 23:00 in New York is 13:00 the next day in Tokyo: New York's tomorrow
    // is requested, and of its games those on Tokyo's tomorrow are kept.
    setNow(newYorkTime(14, 23, 0), QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    backend().respond(slatePath(Sport::ncaaw), Response::json(tomorrowScoreboard));
    ScoresModel model;
    runTask(model.fetch(Sport::ncaaw));
    EXPECT_EQ(client.made(slatePath(Sport::ncaaw)), 1);
    EXPECT_EQ(client.made(slatePath(Sport::ncaaw) + QStringLiteral("?dates=20261215")), 1);
    // It is 13:00 on the 15th in Tokyo, so Tokyo's tomorrow is the 16th, which holds 502 and 503.
    // ncaaw shows no upcoming games from the board, yet it does get a slate.
    EXPECT_EQ(ids(model.upcomingTomorrow()), QStringList({"502", "503"}));
    EXPECT_TRUE(model.upcomingGames().isEmpty());
}

TEST_F(ScoresModelTest, NoSlateOutsideItsSixLeagues)
{
    setNow(newYorkTime(14, 23, 0));
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    // Even after the cutoff these four leagues ask for no slate, and every logged request is a
    // board request.
    for (const Sport sport : {Sport::nfl, Sport::cfb, Sport::soccer, Sport::cbase}) {
        ScoresModel model;
        runTask(model.fetch(sport));
        EXPECT_TRUE(model.upcomingTomorrow().isEmpty());
    }
    for (const auto &request : backend().requestLog())
        EXPECT_EQ(request.path, QStringLiteral("/v1/board"));
}

TEST_F(ScoresModelTest, AFailedSlateStillPublishesTheBoard)
{
    setNow(newYorkTime(14, 23, 0));
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    backend().respond(slatePath(Sport::nba), Response::drop());
    ScoresModel model;
    testing::internal::CaptureStdout();
    runTask(model.fetch(Sport::nba));
    // A failed slate prints nothing, does not set fetchFailed and leaves the board published.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string());
    EXPECT_EQ(ids(model.games()), QStringList({"401", "399"}));
    EXPECT_TRUE(model.upcomingTomorrow().isEmpty());
    EXPECT_FALSE(model.fetchFailed());
}

TEST_F(ScoresModelTest, DropsALateAnswerForThePreviousLeague)
{
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(nbaBoard).delayed(400));
    backend().respond(QStringLiteral("/v1/board?league=nhl"), Response::json(board({live("77", "2", "1")})));
    const ClientRequests requests;
    ScoresModel model;
    model.start(Sport::nba);
    // Waits until the NBA request has reached the backend, so the switch happens while its answer
    // is still out.
    ASSERT_TRUE(waitUntil([&] { return backend().requestLog().size() == 1; }));
    model.start(Sport::nhl);
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(ids(model.games()), QStringList({"77"}));

    PublishLog log(model);
    const QString late = QStringLiteral("/v1/board?league=nba");
    // The NBA answer does arrive with status 200, but nothing is published and the NHL games and
    // fingerprint stay.
    ASSERT_TRUE(requests.waitForAnswers(late));
    EXPECT_EQ(requests.statusOf(late), 200);
    EXPECT_EQ(log.take(), QStringList());
    EXPECT_EQ(ids(model.games()), QStringList({"77"}));
    EXPECT_EQ(model.scoreFingerprint(), QStringLiteral("77:2-1"));
}

TEST_F(ScoresModelTest, DropsAnAnswerOlderThanTheOneShown)
{
    // Late enough that the second answer is in first even on a busy machine.
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(board({live("1", "0", "0")})).delayed(3000), 1);
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({live("1", "3", "0")})));
    ScoresModel model;
    bool firstDone = false;
    bool secondDone = false;
    auto first = fetchAndMark(&model, Sport::nba, &firstDone);
    ASSERT_TRUE(waitUntil([&] { return backend().requestLog().size() == 1; }));
    auto second = fetchAndMark(&model, Sport::nba, &secondDone);
    ASSERT_TRUE(waitUntil([&] { return secondDone; }));
    EXPECT_FALSE(firstDone);
    // Loading ends with the newest request even though the first is still out.
    EXPECT_FALSE(model.isLoading());
    EXPECT_EQ(model.scoreFingerprint(), QStringLiteral("1:3-0"));

    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    EXPECT_FALSE(model.isLoading());
    // The older answer, arriving last, changes neither the fingerprint nor the games.
    EXPECT_EQ(model.scoreFingerprint(), QStringLiteral("1:3-0"));
    EXPECT_EQ(model.games()[0].awayScore, QStringLiteral("3"));
}

TEST_F(ScoresModelTest, LoadingLastsUntilTheNewestRequestEnds)
{
    // This time the first request gets the prompt answer and the newer one the delayed answer.
    backend().respond(QStringLiteral("/v1/board?league=nba"), Response::json(nbaBoard), 1);
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard).delayed(3000));
    ScoresModel model;
    bool firstDone = false;
    auto first = fetchAndMark(&model, Sport::nba, &firstDone);
    ASSERT_TRUE(waitUntil([&] { return backend().requestLog().size() == 1; }));
    auto second = model.fetch(Sport::nba);
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    // The older fetch has ended, but loading lasts while the newer one is out.
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
}

TEST_F(ScoresModelTest, PollsEveryFifteenSecondsUntilStopped)
{
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard));
    ScoresModel model;
    model.start(Sport::mls);
    // start begins the repeating timer and fetches at once; that first fetch is the single request
    // counted below.
    ASSERT_TRUE(model.timer()->isActive());
    EXPECT_EQ(model.timer()->intervalAsDuration(), std::chrono::seconds(15));
    EXPECT_FALSE(model.timer()->isSingleShot());
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(client.made(), 1);

    // Shorten the wait; each tick fetches the league given to start.
    model.timer()->setInterval(std::chrono::milliseconds(20));
    // Every tick asks for the league given to start, as the "league=mls" query of each logged
    // request shows.
    ASSERT_TRUE(waitUntil([&] { return backend().requestLog().size() >= 3; }));
    for (const auto &request : backend().requestLog())
        EXPECT_EQ(request.query, QStringLiteral("league=mls"));

    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // A tick still due would have asked before a timer started now fires.
    const ClientRequests requests;
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));
}

TEST_F(ScoresModelTest, StoppingDuringAFetchStillPublishes)
{
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard).delayed(100));
    ScoresModel model;
    model.start(Sport::nba);
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // The answer to the fetch begun before stop is still published.
    EXPECT_EQ(model.games().size(), 2);
}

TEST_F(ScoresModelTest, AModelGoneBeforeItsAnswerIsLeftAlone)
{
    backend().respond(QStringLiteral("/v1/board"), Response::json(nbaBoard).delayed(100));
    const ClientRequests requests;
    auto model = std::make_unique<ScoresModel>();
    model->start(Sport::nba);
    // The model is destroyed while its request is out. Waiting for the answer lets the rest of the
    // fetch run with the model gone, and only the one request is made.
    model.reset();
    ASSERT_TRUE(requests.waitForAnswers(QStringLiteral("/v1/board")));
    EXPECT_EQ(requests.made(), 1);
}

// A league's poll starts no fetch while the last one of that league is still
// arriving: ticks and refreshes meanwhile owe one fetch, made once it has
// ended. Another league's fetch is no reason to wait, and a league left and
// shown again while its fetch is out does not ask twice.
TEST_F(ScoresModelTest, StartsNoFetchOfALeagueWhileOneIsInFlight)
{
    const QString nba = QStringLiteral("/v1/board?league=nba");
    const QString nhl = QStringLiteral("/v1/board?league=nhl");
    const QByteArray later = board({live("405", "12", "10")});
    const struct
    {
        const char *name;
        std::function<void(ScoresModel &, const ClientRequests &)> meanwhile;
    } cases[] = {
        {"the poll's ticks",
         [](ScoresModel &model, const ClientRequests &) {
             QObject counter;
             int ticks = 0;
             // The local counter is the context object, so this connection ends before ticks and
             // its captured locals go out of scope.
             QObject::connect(model.timer(), &QTimer::timeout, &counter, [&] { ++ticks; });
             model.timer()->setInterval(std::chrono::milliseconds(10));
             // At least four ticks fall while the first NBA answer is held back.
             ASSERT_TRUE(waitUntil([&] { return ticks >= 4; }));
             // No tick comes while the owed fetch runs.
             model.timer()->setInterval(ScoresModel::pollInterval);
         }},
        {"refreshes",
         [](ScoresModel &model, const ClientRequests &) {
             for (int i = 0; i < 3; ++i)
                 model.refresh();
         }},
        {"the league left and shown again",
         [&](ScoresModel &model, const ClientRequests &requests) {
             // Switching to NHL makes its own request at once, since only NBA's is out. Returning
             // to NBA while its fetch is still out asks nothing.
             model.resume(Sport::nhl);
             EXPECT_EQ(requests.made(nhl), 1);
             ASSERT_TRUE(requests.waitForAnswers(nhl));
             model.resume(Sport::nba);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Only the first NBA request is held back; the override after it answers the owed fetch
        // with game 405.
        backend().respond(nba, Response::json(nbaBoard).heldBack(), 1);
        const ClientRequests requests;
        ScoresModel model;
        model.start(Sport::nba);
        ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1; }));
        backend().respond(nba, Response::json(later));
        c.meanwhile(model, requests);
        // Whatever happened meanwhile, only the held NBA request has been made.
        EXPECT_EQ(requests.made(nba), 1);

        ASSERT_EQ(backend().releaseHeld(), 1);
        ASSERT_TRUE(requests.waitForAnswers(nba, 2));
        // Once the held answer is released, exactly one more NBA request follows, however many
        // ticks, refreshes or returns fell in the wait.
        EXPECT_EQ(requests.made(nba), 2);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
        EXPECT_FALSE(model.fetchFailed());
        EXPECT_EQ(ids(model.games()), QStringList({"405"}));
        model.stop();
        // Removes this case's overrides so the next case starts from the defaults.
        backend().clearOverrides();
    }
}
