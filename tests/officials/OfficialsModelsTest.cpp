/*
 * Tests for the coach and officials page models and their request helpers, run against the fixture
 * backend that BackendTest provides. The path tests check that a league and key always become
 * single percent-encoded segments. The failure tests check that "not found" comes only from a
 * server error whose status is 404 or whose message names 404. The model tests start a load, wait
 * until isLoading clears, and count the requests through ClientRequests; each backend().respond
 * override is cleared before the next case reuses its path. fetchGameCrew and fetchGameCoaches are
 * driven to their results with runTask.
 */
#include "BackendTest.h"

#include "ClientRequests.h"
#include "CoachPageModel.h"
#include "CrewPageModel.h"
#include "GameCoach.h"
#include "GameCrew.h"
#include "Network.h"
#include "OfficialsRequests.h"
#include "V1Client.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Builds the smallest coach document the decoder accepts, with the league fixed to nfl; id and
// name are pasted in without escaping, so callers pass plain text with no quotes.
QByteArray coachBody(const char *id, const char *name)
{
    return QByteArray(R"({"league":"nfl","id":")") + id + R"(","name":")" + name + R"("})";
}

class OfficialsModels : public BackendTest
{
protected:
    // Returns false if waitUntil gives up first; callers ASSERT on it so that a load that never
    // ends stops the test instead of reading a page that is still loading.
    bool waitForLoad(const PageModelBase &model)
    {
        return waitUntil([&] { return !model.isLoading(); });
    }
};

} // namespace

// A slash, space, '?', '=' or '#' in the key is percent-encoded, so a key can never add a path
// segment, a query or a fragment to the request.
TEST(OfficialsRequests, KeysAndSlugsAreEncodedAsOnePathSegment)
{
    const struct
    {
        const char *league, *key, *coachPath, *crewPath;
    } cases[] = {
        {"nfl", "dennis-albright", "/coach/nfl/dennis-albright", "/officials/nfl/dennis-albright"},
        {"nfl", "a/b", "/coach/nfl/a%2Fb", "/officials/nfl/a%2Fb"},
        {"wc", "li ming?x=1#y", "/coach/wc/li%20ming%3Fx%3D1%23y", "/officials/wc/li%20ming%3Fx%3D1%23y"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(CoachPageModel::requestPath(QLatin1String(c.league), QLatin1String(c.key)), QLatin1String(c.coachPath));
        EXPECT_EQ(CrewPageModel::requestPath(QLatin1String(c.league), QLatin1String(c.key)), QLatin1String(c.crewPath));
    }
    // The game crew path encodes its game id the same way: "40/1" stays one segment.
    EXPECT_EQ(gameCrewPath(Sport::cfb, QStringLiteral("40/1")), u"/officials/cfb/game/40%2F1");
}

// Only server errors look at the status and message. The timeout and decode texts also contain 404
// but stay false, and a bad address gives the fixed text "Bad request".
TEST(OfficialsRequests, OnlyTheBackendSaysNotFound)
{
    const struct
    {
        const char *what;
        std::exception_ptr error;
        const char *text;
        bool notFound;
    } cases[] = {
        {"404 with a message", std::make_exception_ptr(V1Error::server(QStringLiteral("No such coach"), 404)),
         "No such coach", true},
        {"404 without a body", std::make_exception_ptr(V1Error::server(QStringLiteral("HTTP 404"), 404)), "HTTP 404",
         true},
        {"500 naming 404", std::make_exception_ptr(V1Error::server(QStringLiteral("upstream said 404"), 500)),
         "upstream said 404", true},
        {"500", std::make_exception_ptr(V1Error::server(QStringLiteral("database down"), 500)), "database down",
         false},
        {"timeout", std::make_exception_ptr(TransportError(QNetworkReply::TimeoutError,
                                                           QStringLiteral("Timed out after 404 ms"))),
         "Timed out after 404 ms", false},
        {"decode failure", std::make_exception_ptr(DecodeError(QStringLiteral("seasons[404].year: expected a number"))),
         "seasons[404].year: expected a number", false},
        {"bad address", std::make_exception_ptr(V1Error::badURL()), "Bad request", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const PageLoadFailure failure = describePersonPageFailure(c.error);
        EXPECT_EQ(failure.text, QLatin1String(c.text));
        EXPECT_EQ(failure.notFound, c.notFound);
    }
}

TEST_F(OfficialsModels, CoachLoadsOnceAfterSuccessAndAgainAfterFailure)
{
    const QString path = QStringLiteral("/v1/coach/nfl/jo-pratt");
    // The first answer is a 503, whose JSON "error" field becomes the failure text "busy";
    // notFound stays false because the status neither is nor names 404.
    backend().respond(path, Response::withStatus(503, R"({"error":"busy"})"), 1);
    const ClientRequests requests;
    CoachPageModel model;
    model.load(QStringLiteral("nfl"), QStringLiteral("jo-pratt"), false);
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_EQ(model.failure(), u"busy");
    EXPECT_FALSE(model.notFound());

    backend().respond(path, Response::json(coachBody("9", "Jo Pratt")));
    model.load(QStringLiteral("nfl"), QStringLiteral("jo-pratt"), false);
    EXPECT_TRUE(model.isLoading());
    // A reload keeps the previous failure on show while it is loading, so the page does not flash
    // empty.
    EXPECT_EQ(model.failure(), u"busy") << "the old failure stays until the answer";
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.page());
    EXPECT_FALSE(model.failure());
    // loadedKey joins the league and key with a slash.
    EXPECT_EQ(model.loadedKey(), u"nfl/jo-pratt");
    // Two requests: the failed load did not stop the retry from going out.
    EXPECT_EQ(requests.made(path), 2);

    // A held page: no request, at once or by the time a timer started now
    // fires.
    QSignalSpy published(&model, &PageModelBase::isLoadingChanged);
    model.load(QStringLiteral("nfl"), QStringLiteral("jo-pratt"), false);
    EXPECT_FALSE(model.isLoading());
    // lookWhenDue waits the 100 ms and then checks that the count is still 2. The spy's zero count
    // shows that loading the key already held does not even toggle isLoading.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made(path) == 2; }));
    EXPECT_EQ(published.count(), 0);
}

// Each backend answer goes through both models, because coach and crew pages must judge the same
// answer the same way.
TEST_F(OfficialsModels, NotFoundComesFromTheBackendAnswer)
{
    const struct
    {
        const char *what;
        Response response;
        const char *failure;
        bool notFound;
    } cases[] = {
        {"404 with body", Response::withStatus(404, R"({"error":"No coach jo-pratt in nfl"})"),
         "No coach jo-pratt in nfl", true},
        {"404 empty", Response::withStatus(404, ""), "HTTP 404", true},
        {"500 naming 404", Response::withStatus(500, R"({"error":"roster source returned 404"})"),
         "roster source returned 404", true},
        {"500", Response::withStatus(500, R"({"error":"database unavailable"})"), "database unavailable", false},
        {"undecodable", Response::json(R"({"league":"nfl","id":"404"})"), "required key is missing", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        backend().respond(QStringLiteral("/v1/officials/nfl/jo-pratt"), c.response);
        CrewPageModel crew;
        crew.load(QStringLiteral("nfl"), QStringLiteral("jo-pratt"), false);
        ASSERT_TRUE(waitForLoad(crew));
        // Overrides are cleared after each model loads, so the next case starts from the fixture's
        // own documents.
        backend().clearOverrides();
        backend().respond(QStringLiteral("/v1/coach/nfl/jo-pratt"), c.response);
        CoachPageModel coach;
        coach.load(QStringLiteral("nfl"), QStringLiteral("jo-pratt"), false);
        ASSERT_TRUE(waitForLoad(coach));
        backend().clearOverrides();
        // The same expectations run on both models through their shared PageModelBase interface.
        for (const PageModelBase *model : {static_cast<const PageModelBase *>(&coach),
                                           static_cast<const PageModelBase *>(&crew)}) {
            EXPECT_FALSE(model->hasPage());
            EXPECT_EQ(model->notFound(), c.notFound);
            ASSERT_TRUE(model->failure());
            EXPECT_TRUE(model->failure()->contains(QLatin1String(c.failure))) << model->failure()->toStdString();
        }
    }
}

TEST_F(OfficialsModels, OverlappingLoadsEndOnTheLatestTarget)
{
    // A's answer comes after B's, then the other way round: B wins both times.
    for (const int aDelay : {400, 0}) {
        SCOPED_TRACE(aDelay);
        backend().respond(QStringLiteral("/v1/coach/nfl/coach-a"),
                          Response::json(coachBody("a", "Coach Alpha")).delayed(aDelay));
        backend().respond(QStringLiteral("/v1/coach/nfl/coach-b"),
                          Response::json(coachBody("b", "Coach Bravo")).delayed(400 - aDelay));
        const ClientRequests requests;
        CoachPageModel model;
        model.load(QStringLiteral("nfl"), QStringLiteral("coach-a"), false);
        model.load(QStringLiteral("nfl"), QStringLiteral("coach-b"), false);
        ASSERT_TRUE(waitForLoad(model));
        // Waiting for both answers makes sure the late answer for the superseded target has
        // arrived before the page is checked, so the check covers a stale answer landing last.
        ASSERT_TRUE(requests.waitForAnswers(QStringLiteral("/v1/coach/nfl/coach-a")));
        ASSERT_TRUE(requests.waitForAnswers(QStringLiteral("/v1/coach/nfl/coach-b")));
        ASSERT_TRUE(model.page());
        EXPECT_EQ(model.page()->name, u"Coach Bravo");
        EXPECT_EQ(model.loadedKey(), u"nfl/coach-b");
        EXPECT_FALSE(model.isLoading());
        backend().clearOverrides();
    }
}

// The models are destroyed while their 200 ms answers are still pending. The test passes only if
// those answers, including the crew 404, arrive without touching the freed models, and if exactly
// two requests went out.
TEST_F(OfficialsModels, ClosingThePageMidRequestIsSafe)
{
    const QString coachPath = QStringLiteral("/v1/coach/nfl/slow");
    const QString crewPath = QStringLiteral("/v1/officials/nfl/slow");
    backend().respond(coachPath, Response::json(coachBody("s", "Slow")).delayed(200));
    backend().respond(crewPath, Response::withStatus(404, "").delayed(200));
    const ClientRequests requests;
    auto coach = std::make_unique<CoachPageModel>();
    auto crew = std::make_unique<CrewPageModel>();
    coach->load(QStringLiteral("nfl"), QStringLiteral("slow"), false);
    crew->load(QStringLiteral("nfl"), QStringLiteral("slow"), false);
    coach.reset();
    crew.reset();
    // The answers resume into models that are gone.
    ASSERT_TRUE(requests.waitForAnswers(coachPath));
    ASSERT_TRUE(requests.waitForAnswers(crewPath));
    EXPECT_EQ(requests.made(), 2);
}

// The keys "." and ".." fail with "Bad request" before any request is made, and are not treated as
// not found.
TEST_F(OfficialsModels, DotKeysAreRefusedInsteadOfWalkingThePath)
{
    const ClientRequests requests;
    for (const char *key : {"..", "."}) {
        CoachPageModel model;
        model.load(QStringLiteral("nfl"), QLatin1String(key), false);
        ASSERT_TRUE(waitForLoad(model));
        EXPECT_FALSE(model.page());
        EXPECT_EQ(model.failure(), u"Bad request");
        EXPECT_FALSE(model.notFound());
    }
    EXPECT_EQ(requests.made(), 0);
}

TEST_F(OfficialsModels, GameCrewNeedsAFootballGameAnAnswerAndAChief)
{
    const QString path = QStringLiteral("/v1/officials/nfl/game/401772601");
    const struct
    {
        const char *what;
        Sport sport;
        // A missing response means no override is set: in the "not football" case no request is
        // expected at all.
        std::optional<Response> response;
        bool found;
        qsizetype officials;
    } cases[] = {
        {"full crew", Sport::nfl,
         Response::json(R"({"chief":{"name":"Ron Tessaro","slug":"ron-tessaro"},
                            "crew":[{"name":"Ron Tessaro","pos":"Referee"},{"name":"Lyle Benton"}]})"),
         true, 2},
        {"chief without a crew list", Sport::nfl,
         Response::json(R"({"chief":{"name":"Ron Tessaro","slug":"ron-tessaro"}})"), true, 0},
        {"missing chief", Sport::nfl, Response::json(R"({"crew":[{"name":"Ron Tessaro"}]})"), false, 0},
        {"null chief", Sport::nfl, Response::json(R"({"chief":null,"crew":[{"name":"Ron Tessaro"}]})"), false, 0},
        {"chief without slug", Sport::nfl, Response::json(R"({"chief":{"name":"Ron Tessaro"}})"), false, 0},
        {"404", Sport::nfl, Response::withStatus(404, R"({"error":"no crew"})"), false, 0},
        {"not football", Sport::nba, std::nullopt, false, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const ClientRequests requests;
        if (c.response)
            backend().respond(path, *c.response);
        // runTask drives fetchGameCrew to its result. An empty optional means there is no crew to
        // show: a non-football sport, an error status, a missing or null chief, or a chief without
        // a slug.
        const auto crew = runTask(fetchGameCrew(c.sport, QStringLiteral("401772601")));
        backend().clearOverrides();
        ASSERT_EQ(crew.has_value(), c.found);
        if (crew) {
            // Only found cases reach this line, and they all have a chief with a slug. A missing
            // crew list counts as zero officials.
            EXPECT_EQ(crew->chief->slug, u"ron-tessaro");
            EXPECT_EQ(crew->crew.value_or(QList<CrewOfficial>()).size(), c.officials);
        }
        if (!c.response) {
            EXPECT_EQ(requests.made(), 0) << "no request for another league";
        }
    }
}

TEST_F(OfficialsModels, GameCoachesAreRequestedForBothTeams)
{
    // The two team abbreviations go into one teams query, in the order they are passed in.
    backend().respond(QStringLiteral("/v1/coaches/nfl?teams=BUF,NE"),
                      Response::json(R"({"league":"nfl","coaches":{
                          "BUF":{"id":"41","slug":"gordon-reyes","name":"Gordon Reyes","record":"10-4"}}})"));
    const auto coaches = runTask(fetchGameCoaches(Sport::nfl, QStringLiteral("BUF"), QStringLiteral("NE")));
    ASSERT_TRUE(coaches);
    EXPECT_EQ(coaches->coachFor(QStringLiteral("BUF"))->name, u"Gordon Reyes");
    // A team that is missing from the answer's coaches map gives no coach, while the fetch as a
    // whole still succeeds.
    EXPECT_FALSE(coaches->coachFor(QStringLiteral("NE")));

    backend().respond(QStringLiteral("/v1/coaches/nfl?teams=DAL,PHI"), Response::withStatus(500, ""));
    // A 500 answer makes the whole fetch come back empty rather than partly filled.
    EXPECT_FALSE(runTask(fetchGameCoaches(Sport::nfl, QStringLiteral("DAL"), QStringLiteral("PHI"))));
}

// Without overrides, the backend serves its stored fixture documents, and each one must decode
// into a page. The failure text is printed to show which key failed and why.
TEST_F(OfficialsModels, FixtureDocumentsDecode)
{
    const std::pair<const char *, const char *> coaches[] = {
        {"nfl", "dennis-albright"}, {"nfl", "gordon-reyes"}, {"nfl", "walt-brennan"}, {"mlb", "ray-fontaine"}};
    for (const auto &[league, key] : coaches) {
        CoachPageModel model;
        model.load(QLatin1String(league), QLatin1String(key), false);
        ASSERT_TRUE(waitForLoad(model));
        EXPECT_TRUE(model.page()) << key << ": " << model.failureText().toStdString();
    }
    for (const char *slug : {"ron-tessaro", "ann-gilchrist"}) {
        CrewPageModel model;
        model.load(QStringLiteral("nfl"), QLatin1String(slug), false);
        ASSERT_TRUE(waitForLoad(model));
        EXPECT_TRUE(model.page()) << slug << ": " << model.failureText().toStdString();
    }
    for (const char *game : {"401772601", "401772602", "401772941"})
        EXPECT_TRUE(runTask(fetchGameCrew(Sport::nfl, QLatin1String(game)))) << game;
    const auto heads = runTask(fetchGameCoaches(Sport::nfl, QStringLiteral("BUF"), QStringLiteral("NE")));
    ASSERT_TRUE(heads);
    EXPECT_EQ(heads->coachFor(QStringLiteral("NE"))->slug, u"walt-brennan");
}
