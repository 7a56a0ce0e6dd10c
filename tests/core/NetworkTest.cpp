#include "BackendTest.h"
#include "CalendarFeed.h"
#include "ClientRequests.h"
#include "GameRecap.h"
#include "LastLineup.h"
#include "Network.h"
#include "PlayerPageModel.h"
#include "ProbablePitcher.h"
#include "TeamPageModel.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocale>
#include <QUuid>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>
#include <optional>

#include <cstdio>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace std::chrono_literals;

namespace {

// A server that answers every connection with the same raw bytes and
// then closes it, for answers the fixture backend cannot produce.
class RawServer : public QTcpServer
{
public:
    explicit RawServer(QByteArray answer) : m_answer(std::move(answer))
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    socket->write(m_answer);
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v1/board").arg(serverPort())); }

private:
    QByteArray m_answer;
};

} // namespace

TEST(HttpGet, ABodyCutShortIsATransportFailure)
{
    RawServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 400\r\n\r\n{\"g\":[");
    const HttpResult result = runTask(httpGet(server.url(), {5s, CachePolicy::IgnoreLocalCache}));
    EXPECT_TRUE(result.transportFailed);
}

TEST(HttpGet, ErrorStatusesAreAnswersWithTheirBody)
{
    for (const char *status : {"400 Bad Request", "401 Unauthorized", "404 Not Found", "418 Teapot", "500 Internal Server Error", "503 Service Unavailable"}) {
        RawServer server(QByteArray("HTTP/1.1 ") + status + "\r\nContent-Length: 2\r\nConnection: close\r\n\r\n{}");
        const HttpResult result = runTask(httpGet(server.url(), {5s, CachePolicy::IgnoreLocalCache}));
        EXPECT_FALSE(result.transportFailed) << status;
        EXPECT_EQ(result.status, QByteArray(status).left(3).toInt());
        EXPECT_EQ(result.body, QByteArray("{}"));
    }
}

namespace {

// A server that answers each request with `head`, then keeps writing
// `piece`: as fast as the client takes it (interval zero) or one piece per
// interval, until `limit` bytes of body are out or the client goes.
class StreamingServer : public QTcpServer
{
public:
    StreamingServer(QByteArray head, QByteArray piece, std::chrono::milliseconds interval, qint64 limit)
        : m_head(std::move(head)), m_piece(std::move(piece)), m_interval(interval), m_limit(limit)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    socket->readAll();
                    socket->write(m_head);
                    if (m_interval.count() == 0) {
                        connect(socket, &QTcpSocket::bytesWritten, socket, [this, socket] { feed(socket); });
                        feed(socket);
                    } else {
                        auto *timer = new QTimer(socket);
                        connect(timer, &QTimer::timeout, socket, [this, socket] { feed(socket); });
                        timer->start(m_interval);
                    }
                }, Qt::SingleShotConnection);
                connect(socket, &QTcpSocket::disconnected, this, [this] { ++m_clientsGone; });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    QUrl url() const { return QUrl(QStringLiteral("http://127.0.0.1:%1/v1/board").arg(serverPort())); }
    qint64 bodyBytesSent() const { return m_sent; }
    int clientsGone() const { return m_clientsGone; }

private:
    void feed(QTcpSocket *socket)
    {
        // Keeps a little ahead of the client, never the whole body at once.
        while (m_sent < m_limit && socket->bytesToWrite() < 4 * m_piece.size()) {
            socket->write(m_piece);
            m_sent += m_piece.size();
            if (m_interval.count() > 0)
                break;
        }
    }

    QByteArray m_head;
    QByteArray m_piece;
    std::chrono::milliseconds m_interval;
    qint64 m_limit;
    qint64 m_sent = 0;
    int m_clientsGone = 0;
};

QByteArray chunk(const QByteArray &data)
{
    return QByteArray::number(data.size(), 16) + "\r\n" + data + "\r\n";
}

// Runs a request on the event loop for at most `patience`; nothing when it
// has not ended by then.
std::optional<HttpResult> getWithin(const QUrl &url, HttpRequestOptions options, std::chrono::milliseconds patience)
{
    auto result = std::make_shared<std::optional<HttpResult>>();
    auto run = [](QUrl url, HttpRequestOptions options,
                  std::shared_ptr<std::optional<HttpResult>> result) -> QCoro::Task<void> {
        *result = co_await httpGet(url, options);
    };
    run(url, options, result);
    waitUntil([&] { return result->has_value(); }, patience);
    return *result;
}

} // namespace

// A huge or endless answer fails the request instead of filling memory: the
// server answered, with nothing that can be read. A body that keeps
// trickling in ends at the deadline, and not before, even though the
// connection is never silent long enough for the time-out.
TEST(HttpGet, AnswersPastTheirByteLimitOrDeadlineFail)
{
    constexpr qint64 hundredMegabytes = 100LL * 1024 * 1024;
    const QByteArray piece(64 * 1024, 'x');
    const struct
    {
        const char *name;
        QByteArray head;
        QByteArray piece;
        std::chrono::milliseconds interval;
        HttpRequestOptions options;
        // A transport failure with this error, or (NoError) an answer that
        // cannot be read.
        QNetworkReply::NetworkError error;
    } cases[] = {
        {"declared 100 MB",
         "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(hundredMegabytes) + "\r\n\r\n", piece, 0ms,
         {30s, CachePolicy::IgnoreLocalCache, 1024 * 1024}, QNetworkReply::NoError},
        {"endless chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk(piece), 0ms,
         {30s, CachePolicy::IgnoreLocalCache, 1024 * 1024}, QNetworkReply::NoError},
        // A piece every 100 ms never leaves the link silent for anything near
        // the 30 s time-out, however busy the machine: only the deadline ends it.
        {"endless chunked trickle", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", chunk("[1,"), 100ms,
         {.timeout = 30s, .cachePolicy = CachePolicy::IgnoreLocalCache, .deadline = 2s}, QNetworkReply::TimeoutError},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        StreamingServer server(c.head, c.piece, c.interval, hundredMegabytes);
        QElapsedTimer clock;
        clock.start();
        const std::optional<HttpResult> result = getWithin(server.url(), c.options, 20s);
        ASSERT_TRUE(result) << "the request never ended";
        if (c.error == QNetworkReply::NoError) {
            EXPECT_FALSE(result->transportFailed);
            EXPECT_TRUE(result->bodyUnreadable);
            EXPECT_EQ(result->status, 200);
            EXPECT_EQ(answerFailure(*result, true), QStringLiteral("The answer is larger than 1048576 bytes"));
        } else {
            EXPECT_TRUE(result->transportFailed);
            EXPECT_EQ(result->networkError, c.error);
            EXPECT_GE(clock.elapsed(), 2000) << "ended before its deadline";
            EXPECT_TRUE(result->errorText.startsWith(QStringLiteral("Timed out"))) << result->errorText.toStdString();
        }
        EXPECT_TRUE(result->body.isEmpty());
        // The client hung up long before the server ran out of body.
        EXPECT_TRUE(waitUntil([&] { return server.clientsGone() == 1; })) << c.name;
        EXPECT_LT(server.bodyBytesSent(), 16 * 1024 * 1024) << c.name;
    }
}

// A compressed body that cannot be inflated brings no document, whatever
// the status, and the failure says what was wrong with it. Whatever came as
// the server framed it (its length told, or in chunks to the last one) is
// an answer that cannot be read, and the network is fine: damaged, in
// another encoding than its label, empty, cut short within its length,
// expanding far past its size (a decompression bomb) or past its limit.
// Only a stream that ran to a closed connection with no length told may
// have lost its end on the way: a transport failure.
TEST(HttpGet, ABodyThatDoesNotInflateBringsNoDocumentAndSaysWhy)
{
    // A zlib stream of 20 MiB of zeros: some 20 KB on the wire.
    const QByteArray bomb = qCompress(QByteArray(20 * 1024 * 1024, '\0'), 9).mid(4);
    QByteArray broken = qCompress(QByteArrayLiteral("{\"g\":[{\"i\":\"1\",\"s\":\"in\"}]}"), 9).mid(4);
    broken[broken.size() / 2] = char(broken[broken.size() / 2] ^ 0x5a);
    broken[broken.size() / 2 + 1] = char(broken[broken.size() / 2 + 1] ^ 0xa5);
    // A document that inflates to 32 KiB at a ratio no bomb has.
    QByteArray varied;
    for (int i = 0; varied.size() < 32 * 1024; ++i)
        varied += "{\"id\":\"" + QByteArray::number(i * 7919 % 100003) + "\"},";
    const QByteArray document = qCompress(varied, 9).mid(4);
    const QByteArray cut = document.left(document.size() / 2);
    enum class Outcome { answer, unreadable, transportFailure };
    // How the message says where its body ends.
    enum class Framing { length, chunks, closedConnection };
    const struct
    {
        const char *name;
        QByteArray status;
        QByteArray encoding;
        QByteArray body;
        Outcome outcome;
        QString error;  // empty: an answer
        Framing framing = Framing::length;
        qint64 maxBytes = 64LL * 1024 * 1024;  // well past the bomb, so its guard is what stops it
    } cases[] = {
        {"not gzip at all", "200 OK", "gzip", "{\"g\":[]} plainly not compressed", Outcome::unreadable,
         "The compressed answer is damaged"},
        {"damaged deflate stream", "200 OK", "deflate", broken, Outcome::unreadable, "The compressed answer is damaged"},
        {"an encoding not asked for", "200 OK", "br", "{\"g\":[]} in no encoding at all", Outcome::unreadable,
         "The answer is in an encoding that was not asked for"},
        {"decompression bomb", "200 OK", "deflate", bomb, Outcome::unreadable,
         "The compressed answer expands too far to be a real document"},
        {"inflates past its limit", "200 OK", "deflate", document, Outcome::unreadable,
         "The answer is larger than 16384 bytes", Framing::length, 16 * 1024},
        {"empty gzip body", "200 OK", "gzip", "", Outcome::unreadable, "The compressed answer was cut short"},
        {"cut short within its length", "200 OK", "deflate", cut, Outcome::unreadable,
         "The compressed answer was cut short"},
        {"cut short within its chunks", "200 OK", "deflate", cut, Outcome::unreadable,
         "The compressed answer was cut short", Framing::chunks},
        {"cut short by a closed connection", "200 OK", "deflate", cut, Outcome::transportFailure,
         "The compressed answer was cut short", Framing::closedConnection},
        // Statuses that carry no document may come without one.
        {"no content", "204 No Content", "gzip", "", Outcome::answer, ""},
        {"error status", "503 Service Unavailable", "gzip", "", Outcome::answer, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray message = "HTTP/1.1 " + c.status + "\r\nContent-Type: application/json\r\nContent-Encoding: "
            + c.encoding + "\r\nConnection: close\r\n";
        switch (c.framing) {
        case Framing::length:
            message += "Content-Length: " + QByteArray::number(c.body.size()) + "\r\n\r\n" + c.body;
            break;
        case Framing::chunks:
            message += "Transfer-Encoding: chunked\r\n\r\n" + chunk(c.body) + "0\r\n\r\n";
            break;
        case Framing::closedConnection:
            message += "\r\n" + c.body;
            break;
        }
        RawServer server(message);
        HttpRequestOptions options{5s, CachePolicy::IgnoreLocalCache, c.maxBytes};
        const std::optional<HttpResult> result = getWithin(server.url(), options, 30s);
        ASSERT_TRUE(result);
        EXPECT_EQ(result->transportFailed, c.outcome == Outcome::transportFailure) << "came back as " << result->status;
        EXPECT_EQ(result->bodyUnreadable, c.outcome == Outcome::unreadable);
        if (c.outcome == Outcome::unreadable) {
            EXPECT_EQ(result->status, 200);
            EXPECT_EQ(answerFailure(*result, true), c.error);
        }
        EXPECT_EQ(result->errorText, c.error);
        EXPECT_TRUE(result->body.isEmpty());
    }
}

TEST(HttpGet, AnAnswerWithinItsLimitArrivesWhole)
{
    const QByteArray body(200 * 1024, 'x');
    StreamingServer server("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n",
                           body.left(1024), 0ms, body.size());
    const std::optional<HttpResult> result =
        getWithin(server.url(), {5s, CachePolicy::IgnoreLocalCache, body.size()}, 20s);
    ASSERT_TRUE(result);
    EXPECT_FALSE(result->transportFailed) << result->errorText.toStdString();
    EXPECT_EQ(result->body, body);
}

namespace {

// Answers each path with its own raw bytes and counts the requests.
class RoutingServer : public QTcpServer
{
public:
    RoutingServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
                    const QByteArray request = socket->readAll();
                    const QByteArray path = request.split(' ').value(1);
                    ++m_requests;
                    socket->write(m_answers.value(path, "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"));
                    socket->disconnectFromHost();
                });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    void answer(const QByteArray &path, const QByteArray &raw) { m_answers.insert(path, raw); }
    void redirect(const QByteArray &path, const QString &to)
    {
        answer(path, "HTTP/1.1 302 Found\r\nLocation: " + to.toUtf8() + "\r\nContent-Length: 0\r\n\r\n");
    }
    QString address(const QString &path) const { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
    int requests() const { return m_requests; }

private:
    QHash<QByteArray, QByteArray> m_answers;
    int m_requests = 0;
};

} // namespace

// Documents stay with the origin they were asked of; images may be sent
// on to another host, as logo addresses often are.
TEST(HttpGet, DocumentsFollowRedirectsWithinTheirOriginOnly)
{
    const QByteArray document = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\n{\"g\":[]}";
    const struct
    {
        const char *name;
        Redirects redirects;
        bool toOtherHost;
        bool followed;
    } cases[] = {
        {"document to another origin", Redirects::SameOrigin, true, false},
        {"document within its origin", Redirects::SameOrigin, false, true},
        {"image to another origin", Redirects::AnyWeb, true, true},
    };
    for (const auto &c : cases) {
        RoutingServer backend;
        RoutingServer other;
        other.answer("/v1/board", document);
        backend.answer("/v1/board-moved", document);
        backend.redirect("/v1/board", c.toOtherHost ? other.address(QStringLiteral("/v1/board"))
                                                    : QStringLiteral("/v1/board-moved"));
        HttpRequestOptions options{5s, CachePolicy::IgnoreLocalCache};
        options.redirects = c.redirects;
        const std::optional<HttpResult> result =
            getWithin(QUrl(backend.address(QStringLiteral("/v1/board"))), options, 20s);
        ASSERT_TRUE(result) << c.name;
        EXPECT_EQ(!result->transportFailed, c.followed) << c.name << " " << result->errorText.toStdString();
        EXPECT_EQ(result->body == "{\"g\":[]}", c.followed) << c.name;
        if (c.toOtherHost) {
            EXPECT_EQ(other.requests(), c.followed ? 1 : 0) << c.name;
        }
    }
}

// A redirect back to the address asked for never ends in a document.
TEST(HttpGet, ARedirectToItselfIsATransportFailure)
{
    for (const Redirects redirects : {Redirects::SameOrigin, Redirects::AnyWeb}) {
        RoutingServer server;
        server.redirect("/v1/board", server.address(QStringLiteral("/v1/board")));
        HttpRequestOptions options{5s, CachePolicy::IgnoreLocalCache};
        options.redirects = redirects;
        const std::optional<HttpResult> result =
            getWithin(QUrl(server.address(QStringLiteral("/v1/board"))), options, 30s);
        ASSERT_TRUE(result);
        EXPECT_TRUE(result->transportFailed) << "came back as " << result->status;
    }
}

TEST(HttpGet, RequestCarriesTimeoutAndCachePolicy)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:1/v1/board"));
    const QNetworkRequest fresh = makeGetRequest(url, {12s, CachePolicy::IgnoreLocalCache});
    EXPECT_EQ(fresh.transferTimeout(), 12000);
    EXPECT_EQ(fresh.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), QNetworkRequest::AlwaysNetwork);
    const QNetworkRequest cached = makeGetRequest(url, {8s, CachePolicy::ProtocolDefault});
    EXPECT_EQ(cached.transferTimeout(), 8000);
    EXPECT_EQ(cached.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), QNetworkRequest::PreferNetwork);
    // Asked for by us, a compressed body is left for us to inflate whole.
    EXPECT_EQ(cached.rawHeaderList(), QList<QByteArray>{"Accept-Encoding"});
    EXPECT_EQ(cached.rawHeader("Accept-Encoding"), "gzip, deflate");
}

// A server that takes the connection and never says a word: the request
// ends as a time-out, whether the silence or the deadline ends it, and
// never with "Operation canceled". Qt ends a transfer silent past its
// time-out by aborting it, as a cancellation (OperationCanceledError); we
// rely on that to tell it from our own aborts.
TEST(HttpGet, ASilentServerIsATimeOutNotACancellation)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    // Taken and kept open, never read or answered.
    QList<QTcpSocket *> taken;
    QObject::connect(&silent, &QTcpServer::newConnection, &silent, [&] {
        while (QTcpSocket *socket = silent.nextPendingConnection())
            taken.append(socket);
    });
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/v1/board").arg(silent.serverPort()));
    const struct
    {
        const char *name;
        HttpRequestOptions options;
    } cases[] = {
        {"silent past its time-out", {.timeout = 300ms, .cachePolicy = CachePolicy::IgnoreLocalCache}},
        {"past its deadline",
         {.timeout = 30s, .cachePolicy = CachePolicy::IgnoreLocalCache, .deadline = 300ms}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HttpResult> result = getWithin(url, c.options, 20s);
        ASSERT_TRUE(result) << "the request never ended";
        EXPECT_TRUE(result->transportFailed);
        EXPECT_EQ(result->networkError, QNetworkReply::TimeoutError);
        EXPECT_TRUE(result->errorText.startsWith(QStringLiteral("Timed out"))) << result->errorText.toStdString();
        EXPECT_FALSE(result->errorText.contains(QStringLiteral("cancel"), Qt::CaseInsensitive));
    }
}

TEST(HttpGet, ARequestUnderWayWhenTheApplicationEndsEndsCancelled)
{
    // The helper program leaves a request waiting on a server that never
    // answers and ends its application with the request under way.
    QProcess child;
    child.start(QStringLiteral(ORVANTA_REQUEST_AT_EXIT));
    ASSERT_TRUE(child.waitForFinished(90000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_TRUE(output.contains("application ended\nrequest ended: cancelled")) << output.toStdString();
}

TEST(StrictUrl, RefusesWhatQtWouldRewriteOrCannotSend)
{
    const struct
    {
        const char *address;
        bool valid;
    } cases[] = {
        {"http://127.0.0.1:8765/v1/team/nfl/3?upcoming=30", true},
        {"http://127.0.0.1:8765/v1/team/nfl/...", true},
        {"http://127.0.0.1:8765/v1/team/nfl/.x/a.", true},
        {"http://127.0.0.1:8765/v1/player/nfl/", true},
        {"http://127.0.0.1:8765/v1/team/nfl/12%2F..%2F34", true},
        // Qt decodes "%2E" and collapses the segment before sending.
        {"http://127.0.0.1:8765/v1/team/nfl/%2E%2E?upcoming=30", false},
        {"http://127.0.0.1:8765/v1/team/nfl/..?upcoming=30", false},
        {"http://127.0.0.1:8765/v1/player/nfl/%2e", false},
        {"http://127.0.0.1:8765/img/./ne.png", false},
        {"http://127.0.0.1:8765/v1/a b", false},
        {"/v1/board", false},
        {"http:///v1/board", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(strictUrl(QLatin1String(c.address)).isValid(), c.valid) << c.address;
}

namespace {
class DotIds : public BackendTest
{
};
} // namespace

// An id of only dots would be collapsed by Qt into another address (team
// ".." asks for "/v1/team?upcoming=30"): no feed may send it.
TEST_F(DotIds, NoFeedSendsAnIdOfOnlyDots)
{
    const ClientRequests requests;
    for (const char *dots : {".", ".."}) {
        SCOPED_TRACE(dots);
        const QString id = QString::fromLatin1(dots);
        TeamPageModel team;
        team.load(TeamTarget::make(Sport::nfl, id, {}, {}, {}), false);
        ASSERT_TRUE(waitUntil([&] { return !team.isLoading(); }));
        EXPECT_FALSE(team.page());
        PlayerPageModel player;
        player.load(PlayerTarget::make(Sport::nfl, id, {}), false);
        ASSERT_TRUE(waitUntil([&] { return !player.isLoading(); }));
        EXPECT_TRUE(runTask(fetchTeamCalendar(Sport::nfl, id)).isEmpty());
        EXPECT_FALSE(runTask(fetchGameRecap(Sport::mlb, id)).has_value());
        runTask(fetchLastLineups(Sport::mlb, id));
        EXPECT_TRUE(runTask(fetchSeasonStats(Sport::mlb, id, QStringLiteral("pitching"))).isEmpty());
    }
    EXPECT_EQ(requests.made(), 0);
}

namespace {
class Revalidation : public BackendTest
{
};
} // namespace

// A cached copy confirmed by a 304 is the server's answer: one request, the
// cached body, no second unconditional download.
TEST_F(Revalidation, AConfirmedCopyIsOneRequestAndTheCachedBody)
{
    installSharedUrlCache();
    // A path of its own per run, so an earlier run's disk cache cannot answer.
    const QUrl url(baseUrl() + QStringLiteral("/v1/probe/tagged?run=") + QUuid::createUuid().toString(QUuid::Id128));
    backend().respond(QStringLiteral("/v1/probe/tagged"),
                      FixtureBackend::Response::json(R"({"name":"Bills"})").withETag(), 2);
    for (int poll = 0; poll < 2; ++poll) {
        const HttpResult result = runTask(httpGet(url, {5s, CachePolicy::ProtocolDefault}));
        EXPECT_FALSE(result.transportFailed) << poll;
        EXPECT_EQ(result.status, 200) << poll;
        EXPECT_EQ(result.body, QByteArray(R"({"name":"Bills"})")) << poll;
    }
    const auto requests = backend().requestsFor(QStringLiteral("/v1/probe/tagged"));
    ASSERT_EQ(requests.size(), 2);
    EXPECT_TRUE(requests.at(0).header("If-None-Match").isEmpty());
    EXPECT_FALSE(requests.at(1).header("If-None-Match").isEmpty());
}

namespace {

QUrl probeUrl(const QString &base, const QString &path)
{
    // A query of its own per run, so an earlier run's disk cache cannot answer.
    return QUrl(base + path + QStringLiteral("?run=") + QUuid::createUuid().toString(QUuid::Id128));
}

QByteArray httpDate(const QDateTime &when)
{
    return QLocale::c().toString(when.toUTC(), QStringLiteral("ddd, dd MMM yyyy hh:mm:ss 'GMT'")).toLatin1();
}

} // namespace

// Qt inflates a gzip body it asked for itself and, when the connection closes
// before the stream's end (no length declared), reports the part it got as a
// whole 200; the disk cache then kept the cut copy, and with an ETag every
// 304 served it again until the document changed. This relies on Qt leaving
// the body compressed when the request names its own "Accept-Encoding": were
// Qt to inflate it all the same, the whole answer below would fail to decode.
TEST_F(Revalidation, ACompressedBodyCutShortFailsAndIsNotServedAgain)
{
    installSharedUrlCache();
    QByteArray document = "{\"g\":[";
    for (int i = 0; i < 400; ++i)
        document += "{\"i\":\"" + QByteArray::number(i * 7919 % 10007) + "\",\"s\":\"in\"},";
    document += "{}]}";
    const struct
    {
        const char *name;
        qsizetype kept;  // bytes of the compressed stream sent; negative: all but that many
    } cases[] = {
        {"within the header", 5},
        {"halfway through the data", 400},
        {"the trailer's length missing", -4},
        {"the whole trailer missing", -8},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/v1/probe/cut-%1").arg(&c - cases);
        const QUrl url = probeUrl(baseUrl(), path);
        const FixtureBackend::Response whole = FixtureBackend::Response::json(document).withETag().gzipped();
        // Cut until the client has its answer. Qt sends a request again by
        // itself when the connection closes before it read what came, at
        // times after the reply already ended: the server's log may hold a
        // copy more, so the requests counted are those the client made.
        backend().respond(path, whole.gzippedAndCut(c.kept));
        const ClientRequests client;

        const HttpResult cutShort = runTask(httpGet(url, {5s, CachePolicy::ProtocolDefault}));
        EXPECT_TRUE(cutShort.transportFailed) << "came back as " << cutShort.status << " with "
                                              << cutShort.body.size() << " bytes";
        EXPECT_TRUE(cutShort.body.isEmpty());
        backend().respond(path, whole);
        backend().clearLog();

        const HttpResult again = runTask(httpGet(url, {5s, CachePolicy::ProtocolDefault}));
        EXPECT_FALSE(again.transportFailed) << again.errorText.toStdString();
        EXPECT_EQ(again.status, 200);
        EXPECT_EQ(again.body, document);
        // The whole copy is kept compressed, and a 304 confirms it.
        const HttpResult confirmed = runTask(httpGet(url, {5s, CachePolicy::ProtocolDefault}));
        EXPECT_EQ(confirmed.body, document);
        EXPECT_EQ(client.made(path), 3);
        // A cut copy kept to revalidate would be asked about too, and fail
        // to inflate, and be fetched whole once more.
        qsizetype tagged = 0;
        for (const auto &request : backend().requestsFor(path))
            tagged += request.header("If-None-Match").isEmpty() ? 0 : 1;
        EXPECT_EQ(tagged, 1) << "the cut copy was kept to revalidate";
    }
}

// Qt stores a 304 back as the copy it had from the cache with the 304's
// headers over it; the copy it had carries the must-revalidate mark that
// keeps a server error from being answered with it. A 304 without a
// Cache-Control must not store that mark for good: a copy fresh by its own
// headers would be asked about at every request.
TEST_F(Revalidation, AConfirmedCopyIsStoredWithTheServersOwnHeaders)
{
    installSharedUrlCache();
    const QString path = QStringLiteral("/v1/probe/expires");
    const QUrl url = probeUrl(baseUrl(), path);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    FixtureBackend::Response stale = FixtureBackend::Response::json(R"({"name":"Bills"})");
    stale.headers = {{"ETag", "\"v1\""}, {"Expires", httpDate(now.addDays(-1))}};
    FixtureBackend::Response confirmed = FixtureBackend::Response::withStatus(304);
    confirmed.headers = {{"ETag", "\"v1\""}, {"Expires", httpDate(now.addDays(1))}};
    backend().respond(path + QStringLiteral("?") + url.query(), stale, 1);
    backend().respond(path, confirmed);

    for (int poll = 0; poll < 3; ++poll) {
        const HttpResult result = runTask(httpGet(url, {5s, CachePolicy::ProtocolDefault}));
        EXPECT_FALSE(result.transportFailed) << poll;
        EXPECT_EQ(result.body, QByteArray(R"({"name":"Bills"})")) << poll;
    }
    const auto requests = backend().requestsFor(path);
    ASSERT_EQ(requests.size(), 2) << "the copy the 304 made fresh is answered from the cache";
    EXPECT_FALSE(requests.at(1).header("If-None-Match").isEmpty());
}
