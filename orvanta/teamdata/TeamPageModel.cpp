#include "TeamPageModel.h"

#include "Network.h"
#include "PageLoadFailure.h"
#include "V1Client.h"

#include <QPointer>

namespace orvanta {

namespace {
constexpr double requestTimeoutSeconds = 12.0;
}

TeamPageModel::TeamPageModel(QObject *parent)
    : QObject(parent)
{
}

QString TeamPageModel::requestPath(const TeamTarget &target)
{
    // Football pages list the whole remaining season.
    const int upcoming = target.sport.isFootball() ? 30 : 10;
    return QStringLiteral("/team/") + target.sport.backendLeagueCode() + QLatin1Char('/')
        + encodeComponent(target.teamID) + QStringLiteral("?upcoming=") + QString::number(upcoming);
}

void TeamPageModel::load(const TeamTarget &target, bool force)
{
    if (!force && m_loadedKey == target.id && m_page)
        return;
    m_forceNext = force;
    setLoading(true);
    fetch(target, ++m_latestLoad);
}

QCoro::Task<void> TeamPageModel::fetch(TeamTarget target, quint64 serial)
{
    QPointer<TeamPageModel> self(this);
    const bool reload = m_forceNext;
    std::optional<TeamPage> document;
    std::exception_ptr error;
    try {
        document = co_await V1Client::get<TeamPage>(requestPath(target), reload, requestTimeoutSeconds);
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

void TeamPageModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void TeamPageModel::setFailure(std::optional<QString> failure)
{
    if (m_failure == failure)
        return;
    m_failure = std::move(failure);
    emit failureChanged();
}

void TeamPageModel::setNotFound(bool notFound)
{
    if (m_notFound == notFound)
        return;
    m_notFound = notFound;
    emit notFoundChanged();
}

} // namespace orvanta
