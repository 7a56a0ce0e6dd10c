/*
 * Tests the main window's content view against a fixture backend: accent changes repainting kept
 * cards, boards shown during an outage, glass switching the window's alpha channel in place,
 * favourites resorting the board, sheets fitting a small screen, game sheets sizing and blocking
 * the window, keyboard navigation, the mode picker, the tab glow and widget backgrounds. Each case
 * gets a fresh ContentView from the ContentViewTest fixture and drives it through its
 * MainWindowController. After each change it calls settle() before checking widgets, pixels or
 * geometry. Screen fitting is checked with helpers from BackendTest such as onSmallScreen,
 * frameArrives and shownAtTheEnd.
 */
#include "BackendTest.h"

#include "AccentSettings.h"
#include "AdaptiveGrid.h"
#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "AppGroupStore.h"
#include "BoardView.h"
#include "CalendarTexts.h"
#include "CalendarView.h"
#include "Clock.h"
#include "ContentView.h"
#include "FavoritesStore.h"
#include "FocusedScoreView.h"
#include "FootballWeekView.h"
#include "GlassSetting.h"
#include "ScreenFit.h"
#include "GlowLayer.h"
#include "HeaderBar.h"
#include "LeagueFavoritesModel.h"
#include "Outages.h"
#include "ScoreCard.h"
#include "ScoresModel.h"
#include "SettingsView.h"
#include "SmallScreen.h"
#include "TabStrip.h"
#include "TappableCard.h"
#include "UpcomingCard.h"

#include <QApplication>
#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>
#include <functional>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>
#include <QWindow>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

// Fixture giving each case its own 960x700 ContentView over a temporary app group root, so data
// stored by one case does not reach the next.
class ContentViewTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // The temporary directory must exist before it becomes the store root; an assertion
        // failing here ends SetUp before any view is made.
        ASSERT_TRUE(m_dir.isValid());
        AppGroupStore::setRootForTesting(m_dir.path());
        // Lime is the starting accent the accent and glow tests measure against; it is set before
        // the view is made, so the first board is painted in it.
        AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
        view = std::make_unique<ContentView>();
        // A fixed size keeps card layout and the pixel positions the tests read the same from case
        // to case.
        view->resize(960, 700);
        view->show();
        // settle asserts, so a board that never finishes loading fails SetUp and the case body
        // does not run.
        settle();
    }

    void TearDown() override
    {
        // The view goes first, while the store root it was made over still points at the temporary
        // directory; then glass, accent and root are put back.
        view.reset();
        // Glass off is what GlassSwitchesTheWindowsAlphaChannelInPlace asserts at its start.
        GlassSetting::instance().setValue(false);
        AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
        AppGroupStore::setRootForTesting(QString());
        BackendTest::TearDown();
    }

    void settle()
    {
        // The Today board makes its cards below the fold after its first paint.
        ASSERT_TRUE(waitUntil([this] {
            // When a league board is shown the cast gives null, and the second term is true at
            // once: only Today has a second step that builds its cards below the fold.
            const auto *board = qobject_cast<AllBoardView *>(view->board());
            return !view->controller().isLoading() && !(board && board->waitsForRest());
        }));
        // One more event pass lets layouts and repaints queued by the last update run before a
        // test grabs or reads widgets.
        QCoreApplication::processEvents();
    }

    static QColor accentColor(AccentChoice::Value value) { return AccentChoice(value).color(); }

    // Pixels of `image` within a few levels of `color`.
    static int pixelsNear(const QImage &image, const QColor &color)
    {
        // Each of the three channels must differ by less than 12; e.g. against (255,0,128),
        // (245,10,120) counts and (240,0,128) does not. Alpha is not compared.
        int count = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - color.red()) < 12 && std::abs(c.green() - color.green()) < 12
                    && std::abs(c.blue() - color.blue()) < 12)
                    ++count;
            }
        }
        return count;
    }

    std::unique_ptr<ContentView> view;

private:
    // Owned by the fixture, so the directory and what was written to it are removed when the case
    // ends, after TearDown has cleared the store root.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(ContentViewTest, AnAccentChangeRepaintsTheShownBoardsCardsInTheNewColour)
{
    auto *board = qobject_cast<AllBoardView *>(view->board());
    ASSERT_NE(board, nullptr);
    // Only the board face has card grids; another face would leave nothing to grab.
    ASSERT_EQ(board->face(), AllBoardView::Face::board);
    const QString liveId = board->liveGrid()->ids().first();
    auto *live = board->liveGrid()->widgetAs<ScoreCard>(liveId);
    auto *upcoming = board->upcomingGrid()->widgetAs<UpcomingCard>(board->upcomingGrid()->ids().first());
    ASSERT_TRUE(live && upcoming);
    const QColor pink = accentColor(AccentChoice::pink);
    // Baseline: under lime the live card has no pink pixels, so pink counted after the switch
    // comes from the switch.
    EXPECT_EQ(pixelsNear(live->grab().toImage(), pink), 0);

    AccentSettings::instance().setAccentRaw(QStringLiteral("pink"));
    // The same cards, kept, in the new colour.
    EXPECT_EQ(board->liveGrid()->widgetAs<ScoreCard>(liveId), live);
    // The same pointer shows the card was kept and recoloured, not rebuilt.
    EXPECT_EQ(live->accent(), pink);
    EXPECT_EQ(upcoming->accent(), pink);
    // More than 20 near-pink pixels and none near lime means the card actually repainted, not only
    // stored the new accent.
    EXPECT_GT(pixelsNear(live->grab().toImage(), pink), 20);
    EXPECT_EQ(pixelsNear(live->grab().toImage(), accentColor(AccentChoice::lime)), 0);

    // A later poll keeps them in it, and a board made later starts in it.
    view->controller().refresh();
    settle();
    EXPECT_EQ(board->liveGrid()->widgetAs<ScoreCard>(liveId)->accent(), pink);
    view->controller().selectTab(AppTab::sport(Sport::nhl));
    settle();
    auto *league = qobject_cast<BoardView *>(view->board());
    ASSERT_NE(league, nullptr);
    EXPECT_EQ(league->accent(), pink);
    // Changed again while a league board is shown, so a board made after the first change also
    // follows later ones.
    AccentSettings::instance().setAccentRaw(QStringLiteral("vice"));
    const auto *card = league->liveGrid()->widgetAs<ScoreCard>(league->liveGrid()->ids().first());
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->accent(), accentColor(AccentChoice::vice));
    EXPECT_EQ(league->accent(), accentColor(AccentChoice::vice));
}

// Whatever the fault, a board returned to during an outage shows what it
// showed when it was left, marked offline with its age, exactly as it does
// when left open: Today with its finals, and a league board too.
TEST_F(ContentViewTest, ABoardReturnedToDuringAnOutageKeepsWhatItShowed)
{
    MainWindowController &controller = view->controller();
    // Asserts the shown board is on its board face and returns its live grid's ids for either
    // board type; any other board gives an empty list.
    const auto cardIds = [this] {
        auto *board = qobject_cast<GameBoard *>(view->board());
        EXPECT_TRUE(board && board->face() == GameBoard::Face::board);
        const auto *today = qobject_cast<AllBoardView *>(board);
        const auto *league = qobject_cast<BoardView *>(board);
        return today ? today->liveGrid()->ids() : league ? league->liveGrid()->ids() : QStringList();
    };
    // False when the board has no ScoreCard, so an empty board cannot pass as offline.
    const auto cardsLookOffline = [this] {
        const QList<ScoreCard *> cards = view->board()->findChildren<ScoreCard *>();
        return !cards.isEmpty() && std::all_of(cards.begin(), cards.end(), [](ScoreCard *c) { return c->isOffline(); });
    };
    controller.selectTab(AppTab::sport(Sport::nfl));
    settle();
    const QStringList nfl = cardIds();
    ASSERT_FALSE(nfl.isEmpty());
    controller.selectTab(AppTab::live());
    settle();
    const QStringList today = cardIds();
    ASSERT_FALSE(today.isEmpty());
    // Finals come after the cards, so Today's are waited for before being recorded.
    ASSERT_TRUE(waitUntil([this] { return !qobject_cast<AllBoardView *>(view->board())->finals().isEmpty(); }));
    const QList<FinalEntry> finals = qobject_cast<AllBoardView *>(view->board())->finals();

    // Every outage is checked against the same recorded boards; each iteration ends with endOutage
    // and a refresh so the next one starts online.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        controller.refresh();
        settle();
        ASSERT_TRUE(controller.isOffline());
        const QString marker = view->header()->status()->offlineText();
        // An answer that cannot be read, or an error status, is no network
        // fault, and says so.
        const QString failure = QString::fromUtf8(outage.named);
        // The header text begins with the outage's own wording, then the separator and the age, so
        // each kind of fault reads differently.
        ASSERT_TRUE(marker.startsWith(failure + QStringLiteral(" \u00B7 updated "))) << marker.toStdString();

        // Leaving for another league and coming back makes Today show again with no network answer
        // to fill it.
        controller.selectTab(AppTab::sport(Sport::nba));
        settle();
        controller.selectTab(AppTab::live());
        settle();
        EXPECT_EQ(cardIds(), today);
        EXPECT_TRUE(cardsLookOffline());
        EXPECT_EQ(qobject_cast<AllBoardView *>(view->board())->finals(), finals);
        // The same marker text after the return, so the age shown is that of the kept data.
        EXPECT_EQ(view->header()->status()->offlineText(), marker);

        controller.selectTab(AppTab::sport(Sport::nfl));
        settle();
        EXPECT_EQ(cardIds(), nfl);
        EXPECT_TRUE(cardsLookOffline());
        // Only the prefix is checked here: the NFL board's age may differ from Today's.
        EXPECT_TRUE(view->header()->status()->offlineText().startsWith(failure + QStringLiteral(" \u00B7 updated ")));

        // Once the backend answers again, a refresh clears the offline state, and going back to
        // Today must not bring it back.
        endOutage(backend());
        controller.refresh();
        settle();
        EXPECT_FALSE(controller.isOffline());
        controller.selectTab(AppTab::live());
        settle();
        EXPECT_FALSE(controller.isOffline());
    }
}

// Only glass needs a window with an alpha channel. Switching it makes the
// native window again, which must not look to the window like the user
// closing and reopening it: the tab, the board, the polling model and an
// open sheet stay.
TEST_F(ContentViewTest, GlassSwitchesTheWindowsAlphaChannelInPlace)
{
    // Starting without glass makes the first switch turn alpha on.
    ASSERT_FALSE(GlassSetting::instance().value());
    ASSERT_NE(view->windowHandle(), nullptr);
    EXPECT_FALSE(view->windowHandle()->requestedFormat().hasAlpha());
    const AppTab nhl = AppTab::sport(Sport::nhl);
    view->controller().selectTab(nhl);
    settle();
    view->controller().setShowSettings(true);
    QCoreApplication::processEvents();
    // A QPointer becomes null if the sheet is destroyed, so a sheet rebuilt by the switch fails
    // the check in the loop.
    const QPointer<QDialog> sheet = view->sheet(SheetKind::settings);
    ASSERT_TRUE(sheet && sheet->isVisible());
    // Comparing against this pointer proves the same board widget, not a new one in its place.
    const QPointer<QWidget> board = view->board();
    const QRect frame = view->geometry();
    // The NHL model is the one polling; the loop checks it keeps polling and the all-sports model
    // stays stopped.
    ASSERT_TRUE(view->controller().model().timer()->isActive());

    // On, off and on again, each switch making the native window again.
    for (const bool glass : {true, false, true}) {
        GlassSetting::instance().setValue(glass);
        ASSERT_NE(view->windowHandle(), nullptr);
        EXPECT_EQ(view->windowHandle()->requestedFormat().hasAlpha(), glass);
        EXPECT_TRUE(view->isVisible());
        EXPECT_EQ(view->geometry(), frame);
        EXPECT_EQ(view->controller().selectedTab(), nhl);
        EXPECT_EQ(view->board(), board.data());
        EXPECT_TRUE(view->controller().model().timer()->isActive());
        EXPECT_FALSE(view->controller().allModel().timer()->isActive());
        EXPECT_TRUE(sheet && sheet->isVisible());
    }
}

TEST_F(ContentViewTest, AFavouriteStarredInSettingsResortsTheShownBoardAtOnce)
{
    auto *board = qobject_cast<AllBoardView *>(view->board());
    ASSERT_NE(board, nullptr);
    const QStringList before = board->liveGrid()->ids();
    // At least two cards, so the last moving to the front is a visible reorder.
    ASSERT_GE(before.size(), 2);
    const QString last = before.last();
    auto *card = board->liveGrid()->widgetAs<ScoreCard>(last);
    // The model entry of the last card gives its sport and home team for the favourite.
    const AllSportsModel::LiveGame *entry = nullptr;
    for (const auto &game : view->controller().allModel().games()) {
        if (game.id == last)
            entry = &game;
    }
    ASSERT_NE(entry, nullptr);

    // A separate favourites model for the game's sport; its toggle must reach the shown board with
    // no poll, as the next checks assert.
    LeagueFavoritesModel row(entry->sport);
    row.toggleFavorite({entry->game.homeID, entry->game.homeAbbr, entry->game.homeAbbr, QString()});
    // No poll in between: the board re-ordered on the change itself.
    EXPECT_EQ(board->liveGrid()->ids().first(), last);
    // The same card pointer: the card moved in the grid rather than being remade.
    EXPECT_EQ(board->liveGrid()->widgetAs<ScoreCard>(last), card);

    // Toggling the same team again removes the favourite and must restore the original order
    // exactly.
    row.toggleFavorite({entry->game.homeID, entry->game.homeAbbr, entry->game.homeAbbr, QString()});
    EXPECT_EQ(board->liveGrid()->ids(), before);
}

// The settings sheet, with the frame the window manager adds, lies inside a
// small screen, and its list scrolls to its end.
TEST_F(ContentViewTest, TheSettingsSheetAndItsFrameFitASmallScreen)
{
    view->controller().setShowSettings(true);
    QCoreApplication::processEvents();
    QDialog *sheet = view->sheet(SheetKind::settings);
    ASSERT_NE(sheet, nullptr);
    auto *settings = sheet->findChild<SettingsView *>();
    ASSERT_NE(settings, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !settings->screenFit().settling(); }));
    onSmallScreen(settings->screenFit());
    frameArrives(settings->screenFit(), sheet, kThinFrame);
    const QRect framed = sheet->geometry().marginsAdded(kThinFrame);
    EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;
    // Only the height is cut to the screen; the width stays the sheet's declared width.
    EXPECT_EQ(sheet->width(), SettingsView::sheetSize.width());
    // kThinFrame is thinner than the room kept for a frame, so the sheet keeps the height it
    // opened with: the screen's height less that room.
    EXPECT_EQ(sheet->height(), kLaptopScreen.height() - assumedWindowFrame.top() - assumedWindowFrame.bottom())
        << "as tall as the room kept for a frame lets it";

    auto *scroll = settings->findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    // The lowest piece of the scrolled content must come into view when the list is scrolled to
    // its end.
    const QWidget *last = lowestPiece(scroll->widget());
    ASSERT_NE(last, nullptr);
    EXPECT_TRUE(shownAtTheEnd(scroll, last));
}

// The month calendar and the week's football, with the frame the window
// manager adds, lie inside a small screen (the calendar asks for 1120x920
// where there is room), and scroll to their last line: the grid's last week,
// the week's last game.
TEST_F(ContentViewTest, TheCalendarSheetsAndTheirFrameFitASmallScreen)
{
    // A month of five weeks, and a week full of games.
    const QDateTime now(QDate(2026, 12, 16), QTime(17, 0), QTimeZone::utc());
    // Backend and app clock share one instant, so served dates and the view's idea of today agree.
    backend().setNow(now);
    const ScopedClock clock(now);
    MainWindowController &controller = view->controller();
    // Both sheets go through the same checks; show opens or closes each through the controller.
    const struct
    {
        SheetKind kind;
        std::function<void(bool)> show;
    } sheets[] = {{SheetKind::calendar, [&controller](bool on) { controller.setShowCalendar(on); }},
                  {SheetKind::football, [&controller](bool on) { controller.setShowFootball(on); }}};
    for (const auto &s : sheets) {
        // Traced by the enum's integer value.
        SCOPED_TRACE(int(s.kind));
        s.show(true);
        QCoreApplication::processEvents();
        QDialog *sheet = view->sheet(s.kind);
        ASSERT_NE(sheet, nullptr);
        ScreenFit *fit = screenFitIn(sheet);
        ASSERT_NE(fit, nullptr);
        ASSERT_TRUE(waitUntil([&] { return !fit->settling(); }));
        onSmallScreen(*fit);
        frameArrives(*fit, sheet, kThinFrame);
        const QRect framed = sheet->geometry().marginsAdded(kThinFrame);
        EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;
        EXPECT_EQ(sheet->height(), kLaptopScreen.height() - assumedWindowFrame.top() - assumedWindowFrame.bottom())
            << "as tall as the room kept for a frame lets it";

        QScrollArea *scroll = nullptr;
        std::optional<QRect> lastLine;
        if (auto *calendar = sheet->findChild<CalendarView *>()) {
            ASSERT_TRUE(waitUntil([&] { return !calendar->isLoading(); }));
            auto *grid = calendar->findChild<MonthGrid *>();
            ASSERT_NE(grid, nullptr);
            // The grid is the scroll area's widget, so its parent is the viewport and the
            // viewport's parent is the area.
            scroll = qobject_cast<QScrollArea *>(grid->parentWidget()->parentWidget());
            // monthWeeks gives the month's row count; the last row's column 6 is its last cell.
            const qsizetype weeks = calendar::monthWeeks(calendar::startOfMonth(now)).size();
            lastLine = grid->cellRect(int(weeks) - 1, 6).toAlignedRect();
        } else {
            auto *week = sheet->findChild<FootballWeekView *>();
            ASSERT_NE(week, nullptr);
            ASSERT_TRUE(waitUntil([&] { return !week->isLoading(); }));
            auto *list = week->findChild<FootballWeekList *>();
            ASSERT_NE(list, nullptr);
            scroll = qobject_cast<QScrollArea *>(list->parentWidget()->parentWidget());
            // For the week list, the last line is its final pixel row at its preferred height.
            lastLine = QRect(0, list->sizeHint().height() - 1, list->width(), 1);
        }
        ASSERT_NE(scroll, nullptr);
        // Until the scroll bar has a range there is nothing to scroll, and the end check would say
        // nothing.
        ASSERT_TRUE(waitUntil([&] { return scroll->verticalScrollBar()->maximum() > 0; }));
        EXPECT_TRUE(shownAtTheEnd(scroll, scroll->widget(), lastLine));
        // Closed before the next sheet opens, so one sheet shows at a time.
        s.show(false);
        QCoreApplication::processEvents();
    }
}

TEST_F(ContentViewTest, LargeSheetsNeverOpenBeyondTheScreen)
{
    const QSize available = view->screen()->availableGeometry().size();
    // Each dimension is bounded by the screen's available size; e.g. on a 1366x728 area, 1120x920
    // becomes 1120x728. With no screen the size comes back as asked.
    EXPECT_EQ(fitToScreen(QSize(1120, 920), view->screen()), QSize(1120, 920).boundedTo(available));
    EXPECT_EQ(fitToScreen(QSize(1120, 920), nullptr), QSize(1120, 920));

    view->controller().setShowFootball(true);
    QDialog *sheet = view->sheet(SheetKind::football);
    ASSERT_NE(sheet, nullptr);
    // The sheet's minimum size stays within the screen, so it can always be made to fit.
    EXPECT_LE(sheet->minimumWidth(), available.width());
    EXPECT_LE(sheet->minimumHeight(), available.height());
    view->controller().setShowFootball(false);
}

// A sheet of a game to come opens once its first pass is laid out, whole
// and centred over the window, and its next pass, which brings more to
// show, neither grows nor moves it: what it adds scrolls inside.
TEST_F(ContentViewTest, AGameSheetToComeOpensAtTheSizeOfItsFirstPassAndStaysPut)
{
    // The first pass finds only the game's header; the next, its preview.
    const QString summary = QStringLiteral("/api/up/apis/site/v2/sports/basketball/mens-college-basketball/summary");
    const std::optional<QByteArray> preview = backend().servedDocument(summary, QStringLiteral("event=401715203"));
    ASSERT_TRUE(preview.has_value());
    // Keeping only the header key makes the first answer lay out just the game's header.
    QJsonObject header = QJsonDocument::fromJson(*preview).object();
    for (const QString &key : header.keys()) {
        if (key != QStringLiteral("header"))
            header.remove(key);
    }
    // The first request gets the header alone and the next gets the full preview, giving two
    // passes with more in the second.
    backend().respondWithSequence(summary, {QJsonDocument(header).toJson(), *preview});

    const QRect screen(0, 0, 2560, 1440);
    view->move(800, 300);
    UpcomingGame upcoming;
    upcoming.id = QStringLiteral("401715203");
    upcoming.awayAbbr = QStringLiteral("UCLA");
    upcoming.homeAbbr = QStringLiteral("GONZ");
    view->controller().openGame(FocusTarget::forUpcoming(upcoming, Sport::ncaam));
    QDialog *sheet = view->sheet(SheetKind::focus);
    ASSERT_NE(sheet, nullptr);
    auto *game = sheet->findChild<FocusedScoreView *>();
    ASSERT_NE(game, nullptr);
    game->screenFit().setStandIn(ScreenStandIn{screen, kThinFrame});
    // However long the first pass takes here.
    game->setOpenWait(std::chrono::minutes(1));
    // A 50 ms poll brings the second pass soon after the first.
    game->controller().setPollInterval(std::chrono::milliseconds(50));

    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
    QCoreApplication::processEvents();
    const QRect opened = sheet->geometry();
    const QList<DetailSlot> first = game->shownSlots();
    // The framed sheet's centre against the window's framed centre; one pixel is allowed for
    // halving odd sizes.
    const QPoint offset = opened.marginsAdded(kThinFrame).center() - view->frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << "centred over the window, off by " << offset.x() << "," << offset.y();
    // Whole: nothing of the first pass lies below the sheet's edge.
    auto *column = game->findChild<QScrollArea *>();
    ASSERT_NE(column, nullptr);
    // No scroll bar on the first pass means the sheet was sized to hold all of it.
    EXPECT_FALSE(column->verticalScrollBar()->isVisible()) << sheet->height();

    // The shown slots changing means the second pass has been applied.
    ASSERT_TRUE(waitUntil([&] { return game->shownSlots() != first; })) << "the next pass brings more";
    const auto scrolls = [&] {
        // Looked up again on each try, in case the next pass replaces the column.
        column = game->findChild<QScrollArea *>();
        return column && column->widget()->sizeHint().height() > column->viewport()->height();
    };
    EXPECT_TRUE(waitUntil(scrolls)) << "which scrolls inside";
    EXPECT_EQ(sheet->geometry(), opened) << "its next pass neither grows nor moves it";
}

// While a game sheet waits for its first pass, the window takes no clicks
// and no keys, as once the sheet shows: a click on the calendar would open a
// second sheet under it. Once the sheet has opened and closed, or was closed
// before it opened, the window takes them again.
TEST_F(ContentViewTest, AGameSheetWaitingForItsFirstPassBlocksTheWindowAsItWill)
{
    const QString summary = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/summary");
    const std::optional<QByteArray> body = backend().servedDocument(summary, QStringLiteral("event=401772610"));
    ASSERT_TRUE(body.has_value());
    MainWindowController &controller = view->controller();
    QWidget *calendar = nullptr;
    // The header's Calendar button is found by its accessible name.
    for (auto *button : view->header()->findChildren<ToolbarButton *>()) {
        if (button->accessibleName() == QStringLiteral("Calendar"))
            calendar = button;
    }
    ASSERT_NE(calendar, nullptr);
    // The window must be active for its key presses and clicks to count; waits until it is.
    const auto takeTheKeyboard = [&] {
        view->activateWindow();
        return waitUntil([&] { return QApplication::activeWindow() == view.get(); });
    };
    // Ctrl+F sent to the window; reports whether the search sheet opened.
    const auto search = [&] {
        QTest::keyClick(view.get(), Qt::Key_F, Qt::ControlModifier);
        QCoreApplication::processEvents();
        return controller.sheets().showSearch;
    };
    const auto clickCalendar = [&] {
        QTest::mouseClick(calendar, Qt::LeftButton);
        QCoreApplication::processEvents();
        return controller.sheets().showCalendar;
    };
    for (const bool opens : {true, false}) {
        SCOPED_TRACE(opens ? "opened" : "closed before it opened");
        ASSERT_TRUE(takeTheKeyboard());
        // One answer to the summary is held back, so the game sheet stays waiting for its first
        // pass.
        backend().respond(summary, Response::json(*body).heldBack(), 1);
        UpcomingGame upcoming;
        upcoming.id = QStringLiteral("401772610");
        upcoming.awayAbbr = QStringLiteral("KC");
        upcoming.homeAbbr = QStringLiteral("DEN");
        controller.openGame(FocusTarget::forUpcoming(upcoming, Sport::nfl));
        QPointer<QDialog> sheet = view->sheet(SheetKind::focus);
        ASSERT_NE(sheet, nullptr);
        // A minute's wait stops the sheet opening on its own before the held answer is released.
        sheet->findChild<FocusedScoreView *>()->setOpenWait(std::chrono::minutes(1));
        // The request must have reached the backend and be held before input is tried.
        ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1; }));

        EXPECT_FALSE(search());
        EXPECT_FALSE(clickCalendar());
        ASSERT_FALSE(sheet->isVisible()) << "still waiting";
        if (opens) {
            backend().releaseHeld();
            ASSERT_TRUE(waitUntil([&] { return sheet->isVisible(); }));
        }
        // In the closed-before-open path the sheet is closed without ever having shown.
        controller.closeGame();
        ASSERT_TRUE(waitUntil([&] { return !sheet || !sheet->isVisible(); }));
        // The held answer now arrives at a closed sheet; the window must take input all the same.
        backend().releaseHeld();

        ASSERT_TRUE(takeTheKeyboard());
        EXPECT_TRUE(search()) << "the window takes keys again";
        // Closed so the calendar click below does not land under the search sheet.
        controller.setShowSearch(false);
        ASSERT_TRUE(takeTheKeyboard());
        EXPECT_TRUE(clickCalendar()) << "and clicks";
        controller.setShowCalendar(false);
        QCoreApplication::processEvents();
    }
}

// With the keyboard alone: Tab goes from the header's buttons over the
// competition chips to the first game card of Today, each stop showing that
// it has the keyboard; Return opens the card's game, Escape closes it.
TEST_F(ContentViewTest, TheKeyboardAloneOpensAGameFromTodayAndEveryStopShowsIt)
{
    view->activateWindow();
    ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == view.get(); }));
    // Keys go to the focused widget, or to the active window when nothing has focus yet.
    const auto press = [](Qt::Key key) {
        QWidget *at = QApplication::focusWidget();
        QTest::keyClick(at ? at : QApplication::activeWindow(), key);
        QCoreApplication::processEvents();
    };

    TappableCard *card = nullptr;
    QPointer<QWidget> previous;
    QImage previousFocused;
    // At most 60 Tab presses, stopping at the first TappableCard.
    for (int i = 0; i < 60 && !card; ++i) {
        press(Qt::Key_Tab);
        QWidget *stop = QApplication::focusWidget();
        ASSERT_NE(stop, nullptr);
        // A stop's image while focused must differ from its image once focus has moved on; equal
        // images mean it showed nothing of the keyboard.
        if (previous && previous != stop) {
            EXPECT_NE(previous->grab().toImage(), previousFocused)
                << "a " << previous->metaObject()->className() << " shows nothing of the keyboard";
        }
        previous = stop;
        previousFocused = stop->grab().toImage();
        card = qobject_cast<TappableCard *>(stop);
    }
    ASSERT_NE(card, nullptr) << "Tab never reaches a game card";
    const auto *board = qobject_cast<AllBoardView *>(view->board());
    ASSERT_NE(board, nullptr);
    // Today's first card is in the live grid, or in the upcoming grid when there are no live
    // games.
    const AdaptiveGrid *first = board->liveGrid()->count() > 0 ? board->liveGrid() : board->upcomingGrid();
    EXPECT_EQ(card, first->widget(first->ids().first())) << "the first card as the board reads";

    press(Qt::Key_Return);
    const auto &opened = view->controller().sheets().focus;
    ASSERT_TRUE(opened.has_value()) << "Return opens the card's game";
    // The opened game's id must match the card's, whichever card type it is.
    if (auto *score = qobject_cast<ScoreCard *>(card)) {
        EXPECT_EQ(opened->id, score->game().id);
    } else if (auto *upcoming = qobject_cast<UpcomingCard *>(card)) {
        EXPECT_EQ(opened->id, upcoming->game().id);
    }
    QPointer<QDialog> sheet = view->sheet(SheetKind::focus);
    ASSERT_NE(sheet, nullptr);
    // The sheet must be shown and active for Escape to reach it.
    ASSERT_TRUE(waitUntil([&] { return sheet->isVisible() && QApplication::activeWindow() == sheet; }));

    press(Qt::Key_Escape);
    EXPECT_TRUE(waitUntil([&] { return !view->controller().sheets().focus; })) << "Escape closes it";
}

TEST_F(ContentViewTest, TheModePickerEasesToTheNewMode)
{
    view->controller().selectTab(AppTab::sport(Sport::nfl));
    settle();
    ModePicker *picker = view->modePicker();
    ASSERT_EQ(picker->modes(), (QList<BoardMode>{BoardMode::scores, BoardMode::standings, BoardMode::ffl}));
    // The selected mode has emphasis 1, the others 0.
    EXPECT_EQ(picker->emphasis(0), 1.0);

    view->controller().setBoardMode(BoardMode::standings);
    // Read right after the change, the mode is still easing: the new one below 1, the old above 0.
    EXPECT_LT(picker->emphasis(1), 1.0);
    EXPECT_GT(picker->emphasis(0), 0.0);
    // Thirty seconds is room for a slow machine to finish the easing.
    ASSERT_TRUE(waitUntil([&] { return picker->emphasis(1) == 1.0; }, std::chrono::seconds(30)));
    EXPECT_EQ(picker->emphasis(0), 0.0);

    // Another league's modes show at once.
    view->controller().selectTab(AppTab::sport(Sport::cfb));
    // Looked up by index because the new league's list of modes may differ; the selected mode is
    // at full emphasis with no easing.
    EXPECT_EQ(picker->emphasis(picker->modes().indexOf(BoardMode::standings)), 1.0);
    // Lets the new league's board finish loading before the case ends.
    settle();
}

TEST_F(ContentViewTest, TheSelectedTabsGlowSpreadsOverTheHeaderUnderANeonTheme)
{
    TabStrip *strip = view->tabStrip();
    // The fourth tab is used, so at least four are needed.
    ASSERT_GE(strip->buttons().size(), 4);
    TabButton *tab = strip->buttons().at(3);
    view->controller().selectTab(tab->tab());
    settle();

    // Just above the capsule, in the header: nothing but the window under lime,
    // the tab's pink-magenta glow under vice.
    const QPoint above = tab->mapTo(view.get(), QPoint(tab->width() / 2, 0)) - QPoint(0, 4);
    ASSERT_LT(above.y(), view->tabStrip()->y());
    const QColor plain = view->grab().toImage().pixelColor(above);
    // Under lime the glow layer does not paint for the tab, so this pixel is the plain window.
    EXPECT_FALSE(GlowLayer::paintsFor(tab));

    AccentSettings::instance().setAccentRaw(QStringLiteral("vice"));
    EXPECT_TRUE(GlowLayer::paintsFor(tab));
    const QColor glowing = view->grab().toImage().pixelColor(above);
    // Under vice the same pixel gains more than 15 in red and is redder than green.
    EXPECT_GT(glowing.red(), plain.red() + 15);
    EXPECT_GT(glowing.red(), glowing.green());
}

TEST_F(ContentViewTest, NothingInTheWindowPaintsOverTheBackdrop)
{
    // Today and a league board, so both board types are checked.
    for (const AppTab &tab : {AppTab::live(), AppTab::sport(Sport::nhl)}) {
        view->controller().selectTab(tab);
        settle();
        for (QWidget *widget : view->findChildren<QWidget *>()) {
            // Only child widgets shown in the window; top-level widgets such as sheets are
            // skipped.
            if (!widget->isWindow() && widget->isVisibleTo(view.get())) {
                EXPECT_FALSE(widget->autoFillBackground()) << widget->metaObject()->className();
            }
        }
    }
}
