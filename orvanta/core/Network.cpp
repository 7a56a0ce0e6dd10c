#include "Network.h"

#include "Json.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <zlib.h>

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

// Set on a reply we abort ourselves. Qt ends a transfer silent past its
// time-out with the same abort and the same "Operation canceled", so a
// cancellation without this mark is that time-out.
constexpr char kAbortedByUs[] = "orvantaAbortedByUs";

void abortReplies()
{
    const auto replies = sharedManager->findChildren<QNetworkReply *>();
    for (const QPointer<QNetworkReply> reply : replies) {
        if (reply && reply->isRunning()) {
            reply->setProperty(kAbortedByUs, true);
            reply->abort();
        }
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

// What the mark adds to a stored copy's cache control; the last directive
// is ours alone, so the mark is told from a server's own must-revalidate.
constexpr QByteArrayView kMark = "must-revalidate, orvanta-mark";

// The stored headers with "must-revalidate" added to their cache control.
QNetworkCacheMetaData::RawHeaderList mustRevalidate(QNetworkCacheMetaData::RawHeaderList headers)
{
    bool found = false;
    for (auto &[name, value] : headers) {
        if (name.compare("Cache-Control", Qt::CaseInsensitive) != 0)
            continue;
        found = true;
        if (!value.toLower().contains("must-revalidate"))
            value += (value.trimmed().isEmpty() ? QByteArray() : QByteArrayLiteral(", ")) + kMark.toByteArray();
    }
    if (!found)
        headers.append({QByteArrayLiteral("Cache-Control"), kMark.toByteArray()});
    return headers;
}

// The headers as the server sent them: the mark taken off again.
QNetworkCacheMetaData withoutMark(QNetworkCacheMetaData metaData)
{
    QNetworkCacheMetaData::RawHeaderList headers = metaData.rawHeaders();
    for (auto it = headers.begin(); it != headers.end();) {
        if (it->first.compare("Cache-Control", Qt::CaseInsensitive) == 0 && it->second.endsWith(kMark)) {
            it->second.chop(kMark.size());
            while (it->second.endsWith(' ') || it->second.endsWith(','))
                it->second.chop(1);
            if (it->second.isEmpty()) {
                it = headers.erase(it);
                continue;
            }
        }
        ++it;
    }
    metaData.setRawHeaders(headers);
    return metaData;
}

// Qt answers a server error (5xx) with the stored copy of the address
// unless that copy must be revalidated, and on a busy machine such a copy
// cannot be told from one a 304 confirmed: whether the server's error is
// flagged before the reply ends depends on how Qt's network thread is
// scheduled. So once a request is under way, every stored copy (an earlier
// run's included) reads as one that must be revalidated, and a server error
// always reaches its caller. While the request is being sent the copy reads
// as stored: Qt would not use even a fresh copy marked so without asking.
// Qt stores a 304 back as the marked copy with the 304's headers over it:
// the mark is taken off whatever is stored, or a 304 without a cache
// control would keep it for good and a fresh copy be asked about each time.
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

    void updateMetaData(const QNetworkCacheMetaData &metaData) override
    {
        QNetworkDiskCache::updateMetaData(withoutMark(metaData));
    }

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override
    {
        return QNetworkDiskCache::prepare(withoutMark(metaData));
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
    // Asked for here, a compressed body is left to us to inflate: Qt's own
    // inflation ends a stream cut short by a closed connection silently, as
    // a 200 with part of the document.
    request.setRawHeader("Accept-Encoding", "gzip, deflate");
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
    // Precise: a coarse timer (Qt's choice from two seconds on) may fire up
    // to 5 % early, ending an answer that was still within its time.
    if (options.deadline.count() > 0)
        QTimer::singleShot(options.deadline, Qt::PreciseTimer, reply.data(), [cut] { cut(Cutoff::tooLate); });
    co_await ReplyFinished(reply.data());
    co_return Sent{reply, *cutoff};
}

// Why a body could not be decoded from its content encoding.
enum class DecodeFailure { none, cutShort, damaged, tooLarge, expandsTooFar, unknownEncoding };

struct Decoded
{
    QByteArray body;
    DecodeFailure failure = DecodeFailure::none;
};

// Larger than this and this many times its compressed size, an inflated
// body is taken for a decompression bomb (the guard Qt's own inflation had).
constexpr qint64 kBombFloor = 10LL * 1024 * 1024;
constexpr qint64 kBombRatio = 40;

// Inflates a gzip or deflate body, which must reach the end of its stream:
// a connection closed early (no length declared) leaves a stream without
// its end, and what came is no document.
Decoded inflateBody(const QByteArray &raw, bool gzip, qint64 maxBytes)
{
    Decoded result;
    z_stream stream{};
    // "deflate" is a zlib stream by the standard, raw deflate by some
    // servers' habit.
    const bool zlibWrapped = !gzip && raw.size() >= 2 && (uchar(raw[0]) * 256 + uchar(raw[1])) % 31 == 0
        && (uchar(raw[0]) & 0x0f) == Z_DEFLATED;
    if (inflateInit2(&stream, gzip ? 16 + MAX_WBITS : zlibWrapped ? MAX_WBITS : -MAX_WBITS) != Z_OK) {
        result.failure = DecodeFailure::damaged;
        return result;
    }
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(raw.constData()));
    stream.avail_in = uInt(raw.size());
    QByteArray out;
    constexpr qsizetype chunk = 64 * 1024;
    const qint64 bombLimit = std::max(kBombFloor, qint64(raw.size()) * kBombRatio);
    for (;;) {
        const qsizetype filled = out.size();
        out.resize(filled + chunk);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + filled);
        stream.avail_out = uInt(chunk);
        const int status = inflate(&stream, Z_NO_FLUSH);
        out.resize(filled + chunk - qsizetype(stream.avail_out));
        if (out.size() > maxBytes) {
            result.failure = DecodeFailure::tooLarge;
            break;
        }
        if (out.size() > bombLimit) {
            result.failure = DecodeFailure::expandsTooFar;
            break;
        }
        if (status == Z_STREAM_END) {
            // Concatenated gzip members make one body; anything else after
            // the end is damage.
            if (stream.avail_in == 0)
                break;
            if (!gzip || inflateReset(&stream) != Z_OK) {
                result.failure = DecodeFailure::damaged;
                break;
            }
            continue;
        }
        if (status == Z_BUF_ERROR || (status == Z_OK && stream.avail_in == 0 && stream.avail_out != 0)) {
            // No progress possible: all input is used before the end.
            result.failure = DecodeFailure::cutShort;
            break;
        }
        if (status != Z_OK) {
            result.failure = DecodeFailure::damaged;
            break;
        }
    }
    inflateEnd(&stream);
    if (result.failure == DecodeFailure::none)
        result.body = std::move(out);
    return result;
}

// The body as sent, decoded from the content encoding asked for.
Decoded decodeBody(const QByteArray &raw, const QByteArray &contentEncoding, int status, qint64 maxBytes)
{
    const QByteArray encoding = contentEncoding.trimmed().toLower();
    if (encoding.isEmpty() || encoding == "identity")
        return {raw, DecodeFailure::none};
    if (raw.isEmpty()) {
        // An error status's or a 204's missing body is no stream to check;
        // a compressed document is never empty, so one that is was cut.
        const bool contentExpected = status >= 200 && status < 300 && status != 204 && status != 205;
        return {raw, contentExpected ? DecodeFailure::cutShort : DecodeFailure::none};
    }
    if (encoding == "gzip" || encoding == "x-gzip")
        return inflateBody(raw, true, maxBytes);
    if (encoding == "deflate")
        return inflateBody(raw, false, maxBytes);
    return {{}, DecodeFailure::unknownEncoding};
}

// A body that arrived as the server framed it (its length told, or sent in
// chunks to the last) and does not decode was sent that way: the server
// answered, and the network is fine, whether the stream is damaged, cut
// short, empty, in another encoding than its label or inflates past its
// limits. Only a stream that ran to a closed connection with no length
// told may have lost its end on the way, as a transport failure.
bool answeredUnreadably(DecodeFailure failure, bool bodyFramed)
{
    return failure != DecodeFailure::cutShort || bodyFramed;
}

// Whether the message itself said where the body ends.
bool bodyFramed(const QNetworkReply &reply)
{
    return reply.hasRawHeader("Content-Length")
        || reply.rawHeader("Transfer-Encoding").toLower().contains("chunked");
}

QString decodeFailureText(DecodeFailure failure, qint64 maxBytes)
{
    switch (failure) {
    case DecodeFailure::cutShort:
        return QStringLiteral("The compressed answer was cut short");
    case DecodeFailure::tooLarge:
        return QStringLiteral("The answer is larger than %1 bytes").arg(maxBytes);
    case DecodeFailure::expandsTooFar:
        return QStringLiteral("The compressed answer expands too far to be a real document");
    case DecodeFailure::unknownEncoding:
        return QStringLiteral("The answer is in an encoding that was not asked for");
    case DecodeFailure::damaged:
    case DecodeFailure::none:
        break;
    }
    return QStringLiteral("The compressed answer is damaged");
}

} // namespace

namespace {

struct Attempt
{
    HttpResult result;
    // The answer was a stored copy that did not decode.
    bool brokenCopy = false;
};

QCoro::Task<Attempt> getOnce(QUrl url, HttpRequestOptions options)
{
    HttpResult result;
    bool brokenCopy = false;
    const Sent sent = co_await sendGet(url, options);
    const QPointer<QNetworkReply> reply = sent.reply;
    const QVariant cutStatus =
        reply ? reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    if (sent.cutoff == Cutoff::tooLarge && cutStatus.isValid()) {
        // The server answered, with more than any document of the kind
        // holds: the answer cannot be read, and the network is fine.
        result.status = cutStatus.toInt();
        result.bodyUnreadable = true;
        result.errorText = QStringLiteral("The answer is larger than %1 bytes").arg(options.maxBytes);
        reply->deleteLater();
        co_return Attempt{result, brokenCopy};
    }
    if (reply && sent.cutoff != Cutoff::none) {
        result.transportFailed = true;
        switch (sent.cutoff) {
        case Cutoff::tooLarge:
            result.networkError = QNetworkReply::UnknownContentError;
            result.errorText = QStringLiteral("The answer is larger than %1 bytes").arg(options.maxBytes);
            break;
        case Cutoff::tooLate:
            result.networkError = QNetworkReply::TimeoutError;
            result.errorText = QStringLiteral("Timed out: the answer did not end in time");
            break;
        case Cutoff::redirectRefused:
        case Cutoff::none:
            result.networkError = QNetworkReply::InsecureRedirectError;
            result.errorText = QStringLiteral("A redirect to another address was refused");
            break;
        }
        reply->deleteLater();
        co_return Attempt{result, brokenCopy};
    }
    if (!reply) {
        result.transportFailed = true;
        result.networkError = QNetworkReply::OperationCanceledError;
        result.errorText = QStringLiteral("The request was cancelled");
        co_return Attempt{result, brokenCopy};
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status line followed by a cut-off or stalled body is no answer, nor
    // is one Qt flags as an error although its status is not, nor an
    // interim status (a redirect back to the same address ends on 100), nor
    // a compressed body that does not inflate whole.
    const int code = status.toInt();
    const bool answered = status.isValid() && code >= 200 && code <= 599 && !isTransportError(reply->error())
        && (code >= 400 || reply->error() == QNetworkReply::NoError);
    if (answered) {
        Decoded decoded = decodeBody(reply->readAll(), reply->rawHeader("Content-Encoding"), code, options.maxBytes);
        if (decoded.failure == DecodeFailure::none) {
            result.status = code;
            result.body = std::move(decoded.body);
        } else {
            // Qt has stored the answer by now: a cut copy kept there would
            // be served again after every 304.
            forgetCachedAnswer(url);
            result.errorText = decodeFailureText(decoded.failure, options.maxBytes);
            brokenCopy = reply->attribute(QNetworkRequest::SourceIsFromCacheAttribute).toBool();
            if (answeredUnreadably(decoded.failure, bodyFramed(*reply))) {
                result.status = code;
                result.bodyUnreadable = true;
            } else {
                result.transportFailed = true;
                result.networkError = QNetworkReply::ProtocolFailure;
            }
        }
    } else if (reply->error() == QNetworkReply::OperationCanceledError
               && !reply->property(kAbortedByUs).toBool()) {
        // Nobody cancelled it: Qt's time-out ended a silent transfer.
        result.transportFailed = true;
        result.networkError = QNetworkReply::TimeoutError;
        result.errorText = QStringLiteral("Timed out: the server did not answer in time");
    } else {
        result.transportFailed = true;
        result.networkError = reply->error() == QNetworkReply::NoError ? QNetworkReply::UnknownNetworkError
                                                                       : reply->error();
        result.errorText = reply->errorString();
    }
    reply->deleteLater();
    co_return Attempt{result, brokenCopy};
}

} // namespace

void forgetCachedAnswer(const QUrl &url)
{
    if (!sharedManager || !url.isValid())
        return;
    if (QAbstractNetworkCache *cache = sharedManager->cache())
        cache->remove(url);
}

QCoro::Task<HttpResult> httpGet(QUrl url, HttpRequestOptions options)
{
    for (int attempt = 0;; ++attempt) {
        Attempt got = co_await getOnce(url, options);
        // A stored copy that does not decode (one an older run stored
        // inflated under its "Content-Encoding", or any damaged one) is
        // dropped, and the address asked for anew once.
        if (!got.brokenCopy || attempt > 0)
            co_return got.result;
        options.cachePolicy = CachePolicy::IgnoreLocalCache;
    }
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
    if (answer.bodyUnreadable)
        return answer.errorText;
    if (readerFoundNothing && !json::parseObject(answer.body))
        return QStringLiteral("The answer is not a JSON object");
    return std::nullopt;
}

} // namespace orvanta
