/*
 * Tests the player page's game recap: the text helpers (period labels, which side is dimmed, which
 * team is away or home, and which statistics go beyond the log table) are checked against case
 * tables. Then RecapStore is run against the fixture backend to check how it fetches, stores and
 * cancels recaps. RecapPanel is checked to start a load when shown and cancel it when destroyed,
 * and PlayerPageView to keep an open game's recap while live refreshes rebuild the page. The store
 * tests share one game id, its backend path and a client-side request counter.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Config.h"
#include "PlayerPageView.h"
#include "QuarterbackLiveGame.h"
#include "RecapPanel.h"
#include "RecapStore.h"
#include "RecapTexts.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace orvanta;
using namespace orvanta::playerpage;
using Response = FixtureBackend::Response;

namespace {

// Each league's list is checked only up to its own length: nfl index 4 is "OT" and index 6 is
// "3OT", while ncaam reaches "OT" at index 2. The unknown league "xyz" is expected to give three
// numbered periods before "OT".
TEST(RecapTexts, PeriodLabelsFollowTheLeague)
{
    struct Case
    {
        const char *league;
        QStringList labels;   // indexes 0 onward
    };
    const Case cases[] = {
        {"nfl", {"1", "2", "3", "4", "OT", "2OT", "3OT"}},
        {"cfb", {"1", "2", "3", "4", "OT", "2OT"}},
        {"nba", {"1", "2", "3", "4", "OT", "2OT"}},
        {"ncaaw", {"1", "2", "3", "4", "OT"}},
        {"ncaam", {"1", "2", "OT", "2OT"}},
        {"mls", {"1", "2", "OT"}},
        {"soccer", {"1", "2", "OT"}},
        {"wc", {"1", "2", "OT"}},
        {"nhl", {"1", "2", "3", "OT", "2OT"}},
        {"mlb", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "OT", "2OT"}},
        {"cbase", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "OT"}},
        {"xyz", {"1", "2", "3", "OT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.league);
        for (qsizetype i = 0; i < c.labels.size(); ++i)
            EXPECT_EQ(periodLabel(c.league, i), c.labels.at(i)) << "index " << i;
    }
}

// The lower score is dimmed, and a tie dims the away side. Text that is not a number counts as 0.
// So "ab"–"cd" is 0–0, a tie, and away is dimmed. "7"–"" is 7–0, so home is dimmed. " 30" with its
// leading blank is 0 against 3, so away is dimmed. The 20-digit value is expected to lose to 1 as
// well.
TEST(RecapTexts, DimsTheLoserAndTheAwaySideOnATie)
{
    struct Case
    {
        const char *away;
        const char *home;
        bool awayDimmed;
        bool homeDimmed;
    };
    const Case cases[] = {
        {"27", "24", false, true},
        {"20", "23", true, false},
        {"24", "24", true, false},
        {"ab", "cd", true, false},   // not numbers: 0 and 0
        {"7", "", false, true},
        {" 30", "3", true, false},   // blanks make it no number
        {"99999999999999999999", "1", true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.away) + " - " + c.home);
        GameRecap recap;
        recap.awayScore = c.away;
        recap.homeScore = c.home;
        const RecapDimming dim = recapDimming(recap);
        EXPECT_EQ(dim.away, c.awayDimmed);
        EXPECT_EQ(dim.home, c.homeDimmed);
    }
}

// With no schedule game, the sides come from the player's team and the log's opponent. "@" puts
// the player's team away, while "vs" or no value puts it home. A logo path starting with "/" gets
// the backend base URL in front; an absolute URL is kept as it is.
TEST(RecapTexts, SidesComeFromTheScheduleGameElseFromTheLog)
{
    Config::setBackendBaseUrlForTesting("http://backend.test");
    PlayerPage page;
    page.league = "nfl";
    page.player.team = PlayerTeamRef{"3", "CHI", {}, QStringLiteral("/img/chi.png"), {}};
    PlayerLogGame game;
    game.opp = "MIN";
    game.oppLogo = "https://cdn.test/min.png";

    game.atVs = "@";
    EXPECT_EQ(recapSides(page, std::nullopt, game),
              (RecapSides{"CHI", "http://backend.test/img/chi.png", "MIN", "https://cdn.test/min.png"}));
    for (const std::optional<QString> &atVs : {std::optional<QString>("vs"), std::optional<QString>()}) {
        game.atVs = atVs;
        EXPECT_EQ(recapSides(page, std::nullopt, game),
                  (RecapSides{"MIN", "https://cdn.test/min.png", "CHI", "http://backend.test/img/chi.png"}));
    }

    // With neither the player's team nor the opponent known, every field of the sides is empty.
    page.player.team.reset();
    game.opp.reset();
    game.oppLogo.reset();
    EXPECT_EQ(recapSides(page, std::nullopt, game), RecapSides{});

    // The schedule game wins even with team and opponent cleared. Away keeps GB and its resolved
    // remote logo. Home's logo is set, though empty, and the expected empty logo shows that
    // logoRemote is not used in that case.
    TeamGame schedule;
    schedule.away.abbr = "GB";
    schedule.away.logoRemote = "/img/gb.png";
    schedule.home.logo = "";
    schedule.home.logoRemote = "/img/unused.png";
    EXPECT_EQ(recapSides(page, schedule, game), (RecapSides{"GB", "http://backend.test/img/gb.png", "", ""}));
    Config::resetForTesting();
}

// The table's columns use values 0–2 (cmp, att, yds), so those never appear as tiles. Values "-",
// "–" and "" are skipped, and "x" at index 8 has no header. Case 1 gives TD 2 (index 3) and CAR 4
// (index 5). In case 3, the range -3..4 still yields TD 2, the reversed range 6..2 yields no group
// at all, and 5..10^12 reaches only CAR 4.
TEST(RecapTexts, FurtherStatisticsLeaveOutWhatTheTableShows)
{
    PlayerLogGame game;
    game.cols = QList<QString>{"22", "31", "281", "2", "-", "4", "\u2013", "", "x"};
    const QStringList headers{"cmp", "att", "yds", "td", "int", "car", "yds", "td"};
    const QList<LogColumn> columns{{"C/ATT", LogCell::pair(0, 1)}, {"YDS", LogCell::one(2)}};

    struct Case
    {
        const char *what;
        QList<PlayerLogGroup> groups;
        QList<StatTileGroup> expected;
    };
    const Case cases[] = {
        {"no categories: one untitled group over the headers",
         {},
         {{"HIS LINE", {{"TD", "2"}, {"CAR", "4"}}}}},
        {"per category, titles upper-cased, dashes and blanks skipped",
         {{"Passing", {}, 0, 5}, {"Rushing", {}, 5, 8}},
         {{"PASSING", {{"TD", "2"}}}, {"RUSHING", {{"CAR", "4"}}}}},
        {"negative start, reversed and huge ranges",
         {{std::nullopt, {}, -3, 4}, {"Empty", {}, 6, 2}, {"Far", {}, 5, 1'000'000'000'000}},
         {{"HIS LINE", {{"TD", "2"}}}, {"FAR", {{"CAR", "4"}}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(gameStatGroups(game, c.groups, columns, headers), c.expected);
    }

    // Values past the headers, and headers past the values, show nothing.
    game.cols = QList<QString>{"1", "2", "3"};
    // Only A=1 is kept: the value "2" under the empty header drops, and so does the value "3",
    // which has no header.
    EXPECT_EQ(gameStatGroups(game, {}, {}, {"A", ""}), (QList<StatTileGroup>{{"HIS LINE", {{"A", "1"}}}}));
    game.cols.reset();
    // With no values at all there is not even an empty "HIS LINE" group.
    EXPECT_TRUE(gameStatGroups(game, {}, {}, headers).isEmpty());
}

// Fixture for store tests on a single NFL game. requests() counts what the client sent and
// received() counts what the backend took, so a test can tell "sent" apart from "arrived".
class RecapStoreTest : public BackendTest
{
protected:
    static constexpr const char *kGame = "401772599";
    // Must end with kGame, because the store builds this path from the sport and the id.
    const QString kPath = QStringLiteral("/v1/game/nfl/401772599");

    // Requests the code made for the game.
    int requests() const { return client.made(kPath); }
    // Requests the backend has taken, and with them any answer set for once.
    qsizetype received() { return backend().requestsFor(kPath).size(); }

    const ClientRequests client;
};

// The 300 ms delay keeps the first request running while the second load is called. This shows
// that an overlapping load joins it instead of asking again, and that recapStored fires just once.
TEST_F(RecapStoreTest, AsksOnceWhileARequestRunsAndKeepsTheAnswer)
{
    RecapStore store;
    QSignalSpy stored(&store, &RecapStore::recapStored);
    backend().respond(kPath, Response::json(readFixture("v1/game/nfl/401772599.json")).delayed(300));
    store.load(Sport::nfl, kGame);
    store.load(Sport::nfl, kGame);
    EXPECT_TRUE(store.isLoading(kGame));
    ASSERT_TRUE(waitUntil([&] { return store.recap(kGame) != nullptr; }));
    EXPECT_EQ(requests(), 1);
    EXPECT_FALSE(store.isLoading(kGame));
    EXPECT_EQ(store.recap(kGame)->homeScore, u"20");
    EXPECT_EQ(stored.size(), 1);

    // Stored: a later expansion asks nothing.
    runTask(store.load(Sport::nfl, kGame));
    EXPECT_EQ(requests(), 1);
    // An empty id is never asked for.
    runTask(store.load(Sport::nfl, QString()));
    // Counting over every path, still one request: the empty id sent nothing anywhere.
    EXPECT_EQ(client.made(), 1);
}

// Each failure kind must leave no recap and no loading flag behind, and must not block a later
// load from asking again.
TEST_F(RecapStoreTest, StoresNothingWhenTheAnswerIsNoRecap)
{
    const std::pair<const char *, Response> failures[] = {
        {"server error", Response::withStatus(500, R"({"error":"boom"})")},
        {"error document", Response::json(R"({"error":"not found"})")},
        {"empty recap", Response::json(R"({"away":{},"home":{},"stats":[]})")},
        {"malformed", Response::malformedJson()},
        {"dropped", Response::drop()},
    };
    for (const auto &[what, response] : failures) {
        SCOPED_TRACE(what);
        // A fresh store per case, so a recap from the previous case's retry does not satisfy this
        // one.
        RecapStore store;
        backend().respond(kPath, response);
        runTask(store.load(Sport::nfl, kGame));
        EXPECT_EQ(store.recap(kGame), nullptr);
        EXPECT_FALSE(store.isLoading(kGame));
        // The next expansion asks again, and this time gets the recap.
        backend().clearOverrides();
        // Taken before the retry, because the request counter accumulates across cases.
        const qsizetype asked = requests();
        runTask(store.load(Sport::nfl, kGame));
        EXPECT_EQ(requests(), asked + 1);
        ASSERT_NE(store.recap(kGame), nullptr);
        EXPECT_EQ(store.recap(kGame)->awayLine, (QStringList{"7", "10", "3", "7"}));
    }
}

TEST_F(RecapStoreTest, CollapsingEndsTheRequestWithoutARecap)
{
    RecapStore store;
    // The trailing 1 makes the slow answer serve a single request. The 3000 ms delay keeps it in
    // flight for the cancel, and the reload then gets the default fixture at once.
    backend().respond(kPath, Response::json(readFixture("v1/game/nfl/401772599.json")).delayed(3000), 1);
    bool firstDone = false;
    // Kept alive while its coroutine runs: the frame refers to the closure.
    auto first = [&]() -> QCoro::Task<> {
        co_await store.load(Sport::nfl, kGame);
        firstDone = true;
    };
    QCoro::Task<> running = first();
    // Waits until the backend holds the request, so the cancel hits a load that is really running.
    ASSERT_TRUE(waitUntil([&] { return received() == 1; }));
    store.cancel(kGame);
    EXPECT_FALSE(store.isLoading(kGame));
    // The awaiting load still returns after the cancel rather than hanging, and it stores nothing.
    ASSERT_TRUE(waitUntil([&] { return firstDone; }));
    EXPECT_EQ(store.recap(kGame), nullptr);

    // The cancelled request still counts, so this is the second request, and it brings the recap.
    runTask(store.load(Sport::nfl, kGame));
    EXPECT_EQ(requests(), 2);
    EXPECT_NE(store.recap(kGame), nullptr);
}

TEST_F(RecapStoreTest, ThePanelAsksWhenShownAndCancelsWhenHidden)
{
    RecapStore store;
    RecapPanel::Input input;
    input.page.league = "nfl";
    input.game.id = kGame;
    input.game.result = "l";
    input.game.score = "20-27";
    input.game.atVs = "vs";
    backend().respond(kPath, Response::json(readFixture("v1/game/nfl/401772599.json")).delayed(3000), 1);

    // The panel starts no request before it is shown. The lookWhenDue check also covers anything
    // queued to run within 100 ms.
    auto panel = std::make_unique<RecapPanel>(store, input);
    // Measured before any recap exists, to compare with the height after the recap fills the
    // panel.
    const int collapsedHeight = panel->height();
    // Nothing before it is shown, at once or queued.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests() == 0; }));
    panel->show();
    ASSERT_TRUE(waitUntil([&] { return received() == 1; }));
    EXPECT_TRUE(store.isLoading(kGame));
    // Destroying the panel must cancel the store's running load at once.
    panel.reset();   // the row collapsed
    EXPECT_FALSE(store.isLoading(kGame));

    // The one-time slow answer is used up, so this panel's request gets the default answer.
    panel = std::make_unique<RecapPanel>(store, input);
    panel->show();
    ASSERT_TRUE(waitUntil([&] { return panel->recap() != nullptr; }));
    EXPECT_EQ(requests(), 2);
    // Score, line score and team statistics join the result line.
    EXPECT_GT(panel->height(), collapsedHeight);
    // A second expansion shows the stored recap at once.
    panel = std::make_unique<RecapPanel>(store, input);
    panel->show();
    EXPECT_NE(panel->recap(), nullptr);
    EXPECT_FALSE(store.isLoading(kGame));
    // The stored recap is reused: the count stays at two even after queued work has had time to
    // run.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests() == 2; }));
}

TEST_F(RecapStoreTest, AnOpenedGameOfThePageKeepsItsRecapAcrossRefreshes)
{
    // Each refresh brings a new clock, so the page is built again each time.
    QList<QByteArray> documents;
    // Five page documents, each the player fixture with the live game's clock moved on.
    for (const char *clock : {"4:12", "3:40", "2:58", "2:11", "1:37"}) {
        QJsonObject page =
            QJsonDocument::fromJson(backend().resolvePlaceholders(readFixture("v1/player/nfl/4421.json"))).object();
        QJsonObject live = quarterbackLiveGame();
        live.insert("detail", QStringLiteral("2nd Quarter - ") + clock);
        page.insert("live", live);
        documents.append(QJsonDocument(page).toJson());
    }
    backend().respondWithSequence("/v1/player/nfl/4421", documents);
    PlayerPageView view(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
    // Marks the game as open, so its log row is built with a recap panel.
    view.logState().openGames.insert(kGame);
    // A 40 ms interval gives several rebuilds quickly; the wait below needs six page requests.
    view.setRefreshInterval(std::chrono::milliseconds(40));
    // Becomes null once the first panel is destroyed, which proves the page was rebuilt.
    QPointer<RecapPanel> first;
    view.show();
    // Gives a panel only while exactly one exists, so a half-rebuilt page with two panels does not
    // count.
    const auto panel = [&]() -> RecapPanel * {
        const auto panels = view.findChildren<RecapPanel *>();
        return panels.size() == 1 ? panels.first() : nullptr;
    };
    ASSERT_TRUE(waitUntil([&] { return panel() && panel()->recap(); }));
    first = panel();
    // The live game's refreshes rebuild the page; the recap is not asked again.
    ASSERT_TRUE(waitUntil([&] { return client.made("/v1/player/nfl/4421") >= 6; }));
    // Built anew, with the recap it had.
    ASSERT_TRUE(waitUntil([&] { return !first && panel() && panel()->recap(); }));
    EXPECT_EQ(panel()->sides(), (RecapSides{"GB", baseUrl() + "/img/i/teamlogos/nfl/500/gb.png", "CHI",
                                            baseUrl() + "/img/i/teamlogos/nfl/500/chi.png"}));
    // The passing table shows all five passing values; the rushing category
    // runs up to its last column.
    EXPECT_EQ(panel()->statGroups(), (QList<StatTileGroup>{{"RUSHING", {{"CAR", "4"}, {"YDS", "18"}, {"TD", "0"}}}}));
    // A single recap request across every rebuild: each new panel took the stored recap.
    EXPECT_EQ(requests(), 1);
}

} // namespace
