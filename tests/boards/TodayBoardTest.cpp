#include "AdaptiveGrid.h"
#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "BackendTest.h"
#include "BoardReader.h"
#include "Clock.h"
#include "FinalCard.h"
#include "ScoreCard.h"

#include <QApplication>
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

FinalEntry final(const char *id, const char *away, const char *home)
{
    FinalEntry entry{QLatin1String(id), Sport::nba, {}, QStringLiteral("Today")};
    entry.game.id = entry.id;
    entry.game.awayAbbr = QStringLiteral("BOS");
    entry.game.homeAbbr = QStringLiteral("NY");
    entry.game.awayScore = QLatin1String(away);
    entry.game.homeScore = QLatin1String(home);
    return entry;
}

class TodayBoard : public BackendTest
{
protected:
    AllSportsModel model;
    AllBoardView view{&model, Qt::green, false, FocusGame{}, FocusUpcoming{}};

    void SetUp() override
    {
        BackendTest::SetUp();
        // The board's own finals request stays unanswered while a test runs.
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

TEST_F(TodayBoard, FinalsComeAfterTheBoardsFirstPaintAndKeepTheirCards)
{
    model.applyBoards(boards({item("nfl", "1", "in", "7", "3")}));
    view.setFinals({final("nba-final-1", "101", "99"), final("nba-final-2", "88", "90")});
    EXPECT_TRUE(view.finalsGrids().isEmpty()) << "nothing below the board is built before it is on screen";

    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.finalsGrids().isEmpty(); }));
    AdaptiveGrid *grid = view.finalsGrids().first();
    const QPointer<QWidget> kept = grid->widget(QStringLiteral("nba-final-1"));
    ASSERT_TRUE(kept);

    view.setFinals({final("nba-final-1", "101", "99"), final("nba-final-2", "88", "93"), final("nba-final-3", "70", "72")});
    settle();
    ASSERT_EQ(view.finalsGrids().size(), 1);
    EXPECT_EQ(view.finalsGrids().first(), grid);
    EXPECT_EQ(grid->ids(), QStringList({"nba-final-1", "nba-final-2", "nba-final-3"}));
    EXPECT_EQ(grid->widget(QStringLiteral("nba-final-1")), kept.data());
    EXPECT_EQ(grid->widgetAs<FinalCard>(QStringLiteral("nba-final-2"))->entry().game.homeScore, QStringLiteral("93"));
}
