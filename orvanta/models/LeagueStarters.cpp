/*
 * Builds the starters document from JSON through a JsonDecoder. LeagueStarters reads the league
 * and position, then decodes each member of the "players" object as a LeagueStarter stored under
 * that member's key. Each starter reads its own fields, and its optional "stats" list as
 * StarterStat entries. A failing member is reported with a dotted path that names where it sits.
 */
#include "LeagueStarters.h"

#include "Config.h"

namespace orvanta {

StarterStat StarterStat::fromJson(const JsonDecoder &decoder)
{
    StarterStat stat;
    stat.label = decoder.required<QString>(QLatin1String("label"));
    stat.value = decoder.required<QString>(QLatin1String("value"));
    return stat;
}

LeagueStarter LeagueStarter::fromJson(const JsonDecoder &decoder)
{
    LeagueStarter starter;
    starter.id = decoder.optional<QString>(QLatin1String("id"));
    starter.name = decoder.required<QString>(QLatin1String("name"));
    starter.shortName = decoder.optional<QString>(QLatin1String("shortName"));
    starter.jersey = decoder.optional<QString>(QLatin1String("jersey"));
    starter.rank = decoder.optional<qint64>(QLatin1String("rank"));
    starter.headshot = decoder.optional<QString>(QLatin1String("headshot"));
    starter.stats = decoder.optional<QList<StarterStat>>(QLatin1String("stats"));
    starter.statsTitle = decoder.optional<QString>(QLatin1String("statsTitle"));
    starter.status = decoder.optional<QString>(QLatin1String("status"));
    starter.steppingIn = decoder.optional<bool>(QLatin1String("steppingIn"));
    return starter;
}

QString LeagueStarter::headshotURL() const
{
    // Only an absent headshot gives the empty string; any text present, even an empty one, is
    // passed to Config::completeBackendAddress.
    return headshot ? Config::completeBackendAddress(*headshot) : QString();
}

LeagueStarters LeagueStarters::fromJson(const JsonDecoder &decoder)
{
    LeagueStarters starters;
    starters.league = decoder.required<QString>(QLatin1String("league"));
    starters.pos = decoder.required<QString>(QLatin1String("pos"));
    const QJsonValue players = decoder.required<QJsonValue>(QLatin1String("players"));
    // An array, string or null under "players" is reported here as a failure at "players" before
    // any team is read.
    if (!players.isObject())
        decoder.fail(QLatin1String("players"), QStringLiteral("expected an object"));
    const QJsonObject byTeam = players.toObject();
    // The path names each team's place in error reports: under a decoder at "data", team "NYY" is
    // reported as "data.players.NYY", and at the root as "players.NYY".
    const QString path = decoder.path().isEmpty() ? QStringLiteral("players") : decoder.path() + QStringLiteral(".players");
    for (auto it = byTeam.begin(); it != byTeam.end(); ++it)
        starters.players.insert(it.key(), JsonValueDecoder<LeagueStarter>::decode(it.value(), path + QLatin1Char('.') + it.key()));
    return starters;
}

} // namespace orvanta
