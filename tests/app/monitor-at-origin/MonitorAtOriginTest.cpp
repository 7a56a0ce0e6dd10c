#include "BackendTest.h"
#include "ContentSheets.h"
#include "ContentView.h"
#include "DaySheet.h"
#include "MainWindowHost.h"
#include "RunTests.h"
#include "ScreenFit.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>

using namespace orvanta;

inline std::ostream &operator<<(std::ostream &os, const QRect &rect)
{
    return os << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x' << rect.height();
}

namespace {

class MonitorAtOriginTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Each case starts as a first start.
        QSettings().remove(QStringLiteral("mainWindow"));
        // The platform takes the first screen by name for the primary one.
        const QList<QScreen *> screens = QGuiApplication::screens();
        ASSERT_EQ(screens.size(), 2);
        primary = QGuiApplication::primaryScreen();
        ASSERT_EQ(primary->geometry(), QRect(1280, 0, 1920, 1080));
        left = screens.at(0) == primary ? screens.at(1) : screens.at(0);
        ASSERT_EQ(left->geometry(), QRect(0, 0, 1280, 720)) << "the other monitor holds the screen's origin";
    }

    // Opens the main window as a start of the application does.
    ContentView *start(MainWindowHost &host)
    {
        ContentView *window = host.open();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window, 30000));
        return window;
    }

    QScreen *primary = nullptr;
    QScreen *left = nullptr;
};

} // namespace

// A first start opens on the primary monitor, whole, not at the screen's
// origin on the monitor left of it.
TEST_F(MonitorAtOriginTest, AFirstStartOpensOnThePrimaryMonitor)
{
    MainWindowHost host;
    ContentView *window = start(host);
    const QRect framed = window->geometry().marginsAdded(host.screenFit()->frame());
    EXPECT_TRUE(primary->availableGeometry().contains(framed)) << framed;
    EXPECT_EQ(window->screen(), primary);
}

// A later start opens where its user left the window, on the monitor left of
// the primary too; a place no monitor holds any more (one unplugged since)
// is a first start's.
TEST_F(MonitorAtOriginTest, ALaterStartOpensWhereItsUserLeftTheWindowWhileAMonitorHoldsThatPlace)
{
    MainWindowHost host;
    ContentView *first = start(host);
    // Its user takes it onto the left monitor and closes it there.
    const QRect leftAt(140, 90, 900, 560);
    first->setGeometry(leftAt);
    ASSERT_TRUE(waitUntil([&] { return first->geometry() == leftAt; }));
    first->close();
    ASSERT_TRUE(waitUntil([&] { return host.window() == nullptr; }));

    ContentView *second = start(host);
    EXPECT_EQ(second->geometry(), leftAt) << "where its user left it";
    EXPECT_EQ(second->screen(), left);
    second->close();
    ASSERT_TRUE(waitUntil([&] { return host.window() == nullptr; }));

    // The place it was closed at has gone with its monitor.
    QSettings settings;
    for (const QString &key : settings.allKeys()) {
        if (key.startsWith(QStringLiteral("mainWindow/")))
            settings.setValue(key, settings.value(key).toRect().translated(5000, 3000));
    }
    ContentView *third = start(host);
    const QRect framed = third->geometry().marginsAdded(host.screenFit()->frame());
    EXPECT_TRUE(primary->availableGeometry().contains(framed)) << framed;
}

// The day sheet and the search sheet open as every sheet does: sized before
// they show, centred over the window they open from, with the frame a window
// manager adds. Qt's own centring guesses that frame from the windows it
// shows, and misses while no window manager has framed them (as on X11 when
// a sheet opens: here no window ever gets a frame).
TEST_F(MonitorAtOriginTest, TheDayAndSearchSheetsOpenCentredOverTheirWindow)
{
    MainWindowHost host;
    ContentView *window = start(host);
    const auto centredOver = [](const QWidget *sheet, const QWidget *opener) {
        const QPoint offset = sheet->geometry().marginsAdded(windowFrame(sheet)).center()
            - opener->geometry().marginsAdded(windowFrame(opener)).center();
        EXPECT_LE(offset.manhattanLength(), 1) << "off by " << offset.x() << "," << offset.y();
    };
    {
        SCOPED_TRACE("the search sheet");
        window->controller().setShowSearch(true);
        QDialog *sheet = window->sheet(SheetKind::search);
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->isVisible());
        EXPECT_EQ(sheet->size(), QSize(560, 520)) << "at its size as it opens";
        centredOver(sheet, window);
        window->controller().setShowSearch(false);
    }
    {
        SCOPED_TRACE("the day sheet");
        QWidget calendar;
        calendar.setGeometry(QRect(primary->geometry().topLeft() + QPoint(300, 200), QSize(1000, 700)));
        calendar.show();
        CalendarGame game;
        game.date = QDateTime::currentDateTime();
        game.awayAbbr = QStringLiteral("DAL");
        game.homeAbbr = QStringLiteral("PHI");
        game.state = QStringLiteral("pre");
        DaySheet sheet(QStringLiteral("2026-09-20"), &calendar);
        sheet.setGames({game});
        sheet.show();
        EXPECT_EQ(sheet.width(), 380) << "a short row asks for no more";
        centredOver(&sheet, &calendar);
    }
}

// A monitor left of the primary one, at the screen's origin, and windows
// that get no frame, whatever platform the caller asked for.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANTA_SCREENS_CONFIG);
    return runTests(argc, argv);
}
