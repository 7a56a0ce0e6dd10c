#include "StandingsModel.h"

#include "Config.h"
#include "Json.h"
#include "Network.h"

#include <QPointer>

namespace orvanta {

StandingsModel::StandingsModel(QObject *parent)
    : QObject(parent)
{
}

void StandingsModel::load(Sport sport, bool force)
{
    if (!sport.hasStandings()) {
        ++m_generation;
        setDivisions({});
        m_loadedSport = sport;
        setFailed(false);
        // The request this load supersedes will be dropped and can no
        // longer end the loading state.
        setIsLoading(false);
        return;
    }
    if (m_loadedSport == sport && !m_divisions.isEmpty() && !force)
        return;
    if (m_loadedSport != sport) {
        setDivisions({});
        setFailed(false);
    }
    m_loadedSport = sport;
    ++m_generation;
    fetch(sport, m_generation);
}

QCoro::Task<> StandingsModel::fetch(Sport sport, int generation)
{
    QPointer<StandingsModel> self(this);
    setIsLoading(true);

    const QUrl url = strictUrl(Config::backendBaseUrl() + QStringLiteral("/v1/standings/") + sport.backendLeagueCode());
    if (!url.isValid()) {
        setFailed(true);
        setIsLoading(false);
        co_return;
    }

    const HttpResult result =
        co_await httpGet(url, {std::chrono::seconds(10), CachePolicy::IgnoreLocalCache});
    if (!self || generation != m_generation)
        co_return;

    // An error page, or a body that is no JSON document at all (a proxy's
    // HTML page), is not a standings document: it keeps the rows shown.
    QList<DivisionStanding> divisions;
    if (!result.transportFailed && !result.isHttpError())
        divisions = parseStandings(result.body, sport);
    if (result.transportFailed || result.isHttpError()
        || (divisions.isEmpty() && !json::parseObject(result.body))) {
        setFailed(m_divisions.isEmpty());
    } else {
        const bool empty = divisions.isEmpty();
        setDivisions(std::move(divisions));
        m_loadedSport = sport;
        setFailed(empty);
    }
    setIsLoading(false);
}

void StandingsModel::setDivisions(QList<DivisionStanding> divisions)
{
    if (divisions.isEmpty() && m_divisions.isEmpty())
        return;
    m_divisions = std::move(divisions);
    emit divisionsChanged();
}

void StandingsModel::setIsLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void StandingsModel::setFailed(bool failed)
{
    if (m_failed == failed)
        return;
    m_failed = failed;
    emit failedChanged();
}

} // namespace orvanta
