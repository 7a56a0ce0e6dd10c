#pragma once

#include "FetchFailure.h"
#include "Sport.h"
#include "Standings.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The standings of one league, loaded on demand. Each load that starts a
// request, or empties the model for a league without standings, makes
// every earlier request stale: only the latest answer is applied. A league
// left for another keeps its rows with their age: shown again, they stay on
// screen while they are loaded anew, and through a failed load, which marks
// them offline until a load of them answers.
class StandingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<orvanta::DivisionStanding> divisions READ divisions NOTIFY divisionsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)

public:
    explicit StandingsModel(QObject *parent = nullptr);

    const QList<DivisionStanding> &divisions() const { return m_divisions; }
    bool isLoading() const { return m_isLoading; }
    bool failed() const { return m_failed; }
    // Why the newest applied load got no standings document (no answer, an
    // error status, a body that is no document); absent after an answer,
    // even one without groups.
    const std::optional<QString> &failure() const { return m_failure; }
    QString failureText() const { return m_failure.value_or(QString()); }
    std::optional<Sport> loadedSport() const { return m_loadedSport; }
    // The rows shown could not be loaded again: the newest load of them got
    // no standings, so they are as they were at updatedAt().
    bool isOffline() const { return m_offline.failed(); }
    // Why, while offline: no answer, an error status, or an answer that
    // could not be read.
    const FetchFailure &offlineFailure() const { return m_offline; }
    // When the rows shown arrived; invalid without any.
    const QDateTime &updatedAt() const { return m_updatedAt; }
    int generation() const { return m_generation; }

    // Held standings of the same league are shown again without a request
    // unless `force` is set or they are offline.
    void load(Sport sport, bool force = false);

signals:
    void divisionsChanged();
    void isLoadingChanged();
    void failedChanged();
    void failureChanged();
    // isOffline(), offlineFailure() or updatedAt() changed.
    void freshnessChanged();

private:
    QCoro::Task<> fetch(Sport sport, int generation);
    // Keeps the loaded league's rows for when it is shown again.
    void keepLoaded();
    void setDivisions(QList<DivisionStanding> divisions);
    void setIsLoading(bool loading);
    void setFailed(bool failed);
    void setFailure(std::optional<QString> failure);
    void setFreshness(FetchFailure offline, QDateTime updatedAt);

    struct Kept
    {
        QList<DivisionStanding> divisions;
        QDateTime updatedAt;
        FetchFailure offline = {};
    };

    QList<DivisionStanding> m_divisions;
    bool m_isLoading = false;
    bool m_failed = false;
    std::optional<QString> m_failure;
    std::optional<Sport> m_loadedSport;
    FetchFailure m_offline;
    QDateTime m_updatedAt;
    QHash<Sport, Kept> m_kept;
    int m_generation = 0;
};

} // namespace orvanta
