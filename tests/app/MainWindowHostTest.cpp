#include "BackendTest.h"

#include "AccentSettings.h"
#include "AllSportsModel.h"
#include "ContentView.h"
#include "MainWindowHost.h"
#include "ScoresModel.h"

#include <QPointer>

using namespace orvanta;

class MainWindowHostTest : public BackendTest
{
};

TEST_F(MainWindowHostTest, AClosedWindowIsGoneAndReopensOnTodayWithOneModelPolling)
{
    AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
    MainWindowHost host;
    QPointer<ContentView> first = host.open();
    ASSERT_TRUE(first);
    EXPECT_EQ(host.open(), first.data()) << "an open window is brought forward, not doubled";

    first->controller().selectTab(AppTab::sport(Sport::nhl));
    first->controller().setBoardMode(BoardMode::standings);
    first->controller().setShowSettings(true);
    first->close();
    ASSERT_TRUE(waitUntil([&] { return first.isNull(); }));
    EXPECT_EQ(host.window(), nullptr);

    ContentView *second = host.open();
    ASSERT_NE(second, nullptr);
    MainWindowController &controller = second->controller();
    EXPECT_TRUE(controller.selectedTab().isLive());
    EXPECT_EQ(controller.boardMode(), BoardMode::scores);
    EXPECT_FALSE(controller.sheets().showSettings);
    EXPECT_TRUE(controller.allModel().timer()->isActive());
    EXPECT_FALSE(controller.model().timer()->isActive());
    ASSERT_TRUE(waitUntil([&] { return !controller.isLoading(); }));
}
