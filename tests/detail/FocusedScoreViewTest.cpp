#include "BackendTest.h"
#include "FieldPanelView.h"
#include "FocusedScoreView.h"
#include "FootballFieldView.h"
#include "ScoreHeader.h"
#include "SmallScreen.h"
#include "TeamPageView.h"

#include <QDialog>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

#include <gtest/gtest.h>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

const QSize kSmallScreen(1024, 768);
const QSize kLargeScreen(2560, 1440);

Game liveGame(const char *id, const char *detail)
{
    Game g;
    g.id = QString::fromUtf8(id);
    g.detail = QString::fromUtf8(detail);
    g.awayID = QStringLiteral("12");
    g.homeID = QStringLiteral("2");
    g.awayAbbr = QStringLiteral("KC");
    g.homeAbbr = QStringLiteral("BUF");
    g.awayScore = QStringLiteral("17");
    g.homeScore = QStringLiteral("20");
    return g;
}

// The fixture scoreboard's live Bills game, whose summary has statistics.
FocusTarget liveNfl()
{
    return FocusTarget::forGame(liveGame("401772601", "4:12 - 3rd"), Sport::nfl);
}

// The live Celtics game on the NBA fixture scoreboard.
FocusTarget liveNba()
{
    return FocusTarget::forGame(liveGame("401585701", "3rd 4:12"), Sport::nba);
}

// The live Maple Leafs game on the NHL fixture scoreboard: a header and a
// win probability, nothing more.
FocusTarget liveNhl()
{
    return FocusTarget::forGame(liveGame("401687401", "8:13 - 2nd"), Sport::nhl);
}

// The scheduled Chiefs game, whose summary fills the pregame sections.
FocusTarget scheduledNfl()
{
    UpcomingGame g;
    g.id = QStringLiteral("401772610");
    g.awayAbbr = QStringLiteral("KC");
    g.homeAbbr = QStringLiteral("DEN");
    return FocusTarget::forUpcoming(g, Sport::nfl);
}

// A child of a class without its own meta-object.
template<class T>
T *childOf(QWidget *view)
{
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (auto *found = dynamic_cast<T *>(w))
            return found;
    }
    return nullptr;
}

// The scroll area a widget of the sheet scrolls in.
QScrollArea *scrollAreaOf(QWidget *widget)
{
    for (QWidget *w = widget->parentWidget(); w; w = w->parentWidget()) {
        if (auto *scroll = qobject_cast<QScrollArea *>(w))
            return scroll;
    }
    return nullptr;
}

// Where `widget` lies in the visible part of its scroll area.
QRect inViewport(QWidget *widget)
{
    QScrollArea *scroll = scrollAreaOf(widget);
    return QRect(widget->mapTo(scroll->viewport(), QPoint(0, 0)), widget->size());
}

class FocusedScoreViewTest : public BackendTest
{
protected:
    // The sheet as the main window presents it: a dialog holding the view,
    // on a screen of `area` whose window manager adds no frame instead of
    // the test screen. It opens once its first pass is laid out, however
    // long that takes here, or with `atOnce` as a sheet whose first pass is
    // slow to come.
    FocusedScoreView *open(const FocusTarget &target, std::optional<QSize> area, bool atOnce = false)
    {
        m_dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(m_dialog.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *view = new FocusedScoreView(target, QColor(Qt::green), m_dialog.get());
        layout->addWidget(view);
        if (area)
            view->screenFit().setStandIn(ScreenStandIn{QRect(QPoint(0, 0), *area), QMargins()});
        view->setOpenWait(atOnce ? std::chrono::milliseconds(0) : std::chrono::milliseconds(std::chrono::minutes(1)));
        view->openSheet();
        return view;
    }

    static void settle(FocusedScoreView *view)
    {
        ASSERT_TRUE(waitUntil([&] { return view->controller().passesCompleted() >= 1 && view->window()->isVisible(); }));
        QCoreApplication::processEvents();
    }

    // The football layout's two scroll columns, left to right, in the
    // window's coordinates.
    static QList<QRect> columns(FocusedScoreView *view)
    {
        QList<QRect> rects;
        for (QScrollArea *scroll : view->findChildren<QScrollArea *>()) {
            if (scroll->parentWidget() && scroll->parentWidget()->parentWidget() == view)
                rects.append(QRect(scroll->mapTo(view->window(), QPoint(0, 0)), scroll->size()));
        }
        std::sort(rects.begin(), rects.end(), [](const QRect &a, const QRect &b) { return a.left() < b.left(); });
        return rects;
    }

    std::unique_ptr<QDialog> m_dialog;
};

} // namespace

TEST_F(FocusedScoreViewTest, TheFootballColumnsShareTheWidthTheSheetGets)
{
    const struct
    {
        QSize screen;
        QSize sheet;
        int score;
        int statistics;
    } cases[] = {
        {kLargeScreen, QSize(1221, 790), 760, 460},
        {QSize(1280, 800), QSize(1221, 740), 760, 460},
        {kSmallScreen, QSize(984, 708), 523, 460},
        {QSize(800, 600), QSize(760, 540), 380, 379},
    };
    for (const auto &c : cases) {
        FocusedScoreView *view = open(liveNfl(), c.screen);
        settle(view);
        ASSERT_TRUE(view->showsFootballLayout());
        EXPECT_EQ(m_dialog->size(), c.sheet);
        const QList<QRect> rects = columns(view);
        ASSERT_EQ(rects.size(), 2);
        EXPECT_EQ(rects[0].width(), c.score) << c.screen.width();
        EXPECT_EQ(rects[1].width(), c.statistics) << c.screen.width();
        EXPECT_EQ(rects[0].right() + 1 + 1, rects[1].left()) << "the divider between, no overlap";
        EXPECT_EQ(rects[1].right() + 1, m_dialog->width()) << "the statistics column ends at the sheet's edge";
    }
}

// On a short screen the field gives up height so that the score header
// stays in view; where even its smallest field leaves no room, the score
// column scrolls, with a scroll bar that says so, and opens on the whole
// scores.
TEST_F(FocusedScoreViewTest, TheScoresStayInTheSheetOnShortScreens)
{
    const struct
    {
        QSize screen;
        QSize sheet;
        bool scrolls;
    } cases[] = {
        {QSize(1280, 720), QSize(1221, 660), false},
        {QSize(1024, 768), QSize(984, 708), false},
        {QSize(1366, 768), QSize(1221, 708), false},
        {QSize(1024, 600), QSize(984, 540), true},
        {kLargeScreen, QSize(1221, 790), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.width() << "x" << c.screen.height());
        FocusedScoreView *view = open(liveNfl(), c.screen);
        settle(view);
        ASSERT_TRUE(view->showsFootballLayout());
        EXPECT_EQ(m_dialog->size(), c.sheet);
        auto *header = childOf<ScoreHeader>(view);
        auto *field = childOf<FieldPanelView>(view);
        ASSERT_TRUE(header && field && field->fieldView());
        QScrollArea *column = scrollAreaOf(header);
        ASSERT_TRUE(column);
        const QRect viewport = column->viewport()->rect();
        const int fieldHeight = field->fieldView()->height();
        if (c.screen == kLargeScreen) {
            EXPECT_EQ(fieldHeight, field->fieldView()->heightForWidth(field->fieldView()->width())) << "full height";
        }
        if (c.scrolls) {
            EXPECT_TRUE(waitUntil([&] { return column->verticalScrollBar()->isVisible(); }));
        } else {
            EXPECT_FALSE(column->verticalScrollBar()->isVisible());
        }
        EXPECT_TRUE(waitUntil([&] { return viewport.contains(inViewport(header)); }))
            << "the scores end at " << inViewport(header).bottom() << ", the column at " << viewport.bottom();
        EXPECT_GE(field->fieldView()->height(), 150) << "the field stays readable";
        if (c.scrolls) {
            // Scrolled back up by the user, the column stays there through
            // the sheet's next change.
            QScrollBar *bar = column->verticalScrollBar();
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
            view->controller().setFbMode(1);
            EXPECT_EQ(bar->value(), 0);
        }
    }
}

// A sheet with little to show is as tall as what it shows; one with more
// takes its ideal height, within the screen.
TEST_F(FocusedScoreViewTest, TheSingleColumnIsSizedToItsContent)
{
    FocusedScoreView *view = open(liveNhl(), kLargeScreen);
    settle(view);
    ASSERT_FALSE(view->showsFootballLayout());
    ASSERT_TRUE(waitUntil([&] { return m_dialog->height() < 660; })) << m_dialog->height();
    EXPECT_EQ(m_dialog->width(), 1000);
    EXPECT_LE(m_dialog->minimumHeight(), m_dialog->height());
    QWidget *last = nullptr;
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (scrollAreaOf(w) && w->isVisible() && w->parentWidget() == scrollAreaOf(w)->widget()
            && (!last || w->y() > last->y()))
            last = w;
    }
    ASSERT_TRUE(last);
    const int unused = m_dialog->height() - last->mapTo(m_dialog.get(), QPoint(0, last->height())).y();
    EXPECT_GE(unused, 0) << "everything is in view";
    EXPECT_LE(unused, 4) << "and nothing but it";
}

// On a small screen either layout, with the frame the window manager adds,
// lies inside the screen.
TEST_F(FocusedScoreViewTest, OnASmallScreenTheSheetAndItsFrameFit)
{
    for (const FocusTarget &target : {liveNfl(), scheduledNfl()}) {
        FocusedScoreView *view = open(target, std::nullopt);
        onSmallScreen(view->screenFit());
        settle(view);
        frameArrives(view->screenFit(), m_dialog.get(), kThinFrame);
        const QRect framed = m_dialog->geometry().marginsAdded(kThinFrame);
        EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed << " " << target.id.toStdString();
    }
}

TEST_F(FocusedScoreViewTest, TheSingleColumnIsCappedToTheAvailableArea)
{
    const struct
    {
        std::optional<QSize> screen;
        QSize sheet;
        QSize minimum;
    } cases[] = {
        {kLargeScreen, QSize(1000, 940), QSize(720, 660)},
        {kSmallScreen, QSize(1000, 768), QSize(720, 660)},
        {QSize(900, 500), QSize(900, 500), QSize(720, 500)},
    };
    for (const auto &c : cases) {
        FocusedScoreView *view = open(scheduledNfl(), c.screen);
        settle(view);
        ASSERT_FALSE(view->showsFootballLayout());
        EXPECT_EQ(m_dialog->size(), c.sheet);
        EXPECT_EQ(m_dialog->minimumSize(), c.minimum);
        EXPECT_EQ(m_dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)) << "the column may grow";
    }
}

// A football game that the first pass finds without any in-game data is
// shown as the single column from then on, and the sheet opens at its size.
TEST_F(FocusedScoreViewTest, AFootballGameWithoutInGameDataSwitchesToTheSingleColumn)
{
    FocusedScoreView *view = open(FocusTarget::forGame(liveGame("900001", "Halftime"), Sport::nfl), kSmallScreen);
    EXPECT_TRUE(view->showsFootballLayout());
    EXPECT_EQ(columns(view).size(), 2);
    EXPECT_FALSE(m_dialog->isVisible()) << "opens once its first pass is laid out";

    settle(view);
    EXPECT_FALSE(view->showsFootballLayout());
    EXPECT_FALSE(view->shownSlots().isEmpty());
    EXPECT_TRUE(columns(view).isEmpty());
    EXPECT_EQ(m_dialog->width(), 1000);
    EXPECT_LE(m_dialog->height(), 768);
    EXPECT_EQ(m_dialog->minimumSize(), QSize(720, std::min(660, m_dialog->height())));
    EXPECT_EQ(m_dialog->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(FocusedScoreViewTest, PagesOpenAsSheetsThatReplaceEachOtherAndANestedGameFitsTheSameArea)
{
    FocusedScoreView *view = open(liveNfl(), kSmallScreen);
    settle(view);
    const auto sheets = [&] {
        QList<QDialog *> open;
        for (QDialog *d : m_dialog->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
            if (d->isVisible())
                open.append(d);
        }
        return open;
    };

    view->controller().openTeam(QStringLiteral("3"), QStringLiteral("CHI"), QString());
    ASSERT_EQ(sheets().size(), 1);
    EXPECT_TRUE(sheets().first()->findChild<TeamPageView *>());
    EXPECT_EQ(sheets().first()->windowModality(), Qt::WindowModal);

    // A game chosen on the team page replaces the team page with a nested
    // game sheet in the same accent, fitted into the same area.
    view->controller().openGameFromTeam(liveNba());
    ASSERT_TRUE(waitUntil([&] { return sheets().size() == 1 && sheets().first()->findChild<FocusedScoreView *>(); }));
    auto *nested = sheets().first()->findChild<FocusedScoreView *>();
    ASSERT_TRUE(nested);
    EXPECT_FALSE(sheets().first()->findChild<TeamPageView *>());
    EXPECT_EQ(nested->accent(), view->accent());
    EXPECT_EQ(nested->availableArea(), std::optional<QSize>(kSmallScreen));
    settle(nested);
    EXPECT_EQ(sheets().first()->width(), 1000);
    EXPECT_LE(sheets().first()->height(), 768);

    // Its own close button closes it and tells the outer sheet.
    emit nested->closeRequested();
    ASSERT_TRUE(waitUntil([&] { return sheets().isEmpty(); }));
    EXPECT_FALSE(view->state().focusFromTeam.has_value());
}

// A maximised sheet has the size its window manager gave it: what a pass
// brings scrolls inside it, and the sheet stays maximised.
TEST_F(FocusedScoreViewTest, AMaximisedSheetIsNotResizedWhenItsContentChanges)
{
    // The first pass waits for its summary until the sheet is maximised.
    const QString summary = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/summary");
    const std::optional<QByteArray> body = backend().servedDocument(summary, QStringLiteral("event=401772610"));
    ASSERT_TRUE(body.has_value());
    backend().respond(summary, Response::json(*body).heldBack(), 1);
    FocusedScoreView *view = open(scheduledNfl(), kLargeScreen, true);
    ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1 && m_dialog->isVisible(); }));
    const QSize opened = m_dialog->size();
    m_dialog->showMaximized();
    ASSERT_TRUE(waitUntil([&] { return m_dialog->size() != opened; })) << "maximised";
    const QSize maximised = m_dialog->size();

    backend().releaseHeld();
    settle(view);
    ASSERT_FALSE(view->state().pre.venueName.isEmpty()) << "the pass brought the pregame sections";
    EXPECT_EQ(m_dialog->size(), maximised);
    EXPECT_TRUE(m_dialog->windowState() & Qt::WindowMaximized);
}
