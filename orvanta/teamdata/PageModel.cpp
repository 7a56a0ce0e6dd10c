/*
 * Publishes the loading, failure, not-found and freshness state that every page model shares.
 * setLoading, setFailure, setNotFound and markOffline emit their signal only when the value really
 * changes. startRequest() counts a request and hands back a guard whose end calls requestEnded().
 * When the count is back to zero, settled() is announced.
 */
#include "PageModel.h"

#include "Clock.h"
#include "PageLoadFailure.h"

namespace orvanta {

PageModelBase::PageModelBase(QObject *parent)
    : QObject(parent)
{
}

InFlight PageModelBase::startRequest()
{
    ++m_requestsInFlight;
    return InFlight(this, [this] { requestEnded(); });
}

void PageModelBase::requestEnded()
{
    // A request that ends while others are still in flight leaves the count above zero and
    // announces nothing.
    if (--m_requestsInFlight > 0)
        return;
    // Told later: this runs as the request's coroutine ends, and whoever
    // listens may start the next request at once.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // This is checked again when the queued call runs, because a request started in
            // between makes the page busy again, and settled() then waits for that request.
            if (m_requestsInFlight == 0)
                emit settled();
        },
        Qt::QueuedConnection);
}

bool PageModelBase::needsLoad(const QString &key, bool force) const
{
    return force || m_loadedKey != key || !hasPage();
}

void PageModelBase::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    emit isLoadingChanged();
}

void PageModelBase::setFailure(std::optional<QString> failure)
{
    if (m_failure == failure)
        return;
    m_failure = std::move(failure);
    emit failureChanged();
}

void PageModelBase::setNotFound(bool notFound)
{
    if (m_notFound == notFound)
        return;
    m_notFound = notFound;
    emit notFoundChanged();
}

void PageModelBase::clearFailure()
{
    setFailure(std::nullopt);
    setNotFound(false);
}

void PageModelBase::markFresh()
{
    // Unlike the other setters this always emits, since the time stamp is new on each call even
    // when the page was already fresh.
    m_offlineFailure = FetchFailure();
    m_updatedAt = Clock::now();
    emit freshnessChanged();
}

void PageModelBase::markOffline(FetchFailure why)
{
    if (m_offlineFailure == why)
        return;
    m_offlineFailure = why;
    emit freshnessChanged();
}

PageLoadFailure PageModelBase::describeFailure(std::exception_ptr error) const
{
    return describePageLoadFailure(error);
}

void PageModelBase::showFailure(std::exception_ptr error)
{
    const PageLoadFailure failure = describeFailure(error);
    setFailure(failure.text);
    setNotFound(failure.notFound);
}

} // namespace orvanta
