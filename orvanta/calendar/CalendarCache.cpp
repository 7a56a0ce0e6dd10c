#include "CalendarCache.h"

#include "CalendarFeed.h"
#include "CalendarTexts.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "LogoCache.h"

#include <QSet>

#include <algorithm>
#include <coroutine>
#include <tuple>
#include <utility>
#include <vector>

namespace orvanta {

namespace calendar {

QString dayKey(const QDateTime &instant)
{
    const QDate day = instant.toTimeZone(Clock::timeZone()).date();
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

QDateTime addDays(const QDateTime &instant, int days)
{
    const QDateTime moved = instant.addDays(days);
    return moved.isValid() ? moved : instant;
}

QDateTime footballWeekStart(const QDateTime &instant)
{
    const QTimeZone zone = Clock::timeZone();
    const QDate day = instant.toTimeZone(zone).date();
    // Qt counts Monday as 1 and Sunday as 7; Tuesday is 0 days back,
    // Monday 6.
    const int back = (day.dayOfWeek() + 5) % 7;
    const QDateTime start(day.addDays(-back), QTime(0, 0), zone);
    return start.isValid() ? start : QDateTime(day, QTime(0, 0), zone);
}

QString footballWeekKey(const QDateTime &weekStart)
{
    return QStringLiteral("football-") + dayKey(weekStart);
}

DayMap groupByDay(const QList<CalendarGame> &games)
{
    QSet<QString> seen;
    DayMap byDay;
    for (const CalendarGame &game : games) {
        const QString identity = QString::number(game.date.toSecsSinceEpoch()) + QLatin1Char('-') + game.homeID
            + QLatin1Char('-') + game.awayID;
        if (seen.contains(identity))
            continue;
        seen.insert(identity);
        if (isDistantPast(game.date))
            continue;
        byDay[dayKey(game.date)].append(game);
    }
    for (QList<CalendarGame> &day : byDay)
        std::stable_sort(day.begin(), day.end(),
                         [](const CalendarGame &a, const CalendarGame &b) { return a.date < b.date; });
    return byDay;
}

bool sameGames(const QList<CalendarGame> &a, const QList<CalendarGame> &b)
{
    const auto shown = [](const CalendarGame &game) {
        return std::tie(game.date, game.sport, game.awayAbbr, game.homeAbbr, game.awayID, game.homeID,
                        game.awayLogoURL, game.homeLogoURL, game.awayScore, game.homeScore, game.state,
                        game.detail, game.spread);
    };
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(),
                      [&](const CalendarGame &g, const CalendarGame &h) { return shown(g) == shown(h); });
}

bool sameGames(const DayMap &a, const DayMap &b)
{
    return a.keys() == b.keys()
        && std::equal(a.cbegin(), a.cend(), b.cbegin(), [](const QList<CalendarGame> &x, const QList<CalendarGame> &y) {
               return sameGames(x, y);
           });
}

} // namespace calendar

// A load in flight and the callers waiting on it. The loading call fills in
// the map and resumes them itself, at once: a waiter never hangs on a posted
// call that could outlive its frame. A suspended coroutine is never
// destroyed under us (a dropped task runs on to its end), so every handle
// here stays valid until it is resumed.
struct CalendarCache::Pending
{
    // What a waiter awaits: a plain pointer to the entry, which the
    // waiter's frame keeps alive. g++ 12 copies an awaiter passed through
    // QCoro's await_transform (a copy of the entry itself lost its waiters,
    // one holding a shared pointer released it twice), so it owns nothing.
    struct Wait
    {
        Pending *entry;

        bool await_ready() const noexcept { return entry->map.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { entry->waiters.push_back(waiter); }
        DayMap await_resume() const { return *entry->map; }
    };

    std::optional<DayMap> map;
    std::vector<std::coroutine_handle<>> waiters;

    void complete(DayMap ended)
    {
        map = std::move(ended);
        for (const std::coroutine_handle<> waiter : std::exchange(waiters, {}))
            waiter.resume();
    }
};

CalendarCache &CalendarCache::shared()
{
    static CalendarCache *instance = new CalendarCache();
    return *instance;
}

std::optional<DayMap> CalendarCache::cached(const QString &key) const
{
    const auto it = m_byKey.constFind(key);
    if (it == m_byKey.constEnd())
        return std::nullopt;
    return *it;
}

bool CalendarCache::holdsToday(const QDateTime &from, const QDateTime &to)
{
    const QString today = calendar::dayKey(Clock::now());
    return calendar::dayKey(from) <= today && today <= calendar::dayKey(to);
}

void CalendarCache::resetForTesting()
{
    m_byKey.clear();
    m_updatedAt.clear();
    m_failed.clear();
    m_preloaded = false;
}

QCoro::Task<DayMap> CalendarCache::load(QString key, Fetcher fetch, bool reread)
{
    if (!reread) {
        if (const auto stored = cached(key))
            co_return *stored;
    }
    std::shared_ptr<Pending> pending = m_pending.value(key);
    if (pending) {
        // Another caller is fetching this key: take its result.
        co_return co_await Pending::Wait{pending.get()};
    }
    pending = std::make_shared<Pending>();
    m_pending.insert(key, pending);
    const Fetched fetched = co_await fetch();
    m_pending.remove(key);
    DayMap map = calendar::groupByDay(fetched.games);
    if (fetched.complete) {
        m_byKey.insert(key, map);
        m_updatedAt.insert(key, Clock::now());
        m_failed.remove(key);
    } else {
        m_failed.insert(key, fetched.failure);
        // A failed re-read keeps the whole answer it had: half a day of
        // fresh games beside a gap says nothing true.
        if (const auto stored = cached(key))
            map = *stored;
    }
    pending->complete(map);
    co_return map;
}

QCoro::Task<CalendarCache::Fetched> CalendarCache::fetchFavoriteCalendars()
{
    // Every team's calendar is asked for at once; the games are gathered in
    // the order the answers come.
    auto fetched = std::make_shared<Fetched>();
    const auto fetchOne = [](std::shared_ptr<Fetched> into, Sport sport, QString teamID) -> QCoro::Task<> {
        const CalendarAnswer answer = co_await fetchCalendarAnswer(teamCalendarPath(sport, teamID), sport);
        if (answer.games) {
            into->games.append(*answer.games);
        } else {
            into->complete = false;
            into->failure = FetchFailure::worse(into->failure, answer.failure);
        }
    };
    std::vector<QCoro::Task<>> children;
    const QMap<Sport, QStringList> favorites = favoriteTeamsBySport();
    for (auto it = favorites.constBegin(); it != favorites.constEnd(); ++it) {
        for (const QString &teamID : it.value())
            children.push_back(fetchOne(fetched, it.key(), teamID));
    }
    for (QCoro::Task<> &child : children)
        co_await child;
    co_return *fetched;
}

QCoro::Task<DayMap> CalendarCache::calendarDays(QString key, bool myTeams, Sport sport, QDateTime from, QDateTime to,
                                                Reading reading)
{
    // The favourite teams' calendars run through the season, today included.
    const bool reread = reading == Reading::current && (myTeams || holdsToday(from, to));
    return load(std::move(key), [myTeams, sport, from, to]() -> QCoro::Task<Fetched> {
        if (myTeams)
            co_return co_await fetchFavoriteCalendars();
        const CalendarAnswer answer = co_await fetchCalendarAnswer(calendarRangePath(sport, from, to), sport);
        co_return Fetched{answer.games.value_or(QList<CalendarGame>()), answer.games.has_value(), answer.failure};
    }, reread);
}

QCoro::Task<DayMap> CalendarCache::footballWeek(QString key, QDateTime from, QDateTime to, Reading reading)
{
    const bool reread = reading == Reading::current && holdsToday(from, to);
    return load(std::move(key), [from, to]() -> QCoro::Task<Fetched> {
        auto nfl = fetchCalendarAnswer(calendarRangePath(Sport::nfl, from, to), Sport::nfl);
        auto cfb = fetchCalendarAnswer(calendarRangePath(Sport::cfb, from, to), Sport::cfb);
        const CalendarAnswer nflGames = co_await nfl;
        const CalendarAnswer cfbGames = co_await cfb;
        Fetched fetched;
        fetched.games = nflGames.games.value_or(QList<CalendarGame>()) + cfbGames.games.value_or(QList<CalendarGame>());
        fetched.complete = nflGames.games.has_value() && cfbGames.games.has_value();
        fetched.failure = FetchFailure::worse(nflGames.failure, cfbGames.failure);
        co_return fetched;
    }, reread);
}

QCoro::Task<> CalendarCache::preloadMyTeams()
{
    if (m_preloaded)
        co_return;
    // Set before the first wait, so a second call meanwhile does nothing.
    m_preloaded = true;
    if (favoriteTeamsBySport().isEmpty())
        co_return;
    const DayMap map = co_await calendarDays(QStringLiteral("myteams"), true, Sport::nfl, {}, {});
    co_await prefetchLogos(map);
}

QCoro::Task<> CalendarCache::preloadFootballWeek()
{
    const QDateTime start = calendar::footballWeekStart(Clock::now());
    const QDateTime end = calendar::addDays(start, 6);
    const DayMap map = co_await footballWeek(calendar::footballWeekKey(start), start, end);
    co_await prefetchLogos(map);
}

QCoro::Task<> CalendarCache::prefetchLogos(DayMap map)
{
    QSet<QString> addresses;
    for (const QList<CalendarGame> &day : std::as_const(map)) {
        for (const CalendarGame &game : day) {
            addresses.insert(calendar::calendarLogoURL(game.awayLogoURL));
            addresses.insert(calendar::calendarLogoURL(game.homeLogoURL));
        }
    }
    addresses.remove(QString());
    std::vector<QCoro::Task<std::optional<QImage>>> loads;
    for (const QString &address : std::as_const(addresses))
        loads.push_back(LogoCache::shared().image(address));
    for (auto &load : loads)
        co_await load;
}

} // namespace orvanta
