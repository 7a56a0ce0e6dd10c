#include "StandingsModel.h"

#include "Clock.h"
#include "Config.h"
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
        keepLoaded();
        setDivisions({});
        setFreshness({}, {});
        m_loadedSport = sport;
        setFailed(false);
        setFailure(std::nullopt);
        // The request this load supersedes will be dropped and can no
        // longer end the loading state.
        setIsLoading(false);
        return;
    }
    if (m_loadedSport == sport && !m_divisions.isEmpty() && !force && !isOffline())
        return;
    if (m_loadedSport != sport) {
        // Another league's rows go at once; this league's, if it was shown
        // before, come back with their age while they are loaded again.
        keepLoaded();
        Kept kept = m_kept.take(sport);
        setDivisions(std::move(kept.divisions));
        setFreshness(kept.offline, kept.updatedAt);
        setFailed(false);
        setFailure(std::nullopt);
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
        setFailure(QStringLiteral("Bad request"));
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
    if (auto failure = answerFailure(result, divisions.isEmpty())) {
        setFailed(m_divisions.isEmpty());
        setFailure(std::move(failure));
        if (!m_divisions.isEmpty())
            setFreshness(FetchFailure::of(result), m_updatedAt);
    } else {
        const bool empty = divisions.isEmpty();
        setDivisions(std::move(divisions));
        setFreshness({}, Clock::now());
        m_loadedSport = sport;
        setFailed(empty);
        setFailure(std::nullopt);
    }
    setIsLoading(false);
}

void StandingsModel::keepLoaded()
{
    if (m_loadedSport && !m_divisions.isEmpty())
        m_kept.insert(*m_loadedSport, {m_divisions, m_updatedAt, m_offline});
}

void StandingsModel::setDivisions(QList<DivisionStanding> divisions)
{
    if (divisions.isEmpty() && m_divisions.isEmpty())
        return;
    m_divisions = std::move(divisions);
    emit divisionsChanged();
}

void StandingsModel::setFreshness(FetchFailure offline, QDateTime updatedAt)
{
    if (offline == m_offline && updatedAt == m_updatedAt)
        return;
    m_offline = offline;
    m_updatedAt = std::move(updatedAt);
    emit freshnessChanged();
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

void StandingsModel::setFailure(std::optional<QString> failure)
{
    if (m_failure == failure)
        return;
    m_failure = std::move(failure);
    emit failureChanged();
}

} // namespace orvanta
