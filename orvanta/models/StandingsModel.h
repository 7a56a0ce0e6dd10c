#pragma once

#include "Sport.h"
#include "Standings.h"

#include <QList>
#include <QObject>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The standings of one league, loaded on demand. Each load that starts a
// request, or empties the model for a league without standings, makes
// every earlier request stale: only the latest answer is applied.
class StandingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<orvanta::DivisionStanding> divisions READ divisions NOTIFY divisionsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    explicit StandingsModel(QObject *parent = nullptr);

    const QList<DivisionStanding> &divisions() const { return m_divisions; }
    bool isLoading() const { return m_isLoading; }
    bool failed() const { return m_failed; }
    std::optional<Sport> loadedSport() const { return m_loadedSport; }
    int generation() const { return m_generation; }

    // Held standings of the same league are shown again without a request
    // unless `force` is set.
    void load(Sport sport, bool force = false);

signals:
    void divisionsChanged();
    void isLoadingChanged();
    void failedChanged();

private:
    QCoro::Task<> fetch(Sport sport, int generation);
    void setDivisions(QList<DivisionStanding> divisions);
    void setIsLoading(bool loading);
    void setFailed(bool failed);

    QList<DivisionStanding> m_divisions;
    bool m_isLoading = false;
    bool m_failed = false;
    std::optional<Sport> m_loadedSport;
    int m_generation = 0;
};

} // namespace orvanta
