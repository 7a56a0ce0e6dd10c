#include "AllSportsModel.h"
#include "ContentView.h"
#include "ScoresModel.h"
#include "SnapshotRegistry.h"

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

} // namespace orvanta
