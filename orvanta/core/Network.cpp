#include "Network.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>

#include <algorithm>
#include <coroutine>
#include <limits>
#include <memory>

namespace orvanta {

TransportError::TransportError(QNetworkReply::NetworkError code, const QString &text)
    : std::runtime_error(text.toStdString())
    , m_code(code)
    , m_text(text)
{
}

namespace {
// Qt reports 4xx/5xx statuses with content, protocol-operation and server
// error codes; everything below the content range (connection, time-out,
// proxy) and a broken protocol exchange mean the answer did not arrive.
bool isTransportError(QNetworkReply::NetworkError error)
{
    switch (error) {
    case QNetworkReply::NoError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return false;
    case QNetworkReply::ProtocolUnknownError:
    case QNetworkReply::ProtocolFailure:
        return true;
    default:
        return error < QNetworkReply::ContentAccessDenied;
    }
}

bool isServerError(QNetworkReply::NetworkError error)
{
    return error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
}
} // namespace

namespace {
QNetworkAccessManager *sharedManager = nullptr;
bool urlCacheInstalled = false;

void abortReplies()
{
    const auto replies = sharedManager->findChildren<QNetworkReply *>();
    for (const QPointer<QNetworkReply> reply : replies) {
        if (reply && reply->isRunning())
            reply->abort();
    }
    // Waiting callers resumed as their replies ended; what they queued
    // in turn is delivered now.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
}

// The manager's HTTP thread keeps running while the manager lives, and an
// event it handles after the application object is gone dereferences the
// vanished application. So the manager goes while the application still
// stands, from the application's own clean-up. Requests still under way are
// aborted first, so each waiting caller ends with a cancelled answer instead
// of waiting for ever on a reply that no longer exists.
void destroySharedNetwork()
{
    abortReplies();
    delete sharedManager;
    sharedManager = nullptr;
    urlCacheInstalled = false;
}
} // namespace

QNetworkAccessManager &sharedNetwork()
{
    if (!sharedManager) {
        sharedManager = new QNetworkAccessManager();
        sharedManager->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        qAddPostRoutine(destroySharedNetwork);
    }
    return *sharedManager;
}

void installSharedUrlCache()
{
    if (urlCacheInstalled)
        return;
    urlCacheInstalled = true;
    auto *cache = new QNetworkDiskCache(&sharedNetwork());
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             + QStringLiteral("/network"));
    cache->setMaximumCacheSize(200LL * 1024 * 1024);
    sharedNetwork().setCache(cache);
}

void removeSharedUrlCacheForTesting()
{
    if (!urlCacheInstalled || !sharedManager)
        return;
    // A reply still under way writes into the cache when it ends.
    abortReplies();
    if (QAbstractNetworkCache *cache = sharedManager->cache())
        cache->clear();
    // The manager deletes the cache it held.
    sharedManager->setCache(nullptr);
    urlCacheInstalled = false;
}

QNetworkRequest makeGetRequest(const QUrl &url, const HttpRequestOptions &options)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(options.timeout.count(), 0, std::numeric_limits<int>::max())));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         options.cachePolicy == CachePolicy::IgnoreLocalCache
                             ? QNetworkRequest::AlwaysNetwork
                             : QNetworkRequest::PreferNetwork);
    if (!options.saveToCache)
        request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    return request;
}

namespace {

// Resumes its caller from the reply's own finished signal (or its
// destruction). QCoro's wait resumes one turn of the event loop later,
// which lets a whole paint of a window run between an answer that is in
// and the caller that shows it.
class ReplyFinished
{
public:
    explicit ReplyFinished(QNetworkReply *reply)
        : m_reply(reply)
    {
    }

    bool await_ready() const noexcept { return !m_reply || m_reply->isFinished(); }

    void await_suspend(std::coroutine_handle<> caller)
    {
        const auto resume = [this, caller] {
            QObject::disconnect(m_finished);
            QObject::disconnect(m_destroyed);
            caller.resume();
        };
        m_finished = QObject::connect(m_reply.data(), &QNetworkReply::finished, resume);
        m_destroyed = QObject::connect(m_reply.data(), &QObject::destroyed, resume);
    }

    void await_resume() const noexcept {}

private:
    QPointer<QNetworkReply> m_reply;
    QMetaObject::Connection m_finished;
    QMetaObject::Connection m_destroyed;
};

QCoro::Task<QPointer<QNetworkReply>> sendGet(const QUrl &url, const HttpRequestOptions &options)
{
    QPointer<QNetworkReply> reply = sharedNetwork().get(makeGetRequest(url, options));
    co_await ReplyFinished(reply.data());
    co_return reply;
}

} // namespace

QCoro::Task<HttpResult> httpGet(QUrl url, HttpRequestOptions options)
{
    HttpResult result;
    QPointer<QNetworkReply> reply = co_await sendGet(url, options);
    // On a 5xx answer Qt hands out the cached copy of the address instead
    // (even for a reload), with the error body in front of the cached one
    // and the server error flagged. That stale copy is dropped and the
    // server asked once more, so the caller sees the server's own answer.
    // A revalidation answered 304 is served from the cache as well, but
    // without an error: that copy is the server's answer. The server error
    // alone tells the server was asked: "requestSent" comes from Qt's
    // network thread and can arrive after "finished" on a busy machine.
    if (reply && reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool()
        && isServerError(reply->error())) {
        if (QAbstractNetworkCache *cache = sharedNetwork().cache()) {
            reply->deleteLater();
            cache->remove(url);
            reply = co_await sendGet(url, options);
        }
    }
    if (!reply) {
        result.transportFailed = true;
        result.networkError = QNetworkReply::OperationCanceledError;
        result.errorText = QStringLiteral("The request was cancelled");
        co_return result;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status line followed by a cut-off or stalled body is no answer.
    if (status.isValid() && !isTransportError(reply->error())) {
        result.status = status.toInt();
        result.body = reply->readAll();
    } else {
        result.transportFailed = true;
        result.networkError = reply->error() == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError
                                                                       : reply->error();
        result.errorText = reply->errorString();
    }
    reply->deleteLater();
    co_return result;
}

QUrl strictUrl(const QString &address)
{
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.scheme().isEmpty() || url.host().isEmpty())
        return QUrl();
    // Encoded, a "/" inside an id stays "%2F" and splits nothing.
    const QStringList segments = url.path(QUrl::FullyEncoded).split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        if (segment == QLatin1String(".") || segment == QLatin1String(".."))
            return QUrl();
    }
    return url;
}

QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QString encodePathSegment(const QString &text)
{
    if (text == QLatin1String(".") || text == QLatin1String(".."))
        return QStringLiteral("%2E").repeated(text.size());
    return encodeComponent(text);
}

} // namespace orvanta
