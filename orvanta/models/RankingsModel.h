#pragma once

#include "Rankings.h"

#include <QList>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The college-football poll, loaded once per run unless forced or empty.
class RankingsModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString pollName READ pollName NOTIFY pollNameChanged)
    Q_PROPERTY(QList<orvanta::TeamRanking> teams READ teams NOTIFY teamsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)

public:
    explicit RankingsModel(QObject *parent = nullptr);

    const QString &pollName() const { return m_pollName; }
    const QList<TeamRanking> &teams() const { return m_teams; }
    bool isLoading() const { return m_isLoading; }
    bool failed() const { return m_failed; }
    // Why the newest load got no poll document (no answer, an error status,
    // a body that is no document); absent after an answer, even one
    // without polls, which is the off-season's.
    const std::optional<QString> &failure() const { return m_failure; }
    QString failureText() const { return m_failure.value_or(QString()); }
    bool loaded() const { return m_loaded; }

    // Overlapping loads are not prevented: the answer applied last wins.
    void load(bool force = false);

signals:
    void pollNameChanged();
    void teamsChanged();
    void isLoadingChanged();
    void failedChanged();
    void failureChanged();

private:
    QCoro::Task<> fetch();
    void setIsLoading(bool loading);
    void setFailed(bool failed);
    void setFailure(std::optional<QString> failure);

    QString m_pollName;
    QList<TeamRanking> m_teams;
    bool m_isLoading = false;
    bool m_failed = false;
    std::optional<QString> m_failure;
    bool m_loaded = false;
};

} // namespace orvanta
