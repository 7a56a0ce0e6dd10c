#include "BackendTest.h"
#include "Network.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>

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

TEST(HttpGet, RequestCarriesTimeoutAndCachePolicy)
{
    const QUrl url(QStringLiteral("http://127.0.0.1:1/v1/board"));
    const QNetworkRequest fresh = makeGetRequest(url, {12s, CachePolicy::IgnoreLocalCache});
    EXPECT_EQ(fresh.transferTimeout(), 12000);
    EXPECT_EQ(fresh.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), QNetworkRequest::AlwaysNetwork);
    const QNetworkRequest cached = makeGetRequest(url, {8s, CachePolicy::ProtocolDefault});
    EXPECT_EQ(cached.transferTimeout(), 8000);
    EXPECT_EQ(cached.attribute(QNetworkRequest::CacheLoadControlAttribute).toInt(), QNetworkRequest::PreferNetwork);
    EXPECT_TRUE(cached.rawHeaderList().isEmpty());
}

namespace {

QCoro::Task<void> reportHowTheRequestEnds(QUrl url)
{
    const HttpResult result = co_await httpGet(url, {60s, CachePolicy::IgnoreLocalCache});
    const bool cancelled = result.transportFailed && result.networkError == QNetworkReply::OperationCanceledError;
    std::printf("request ended: %s\n", cancelled ? "cancelled" : "otherwise");
    std::fflush(stdout);
}

} // namespace

// Run only as the child of the test below: it leaves a request waiting on a
// server that never answers, and returns, so the application ends with the
// request under way.
TEST(HttpGetAtExit, DISABLED_LeavesARequestUnderWay)
{
    static auto *silent = new QTcpServer;
    ASSERT_TRUE(silent->listen(QHostAddress::LocalHost, 0));
    reportHowTheRequestEnds(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/board").arg(silent->serverPort())));
    ASSERT_TRUE(waitUntil([] { return silent->hasPendingConnections(); }));
}

TEST(HttpGet, ARequestUnderWayWhenTheApplicationEndsEndsCancelled)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HttpGetAtExit.DISABLED_LeavesARequestUnderWay"),
                 QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QByteArray output = child.readAllStandardOutput();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardError().toStdString();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    EXPECT_TRUE(output.contains("request ended: cancelled")) << output.toStdString();
}
