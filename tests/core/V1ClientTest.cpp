/*
 * Tests V1Client against the fixture backend. It covers which statuses decode and which throw
 * V1Error, paths refused before any request, null bodies, field-named decode errors, time-outs,
 * damaged compressed bodies and slow bodies. It also covers how the shared URL cache behaves with
 * reloads, refused documents and server errors. Every request decodes into Probe, and errorOf runs
 * one request and returns its V1Error if one is thrown. Paths given to V1Client are routed on the
 * backend under /v1. The cache tests add a unique query per run so no earlier cached copy can
 * answer.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Network.h"
#include "V1Client.h"

#include <QElapsedTimer>
#include <QUuid>

#include <exception>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// name is required, and a missing count reads as 0. A count of the wrong type is a decode error,
// as a later test checks.
struct Probe
{
    QString name;
    int count = 0;

    static Probe fromJson(const JsonDecoder &decoder)
    {
        return {decoder.required<QString>(QLatin1StringView("name")),
                decoder.optional<int>(QLatin1StringView("count"), 0)};
    }
};

using Response = FixtureBackend::Response;

class V1ClientTest : public BackendTest
{
protected:
    // Runs the request and returns the V1Error it throws, if any.
    std::optional<V1Error> errorOf(const QString &path)
    {
        try {
            // Reload off, time-out 5. Only V1Error is caught, so any other exception escapes and
            // fails the test.
            runTask(V1Client::get<Probe>(path, false, 5));
        } catch (const V1Error &error) {
            return error;
        }
        return std::nullopt;
    }
};

} // namespace

TEST_F(V1ClientTest, StatusBelow400DecodesAndFrom400Throws)
{
    struct Case
    {
        const char *name;
        Response response;
        std::optional<QString> message;   // absent: the document decodes
        int status = 0;
    };
    // 399 still decodes; 400 and above throw. The message is the error field when that is a
    // string, even an empty one, and otherwise HTTP followed by the status, whether the body is
    // HTML, empty, a number or null. A leading byte-order mark still lets a document or an error
    // text be read.
    const Case cases[] = {
        {"200", Response::json(R"({"name":"Patriots","count":3})"), std::nullopt},
        {"399 is still a document", Response::json(R"({"name":"Patriots","count":3})", 399), std::nullopt},
        {"400 with an error text", Response::json(R"({"error":"unknown league"})", 400), QStringLiteral("unknown league"), 400},
        {"404 with an error text", Response::json(R"({"error":"No such team","code":7})", 404), QStringLiteral("No such team"), 404},
        {"empty error text", Response::json(R"({"error":""})", 400), QString(), 400},
        {"HTML 500", Response::withStatus(500, "<html><body>500 oops</body></html>", "text/html"), QStringLiteral("HTTP 500"), 500},
        {"empty 502", Response::empty(502), QStringLiteral("HTTP 502"), 502},
        {"error that is not text", Response::json(R"({"error":404})", 503), QStringLiteral("HTTP 503"), 503},
        {"null error", Response::json(R"({"error":null})", 400), QStringLiteral("HTTP 400"), 400},
        {"byte-order mark before a document", Response::json("\xEF\xBB\xBF" R"({"name":"Patriots"})"), std::nullopt},
        {"byte-order mark before an error", Response::json("\xEF\xBB\xBF" R"({"error":"No such team"})", 404),
         QStringLiteral("No such team"), 404},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend().respond("/v1/probe", c.response);
        const auto error = errorOf(QStringLiteral("/probe"));
        if (!c.message) {
            EXPECT_FALSE(error.has_value());
            continue;
        }
        ASSERT_TRUE(error.has_value());
        // Every status failure is of kind Server, and its description equals its message.
        EXPECT_EQ(error->kind(), V1Error::Kind::Server);
        EXPECT_EQ(error->message(), *c.message);
        EXPECT_EQ(error->description(), *c.message);
        EXPECT_EQ(error->status(), c.status);
        EXPECT_EQ(error->isNotFound(), c.status == 404);
    }
}

TEST_F(V1ClientTest, NotFoundComesFromTheStatusNotTheText)
{
    backend().respond("/v1/probe", Response::json(R"({"error":"upstream said 404"})", 500));
    const auto error = errorOf(QStringLiteral("/probe"));
    ASSERT_TRUE(error.has_value());
    // isNotFound follows the status alone, so a 500 whose text says 404 is not a not-found.
    EXPECT_FALSE(error->isNotFound());
}

TEST_F(V1ClientTest, AnAddressThatDoesNotParseSendsNothing)
{
    const ClientRequests requests;
    // A space, a bad percent escape, braces, and encoded or literal dot segments must each fail as
    // BadURL.
    for (const char *path : {"/team/nfl/a b", "/search?q=%zz", "/team/{id}", "/team/nfl/%2E%2E?upcoming=30",
                             "/player/nfl/%2E", "/team/nfl/../3"}) {
        const auto error = errorOf(QString::fromLatin1(path));
        ASSERT_TRUE(error.has_value()) << path;
        EXPECT_EQ(error->kind(), V1Error::Kind::BadURL);
        EXPECT_EQ(error->description(), QStringLiteral("Bad request"));
    }
    // None of the refused paths produced a network request.
    EXPECT_EQ(requests.made(), 0);
}

TEST_F(V1ClientTest, NullBodyIsNoRecordOnlyForOptionalResults)
{
    backend().respond("/v1/probe", Response::json("null"));
    // getOptional turns a null body into no record, while get throws DecodeError for the same
    // body.
    EXPECT_FALSE(runTask(V1Client::getOptional<Probe>(QStringLiteral("/probe"), false, 5)).has_value());
    EXPECT_THROW(runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 5)), DecodeError);

    backend().respond("/v1/probe", Response::json(R"({"name":"Jets"})"));
    const auto probe = runTask(V1Client::getOptional<Probe>(QStringLiteral("/probe"), false, 5));
    ASSERT_TRUE(probe.has_value());
    EXPECT_EQ(probe->name, QStringLiteral("Jets"));
}

TEST_F(V1ClientTest, DecodeFailureNamesTheField)
{
    // count arrives as a string, and the decode message must start with the field name and a
    // colon.
    backend().respond("/v1/probe", Response::json(R"({"name":"Jets","count":"3"})"));
    try {
        runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 5));
        FAIL() << "expected a decode error";
    } catch (const DecodeError &error) {
        EXPECT_TRUE(error.message().startsWith(QStringLiteral("count:"))) << error.message().toStdString();
    }
}

TEST_F(V1ClientTest, TimeoutIsATransportFailure)
{
    // A reply delayed past the 0.3 time-out throws TransportError. The same route, delayed less
    // than a 5 time-out, then decodes normally.
    backend().respond("/v1/probe", Response::json(R"({"name":"Jets"})").delayed(1500));
    EXPECT_THROW(runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 0.3)), TransportError);
    backend().respond("/v1/probe", Response::json(R"({"name":"Jets"})").delayed(300));
    EXPECT_EQ(runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 5)).name, QStringLiteral("Jets"));
}

// A document whose compressed body came damaged, or labelled gzip and not
// compressed, could not be read: no transport failure, which a page would
// take for the network being down.
TEST_F(V1ClientTest, ACompressedBodyThatCannotBeInflatedIsAnUnreadableDocument)
{
    // Both bodies must throw DecodeError with the damaged-compression message, and any other
    // exception type fails the case. A properly gzipped copy then decodes, so compression itself
    // is accepted.
    const QByteArray document = R"({"name":"Jets","count":12})";
    const struct
    {
        const char *name;
        Response response;
    } cases[] = {
        {"damaged gzip", Response::json(document).gzippedAndDamaged()},
        {"labelled gzip, not compressed", Response::json(document).labelledGzipNotCompressed()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().respond("/v1/probe", c.response);
        try {
            runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 5));
            ADD_FAILURE() << "the document decoded";
        } catch (const DecodeError &error) {
            EXPECT_EQ(error.message(), QStringLiteral("The compressed answer is damaged"));
        } catch (const std::exception &error) {
            ADD_FAILURE() << "thrown as another failure: " << error.what();
        }
    }
    backend().respond("/v1/probe", Response::json(document).gzipped());
    EXPECT_EQ(runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 5)).count, 12);
}

// A link that is slow but never silent for the time-out delivers the whole
// document, however many time-outs it takes.
TEST_F(V1ClientTest, ASlowButSteadyDocumentLoads)
{
    // Read with a 1.0 time-out. The elapsed check below shows the trickled body took more than two
    // time-outs and still loaded whole.
    backend().respond("/v1/probe", Response::json(R"({"name":"Jets","count":12})").trickled(1, 100));
    QElapsedTimer clock;
    clock.start();
    const Probe probe = runTask(V1Client::get<Probe>(QStringLiteral("/probe"), false, 1.0));
    EXPECT_EQ(probe.name, QStringLiteral("Jets"));
    EXPECT_EQ(probe.count, 12);
    EXPECT_GE(clock.elapsed(), 2000) << "the body took less than twice the time-out";
}

TEST_F(V1ClientTest, ReloadBypassesTheCacheThatOtherwiseMayAnswer)
{
    installSharedUrlCache();
    // A path of its own per run, so an earlier run's disk cache cannot answer.
    const QString path = QStringLiteral("/probe/cached?run=") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // max-age=600 makes the reply cacheable. The second plain get is answered from the cache, and
    // the one request the backend sees carries no Cache-Control header.
    Response cacheable = Response::json(R"({"name":"Bills"})");
    cacheable.headers.append(qMakePair(QByteArray("Cache-Control"), QByteArray("max-age=600")));
    backend().respond("/v1/probe/cached", cacheable);

    EXPECT_EQ(runTask(V1Client::get<Probe>(path, false, 5)).name, QStringLiteral("Bills"));
    EXPECT_EQ(runTask(V1Client::get<Probe>(path, false, 5)).name, QStringLiteral("Bills"));
    ASSERT_EQ(backend().requestsFor("/v1/probe/cached").size(), 1);
    EXPECT_TRUE(backend().requestLog().at(0).header("Cache-Control").isEmpty());

    // A reload reaches the backend despite the fresh cached copy and sends Cache-Control:
    // no-cache.
    EXPECT_EQ(runTask(V1Client::get<Probe>(path, true, 5)).name, QStringLiteral("Bills"));
    const auto log = backend().requestsFor("/v1/probe/cached");
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log.at(1).header("Cache-Control"), QByteArray("no-cache"));
}

// A stored copy its reader refused was revalidated and, confirmed by a 304,
// refused again until the document changed upstream; it is dropped, so the
// next request downloads the document whole.
TEST_F(V1ClientTest, ADocumentItsReaderRefusesIsNotKeptToRevalidate)
{
    installSharedUrlCache();
    const QString path = QStringLiteral("/probe/refused?run=") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    // name is a number, so every read throws DecodeError. withETag gives the reply a validator a
    // kept copy could be revalidated with.
    backend().respond("/v1/probe/refused", Response::json(R"({"name":5})").withETag());

    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_THROW(runTask(V1Client::get<Probe>(path, false, 5)), DecodeError) << attempt;
    // Two full requests, the second without If-None-Match, show the refused copy was not kept for
    // revalidation.
    const auto log = backend().requestsFor("/v1/probe/refused");
    ASSERT_EQ(log.size(), 2);
    EXPECT_TRUE(log.at(1).header("If-None-Match").isEmpty()) << "the refused copy was revalidated";
}

// Once the disk cache holds an address, Qt may answer a 5xx for it with the
// cached copy; the caller must still see the server's error, for a reload as
// for a normal request. An error whose body comes well after its head lets
// Qt finish with that copy before it has flagged the error at all.
TEST_F(V1ClientTest, ServerErrorIsNotHiddenByACachedCopy)
{
    installSharedUrlCache();
    struct Case
    {
        const char *name;
        bool reload;
        Response failure;
        QString message;
        int status;
    };
    // Each case first caches a good document, then makes the route fail and checks that the status
    // and message reach the caller. Finally it restores a good document, which must replace the
    // cached one.
    const Case cases[] = {
        {"HTML 500", false, Response::withStatus(500, "<html>500 oops</html>", "text/html"), QStringLiteral("HTTP 500"), 500},
        {"503 with an error text", false, Response::json(R"({"error":"warming up"})", 503), QStringLiteral("warming up"), 503},
        {"HTML 500 on reload", true, Response::withStatus(500, "<html>500 oops</html>", "text/html"), QStringLiteral("HTTP 500"), 500},
        {"503 whose body comes late", false, Response::json(R"({"error":"warming up"})", 503).trickled(12, 200),
         QStringLiteral("warming up"), 503},
    };
    int run = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh id plus the run counter gives each case its own address, so one case's cached
        // copy cannot answer another's.
        const QString path = QStringLiteral("/probe/stale?run=%1-%2").arg(QUuid::createUuid().toString(QUuid::Id128)).arg(++run);
        backend().respond("/v1/probe/stale", Response::json(R"({"name":"Bills"})"));
        EXPECT_EQ(runTask(V1Client::get<Probe>(path, false, 5)).name, QStringLiteral("Bills"));

        backend().respond("/v1/probe/stale", c.failure);
        try {
            runTask(V1Client::get<Probe>(path, c.reload, 5));
            ADD_FAILURE() << "the error was answered with a document";
        } catch (const V1Error &error) {
            EXPECT_EQ(error.status(), c.status);
            EXPECT_EQ(error.message(), c.message);
        }

        backend().respond("/v1/probe/stale", Response::json(R"({"name":"Jets"})"));
        // After the error, the next plain request returns Jets, not the cached Bills.
        EXPECT_EQ(runTask(V1Client::get<Probe>(path, false, 5)).name, QStringLiteral("Jets"));
    }
}
