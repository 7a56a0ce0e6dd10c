#include "FavoritesStore.h"

#include "Json.h"
#include "SharedDefaults.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace orvanta {

namespace {

QByteArray readDocument(const char *key)
{
    return sharedDefaults()->value(QLatin1String(key)).toByteArray();
}

void writeDocument(const char *key, const QByteArray &bytes)
{
    auto settings = sharedDefaults();
    settings->setValue(QLatin1String(key), bytes);
    // The widget process reads the file, not this process's memory.
    settings->sync();
}

std::optional<TrackedPlayer> trackedPlayerFromJson(const QJsonValue &value)
{
    const auto object = json::object(value);
    if (!object)
        return std::nullopt;
    const auto id = json::string(object->value(QLatin1String("id")));
    const auto name = json::string(object->value(QLatin1String("name")));
    const auto position = json::string(object->value(QLatin1String("position")));
    const auto teamAbbr = json::string(object->value(QLatin1String("teamAbbr")));
    const auto teamID = json::string(object->value(QLatin1String("teamID")));
    if (!id || !name || !position || !teamAbbr || !teamID)
        return std::nullopt;
    const QJsonValue headshot = object->value(QLatin1String("headshot"));
    if (!headshot.isUndefined() && !headshot.isNull() && !headshot.isString())
        return std::nullopt;
    TrackedPlayer player;
    player.id = *id;
    player.name = *name;
    player.position = *position;
    player.teamAbbr = *teamAbbr;
    player.teamID = *teamID;
    player.headshot = json::string(headshot);
    return player;
}

QJsonObject trackedPlayerToJson(const TrackedPlayer &player)
{
    QJsonObject object{
        {QStringLiteral("id"), player.id},
        {QStringLiteral("name"), player.name},
        {QStringLiteral("position"), player.position},
        {QStringLiteral("teamAbbr"), player.teamAbbr},
        {QStringLiteral("teamID"), player.teamID},
    };
    if (player.headshot)
        object.insert(QStringLiteral("headshot"), *player.headshot);
    return object;
}

} // namespace

int favoriteTeamLimit(Sport sport)
{
    return sport.isCollege() ? 10 : 5;
}

FavoriteTeams decodeFavoriteTeams(const QByteArray &bytes)
{
    FavoriteTeams favorites;
    const auto root = json::parseObject(bytes);
    if (!root)
        return favorites;
    for (auto it = root->begin(); it != root->end(); ++it) {
        const auto ids = json::array(it.value());
        if (!ids)
            continue;
        QStringList list;
        for (const QJsonValue &id : *ids) {
            if (const auto text = json::string(id))
                list.append(*text);
        }
        favorites.insert(it.key(), list);
    }
    return favorites;
}

QByteArray encodeFavoriteTeams(const FavoriteTeams &favorites)
{
    QJsonObject root;
    for (auto it = favorites.begin(); it != favorites.end(); ++it)
        root.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QList<TrackedPlayer> decodeTrackedPlayers(const QByteArray &bytes)
{
    QList<TrackedPlayer> players;
    const auto list = json::array(json::parse(bytes));
    if (!list)
        return players;
    for (const QJsonValue &item : *list) {
        if (auto player = trackedPlayerFromJson(item))
            players.append(std::move(*player));
    }
    return players;
}

QByteArray encodeTrackedPlayers(const QList<TrackedPlayer> &players)
{
    QJsonArray list;
    for (const TrackedPlayer &player : players)
        list.append(trackedPlayerToJson(player));
    return QJsonDocument(list).toJson(QJsonDocument::Compact);
}

FavoriteTeams loadFavoriteTeams()
{
    return decodeFavoriteTeams(readDocument(kFavoriteTeamsKey));
}

void saveFavoriteTeams(const FavoriteTeams &favorites)
{
    writeDocument(kFavoriteTeamsKey, encodeFavoriteTeams(favorites));
}

QStringList favoriteTeamIDs(Sport sport)
{
    return loadFavoriteTeams().value(sport.rawValue());
}

QSet<QString> allFavoriteTeamIDs()
{
    QSet<QString> ids;
    const FavoriteTeams favorites = loadFavoriteTeams();
    for (const QStringList &list : favorites)
        ids.unite(QSet<QString>(list.begin(), list.end()));
    return ids;
}

QMap<Sport, QStringList> favoriteTeamsBySport()
{
    QMap<Sport, QStringList> bySport;
    const FavoriteTeams favorites = loadFavoriteTeams();
    for (const Sport sport : Sport::allCases()) {
        if (sport == Sport::soccer || sport == Sport::pga)
            continue;
        const QStringList ids = favorites.value(sport.rawValue());
        if (!ids.isEmpty())
            bySport.insert(sport, ids);
    }
    return bySport;
}

bool toggleFavoriteTeam(const QString &teamID, Sport sport)
{
    FavoriteTeams favorites = loadFavoriteTeams();
    QStringList ids = favorites.value(sport.rawValue());
    if (ids.removeOne(teamID)) {
        favorites.insert(sport.rawValue(), ids);
        saveFavoriteTeams(favorites);
        return false;
    }
    if (ids.size() >= favoriteTeamLimit(sport))
        return false;
    ids.append(teamID);
    favorites.insert(sport.rawValue(), ids);
    saveFavoriteTeams(favorites);
    return true;
}

QList<TrackedPlayer> loadTrackedPlayers()
{
    return decodeTrackedPlayers(readDocument(kTrackedPlayersKey));
}

void saveTrackedPlayers(const QList<TrackedPlayer> &players)
{
    writeDocument(kTrackedPlayersKey, encodeTrackedPlayers(players));
}

QSet<QString> trackedPlayerIDs()
{
    QSet<QString> ids;
    for (const TrackedPlayer &player : loadTrackedPlayers())
        ids.insert(player.id);
    return ids;
}

bool toggleTrackedPlayer(const TrackedPlayer &player)
{
    QList<TrackedPlayer> players = loadTrackedPlayers();
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&player](const TrackedPlayer &p) { return p.id == player.id; });
    if (found != players.end()) {
        players.erase(found);
        saveTrackedPlayers(players);
        return false;
    }
    if (players.size() >= kTrackedPlayerLimit)
        return false;
    players.append(player);
    saveTrackedPlayers(players);
    return true;
}

} // namespace orvanta
