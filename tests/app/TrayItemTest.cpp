#include "TrayItem.h"

#include "BackendTest.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace std::chrono_literals;

namespace {

// Restores the application's quit-on-close rule that a tray item changes.
class TrayItemTest : public BackendTest
{
protected:
    void TearDown() override
    {
        QApplication::setQuitOnLastWindowClosed(m_quitOnLastWindowClosed);
        BackendTest::TearDown();
    }

private:
    bool m_quitOnLastWindowClosed = QApplication::quitOnLastWindowClosed();
};

} // namespace

// A panel that comes up after the application (late at login): the item
// asked for while there was no tray appears once there is one, and the
// application then outlives its window as it does with a tray from the
// start.
TEST_F(TrayItemTest, ATrayThatAppearsAfterStartGetsTheItem)
{
    QApplication::setQuitOnLastWindowClosed(true);
    bool trayUp = false;
    TrayItem tray([] {}, [&] { return trayUp; }, 20ms);
    tray.show();
    EXPECT_FALSE(tray.isAvailable());
    EXPECT_FALSE(tray.isShown());
    EXPECT_TRUE(QApplication::quitOnLastWindowClosed());

    trayUp = true;
    ASSERT_TRUE(waitUntil([&] { return tray.isShown(); }));
    EXPECT_TRUE(tray.isAvailable());
    EXPECT_FALSE(QApplication::quitOnLastWindowClosed());
}

// A tray that comes before the item is asked for waits for the main
// window's first board, as one there from the start does.
TEST_F(TrayItemTest, ATrayFoundEarlyStillWaitsForTheItemToBeAskedFor)
{
    bool trayUp = false;
    TrayItem tray([] {}, [&] { return trayUp; }, 20ms);
    trayUp = true;
    ASSERT_TRUE(waitUntil([&] { return tray.isAvailable(); }));
    EXPECT_FALSE(tray.isShown());
    tray.show();
    EXPECT_TRUE(tray.isShown());
}
