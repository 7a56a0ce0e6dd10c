#include "Network.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkRequest>
#include <QPointer>
#include <QStandardPaths>

namespace orvanta {

TransportError::TransportError(QNetworkReply::NetworkError code, const QString &text)
    : std::runtime_error(text.toStdString())
    , m_code(code)
    , m_text(text)
{
}

QNetworkAccessManager &sharedNetwork()
{
    static QNetworkAccessManager *manager = [] {
        auto *nam = new QNetworkAccessManager();
        nam->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
        return nam;
    }();
    return *manager;
}

void installSharedUrlCache()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    auto *cache = new QNetworkDiskCache(&sharedNetwork());
    cache->setCacheDirectory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation)
                             + QStringLiteral("/network"));
    cache->setMaximumCacheSize(200LL * 1024 * 1024);
    sharedNetwork().setCache(cache);
}

QNetworkRequest makeGetRequest(const QUrl &url, const HttpRequestOptions &options)
{
    QNetworkRequest request(url);
    request.setTransferTimeout(static_cast<int>(options.timeout.count()));
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         options.cachePolicy == CachePolicy::IgnoreLocalCache
                             ? QNetworkRequest::AlwaysNetwork
                             : QNetworkRequest::PreferNetwork);
    return request;
}

QCoro::Task<HttpResult> httpGet(QUrl url, HttpRequestOptions options)
{
    HttpResult result;
    QPointer<QNetworkReply> reply = sharedNetwork().get(makeGetRequest(url, options));
    co_await qCoro(reply.data()).waitForFinished();
    if (!reply) {
        result.transportFailed = true;
        result.networkError = QNetworkReply::OperationCanceledError;
        result.errorText = QStringLiteral("The request was cancelled");
        co_return result;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid()) {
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
    return url;
}

QString encodeComponent(const QString &text)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

} // namespace orvanta
