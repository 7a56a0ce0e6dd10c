/*
 * Decodes the officials of a game and fetches them, but only for NFL and college football.
 * CrewTarget::fromChief turns a decoded chief into the key that opens that crew's page.
 */
#include "GameCrew.h"

#include "CrewTarget.h"
#include "Network.h"
#include "V1Client.h"

namespace orvanta {

CrewChief CrewChief::fromJson(const JsonDecoder &d)
{
    return CrewChief{d.required<QString>("name"_k), d.required<QString>("slug"_k)};
}

CrewOfficial CrewOfficial::fromJson(const JsonDecoder &d)
{
    return CrewOfficial{d.required<QString>("name"_k), d.optional<QString>("pos"_k)};
}

GameCrew GameCrew::fromJson(const JsonDecoder &d)
{
    return GameCrew{d.optional<QList<CrewOfficial>>("crew"_k), d.optional<CrewChief>("chief"_k)};
}

CrewTarget CrewTarget::fromChief(Sport sport, const CrewChief &chief)
{
    return CrewTarget{sport.backendLeagueCode(), chief.slug, chief.name};
}

QString gameCrewPath(Sport sport, const QString &gameID)
{
    // This path uses the sport's raw value, while crew page targets use the backend league code.
    return QStringLiteral("/officials/") + sport.rawValue() + QStringLiteral("/game/") + encodeComponent(gameID);
}

QCoro::Task<std::optional<GameCrew>> fetchGameCrew(Sport sport, QString gameID)
{
    // Other sports return at once, before any request is made.
    if (sport != Sport::nfl && sport != Sport::cfb)
        co_return std::nullopt;
    std::optional<GameCrew> crew;
    try {
        crew = co_await V1Client::get<GameCrew>(gameCrewPath(sport, gameID), false, 10.0);
    } catch (...) {
        co_return std::nullopt;
    }
    // Reached only after a successful decode, so crew holds a value. A crew without a chief is
    // dropped, so callers only receive crews whose page can be opened.
    if (!crew->chief)
        co_return std::nullopt;
    co_return crew;
}

} // namespace orvanta
