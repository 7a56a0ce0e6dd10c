#pragma once

#include "CalendarGame.h"
#include "Sport.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>

#include <QCoroTask>

#include <functional>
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

} // namespace calendar

// The process-wide store of calendar games for the month calendar and the
// football week, per cache key ("myteams", "football-2026-09-08",
// "mlb-2026-7"). A key is fetched once and then served for the rest of the
// run; only a load whose every fetch succeeded is stored, so a failed or
// cut-short load is asked again on the next open (its partial games are
// still returned). Loads of the same key that overlap share one fetch.
// Main thread only.
class CalendarCache : public QObject
{
    Q_OBJECT

public:
    static CalendarCache &shared();

    // The day map of a key: stored, or fetched (the favourite teams'
    // calendars when myTeams, else the league's range from..to) and stored.
    QCoro::Task<DayMap> calendarDays(QString key, bool myTeams, Sport sport, QDateTime from, QDateTime to);
    // Fills "myteams" once per run (nothing without favourites) and warms
    // its logos.
    QCoro::Task<> preloadMyTeams();
    // The NFL and college-football games of one week, the NFL first at
    // equal start times.
    QCoro::Task<DayMap> footballWeek(QString key, QDateTime from, QDateTime to);
    // Fills the current football week and warms its logos.
    QCoro::Task<> preloadFootballWeek();

    // Memory lookup only.
    std::optional<DayMap> cached(const QString &key) const;
    // The newest load of `key` failed or was cut short: the map it gave is
    // empty or partial, which is not a month without games.
    bool loadFailed(const QString &key) const { return m_failed.contains(key); }
    void resetForTesting();

signals:
    // A load of `key` ended; waiters on the same key take its map.
    void loadEnded(const QString &key, const orvanta::DayMap &map);

private:
    CalendarCache() = default;

    struct Fetched
    {
        QList<CalendarGame> games;
        bool complete = true;
    };
    using Fetcher = std::function<QCoro::Task<Fetched>()>;

    QCoro::Task<DayMap> load(QString key, Fetcher fetch);
    static QCoro::Task<Fetched> fetchFavoriteCalendars();
    static QCoro::Task<> prefetchLogos(DayMap map);

    QHash<QString, DayMap> m_byKey;
    QSet<QString> m_inFlight;
    QSet<QString> m_failed;
    bool m_preloaded = false;
};

} // namespace orvanta
