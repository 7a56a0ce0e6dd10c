#include "FavoritesStore.h"

#include "Json.h"
#include "AppGroupStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace orvanta {

namespace {

// The stored bytes; empty when the document is missing or unreadable.
QByteArray readDocument(const char *key)
{
    return AppGroupStore::widgets().read(QLatin1String(key)).value_or(QByteArray());
}

// Replaces a document. What is stored and does not read in full is kept
// beside it first; when that copy fails, nothing is replaced.
bool writeDocument(const char *key, const QByteArray &bytes, bool (*readsInFull)(const QByteArray &))
{
    const AppGroupStore store = AppGroupStore::widgets();
    const QString name = QLatin1String(key);
    if (store.contains(name)) {
        const std::optional<QByteArray> current = store.read(name);
        if ((!current || !readsInFull(*current)) && store.keepBackup(name).isEmpty())
            return false;
    }
    return store.write(name, bytes);
}

bool favoriteTeamsReadInFull(const QByteArray &bytes)
{
    bool complete = false;
    decodeFavoriteTeams(bytes, &complete);
    return complete;
}

bool trackedPlayersReadInFull(const QByteArray &bytes)
{
    bool complete = false;
    decodeTrackedPlayers(bytes, &complete);
    return complete;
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

FavoriteTeams decodeFavoriteTeams(const QByteArray &bytes, bool *complete)
{
    FavoriteTeams favorites;
    const auto root = json::parseObject(bytes);
    bool whole = root.has_value();
    const QJsonObject object = root.value_or(QJsonObject());
    for (auto it = object.begin(); it != object.end(); ++it) {
        const auto ids = json::array(it.value());
        if (!ids) {
            whole = false;
            continue;
        }
        QStringList list;
        for (const QJsonValue &id : *ids) {
            if (const auto text = json::string(id))
                list.append(*text);
            else
                whole = false;
        }
        favorites.insert(it.key(), list);
    }
    if (complete)
        *complete = whole;
    return favorites;
}

QByteArray encodeFavoriteTeams(const FavoriteTeams &favorites)
{
    QJsonObject root;
    for (auto it = favorites.begin(); it != favorites.end(); ++it)
        root.insert(it.key(), QJsonArray::fromStringList(it.value()));
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

QList<TrackedPlayer> decodeTrackedPlayers(const QByteArray &bytes, bool *complete)
{
    QList<TrackedPlayer> players;
    const auto list = json::array(json::parse(bytes));
    bool whole = list.has_value();
    for (const QJsonValue &item : list.value_or(QJsonArray())) {
        if (auto player = trackedPlayerFromJson(item))
            players.append(std::move(*player));
        else
            whole = false;
    }
    if (complete)
        *complete = whole;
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

FavoritesNotifier &FavoritesNotifier::instance()
{
    static FavoritesNotifier *notifier = new FavoritesNotifier;
    return *notifier;
}

bool saveFavoriteTeams(const FavoriteTeams &favorites)
{
    const bool saved = writeDocument(kFavoriteTeamsKey, encodeFavoriteTeams(favorites), favoriteTeamsReadInFull);
    if (saved)
        emit FavoritesNotifier::instance().favoriteTeamsChanged();
    return saved;
}

QStringList favoriteTeamIDs(Sport sport)
{
    return loadFavoriteTeams().value(sport.rawValue());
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

bool isFavoriteTeam(const QMap<Sport, QStringList> &favorites, Sport sport, const QString &teamID)
{
    const auto ids = favorites.constFind(sport);
    return ids != favorites.cend() && ids->contains(teamID);
}

bool toggleFavoriteTeam(const QString &teamID, Sport sport, bool *saved)
{
    if (saved)
        *saved = true;
    FavoriteTeams favorites = loadFavoriteTeams();
    QStringList ids = favorites.value(sport.rawValue());
    const bool removing = ids.removeOne(teamID);
    if (!removing && ids.size() >= favoriteTeamLimit(sport))
        return false;
    if (!removing)
        ids.append(teamID);
    favorites.insert(sport.rawValue(), ids);
    const bool written = saveFavoriteTeams(favorites);
    if (saved)
        *saved = written;
    return !removing;
}

QList<TrackedPlayer> loadTrackedPlayers()
{
    return decodeTrackedPlayers(readDocument(kTrackedPlayersKey));
}

bool saveTrackedPlayers(const QList<TrackedPlayer> &players)
{
    return writeDocument(kTrackedPlayersKey, encodeTrackedPlayers(players), trackedPlayersReadInFull);
}

QSet<QString> trackedPlayerIDs()
{
    QSet<QString> ids;
    for (const TrackedPlayer &player : loadTrackedPlayers())
        ids.insert(player.id);
    return ids;
}

bool toggleTrackedPlayer(const TrackedPlayer &player, bool *saved)
{
    if (saved)
        *saved = true;
    QList<TrackedPlayer> players = loadTrackedPlayers();
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&player](const TrackedPlayer &p) { return p.id == player.id; });
    const bool removing = found != players.end();
    if (removing)
        players.erase(found);
    else if (players.size() >= kTrackedPlayerLimit)
        return false;
    else
        players.append(player);
    const bool written = saveTrackedPlayers(players);
    if (saved)
        *saved = written;
    return !removing;
}

} // namespace orvanta
