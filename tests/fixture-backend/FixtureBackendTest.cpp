/*
 * Tests a FixtureBackend run by BackendTest, mostly through the project's httpGet client and,
 * where the exact bytes on the wire matter, through a raw QTcpSocket. The helpers send one request
 * each: get and getObject go through the client, rawAnswer and rawStatusLine write a request by
 * hand and read back what the server sends. Between requests the tests change the backend with
 * respond, respondWithSequence, failEverything, refuseConnections, setNow and startDemo, and then
 * check what is served, including the headers and the request log. The cases cover lookup by path
 * and query item, placeholders, sequences, injected faults, outages, path confinement, methods,
 * revalidation and the demo.
 */
#include "BackendTest.h"

#include "Network.h"

#include <QJsonDocument>
#include <QJsonArray>
#include <QJsonObject>
#include <QTcpSocket>

using namespace orvanta;
using namespace std::chrono_literals;

namespace {

class FixtureBackendTest : public BackendTest
{
protected:
    // Every call ignores the local cache, which is why the log test sees Cache-Control: no-cache
    // on the request made through here and not on one made with the protocol default.
    HttpResult get(const QString &pathAndQuery, std::chrono::milliseconds timeout = 5s)
    {
        return runTask(httpGet(QUrl(baseUrl() + pathAndQuery), {timeout, CachePolicy::IgnoreLocalCache}));
    }

    QJsonObject getObject(const QString &pathAndQuery)
    {
        // A wrong status is reported without stopping the test; a body that is not a JSON object
        // then gives an empty object, so the checks that follow fail on their values.
        const HttpResult result = get(pathAndQuery);
        EXPECT_EQ(result.status, 200) << pathAndQuery.toStdString();
        return QJsonDocument::fromJson(result.body).object();
    }

    // Sends raw bytes and returns the whole answer (headers and body).
    QByteArray rawAnswer(const QByteArray &request)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, backend().port());
        if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return {};
        socket.write(request);
        QByteArray answer;
        waitUntil([&] {
            answer += socket.readAll();
            // Nothing is complete until the blank line ending the headers has come.
            const qsizetype end = answer.indexOf("\r\n\r\n");
            if (end < 0)
                return false;
            const qsizetype length = answer.indexOf("Content-Length: ");
            const qsizetype lengthEnd = answer.indexOf("\r\n", length);
            // The number starts 16 bytes after the header name, the length of "Content-Length: ";
            // with "Content-Length: 15" and the headers ending at 100, the answer is whole once it
            // holds 100 + 4 + 15 = 119 bytes.
            const qsizetype expected = answer.mid(length + 16, lengthEnd - length - 16).toLongLong();
            return answer.size() >= end + 4 + expected;
        });
        // Whatever has arrived is returned even if the wait gave up, so a body that never comes
        // gives a short answer, not an empty one.
        return answer;
    }

    // Sends raw bytes and returns the status line of the answer.
    QByteArray rawStatusLine(const QByteArray &request)
    {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, backend().port());
        if (!waitUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; }))
            return {};
        socket.write(request);
        // Only the first line is read; trimmed drops its CRLF, so callers compare the bare status
        // line.
        waitUntil([&] { return socket.canReadLine(); });
        return socket.readLine().trimmed();
    }
};

} // namespace

// The expected values show that a query item picks its own document when one exists, that other
// items such as limit do not disturb the choice, and that an item without its own document falls
// back to the plain one.
TEST_F(FixtureBackendTest, ServesDocumentsByPathThenByQueryItem)
{
    EXPECT_EQ(getObject("/selftest/hello").value("hello").toString(), QStringLiteral("world"));
    EXPECT_EQ(getObject("/selftest/hello?team=ne").value("hello").toString(), QStringLiteral("patriots"));
    EXPECT_EQ(getObject("/selftest/hello?limit=5&team=ne").value("hello").toString(), QStringLiteral("patriots"));
    EXPECT_EQ(getObject("/selftest/hello?team=buf").value("hello").toString(), QStringLiteral("world"));
    EXPECT_EQ(get("/selftest/missing").status, 404);
}

TEST_F(FixtureBackendTest, ResolvesPlaceholdersAgainstItsClock)
{
    const QTimeZone zone(QByteArrayLiteral("America/New_York"));
    backend().setTimeZone(zone);
    backend().setNow(QDateTime(QDate(2026, 12, 14), QTime(3, 0), QTimeZone::utc())); // 22:00 on the 13th in New York
    EXPECT_EQ(getObject("/selftest/hello").value("base").toString(), baseUrl());
    const QJsonObject dates = getObject("/selftest/dates");
    // The local date in the set zone is the 13th while UTC is already on the 14th, so today and
    // yesterday follow the zone, not UTC.
    EXPECT_EQ(dates.value("today").toString(), QStringLiteral("20261213"));
    EXPECT_EQ(dates.value("yesterday").toString(), QStringLiteral("2026-12-12"));
    EXPECT_EQ(dates.value("kickoff").toString(), QStringLiteral("2026-12-15T00:30Z"));
    EXPECT_EQ(dates.value("soon").toString(), QStringLiteral("2026-12-14T04:30Z"));
    // A placeholder the backend does not know is left in the document as written.
    EXPECT_EQ(dates.value("unknown").toString(), QStringLiteral("{{nope}}"));
}

TEST_F(FixtureBackendTest, SequencesAdvancePerRequestAndStayOnTheLast)
{
    QList<int> seen;
    for (int i = 0; i < 5; ++i)
        seen << getObject("/selftest/counter").value("n").toInt();
    // Three documents in the sequence: each request moves on one, and after the last it stays
    // there.
    EXPECT_EQ(seen, (QList<int>{1, 2, 3, 3, 3}));
    // A timed sequence stays on its first document within its interval.
    EXPECT_EQ(getObject("/selftest/clock").value("n").toString(), QStringLiteral("a"));
    EXPECT_EQ(getObject("/selftest/clock").value("n").toString(), QStringLiteral("a"));

    backend().respondWithSequence("/v1/board", {R"({"g":[]})", R"({"g":[{"i":"1"}]})"});
    EXPECT_EQ(getObject("/v1/board").value("g").toArray().size(), 0);
    // The request with a query item still takes the sequence's next document, and the plain
    // request after it stays on the last.
    EXPECT_EQ(getObject("/v1/board?league=nfl").value("g").toArray().size(), 1);
    EXPECT_EQ(getObject("/v1/board").value("g").toArray().size(), 1);
}

TEST_F(FixtureBackendTest, AnswersFaultsOnDemand)
{
    // An error status still comes with its body, and the client reports it as an answer, not as a
    // transport failure.
    backend().respond("/v1/team/nfl/17", FixtureBackend::Response::withStatus(500, "<html>oops</html>", "text/html"));
    const HttpResult error = get("/v1/team/nfl/17");
    EXPECT_FALSE(error.transportFailed);
    EXPECT_EQ(error.status, 500);
    EXPECT_EQ(error.body, QByteArray("<html>oops</html>"));

    backend().respond("/v1/empty", FixtureBackend::Response::empty());
    const HttpResult empty = get("/v1/empty");
    EXPECT_EQ(empty.status, 200);
    EXPECT_TRUE(empty.body.isEmpty());

    backend().respond("/v1/board", FixtureBackend::Response::malformedJson());
    EXPECT_TRUE(QJsonDocument::fromJson(get("/v1/board").body).isNull());

    backend().respond("/v1/drop", FixtureBackend::Response::drop());
    const HttpResult dropped = get("/v1/drop");
    EXPECT_TRUE(dropped.transportFailed);
    EXPECT_EQ(dropped.status, 0);

    backend().respond("/v1/slow", FixtureBackend::Response::json("{}").delayed(3000));
    // The client's time-out of 300 ms is far shorter than the 3000 passed to delayed.
    const HttpResult slow = get("/v1/slow", 300ms);
    EXPECT_TRUE(slow.transportFailed);
    // Silence past the time-out ends the transfer, as a time-out.
    EXPECT_EQ(slow.networkError, QNetworkReply::TimeoutError);

    // Bodies labelled gzip that no client can inflate: a whole stream with
    // its check value altered, and a document not compressed at all.
    const QByteArray document = R"({"name":"Jets"})";
    backend().respond("/v1/damaged", FixtureBackend::Response::json(document).gzippedAndDamaged());
    backend().respond("/v1/plain", FixtureBackend::Response::json(document).labelledGzipNotCompressed());
    for (const char *path : {"/v1/damaged", "/v1/plain"}) {
        SCOPED_TRACE(path);
        const QByteArray raw = rawAnswer(QByteArray("GET ") + path + " HTTP/1.1\r\nHost: x\r\n\r\n");
        // The raw answer is checked first, so the unreadable body below is known to come from the
        // gzip label and not from a missing header.
        EXPECT_TRUE(raw.contains("\r\nContent-Encoding: gzip\r\n")) << raw.toStdString();
        const HttpResult unreadable = get(QString::fromLatin1(path));
        EXPECT_FALSE(unreadable.transportFailed) << unreadable.errorText.toStdString();
        // A body that cannot be inflated is marked unreadable while the status stays 200 and the
        // transfer counts as whole.
        EXPECT_TRUE(unreadable.bodyUnreadable);
        EXPECT_EQ(unreadable.status, 200);
    }
    // Answers that come whole as the server frames them and still cannot
    // be read: empty though labelled gzip, a stream cut short within the
    // length told, a bomb, and a length past every limit.
    const struct
    {
        const char *path;
        FixtureBackend::Response response;
        QByteArray declared;  // the Content-Length sent, where checked
    } unreadable[] = {
        {"/v1/empty-gzip", FixtureBackend::Response::json(document).labelledGzipButEmpty(), "0"},
        {"/v1/cut-gzip", FixtureBackend::Response::json(document).gzippedAndCutWithinLength(), {}},
        {"/v1/bomb", FixtureBackend::Response::gzipBomb(16LL * 1024 * 1024), {}},
        // Only the length is checked: the rest of its body never comes.
        {"/v1/huge", FixtureBackend::Response::json(document).declaringLength(64LL * 1024 * 1024), {}},
    };
    for (const auto &c : unreadable) {
        SCOPED_TRACE(c.path);
        backend().respond(QString::fromLatin1(c.path), c.response);
        const HttpResult answer = get(QString::fromLatin1(c.path));
        EXPECT_FALSE(answer.transportFailed) << answer.errorText.toStdString();
        EXPECT_TRUE(answer.bodyUnreadable);
        EXPECT_EQ(answer.status, 200);
        // Every unreadable answer also carries an error text for the caller.
        EXPECT_NE(answer.errorText, QString());
        // Only the entry that declares "0" has its Content-Length checked on the wire.
        if (!c.declared.isEmpty()) {
            const QByteArray raw = rawAnswer(QByteArray("GET ") + c.path + " HTTP/1.1\r\nHost: x\r\n\r\n");
            EXPECT_TRUE(raw.contains("\r\nContent-Length: " + c.declared + "\r\n")) << raw.left(300).toStdString();
        }
    }
    const QByteArray plain = rawAnswer("GET /v1/plain HTTP/1.1\r\nHost: x\r\n\r\n");
    // The body labelled gzip is sent as the document's own bytes, uncompressed.
    EXPECT_TRUE(plain.endsWith("\r\n\r\n" + document)) << plain.toStdString();
    const QByteArray damaged = rawAnswer("GET /v1/damaged HTTP/1.1\r\nHost: x\r\n\r\n");
    // The damaged body still begins with the gzip header bytes, so the stream itself is there and
    // only its contents are altered.
    EXPECT_TRUE(damaged.mid(damaged.indexOf("\r\n\r\n") + 4).startsWith("\x1f\x8b")) << "no gzip stream";

    // A trickled body arrives whole, its head first.
    backend().respond("/v1/trickle", FixtureBackend::Response::json(R"({"name":"Jets"})").trickled(4, 20));
    const HttpResult trickled = get("/v1/trickle");
    EXPECT_FALSE(trickled.transportFailed);
    EXPECT_EQ(trickled.status, 200);
    EXPECT_EQ(trickled.body, QByteArray(R"({"name":"Jets"})"));
}

TEST_F(FixtureBackendTest, AWholeOutageFailsEveryPathUntilCleared)
{
    backend().respond("/selftest/hello", FixtureBackend::Response::json(R"({"own":true})"));
    // The outage answers 500 on every path, including one given its own override just before and
    // one with no document.
    backend().failEverything(FixtureBackend::Response::withStatus(500));
    for (const char *path : {"/selftest/hello", "/v1/board", "/nowhere"})
        EXPECT_EQ(get(path).status, 500) << path;

    // A kept connection is cut, and no new one is taken.
    backend().refuseConnections();
    // Both attempts must fail at transport level, whether or not a connection was kept from
    // before.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const HttpResult refused = get("/v1/board");
        EXPECT_TRUE(refused.transportFailed);
        EXPECT_EQ(refused.status, 0);
    }
    // By the third request the failure is a refused connection, not a cut one.
    EXPECT_EQ(get("/v1/board").networkError, QNetworkReply::ConnectionRefusedError);

    backend().clearFault();
    EXPECT_EQ(get("/v1/board").status, 200);
    // Clearing the fault brings back the override set before the outage, not only the fixture
    // documents.
    EXPECT_EQ(getObject("/selftest/hello").value("own").toBool(), true) << "overrides outlive the outage";
}

TEST_F(FixtureBackendTest, OverridesCanApplyAGivenNumberOfTimes)
{
    // With a count of 1 the override answers once; the next request gets the fixture document
    // again.
    backend().respond("/selftest/hello", FixtureBackend::Response::withStatus(503), 1);
    EXPECT_EQ(get("/selftest/hello").status, 503);
    EXPECT_EQ(get("/selftest/hello").status, 200);
}

TEST_F(FixtureBackendTest, RefusesPathsOutsideItsFolder)
{
    // Dots and slashes are refused both plain and percent-encoded, as are a file inside a sequence
    // folder and a path starting with a double slash.
    for (const char *path : {"/../CMakeLists.txt", "/selftest/../../CMakeLists.txt", "/%2e%2e/CMakeLists.txt",
                             "/selftest/%2E%2E/%2E%2E/CMakeLists.txt", "/selftest/..%2F..%2FCMakeLists.txt",
                             "/selftest/counter.seq/01.json", "//etc/passwd"}) {
        EXPECT_EQ(rawStatusLine(QByteArray("GET ") + path + " HTTP/1.1\r\nHost: x\r\n\r\n"),
                  QByteArray("HTTP/1.1 404 Not Found"))
            << path;
    }
    // A query item is not treated as a path, so a traversal in its value only misses a variant.
    EXPECT_EQ(get("/selftest/hello?team=../../../CMakeLists.txt").status, 200); // falls back to the plain document
}

TEST_F(FixtureBackendTest, AnswersOnlyGet)
{
    // A POST to a path that answers GET is refused with 405 and not served.
    EXPECT_EQ(rawStatusLine("POST /selftest/hello HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n"),
              QByteArray("HTTP/1.1 405 Method Not Allowed"));
}

TEST_F(FixtureBackendTest, LogsRequestsWithTheirHeaders)
{
    get("/selftest/hello?team=ne");
    runTask(httpGet(QUrl(baseUrl() + "/selftest/hello"), {5s, CachePolicy::ProtocolDefault}));
    const auto log = backend().requestLog();
    // Two requests give two entries, in the order they were sent.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].method, QByteArray("GET"));
    EXPECT_EQ(log[0].path, QStringLiteral("/selftest/hello"));
    // The path and the query are logged apart, the query without its question mark.
    EXPECT_EQ(log[0].query, QStringLiteral("team=ne"));
    EXPECT_EQ(log[0].header("Cache-Control"), QByteArray("no-cache"));
    EXPECT_TRUE(log[1].header("Cache-Control").isEmpty());
    EXPECT_EQ(backend().requestsFor("/selftest/hello?team=ne").size(), 1);
    // A path with a query matches only requests with that query; a path without one matches both
    // requests.
    EXPECT_EQ(backend().requestsFor("/selftest/hello").size(), 2);
}

TEST_F(FixtureBackendTest, AnAnswerMarkedForRevalidationCarriesATagAndAnswers304ToIt)
{
    backend().respond("/v1/calendar/team/nfl/3", FixtureBackend::Response::json(R"({"games": []})").withETag());
    const QByteArray first = rawAnswer("GET /v1/calendar/team/nfl/3 HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_TRUE(first.startsWith("HTTP/1.1 200 OK")) << first.toStdString();
    EXPECT_TRUE(first.contains("Cache-Control: no-cache\r\n"));
    EXPECT_TRUE(first.endsWith(R"({"games": []})"));
    const qsizetype at = first.indexOf("ETag: ");
    ASSERT_GE(at, 0);
    // The 6 skipped is the length of "ETag: "; the tag is taken up to the end of its line, quotes
    // included.
    const QByteArray tag = first.mid(at + 6, first.indexOf("\r\n", at) - at - 6);
    EXPECT_TRUE(tag.startsWith('"') && tag.endsWith('"')) << tag.toStdString();

    const struct
    {
        QByteArray ifNoneMatch;
        const char *statusLine;
    } cases[] = {
        {tag, "HTTP/1.1 304 Not Modified"},
        {"W/" + tag, "HTTP/1.1 304 Not Modified"},
        {"\"other\", " + tag, "HTTP/1.1 304 Not Modified"},
        {"*", "HTTP/1.1 304 Not Modified"},
        {"\"other\"", "HTTP/1.1 200 OK"},
    };
    for (const auto &c : cases) {
        // The header name is sent in lower case, so matching does not depend on its case.
        const QByteArray answer = rawAnswer("GET /v1/calendar/team/nfl/3 HTTP/1.1\r\nHost: x\r\nif-none-match: "
                                            + c.ifNoneMatch + "\r\n\r\n");
        EXPECT_TRUE(answer.startsWith(c.statusLine)) << c.ifNoneMatch.toStdString() << '\n' << answer.toStdString();
        EXPECT_TRUE(answer.contains("ETag: " + tag + "\r\n")) << c.ifNoneMatch.toStdString();
        // A 304 still carries the tag but no body; only the 200 answer ends with the document.
        EXPECT_EQ(answer.endsWith(R"({"games": []})"), QByteArray(c.statusLine).contains("200"));
    }

    // A document without the mark has no tag and ignores the header.
    const QByteArray plain = rawAnswer("GET /selftest/hello HTTP/1.1\r\nHost: x\r\nIf-None-Match: *\r\n\r\n");
    EXPECT_TRUE(plain.startsWith("HTTP/1.1 200 OK"));
    EXPECT_FALSE(plain.contains("ETag"));
}

TEST_F(FixtureBackendTest, TheDemoMovesFixtureDocumentsAndLeavesWhatATestPutInPlace)
{
    // A FixtureBackend made on the selftest folder, which has no timeline, refuses to start a
    // demo.
    EXPECT_FALSE(FixtureBackend(fixturePath(QStringLiteral("selftest"))).startDemo(QDateTime::currentDateTimeUtc()))
        << "a folder without a timeline has no demo";

    const QDateTime start(QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc());
    backend().setNow(start);
    ASSERT_TRUE(backend().startDemo(start));
    const auto dallasAtPhiladelphia = [&](const char *path) {
        for (const QJsonValue &game : getObject(path).value("g").toArray()) {
            if (game.toObject().value("i").toString() == QLatin1String("401772602"))
                return game.toObject();
        }
        return QJsonObject();
    };
    // At its start the demo is the board as written; hours later the game is over.
    EXPECT_EQ(dallasAtPhiladelphia("/v1/board").value("d").toString(), QStringLiteral("0:38 - 2nd"));
    backend().setNow(start.addSecs(3 * 3600));
    EXPECT_EQ(dallasAtPhiladelphia("/v1/board?league=nfl").value("s").toString(), QStringLiteral("post"));

    const QByteArray own = R"({"g":[{"i":"401772602","s":"in","d":"0:38 - 2nd"}]})";
    backend().respond("/v1/board", FixtureBackend::Response::json(own));
    // A document set with respond is served byte for byte, not moved by the demo.
    EXPECT_EQ(get("/v1/board").body, own);
}
