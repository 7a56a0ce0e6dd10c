#pragma once

#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QString>

#include <optional>

namespace orvanta {

// The game a detail sheet opens: exactly one of `liveGame` and `upcoming` is set.
struct FocusTarget
{
    QString id;
    Sport sport = Sport::nfl;
    std::optional<Game> liveGame;
    std::optional<UpcomingGame> upcoming;

    static FocusTarget forGame(const Game &game, Sport sport) { return {game.id, sport, game, std::nullopt}; }
    static FocusTarget forUpcoming(const UpcomingGame &game, Sport sport)
    {
        return {game.id, sport, std::nullopt, game};
    }
};

} // namespace orvanta
