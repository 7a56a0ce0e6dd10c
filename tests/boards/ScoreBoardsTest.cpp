/*
 * Tests the score boards. faceFor for a league board, the all-leagues board and the rankings is
 * checked as a pure choice between faces. Views are then driven through their models against the
 * fixture backend that BackendTest provides, where overridden answers stand in for faults. These
 * tests cover cards kept across polls, failure faces and their titles, finals kept through a
 * failed poll, rankings that recover from outages, and ranking rows that open inline game cards
 * and keep them open across polls.
 */
#include "AdaptiveGrid.h"
#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "BackendTest.h"
#include "BoardView.h"
#include "ClientRequests.h"
#include "Outages.h"
#include "RankingsModel.h"
#include "QuickRetries.h"
#include "RankingsView.h"
#include "ScoreCard.h"
#include "ScoresModel.h"

#include <QLabel>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(BoardFaces, LeagueAndAllLeagues)
{
    using F = BoardView::Face;
    struct LeagueCase
    {
        bool isLoading, failed, hasGames, hasAnyUpcoming, hasListedUpcoming;
        F face;
    };
    // Each row lists the five flags in the order faceFor takes them, followed by the expected
    // face. A failure beats loading only while nothing is shown. Games, or listed upcoming games,
    // give the board even after a failed poll. Upcoming games that are not listed give empty
    // rather than loading.
    const LeagueCase league[] = {
        {true, false, false, false, false, F::loading},
        // Only games outside college baseball's week: loading is not what shows.
        {true, false, false, true, false, F::empty},
        {false, false, false, true, false, F::empty},
        {true, false, true, false, false, F::board},
        {false, false, false, true, true, F::board},
        // A first load that failed is not a day without games, and the
        // retry does not swap the failure for a spinner.
        {false, true, false, false, false, F::failed},
        {true, true, false, false, false, F::failed},
        // Data once shown stays when a later poll fails.
        {false, true, true, false, false, F::board},
        {false, true, false, true, false, F::empty},
    };
    for (const LeagueCase &c : league) {
        EXPECT_EQ(BoardView::faceFor(c.isLoading, c.failed, c.hasGames, c.hasAnyUpcoming, c.hasListedUpcoming), c.face)
            << c.isLoading << c.failed << c.hasGames << c.hasAnyUpcoming << c.hasListedUpcoming;
    }

    using A = AllBoardView::Face;
    struct AllCase
    {
        bool isLoading, failed, hasGames, hasUpcoming;
        A face;
    };
    // The all-leagues board has a single upcoming flag, and any upcoming game is enough for the
    // board; with no games and no upcoming games the board is empty.
    const AllCase all[] = {
        {true, false, false, false, A::loading},  {false, false, false, false, A::empty},
        {true, false, true, false, A::board},     {false, false, false, true, A::board},
        {false, true, false, false, A::failed},   {true, true, false, false, A::failed},
        {false, true, true, false, A::board},     {false, true, false, true, A::board},
    };
    for (const AllCase &c : all)
        EXPECT_EQ(AllBoardView::faceFor(c.isLoading, c.failed, c.hasGames, c.hasUpcoming), c.face);

    using R = RankingsView::Face;
    // The third argument decides only while loading: false gives the spinner, and true gives the
    // list.
    EXPECT_EQ(RankingsView::faceFor(true, false, false), R::loading);
    EXPECT_EQ(RankingsView::faceFor(false, true, false), R::unavailable);
    // The retry does not swap the failure for a spinner.
    EXPECT_EQ(RankingsView::faceFor(true, true, false), R::unavailable);
    EXPECT_EQ(RankingsView::faceFor(true, false, true), R::list);
    // Not loading and not failed is the list, even with the third argument false.
    EXPECT_EQ(RankingsView::faceFor(false, false, false), R::list);
}

class ScoreBoards : public BackendTest
{
};

// The same card widget for the first live id after a second fetch shows that a poll updates the
// cards in place instead of making new ones.
TEST_F(ScoreBoards, LeagueBoardKeepsCardsAcrossPolls)
{
    ScoresModel model;
    QList<QString> focused;
    // The focus callback records tapped game ids; nothing is tapped in this test.
    BoardView view(&model, Sport::nfl, Qt::green, false, [&](const Game &g, Sport) { focused.append(g.id); }, {});
    view.resize(960, 700);
    runTask(model.fetch(Sport::nfl));
    ASSERT_EQ(view.face(), BoardView::Face::board);
    ASSERT_GT(view.liveGrid()->count(), 0);
    const QString first = view.liveGrid()->ids().first();
    QWidget *card = view.liveGrid()->widget(first);
    EXPECT_FALSE(view.sectionLabels().isEmpty());

    runTask(model.fetch(Sport::nfl));
    EXPECT_EQ(view.liveGrid()->widget(first), card);
}

// A failed poll keeps the finals shown; the next answer that reads
// replaces them, an empty list included.
TEST_F(ScoreBoards, AFailedPollKeepsTheFinalsShown)
{
    AllSportsModel model;
    AllBoardView view(&model, Qt::green, false, FocusGame{}, FocusUpcoming{});
    runTask(model.load());
    ASSERT_FALSE(view.finals().isEmpty());
    const QList<FinalEntry> shown = view.finals();

    // Overriding the board path with a 503 makes the next load fail while the view keeps what it
    // had.
    backend().respond(QStringLiteral("/v1/board"), FixtureBackend::Response::withStatus(503, "{}"));
    runTask(model.load());
    ASSERT_TRUE(model.fetchFailed());
    EXPECT_EQ(view.finals(), shown);

    // A readable answer with an empty g list replaces the finals, so nothing is shown after it.
    backend().respond(QStringLiteral("/v1/board"), FixtureBackend::Response::json(R"({"g": []})"));
    runTask(model.load());
    EXPECT_TRUE(view.finals().isEmpty());
}

// Only a board that got no answer says "Check your connection": an error
// status is named as the server's error, and a board that is not valid
// JSON says the answer could not be read. The model goes on polling.
TEST_F(ScoreBoards, AFailedFirstLoadShowsTheFailureFaceAndALaterFailureKeepsTheCards)
{
    using Response = FixtureBackend::Response;
    // Each fault is set on the league path and on the all-leagues path, so both boards fail in the
    // same way.
    const QString league = QStringLiteral("/v1/board?league=nhl");
    const QString all = QStringLiteral("/v1/board");
    const struct
    {
        Response fault;
        const char *title;
        bool blamesTheConnection;
    } faults[] = {
        {Response::drop(), "Couldn't load scores", true},
        {Response::withStatus(503), "Server error (HTTP 503)", false},
        {Response::malformedJson(), "Couldn't read scores", false},
    };
    // Collects the text of every QLabel in a view, so a face's title and note can be found without
    // knowing which label holds them.
    const auto texts = [](const QWidget &view) {
        QStringList found;
        for (const QLabel *label : view.findChildren<QLabel *>())
            found.append(label->text());
        return found;
    };
    // For each fault, three phases follow. The first load fails and shows the failure face with
    // the fault's title. Clearing the overrides gives a good load with cards. The fault then
    // returns, and a later failure keeps those cards.
    for (const auto &[fault, title, blamesTheConnection] : faults) {
        backend().respond(league, fault);
        backend().respond(all, fault);
        ScoresModel model;
        AllSportsModel allModel;
        BoardView board(&model, Sport::nhl, Qt::green, false, {}, {});
        AllBoardView allBoard(&allModel, Qt::green, false, {}, {});
        runTask(model.fetch(Sport::nhl));
        runTask(allModel.load());
        EXPECT_EQ(board.face(), BoardView::Face::failed) << fault.status;
        EXPECT_EQ(allBoard.face(), AllBoardView::Face::failed) << fault.status;
        EXPECT_TRUE(texts(board).contains(QLatin1String(title))) << texts(board).join(u'|').toStdString();
        EXPECT_TRUE(texts(allBoard).contains(QLatin1String(title))) << texts(allBoard).join(u'|').toStdString();
        // Only the dropped connection has a label mentioning "connection"; for the others no label
        // may mention it.
        EXPECT_EQ(texts(board).filter(QStringLiteral("connection")).isEmpty(), !blamesTheConnection);
        EXPECT_EQ(texts(allBoard).filter(QStringLiteral("connection")).isEmpty(), !blamesTheConnection);

        // Clearing the overrides lets the backend give its fixture answers again.
        backend().clearOverrides();
        runTask(model.fetch(Sport::nhl));
        runTask(allModel.load());
        ASSERT_EQ(board.face(), BoardView::Face::board);
        ASSERT_EQ(allBoard.face(), AllBoardView::Face::board);
        const QStringList shown = board.liveGrid()->ids();
        const QStringList allShown = allBoard.liveGrid()->ids();
        ASSERT_FALSE(shown.isEmpty());

        backend().respond(league, fault);
        backend().respond(all, fault);
        runTask(model.fetch(Sport::nhl));
        runTask(allModel.load());
        EXPECT_TRUE(model.fetchFailed());
        EXPECT_TRUE(allModel.fetchFailed());
        // The model reports the failure while the board keeps its face and the same ids, in the
        // same order.
        EXPECT_EQ(board.face(), BoardView::Face::board);
        EXPECT_EQ(board.liveGrid()->ids(), shown);
        EXPECT_EQ(allBoard.liveGrid()->ids(), allShown);
        backend().clearOverrides();
    }

    // An answer without games is still "no games", not a failure.
    backend().respond(league, Response::json(R"({"g": []})"));
    ScoresModel model;
    BoardView board(&model, Sport::nhl, Qt::green, false, {}, {});
    runTask(model.fetch(Sport::nhl));
    EXPECT_EQ(board.face(), BoardView::Face::empty);
}

// Whatever the fault, a poll that could not be loaded says so with the
// transport's text under it (not the off-season's note), stays on screen
// through its retries and comes back by itself once the backend answers.
// A poll shown before the outage stays on a board made again.
TEST_F(ScoreBoards, RankingsThatFailedSayWhyAndComeBackByThemselves)
{
    // The QuickRetries object is kept alive for the whole test, the loop included.
    const QuickRetries quick;
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        RankingsModel rankings;
        auto view = std::make_unique<RankingsView>(&rankings, Sport::cfb, Qt::green, nullptr, FocusGame{},
                                                   FocusUpcoming{});
        view->show();
        rankings.load(false);
        // Loading has to finish before the face is read, since the load runs asynchronously.
        ASSERT_TRUE(waitUntil([&] { return !rankings.isLoading(); }));
        ASSERT_EQ(view->face(), RankingsView::Face::unavailable);
        EXPECT_EQ(view->unavailableLines().value(0), QStringLiteral("Couldn't load the rankings"));
        EXPECT_EQ(view->unavailableLines().value(1), rankings.failureText());
        EXPECT_FALSE(rankings.failureText().isEmpty());
        // The failure arms the view's retry, which brings the rankings back by itself once the
        // outage ends.
        EXPECT_TRUE(view->retry()->isArmed());

        endOutage(backend());
        bool spinner = false;
        // While waiting for the list, the lambda records whether the loading face ever showed; the
        // retry must go straight from the failure to the list.
        ASSERT_TRUE(waitUntil([&] {
            spinner = spinner || view->face() == RankingsView::Face::loading;
            return view->face() == RankingsView::Face::list;
        }));
        EXPECT_FALSE(spinner);
        EXPECT_FALSE(view->retry()->isArmed());

        // With the outage back, a new view on the same model shows the list at once, from the
        // teams the model already holds, while the new load runs.
        outage.begin(backend());
        view = std::make_unique<RankingsView>(&rankings, Sport::cfb, Qt::green, nullptr, FocusGame{},
                                              FocusUpcoming{});
        view->show();
        rankings.load(false);
        EXPECT_EQ(view->face(), RankingsView::Face::list);
        endOutage(backend());
    }

    // The off-season: an answer without polls is the note, and no retry.
    backend().respond(QStringLiteral("/api/up/apis/site/v2/sports/football/college-football/rankings"),
                      FixtureBackend::Response::json(R"({"rankings": []})"));
    RankingsModel rankings;
    RankingsView view(&rankings, Sport::cfb, Qt::green, nullptr, FocusGame{}, FocusUpcoming{});
    view.show();
    rankings.load(false);
    ASSERT_TRUE(waitUntil([&] { return !rankings.isLoading(); }));
    EXPECT_EQ(view.face(), RankingsView::Face::unavailable);
    EXPECT_EQ(view.unavailableLines(),
              QStringList({QStringLiteral("Rankings unavailable"), QStringLiteral("Polls post weekly during the season")}));
    EXPECT_FALSE(view.retry()->isArmed());
}

TEST_F(ScoreBoards, RankingRowsOpenToTheirGameAndStayOpenAcrossPolls)
{
    // The league model is passed to the view so that rows can find their team's game in it.
    RankingsModel rankings;
    ScoresModel league;
    QList<QString> focused;
    RankingsView view(&rankings, Sport::cfb, Qt::green, &league, [&](const Game &g, Sport) { focused.append(g.id); },
                      [&](const UpcomingGame &g, Sport) { focused.append(g.id); });
    runTask(league.fetch(Sport::cfb));
    rankings.load(false);
    ASSERT_TRUE(waitUntil([&] { return !rankings.isLoading(); }));
    ASSERT_FALSE(rankings.teams().isEmpty());

    RankingRow *withGame = nullptr;
    RankingRow *without = nullptr;
    // Takes the first row that can open and the first that cannot; every ranked team must have a
    // row.
    for (const TeamRanking &team : rankings.teams()) {
        RankingRow *row = view.row(team.id);
        ASSERT_NE(row, nullptr);
        if (row->canOpen() && !withGame)
            withGame = row;
        if (!row->canOpen() && !without)
            without = row;
    }
    ASSERT_NE(withGame, nullptr);
    withGame->tapped();
    EXPECT_TRUE(withGame->isOpen());
    ASSERT_NE(withGame->inlineCard(), nullptr);

    // A second league poll must keep the same row object, still open; a second tap then closes it.
    runTask(league.fetch(Sport::cfb));
    EXPECT_EQ(view.row(withGame->team().id), withGame);
    EXPECT_TRUE(withGame->isOpen());
    withGame->tapped();
    EXPECT_FALSE(withGame->isOpen());

    // Checked only when some ranked team has no game; tapping such a row leaves it closed.
    if (without) {
        without->tapped();
        EXPECT_FALSE(without->isOpen());
    }
}

// A ranked team's game that ends stays under its row, now final, from the
// league's same answer: the finals read when the board came on screen do
// not hold it yet.
TEST_F(ScoreBoards, ARankedTeamsGameThatEndsStaysUnderItsRow)
{
    RankingsModel rankings;
    rankings.load(false);
    ASSERT_TRUE(waitUntil([&] { return !rankings.isLoading(); }));
    ASSERT_FALSE(rankings.teams().isEmpty());
    // The first ranked team's id becomes the away team of the one game in the scripted answers.
    const QByteArray team = rankings.teams().first().id.toUtf8();
    // Builds a one-game league answer for that team, in which only the state, the detail and the
    // away score change between calls.
    const auto board = [&](const char *state, const char *detail, const char *away) {
        return R"({"g": [{"l": "cfb", "i": "900", "s": ")" + QByteArray(state) + R"(", "d": ")" + detail
            + R"(", "a": ")" + team + R"(", "h": "9999", "aa": "AWY", "ha": "HOM", "as": ")" + away
            + R"(", "hs": "17"}]})";
    };
    // The first fetch gets the game in progress at 21, the second the same game final at 24.
    backend().respondWithSequence(QStringLiteral("/v1/board?league=cfb"),
                                  {board("in", "4:00 - 4th", "21"), board("post", "Final", "24")});
    ScoresModel league;
    RankingsView view(&rankings, Sport::cfb, Qt::green, &league, {}, {});
    runTask(league.fetch(Sport::cfb));
    RankingRow *row = view.row(QString::fromUtf8(team));
    ASSERT_NE(row, nullptr);
    ASSERT_TRUE(row->canOpen());
    row->tapped();

    // After the second fetch the row must still be open, and its card must hold the updated game.
    runTask(league.fetch(Sport::cfb));
    ASSERT_TRUE(row->canOpen());
    EXPECT_TRUE(row->isOpen());
    // The inline card is cast to ScoreCard to read its game; a null result means it is some other
    // widget.
    const auto *card = dynamic_cast<const ScoreCard *>(row->inlineCard());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->game().detail, QStringLiteral("Final"));
    EXPECT_EQ(card->game().awayScore, QStringLiteral("24"));
}
