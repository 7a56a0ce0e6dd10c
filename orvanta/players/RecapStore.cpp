/*
 * Keeps fetched recaps by game ID, and a number for each request under way. load stores an answer
 * only if its number is still the one recorded. cancel drops that record, so a running fetch ends
 * without storing anything.
 */
#include "RecapStore.h"

#include <QPointer>

namespace orvanta {

const GameRecap *RecapStore::recap(const QString &gameID) const
{
    const auto found = m_recaps.constFind(gameID);
    return found == m_recaps.cend() ? nullptr : &*found;
}

QCoro::Task<> RecapStore::load(Sport sport, QString gameID)
{
    if (gameID.isEmpty() || m_recaps.contains(gameID) || m_loading.contains(gameID))
        co_return;
    const quint64 request = ++m_nextRequest;
    m_loading.insert(gameID, request);
    // The store may be deleted while the fetch is awaited; the guard ends the coroutine without
    // touching members.
    QPointer<RecapStore> self(this);
    std::optional<GameRecap> recap = co_await fetchGameRecap(sport, gameID);
    if (!self)
        co_return;
    const auto entry = m_loading.constFind(gameID);
    // If the entry is gone, the request was cancelled. If it holds another number, it was
    // cancelled and asked again, and that newer request will store the answer.
    if (entry == m_loading.cend() || *entry != request)
        co_return;
    m_loading.remove(gameID);
    if (!recap)
        co_return;
    m_recaps.insert(gameID, std::move(*recap));
    emit recapStored(gameID);
}

void RecapStore::cancel(const QString &gameID)
{
    m_loading.remove(gameID);
}

} // namespace orvanta
