#pragma once

#include <QByteArray>
#include <QNetworkReply>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <optional>
#include <stdexcept>

class QNetworkAccessManager;

namespace orvanta {

enum class CachePolicy {
    ProtocolDefault,    // the shared disk cache may answer
    IgnoreLocalCache,   // always ask the server
};

// Where a request may be sent on by a redirect.
enum class Redirects {
    SameOrigin, // documents: only to the same scheme, host and port
    AnyWeb,     // images: any http or https address, never from https to http
};

// The most an answer may hold, by what is asked for; past it the request
// is abandoned as failed. A document at many times its usual size is a
// fault, not something to keep in memory.
namespace ByteLimit {
// The backend's own documents (boards, standings, pages, recaps).
inline constexpr qint64 document = 8LL * 1024 * 1024;
// Upstream scoreboards, summaries and team lists, calendars, the search index.
inline constexpr qint64 largeDocument = 32LL * 1024 * 1024;
// Logos, headshots and marks, which are asked for at the size drawn.
inline constexpr qint64 image = 4LL * 1024 * 1024;
} // namespace ByteLimit

// The longest a whole answer may take, from the request's start to its last
// byte, by what is asked for. The time-out catches a silent connection and
// the byte limit an endless one at speed; this ends a body that trickles
// for ever, while an honest slow link (a few megabytes at a hundred
// kilobytes a second) still finishes well within it.
namespace Deadline {
inline constexpr std::chrono::seconds document{90};
inline constexpr std::chrono::seconds image{90};
// The largest document, loaded in the background a while after start-up.
inline constexpr std::chrono::minutes searchIndex{5};
} // namespace Deadline

struct HttpRequestOptions
{
    // How long the connection may stay silent.
    std::chrono::milliseconds timeout{60000};
    CachePolicy cachePolicy = CachePolicy::ProtocolDefault;
    qint64 maxBytes = ByteLimit::document;
    Redirects redirects = Redirects::SameOrigin;
    // From the request's start to the answer's last byte. A body that keeps
    // trickling never trips the time-out.
    std::chrono::milliseconds deadline = Deadline::document;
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
    // The server answered, with a body that cannot be read: larger than
    // its limit, or compressed and damaged, cut short within the length
    // the server told, empty, expanding past the limits or not in the
    // encoding it is labelled with. The network is fine. The body is empty
    // and `errorText` says what was wrong.
    bool bodyUnreadable = false;

    bool isHttpError() const { return !transportFailed && status >= 400; }
};

// Why an answer brought no document, in words for the screen: the
// transport failure's own text, "HTTP " and the error status, what was
// wrong with a body that could not be decoded, or a body that is no JSON
// object; nothing for a usable answer. A reader that found something in
// the body read an object, so the body is parsed again only when
// `readerFoundNothing`.
std::optional<QString> answerFailure(const HttpResult &answer, bool readerFoundNothing);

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

// Tests that wait out a silent server shorten every request's time-out to
// at most `cap`; nullopt restores the callers' own.
void setTimeoutCapForTesting(std::optional<std::chrono::milliseconds> cap);

// A GET that asks for a compressed answer and inflates it itself. Never
// throws. A connection silent past its time-out, an answer not complete
// by its deadline (both a TimeoutError named as a time-out, never as a
// cancellation: nobody cancelled them), a redirect the options
// do not allow, and a compressed body that ran to a closed connection
// without reaching the end of its stream (no length told, so its end may
// have been lost) are transport failures. An answer beyond its byte limit
// (inflated or not) and a compressed body that came as the server framed
// it but does not inflate are answers whose body is unreadable. A stored
// copy that does not inflate is dropped from the disk cache and the
// address asked for anew.
QCoro::Task<HttpResult> httpGet(QUrl url, HttpRequestOptions options);

// Drops the disk cache's copy of `url`, so the next request downloads it
// whole instead of revalidating a copy its reader refused.
void forgetCachedAnswer(const QUrl &url);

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
