/*
 * Tests how a board body is split into per-league results, the sort orders for live and upcoming
 * games, and how AllSportsModel loads, polls and publishes against a fixture backend. The helpers
 * build raw board JSON: item makes one entry, startsAt adds a start time on a New York day, and
 * board wraps the entries in a "g" array. The fixture pins the backend's clock and time zone and
 * the app's clock to midday in New York, so "today" is 14 December 2026 unless a test moves the
 * clock. Loads run through runTask, or through start and stop with the model's timer.
 */
#include "AllSportsModel.h"
#include "BoardReader.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "Network.h"
#include "WidgetCenter.h"

#include <QAbstractNetworkCache>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

// Every start time and every clock in these tests is local to this zone.
const QTimeZone newYork(QByteArrayLiteral("America/New_York"));
// Midday in New York on 14 December 2026.
const QDateTime midday(QDate(2026, 12, 14), QTime(12, 0), newYork);

// Converts to UTC and appends a literal Z. For example, 19:30 in New York on 14 December (UTC-5)
// becomes "2026-12-15T00:30:00Z".
QString iso(const QDateTime &instant)
{
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ssZ"));
}

// The body is pasted together without escaping, so the arguments must contain no quotes. extra is
// placed just before the closing brace, so it must begin with a comma.
QByteArray item(const char *league, const char *id, const char *state, const QByteArray &extra = {})
{
    return R"({"l": ")" + QByteArray(league) + R"(", "i": ")" + id + R"(", "s": ")" + state + R"(")" + extra + "}";
}

// The offset moves the date away from 14 December. For example, startsAt(12, 0, -1) gives noon on
// 13 December in New York, and startsAt(19, 0, 1) gives 19:00 on the 15th.
QByteArray startsAt(int hour, int minute = 0, int dayOffset = 0)
{
    return R"(, "st": ")" + iso(QDateTime(midday.date().addDays(dayOffset), QTime(hour, minute), newYork)).toUtf8()
        + R"(")";
}

// A separator is added only between entries, so an empty list gives "g": [].
QByteArray board(const QList<QByteArray> &items)
{
    QByteArray list;
    for (const QByteArray &entry : items)
        list += (list.isEmpty() ? "" : ", ") + entry;
    return R"({"live": 3, "g": [)" + list + "]}";
}

// Works for any entry type that has an id member. On the model's lists these ids are combined
// strings such as "nba-7".
template<typename Entry>
QStringList ids(const QList<Entry> &entries)
{
    QStringList result;
    for (const Entry &entry : entries)
        result.append(entry.id);
    return result;
}

// The ScopedClock member is built before SetUp runs. Tests can move it with clock.set, or shadow
// it with a ScopedClock of their own.
class AllSportsModelTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        backend().setNow(midday);
        backend().setTimeZone(newYork);
    }

    ScopedClock clock{midday, newYork};
};

} // namespace

TEST(BoardByLeague, AbsentWhenTheBodyIsNoBoard)
{
    // Each body either is not JSON, is not an object, lacks a "g" array, or has an element that is
    // not an object. The last case shows that a single bad element rejects the whole board rather
    // than being skipped.
    for (const char *body : {"", "nonsense", "[]", "{}", R"({"live": 2})", R"({"g": {}})",
                             R"({"g": [{"l": "nba", "i": "1"}, "x"]})"})
        EXPECT_FALSE(parseBoardByLeague(QByteArray(body)).has_value()) << body;
}

TEST(BoardByLeague, GroupsItemsByLeagueInBoardOrder)
{
    // The wc items land under soccer. Items with no league, a numeric league, the label "xfl", the
    // uppercase "NBA" or no fields at all are dropped without failing the parse.
    const auto split = parseBoardByLeague(board({
        item("wc", "1", "in"),
        item("nba", "2", "in"),
        R"({})",
        item("soccer", "3", "pre"),
        item("xfl", "4", "in"),
        R"({"i": "5", "s": "in"})",
        R"({"l": 6, "i": "6", "s": "in"})",
        item("NBA", "7", "in"),
        item("wc", "8", "post"),
    }));
    ASSERT_TRUE(split.has_value());
    // nba comes first here although a soccer item opens the board, so the key order does not
    // follow the board.
    EXPECT_EQ(split->keys(), QList<Sport>({Sport::nba, Sport::soccer}));

    // Concatenates the live, upcoming and final lists. Soccer's "1", "3" and "8" therefore show
    // that the in, pre and post states each reach their own list, and that board order holds
    // within a league.
    const auto gameIds = [&](Sport sport) {
        const BoardReadResult board = split->value(sport);
        QStringList result;
        for (const Game &game : board.games)
            result.append(game.id);
        for (const UpcomingGame &game : board.upcoming)
            result.append(game.id);
        for (const Game &game : board.finals)
            result.append(game.id);
        return result;
    };
    EXPECT_EQ(gameIds(Sport::soccer), QStringList({"1", "3", "8"}));
    EXPECT_EQ(gameIds(Sport::nba), QStringList({"2"}));
}

TEST(AllSportsOrder, LiveGamesByPriorityThenLeagueLabel)
{
    const auto live = [](const char *id, Sport sport, int priority) {
        AllSportsModel::LiveGame entry{QLatin1String(id), sport, {}};
        entry.game.boardPriority = priority;
        return entry;
    };
    QList<AllSportsModel::LiveGame> games = {
        live("world-cup", Sport::soccer, 1), live("mlb", Sport::mlb, 1), live("nfl-a", Sport::nfl, 1),
        live("nhl", Sport::nhl, 0),          live("nfl-b", Sport::nfl, 1), live("cbase", Sport::cbase, 1),
    };
    // Priority 0 puts nhl first. Within priority 1 the order is cbase, mlb, nfl, then the soccer
    // entry. stable_sort keeps nfl-a ahead of nfl-b, which the comparator treats as equal.
    std::stable_sort(games.begin(), games.end(), &AllSportsModel::liveOrder);
    EXPECT_EQ(ids(games), QStringList({"nhl", "cbase", "mlb", "nfl-a", "nfl-b", "world-cup"}));
}

TEST(AllSportsOrder, UpcomingByDatePriorityAndRanks)
{
    const QDateTime seven(QDate(2026, 12, 14), QTime(0, 0), QTimeZone::utc());
    const auto entry = [&](const char *id, std::optional<QDateTime> date, int priority, std::optional<int> away,
                           std::optional<int> home) {
        AllSportsModel::UpcomingEntry e{QLatin1String(id), Sport::cfb, {}};
        e.game.scheduledDate = date;
        e.game.boardPriority = priority;
        e.game.awayRank = away;
        e.game.homeRank = home;
        return e;
    };
    // Dated entries come before undated ones, and an earlier date before a later one. On the same
    // date, priority 1 beats 5.
    QList<AllSportsModel::UpcomingEntry> entries = {
        entry("undated", std::nullopt, 0, 1, 2),
        entry("later", seven.addSecs(3600), 0, 1, 2),
        entry("home-ranked-3", seven, 5, std::nullopt, 3),
        entry("ranked-5-6", seven, 5, 5, 6),
        entry("ranked-12-20", seven, 5, 12, 20),
        entry("ranked-4-30", seven, 5, 30, 4),
        entry("unranked", seven, 5, std::nullopt, std::nullopt),
        entry("first-priority", seven, 1, std::nullopt, std::nullopt),
        entry("ranked-4-30-again", seven, 5, 4, 30),
    };
    std::stable_sort(entries.begin(), entries.end(), &AllSportsModel::upcomingOrder);
    // Within priority 5, pairs where both teams are ranked go by their better rank: 4 before 5
    // before 12. A single ranked team (home 3) follows them, then the unranked entry. The two 4-30
    // entries compare equal whichever side holds the 4.
    EXPECT_EQ(ids(entries), QStringList({"first-priority", "ranked-4-30", "ranked-4-30-again", "ranked-5-6",
                                         "ranked-12-20", "home-ranked-3", "unranked", "later", "undated"}));
}

TEST_F(AllSportsModelTest, LoadMergesEveryLeague)
{
    // Traced: "usfl", the leagueless item and the final nba-8 appear in neither list. Among the
    // upcoming items, 403 (yesterday), 404 (tomorrow) and 405 (no start time) are absent, and so
    // are ncaaw-30 and pga-40.
    backend().respond(QStringLiteral("/v1/board"),
                      Response::json(board({
                          item("nba", "7", "in", R"(, "pr": 3)"),
                          item("nhl", "7", "in", R"(, "pr": 3)"),
                          item("wc", "90", "in", R"(, "pr": 1)"),
                          item("soccer", "91", "in", R"(, "pr": 1)"),
                          item("usfl", "5", "in"),
                          R"({"i": "6", "s": "in"})",
                          item("nba", "8", "post"),
                          item("nba", "402", "pre", startsAt(19, 30)),
                          item("nba", "403", "pre", startsAt(12, 0, -1)),
                          item("nba", "404", "pre", startsAt(19, 0, 1)),
                          item("nba", "405", "pre"),
                          item("wc", "92", "pre", startsAt(15, 0)),
                          item("ncaaw", "30", "pre", startsAt(18, 0)),
                          item("pga", "40", "pre", startsAt(8, 0)),
                          item("cfb", "50", "pre", startsAt(19, 30) + R"(, "r": [4, 30])"),
                          item("cfb", "51", "pre", startsAt(19, 30) + R"(, "r": [5, 6])"),
                      })));
    const ClientRequests client;
    AllSportsModel model;
    runTask(model.load());
    // The priority-1 soccer games (wc 90 mapped to soccer, then 91) come ahead of priority 3. At
    // equal priority, nba-7 comes before nhl-7.
    EXPECT_EQ(ids(model.games()), QStringList({"soccer-90", "soccer-91", "nba-7", "nhl-7"}));
    EXPECT_EQ(model.games()[2].sport, Sport::nba);
    EXPECT_EQ(model.games()[2].game.id, QStringLiteral("7"));
    // The 15:00 game leads. At 19:30 the ranked cfb games come ahead of the unranked nba-402.
    EXPECT_EQ(ids(model.upcoming()), QStringList({"soccer-up-92", "cfb-up-50", "cfb-up-51", "nba-up-402"}));
    EXPECT_FALSE(model.isLoading());

    // A single request to /v1/board feeds every league.
    EXPECT_EQ(client.made(), 1);
    EXPECT_EQ(client.madeExactly(QStringLiteral("/v1/board")), 1);
}

TEST_F(AllSportsModelTest, TodayIsTheUsersOwnDay)
{
    // 21:00 in New York is 11:00 the next morning in Tokyo, where a 9:00
    // start in New York fell on the evening before.
    ScopedClock tokyo(QDateTime(QDate(2026, 12, 14), QTime(21, 0), newYork), QTimeZone(QByteArrayLiteral("Asia/Tokyo")));
    // Game 2 starts at 21:30 in New York, which is 11:30 on 15 December in Tokyo, so it falls on
    // the user's day. The backend stays on New York time.
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({
                                                       item("nba", "1", "pre", startsAt(9, 0)),
                                                       item("nba", "2", "pre", startsAt(21, 30)),
                                                   })));
    AllSportsModel model;
    runTask(model.load());
    EXPECT_EQ(ids(model.upcoming()), QStringList({"nba-up-2"}));
}

// Whatever failed, the lists stay with their age. An answer that came but
// could not be read is no network fault, and says so.
TEST_F(AllSportsModelTest, FailuresKeepTheLists)
{
    const QByteArray live = board({item("nfl", "1", "in")});
    // unreadable is true where a body arrived but held no readable board. A dropped connection and
    // a status of 500 count as network faults.
    const struct
    {
        const char *name;
        Response fault;
        bool unreadable;
    } faults[] = {
        {"dropped connection", Response::drop(), false},
        {"server error", Response::withStatus(500, board({})), false},
        {"malformed", Response::malformedJson(), true},
        {"no board", Response::json(R"({"live": 0})"), true},
        {"empty body", Response::empty(), true},
        {"damaged gzip", Response::json(live).gzippedAndDamaged(), true},
        {"labelled gzip, not compressed", Response::json(live).labelledGzipNotCompressed(), true},
    };
    for (const auto &[name, fault, unreadable] : faults) {
        SCOPED_TRACE(name);
        // Each case starts from a successful load on a fresh model, so the flags and lastUpdated
        // have a known baseline.
        backend().respond(QStringLiteral("/v1/board"), Response::json(live));
        AllSportsModel model;
        runTask(model.load());
        ASSERT_EQ(ids(model.games()), QStringList({"nfl-1"}));
        const QDateTime updated = model.lastUpdated();
        ASSERT_TRUE(updated.isValid());
        EXPECT_FALSE(model.fetchFailed());

        backend().respond(QStringLiteral("/v1/board"), fault);
        // Counts list signals only. Zero means a failed load neither replaces nor re-announces the
        // lists.
        int published = 0;
        QObject::connect(&model, &AllSportsModel::gamesChanged, &model, [&] { ++published; });
        QObject::connect(&model, &AllSportsModel::upcomingChanged, &model, [&] { ++published; });
        runTask(model.load());
        EXPECT_EQ(published, 0);
        EXPECT_EQ(ids(model.games()), QStringList({"nfl-1"}));
        EXPECT_FALSE(model.isLoading());
        // The failure is published, and the lists keep the time they are from.
        EXPECT_TRUE(model.fetchFailed());
        EXPECT_EQ(model.answerUnreadable(), unreadable);
        EXPECT_EQ(model.lastUpdated(), updated);

        // A following good answer clears both flags, so neither one is sticky.
        backend().respond(QStringLiteral("/v1/board"), Response::json(live));
        runTask(model.load());
        EXPECT_FALSE(model.fetchFailed());
        EXPECT_FALSE(model.answerUnreadable());
    }
}

TEST_F(AllSportsModelTest, AnUnchangedBoardPublishesOnlyTheLoadingState)
{
    backend().respond(QStringLiteral("/v1/board"),
                      Response::json(board({item("nfl", "1", "in"), item("nba", "2", "pre", startsAt(19))})));
    AllSportsModel model;
    runTask(model.load());
    ASSERT_EQ(model.games().size(), 1);
    ASSERT_EQ(model.upcoming().size(), 1);

    QStringList log;
    QObject::connect(&model, &AllSportsModel::gamesChanged, &model, [&] { log.append(QStringLiteral("games")); });
    QObject::connect(&model, &AllSportsModel::upcomingChanged, &model, [&] { log.append(QStringLiteral("upcoming")); });
    QObject::connect(&model, &AllSportsModel::isLoadingChanged, &model, [&] { log.append(QStringLiteral("loading")); });
    runTask(model.load());
    // An identical body gives only the loading state turning on and then off.
    EXPECT_EQ(log, QStringList({"loading", "loading"}));

    // Only the live game's home score changes, so gamesChanged fires between the two loading
    // signals. The upcoming list is unchanged and stays silent.
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({item("nfl", "1", "in", R"(, "hs": "7")"),
                                                                        item("nba", "2", "pre", startsAt(19))})));
    log.clear();
    runTask(model.load());
    EXPECT_EQ(log, QStringList({"loading", "games", "loading"}));
}

// The Today board is where the app opens and stays, so its polls, as a
// league's board does, ask the widgets to reload on a change of scores:
// otherwise a widget shows a game live in green through its final until its
// own reload. Nothing else asks for a reload.
TEST_F(AllSportsModelTest, AsksTheWidgetsToReloadWhenTheLiveScoresChange)
{
    // Builds the same nfl game with the given state, scores and clock text, so that each poll
    // changes one thing.
    const auto nfl = [](const char *state, const char *away, const char *home, const char *clock) {
        return item("nfl", "1", state,
                    QByteArray(R"(, "as": ")") + away + R"(", "hs": ")" + home + R"(", "d": ")" + clock + R"(")");
    };
    const QByteArray nba = item("nba", "7", "in", R"(, "as": "88", "hs": "91")");
    const struct
    {
        const char *name;
        QByteArray board;
        // The counts are cumulative. The clock-only change adds nothing; the score, the final, and
        // nba leaving the live list each add one. nba showing up as a final later adds nothing
        // more.
        int reloads;  // in all, after this poll
    } polls[] = {
        {"first answer", board({nfl("in", "24", "17", "8:26 - 4th"), nba}), 0},
        {"the same board", board({nfl("in", "24", "17", "8:26 - 4th"), nba}), 0},
        {"only the clock", board({nfl("in", "24", "17", "7:58 - 4th"), nba}), 0},
        {"a score", board({nfl("in", "24", "20", "7:31 - 4th"), nba}), 1},
        {"a final", board({nfl("post", "24", "20", "Final"), nba}), 2},
        {"no game live any more", board({nfl("post", "24", "20", "Final")}), 3},
        {"still none", board({nfl("post", "24", "20", "Final"), item("nba", "7", "post")}), 3},
    };
    QList<QByteArray> bodies;
    for (const auto &poll : polls)
        bodies.append(poll.board);
    // Each load takes the next body in order, one per poll.
    backend().respondWithSequence(QStringLiteral("/v1/board"), bodies);
    // Zeroes the reload counter so that only this test's requests are counted.
    WidgetCenter::resetForTesting();
    const ClientRequests requests;
    AllSportsModel model;
    for (const auto &poll : polls) {
        runTask(model.load());
        EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), poll.reloads) << poll.name;
    }
    // One request per poll shows that the reloads cost no extra fetches.
    EXPECT_EQ(requests.made(), std::ssize(polls));
}

// An unchanged board is not read again, but its lists depend on the day:
// the same body after midnight lists the games of the new day.
TEST_F(AllSportsModelTest, TheSameBoardIsReadAgainOnANewDay)
{
    // nba-2 starts at 19:00 tomorrow, so it is not upcoming on the first day.
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({item("nfl", "1", "in"),
                                                                        item("nba", "2", "pre", startsAt(19, 0, 1))})));
    AllSportsModel model;
    runTask(model.load());
    ASSERT_EQ(ids(model.games()), QStringList({"nfl-1"}));
    EXPECT_TRUE(model.upcoming().isEmpty());

    clock.set(midday.addDays(1));
    runTask(model.load());
    EXPECT_EQ(ids(model.upcoming()), QStringList({"nba-up-2"}));
    // Served the same body after a day, the model still stamps the load with the new clock time.
    EXPECT_EQ(model.lastUpdated(), midday.addDays(1));
}

// A poll's answer is never read from the disk cache; writing it there
// only costs a file per poll.
TEST_F(AllSportsModelTest, PollsStayOutOfTheDiskCache)
{
    // Installs a disk cache on the shared network manager, which is the only way the check below
    // can see a stored entry.
    installSharedUrlCache();
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({item("nfl", "1", "in")})));
    AllSportsModel model;
    runTask(model.load());
    ASSERT_EQ(model.games().size(), 1);
    ASSERT_NE(sharedNetwork().cache(), nullptr);
    EXPECT_FALSE(sharedNetwork().cache()->metaData(QUrl(baseUrl() + QStringLiteral("/v1/board"))).isValid());
    // Takes the cache off again so the tests that follow run without it.
    removeSharedUrlCacheForTesting();
}

TEST_F(AllSportsModelTest, StartClearsAndPollsUntilStopped)
{
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({item("nfl", "1", "in")})));
    AllSportsModel model;
    runTask(model.load());
    ASSERT_EQ(model.games().size(), 1);

    QStringList log;
    QObject::connect(&model, &AllSportsModel::gamesChanged, &model, [&] { log.append(QStringLiteral("games")); });
    QObject::connect(&model, &AllSportsModel::upcomingChanged, &model, [&] { log.append(QStringLiteral("upcoming")); });
    QObject::connect(&model, &AllSportsModel::isLoadingChanged, &model, [&] { log.append(QStringLiteral("loading")); });
    model.start();
    // start empties games at once and sets the loading state before any answer arrives.
    EXPECT_EQ(log, QStringList({"games", "loading"})) << "the upcoming list was empty already";
    EXPECT_TRUE(model.games().isEmpty());
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(model.timer()->isActive());
    EXPECT_EQ(model.timer()->intervalAsDuration(), std::chrono::seconds(15));
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(model.games().size(), 1);

    // Shortened so that several ticks, and at least four requests counting the first load, arrive
    // quickly.
    model.timer()->setInterval(std::chrono::milliseconds(20));
    ASSERT_TRUE(waitUntil([&] { return backend().requestLog().size() >= 4; }));
    model.stop();
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // A tick still due would have asked before a timer started now fires.
    const ClientRequests requests;
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));
}

namespace {
// Wraps load so a test can see when each call ends. done must outlive the task.
QCoro::Task<void> loadAndMark(AllSportsModel *model, bool *done)
{
    co_await model->load();
    *done = true;
}
} // namespace

TEST_F(AllSportsModelTest, DropsAnAnswerOlderThanTheOneShown)
{
    // Late enough that the second answer is in first even on a busy machine.
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({item("nfl", "old", "in")})).delayed(3000), 1);
    AllSportsModel model;
    bool firstDone = false;
    bool secondDone = false;
    auto first = loadAndMark(&model, &firstDone);
    // Waits until the first request has reached the backend, so the next respond applies only to
    // the second load.
    ASSERT_TRUE(waitUntil([&] { return backend().requestLog().size() == 1; }));
    backend().respond(QStringLiteral("/v1/board"), Response::json(board({item("nfl", "new", "in")})));
    auto second = loadAndMark(&model, &secondDone);
    ASSERT_TRUE(waitUntil([&] { return secondDone; }));
    EXPECT_FALSE(firstDone);
    // Loading ends with the newer load even though the older answer is still pending.
    EXPECT_FALSE(model.isLoading());
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    // The late, older answer is discarded rather than overwriting the newer games.
    EXPECT_EQ(ids(model.games()), QStringList({"nfl-new"}));
    EXPECT_FALSE(model.isLoading());
}

// A slow answer keeps the link to itself: polls piled up behind it would
// share the bandwidth and all miss their deadline. Ticks and refreshes that
// come while it arrives owe one poll, made once it has ended.
TEST_F(AllSportsModelTest, StartsNoPollWhileOneIsInFlight)
{
    const QString path = QStringLiteral("/v1/board");
    const struct
    {
        const char *name;
        bool ticks;   // else refreshes (Ctrl+R)
    } cases[] = {{"the poll's ticks", true}, {"refreshes", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // This answer is held until releaseHeld, which keeps the first poll in flight.
        backend().respond(path, Response::json(board({item("nfl", "1", "in")})).heldBack(), 1);
        const ClientRequests requests;
        AllSportsModel model;
        model.start();
        ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1; }));
        // Every later request gets nfl-2, so the games show whether the owed poll ran.
        backend().respond(path, Response::json(board({item("nfl", "2", "in")})));
        if (c.ticks) {
            QObject counter;
            int ticks = 0;
            QObject::connect(model.timer(), &QTimer::timeout, &counter, [&] { ++ticks; });
            // Four ticks at 10 ms land while the held poll is in flight.
            model.timer()->setInterval(std::chrono::milliseconds(10));
            ASSERT_TRUE(waitUntil([&] { return ticks >= 4; }));
            // No tick comes while the owed poll runs, so that one is all there is.
            model.timer()->setInterval(AllSportsModel::pollInterval);
        } else {
            for (int i = 0; i < 3; ++i)
                model.refresh();
        }
        // Neither the ticks nor the three refreshes started a second request.
        EXPECT_EQ(requests.made(path), 1);
        EXPECT_TRUE(model.isLoading());

        ASSERT_EQ(backend().releaseHeld(), 1);
        // Exactly two requests arrive: the held one and a single owed poll, no matter how many
        // ticks or refreshes came in.
        ASSERT_TRUE(requests.waitForAnswers(path, 2));
        EXPECT_EQ(requests.made(path), 2);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
        EXPECT_FALSE(model.fetchFailed());
        EXPECT_EQ(ids(model.games()), QStringList({"nfl-2"}));
        // Stops polling and clears the overrides so the next case starts with a clean backend.
        model.stop();
        backend().clearOverrides();
    }
}
