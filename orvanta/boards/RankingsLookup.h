#pragma once

#include "Game.h"
#include "UpcomingGame.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// The game a ranked team's row opens to.
struct RankedTeamGames
{
    std::optional<Game> played;           // live, else final
    std::optional<UpcomingGame> fixture;  // only without a played game
};

// Finds a ranked team's games by its id alone (away id tested first):
// a live game, else a final, else a scheduled one.
RankedTeamGames rankedTeamGames(const QString &teamID, const QList<Game> &live, const QList<Game> &finals,
                                const QList<UpcomingGame> &slate);

} // namespace orvanta
