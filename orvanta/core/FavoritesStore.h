#pragma once

#include "Sport.h"
#include "TrackedPlayer.h"

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

namespace orvanta {

// The user's favourite teams per league and followed players, stored as
// two JSON documents in the settings shared with the widgets. Nothing is
// kept in memory: every call reads the file afresh and every change is
// written at once.

inline constexpr const char *kFavoriteTeamsKey = "favoriteTeams.v1";
inline constexpr const char *kTrackedPlayersKey = "trackedPlayers.v1";
inline constexpr int kTrackedPlayerLimit = 25;

// 10 for the college leagues, 5 for every other.
int favoriteTeamLimit(Sport sport);

// League raw value -> team ids in the order they were added.
using FavoriteTeams = QMap<QString, QStringList>;

FavoriteTeams loadFavoriteTeams();
void saveFavoriteTeams(const FavoriteTeams &favorites);
QStringList favoriteTeamIDs(Sport sport);
QSet<QString> allFavoriteTeamIDs();
// Non-empty lists only, for every league except the World Cup and golf.
QMap<Sport, QStringList> favoriteTeamsBySport();
// True when added; false when removed or refused at the league's limit.
bool toggleFavoriteTeam(const QString &teamID, Sport sport);

QList<TrackedPlayer> loadTrackedPlayers();
void saveTrackedPlayers(const QList<TrackedPlayer> &players);
QSet<QString> trackedPlayerIDs();
// True when added; false when removed (matched by id) or refused at 25.
bool toggleTrackedPlayer(const TrackedPlayer &player);

// The stored documents. A malformed entry is skipped on its own, so one
// bad element never costs the user the rest of the list.
FavoriteTeams decodeFavoriteTeams(const QByteArray &bytes);
QByteArray encodeFavoriteTeams(const FavoriteTeams &favorites);
QList<TrackedPlayer> decodeTrackedPlayers(const QByteArray &bytes);
QByteArray encodeTrackedPlayers(const QList<TrackedPlayer> &players);

} // namespace orvanta
