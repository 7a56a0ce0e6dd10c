#pragma once

#include "LeagueStarters.h"

#include <QDateTime>
#include <QMap>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>
#include <utility>

namespace orvanta {

// The starting quarterbacks of all NFL teams, refreshed at most once an
// hour while it holds any.
class StartersStore : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QMap<QString, orvanta::LeagueStarter> qb READ qb NOTIFY qbChanged)

public:
    using Pair = std::pair<std::optional<LeagueStarter>, std::optional<LeagueStarter>>;

    // The one store of the application. Tests make their own.
    static StartersStore &shared();
    explicit StartersStore(QObject *parent = nullptr);

    const QMap<QString, LeagueStarter> &qb() const { return m_qb; }
    bool loading() const { return m_loading; }
    std::optional<QDateTime> loadedAt() const { return m_loadedAt; }

    // Starts a load unless one is in flight or the held starters are fresh.
    void refresh(bool force = false);
    std::optional<LeagueStarter> starter(const QString &team) const;

    // The two starters of one game with their statistics, away first.
    // Independent of the store; a failure gives two absent starters.
    static QCoro::Task<Pair> load(QString away, QString home);

signals:
    void qbChanged();

private:
    QCoro::Task<> loadAll();

    QMap<QString, LeagueStarter> m_qb;
    bool m_loading = false;
    std::optional<QDateTime> m_loadedAt;
};

} // namespace orvanta
