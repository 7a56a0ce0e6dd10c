// The player page for `snapshot --view player...`.

#include "LogoImages.h"
#include "PlayerPageModel.h"
#include "PlayerPageView.h"
#include "RecapPanel.h"
#include "SnapshotRegistry.h"

#include <QPointer>

#include <chrono>
#include <memory>

namespace orvanta {
namespace {

SnapshotView playerPage(const PlayerTarget &target)
{
    auto *view = new PlayerPageView(target);
    QPointer<PlayerPageView> guard(view);
    // The predicate holds a QPointer, so it answers false instead of touching a destroyed view.
    // The page counts as ready only once it shows its loaded state, not the spinner or a message,
    // and its logos have settled.
    return SnapshotView{view, [guard] { return guard && guard->stateText() == u"page" && logosSettled(guard); }};
}

ORVANTA_SNAPSHOT_VIEW(playerNfl, "player-nfl", "Player page of an NFL quarterback the day after his game",
                      [](const SnapshotContext &) {
                          return playerPage(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
                      });

ORVANTA_SNAPSHOT_VIEW(playerNflGameLog, "player-nfl-gamelog",
                      "Player page of an NFL quarterback with the rushing log chosen and last season open",
                      [](const SnapshotContext &) {
                          SnapshotView shot = playerPage(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
                          // The widget is the PlayerPageView made by playerPage, so the cast
                          // holds. The log state is changed right after construction, before the
                          // view is handed back.
                          auto &state = static_cast<PlayerPageView *>(shot.widget)->logState();
                          // Index 1 picks the category the description names as the rushing log.
                          state.logGroup = 1;
                          // Seasons are keyed by year, so 2025 opens that season in the log.
                          state.openSeasons.insert(2025);
                          return shot;
                      });

ORVANTA_SNAPSHOT_VIEW(playerNba, "player-nba", "Player page of an NBA center with his last ten games",
                      [](const SnapshotContext &) {
                          return playerPage(PlayerTarget::make(Sport::nba, "3112335", "Milan Varsic"));
                      });

ORVANTA_SNAPSHOT_VIEW(playerCfb, "player-cfb", "Player page of a college football player",
                      [](const SnapshotContext &) { return playerPage(PlayerTarget::make(Sport::cfb, "5120", {})); });

// The quarterback's latest game opened in the log, its recap fetched.
ORVANTA_SNAPSHOT_VIEW(playerNflRecap, "player-nfl-recap",
                      "NFL quarterback with his latest game's recap opened",
                      [](const SnapshotContext &) {
                          // Built directly rather than through playerPage because readiness here
                          // also waits for the recap.
                          auto *view = new PlayerPageView(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
                          // Games are opened by their game id string.
                          view->logState().openGames.insert(QStringLiteral("401772599"));
                          QPointer<PlayerPageView> guard(view);
                          return SnapshotView{view, [guard] {
                                                  if (!guard || guard->stateText() != u"page")
                                                      return false;
                                                  const auto panels = guard->findChildren<RecapPanel *>();
                                                  // Ready only when a RecapPanel exists and its recap
                                                  // is in the store; recap() stays null until then.
                                                  return !panels.isEmpty() && panels.first()->recap()
                                                      && logosSettled(guard);
                                              }};
                      });

// A quarterback playing now, whose live line can no longer be refreshed.
ORVANTA_SNAPSHOT_VIEW(playerOfflineAfterLoad, "player-offline-after-load",
                      "Player page of a quarterback playing now, loaded before the backend went down: kept, with its age",
                      [](const SnapshotContext &) {
                          auto *view = new PlayerPageView(PlayerTarget::make(Sport::nfl, "4420411", "Grady Whitlock"));
                          // A short interval makes the refresh loop retry soon after the backend
                          // changes, so the offline note appears quickly.
                          view->setRefreshInterval(std::chrono::milliseconds(300));
                          QPointer<PlayerPageView> guard(view);
                          // A shared flag is seen by every copy of the predicate and persists
                          // between its calls.
                          auto cutOff = std::make_shared<bool>(false);
                          return SnapshotView{view, [guard, cutOff] {
                                                  if (!guard || guard->stateText() != u"page" || !logosSettled(guard))
                                                      return false;
                                                  // The backend is switched to the stub once, on the
                                                  // first check that finds the page loaded, so the
                                                  // page first loads normally.
                                                  if (!*cutOff) {
                                                      *cutOff = true;
                                                      useStubBackend(true);
                                                  }
                                                  // Ready once the page reports its live line stale
                                                  // through a non-empty offline note.
                                                  return !guard->offlineNote().isEmpty();
                                              }};
                      });

const PageStateSnapshots<PlayerPageView> playerStates(QStringLiteral("player"), QStringLiteral("Player page"),
                                                      [](bool known) {
                                                          // The known case uses the quarterback's id; the
                                                          // other case asks for an id used for a player the
                                                          // page does not find.
                                                          return new PlayerPageView(PlayerTarget::make(
                                                              Sport::nfl, known ? "4421" : "9999999", {}));
                                                      });

} // namespace
} // namespace orvanta
