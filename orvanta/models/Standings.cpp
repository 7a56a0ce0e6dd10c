/*
 * Turns the backend's standings JSON into division and team rows. The document is an object whose
 * "d" array holds groups; each group has a name, a logo and a "teams" array of team objects. The
 * parsing is lenient: missing text becomes empty, missing counts become 0, and only seed and
 * points stay absent when their key is missing. Groups without teams are dropped, so every
 * division returned has rows.
 */
#include "Standings.h"

#include "Config.h"
#include "Json.h"

#include <cmath>

namespace orvanta {

namespace {
QString text(const QJsonObject &object, QLatin1StringView key)
{
    // A missing or non-string value gives an empty string.
    return json::string(object.value(key)).value_or(QString());
}

QString logoAddress(const QJsonObject &object)
{
    return Config::completeBackendAddress(text(object, QLatin1String("logo")));
}

std::optional<int> presentInt(const QJsonObject &object, QLatin1StringView key)
{
    // An absent key gives nullopt, but a present unreadable value, such as null, gives 0 through
    // standingsInt.
    if (!object.contains(key))
        return std::nullopt;
    return standingsInt(object.value(key));
}

// An id given as a number or as text, in text form.
QString idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return json::numberToText(value.toDouble());
    return QString();
}

} // namespace

int standingsInt(const QJsonValue &value)
{
    // std::trunc cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2. The result is then clamped
    // into the int range.
    if (const auto n = json::number(value, json::Bools::AsNumbers))
        return json::clampToInt(std::trunc(*n));
    if (const auto s = json::string(value))
        return json::intText(*s).value_or(0);
    return 0;
}

TeamStanding parseTeamStanding(const QJsonObject &team, Sport sport, const QString &division)
{
    TeamStanding standing;
    standing.teamID = idText(team.value(QLatin1String("id")));
    // The division name is part of the key, so the same team listed in two groups gets two
    // distinct row ids.
    standing.id = sport.rawValue() + QLatin1Char('-') + division + QLatin1Char('-') + standing.teamID;
    standing.abbr = text(team, QLatin1String("abbr"));
    standing.name = text(team, QLatin1String("name"));
    standing.logoURL = logoAddress(team);
    standing.wins = standingsInt(team.value(QLatin1String("w")));
    standing.losses = standingsInt(team.value(QLatin1String("l")));
    standing.ties = standingsInt(team.value(QLatin1String("t")));
    standing.otLosses = standingsInt(team.value(QLatin1String("otl")));
    standing.points = presentInt(team, QLatin1String("pts"));
    standing.winPct = text(team, QLatin1String("pct"));
    standing.gamesBehind = text(team, QLatin1String("gb"));
    standing.streak = text(team, QLatin1String("strk"));
    standing.seed = presentInt(team, QLatin1String("seed"));
    return standing;
}

std::optional<DivisionStanding> parseStandingsGroup(const QJsonObject &group, Sport sport)
{
    DivisionStanding division;
    division.name = text(group, QLatin1String("name"));
    // A "teams" value that is not a list of objects reads as empty, which drops the group below.
    const QList<QJsonObject> teams = json::objectList(group.value(QLatin1String("teams"))).value_or(QList<QJsonObject>());
    for (const QJsonObject &team : teams)
        division.teams.append(parseTeamStanding(team, sport, division.name));
    if (division.teams.isEmpty())
        return std::nullopt;
    division.logoURL = logoAddress(group);
    // A fresh id on every parse, so two readings of the same document never share division ids.
    division.id = QUuid::createUuid();
    return division;
}

QList<DivisionStanding> parseStandings(const QByteArray &bytes, Sport sport)
{
    QList<DivisionStanding> divisions;
    const auto document = json::parseObject(bytes);
    if (!document)
        return divisions;
    // A missing or malformed "d" gives an empty result, just like an unreadable document.
    const auto groups = json::objectList(document->value(QLatin1String("d")));
    if (!groups)
        return divisions;
    for (const QJsonObject &group : *groups) {
        if (auto division = parseStandingsGroup(group, sport))
            divisions.append(std::move(*division));
    }
    return divisions;
}

} // namespace orvanta
