// The search sheet for `snapshot --view search...`.

#include "LogoImages.h"
#include "SearchIndexStore.h"
#include "SearchView.h"
#include "SnapshotRegistry.h"

#include <QPointer>

namespace orvanta {
namespace {

// The view counts as ready once the shared store holds an index. The QPointer makes the check
// false if the view has been deleted.
ORVANTA_SNAPSHOT_VIEW(searchEmpty, "search", "Search sheet before anything is typed", [](const SnapshotContext &) {
    auto *view = new SearchView;
    QPointer<SearchView> guard(view);
    return SnapshotView{view, [guard] { return guard && SearchIndexStore::shared().index().has_value(); }};
});

// The query is set before capture, so readiness waits for at least one team row and for
// logosSettled to report the view's logos.
ORVANTA_SNAPSHOT_VIEW(searchResults, "search-results", "Search sheet with teams, players, coaches and crews for \"br\"",
                      [](const SnapshotContext &) {
                          auto *view = new SearchView;
                          view->setQuery(QStringLiteral("br"));
                          QPointer<SearchView> guard(view);
                          return SnapshotView{view, [guard] {
                                                  return guard && !guard->teams().isEmpty() && logosSettled(guard);
                                              }};
                      });

} // namespace
} // namespace orvanta
