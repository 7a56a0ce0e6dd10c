/*
 * Works out "tomorrow" on New York's calendar and fetches that day's scoreboard through the
 * backend. It then keeps only the games whose scheduled time, in the user's own zone, falls on the
 * user's tomorrow. An invalid address, a transport failure, or a game without a scheduled date
 * leads to an empty list or to that game being dropped.
 */
#include "TomorrowSlate.h"

#include "Clock.h"
#include "Config.h"
#include "Network.h"
#include "ScoreboardReader.h"

#include <chrono>

namespace orvanta {

QTimeZone easternTimeZone()
{
    const QTimeZone zone(QByteArrayLiteral("America/New_York"));
    return zone.isValid() ? zone : Clock::timeZone();
}

bool isAfterEasternCutoff()
{
    const QTime time = Clock::now().toTimeZone(easternTimeZone()).time();
    // Compares minutes since midnight with 1364 (22:44), so 22:44:59 gives false and 22:45 gives
    // true.
    return time.hour() * 60 + time.minute() > 22 * 60 + 44;
}

QString tomorrowDayKeyEastern()
{
    return dayKey(Clock::now().toTimeZone(easternTimeZone()).date().addDays(1));
}

QCoro::Task<QList<UpcomingGame>> fetchTomorrowSlate(Sport sport)
{
    const QUrl url = strictUrl(Config::backendAddress(QStringLiteral("/api/up/apis/site/v2/sports/")
                                                      + sport.upstreamPath() + QStringLiteral("/scoreboard?dates=")
                                                      + tomorrowDayKeyEastern()));
    // An address that strictUrl rejects ends the fetch with an empty list, without a request.
    if (!url.isValid())
        co_return QList<UpcomingGame>();
    // The 8-second limit and the large-document byte cap bound the request; the local cache is
    // bypassed so the schedule is current.
    const HttpResult answer = co_await httpGet(url, {std::chrono::seconds(8), CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
    // Only a transport failure is checked here; any body that does arrive goes to the parser.
    if (answer.transportFailed)
        co_return QList<UpcomingGame>();

    // This is the user's tomorrow, not New York's. For a user in London, a 20:00 New York game
    // falls at 01:00 the following day and is dropped.
    const QDate tomorrow = Clock::today().addDays(1);
    QList<UpcomingGame> games = parseUpcomingScoreboard(answer.body, sport);
    games.removeIf([&](const UpcomingGame &game) {
        return !game.scheduledDate || Clock::toLocal(*game.scheduledDate).date() != tomorrow;
    });
    co_return games;
}

} // namespace orvanta
