// The calendar windows for `snapshot --view calendar-...`.

#include "CalendarCache.h"
#include "CalendarParts.h"
#include "CalendarTexts.h"
#include "CalendarView.h"
#include "Clock.h"
#include "DaySheet.h"
#include "FavoritesStore.h"
#include "FootballWeekView.h"
#include "SnapshotRegistry.h"

#include <QPointer>

#include <memory>

namespace orvanta {
namespace {

// Snapshot settings outlive one run, so favourites are set, not toggled.
void ensureFavorite(const QString &id, Sport sport)
{
    // Adds the team only when it is missing, so runs that reuse saved settings never toggle it off
    // again.
    if (!favoriteTeamIDs(sport).contains(id))
        toggleFavoriteTeam(id, sport);
}

SnapshotView calendarSnapshot(std::optional<Sport> league)
{
    // Without a league the view shows the favourite teams, so three are ensured across the NFL,
    // NBA and NHL before it is built.
    if (!league) {
        ensureFavorite(QStringLiteral("21"), Sport::nfl);
        ensureFavorite(QStringLiteral("2"), Sport::nba);
        ensureFavorite(QStringLiteral("21"), Sport::nhl);
    }
    auto *view = new CalendarView(favoriteTeamsBySport());
    if (league)
        view->selectLeague(*league);
    // The QPointer turns null if the view is deleted, so the readiness check returns false instead
    // of touching a freed widget.
    QPointer<CalendarView> guard(view);
    // Ready once loading has ended and the logos have settled.
    return SnapshotView{view, [guard] { return guard && !guard->isLoading() && logosSettled(guard); }};
}

ORVANTA_SNAPSHOT_VIEW(calendarLeague, "calendar-nba", "Month calendar of the NBA",
                      [](const SnapshotContext &) { return calendarSnapshot(Sport::nba); });

ORVANTA_SNAPSHOT_VIEW(calendarOffline, "calendar-nba-offline", "Month calendar of the NBA whose load failed",
                      [](const SnapshotContext &) {
                          // The stub backend is switched on before the view is built, so its first
                          // load is the one that fails.
                          useStubBackend(true);
                          return calendarSnapshot(Sport::nba);
                      });

ORVANTA_SNAPSHOT_VIEW(calendarMyTeams, "calendar-my-teams", "Month calendar of three favourite teams",
                      [](const SnapshotContext &) { return calendarSnapshot(std::nullopt); });

// The sheet is held by QPointer because it may be gone when the fetch resumes.
QCoro::Task<> fillDaySheet(QPointer<DaySheet> sheet, QString key, QDateTime from, QDateTime to)
{
    const DayMap nba = co_await CalendarCache::shared().calendarDays(key, false, Sport::nba, from, to);
    // value gives an empty list for a day with no games.
    if (sheet)
        sheet->setGames(nba.value(sheet->dayKey()));
}

ORVANTA_SNAPSHOT_VIEW(calendarDaySheet, "calendar-day-sheet", "Day sheet of today's NBA games",
                      [](const SnapshotContext &) {
                          const QDateTime month = calendar::startOfMonth(Clock::now());
                          const calendar::MonthRange range = calendar::monthRange(month);
                          auto *sheet = new DaySheet(calendar::dayKey(Clock::now()));
                          QPointer<DaySheet> guard(sheet);
                          // The task is started and not awaited; the sheet is filled whenever the
                          // fetch resumes it.
                          fillDaySheet(guard, calendar::leagueMonthKey(QStringLiteral("nba"), month), range.from,
                                       range.to);
                          // Ready only once the sheet's list holds games and their logos have
                          // settled.
                          return SnapshotView{sheet, [guard] { return guard && !guard->list()->games().isEmpty() && logosSettled(guard); }};
                      });

ORVANTA_SNAPSHOT_VIEW(footballWeek, "football-week", "This Week's Football", [](const SnapshotContext &) {
    auto *view = new FootballWeekView;
    QPointer<FootballWeekView> guard(view);
    return SnapshotView{view, [guard] { return guard && !guard->isLoading() && logosSettled(guard); }};
});

// The week read once from the fixtures, then read again from a backend that
// drops every connection: the games stay, with their age in the header.
ORVANTA_SNAPSHOT_VIEW(footballWeekOffline, "football-week-offline",
                      "This Week's Football whose newest read failed", [](const SnapshotContext &) {
                          auto *view = new FootballWeekView;
                          QPointer<FootballWeekView> guard(view);
                          // A shared flag, copied into the lambda, makes the switch happen only on
                          // the first weekShown.
                          auto wentOffline = std::make_shared<bool>(false);
                          QObject::connect(view, &FootballWeekView::weekShown, view, [guard, wentOffline] {
                              if (*wentOffline || !guard)
                                  return;
                              *wentOffline = true;
                              // Switching to the stub backend and then rereading makes the newest
                              // read fail while the shown games stay.
                              useStubBackend(true);
                              guard->reread();
                          });
                          return SnapshotView{view, [guard] {
                                                  // Ready once the view reports a non-empty offline
                                                  // status, the text that carries the data's age.
                                                  return guard && !guard->offlineStatus().isEmpty()
                                                      && logosSettled(guard);
                                              }};
                      });

} // namespace
} // namespace orvanta
