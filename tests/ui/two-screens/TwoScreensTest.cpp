#include "BackendTest.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QDialog>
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
    ASSERT_TRUE(waitUntil([&] { return window.screen() == laptop; }));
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

// Two screens side by side, whatever platform the caller asked for.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANTA_TWO_SCREENS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
