// The settings sheet for `snapshot --view settings...`.

#include "AppGroupStore.h"
#include "FavoritesPicker.h"
#include "FavoritesStore.h"
#include "SettingsView.h"
#include "SnapshotRegistry.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <memory>

namespace orvanta {
namespace {

// Snapshot settings outlive one run, so favourites are set, not toggled.
void ensureFavorite(const QString &id, Sport sport)
{
    // Toggles only when the id is missing, so repeated calls for the same team leave it starred
    // instead of flipping it back off.
    if (!favoriteTeamIDs(sport).contains(id))
        toggleFavoriteTeam(id, sport);
}

// Ready once the sheet's column is scrolled to `fraction` of its range.
SnapshotView scrolledSheet(qreal fraction)
{
    // The same favourite as the plain settings snapshot, so each scrolled variant starts from the
    // same stored state.
    ensureFavorite(QStringLiteral("17"), Sport::nfl);
    auto *view = new SettingsView;
    // The guard lets the readiness check return false, instead of touching a deleted view, if the
    // sheet is destroyed before it is ready.
    QPointer<SettingsView> guard(view);
    return SnapshotView{view, [guard, fraction] {
                            auto *scroll = guard ? guard->findChild<QScrollArea *>() : nullptr;
                            // A maximum of zero means the column does not overflow yet, or is not
                            // laid out, so the check keeps waiting; scrolling then would stay at
                            // the top whatever the fraction.
                            if (!scroll || scroll->verticalScrollBar()->maximum() == 0)
                                return false;
                            QScrollBar *bar = scroll->verticalScrollBar();
                            // The fraction applies to the bar's range: with a maximum of 1200,
                            // 0.45 sets 540 and 1.0 sets 1200, the foot.
                            bar->setValue(int(bar->maximum() * fraction));
                            return true;
                        }};
}

ORVANTA_SNAPSHOT_VIEW(settingsSheet, "settings", "Settings sheet, every league collapsed", [](const SnapshotContext &) {
    ensureFavorite(QStringLiteral("17"), Sport::nfl);
    return SnapshotView{new SettingsView, {}};
});

ORVANTA_SNAPSHOT_VIEW(settingsUnreadable, "settings-unreadable",
                      "Settings sheet when the saved teams and followed players could not be read",
                      [](const SnapshotContext &) {
                          // Writes both keys directly, bypassing the favourites functions, with
                          // text that does not parse, so the sheet opens on its stored-data
                          // notices.
                          const AppGroupStore store = AppGroupStore::widgets();
                          store.write(QLatin1String(kFavoriteTeamsKey), "{\"nfl\":[\"17\"\x01]}");
                          store.write(QLatin1String(kTrackedPlayersKey), "[{\"id\":");
                          return SnapshotView{new SettingsView, {}};
                      });

ORVANTA_SNAPSHOT_VIEW(settingsAccents, "settings-accents", "Settings sheet scrolled to the accent tiles",
                      [](const SnapshotContext &) { return scrolledSheet(0.45); });

ORVANTA_SNAPSHOT_VIEW(settingsAbout, "settings-about", "Settings sheet scrolled to its foot",
                      [](const SnapshotContext &) { return scrolledSheet(1.0); });

ORVANTA_SNAPSHOT_VIEW(settingsFavorites, "settings-favorites", "Settings sheet with the NFL teams open and two starred",
                      [](const SnapshotContext &) {
                          ensureFavorite(QStringLiteral("17"), Sport::nfl);
                          ensureFavorite(QStringLiteral("12"), Sport::nfl);
                          auto *view = new SettingsView;
                          LeagueFavoritesModel &nfl = view->leagueRows().first()->model();
                          // Opening the row starts its team list; readiness waits until the list
                          // is loaded and no load is still running.
                          nfl.toggleExpanded();
                          return SnapshotView{view, [&nfl] { return nfl.loaded() && !nfl.loading(); }};
                      });

// The sheet with one league's row open on its team list.
SnapshotView sheetWithLeagueOpen(Sport sport, const QString &favorite)
{
    ensureFavorite(favorite, sport);
    auto *view = new SettingsView;
    // Looks for the given sport's row; when no row matches, the sheet comes back with no readiness
    // check.
    for (LeagueFavoritesRow *row : view->leagueRows()) {
        if (row->model().sport() != sport)
            continue;
        LeagueFavoritesModel &model = row->model();
        model.toggleExpanded();
        // Ready once the list is in and the row has finished opening.
        auto loadedAt = std::make_shared<QElapsedTimer>();
        return SnapshotView{view, [&model, loadedAt] {
                                if (!model.loaded() || model.loading())
                                    return false;
                                // The wait counts from the first poll that finds the list in: in
                                // at a poll at 1000 ms on that timer's clock means ready on the
                                // first poll after 1400 ms, time for the row to finish opening.
                                if (!loadedAt->isValid())
                                    loadedAt->start();
                                return loadedAt->elapsed() > 400;
                            }};
    }
    return SnapshotView{view, {}};
}

// Each league variant passes a favourite id along with its own sport.
ORVANTA_SNAPSHOT_VIEW(settingsFavoritesMlb, "settings-favorites-mlb", "Settings sheet with the MLB teams open",
                      [](const SnapshotContext &) { return sheetWithLeagueOpen(Sport::mlb, QStringLiteral("10")); });
ORVANTA_SNAPSHOT_VIEW(settingsFavoritesNhl, "settings-favorites-nhl", "Settings sheet with the NHL teams open",
                      [](const SnapshotContext &) { return sheetWithLeagueOpen(Sport::nhl, QStringLiteral("21")); });
ORVANTA_SNAPSHOT_VIEW(settingsFavoritesNcaam, "settings-favorites-ncaam",
                      "Settings sheet with the men's college basketball teams open",
                      [](const SnapshotContext &) { return sheetWithLeagueOpen(Sport::ncaam, QStringLiteral("150")); });

} // namespace
} // namespace orvanta
