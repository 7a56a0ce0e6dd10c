/*
 * Turns scoreboard response bodies into lists of live, final and upcoming games. readFrame reduces
 * each event to a Frame holding the event, its first competition, the home and away competitors
 * and their teams, and the status type. It drops the event when the status state does not match
 * the list being read. readLiveGame and readUpcomingGame then fill the model from the Frame with
 * the field readers, and finals reuse the live reader with the situation removed. For NFL and CFB,
 * upcoming lists are cut to the calendar week of the earliest dated game.
 */
#include "ScoreboardReader.h"

#include "Config.h"
#include "Dates.h"
#include "Json.h"
#include "Network.h"
#include "ScoreboardFields.h"
#include "TrimText.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUuid>

namespace orvanta {

namespace {

using L = QLatin1StringView;

using json::objectAt;
using json::textAt;

// Holds what the game readers need from one event so they don't walk the JSON again. home and away
// are competitor objects, and homeTeam and awayTeam are their "team" sub-objects.
struct Frame
{
    QJsonObject event;
    QJsonObject competition;
    QJsonObject home;
    QJsonObject away;
    QJsonObject homeTeam;
    QJsonObject awayTeam;
    QJsonObject statusType;
};

enum class Wanted { Live, Scheduled, Final };

std::optional<Frame> readFrame(const QJsonObject &event, Wanted wanted)
{
    if (event.isEmpty())
        return std::nullopt;
    const QJsonObject statusType = objectAt(objectAt(event, L("status")), L("type"));
    const auto state = textAt(statusType, L("state"));
    if (!state)
        return std::nullopt;
    // Live accepts the states "in", "delayed" and "halted". Scheduled accepts only "pre", and
    // Final accepts only "post". Any other state drops the event.
    const bool accepted = wanted == Wanted::Live ? (*state == L("in") || *state == L("delayed") || *state == L("halted"))
        : wanted == Wanted::Scheduled           ? *state == L("pre")
                                                : *state == L("post");
    if (!accepted)
        return std::nullopt;

    const auto competitions = json::objectArray(event.value(L("competitions")));
    if (!competitions || competitions->isEmpty())
        return std::nullopt;
    // Only the first competition of an event is read.
    const QJsonObject competition = competitions->first().toObject();
    const auto competitors = json::objectArray(competition.value(L("competitors")));
    if (!competitors)
        return std::nullopt;

    std::optional<QJsonObject> home;
    std::optional<QJsonObject> away;
    // The first competitor tagged home and the first tagged away are taken. Later duplicates and
    // untagged competitors are ignored, and an event missing either side is dropped.
    for (const QJsonValue &item : *competitors) {
        const QJsonObject competitor = item.toObject();
        const auto side = textAt(competitor, L("homeAway"));
        if (!side)
            continue;
        if (!home && *side == L("home"))
            home = competitor;
        else if (!away && *side == L("away"))
            away = competitor;
    }
    if (!home || !away)
        return std::nullopt;
    return Frame{event, competition, *home, *away, objectAt(*home, L("team")), objectAt(*away, L("team")),
                 statusType};
}

// The root of a scoreboard: an object with an "events" list; absent for
// any other body.
std::optional<QJsonObject> readScoreboardRoot(const QByteArray &body)
{
    std::optional<QJsonObject> root = json::parseObject(body);
    // The events value must be a JSON list, though it may be empty.
    if (!root || !root->value(L("events")).isArray())
        return std::nullopt;
    return root;
}

// The events of a scoreboard's root; absent when there is nothing to read.
std::optional<QJsonArray> eventsOf(const QJsonObject &root)
{
    auto events = json::objectArray(root.value(L("events")));
    // An empty list counts as nothing to read.
    if (!events || events->isEmpty())
        return std::nullopt;
    return events;
}

// The events list of a readable body; absent when there is nothing to read.
std::optional<std::pair<QJsonObject, QJsonArray>> readEvents(const QByteArray &body)
{
    std::optional<QJsonObject> root = readScoreboardRoot(body);
    if (!root)
        return std::nullopt;
    auto events = eventsOf(*root);
    if (!events)
        return std::nullopt;
    return std::pair{std::move(*root), std::move(*events)};
}

QString eventId(const QJsonObject &event)
{
    // Without an id, a fresh random id is made on every call, so the same event gets a different
    // id on each read.
    if (auto id = textAt(event, L("id")))
        return *id;
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString abbreviation(const QJsonObject &team)
{
    return textAt(team, L("abbreviation")).value_or(QStringLiteral("???"));
}

QString logoAddress(const QJsonObject &team, const QString &abbr, Sport sport)
{
    // A logo given in the document wins. Otherwise the address is built from the league path and
    // the lowercased, encoded abbreviation. For example, NFL "NE" gives base +
    // "/img/i/teamlogos/nfl/500/ne.png".
    if (auto logo = textAt(team, L("logo")))
        return *logo;
    // Abbreviations come from the document: "???" must not start a query.
    return Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/") + logoLeaguePath(sport)
        + QStringLiteral("/500/") + encodeComponent(abbr.toLower()) + QStringLiteral(".png");
}

struct Broadcast
{
    QString network;
    std::optional<QString> logo;
};

Broadcast readBroadcast(const QJsonObject &competition)
{
    const auto entries = json::objectArray(competition.value(L("geoBroadcasts")));
    if (!entries)
        return {};
    // Entries without a media object or without a short name or call letters are skipped. The
    // first usable entry wins, and with none the network is empty and the logo absent.
    for (const QJsonValue &item : *entries) {
        const QJsonObject entry = item.toObject();
        if (entry.isEmpty())
            continue;
        const QJsonValue mediaValue = entry.value(L("media"));
        if (!mediaValue.isObject())
            continue;
        const QJsonObject media = mediaValue.toObject();
        QString name;
        if (auto shortName = textAt(media, L("shortName")))
            name = *shortName;
        else if (auto callLetters = textAt(media, L("callLetters")))
            name = *callLetters;
        if (name.isEmpty())
            continue;

        std::optional<QString> logo;
        const auto logos = json::objectArray(media.value(L("logos")));
        // The first logo link is preferred, and the media's own logo field is the fallback.
        if (logos && !logos->isEmpty())
            logo = textAt(logos->first().toObject(), L("href"));
        if (!logo)
            logo = textAt(media, L("logo"));
        return {name, logo};
    }
    return {};
}

Game readLiveGame(const Frame &f, Sport sport, PeriodLines lines)
{
    Game game;
    game.id = eventId(f.event);
    game.awayAbbr = abbreviation(f.awayTeam);
    game.homeAbbr = abbreviation(f.homeTeam);
    // A missing score reads as "0" instead of absent.
    game.awayScore = textAt(f.away, L("score")).value_or(QStringLiteral("0"));
    game.homeScore = textAt(f.home, L("score")).value_or(QStringLiteral("0"));
    game.detail = textAt(f.statusType, L("shortDetail")).value_or(QString());
    Broadcast broadcast = readBroadcast(f.competition);
    game.network = std::move(broadcast.network);
    game.networkLogoURL = std::move(broadcast.logo);
    const QJsonValue situation = f.competition.value(L("situation"));
    // A situation that is not an object is absent, so parseSituation leaves the game without a
    // situation.
    const auto situationObject = json::object(situation);
    game.situation = parseSituation(situationObject);
    game.homeID = textAt(f.home, L("id")).value_or(QString());
    game.awayID = textAt(f.away, L("id")).value_or(QString());
    game.awayLogoURL = logoAddress(f.awayTeam, game.awayAbbr, sport);
    game.homeLogoURL = logoAddress(f.homeTeam, game.homeAbbr, sport);
    game.awaySog = parseShotsOnGoal(f.away);
    game.homeSog = parseShotsOnGoal(f.home);
    game.powerPlayTeamId = parsePowerPlayTeam(situationObject);
    game.awayRank = parseRank(f.away);
    game.homeRank = parseRank(f.home);
    Moneylines moneylines = parseMoneylines(f.competition);
    game.awayMoneyline = std::move(moneylines.away);
    game.homeMoneyline = std::move(moneylines.home);
    game.homeWinPct = scoreboardHomeWinPct(f.competition);
    game.boardPriority = 500;
    const bool baseball = sport == Sport::mlb || sport == Sport::cbase;
    // Baseball always gets line scores, other sports only when every league asks for them. Hits
    // and errors are read only for baseball.
    if (baseball || lines == PeriodLines::everyLeague) {
        game.awayLine = parseLineScores(f.away);
        game.homeLine = parseLineScores(f.home);
    }
    if (baseball) {
        game.awayHits = competitorInt(f.away, L("hits"));
        game.homeHits = competitorInt(f.home, L("hits"));
        game.awayErrors = competitorInt(f.away, L("errors"));
        game.homeErrors = competitorInt(f.home, L("errors"));
    }
    return game;
}

// Play is over: no down, ball or power play is left to show, as in the
// finals the board lists.
Game readFinalGame(const Frame &f, Sport sport, PeriodLines lines)
{
    Game game = readLiveGame(f, sport, lines);
    game.situation.reset();
    game.powerPlayTeamId.reset();
    return game;
}

UpcomingGame readUpcomingGame(const Frame &f, Sport sport)
{
    UpcomingGame game;
    game.id = eventId(f.event);
    game.awayAbbr = abbreviation(f.awayTeam);
    game.homeAbbr = abbreviation(f.homeTeam);
    // The competitor's id is preferred, and the team's id is the fallback.
    const auto sideId = [](const QJsonObject &competitor, const QJsonObject &team) {
        if (auto id = textAt(competitor, L("id")))
            return *id;
        return textAt(team, L("id")).value_or(QString());
    };
    game.awayID = sideId(f.away, f.awayTeam);
    game.homeID = sideId(f.home, f.homeTeam);
    game.awayLogoURL = logoAddress(f.awayTeam, game.awayAbbr, sport);
    game.homeLogoURL = logoAddress(f.homeTeam, game.homeAbbr, sport);

    QStringList candidates;
    // Candidates are gathered in a fixed order: event date, event startDate, competition date,
    // competition startDate.
    for (const QJsonObject *source : {&f.event, &f.competition}) {
        for (const L key : {L("date"), L("startDate")}) {
            if (auto text = json::nonEmptyString(source->value(key)))
                candidates.append(*text);
        }
    }
    const auto shortDetail = textAt(f.statusType, L("shortDetail"));
    const QString detail = textAt(f.statusType, L("detail")).value_or(QString());
    game.scheduledDate = parseScheduledDate(candidates, shortDetail.value_or(QString()), detail);
    // The day a game falls on may come from a date alone or from the status
    // text; the time is written from a full timestamp only, else the status
    // text keeps it.
    game.scheduledTime =
        scheduledTimeText(sport, parseStartInstant(candidates), shortDetail.value_or(QString()), detail);

    Broadcast broadcast = readBroadcast(f.competition);
    game.network = std::move(broadcast.network);
    game.networkLogoURL = std::move(broadcast.logo);
    game.awayRank = parseRank(f.away);
    game.homeRank = parseRank(f.home);
    game.boardPriority = 500;
    Moneylines moneylines = parseMoneylines(f.competition);
    game.awayMoneyline = std::move(moneylines.away);
    game.homeMoneyline = std::move(moneylines.home);
    SpreadAndTotal odds = parseSpreadAndTotal(f.competition);
    game.spread = std::move(odds.spread);
    game.overUnder = std::move(odds.overUnder);
    game.awayProbable = parseProbable(f.away);
    game.homeProbable = parseProbable(f.home);
    game.note = parseNoteHeadline(f.competition);
    const QJsonValue neutral = f.competition.value(L("neutralSite"));
    game.neutral = neutral.isBool() && neutral.toBool();
    // Only a shortDetail that reads exactly "TBD" after trimming marks the time as undecided.
    game.timeTBD = shortDetail && trimSpacesAndTabs(*shortDetail) == L("TBD");
    return game;
}

// Keeps the games of the calendar week of the earliest dated game, and
// every undated one.
QList<UpcomingGame> keepFirstWeek(QList<UpcomingGame> games, const QJsonObject &root)
{
    QList<QDateTime> dates;
    for (const UpcomingGame &game : games) {
        if (game.scheduledDate)
            dates.append(*game.scheduledDate);
    }
    // With no dated game, or no week window from the root, the list comes back unchanged.
    const auto anchor = earliestDate(dates);
    if (!anchor)
        return games;
    const auto window = calendarWeekWindow(root, *anchor);
    if (!window)
        return games;
    QList<UpcomingGame> kept;
    kept.reserve(games.size());
    for (UpcomingGame &game : games) {
        // The window is half-open, so a game at exactly window->end falls in the next week and is
        // dropped.
        if (!game.scheduledDate || (window->start <= *game.scheduledDate && *game.scheduledDate < window->end))
            kept.append(std::move(game));
    }
    return kept;
}

} // namespace

QString logoLeaguePath(Sport sport)
{
    // Five leagues have their own logo path. The rest, including mls and pga, share "ncaa".
    switch (sport) {
    case Sport::nfl:
        return QStringLiteral("nfl");
    case Sport::mlb:
        return QStringLiteral("mlb");
    case Sport::nba:
        return QStringLiteral("nba");
    case Sport::nhl:
        return QStringLiteral("nhl");
    case Sport::soccer:
        return QStringLiteral("soccer");
    case Sport::cfb:
    case Sport::mls:
    case Sport::ncaam:
    case Sport::ncaaw:
    case Sport::cbase:
    case Sport::pga:
        break;
    }
    return QStringLiteral("ncaa");
}

std::optional<QList<Game>> readLiveScoreboard(const QByteArray &body, Sport sport, PeriodLines lines)
{
    // The result is absent only when the body is not a scoreboard. A scoreboard with no events, or
    // with no live ones, gives an empty list, so callers can tell an unreadable body from a quiet
    // board.
    const std::optional<QJsonObject> root = readScoreboardRoot(body);
    if (!root)
        return std::nullopt;
    QList<Game> games;
    if (const auto events = eventsOf(*root)) {
        games.reserve(events->size());
        for (const QJsonValue &item : *events) {
            if (const auto frame = readFrame(item.toObject(), Wanted::Live))
                games.append(readLiveGame(*frame, sport, lines));
        }
    }
    return games;
}

QList<Game> parseLiveScoreboard(const QByteArray &body, Sport sport, PeriodLines lines)
{
    // Absent and empty both collapse into an empty list.
    return readLiveScoreboard(body, sport, lines).value_or(QList<Game>());
}

QList<Game> parseFinalScoreboard(const QByteArray &body, Sport sport, PeriodLines lines)
{
    const auto events = readEvents(body);
    if (!events)
        return {};
    QList<Game> games;
    for (const QJsonValue &item : events->second) {
        if (const auto frame = readFrame(item.toObject(), Wanted::Final))
            games.append(readFinalGame(*frame, sport, lines));
    }
    return games;
}

std::optional<Game> readSummaryGame(const QJsonObject &summary, Sport sport, PeriodLines lines)
{
    // The summary header is read as an event. It is a local copy, so the inserted status does not
    // touch the summary.
    QJsonObject header = objectAt(summary, L("header"));
    const auto competitions = json::objectArray(header.value(L("competitions")));
    if (!competitions || competitions->isEmpty())
        return std::nullopt;
    // A header without a status takes the first competition's status, so readFrame can find a
    // state.
    if (!header.contains(L("status")))
        header.insert(L("status"), competitions->first().toObject().value(L("status")));
    // Live is tried before final, and a game in any other state gives absent.
    if (const auto frame = readFrame(header, Wanted::Live))
        return readLiveGame(*frame, sport, lines);
    if (const auto frame = readFrame(header, Wanted::Final))
        return readFinalGame(*frame, sport, lines);
    return std::nullopt;
}

QList<UpcomingGame> parseUpcomingScoreboard(const QByteArray &body, Sport sport)
{
    const auto events = readEvents(body);
    if (!events)
        return {};
    QList<UpcomingGame> games;
    games.reserve(events->second.size());
    for (const QJsonValue &item : events->second) {
        if (const auto frame = readFrame(item.toObject(), Wanted::Scheduled))
            games.append(readUpcomingGame(*frame, sport));
    }
    // Trimming needs at least two games. It runs only for NFL and CFB, using the scoreboard root
    // that readEvents kept.
    if ((sport == Sport::nfl || sport == Sport::cfb) && games.size() >= 2)
        return keepFirstWeek(std::move(games), events->first);
    return games;
}

} // namespace orvanta
