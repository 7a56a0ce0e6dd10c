/*
 * Finds the game a ranked team's row opens to. It looks first in the live games, then in the
 * finals, then in the upcoming slate, and takes the first game in list order where the team is
 * away or home.
 */
#include "RankingsLookup.h"

namespace orvanta {
namespace {

template<typename G>
std::optional<G> firstWithTeam(const QList<G> &games, const QString &teamID)
{
    for (const G &game : games) {
        // Later games of the same team in the list are never reached.
        if (game.awayID == teamID || game.homeID == teamID)
            return game;
    }
    return std::nullopt;
}

} // namespace

RankedTeamGames rankedTeamGames(const QString &teamID, const QList<Game> &live, const QList<Game> &finals,
                                const QList<UpcomingGame> &slate)
{
    RankedTeamGames found;
    found.played = firstWithTeam(live, teamID);
    if (!found.played)
        found.played = firstWithTeam(finals, teamID);
    if (!found.played)
        found.fixture = firstWithTeam(slate, teamID);
    return found;
}

} // namespace orvanta
