#pragma once

#include "CalendarGame.h"
#include "FetchFailure.h"
#include "Sport.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace orvanta {

// Day key ("yyyy-MM-dd" in the user's time zone) -> that day's games in
// ascending start time. Days without games have no entry.
using DayMap = QMap<QString, QList<CalendarGame>>;

namespace calendar {

// "yyyy-MM-dd" of the instant's day in the user's time zone, Gregorian with
// ASCII digits whatever the locale.
QString dayKey(const QDateTime &instant);
// 00:00 of the most recent Tuesday on or before the instant's day: football
// weeks run Tuesday to Monday.
QDateTime footballWeekStart(const QDateTime &instant);
// The instant `days` calendar days later at the same wall-clock time.
QDateTime addDays(const QDateTime &instant, int days);
// "football-" and the day key of the week's Tuesday.
QString footballWeekKey(const QDateTime &weekStart);
// Drops repeats of a game (same start second, home and away ids; the first
// stays) and games without a date, then files the rest by day, each day in
// ascending start time with ties kept in input order.
DayMap groupByDay(const QList<CalendarGame> &games);
// Whether two readings show the same games: every field but the id, which
// each reading draws anew.
bool sameGames(const QList<CalendarGame> &a, const QList<CalendarGame> &b);
bool sameGames(const DayMap &a, const DayMap &b);

} // namespace calendar

// The process-wide store of calendar games for the month calendar and the
// football week, per cache key ("myteams", "football-2026-09-08",
// "mlb-2026-7"). Past and future ranges cannot change while the app runs:
// they are fetched once and then served for the rest of the run. A range
// that holds today (and "myteams", whose calendars do) is read again when a
// face asks for the current answer. Only a load whose every fetch succeeded
// is stored; a failed or cut-short load gives the stored map when there is
// one, else its partial games, and is asked again next time. Loads of the
// same key that overlap share one fetch. Main thread only.
class CalendarCache : public QObject
{
    Q_OBJECT

public:
    // What a caller takes: any stored answer, or the current one for a range
    // that holds today (a face on screen).
    enum class Reading { stored, current };

    static CalendarCache &shared();

    // Whether the days from..to hold today's date.
    static bool holdsToday(const QDateTime &from, const QDateTime &to);

    // The day map of a key: stored, or fetched (the favourite teams'
    // calendars when myTeams, else the league's range from..to) and stored.
    QCoro::Task<DayMap> calendarDays(QString key, bool myTeams, Sport sport, QDateTime from, QDateTime to,
                                     Reading reading = Reading::stored);
    // Fills "myteams" once per run (nothing without favourites) and warms
    // its logos.
    QCoro::Task<> preloadMyTeams();
    // The NFL and college-football games of one week, the NFL first at
    // equal start times.
    QCoro::Task<DayMap> footballWeek(QString key, QDateTime from, QDateTime to, Reading reading = Reading::stored);
    // Fills the current football week and warms its logos.
    QCoro::Task<> preloadFootballWeek();

    // Memory lookup only.
    std::optional<DayMap> cached(const QString &key) const;
    // The newest load of `key` failed or was cut short: the map it gave is
    // empty or partial, which is not a month without games.
    bool loadFailed(const QString &key) const { return m_failed.contains(key); }
    // ...and why: the worst failure of its parts.
    FetchFailure loadFailure(const QString &key) const { return m_failed.value(key); }
    // When the stored map of `key` was fetched; invalid when none is stored.
    QDateTime updatedAt(const QString &key) const { return m_updatedAt.value(key); }
    void resetForTesting();

private:
    CalendarCache() = default;

    struct Pending;

    struct Fetched
    {
        QList<CalendarGame> games;
        bool complete = true;
        // The worst failure of the parts that failed.
        FetchFailure failure = {};
    };
    using Fetcher = std::function<QCoro::Task<Fetched>()>;

    QCoro::Task<DayMap> load(QString key, Fetcher fetch, bool reread);
    static QCoro::Task<Fetched> fetchFavoriteCalendars();
    static QCoro::Task<> prefetchLogos(DayMap map);

    QHash<QString, DayMap> m_byKey;
    QHash<QString, QDateTime> m_updatedAt;
    // The load of each key in flight, which the callers that came while it
    // ran wait on.
    QHash<QString, std::shared_ptr<Pending>> m_pending;
    // The keys whose newest load failed, each with why.
    QHash<QString, FetchFailure> m_failed;
    bool m_preloaded = false;
};

} // namespace orvanta
