#include "PlayerPageModel.h"

#include "Network.h"
#include "V1Client.h"

#include <QPointer>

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
    if (needsLoad(target.id, force))
        startLoad(target.id, requestPath(target), false);
}

QCoro::Task<void> PlayerPageModel::refresh(PlayerTarget target)
{
    QPointer<PlayerPageModel> self(this);
    const quint64 loadsAtStart = m_latestLoad;
    const quint64 serial = ++m_latestRefresh;
    std::optional<PlayerPage> document;
    // Asked past the local cache: a live game changes between two refreshes.
    try {
        document = co_await V1Client::getOptional<PlayerPage>(requestPath(target), true, requestTimeoutSeconds);
    } catch (...) {
        co_return;
    }
    if (!self || !document)
        co_return;
    // A load begun meanwhile, or a later refresh already applied, is newer.
    if (m_latestLoad != loadsAtStart || serial < m_appliedRefresh)
        co_return;
    m_appliedRefresh = serial;
    m_page = std::move(document);
    emit pageChanged();
    clearFailure();
}

} // namespace orvanta
