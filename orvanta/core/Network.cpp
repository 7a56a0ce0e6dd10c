#include "Network.h"

#include "Json.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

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

namespace {

// Set while a request is handed to Qt, which then asks the cache whether
// its stored copy may answer without the server.
bool sendingRequest = false;

// The stored headers with "must-revalidate" added to their cache control.
QNetworkCacheMetaData::RawHeaderList mustRevalidate(QNetworkCacheMetaData::RawHeaderList headers)
{
    bool found = false;
    for (auto &[name, value] : headers) {
        if (name.compare("Cache-Control", Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        if (!value.toLower().contains("must-revalidate"))
            value += value.trimmed().isEmpty() ? QByteArrayLiteral("must-revalidate") : QByteArrayLiteral(", must-revalidate");
    }
    if (!found)
        headers.append({QByteArrayLiteral("Cache-Control"), QByteArrayLiteral("must-revalidate")});
    return headers;
}

// Qt answers a server error (5xx) with the stored copy of the address
// unless that copy must be revalidated, and on a busy machine such a copy
// cannot be told from one a 304 confirmed: whether the server's error is
// flagged before the reply ends depends on how Qt's network thread is
// scheduled. So once a request is under way, every stored copy (an earlier
// run's included) reads as one that must be revalidated, and a server error
// always reaches its caller. While the request is being sent the copy reads
// as stored: Qt would not use even a fresh copy marked so without asking.
// (A copy a 304 confirmed is stored back marked, and is asked about each
// time from then on.)
class RevalidatingDiskCache : public QNetworkDiskCache
{
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QNetworkCacheMetaData metaData(const QUrl &url) override
    {
        QNetworkCacheMetaData stored = QNetworkDiskCache::metaData(url);
        if (!sendingRequest && stored.isValid())
            stored.setRawHeaders(mustRevalidate(stored.rawHeaders()));
        return stored;
    }
};

} // namespace

void installSharedUrlCache()
{
    if (urlCacheInstalled)
        return;
    urlCacheInstalled = true;
    auto *cache = new RevalidatingDiskCache(&sharedNetwork());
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

namespace {
std::optional<std::chrono::milliseconds> timeoutCap;
}

void setTimeoutCapForTesting(std::optional<std::chrono::milliseconds> cap)
{
    timeoutCap = cap;
}

QNetworkRequest makeGetRequest(const QUrl &url, const HttpRequestOptions &options)
{
    QNetworkRequest request(url);
    const std::chrono::milliseconds timeout = timeoutCap ? std::min(options.timeout, *timeoutCap) : options.timeout;
    request.setTransferTimeout(static_cast<int>(
        std::clamp<std::chrono::milliseconds::rep>(timeout.count(), 0, std::numeric_limits<int>::max())));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         options.cachePolicy == CachePolicy::IgnoreLocalCache
                             ? QNetworkRequest::AlwaysNetwork
                             : QNetworkRequest::PreferNetwork);
    // Redirects of documents are checked one by one against their origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         options.redirects == Redirects::SameOrigin ? QNetworkRequest::UserVerifiedRedirectPolicy
                                                                    : QNetworkRequest::NoLessSafeRedirectPolicy);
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

bool sameOrigin(const QUrl &a, const QUrl &b)
{
    const QString scheme = a.scheme().toLower();
    const int defaultPort = scheme == QLatin1String("https") ? 443 : 80;
    return scheme == b.scheme().toLower() && a.host().toLower() == b.host().toLower()
        && a.port(defaultPort) == b.port(defaultPort);
}

// Why a request was abandoned before its answer ended.
enum class Cutoff { none, tooLarge, tooLate, redirectRefused };

struct Sent
{
    QPointer<QNetworkReply> reply;
    Cutoff cutoff = Cutoff::none;
};

QCoro::Task<Sent> sendGet(const QUrl &url, const HttpRequestOptions &options)
{
    const QNetworkRequest request = makeGetRequest(url, options);
    sendingRequest = true;
    QPointer<QNetworkReply> reply = sharedNetwork().get(request);
    sendingRequest = false;
    // Shared with the handlers below, which the reply owns and may outlive
    // this frame.
    auto cutoff = std::make_shared<Cutoff>(Cutoff::none);
    const auto cut = [reply, cutoff](Cutoff why) {
        if (*cutoff != Cutoff::none || !reply || !reply->isRunning())
            return;
        *cutoff = why;
        reply->abort();
    };
    const qint64 maxBytes = options.maxBytes;
    // Qt's network thread reads no further ahead than this, so it pauses on
    // its own a little past the limit and is free to act on the abort; left
    // unbounded it keeps draining a fast endless answer. It may pause a few
    // kilobytes short of the size it is given, hence the margin.
    const qint64 margin = std::max<qint64>(256 * 1024, maxBytes / 4);
    reply->setReadBufferSize(maxBytes < std::numeric_limits<qint64>::max() - margin ? maxBytes + margin : 0);
    QObject::connect(reply.data(), &QNetworkReply::metaDataChanged, reply.data(), [reply, cut, maxBytes] {
        // A declared length past the limit fails before the body comes.
        bool known = false;
        const qint64 declared = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known && declared > maxBytes)
            cut(Cutoff::tooLarge);
    });
    // Nothing is read before the answer ends, so what is waiting is all
    // that came. (Progress signals are throttled; this one is not.)
    QObject::connect(reply.data(), &QNetworkReply::readyRead, reply.data(), [reply, cut, maxBytes] {
        if (reply->bytesAvailable() > maxBytes)
            cut(Cutoff::tooLarge);
    });
    if (options.redirects == Redirects::SameOrigin) {
        QObject::connect(reply.data(), &QNetworkReply::redirected, reply.data(), [reply, cut, url](const QUrl &to) {
            if (sameOrigin(url, to))
                emit reply->redirectAllowed();
            else
                cut(Cutoff::redirectRefused);
        });
    }
    if (options.deadline.count() > 0)
        QTimer::singleShot(options.deadline, reply.data(), [cut] { cut(Cutoff::tooLate); });
    co_await ReplyFinished(reply.data());
    co_return Sent{reply, *cutoff};
}

} // namespace

QCoro::Task<HttpResult> httpGet(QUrl url, HttpRequestOptions options)
{
    HttpResult result;
    const Sent sent = co_await sendGet(url, options);
    const QPointer<QNetworkReply> reply = sent.reply;
    if (reply && sent.cutoff != Cutoff::none) {
        result.transportFailed = true;
        switch (sent.cutoff) {
        case Cutoff::tooLarge:
            result.networkError = QNetworkReply::UnknownContentError;
            result.errorText = QStringLiteral("The answer is larger than %1 bytes").arg(options.maxBytes);
            break;
        case Cutoff::tooLate:
            result.networkError = QNetworkReply::TimeoutError;
            result.errorText = QStringLiteral("The answer did not end in time");
            break;
        case Cutoff::redirectRefused:
        case Cutoff::none:
            result.networkError = QNetworkReply::InsecureRedirectError;
            result.errorText = QStringLiteral("A redirect to another address was refused");
            break;
        }
        reply->deleteLater();
        co_return result;
    }
    if (!reply) {
        result.transportFailed = true;
        result.networkError = QNetworkReply::OperationCanceledError;
        result.errorText = QStringLiteral("The request was cancelled");
        co_return result;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status line followed by a cut-off or stalled body is no answer, nor
    // is one Qt flags as an error although its status is not (a compressed
    // body that does not inflate, or inflates past Qt's own guard, leaves an
    // empty or cut body behind a 200), nor an interim status (a redirect
    // back to the same address ends on 100).
    const int code = status.toInt();
    const bool answered = status.isValid() && code >= 200 && code <= 599 && !isTransportError(reply->error())
        && (code >= 400 || reply->error() == QNetworkReply::NoError);
    if (answered) {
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

std::optional<QString> answerFailure(const HttpResult &answer, bool readerFoundNothing)
{
    if (answer.transportFailed)
        return answer.errorText;
    if (answer.isHttpError())
        return QStringLiteral("HTTP %1").arg(answer.status);
    if (readerFoundNothing && !json::parseObject(answer.body))
        return QStringLiteral("The answer is not a JSON object");
    return std::nullopt;
}

} // namespace orvanta
