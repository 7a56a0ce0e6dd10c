#include "AdaptiveGrid.h"
#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "BackendTest.h"
#include "BoardReader.h"
#include "Clock.h"
#include "FinalCard.h"
#include "ScoreCard.h"

#include <QApplication>
#include <QTimeZone>
#include <QEvent>
#include <QPointer>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

QByteArray item(const char *league, const char *id, const char *state, const char *away, const char *home)
{
    return QByteArray(R"({"l": ")") + league + R"(", "i": ")" + id + R"(", "s": ")" + state + R"(", "as": ")" + away
        + R"(", "hs": ")" + home + R"(", "aa": "BUF", "ha": "NE"})";
}

// A game scheduled for 8 pm UTC on the day the screenful tests pin.
QByteArray scheduledItem(int id)
{
    return R"({"l": "nba", "i": ")" + QByteArray::number(id)
        + R"(", "s": "pre", "aa": "BOS", "ha": "NY", "st": "2026-12-14T20:00:00Z"})";
}

QMap<Sport, BoardReadResult> boards(const QList<QByteArray> &items)
{
    return *parseBoardByLeague(R"({"g": [)" + items.join(", ") + "]}");
}

// Counts geometry changes of every widget and paints of score cards.
class WidgetEvents : public QObject
{
public:
    WidgetEvents() { qApp->installEventFilter(this); }
    ~WidgetEvents() override { qApp->removeEventFilter(this); }

    int geometry = 0;
    QList<QObject *> paintedCards;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Move || event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)
            ++geometry;
        if (event->type() == QEvent::Paint && qobject_cast<ScoreCard *>(watched))
            paintedCards.append(watched);
        return false;
    }
};

void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}

class TodayBoard : public BackendTest
{
protected:
    AllSportsModel model;
    AllBoardView view{&model, Qt::green, false, FocusGame{}, FocusUpcoming{}};

    void SetUp() override
    {
        BackendTest::SetUp();
        // Finals asked for apart from the model's answers would stay
        // unanswered while a test runs: what the board shows is the model's.
        backend().respond(QStringLiteral("/v1/board"), FixtureBackend::Response::json(R"({"g": []})").delayed(20000));
        view.resize(960, 2400);
    }
};

} // namespace

TEST_F(TodayBoard, AnUnchangedBoardLaysNothingOutAndAChangedScoreRepaintsOnlyItsCard)
{
    const QList<QByteArray> items = {item("nfl", "1", "in", "7", "3"), item("nba", "2", "in", "88", "91"),
                                     item("nhl", "3", "in", "1", "0")};
    model.applyBoards(boards(items));
    view.show();
    settle();
    ASSERT_EQ(view.face(), AllBoardView::Face::board);
    const QStringList ids = view.liveGrid()->ids();
    ASSERT_EQ(ids.size(), 3);
    QList<QWidget *> cards;
    for (const QString &id : ids)
        cards.append(view.liveGrid()->widget(id));

    WidgetEvents events;
    model.applyBoards(boards(items));
    settle();
    EXPECT_EQ(events.geometry, 0);
    EXPECT_TRUE(events.paintedCards.isEmpty());

    QList<QByteArray> scored = items;
    scored[1] = item("nba", "2", "in", "90", "91");
    model.applyBoards(boards(scored));
    settle();
    for (qsizetype i = 0; i < ids.size(); ++i)
        EXPECT_EQ(view.liveGrid()->widget(ids[i]), cards[i]) << ids[i].toStdString();
    EXPECT_EQ(view.liveGrid()->widgetAs<ScoreCard>(QStringLiteral("nba-2"))->game().awayScore, QStringLiteral("90"));
    EXPECT_EQ(QSet<QObject *>(events.paintedCards.begin(), events.paintedCards.end()),
              QSet<QObject *>({view.liveGrid()->widget(QStringLiteral("nba-2"))}));
    // Its digits take the room the old ones took: nothing moves.
    EXPECT_EQ(events.geometry, 0);
}

// A board filled while on its way to the screen has its cards in place at
// once, so the window's first paint shows them rather than an empty board.
TEST_F(TodayBoard, AFirstFillPlacesItsCardsBeforeThePaint)
{
    view.show();
    settle();
    model.applyBoards(boards({item("nfl", "1", "in", "7", "3"), item("nba", "2", "in", "88", "91")}));
    ASSERT_EQ(view.face(), AllBoardView::Face::board);
    ASSERT_EQ(view.liveGrid()->count(), 2);
    for (const QString &id : view.liveGrid()->ids()) {
        const QWidget *card = view.liveGrid()->widget(id);
        EXPECT_TRUE(card->isVisibleTo(&view)) << id.toStdString();
        EXPECT_GT(card->width(), 100) << id.toStdString();
        EXPECT_GT(card->height(), 40) << id.toStdString();
    }
    EXPECT_GE(view.liveGrid()->height(), view.liveGrid()->widget(view.liveGrid()->ids().first())->height());
}

// The finals sit below the fold: they are built once the board has
// painted, and keep their cards across polls.
TEST_F(TodayBoard, FinalsComeAfterTheBoardsFirstPaintAndKeepTheirCards)
{
    model.applyBoards(boards({item("nfl", "1", "in", "7", "3"), item("nba", "101", "post", "101", "99"),
                              item("nba", "102", "post", "88", "90")}));
    EXPECT_TRUE(view.finalsGrids().isEmpty()) << "nothing below the board is built before it is on screen";

    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.finalsGrids().isEmpty(); }));
    AdaptiveGrid *grid = view.finalsGrids().first();
    const QPointer<QWidget> kept = grid->widget(QStringLiteral("nba-final-101"));
    ASSERT_TRUE(kept);

    model.applyBoards(boards({item("nfl", "1", "in", "7", "3"), item("nba", "101", "post", "101", "99"),
                              item("nba", "102", "post", "88", "93"), item("nba", "103", "post", "70", "72")}));
    settle();
    ASSERT_EQ(view.finalsGrids().size(), 1);
    EXPECT_EQ(view.finalsGrids().first(), grid);
    EXPECT_EQ(grid->ids(), QStringList({"nba-final-101", "nba-final-102", "nba-final-103"}));
    EXPECT_EQ(grid->widget(QStringLiteral("nba-final-101")), kept.data());
    EXPECT_EQ(grid->widgetAs<FinalCard>(QStringLiteral("nba-final-102"))->entry().game.homeScore, QStringLiteral("93"));
}

// A game that ends leaves the live cards and is among the finals in the
// same publish, from the same answer: no other request is waited for.
TEST_F(TodayBoard, AGameThatEndsGoesStraightToTheFinals)
{
    model.applyBoards(boards({item("nfl", "1", "in", "7", "3"), item("nba", "2", "in", "88", "91")}));
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.liveGrid() && view.liveGrid()->count() == 2; }));

    model.applyBoards(boards({item("nfl", "1", "post", "10", "3"), item("nba", "2", "in", "88", "91")}));
    EXPECT_EQ(view.liveGrid()->ids(), QStringList({"nba-2"}));
    QStringList finals;
    for (const FinalEntry &entry : view.finals())
        finals.append(entry.id);
    EXPECT_EQ(finals, QStringList({"nfl-final-1"}));
    ASSERT_TRUE(waitUntil([&] { return !view.finalsGrids().isEmpty(); }));
    const auto *card = view.finalsGrids().first()->widgetAs<FinalCard>(QStringLiteral("nfl-final-1"));
    ASSERT_TRUE(card);
    EXPECT_EQ(card->entry().game.awayScore, QStringLiteral("10"));
}

// The finals are grouped by league in the order the board first lists each
// league's finals, not in the leagues' usual order.
TEST_F(TodayBoard, FinalsGroupsFollowTheBoardsOrderOfLeagues)
{
    model.applyBoards(boards({item("nfl", "1", "in", "7", "3"), item("nhl", "7", "post", "2", "3"),
                              item("nba", "101", "post", "101", "99"), item("nfl", "2", "post", "20", "17"),
                              item("nhl", "8", "post", "4", "1"), item("nba", "102", "post", "88", "90")}));
    view.show();
    ASSERT_TRUE(waitUntil([&] { return view.finalsGrids().size() == 3; }));
    QList<QStringList> groups;
    for (const AdaptiveGrid *grid : view.finalsGrids())
        groups.append(grid->ids());
    EXPECT_EQ(groups, QList<QStringList>({{"nhl-final-7", "nhl-final-8"},
                                          {"nba-final-101", "nba-final-102"},
                                          {"nfl-final-2"}}));
}

namespace {

// A board on screen holds more cards than fit: live ones first, then
// scheduled ones, each list in its own order.
class TodayBoardScreenful : public TodayBoard
{
protected:
    ScopedClock clock{QDateTime(QDate(2026, 12, 14), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};

    static QList<QByteArray> items(int live, int scheduled, int firstLive = 1)
    {
        QList<QByteArray> items;
        for (int i = firstLive; i < firstLive + live; ++i)
            items.append(item("nba", QByteArray::number(i).constData(), "in", "50", "48"));
        for (int i = 0; i < scheduled; ++i)
            items.append(scheduledItem(500 + i));
        return items;
    }
    static QStringList liveIds(int count, int first = 1)
    {
        QStringList ids;
        for (int i = first; i < first + count; ++i)
            ids.append(QStringLiteral("nba-%1").arg(i));
        return ids;
    }
    static QStringList scheduledIds(int count)
    {
        QStringList ids;
        for (int i = 0; i < count; ++i)
            ids.append(QStringLiteral("nba-up-%1").arg(500 + i));
        return ids;
    }
    static QList<QWidget *> widgets(AdaptiveGrid *grid)
    {
        QList<QWidget *> widgets;
        for (const QString &id : grid->ids())
            widgets.append(grid->widget(id));
        return widgets;
    }
};

} // namespace

TEST_F(TodayBoardScreenful, AShownBoardMakesAScreenfulFirstAndTheRestInOrderAfterItsFirstPaint)
{
    view.resize(960, 600);
    view.show();
    model.applyBoards(boards(items(60, 12)));
    ASSERT_EQ(view.face(), AllBoardView::Face::board);
    ASSERT_TRUE(view.waitsForRest());
    const QStringList first = view.liveGrid()->ids();
    ASSERT_GT(first.size(), 0);
    EXPECT_LT(first.size(), 60);
    EXPECT_EQ(first.size() % view.liveGrid()->columns().columnCount(view.width() - 28), 0) << "whole rows";
    EXPECT_EQ(first, liveIds(60).first(first.size()));
    EXPECT_EQ(view.upcomingGrid()->count(), 0) << "the scheduled games are below the fold";
    // What is made reaches the bottom of the board: no gap shows.
    EXPECT_GE(view.liveGrid()->heightForWidth(view.width() - 28) + 14, view.height());
    const QList<QWidget *> made = widgets(view.liveGrid());
    // The first paint alone brings the rest, not the timer for a paint that never comes.
    ASSERT_TRUE(view.restTimer()->isActive());
    view.restTimer()->stop();

    ASSERT_TRUE(waitUntil([&] { return !view.waitsForRest(); }));
    EXPECT_EQ(view.liveGrid()->ids(), liveIds(60));
    EXPECT_EQ(view.upcomingGrid()->ids(), scheduledIds(12));
    EXPECT_EQ(widgets(view.liveGrid()).first(made.size()), made) << "the screenful's cards are kept";

    // Later fills make every card at once.
    model.applyBoards(boards(items(70, 14)));
    EXPECT_FALSE(view.waitsForRest());
    EXPECT_EQ(view.liveGrid()->ids(), liveIds(70));
    EXPECT_EQ(view.upcomingGrid()->ids(), scheduledIds(14));
}

// Whenever no paint follows, or a screenful holds everything, every card is
// made without waiting.
TEST_F(TodayBoardScreenful, ABoardThatIsNotPaintedOrHoldsLessThanAScreenfulGetsEveryCard)
{
    struct Case
    {
        const char *name;
        int live;
        int scheduled;
        std::function<void(AllBoardView &)> before; // runs ahead of the answer
        std::function<void(AllBoardView &)> after;  // and right after it
    };
    const Case cases[] = {
        {"never shown", 60, 12, [](AllBoardView &) {}, [](AllBoardView &) {}},
        {"shown with a few games", 2, 1, [](AllBoardView &board) { board.show(); }, [](AllBoardView &) {}},
        {"hidden before its first paint", 60, 12, [](AllBoardView &board) { board.show(); },
         [](AllBoardView &board) {
             board.hide();
             waitUntil([&] { return !board.waitsForRest(); }, std::chrono::seconds(30));
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        AllSportsModel allModel;
        AllBoardView board(&allModel, Qt::green, false, FocusGame{}, FocusUpcoming{});
        board.resize(960, 600);
        c.before(board);
        allModel.applyBoards(boards(items(c.live, c.scheduled)));
        c.after(board);
        EXPECT_FALSE(board.waitsForRest());
        EXPECT_EQ(board.liveGrid()->ids(), liveIds(c.live));
        EXPECT_EQ(board.upcomingGrid()->ids(), scheduledIds(c.scheduled));
    }

    // A board on a tab that is not shown, in a window that is.
    QWidget window;
    window.resize(960, 600);
    AllSportsModel allModel;
    auto *board = new AllBoardView(&allModel, Qt::green, false, FocusGame{}, FocusUpcoming{}, &window);
    board->hide();
    window.show();
    allModel.applyBoards(boards(items(60, 12)));
    EXPECT_EQ(board->liveGrid()->ids(), liveIds(60));
    EXPECT_EQ(board->upcomingGrid()->ids(), scheduledIds(12));
}

TEST_F(TodayBoardScreenful, APollBeforeTheFirstPaintKeepsTheScreenfulsCardsAndOrder)
{
    view.resize(960, 600);
    view.show();
    model.applyBoards(boards(items(60, 12)));
    ASSERT_TRUE(view.waitsForRest());
    const qsizetype shown = view.liveGrid()->count();
    ASSERT_GE(shown, 3);
    QHash<QString, QWidget *> made;
    for (const QString &id : view.liveGrid()->ids())
        made.insert(id, view.liveGrid()->widget(id));

    // The first game ends; the others move up a place and keep their cards.
    model.applyBoards(boards(items(59, 12, 2)));
    ASSERT_TRUE(view.waitsForRest());
    const QStringList polled = view.liveGrid()->ids();
    EXPECT_EQ(polled, liveIds(59, 2).first(polled.size()));
    for (const QString &id : polled) {
        if (made.contains(id)) {
            EXPECT_EQ(view.liveGrid()->widget(id), made.value(id)) << id.toStdString();
        }
    }

    ASSERT_TRUE(waitUntil([&] { return !view.waitsForRest(); }));
    EXPECT_EQ(view.liveGrid()->ids(), liveIds(59, 2));
    EXPECT_EQ(view.upcomingGrid()->ids(), scheduledIds(12));
    for (const QString &id : polled) {
        if (made.contains(id)) {
            EXPECT_EQ(view.liveGrid()->widget(id), made.value(id)) << id.toStdString();
        }
    }
}

// Choosing the tab makes the board inside the shown window, with the
// games already there: it has no size of its own yet.
TEST_F(TodayBoardScreenful, ABoardMadeInAShownWindowCoversTheWindowBeforeItIsLaidOut)
{
    QWidget window;
    window.resize(960, 600);
    window.show();
    AllSportsModel allModel;
    allModel.applyBoards(boards(items(60, 12)));
    AllBoardView board(&allModel, Qt::green, false, FocusGame{}, FocusUpcoming{}, &window);
    ASSERT_TRUE(board.waitsForRest());
    EXPECT_LT(board.liveGrid()->count(), 60);
    EXPECT_GE(board.liveGrid()->heightForWidth(window.width() - 28) + 14, window.height());

    board.restTimer()->stop();
    board.setGeometry(window.rect());
    board.show();
    ASSERT_TRUE(waitUntil([&] { return !board.waitsForRest(); }));
    EXPECT_EQ(board.liveGrid()->ids(), liveIds(60));
    EXPECT_EQ(board.upcomingGrid()->ids(), scheduledIds(12));
}
