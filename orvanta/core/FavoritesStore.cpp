/*
 * Keeps the favourite teams and followed players as two JSON documents in the widgets' app-group
 * store, each behind one process-wide CachedDocument that decodes the file again only when it may
 * have changed. Every load, problem query and save takes that document's mutex and first brings
 * the cache up to the file on disk. A save encodes the whole list, writes it, drops the cache and,
 * only on success, emits the matching FavoritesNotifier signal. The decoders report whether every
 * part was read; the cache treats a file that exists but does not read in full as damaged, and it
 * keeps a backup of such a file before it is replaced.
 */
#include "FavoritesStore.h"

#include "Json.h"
#include "AppGroupStore.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>

namespace orvanta {

namespace {

// A decode taken less than this after the file's last change is used once
// and read again next time: file times tick coarsely, and a second write
// within the same tick, of the same size, would leave the stamp as it was.
constexpr qint64 kSettleNs = 100'000'000;

qint64 wallClockNs()
{
    // Milliseconds are scaled to nanoseconds so that m_readAt and the stamp's modified time can be
    // subtracted and held against kSettleNs.
    return QDateTime::currentMSecsSinceEpoch() * 1'000'000;
}

// One stored document as this process last decoded it. The cache is kept
// only while the file is the one decoded: any save, by this process or the
// other, puts a new file in its place.
template<typename Value>
class CachedDocument
{
public:
    using Decode = Value (*)(const QByteArray &, bool *);

    CachedDocument(const char *key, Decode decode)
        : m_key(QLatin1String(key))
        , m_decode(decode)
    {
    }

    Value load()
    {
        const QMutexLocker lock(&m_mutex);
        refresh();
        return m_value;
    }

    // A file that is damaged now is backed up here, and its path is given only when that backup is
    // of the file as it stands, else {true, ""}. With a readable file, a backup made earlier in
    // this run is still reported as {true, path}.
    StoredDocumentProblem problem()
    {
        const QMutexLocker lock(&m_mutex);
        refresh();
        const bool damagedNow = m_exists && !m_complete;
        if (damagedNow)
            keepDamagedCopy();
        if (damagedNow)
            return {true, m_backedUp == m_stamp ? m_backup : QString()};
        return {!m_backup.isEmpty(), m_backup};
    }

    // A document that does not read in full is kept aside first; when
    // that fails nothing is replaced.
    bool save(const QByteArray &bytes)
    {
        const QMutexLocker lock(&m_mutex);
        // Refreshing first makes m_exists and m_complete describe the file this write is about to
        // replace.
        refresh();
        // A damaged file that cannot be copied aside is left in place and the save is refused.
        if (m_exists && !m_complete && !keepDamagedCopy())
            return false;
        const bool written = AppGroupStore::widgets().write(m_key, bytes);
        // The cache is dropped whether or not the write worked, so the next call reads the file
        // and its new stamp.
        m_cached = false;
        return written;
    }

private:
    // Brings the decode up to the file as it stands; with the mutex held.
    void refresh()
    {
        const AppGroupStore store = AppGroupStore::widgets();
        const QString path = store.filePath(m_key);
        // A new path makes all cached state, including the backup record, belong to another
        // document.
        if (path != m_path)
            forget(path);
        const PathStatus now = statusOf(path);
        // A missing file counts as complete, so it is never treated as damaged and needs no backup
        // before a save.
        if (!now.exists) {
            m_cached = false;
            m_exists = false;
            m_value = Value();
            m_complete = true;
            return;
        }
        // The cache is reused only when the stamp matches and the read began more than kSettleNs
        // after the change. For example, a read 50 ms after the change is used once and read again
        // on the next call, while a read 200 ms after it is kept.
        if (m_cached && now.stamp == m_stamp && m_readAt - m_stamp.modified > kSettleNs)
            return;
        // This is taken before reading, so the gap to the modification time is never overstated.
        const qint64 readAt = wallClockNs();
        const FileRead file = store.readFile(m_key);
        m_exists = file.outcome != ReadOutcome::missing;
        m_stamp = file.stamp;
        m_readAt = readAt;
        m_cached = m_exists;
        // An existing file starts as incomplete, and only a full decode sets it complete, so any
        // outcome other than read leaves it damaged.
        m_complete = !m_exists;
        m_value = Value();
        // Too large, not a regular file or failing: damaged, and nothing of
        // it is read.
        if (file.outcome == ReadOutcome::read)
            m_value = m_decode(file.bytes, &m_complete);
    }

    // True once the damaged file as it stands now has a copy.
    bool keepDamagedCopy()
    {
        // Each damaged stamp is copied at most once, however often problem() or save() asks.
        if (m_backedUp == m_stamp)
            return true;
        const QString kept = AppGroupStore::widgets().keepBackup(m_key);
        // An empty path means the backup could not be made, and nothing is recorded.
        if (kept.isEmpty())
            return false;
        m_backup = kept;
        m_backedUp = m_stamp;
        return true;
    }

    // Another folder (tests move the store) is another document.
    void forget(const QString &path)
    {
        m_path = path;
        m_cached = false;
        m_exists = false;
        m_value = Value();
        m_complete = true;
        m_backedUp.reset();
        m_backup.clear();
    }

    const QString m_key;
    const Decode m_decode;
    QMutex m_mutex;
    QString m_path;
    bool m_cached = false;
    bool m_exists = false;
    FileStamp m_stamp;
    qint64 m_readAt = 0;
    Value m_value;
    // False only while an existing file did not decode in full; m_exists && !m_complete is the
    // test for damage.
    bool m_complete = true;
    // The damaged file last kept aside in this run, and where.
    std::optional<FileStamp> m_backedUp;
    QString m_backup;
};

CachedDocument<FavoriteTeams> &favoriteTeamsDocument()
{
    // A function-local static is built on first use and shared by every caller in the process.
    static CachedDocument<FavoriteTeams> document(kFavoriteTeamsKey, decodeFavoriteTeams);
    return document;
}

CachedDocument<QList<TrackedPlayer>> &trackedPlayersDocument()
{
    static CachedDocument<QList<TrackedPlayer>> document(kTrackedPlayersKey, decodeTrackedPlayers);
    return document;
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
    // All five text fields are required; missing any one of them drops the whole entry.
    if (!id || !name || !position || !teamAbbr || !teamID)
        return std::nullopt;
    const QJsonValue headshot = object->value(QLatin1String("headshot"));
    // The headshot may be absent, null or a string; any other JSON type rejects the entry.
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
    // The headshot key is written only when it is set, and the decoder accepts an entry without
    // it.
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
    // A league whose value is not an array is dropped. A non-string id is dropped on its own and
    // the league's other ids are kept. For example, {"a":["2",3],"b":"x"} decodes to {"a":["2"]}
    // with complete false.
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
    // A body that is not a JSON array gives an empty list, marked incomplete.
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
    return favoriteTeamsDocument().load();
}

StoredDocumentProblem favoriteTeamsProblem()
{
    return favoriteTeamsDocument().problem();
}

FavoritesNotifier &FavoritesNotifier::instance()
{
    // Allocated once and never deleted.
    static FavoritesNotifier *notifier = new FavoritesNotifier;
    return *notifier;
}

bool saveFavoriteTeams(const FavoriteTeams &favorites)
{
    const bool saved = favoriteTeamsDocument().save(encodeFavoriteTeams(favorites));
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
        // Soccer and golf are skipped even when ids are stored under their keys.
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
    // This defaults to true, so a refusal at the limit, which writes nothing, reports no write
    // failure.
    if (saved)
        *saved = true;
    FavoriteTeams favorites = loadFavoriteTeams();
    QStringList ids = favorites.value(sport.rawValue());
    const bool removing = ids.removeOne(teamID);
    // The limit is checked only when adding, so a stored list already over it can still shrink.
    if (!removing && ids.size() >= favoriteTeamLimit(sport))
        return false;
    if (!removing)
        ids.append(teamID);
    // The key is kept even when its list becomes empty.
    favorites.insert(sport.rawValue(), ids);
    const bool written = saveFavoriteTeams(favorites);
    if (saved)
        *saved = written;
    return !removing;
}

QList<TrackedPlayer> loadTrackedPlayers()
{
    return trackedPlayersDocument().load();
}

StoredDocumentProblem trackedPlayersProblem()
{
    return trackedPlayersDocument().problem();
}

bool saveTrackedPlayers(const QList<TrackedPlayer> &players)
{
    const bool saved = trackedPlayersDocument().save(encodeTrackedPlayers(players));
    if (saved)
        emit FavoritesNotifier::instance().trackedPlayersChanged();
    return saved;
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
    // Players are matched by id alone; only the first match is erased.
    const auto found = std::find_if(players.begin(), players.end(),
                                    [&player](const TrackedPlayer &p) { return p.id == player.id; });
    const bool removing = found != players.end();
    if (removing)
        players.erase(found);
    else if (players.size() >= kTrackedPlayerLimit)
        return false;
    else
        players.append(player);
    // Each toggle loads and saves in separate locked calls.
    const bool written = saveTrackedPlayers(players);
    if (saved)
        *saved = written;
    return !removing;
}

} // namespace orvanta
