/*
 * Loads the college-football rankings from the backend and exposes them as Qt properties. load
 * skips the request while a non-empty poll is already loaded unless forced; fetch raises the
 * loading flag, awaits the answer and, on a usable one, replaces poll name and teams together. The
 * setters emit their change signals only when the value actually differs.
 */
#include "RankingsModel.h"

#include "Config.h"
#include "Network.h"

#include <QPointer>

namespace orvanta {

RankingsModel::RankingsModel(QObject *parent)
    : QObject(parent)
{
}

void RankingsModel::load(bool force)
{
    if (m_loaded && !m_teams.isEmpty() && !force)
        return;
    fetch();
}

QCoro::Task<> RankingsModel::fetch()
{
    // The QPointer lets the coroutine see that the model was destroyed while the request was
    // pending, and then touch nothing.
    QPointer<RankingsModel> self(this);
    setIsLoading(true);

    const QUrl url = strictUrl(Config::backendBaseUrl()
                               + QStringLiteral("/api/up/apis/site/v2/sports/football/college-football/rankings"));
    if (!url.isValid()) {
        setFailed(true);
        setFailure(QStringLiteral("Bad request"));
        setIsLoading(false);
        co_return;
    }

    const HttpResult result =
        co_await httpGet(url, {std::chrono::seconds(10), CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
    if (!self)
        co_return;

    // An error page, or a body that is no JSON document at all (a proxy's
    // HTML page), is not a poll: it keeps what is shown.
    std::optional<QString> failure = answerFailure(result, true);
    if (!failure) {
        ParsedRankings parsed = parseRankings(result.body);
        m_pollName = std::move(parsed.pollName);
        m_teams = std::move(parsed.teams);
        m_loaded = true;
        emit pollNameChanged();
        emit teamsChanged();
    }
    // "failed" means nothing is shown: a failed answer that keeps earlier teams is not failed,
    // while a usable answer with no teams is failed with no failure text.
    setFailed(m_teams.isEmpty());
    setFailure(std::move(failure));
    setIsLoading(false);
}

void RankingsModel::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void RankingsModel::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit failedChanged();
}

void RankingsModel::setFailure(std::optional<QString> failure)
{
    if (m_failure == failure)
        return;
    m_failure = std::move(failure);
    emit failureChanged();
}

} // namespace orvanta
