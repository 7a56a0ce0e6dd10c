#include "BackendTest.h"
#include "FocusedScoreView.h"
#include "PlayerPageView.h"
#include "RunTests.h"
#include "ScreenFit.h"
#include "TeamPageView.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QExposeEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

using namespace orvanta;

inline std::ostream &operator<<(std::ostream &os, const QRect &rect)
{
    return os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

inline std::ostream &operator<<(std::ostream &os, const QSize &size)
{
    return os << size.width() << 'x' << size.height();
}

namespace {

// On X11 a window's screen is worked out from reports that come after the
// fact: a window that has moved is told first of the screen it has just
// left, then of the one it is on. The offscreen platform tells at once;
// these are replayed here, and the event loop then runs on a while.
void replayLateScreenReports(QWidget &window, QScreen *left, QScreen *now)
{
    for (QScreen *screen : {left, now, left, now}) {
        window.windowHandle()->setScreen(screen);
        QCoreApplication::processEvents();
    }
    runUntilDue(std::chrono::seconds(1));
}

} // namespace

// A sheet opened over a window on the second screen opens on that screen,
// centred over the window, whether its page or the fit sizes it, and stays
// there through late reports naming the screen it opened from.
TEST(TwoScreens, ASheetOpensCentredOverItsWindowOnThatWindowsScreen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    QScreen *first = screens.at(0);
    QScreen *second = screens.at(1);
    ASSERT_EQ(second->geometry(), QRect(1024, 0, 1440, 900));

    QWidget window;
    window.setGeometry(QRect(1024 + 300, 150, 800, 500));
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.screen() == second; }));
    for (const bool sizedByPage : {false, true}) {
        SCOPED_TRACE(sizedByPage ? "sized by its page" : "sized by the fit");
        QDialog sheet(&window);
        auto *layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new QWidget;
        layout->addWidget(page);
        ScreenFit *fit = nullptr;
        if (sizedByPage)
            fit = new ScreenFit(page, [&sheet, &fit] { sheet.resize(fit->room()->boundedTo(QSize(700, 640))); });
        else
            fit = new ScreenFit(page, QSize(700, 640), ScreenFit::Sizing::exactly);
        sheet.show();
        const auto opensCentred = [&](const char *when) {
            SCOPED_TRACE(when);
            EXPECT_EQ(screenHolding(sheet.frameGeometry()), second);
            EXPECT_EQ(sheet.size(), QSize(700, 640)) << "the second screen has room for it";
            const QRect framed = sheet.geometry().marginsAdded(fit->frame());
            EXPECT_TRUE(second->availableGeometry().contains(framed)) << framed;
            const QPoint offset = framed.center() - window.frameGeometry().center();
            EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
        };
        opensCentred("as it opens");

        // Just after the fit moved it, the window system reports the sheet
        // once more where it was made, on the first screen, then where it
        // is: an echo of the move, not its user's.
        const QPoint placed = sheet.frameGeometry().topLeft();
        sheet.windowHandle()->setFramePosition(QPoint(0, 0));
        ASSERT_TRUE(waitUntil([&] { return sheet.frameGeometry().topLeft() == QPoint(0, 0); }));
        EXPECT_EQ(fit->availableGeometry(), second->availableGeometry()) << "still fitted to the second screen";
        EXPECT_EQ(sheet.size(), QSize(700, 640)) << "not fitted to the first";
        sheet.windowHandle()->setFramePosition(placed);
        ASSERT_TRUE(waitUntil([&] { return sheet.frameGeometry().topLeft() == placed; }));

        replayLateScreenReports(sheet, first, second);
        opensCentred("after late reports");
    }
}

// A window its user takes to the other screen is fitted to that screen
// once; a late report naming the screen it has just left moves it no more,
// and nor does one that comes while it still lies across both.
TEST(TwoScreens, AWindowToldOfTheScreenItJustLeftDoesNotMoveAgain)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    QScreen *laptop = screens.at(0);
    QScreen *monitor = screens.at(1);

    QWidget window;
    auto *fit = new ScreenFit(&window, QSize(960, 700), ScreenFit::Sizing::window);
    window.move(100, 0);
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.screen() == laptop && !fit->settling(); }));
    ASSERT_EQ(window.height(), laptop->availableGeometry().height() - fit->frame().top() - fit->frame().bottom())
        << "opened as tall as the laptop lets it";

    const struct
    {
        const char *name;
        QPoint to;
        QScreen *lies;
    } moves[] = {
        {"onto the monitor", QPoint(1024 + 200, 100), monitor},
        {"back onto the laptop", QPoint(20, 0), laptop},
        {"mostly onto the monitor", QPoint(1024 - 300, 0), monitor},
    };
    for (const auto &m : moves) {
        SCOPED_TRACE(m.name);
        QScreen *left = window.screen();
        // Moved by its user: the window system moves it and reports it.
        window.windowHandle()->setFramePosition(m.to);
        ASSERT_TRUE(waitUntil([&] { return screenHolding(window.frameGeometry()) == m.lies; }));
        QCoreApplication::processEvents();
        const QRect fitted = window.geometry();
        EXPECT_TRUE(m.lies->availableGeometry().contains(fitted.marginsAdded(fit->frame()))) << fitted;
        replayLateScreenReports(window, left, m.lies);
        EXPECT_EQ(window.geometry(), fitted);
    }
}

namespace {

class TwoScreensPages : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2);
        laptop = screens.at(0);
        monitor = screens.at(1);
    }

    // The sheet of the fixture scoreboard's live Bills game, opened over
    // `window` once its first pass is laid out; `window` owns it.
    FocusedScoreView *openGameSheet(QWidget &window)
    {
        m_gameSheet = new QDialog(&window);
        auto *layout = new QVBoxLayout(m_gameSheet.data());
        layout->setContentsMargins(0, 0, 0, 0);
        Game game;
        game.id = QStringLiteral("401772601");
        game.detail = QStringLiteral("4:12 - 3rd");
        game.awayID = QStringLiteral("12");
        game.homeID = QStringLiteral("2");
        game.awayAbbr = QStringLiteral("KC");
        game.homeAbbr = QStringLiteral("BUF");
        auto *view = new FocusedScoreView(FocusTarget::forGame(game, Sport::nfl), QColor(Qt::green), m_gameSheet.data());
        layout->addWidget(view);
        view->setOpenWait(std::chrono::minutes(1));
        view->openSheet();
        EXPECT_TRUE(waitUntil([&] { return m_gameSheet->isVisible(); }));
        return view;
    }

    // The shown page sheet over the game sheet that holds a `Page`.
    template<class Page>
    QDialog *pageSheet() const
    {
        for (QDialog *sheet : m_gameSheet->findChildren<QDialog *>(Qt::FindDirectChildrenOnly)) {
            if (sheet->isVisible() && sheet->findChild<Page *>())
                return sheet;
        }
        return nullptr;
    }

    QScreen *laptop = nullptr;
    QScreen *monitor = nullptr;

private:
    QPointer<QDialog> m_gameSheet;
};

} // namespace

// A page opened from a sheet is placed and sized before it is shown. While
// its window manager frames it, X11 first reports it at the screen's origin,
// where its frame was made, and only then where it lies: whatever the fit
// does from such a report starts from the origin and throws the page to the
// corner (its title bar above the screen). So whether the frame that comes
// is the one room was kept for or a thicker one, or the monitor's area
// shrinks meanwhile (a panel comes), nothing moves or sizes the page until
// the reports rest; then it keeps the place it was given, moved or made
// smaller only as far as it no longer fits, on either monitor.
TEST_F(TwoScreensPages, APageOpenedFromASheetKeepsItsPlaceThroughTheWindowManagersLateReports)
{
    const struct
    {
        const char *name;
        // What the frame that comes has beyond the room kept for one.
        QMargins thicker;
        int panel;
    } cases[] = {
        {"the frame room was kept for", QMargins(), 0},
        {"a thicker frame", QMargins(0, 14, 0, 4), 0},
        {"a panel comes", QMargins(), 30},
    };
    for (QScreen *screen : {laptop, monitor}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (screen == laptop ? " on the laptop" : " on the monitor"));
            QWidget window;
            window.setGeometry(QRect(screen->geometry().topLeft() + QPoint(100, 80), QSize(800, 460)));
            window.show();
            ASSERT_TRUE(waitUntil([&] { return window.screen() == screen; }));
            FocusedScoreView *game = openGameSheet(window);
            game->controller().openTeam(QStringLiteral("12"), QStringLiteral("KC"), QString());
            QDialog *team = pageSheet<TeamPageView>();
            ASSERT_NE(team, nullptr) << "shown at once";
            ScreenFit &fit = team->findChild<TeamPageView *>()->screenFit();
            // The reports rest when this test has replayed them, however
            // slow the machine.
            ASSERT_TRUE(fit.settling());
            fit.setSettleTime(std::chrono::minutes(1));
            const QRect placed = team->geometry();
            ASSERT_EQ(screenHolding(placed), screen);
            const QMargins frame = fit.frame() + c.thicker;

            // Where its frame was made, and with the frame it gets there.
            team->windowHandle()->setFramePosition(QPoint(0, 0));
            ASSERT_TRUE(waitUntil([&] { return team->frameGeometry().topLeft() == QPoint(0, 0); }));
            const QRect atTheOrigin = team->geometry();
            fit.setStandIn(ScreenStandIn{screen->availableGeometry().adjusted(0, c.panel, 0, 0), frame});
            QExposeEvent exposed(QRegion(team->rect()));
            QCoreApplication::sendEvent(team->windowHandle(), &exposed);
            EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return team->geometry() == atTheOrigin; }))
                << "nothing starts from the corner: " << team->geometry();

            // Where its window manager has put it; then the reports rest.
            team->windowHandle()->setPosition(placed.topLeft());
            ASSERT_TRUE(waitUntil([&] { return team->geometry().topLeft() == placed.topLeft(); }));
            fit.setSettleTime(std::chrono::milliseconds(0));
            ASSERT_TRUE(waitUntil([&] { return !fit.settling(); }));
            QCoreApplication::processEvents();
            const QRect framed = team->geometry().marginsAdded(frame);
            EXPECT_TRUE(fit.availableGeometry()->contains(framed)) << framed;
            EXPECT_EQ(team->geometry().left(), placed.left());
            EXPECT_GE(team->geometry().top(), placed.top()) << "never towards the corner";
            if (fit.availableGeometry()->contains(placed.marginsAdded(frame))) {
                EXPECT_EQ(team->geometry(), placed) << "where it still fits, as it was placed";
            }
            game->controller().closeTeam();
        }
    }
}

// A player page picked in a team page replaces it and opens where its user
// clicked: centred over the team page, on the monitor its user took it to,
// not over the game sheet on the other one.
TEST_F(TwoScreensPages, APlayerPagePickedInATeamPageOpensCentredOverTheTeamPage)
{
    QWidget window;
    window.setGeometry(QRect(100, 80, 800, 460));
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.screen() == laptop; }));
    FocusedScoreView *game = openGameSheet(window);
    game->controller().openTeam(QStringLiteral("12"), QStringLiteral("KC"), QString());
    QDialog *team = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (team = pageSheet<TeamPageView>()) != nullptr; }));

    // Its user takes the team page onto the monitor.
    team->windowHandle()->setFramePosition(QPoint(1024 + 420, 200));
    ASSERT_TRUE(waitUntil([&] { return screenHolding(team->frameGeometry()) == monitor; }));
    QCoreApplication::processEvents();
    const QRect teamFrame = team->frameGeometry();

    game->controller().openPlayerFromTeam(PlayerTarget::make(Sport::nfl, QStringLiteral("3139477"),
                                                             QStringLiteral("Patrick Mahomes")));
    QDialog *player = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (player = pageSheet<PlayerPageView>()) != nullptr; }));
    EXPECT_FALSE(pageSheet<TeamPageView>()) << "the player page replaces the team page";
    const QRect framed = player->geometry().marginsAdded(windowFrame(player));
    EXPECT_EQ(screenHolding(framed), monitor);
    const QPoint offset = framed.center() - teamFrame.center();
    EXPECT_LE(offset.manhattanLength(), 1) << "off by " << offset.x() << "," << offset.y();
}

// Two screens side by side, whatever platform the caller asked for.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANTA_SCREENS_CONFIG);
    return runTests(argc, argv);
}
