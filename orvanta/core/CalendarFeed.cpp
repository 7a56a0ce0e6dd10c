/*
 * Fetches calendar documents from the backend and turns them into CalendarGame records.
 * teamCalendarPath or calendarRangePath builds a path, and fetchCalendarAnswer requests it with a
 * twelve-second limit. That answer's body is decoded through V1CalendarPayload and V1CalendarGame,
 * and each entry is mapped with toCalendarGame. The try- fetchers pass on the optional list from
 * that answer, and the plain fetchers turn an absent list into an empty one.
 */
#include "CalendarFeed.h"

#include "Clock.h"
#include "Config.h"
#include "JsonDecoder.h"
#include "Network.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Every field is optional so that decoding keeps a partial entry; toCalendarGame later fills each
// gap with a default.
struct V1CalendarGame
{
    std::optional<double> date;   // milliseconds since 1970, UTC
    std::optional<QString> awayAbbr;
    std::optional<QString> homeAbbr;
    std::optional<QString> awayId;
    std::optional<QString> homeId;
    std::optional<QString> awayLogo;
    std::optional<QString> homeLogo;
    std::optional<QString> awayScore;
    std::optional<QString> homeScore;
    std::optional<QString> state;
    std::optional<QString> detail;
    std::optional<QString> spread;

    // The braced return is positional, so the keys must stay in the same order as the fields
    // above; reordering either list would put values into the wrong fields.
    static V1CalendarGame fromJson(const JsonDecoder &d)
    {
        const auto text = [&d](const char *key) { return d.optional<QString>(QLatin1StringView(key)); };
        return {d.optional<double>(QLatin1StringView("date")),
                text("awayAbbr"),
                text("homeAbbr"),
                text("awayId"),
                text("homeId"),
                text("awayLogo"),
                text("homeLogo"),
                text("awayScore"),
                text("homeScore"),
                text("state"),
                text("detail"),
                text("spread")};
    }
};

// Only "games" is read, and parseCalendar treats its absence as a failed document rather than an
// empty calendar.
struct V1CalendarPayload
{
    std::optional<QList<V1CalendarGame>> games;

    static V1CalendarPayload fromJson(const JsonDecoder &d)
    {
        return {d.optional<QList<V1CalendarGame>>(QLatin1StringView("games"))};
    }
};

// An absent date becomes distantPast(), the record's "no date" mark. The clamp keeps huge or
// infinite values inside llround's range. llround rounds halves away from zero, so 1.5 ms becomes
// 2 and -1.5 ms becomes -2.
QDateTime instantFromMilliseconds(std::optional<double> ms)
{
    if (!ms)
        return distantPast();
    // Qt keeps whole milliseconds; round the fraction rather than cut it.
    const double clamped = std::clamp(*ms, -8.0e15, 8.0e15);
    return QDateTime::fromMSecsSinceEpoch(std::llround(clamped), QTimeZone::utc());
}

// Absent and empty logos both give the empty text; a logo beginning with "/" is joined to the
// backend base URL.
QString logoAddress(const std::optional<QString> &logo)
{
    if (!logo || logo->isEmpty())
        return {};
    return Config::completeBackendAddress(*logo);
}

// The sport comes from the caller, not the document. Missing texts become empty, and a missing
// state becomes "pre", which playedGameStatusParts reads as a game not yet started.
CalendarGame toCalendarGame(const V1CalendarGame &g, Sport sport)
{
    CalendarGame game;
    game.date = instantFromMilliseconds(g.date);
    game.sport = sport;
    game.awayAbbr = g.awayAbbr.value_or(QString());
    game.homeAbbr = g.homeAbbr.value_or(QString());
    game.awayID = g.awayId.value_or(QString());
    game.homeID = g.homeId.value_or(QString());
    game.awayLogoURL = logoAddress(g.awayLogo);
    game.homeLogoURL = logoAddress(g.homeLogo);
    game.awayScore = g.awayScore.value_or(QString());
    game.homeScore = g.homeScore.value_or(QString());
    game.state = g.state.value_or(QStringLiteral("pre"));
    game.detail = g.detail.value_or(QString());
    game.spread = g.spread.value_or(QString());
    return game;
}

} // namespace

// A DecodeError and a missing "games" both give an absent result, so callers cannot tell them
// apart. A present but empty "games" list gives a present, empty list.
std::optional<QList<CalendarGame>> parseCalendar(const QByteArray &body, Sport sport)
{
    V1CalendarPayload payload;
    try {
        payload = decodeDocument<V1CalendarPayload>(body);
    } catch (const DecodeError &) {
        return std::nullopt;
    }
    if (!payload.games)
        return std::nullopt;
    QList<CalendarGame> games;
    games.reserve(payload.games->size());
    for (const V1CalendarGame &entry : *payload.games)
        games.append(toCalendarGame(entry, sport));
    return games;
}

// The instant is moved into Clock::timeZone() before its date is taken. For example, 03:00 UTC on
// 10 March in a zone five hours behind UTC gives the key for 9 March.
QString compactDayKey(const QDateTime &instant)
{
    return dayKey(instant.toTimeZone(Clock::timeZone()).date());
}

// The league code is inserted as it is, and the team id goes through encodePathSegment as a single
// segment.
QString teamCalendarPath(Sport sport, const QString &teamID)
{
    return QStringLiteral("/v1/calendar/team/") + sport.backendLeagueCode() + QLatin1Char('/') + encodePathSegment(teamID);
}

// Both ends become day keys in the user's zone, so the times of day in from and to are dropped and
// the range is expressed in whole local days.
QString calendarRangePath(Sport sport, const QDateTime &from, const QDateTime &to)
{
    return QStringLiteral("/v1/calendar/range/") + sport.backendLeagueCode() + QStringLiteral("?from=")
        + compactDayKey(from) + QStringLiteral("&to=") + compactDayKey(to);
}

// A bad address and a failed transfer both give noAnswer(). An answer that arrives is parsed
// whatever its status, and only a parse failure takes FetchFailure::of(result), which can report
// that status.
QCoro::Task<CalendarAnswer> fetchCalendarAnswer(QString path, Sport sport)
{
    const QUrl url = strictUrl(Config::backendAddress(path));
    if (!url.isValid())
        co_return CalendarAnswer{std::nullopt, FetchFailure::noAnswer()};
    // An error answer has no "games" and fails below, named by its status.
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::ProtocolDefault, ByteLimit::largeDocument});
    if (result.transportFailed)
        co_return CalendarAnswer{std::nullopt, FetchFailure::noAnswer()};
    CalendarAnswer answer{parseCalendar(result.body, sport), {}};
    if (!answer.games)
        answer.failure = FetchFailure::of(result);
    co_return answer;
}

// Only the games are kept; the failure reason in the answer is dropped.
QCoro::Task<std::optional<QList<CalendarGame>>> tryFetchCalendarGames(QString path, Sport sport)
{
    co_return (co_await fetchCalendarAnswer(std::move(path), sport)).games;
}

// This and the range form build the path eagerly and return the task of tryFetchCalendarGames,
// which owns the path by value.
QCoro::Task<std::optional<QList<CalendarGame>>> tryFetchTeamCalendar(Sport sport, QString teamID)
{
    return tryFetchCalendarGames(teamCalendarPath(sport, teamID), sport);
}

QCoro::Task<std::optional<QList<CalendarGame>>> tryFetchCalendarRange(Sport sport, QDateTime from, QDateTime to)
{
    return tryFetchCalendarGames(calendarRangePath(sport, from, to), sport);
}

// An absent list becomes empty here, so a failed fetch looks the same as a calendar with no games.
QCoro::Task<QList<CalendarGame>> fetchCalendarGames(QString path, Sport sport)
{
    auto games = co_await tryFetchCalendarGames(std::move(path), sport);
    co_return games.value_or(QList<CalendarGame>());
}

QCoro::Task<QList<CalendarGame>> fetchTeamCalendar(Sport sport, QString teamID)
{
    return fetchCalendarGames(teamCalendarPath(sport, teamID), sport);
}

QCoro::Task<QList<CalendarGame>> fetchCalendarRange(Sport sport, QDateTime from, QDateTime to)
{
    return fetchCalendarGames(calendarRangePath(sport, from, to), sport);
}

} // namespace orvanta
