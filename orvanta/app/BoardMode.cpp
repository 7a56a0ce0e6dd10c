/*
 * Gives each board mode its picker label and lists the modes a league tab offers, in picker order.
 */
#include "BoardMode.h"

namespace orvanta {

QString boardModeLabel(BoardMode mode)
{
    switch (mode) {
    case BoardMode::scores: return QStringLiteral("SCORES");
    case BoardMode::rankings: return QStringLiteral("RANKINGS");
    case BoardMode::standings: return QStringLiteral("STANDINGS");
    case BoardMode::ffl: return QStringLiteral("FFL");
    }
    // Reached only for a value outside the enum, which yields an empty label.
    return {};
}

QList<BoardMode> boardModes(Sport sport)
{
    switch (sport) {
    case Sport::nfl:
        return {BoardMode::scores, BoardMode::standings, BoardMode::ffl};
    case Sport::cfb:
        return {BoardMode::scores, BoardMode::rankings, BoardMode::standings};
    // Any other league gets scores, plus standings if it has them; with one mode the main window
    // hides the picker.
    default:
        if (sport.hasStandings())
            return {BoardMode::scores, BoardMode::standings};
        return {BoardMode::scores};
    }
}

} // namespace orvanta
