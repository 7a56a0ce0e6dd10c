// The team page for `snapshot --view team...`.

#include "CachedLogo.h"
#include "Config.h"
#include "LogoImages.h"
#include "PageParts.h"
#include "SearchIndexStore.h"
#include "SnapshotRegistry.h"
#include "TeamPageModel.h"
#include "TeamPageView.h"
#include "ToggleAnimation.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>

#include <algorithm>
#include <functional>
#include <memory>

namespace orvanta {
namespace {

// Logos in and every list or group done opening.
bool settled(TeamPageView *view)
{
    // Every ExpandingPart under the view counts, whether a game list or a roster group; while any
    // of them still runs its openness animation, the view is not settled.
    const auto parts = view->findChildren<ExpandingPart *>();
    return std::none_of(parts.cbegin(), parts.cend(), [](auto *part) { return part->openness().isRunning(); })
        && logosSettled(view);
}

// Pairs a new team page for the target with a check that returns true only once the page shows its
// content and everything on it has settled; with openLists set, both game lists must also have
// been opened.
SnapshotView teamPage(const TeamTarget &target, bool openLists)
{
    auto *view = new TeamPageView(target);
    // Through the QPointer the check finds a deleted view null and returns false, rather than
    // touching a freed widget.
    QPointer<TeamPageView> guard(view);
    return SnapshotView{view, [guard, openLists] {
                            // Any state text other than "page" means the spinner or a message is
                            // showing, so there is nothing to capture yet.
                            if (!guard || guard->stateText() != u"page")
                                return false;
                            // The first call that finds the page opens both lists and returns
                            // false, so later calls wait for the lists to finish opening; once
                            // recentOpen reads true, this branch is skipped.
                            if (openLists && !guard->recentOpen()) {
                                guard->setRecentOpen(true);
                                guard->setPriorOpen(true);
                                return false;
                            }
                            return settled(guard);
                        }};
}

ORVANTA_SNAPSHOT_VIEW(teamNfl, "team-nfl", "Team page of an NFL team",
                      [](const SnapshotContext &) {
                          return teamPage(TeamTarget::make(Sport::nfl, "3", "CHI", {}, "Chicago Bears"), false);
                      });

ORVANTA_SNAPSHOT_VIEW(teamNflOpen, "team-nfl-lists", "Team page of an NFL team with its game lists open",
                      [](const SnapshotContext &) {
                          return teamPage(TeamTarget::make(Sport::nfl, "3", "CHI", {}, "Chicago Bears"), true);
                      });

ORVANTA_SNAPSHOT_VIEW(teamNflRoster, "team-nfl-roster", "Team page of an NFL team with depth chart groups open",
                      [](const SnapshotContext &) {
                          // Builds its own check instead of using teamPage because it opens roster
                          // groups rather than game lists.
                          auto *view = new TeamPageView(TeamTarget::make(Sport::nfl, "3", "CHI", {}, "Chicago Bears"));
                          QPointer<TeamPageView> guard(view);
                          return SnapshotView{view, [guard] {
                                                  if (!guard || guard->stateText() != u"page")
                                                      return false;
                                                  // An empty openGroups set marks the first call after
                                                  // loading: the QB, RB and Coaches groups are toggled
                                                  // open once, and false is returned so the check
                                                  // waits for their opening to finish.
                                                  if (guard->openGroups().isEmpty()) {
                                                      for (const char *label : {"QB", "RB", "Coaches"})
                                                          guard->toggleGroup(QString::fromLatin1(label));
                                                      return false;
                                                  }
                                                  return settled(guard);
                                              }};
                      });

ORVANTA_SNAPSHOT_VIEW(teamMlb, "team-mlb", "Team page of an MLB team",
                      [](const SnapshotContext &) {
                          return teamPage(TeamTarget::make(Sport::mlb, "12", "SEA", {}, "Seattle Mariners"), false);
                      });

ORVANTA_SNAPSHOT_VIEW(teamNba, "team-nba", "Team page of an NBA team playing now, its depth chart open",
                      [](const SnapshotContext &) {
                          auto *view = new TeamPageView(TeamTarget::make(Sport::nba, "2", "BOS", {}, "Boston Celtics"));
                          QPointer<TeamPageView> guard(view);
                          return SnapshotView{view, [guard] {
                                                  // Also waits until the live-game lookup has found a
                                                  // game, so the game in progress is on the page being
                                                  // captured.
                                                  if (!guard || guard->stateText() != u"page" || !guard->liveGame())
                                                      return false;
                                                  if (guard->openGroups().isEmpty()) {
                                                      // These groups open on the first call after loading,
                                                      // as the NFL check above does with its groups.
                                                      for (const char *label : {"PG", "SF", "Coaches"})
                                                          guard->toggleGroup(QString::fromLatin1(label));
                                                      return false;
                                                  }
                                                  return settled(guard);
                                              }};
                      });

// Runs the event loop until `done`, for at most five seconds.
void spinUntil(const std::function<bool()> &done)
{
    // Events are processed in 20 ms slices so done is checked again often; after five seconds the
    // loop stops whether or not done became true.
    QDeadlineTimer deadline(std::chrono::seconds(5));
    while (!done() && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

QString nflLogo(const char *abbr)
{
    // For example, "buf" gives the path /img/i/teamlogos/nfl/500/buf.png, made into a full address
    // by Config::backendAddress.
    return Config::backendAddress(QStringLiteral("/img/i/teamlogos/nfl/500/") + QLatin1String(abbr)
                                  + QStringLiteral(".png"));
}

ORVANTA_SNAPSHOT_VIEW(teamFromSheetOffline, "team-from-sheet-offline",
                      "Team page opened from a game sheet while the backend is down: the team's name from the "
                      "search index",
                      [](const SnapshotContext &) {
                          // The index is loaded, and awaited for up to five seconds, before the
                          // stub backend is switched on, so that the name lookup below can find
                          // the team.
                          SearchIndexStore::shared().load(false);
                          spinUntil([] { return SearchIndexStore::shared().index().has_value(); });
                          const QString logo = nflLogo("buf");
                          useStubBackend(true);
                          // As the sheet opens it: its abbreviation and logo, the index's name.
                          const auto known = SearchIndexStore::shared().team(Sport::nfl, QStringLiteral("2"));
                          auto *view = new TeamPageView(
                              TeamTarget::make(Sport::nfl, "2", "BUF", logo, known ? known->n : QString()));
                          QPointer<TeamPageView> guard(view);
                          return SnapshotView{view, [guard] {
                                                  // Ready once the body's retry is armed and its
                                                  // message shows a logo whose image has loaded, so
                                                  // the failure view is fully drawn.
                                                  return guard && guard->body().retry()->isArmed()
                                                      && guard->body().message().logo()
                                                      && guard->body().message().logo()->hasImage();
                                              }};
                      });

ORVANTA_SNAPSHOT_VIEW(teamOfflineAfterLoad, "team-offline-after-load",
                      "Team page of a team playing now, loaded before the backend went down: kept, with its age",
                      [](const SnapshotContext &) {
                          auto *view = new TeamPageView(TeamTarget::make(Sport::nfl, "2", "BUF", {}, "Buffalo Bills"));
                          // A 300 ms interval instead of the usual 15 seconds makes the failing
                          // refresh come soon after the switch to the stub backend.
                          view->setRefreshInterval(std::chrono::milliseconds(300));
                          QPointer<TeamPageView> guard(view);
                          // The flag is shared because the check lambda is copied, and it must
                          // persist between calls; it makes the stub backend switch on exactly
                          // once, and only after the loaded page, its live game, logos and lists
                          // have settled.
                          auto cutOff = std::make_shared<bool>(false);
                          return SnapshotView{view, [guard, cutOff] {
                                                  if (!guard || guard->stateText() != u"page" || !guard->liveGame()
                                                      || !settled(guard))
                                                      return false;
                                                  if (!*cutOff) {
                                                      *cutOff = true;
                                                      useStubBackend(true);
                                                  }
                                                  // Done once the page reports its offline note,
                                                  // meaning a refresh failed and the loaded page was
                                                  // kept along with its age.
                                                  return !guard->offlineNote().isEmpty();
                                              }};
                      });

// Registers page-state snapshots under "team"; known selects the Chicago target, otherwise the
// Buffalo one, both given their logo address from nflLogo.
const PageStateSnapshots<TeamPageView> teamStates(QStringLiteral("team"), QStringLiteral("Team page"), [](bool known) {
    // The opener's logo: a placeholder letter while the backend is down.
    return new TeamPageView(known ? TeamTarget::make(Sport::nfl, "3", "CHI", nflLogo("chi"), "Chicago Bears")
                                  : TeamTarget::make(Sport::nfl, "2", "BUF", nflLogo("buf"), "Buffalo Bills"));
});

} // namespace
} // namespace orvanta
