/*
 * Builds a player page's request path from the target's league code and escaped player id. It
 * loads that path unless the target's document is already held, and refreshes from the same path.
 */
#include "PlayerPageModel.h"

#include "Network.h"


namespace orvanta {

PlayerPageModel::PlayerPageModel(QObject *parent)
    : PageModel(parent)
{
}

QString PlayerPageModel::requestPath(const PlayerTarget &target)
{
    return QStringLiteral("/player/") + target.sport.backendLeagueCode() + QLatin1Char('/')
        + encodePathSegment(target.playerID);
}

QList<TeamGame> PlayerPageModel::seasonGames() const
{
    if (!m_page || !m_page->season)
        return {};
    return *m_page->season;
}

void PlayerPageModel::load(const PlayerTarget &target, bool force)
{
    // reload is false here, unlike a refresh, which always goes past the local cache.
    if (needsLoad(target.id, force))
        startLoad(target.id, requestPath(target), false);
}

QCoro::Task<void> PlayerPageModel::refresh(PlayerTarget target)
{
    return refreshFrom(requestPath(target));
}

} // namespace orvanta
