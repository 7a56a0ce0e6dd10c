#pragma once

#include "InFlight.h"
#include "PageLoadFailure.h"
#include "V1Client.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace orvanta {

// The loading, failure and not-found state of an open page, published the
// same way for every kind of page; the document itself is held by
// PageModel<Page>.
class PageModelBase : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool hasPage READ hasPage NOTIFY pageChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(QString failureText READ failureText NOTIFY failureChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY notFoundChanged)

public:
    virtual bool hasPage() const = 0;
    bool isLoading() const { return m_isLoading; }
    // Set only while no document is held; cleared when one arrives.
    const std::optional<QString> &failure() const { return m_failure; }
    QString failureText() const { return m_failure.value_or(QString()); }
    bool notFound() const { return m_notFound; }
    // The target id whose document was last received.
    const std::optional<QString> &loadedKey() const { return m_loadedKey; }
    // The document shown could not be fetched again: the newest load or
    // refresh of it brought none, so it is as it was at updatedAt().
    bool isOffline() const { return m_offlineFailure.failed(); }
    // While offline, why: no answer, an error status, or an answer that
    // came but could not be read.
    const FetchFailure &offlineFailure() const { return m_offlineFailure; }
    // When the document shown arrived; invalid without one.
    const QDateTime &updatedAt() const { return m_updatedAt; }
    // A request of the page is in flight: a load, a refresh or another
    // request the page makes through its model.
    bool isBusy() const { return m_requestsInFlight > 0; }

signals:
    // The last request in flight has ended (told in a later turn of the
    // event loop, once what it brought is published).
    void settled();
    void pageChanged();
    // isOffline(), offlineFailure() or updatedAt() changed.
    void freshnessChanged();
    void isLoadingChanged();
    void failureChanged();
    void notFoundChanged();

protected:
    static constexpr double requestTimeoutSeconds = 12.0;

    explicit PageModelBase(QObject *parent);

    // Counts one request as in flight from now until the coroutine that
    // holds the guard ends, however it ends.
    InFlight startRequest();

    // Whether a load of `key` has to fetch: always when forced, else unless
    // that document is already held.
    bool needsLoad(const QString &key, bool force) const;
    void setLoading(bool loading);
    void setFailure(std::optional<QString> failure);
    void setNotFound(bool notFound);
    // Fresh data on screen: the page is no longer missing or failed.
    void clearFailure();
    // A document arrived now, or the one shown could not be fetched again
    // (and why).
    void markFresh();
    void markOffline(FetchFailure why);
    void showFailure(std::exception_ptr error);
    // What a failed load shows; pages differ in what counts as not found.
    virtual PageLoadFailure describeFailure(std::exception_ptr error) const;

    std::optional<QString> m_loadedKey;
    quint64 m_latestLoad = 0;
    quint64 m_latestRefresh = 0;
    quint64 m_appliedRefresh = 0;
    // The body the document shown was read from.
    QByteArray m_body;

private:
    void requestEnded();

    int m_requestsInFlight = 0;
    FetchFailure m_offlineFailure;
    QDateTime m_updatedAt;
    bool m_isLoading = false;
    std::optional<QString> m_failure;
    bool m_notFound = false;
};

// A page model over the backend document `Page`.
template<typename Page>
class PageModel : public PageModelBase
{
public:
    const std::optional<Page> &page() const { return m_page; }
    bool hasPage() const override { return m_page.has_value(); }

protected:
    explicit PageModel(QObject *parent) : PageModelBase(parent) {}

    // Fetches `path` as the document of `key`. Only the newest load
    // publishes its answer; a failure keeps a document already shown.
    void startLoad(const QString &key, const QString &path, bool reload,
                   double timeoutSeconds = requestTimeoutSeconds)
    {
        setLoading(true);
        fetch(key, path, reload, timeoutSeconds, ++m_latestLoad);
    }

    std::optional<Page> m_page;

private:
    QCoro::Task<void> fetch(QString key, QString path, bool reload, double timeoutSeconds, quint64 serial)
    {
        QPointer<PageModel> self(this);
        const InFlight inFlight = startRequest();
        std::optional<Page> document;
        QByteArray body;
        std::exception_ptr error;
        try {
            body = co_await V1Client::getBody(path, reload, timeoutSeconds);
            document = decodeDocument<Page>(body);
        } catch (...) {
            error = std::current_exception();
        }
        // A newer load owns the published state, including isLoading.
        if (!self || serial != m_latestLoad)
            co_return;

        if (document) {
            m_page = std::move(document);
            m_body = std::move(body);
            emit pageChanged();
            m_loadedKey = key;
            clearFailure();
            markFresh();
        } else if (!m_page) {
            showFailure(error);
        } else {
            markOffline(fetchFailureOf(error));
        }
        setLoading(false);
    }

protected:
    // Fetches the document shown again quietly, past the local cache (a
    // live game changes between two refreshes): a changed document replaces
    // the page and clears any failure, the same one only renews its age; a
    // null answer changes nothing; no document leaves the page as it is and
    // marks it offline, with why.
    QCoro::Task<void> refreshFrom(QString path)
    {
        QPointer<PageModel> self(this);
        const InFlight inFlight = startRequest();
        const quint64 loadsAtStart = m_latestLoad;
        const quint64 serial = ++m_latestRefresh;
        QByteArray body;
        std::exception_ptr error;
        try {
            body = co_await V1Client::getBody(std::move(path), true, requestTimeoutSeconds);
        } catch (...) {
            error = std::current_exception();
        }
        // A load begun meanwhile, or a later refresh already applied, is newer.
        if (!self || m_latestLoad != loadsAtStart || serial < m_appliedRefresh)
            co_return;
        m_appliedRefresh = serial;
        if (error) {
            if (m_page)
                markOffline(fetchFailureOf(error));
            co_return;
        }
        // Most refreshes bring the page shown: nothing is read or laid out again.
        if (m_page && body == m_body) {
            markFresh();
            co_return;
        }
        std::optional<Page> document;
        try {
            document = decodeOptionalDocument<Page>(body);
        } catch (...) {
            if (m_page)
                markOffline(FetchFailure::unreadable());
            co_return;
        }
        if (!document)
            co_return;
        m_page = std::move(document);
        m_body = std::move(body);
        emit pageChanged();
        clearFailure();
        markFresh();
    }
};

} // namespace orvanta
