#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <stdexcept>

class QNetworkAccessManager;

namespace orvanta {

enum class CachePolicy {
    ProtocolDefault,    // the shared disk cache may answer
    IgnoreLocalCache,   // always ask the server
};

struct HttpRequestOptions
{
    std::chrono::milliseconds timeout{60000};
    CachePolicy cachePolicy = CachePolicy::ProtocolDefault;
    // Whether the answer is written to the shared disk cache. A poll's is
    // not: it is never read back, and each write creates a file and
    // unlinks the old one.
    bool saveToCache = true;
};

// What came back from one GET. A transport failure (no connection,
// time-out, dropped connection) has no status. An HTTP error status is
// still an answer with a body: Qt flags 4xx/5xx as errors, we do not.
struct HttpResult
{
    bool transportFailed = false;
    QNetworkReply::NetworkError networkError = QNetworkReply::NoError;
    QString errorText;
    int status = 0;
    QByteArray body;

    bool isHttpError() const { return !transportFailed && status >= 400; }
};

// A transport failure raised to a caller that expects a document.
class TransportError : public std::runtime_error
{
public:
    TransportError(QNetworkReply::NetworkError code, const QString &text);
    QNetworkReply::NetworkError code() const { return m_code; }
    QString text() const { return m_text; }

private:
    QNetworkReply::NetworkError m_code;
    QString m_text;
};

// The one network access manager of the main thread.
QNetworkAccessManager &sharedNetwork();
// Installs the 200 MiB disk cache under the cache location (once).
void installSharedUrlCache();
// Empties and removes that cache, so the next test starts without the one
// an earlier test's logos installed.
void removeSharedUrlCacheForTesting();

// A plain GET without headers. Never throws.
QCoro::Task<HttpResult> httpGet(QUrl url, HttpRequestOptions options);

// The request httpGet sends, exposed so tests can inspect it.
QNetworkRequest makeGetRequest(const QUrl &url, const HttpRequestOptions &options);

// The URL of a text address, or an invalid URL when it does not parse
// strictly, lacks a scheme and host, or has a "." or ".." path segment:
// Qt reads "%2E" as "." and collapses such segments before sending, so
// the request would ask for another address.
QUrl strictUrl(const QString &address);

// Percent-encodes one query value taken from a document.
QString encodeComponent(const QString &text);
// Percent-encodes one path segment taken from a document; a segment of
// only "." or ".." is written "%2E" or "%2E%2E".
QString encodePathSegment(const QString &text);

} // namespace orvanta
