#pragma once

#include "GameRecap.h"
#include "Sport.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <QCoroTask>

namespace orvanta {

// The recaps one player page has fetched, kept for the page's life, and the
// requests under way. A game is asked for once: asking again while its
// request runs sends nothing; a failed or empty answer stores nothing, so
// the next expansion asks again.
class RecapStore : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    const GameRecap *recap(const QString &gameID) const;
    bool isLoading(const QString &gameID) const { return m_loading.contains(gameID); }

    // Fetches and stores the game's recap unless it is stored or under way.
    QCoro::Task<> load(Sport sport, QString gameID);
    // The game's panel went away: its request ends without a recap.
    void cancel(const QString &gameID);

signals:
    void recapStored(const QString &gameID);

private:
    QHash<QString, GameRecap> m_recaps;
    // Each request's number; a cancelled one no longer matches its entry.
    QHash<QString, quint64> m_loading;
    quint64 m_nextRequest = 0;
};

} // namespace orvanta
