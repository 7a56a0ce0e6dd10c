#include "PlayerPageModel.h"

#include "Network.h"
#include "PageLoadFailure.h"
#include "V1Client.h"

#include <QPointer>

namespace orvanta {

namespace {
constexpr double requestTimeoutSeconds = 12.0;
}

PlayerPageModel::PlayerPageModel(QObject *parent)
    : QObject(parent)
{
}

QString PlayerPageModel::requestPath(const PlayerTarget &target)
{
    return QStringLiteral("/player/") + target.sport.backendLeagueCode() + QLatin1Char('/')
        + encodeComponent(target.playerID);
}

QList<TeamGame> PlayerPageModel::seasonGames() const
{
    if (!m_page || !m_page->season)
        return {};
    return *m_page->season;
}

void PlayerPageModel::load(const PlayerTarget &target, bool force)
{
    if (!force && m_loadedKey == target.id && m_page)
        return;
    setLoading(true);
    fetch(target, ++m_latestLoad);
}

QCoro::Task<void> PlayerPageModel::fetch(PlayerTarget target, quint64 serial)
{
    QPointer<PlayerPageModel> self(this);
    std::optional<PlayerPage> document;
    std::exception_ptr error;
    try {
        document = co_await V1Client::get<PlayerPage>(requestPath(target), false, requestTimeoutSeconds);
    } catch (...) {
        error = std::current_exception();
    }
    // A newer load owns the published state, including isLoading.
    if (!self || serial != m_latestLoad)
        co_return;

    if (document) {
        m_page = std::move(document);
        emit pageChanged();
        m_loadedKey = target.id;
        setFailure(std::nullopt);
        setNotFound(false);
    } else if (!m_page) {
        const PageLoadFailure failure = describePageLoadFailure(error);
        setFailure(failure.text);
        setNotFound(failure.notFound);
    }
    setLoading(false);
}

QCoro::Task<void> PlayerPageModel::refresh(PlayerTarget target)
{
    QPointer<PlayerPageModel> self(this);
    const quint64 loadsAtStart = m_latestLoad;
    const quint64 serial = ++m_latestRefresh;
    std::optional<PlayerPage> document;
    try {
        document = co_await V1Client::getOptional<PlayerPage>(requestPath(target), false, requestTimeoutSeconds);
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
    // Fresh data on screen: the page is no longer missing or failed.
    setFailure(std::nullopt);
    setNotFound(false);
}

void PlayerPageModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void PlayerPageModel::setFailure(std::optional<QString> failure)
{
    if (m_failure == failure)
        return;
    m_failure = std::move(failure);
    emit failureChanged();
}

void PlayerPageModel::setNotFound(bool notFound)
{
    if (m_notFound == notFound)
        return;
    m_notFound = notFound;
    emit notFoundChanged();
}

} // namespace orvanta
