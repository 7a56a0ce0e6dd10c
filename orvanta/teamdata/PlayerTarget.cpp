/*
 * Derives the target id from the sport and player id.
 */
#include "PlayerTarget.h"

namespace orvanta {

PlayerTarget PlayerTarget::make(Sport sport, const QString &playerID, const QString &name)
{
    return PlayerTarget{pageTargetID(sport, playerID), sport, playerID, name};
}

} // namespace orvanta
