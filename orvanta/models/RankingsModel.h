#pragma once

#include "Rankings.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace orvanta {

// The college-football poll, loaded once per run unless forced or empty.
class RankingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pollName READ pollName NOTIFY pollNameChanged)
    Q_PROPERTY(QList<orvanta::TeamRanking> teams READ teams NOTIFY teamsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)

public:
    explicit RankingsModel(QObject *parent = nullptr);

    const QString &pollName() const { return m_pollName; }
    const QList<TeamRanking> &teams() const { return m_teams; }
    bool isLoading() const { return m_isLoading; }
    bool failed() const { return m_failed; }
    bool loaded() const { return m_loaded; }

    // Overlapping loads are not prevented: the answer applied last wins.
    void load(bool force = false);

signals:
    void pollNameChanged();
    void teamsChanged();
    void isLoadingChanged();
    void failedChanged();

private:
    QCoro::Task<> fetch();
    void setIsLoading(bool loading);
    void setFailed(bool failed);

    QString m_pollName;
    QList<TeamRanking> m_teams;
    bool m_isLoading = false;
    bool m_failed = false;
    bool m_loaded = false;
};

} // namespace orvanta
