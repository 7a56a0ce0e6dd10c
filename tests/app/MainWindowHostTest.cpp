#include "BackendTest.h"

#include "AccentSettings.h"
#include "AdaptiveGrid.h"
#include "AllSportsModel.h"
#include "ClientRequests.h"
#include "ContentView.h"
#include "FocusedScoreView.h"
#include "MBGameCard.h"
#include "MainWindowHost.h"
#include "MenuBarView.h"
#include "ScoresModel.h"
#include "SmallScreen.h"
#include "WidgetCenter.h"

#include <QAbstractButton>
#include <QDialog>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <optional>

using namespace orvanta;

class MainWindowHostTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Each case starts as a first start, not where an earlier one left
        // its window.
        QSettings().remove(QStringLiteral("mainWindow"));
    }

    // The Today model's requests since the client's last emplace(): for
    // the whole board, past any cache (the rankings board's finals ask for
    // the same document through the cache).
    int todayModelRequests() const { return client->madePastCache(QStringLiteral("/v1/board")); }

    std::optional<ClientRequests> client{std::in_place};
};

TEST_F(MainWindowHostTest, AClosedWindowIsGoneAndReopensOnTodayWithOneModelPolling)
{
    AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
    MainWindowHost host;
    QPointer<ContentView> first = host.open();
    ASSERT_TRUE(first);
    EXPECT_EQ(host.open(), first.data()) << "an open window is brought forward, not doubled";
    // The board's first load, sent while the window was made, is not sent
    // again when it shows.
    ASSERT_TRUE(waitUntil([&] { return !first->controller().isLoading(); }));
    EXPECT_EQ(todayModelRequests(), 1);

    first->controller().selectTab(AppTab::sport(Sport::nhl));
    first->controller().setBoardMode(BoardMode::standings);
    first->controller().setShowSettings(true);
    first->close();
    ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(host.window(), nullptr);

    client.emplace();
    const int reloadsBefore = WidgetCenter::reloadRequestsForTesting();
    QSignalSpy settled(&host, &MainWindowHost::windowSettled);
    ContentView *second = host.open();
    ASSERT_NE(second, nullptr);
    MainWindowController &controller = second->controller();
    EXPECT_TRUE(controller.selectedTab().isLive());
    EXPECT_EQ(controller.boardMode(), BoardMode::scores);
    EXPECT_FALSE(controller.sheets().showSettings);
    EXPECT_TRUE(controller.allModel().timer()->isActive());
    EXPECT_FALSE(controller.model().timer()->isActive());
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));

    // So is a reopened window's; the widgets' reload waited for its board.
    EXPECT_EQ(todayModelRequests(), 1);
    ASSERT_TRUE(waitUntil([&] { return settled.size() == 1; }));
    EXPECT_GT(WidgetCenter::reloadRequestsForTesting(), reloadsBefore);
    EXPECT_EQ(todayModelRequests(), 1);
}

// On a small screen the window opens no larger than the screen has room for
// it and its frame. Framed thicker than the room kept for it, it is fitted
// again; framed thinner, it stays as it opened.
TEST_F(MainWindowHostTest, OnASmallScreenTheWindowAndItsFrameFit)
{
    for (const auto &[frame, report] : {std::pair{kThinFrame, FrameReport::exposed}, std::pair{kTallFrame, FrameReport::moved}}) {
        MainWindowHost host;
        host.setScreenStandIn(ScreenStandIn{kLaptopScreen, std::nullopt});
        ContentView *window = host.open();
        ASSERT_NE(host.screenFit(), nullptr);
        EXPECT_LE(window->height() + assumedWindowFrame.top() + assumedWindowFrame.bottom(), kLaptopScreen.height())
            << "room kept for a frame before there is one";
        frameArrives(*host.screenFit(), window, frame, report);
        const QRect framed = window->geometry().marginsAdded(frame);
        EXPECT_TRUE(kLaptopScreen.contains(framed)) << framed;
        EXPECT_EQ(window->width(), window->sizeHint().width());
        const int roomKept = assumedWindowFrame.top() + assumedWindowFrame.bottom();
        EXPECT_EQ(window->height(), kLaptopScreen.height() - std::max(roomKept, frame.top() + frame.bottom()))
            << "as tall as the room kept for a frame lets it";
    }
}

// A maximised window's size is its window manager's, not one the user gave:
// the fit leaves it alone, and the window restored gets the geometry it had
// before, not its preferred size.
TEST_F(MainWindowHostTest, AMaximisedWindowIsLeftAloneAndRestoredToTheGeometryTheUserGaveIt)
{
    MainWindowHost host;
    host.setScreenStandIn(ScreenStandIn{kLaptopScreen, std::nullopt});
    ContentView *window = host.open();
    ASSERT_NE(host.screenFit(), nullptr);
    frameArrives(*host.screenFit(), window, kThinFrame);
    const QRect given(100, 60, 850, 480);
    window->setGeometry(given);

    // Maximised, the window manager frames it without its borders.
    const QMargins borderless(0, 19, 0, 0);
    window->showMaximized();
    ASSERT_TRUE(waitUntil([&] { return window->size() != given.size(); })) << "maximised";
    const QRect maximised = window->geometry();
    frameArrives(*host.screenFit(), window, borderless, FrameReport::moved);
    EXPECT_EQ(window->geometry(), maximised) << "left as the window manager made it";

    // Restored, it is moved before its size and its frame come back.
    window->showNormal();
    frameArrives(*host.screenFit(), window, borderless, FrameReport::moved);
    frameArrives(*host.screenFit(), window, kThinFrame);
    EXPECT_TRUE(waitUntil([&] { return window->geometry() == given; })) << window->geometry();
}

// Whatever opens the main window brings a minimised one back as it was
// before (maximised stays maximised): the host's open, which the tray's
// Open item and the application's open requests call, and the tray
// window's Open button and game cards, wired to it as the tray wires them.
TEST_F(MainWindowHostTest, AMinimisedWindowComesBackFromEveryWayOfOpeningIt)
{
    MainWindowHost host;
    MenuBarView popup;
    popup.setOpenMainWindow([&host] { host.open(); });
    popup.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&popup, 30000));
    ASSERT_TRUE(waitUntil([&] { return !popup.grid()->ids().isEmpty(); }));

    const QList<std::pair<const char *, std::function<void()>>> ways{
        {"the host's open", [&] { host.open(); }},
        {"the tray window's Open button", [&] { popup.headerButton(3)->click(); }},
        {"a game card of the tray window",
         [&] { QTest::mouseClick(popup.grid()->widgetAs<MBGameCard>(popup.grid()->ids().first()), Qt::LeftButton); }},
    };
    ContentView *window = host.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
        window->setWindowState(before);
        for (const auto &[name, open] : ways) {
            SCOPED_TRACE(name);
            window->showMinimized();
            ASSERT_TRUE(window->isMinimized());
            open();
            EXPECT_EQ(host.window(), window) << "the open window, not a new one";
            EXPECT_TRUE(window->isVisible());
            EXPECT_EQ(window->windowState() & ~Qt::WindowActive, Qt::WindowStates(before));
        }
    }
}

// Brought forward while sheets are open over it (a second start, the tray's
// Open), the window hands the keyboard to the top sheet, whose Escape then
// closes it: a sheet of its own, and a team page over a game sheet.
TEST_F(MainWindowHostTest, BroughtForwardWithASheetOpenTheTopSheetTakesTheKeyboard)
{
    MainWindowHost host;
    ContentView *window = host.open();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
    MainWindowController &controller = window->controller();
    const auto shown = [](QDialog *sheet) { return sheet && sheet->isVisible(); };

    const QList<std::pair<const char *, std::function<QDialog *()>>> opens{
        {"the settings sheet",
         [&] {
             controller.setShowSettings(true);
             return window->sheet(SheetKind::settings);
         }},
        {"a team page over a game sheet",
         [&]() -> QDialog * {
             Game game;
             game.id = QStringLiteral("401772601");
             game.detail = QStringLiteral("4:12 - 3rd");
             game.awayID = QStringLiteral("12");
             game.homeID = QStringLiteral("2");
             game.awayAbbr = QStringLiteral("KC");
             game.homeAbbr = QStringLiteral("BUF");
             controller.openGame(FocusTarget::forGame(game, Sport::nfl));
             QDialog *gameSheet = window->sheet(SheetKind::focus);
             if (!waitUntil([&] { return shown(gameSheet); }))
                 return nullptr;
             gameSheet->findChild<FocusedScoreView *>()->controller().openTeam(QStringLiteral("12"), QStringLiteral("KC"),
                                                                                QString());
             const auto page = [gameSheet] { return gameSheet->findChild<QDialog *>(); };
             return waitUntil([&] { return page() && page()->isVisible(); }) ? page() : nullptr;
         }},
    };
    for (const auto &[name, open] : opens) {
        SCOPED_TRACE(name);
        QPointer<QDialog> top = open();
        ASSERT_TRUE(shown(top));
        // Another window of the application has the keyboard.
        QWidget elsewhere;
        elsewhere.show();
        elsewhere.activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == elsewhere.windowHandle(); }));

        host.open();
        EXPECT_TRUE(waitUntil([&] { return QGuiApplication::focusWindow() == top->windowHandle(); }));
        QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return !shown(top); })) << "Escape closes it";
        controller.setShowSettings(false);
        controller.closeGame();
        QCoreApplication::processEvents();
    }
}
