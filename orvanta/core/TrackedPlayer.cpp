/*
 * Returns the stored headshot, or builds a relative default path from the player's id.
 */
#include "TrackedPlayer.h"

namespace orvanta {

QString TrackedPlayer::headshotPath() const
{
    if (headshot && !headshot->isEmpty())
        return *headshot;
    return QStringLiteral("/img/i/headshots/nfl/players/full/") + id + QStringLiteral(".png");
}

} // namespace orvanta
