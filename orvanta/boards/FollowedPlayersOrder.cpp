/*
 * Sorts followed players for display by position group and then by name, and builds the sized
 * backend addresses of their headshots and team logos.
 */
#include "FollowedPlayersOrder.h"

#include "Config.h"
#include "LogoCache.h"

#include <algorithm>

namespace orvanta {

int positionRank(const QString &position)
{
    static const QStringList order{QStringLiteral("QB"), QStringLiteral("RB"), QStringLiteral("WR"),
                                   QStringLiteral("TE"), QStringLiteral("K"),  QStringLiteral("DST")};
    const qsizetype index = order.indexOf(position.toUpper());
    // Unknown or empty positions rank 6, after DST; for example, "wr" upper-cases to WR and ranks
    // 2.
    return index < 0 ? 6 : int(index);
}

bool playerOrder(const TrackedPlayer &a, const TrackedPlayer &b)
{
    const int rankA = positionRank(a.position);
    const int rankB = positionRank(b.position);
    if (rankA != rankB)
        return rankA < rankB;
    return a.name < b.name;
}

QList<TrackedPlayer> orderedPlayers(QList<TrackedPlayer> players)
{
    // Stable, so players equal in both rank and name keep their stored order.
    std::stable_sort(players.begin(), players.end(), playerOrder);
    return players;
}

QString followedHeadshotURL(const TrackedPlayer &player)
{
    return sizedLogoURL(Config::completeBackendAddress(player.headshotPath()), 40);
}

QString followedTeamLogoURL(const TrackedPlayer &player)
{
    // The abbreviation is lower-cased, so "KC" becomes /logos/nfl/kc.png.
    const QString path = QStringLiteral("/logos/nfl/") + player.teamAbbr.toLower() + QStringLiteral(".png");
    return sizedLogoURL(Config::completeBackendAddress(path), 30);
}

} // namespace orvanta
