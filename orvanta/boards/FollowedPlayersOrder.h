#pragma once

#include "TrackedPlayer.h"

#include <QList>
#include <QString>

namespace orvanta {

inline constexpr int kFollowedPlayersShownLimit = 25;

// QB 0, RB 1, WR 2, TE 3, K 4, DST 5, anything else 6 (case-insensitive).
int positionRank(const QString &position);
// Position rank, then name in code-unit order.
bool playerOrder(const TrackedPlayer &a, const TrackedPlayer &b);
QList<TrackedPlayer> orderedPlayers(QList<TrackedPlayer> players);

// The headshot address a row requests at 40 points.
QString followedHeadshotURL(const TrackedPlayer &player);
// "/logos/nfl/<abbr>.png" on the backend, whatever the league; it takes no
// size query.
QString followedTeamLogoURL(const TrackedPlayer &player);

} // namespace orvanta
