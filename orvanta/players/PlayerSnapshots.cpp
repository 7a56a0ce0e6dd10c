// The player page for `snapshot --view player...`.

#include "LogoImages.h"
#include "PlayerPageView.h"
#include "SnapshotRegistry.h"

#include <QPointer>

namespace orvanta {
namespace {

SnapshotView playerPage(const PlayerTarget &target)
{
    auto *view = new PlayerPageView(target);
    QPointer<PlayerPageView> guard(view);
    return SnapshotView{view, [guard] { return guard && guard->stateText() == u"page" && logosSettled(guard); }};
}

ORVANTA_SNAPSHOT_VIEW(playerNfl, "player-nfl", "Player page of an NFL quarterback in a live game",
                      [](const SnapshotContext &) {
                          return playerPage(PlayerTarget::make(Sport::nfl, "4421", "Marcus Delacroix"));
                      });

ORVANTA_SNAPSHOT_VIEW(playerCfb, "player-cfb", "Player page of a college football player",
                      [](const SnapshotContext &) { return playerPage(PlayerTarget::make(Sport::cfb, "5120", {})); });

} // namespace
} // namespace orvanta
