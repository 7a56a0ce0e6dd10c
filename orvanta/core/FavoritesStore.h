#pragma once

#include "Sport.h"
#include "TrackedPlayer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

namespace orvanta {

// The user's favourite teams per league and followed players, stored as
// two JSON documents in the widgets' app group. Each process keeps the last
// decode of each document and uses it for as long as the file is the one it
// decoded, so the widget process sees the application's saves (and the other
// way round) without decoding on every call; every change is written at
// once. A stored document that does not read in full (damaged, larger than
// the store reads, not a regular file) is copied aside as a dated backup
// (moved, when it is too large to read) before a save replaces it, and one
// that cannot be kept is never replaced, so a damaged file is never the end
// of the user's lists. A save larger than the store reads is refused.

inline constexpr const char *kFavoriteTeamsKey = "favoriteTeams.v1";
inline constexpr const char *kTrackedPlayersKey = "trackedPlayers.v1";
inline constexpr int kTrackedPlayerLimit = 25;

// 10 for the college leagues, 5 for every other.
int favoriteTeamLimit(Sport sport);

// League raw value -> team ids in the order they were added.
using FavoriteTeams = QMap<QString, QStringList>;

// Says when favourite teams or followed players were saved through this
// store, so that a view can keep them in memory instead of reading the file
// at every fill, and the widgets can be told at once.
class FavoritesNotifier : public QObject
{
    Q_OBJECT

public:
    static FavoritesNotifier &instance();

signals:
    void favoriteTeamsChanged();
    void trackedPlayersChanged();
};

// A stored document that could not be read in full, for telling the user.
struct StoredDocumentProblem
{
    bool unreadable = false;
    // Where the copy of the unreadable document was kept; empty when no copy
    // could be made, in which case the document is left as it is.
    QString backupPath;

    bool operator==(const StoredDocumentProblem &) const = default;
};

FavoriteTeams loadFavoriteTeams();
// Whether the stored favourites did not read in full, now or earlier in
// this run; the damaged document is copied aside when first asked, so the
// answer can say where.
StoredDocumentProblem favoriteTeamsProblem();
// False when the document could not be written.
bool saveFavoriteTeams(const FavoriteTeams &favorites);
QStringList favoriteTeamIDs(Sport sport);
// Non-empty lists only, for every league except the World Cup and golf.
QMap<Sport, QStringList> favoriteTeamsBySport();
// Team ids are unique only within a league (NBA 2 and NFL 2 are different
// teams), so a team is a favourite only when its id is stored for the
// league of the game it plays in.
bool isFavoriteTeam(const QMap<Sport, QStringList> &favorites, Sport sport, const QString &teamID);
// True when added; false when removed or refused at the league's limit.
// `saved` (when given) is false when the change could not be written, in
// which case the store still holds what it held before.
bool toggleFavoriteTeam(const QString &teamID, Sport sport, bool *saved = nullptr);

QList<TrackedPlayer> loadTrackedPlayers();
// As favoriteTeamsProblem, for the followed players.
StoredDocumentProblem trackedPlayersProblem();
bool saveTrackedPlayers(const QList<TrackedPlayer> &players);
QSet<QString> trackedPlayerIDs();
// True when added; false when removed (matched by id) or refused at 25.
// `saved` as for toggleFavoriteTeam.
bool toggleTrackedPlayer(const TrackedPlayer &player, bool *saved = nullptr);

// The stored documents. A malformed entry is skipped on its own, so one
// bad element never costs the user the rest of the list; `complete` (when
// given) says whether every part of the document was read.
FavoriteTeams decodeFavoriteTeams(const QByteArray &bytes, bool *complete = nullptr);
QByteArray encodeFavoriteTeams(const FavoriteTeams &favorites);
QList<TrackedPlayer> decodeTrackedPlayers(const QByteArray &bytes, bool *complete = nullptr);
QByteArray encodeTrackedPlayers(const QList<TrackedPlayer> &players);

} // namespace orvanta
