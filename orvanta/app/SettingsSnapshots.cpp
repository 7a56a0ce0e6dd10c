// The settings sheet for `snapshot --view settings` and `settings-favorites`.

#include "FavoritesPicker.h"
#include "FavoritesStore.h"
#include "SettingsView.h"
#include "SnapshotRegistry.h"

namespace orvanta {
namespace {

ORVANTA_SNAPSHOT_VIEW(settingsSheet, "settings", "Settings sheet, every league collapsed", [](const SnapshotContext &) {
    toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl);
    return SnapshotView{new SettingsView, {}};
});

ORVANTA_SNAPSHOT_VIEW(settingsFavorites, "settings-favorites", "Settings sheet with the NFL teams open and two starred",
                      [](const SnapshotContext &) {
                          toggleFavoriteTeam(QStringLiteral("17"), Sport::nfl);
                          toggleFavoriteTeam(QStringLiteral("12"), Sport::nfl);
                          auto *view = new SettingsView;
                          LeagueFavoritesModel &nfl = view->leagueRows().first()->model();
                          nfl.toggleExpanded();
                          return SnapshotView{view, [&nfl] { return nfl.loaded() && !nfl.loading(); }};
                      });

} // namespace
} // namespace orvanta
