/*
 * Registers snapshot views of the main window. Each builds a ContentView on a tab and mode and
 * returns it with a readiness check that is called repeatedly until it answers true. Plain
 * snapshots are ready once the controller stops loading. The offline and outage snapshots point
 * the backend at a local port where nothing answers. Some of them script refreshes and tab changes
 * inside the check, with shared state that persists between calls so each step runs once. Helpers
 * change process-wide settings, namely glass, the backend address and the retry interval, before
 * the window is made.
 */
#include "AllSportsModel.h"
#include "Config.h"
#include "ContentView.h"
#include "GlassSetting.h"
#include "RankingsView.h"
#include "RetryWhileShown.h"
#include "ScoresModel.h"
#include "StandingsView.h"
#include "SnapshotRegistry.h"

#include <memory>

namespace orvanta {

namespace {
// The main window on a tab and mode, once its visible model has answered.
SnapshotView mainWindowOn(const AppTab &tab, BoardMode mode)
{
    auto *view = new ContentView;
    MainWindowController &controller = view->controller();
    // Mode first, then tab: each change rebuilds the board through the view's connections, so the
    // board left in place reflects both.
    controller.setBoardMode(mode);
    controller.selectTab(tab);
    // Ready once the selected tab's model has finished loading. The captured controller is a
    // member of the view, so the reference lives as long as the view.
    return SnapshotView{view, [&controller] { return !controller.isLoading(); }};
}

SnapshotView glassWindowOn(const AppTab &tab)
{
    // Set before the window is made, so the constructor picks the translucent background from the
    // start and no native window has to be remade.
    GlassSetting::instance().setValue(true);
    return mainWindowOn(tab, BoardMode::scores);
}

// Nothing answers on the discard port: every poll fails.
const QString kNoBackend = QStringLiteral("http://127.0.0.1:9");

// The window after its first poll failed: the failure face, "Offline".
SnapshotView offlineFromTheStart(const AppTab &tab)
{
    // Changed before the window exists, so its very first poll already fails.
    Config::setBackendBaseUrlForTesting(kNoBackend);
    return mainWindowOn(tab, BoardMode::scores);
}

// The window after a good poll and then a failed one: the kept cards and
// "Offline · updated ..." in the header.
SnapshotView offlineAfterAnswer(const AppTab &tab)
{
    // The plain check is discarded. Only the view is kept and given a check that steps through a
    // second, failing poll.
    SnapshotView shown = mainWindowOn(tab, BoardMode::scores);
    auto *view = static_cast<ContentView *>(shown.widget);
    MainWindowController &controller = view->controller();
    // Shared so that the flag keeps its value across copies of the lambda and between calls.
    auto cutOff = std::make_shared<bool>(false);
    return SnapshotView{view, [&controller, cutOff] {
                            if (controller.isLoading())
                                return false;
                            // First call after the good poll: point the backend at the dead port,
                            // refresh, and wait for that poll to end.
                            if (!*cutOff) {
                                *cutOff = true;
                                Config::setBackendBaseUrlForTesting(kNoBackend);
                                controller.refresh();
                                return false;
                            }
                            // Ready only once the controller reports offline after the failed
                            // refresh.
                            return controller.isOffline();
                        }};
}

// Today after a good poll, a failed one, and a visit to the NFL tab while
// the backend stays down: the games and finals it kept, with their age.
SnapshotView todayReturnedToOffline()
{
    SnapshotView shown = mainWindowOn(AppTab::live(), BoardMode::scores);
    auto *view = static_cast<ContentView *>(shown.widget);
    MainWindowController &controller = view->controller();
    // One step per call once loading stops. Step 0 starts a failing refresh, step 1 moves to NFL,
    // and step 2 returns to Today. From the fourth such call on, the check waits for offline.
    auto step = std::make_shared<int>(0);
    return SnapshotView{view, [&controller, step] {
                            if (controller.isLoading())
                                return false;
                            // The post-increment counts only calls that got past the loading
                            // check, so each case runs once.
                            switch ((*step)++) {
                            case 0:
                                Config::setBackendBaseUrlForTesting(kNoBackend);
                                controller.refresh();
                                return false;
                            case 1:
                                controller.selectTab(AppTab::sport(Sport::nfl));
                                return false;
                            case 2:
                                controller.selectTab(AppTab::live());
                                return false;
                            default:
                                return controller.isOffline();
                            }
                        }};
}

// Whether a standings or rankings board shows its failure in its own
// words, or its rows.
bool showsLoadFailure(QWidget *board)
{
    // Matches on the first line's prefix. An empty list gives an empty string from value(0), which
    // counts as no failure.
    if (auto *standings = qobject_cast<StandingsView *>(board))
        return standings->failureLines().value(0).startsWith(QStringLiteral("Couldn't load"));
    // A board of neither type yields false.
    auto *rankings = qobject_cast<RankingsView *>(board);
    return rankings && rankings->unavailableLines().value(0).startsWith(QStringLiteral("Couldn't load"));
}

bool showsRows(QWidget *board)
{
    // The grid face for standings and the list face for rankings mean the rows are on screen.
    if (auto *standings = qobject_cast<StandingsView *>(board))
        return standings->face() == StandingsView::Face::grid;
    auto *rankings = qobject_cast<RankingsView *>(board);
    return rankings && rankings->face() == RankingsView::Face::list;
}

// A standings or rankings board whose load failed and, with `recovers`,
// the same board once the backend is back and its retry has come.
SnapshotView sideBoardThroughAnOutage(const AppTab &tab, BoardMode mode, bool recovers)
{
    // Shortened to half a second so the recovering snapshot's retry comes soon. It is set before
    // the window is made.
    RetryWhileShown::setIntervalForTesting(std::chrono::milliseconds(500));
    // The real address is saved before it is replaced, so the recovering case can put it back.
    const QString backend = Config::backendBaseUrl();
    Config::setBackendBaseUrlForTesting(kNoBackend);
    // The backend is already dead here, so the board's first load fails.
    SnapshotView shown = mainWindowOn(tab, mode);
    auto *view = static_cast<ContentView *>(shown.widget);
    auto restored = std::make_shared<bool>(false);
    return SnapshotView{view, [view, backend, recovers, restored] {
                            // Phase one waits for the failure text. Without recovery that face is
                            // the snapshot. With recovery, the real address is restored and phase
                            // two waits for the rows.
                            if (!*restored) {
                                if (!showsLoadFailure(view->board()))
                                    return false;
                                if (!recovers)
                                    return true;
                                *restored = true;
                                Config::setBackendBaseUrlForTesting(backend);
                                // The header's scores come back at once too.
                                view->controller().refresh();
                                return false;
                            }
                            // Ready once the retry has reloaded the board and it shows its rows.
                            return showsRows(view->board());
                        }};
}
} // namespace

// Each registration gives a snapshot id, a description and a builder that ignores its context.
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
// The glass variants differ from the plain Today and NHL ones only in the glass setting.
ORVANTA_SNAPSHOT_VIEW(mainWindowGlass, "main-window-glass", "The main window on the Today tab, glass on",
                      [](const SnapshotContext &) { return glassWindowOn(AppTab::live()); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNhlGlass, "main-window-nhl-glass", "The main window on the NHL tab, glass on",
                      [](const SnapshotContext &) { return glassWindowOn(AppTab::sport(Sport::nhl)); });
// These fail from the first poll. The kept variant below fails only after a good poll.
ORVANTA_SNAPSHOT_VIEW(mainWindowOffline, "main-window-offline", "The Today tab when its first poll failed",
                      [](const SnapshotContext &) { return offlineFromTheStart(AppTab::live()); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNhlOffline, "main-window-nhl-offline", "The NHL tab when its first poll failed",
                      [](const SnapshotContext &) { return offlineFromTheStart(AppTab::sport(Sport::nhl)); });
ORVANTA_SNAPSHOT_VIEW(mainWindowNhlKept, "main-window-nhl-kept", "The NHL tab keeping its cards through a failed poll",
                      [](const SnapshotContext &) { return offlineAfterAnswer(AppTab::sport(Sport::nhl)); });

ORVANTA_SNAPSHOT_VIEW(mainWindowTodayReturned, "main-window-today-returned-offline",
                      "Today returned to from another tab while its polls fail: its games kept, with their age",
                      [](const SnapshotContext &) { return todayReturnedToOffline(); });
// Each failed and recovered pair shares one builder, and the last argument decides whether the
// backend comes back.
ORVANTA_SNAPSHOT_VIEW(mainWindowStandingsFailed, "main-window-nba-standings-failed",
                      "NBA standings whose load failed: why, and the retry",
                      [](const SnapshotContext &) {
                          return sideBoardThroughAnOutage(AppTab::sport(Sport::nba), BoardMode::standings, false);
                      });
ORVANTA_SNAPSHOT_VIEW(mainWindowStandingsRecovered, "main-window-nba-standings-recovered",
                      "NBA standings back by themselves after a failed load",
                      [](const SnapshotContext &) {
                          return sideBoardThroughAnOutage(AppTab::sport(Sport::nba), BoardMode::standings, true);
                      });
ORVANTA_SNAPSHOT_VIEW(mainWindowRankingsFailed, "main-window-cfb-rankings-failed",
                      "College football rankings whose load failed: why, and the retry",
                      [](const SnapshotContext &) {
                          return sideBoardThroughAnOutage(AppTab::sport(Sport::cfb), BoardMode::rankings, false);
                      });
ORVANTA_SNAPSHOT_VIEW(mainWindowRankingsRecovered, "main-window-cfb-rankings-recovered",
                      "College football rankings back by themselves after a failed load",
                      [](const SnapshotContext &) {
                          return sideBoardThroughAnOutage(AppTab::sport(Sport::cfb), BoardMode::rankings, true);
                      });

} // namespace orvanta
