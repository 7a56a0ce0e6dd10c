/*
 * Builds team page targets whose id joins the sport's backend league code and the team id with a
 * colon.
 */
#include "TeamTarget.h"

namespace orvanta {

QString pageTargetID(Sport sport, const QString &id)
{
    return sport.backendLeagueCode() + QLatin1Char(':') + id;
}

TeamTarget TeamTarget::make(Sport sport, const QString &teamID, const QString &abbr, const QString &logoURL,
                            const QString &name)
{
    return TeamTarget{pageTargetID(sport, teamID), sport, teamID, abbr, logoURL, name};
}

} // namespace orvanta
