#include "BackendTest.h"
#include "ContentView.h"
#include "MainWindowHost.h"
#include "RunTests.h"
#include "ScreenFit.h"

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

// A monitor left of the primary one, at the screen's origin, whatever
// platform the caller asked for.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANTA_SCREENS_CONFIG);
    return runTests(argc, argv);
}
