#include "V1Client.h"

#include "Config.h"
#include "Json.h"
#include "Network.h"

#include <algorithm>
#include <cmath>

namespace orvanta {

V1Error::V1Error(Kind kind, QString message, int status)
    : m_kind(kind)
    , m_message(std::move(message))
    , m_status(status)
    , m_what(description().toUtf8())
{
}

V1Error V1Error::server(QString message, int status)
{
    return V1Error(Kind::Server, std::move(message), status);
}

V1Error V1Error::badURL()
{
    return V1Error(Kind::BadURL, QString(), 0);
}

QString V1Error::description() const
{
    return m_kind == Kind::Server ? m_message : QStringLiteral("Bad request");
}

namespace V1Client {

namespace {
QUrl documentUrl(const QString &path)
{
    return strictUrl(Config::backendBaseUrl() + QStringLiteral("/v1") + path);
}
} // namespace

void forgetDocument(const QString &path)
{
    forgetCachedAnswer(documentUrl(path));
}

QCoro::Task<QByteArray> getBody(QString path, bool reload, double timeoutSeconds)
{
    const QUrl url = documentUrl(path);
    // QUrl turns "%2E" back into "." and the request would walk "." and ".."
    // segments, so a path made of outside keys could name another document.
    if (!url.isValid() || url.adjusted(QUrl::NormalizePathSegments).path() != url.path())
        throw V1Error::badURL();

    HttpRequestOptions options;
    // NaN and out-of-range values must not reach the integer conversion.
    const double milliseconds = std::isfinite(timeoutSeconds) ? std::clamp(timeoutSeconds * 1000.0, 0.0, 2.0e9) : 0.0;
    options.timeout = std::chrono::milliseconds(std::llround(milliseconds));
    options.cachePolicy = reload ? CachePolicy::IgnoreLocalCache : CachePolicy::ProtocolDefault;
    // The search index lists every team, player, coach and crew.
    const bool searchIndex = path.startsWith(QLatin1String("/search/"));
    options.maxBytes = searchIndex ? ByteLimit::largeDocument : ByteLimit::document;
    options.deadline = searchIndex ? std::chrono::milliseconds(Deadline::searchIndex) : Deadline::document;
    HttpResult result = co_await httpGet(url, options);

    if (result.transportFailed)
        throw TransportError(result.networkError, result.errorText);
    if (result.status >= 400) {
        QString message = QStringLiteral("HTTP ") + QString::number(result.status);
        if (const auto body = json::object(json::parse(result.body))) {
            if (const auto error = json::string(body->value(QLatin1String("error"))))
                message = *error;
        }
        throw V1Error::server(message, result.status);
    }
    // An answer came that cannot be read, as a document that does not
    // decode: no network fault.
    if (result.bodyUnreadable)
        throw DecodeError(result.errorText);
    co_return result.body;
}

} // namespace V1Client
} // namespace orvanta
