#include "TeamPageModel.h"

#include "Network.h"

namespace orvanta {

TeamPageModel::TeamPageModel(QObject *parent)
    : PageModel(parent)
{
}

QString TeamPageModel::requestPath(const TeamTarget &target)
{
    // Football pages list the whole remaining season.
    const int upcoming = target.sport.isFootball() ? 30 : 10;
    return QStringLiteral("/team/") + target.sport.backendLeagueCode() + QLatin1Char('/')
        + encodePathSegment(target.teamID) + QStringLiteral("?upcoming=") + QString::number(upcoming);
}

void TeamPageModel::load(const TeamTarget &target, bool force)
{
    if (!needsLoad(target.id, force))
        return;
    m_forceNext = force;
    startLoad(target.id, requestPath(target), force);
}

QCoro::Task<void> TeamPageModel::refresh(TeamTarget target)
{
    return refreshFrom(requestPath(target));
}

} // namespace orvanta
