#include "BackendTest.h"
#include "CalendarFeed.h"
#include "GameRecap.h"
#include "LastLineup.h"
#include "Network.h"
#include "PlayerPageModel.h"
#include "ProbablePitcher.h"
#include "TeamPageModel.h"

#include <QCoreApplication>
#include <QUuid>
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
    EXPECT_TRUE(backend().requestLog().isEmpty()) << backend().requestLog().first().pathAndQuery().toStdString();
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
