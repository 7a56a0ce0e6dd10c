#include "AllSportsModel.h"
#include "Config.h"
#include "ContentView.h"
#include "GlassSetting.h"
#include "ScoresModel.h"
#include "SnapshotRegistry.h"

#include <memory>

namespace orvanta {

namespace {
// The main window on a tab and mode, once its visible model has answered.
SnapshotView mainWindowOn(const AppTab &tab, BoardMode mode)
{
    auto *view = new ContentView;
    MainWindowController &controller = view->controller();
    controller.setBoardMode(mode);
    controller.selectTab(tab);
    return SnapshotView{view, [&controller] { return !controller.isLoading(); }};
}

SnapshotView glassWindowOn(const AppTab &tab)
{
    GlassSetting::instance().setValue(true);
    return mainWindowOn(tab, BoardMode::scores);
}

// Nothing answers on the discard port: every poll fails.
const QString kNoBackend = QStringLiteral("http://127.0.0.1:9");

// The window after its first poll failed: the failure face, "Offline".
SnapshotView offlineFromTheStart(const AppTab &tab)
{
    Config::setBackendBaseUrlForTesting(kNoBackend);
    return mainWindowOn(tab, BoardMode::scores);
}

// The window after a good poll and then a failed one: the kept cards and
// "Offline · updated ..." in the header.
SnapshotView offlineAfterAnswer(const AppTab &tab)
{
    SnapshotView shown = mainWindowOn(tab, BoardMode::scores);
    auto *view = static_cast<ContentView *>(shown.widget);
    MainWindowController &controller = view->controller();
    auto cutOff = std::make_shared<bool>(false);
    return SnapshotView{view, [&controller, cutOff] {
                            if (controller.isLoading())
                                return false;
                            if (!*cutOff) {
                                *cutOff = true;
                                Config::setBackendBaseUrlForTesting(kNoBackend);
                                controller.refresh();
                                return false;
                            }
                            return controller.isOffline();
                        }};
}
} // namespace

ORVANTA_SNAPSHOT_VIEW(mainWindowToday, "main-window", "The main window on the Today tab",
                      [](const SnapshotContext &) { return mainWindowOn(AppTab::live(), BoardMode::scores); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNfl, "main-window-nfl", "The main window on the NFL tab",
                      [](const SnapshotContext &) { return mainWindowOn(AppTab::sport(Sport::nfl), BoardMode::scores); });
ORVANTA_SNAPSHOT_VIEW(mainWindowCfbRankings, "main-window-cfb-rankings", "College football rankings in the main window",
                      [](const SnapshotContext &) {
                          return mainWindowOn(AppTab::sport(Sport::cfb), BoardMode::rankings);
                      });
ORVANTA_SNAPSHOT_VIEW(mainWindowNbaStandings, "main-window-nba-standings", "NBA standings in the main window",
                      [](const SnapshotContext &) {
                          return mainWindowOn(AppTab::sport(Sport::nba), BoardMode::standings);
                      });

ORVANTA_SNAPSHOT_VIEW(mainWindowNhl, "main-window-nhl", "The main window on the NHL tab",
                      [](const SnapshotContext &) { return mainWindowOn(AppTab::sport(Sport::nhl), BoardMode::scores); });
ORVANTA_SNAPSHOT_VIEW(mainWindowGlass, "main-window-glass", "The main window on the Today tab, glass on",
                      [](const SnapshotContext &) { return glassWindowOn(AppTab::live()); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNhlGlass, "main-window-nhl-glass", "The main window on the NHL tab, glass on",
                      [](const SnapshotContext &) { return glassWindowOn(AppTab::sport(Sport::nhl)); });
ORVANTA_SNAPSHOT_VIEW(mainWindowOffline, "main-window-offline", "The Today tab when its first poll failed",
                      [](const SnapshotContext &) { return offlineFromTheStart(AppTab::live()); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNhlOffline, "main-window-nhl-offline", "The NHL tab when its first poll failed",
                      [](const SnapshotContext &) { return offlineFromTheStart(AppTab::sport(Sport::nhl)); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNhlKept, "main-window-nhl-kept", "The NHL tab keeping its cards through a failed poll",
                      [](const SnapshotContext &) { return offlineAfterAnswer(AppTab::sport(Sport::nhl)); });

} // namespace orvanta
