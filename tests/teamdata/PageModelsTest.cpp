/*
 * Tests the team and player page models against the fixture backend. It covers request paths and
 * keys; a load publishing its page, key and failure state; reuse of a held document; not-found
 * versus other failures; the order in which overlapping loads publish; and refreshes that replace
 * the page quietly or only renew its age. The client member counts the requests the client made by
 * path. waitUntil and runTask drive the event loop until a condition holds or a refresh is done.
 */
#include "BackendTest.h"
#include "ClientRequests.h"

#include "Clock.h"
#include "PlayerPageModel.h"
#include "TeamPageModel.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Targets that the backend fixtures answer at /v1/team/nfl/3, /v1/team/mlb/12 and
// /v1/player/nfl/4421.
const TeamTarget bears = TeamTarget::make(Sport::nfl, QStringLiteral("3"), QStringLiteral("CHI"), QString(),
                                          QStringLiteral("Chicago Bears"));
const TeamTarget mariners = TeamTarget::make(Sport::mlb, QStringLiteral("12"), QStringLiteral("SEA"), QString(),
                                             QStringLiteral("Seattle Mariners"));
const PlayerTarget quarterback = PlayerTarget::make(Sport::nfl, QStringLiteral("4421"), QStringLiteral("Marcus Delacroix"));

// The smallest team document the tests decode: a league, an id, and a team with id, abbr and name.
// The id and name are pasted in as they are, so they must hold no quote.
QByteArray minimalTeam(const char *id, const char *name)
{
    return QByteArray(R"({"league":"nfl","id":")") + id + R"(","team":{"id":")" + id + R"(","abbr":"X","name":")"
        + name + R"("}})";
}

// A player document with the fixed id 4421 and the given name.
QByteArray minimalPlayer(const char *name)
{
    return QByteArray(R"({"league":"nfl","id":"4421","player":{"id":"4421","name":")") + name + R"("}})";
}

class PageModels : public BackendTest
{
protected:
    // True once isLoading turns false within waitUntil's limit.
    template<typename Model>
    bool waitForLoad(Model &model)
    {
        return waitUntil([&] { return !model.isLoading(); });
    }

    const ClientRequests client;
};

} // namespace

// The league code comes from backendLeagueCode (soccer gives wc), and NFL and college football ask
// for 30 upcoming games where the others ask for 10. The id is percent-encoded, / and ? included,
// and an id of exactly . or .. is written as %2E so it is not read as a path segment, while ...
// stays as it is. The target's id is the league code, a colon and the raw id.
TEST(TeamPageRequest, PathCarriesTheLeagueCodeTheEncodedIdAndTheUpcomingCount)
{
    const struct
    {
        Sport sport;
        const char *teamID, *path;
    } cases[] = {
        {Sport::nfl, "3", "/team/nfl/3?upcoming=30"},
        {Sport::cfb, "2509", "/team/cfb/2509?upcoming=30"},
        {Sport::mlb, "12", "/team/mlb/12?upcoming=10"},
        {Sport::soccer, "205", "/team/wc/205?upcoming=10"},
        {Sport::nhl, "a/b?c", "/team/nhl/a%2Fb%3Fc?upcoming=10"},
        {Sport::nfl, "..", "/team/nfl/%2E%2E?upcoming=30"},
        {Sport::nba, ".", "/team/nba/%2E?upcoming=10"},
        {Sport::nba, "...", "/team/nba/...?upcoming=10"},
    };
    for (const auto &c : cases) {
        const TeamTarget target = TeamTarget::make(c.sport, QLatin1String(c.teamID), {}, {}, {});
        EXPECT_EQ(TeamPageModel::requestPath(target), QLatin1String(c.path));
        EXPECT_EQ(target.id, c.sport.backendLeagueCode() + QLatin1Char(':') + QLatin1String(c.teamID));
    }
    // Player paths carry no upcoming count; a space in the id becomes %20.
    EXPECT_EQ(PlayerPageModel::requestPath(PlayerTarget::make(Sport::soccer, QStringLiteral("7 8"), {})),
              u"/player/wc/7%208");
    EXPECT_EQ(PlayerPageModel::requestPath(PlayerTarget::make(Sport::nfl, QStringLiteral(".."), {})),
              u"/player/nfl/%2E%2E");
}

TEST_F(PageModels, TeamLoadPublishesTheDocumentAndItsKey)
{
    TeamPageModel model;
    QSignalSpy loading(&model, &TeamPageModel::isLoadingChanged);
    model.load(bears, false);
    EXPECT_TRUE(model.isLoading());
    ASSERT_TRUE(waitForLoad(model));

    ASSERT_TRUE(model.page());
    EXPECT_EQ(model.page()->team.name, u"Chicago Bears");
    EXPECT_EQ(model.loadedKey(), u"nfl:3");
    EXPECT_FALSE(model.failure());
    EXPECT_FALSE(model.notFound());
    // Two changes: one when the load starts and one when it ends.
    EXPECT_EQ(loading.count(), 2);
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/nfl/3")), 1);
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/nfl/3?upcoming=30")), 1);
}

TEST_F(PageModels, WorldCupTeamIsRequestedUnderWc)
{
    TeamPageModel model;
    model.load(TeamTarget::make(Sport::soccer, QStringLiteral("205"), {}, {}, {}), false);
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.page());
    EXPECT_EQ(model.page()->league, u"wc");
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/wc/205")), 1);
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/wc/205?upcoming=10")), 1);
}

// The override and the counts name the id unencoded, while the loaded key keeps it exactly as
// given.
TEST_F(PageModels, IdIsPercentEncodedInThePathButNotInTheKey)
{
    const TeamTarget odd = TeamTarget::make(Sport::nfl, QStringLiteral("7?x"), {}, {}, {});
    backend().respond(QStringLiteral("/v1/team/nfl/7?x"), Response::json(minimalTeam("7?x", "Odd")));
    TeamPageModel model;
    model.load(odd, false);
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.page()) << model.failureText().toStdString();
    EXPECT_EQ(model.loadedKey(), u"nfl:7?x");
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/nfl/7?x")), 1);
    EXPECT_EQ(client.madeExactly(QStringLiteral("/v1/team/nfl/7?x?upcoming=30")), 1);
}

// Two unforced loads with nothing held each send a request, so the count is 2. Once a document is
// held, an unforced load sends nothing and is not loading. A forced load sets forceNext, keeps the
// page up while it loads, and goes out with Cache-Control: no-cache, where the first request
// carried no such header.
TEST_F(PageModels, SameTargetLoadsOnceADocumentIsHeldUnlessForced)
{
    TeamPageModel model;
    model.load(bears, false);
    model.load(bears, false);   // no document yet: a second request
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/nfl/3")), 2);

    model.load(bears, false);
    EXPECT_FALSE(model.isLoading());

    model.load(bears, true);
    EXPECT_TRUE(model.forceNext());
    EXPECT_TRUE(model.isLoading());
    EXPECT_TRUE(model.page()) << "the shown document stays while reloading";
    ASSERT_TRUE(waitForLoad(model));
    // The held document asked for nothing, at once or by the time the
    // forced load's answer was back.
    EXPECT_EQ(client.made(QStringLiteral("/v1/team/nfl/3")), 3);
    const auto requests = backend().requestsFor(QStringLiteral("/v1/team/nfl/3"));
    ASSERT_FALSE(requests.isEmpty());
    EXPECT_EQ(requests.first().header("Cache-Control"), QByteArray());
    EXPECT_EQ(requests.last().header("Cache-Control"), "no-cache");
}

// A 404 with a JSON error publishes that message as the failure; one whose body cannot be read
// falls back to HTTP 404. notFound stays true through the next load until that load's answer
// arrives.
TEST_F(PageModels, NotFoundPublishesTheBackendMessage)
{
    backend().respond(QStringLiteral("/v1/team/nfl/404"),
                      Response::withStatus(404, R"({"error":"No team 404 in nfl"})"));
    backend().respond(QStringLiteral("/v1/team/nfl/405"), Response::withStatus(404, "not json"));
    TeamPageModel model;
    model.load(TeamTarget::make(Sport::nfl, QStringLiteral("404"), {}, {}, {}), false);
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_FALSE(model.page());
    EXPECT_TRUE(model.notFound());
    EXPECT_EQ(model.failure(), u"No team 404 in nfl");

    model.load(TeamTarget::make(Sport::nfl, QStringLiteral("405"), {}, {}, {}), false);
    EXPECT_TRUE(model.isLoading());
    EXPECT_TRUE(model.notFound()) << "the old failure stays up while retrying";
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_EQ(model.failure(), u"HTTP 404");

    // A successful load clears the failure.
    model.load(bears, false);
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_TRUE(model.page());
    EXPECT_FALSE(model.failure());
    EXPECT_FALSE(model.notFound());
}

// Each case ends with no page and notFound false, but with a non-empty failure that starts with
// the expected text. That is the server's error message, the path of the field that failed to
// decode (abbr is missing here), or anything at all for a drop, since every text starts with the
// empty string.
TEST_F(PageModels, FailuresWithoutADocumentAreNotNotFound)
{
    const struct
    {
        const char *what;
        Response response;
        const char *failureStart;
    } cases[] = {
        {"server error", Response::withStatus(500, R"({"error":"database unavailable"})"), "database unavailable"},
        {"undecodable document", Response::json(R"({"league":"nfl","id":"3","team":{"id":"3","name":"C"}})"),
         "team.abbr:"},
        {"dropped connection", Response::drop(), ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Not limited to one answer: the network layer retries a dropped request.
        backend().respond(QStringLiteral("/v1/team/nfl/3"), c.response);
        TeamPageModel model;
        model.load(bears, false);
        ASSERT_TRUE(waitForLoad(model));
        // Cleared before the checks and the next case, so one case's answer never serves another.
        backend().clearOverrides();
        EXPECT_FALSE(model.page());
        EXPECT_FALSE(model.notFound());
        ASSERT_TRUE(model.failure());
        EXPECT_FALSE(model.failure()->isEmpty());
        EXPECT_TRUE(model.failure()->startsWith(QLatin1String(c.failureStart))) << model.failure()->toStdString();
    }
}

// With a page held, a forced reload that gets a 500 keeps the page and reports neither a failure
// nor notFound.
TEST_F(PageModels, ServerErrorWhileShownKeepsThePage)
{
    TeamPageModel model;
    model.load(bears, false);
    ASSERT_TRUE(waitForLoad(model));
    backend().respond(QStringLiteral("/v1/team/nfl/3"), Response::withStatus(500, R"({"error":"boom"})"));
    model.load(bears, true);
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.page());
    EXPECT_EQ(model.page()->team.abbr, u"CHI");
    EXPECT_FALSE(model.failure());
    EXPECT_FALSE(model.notFound());
}

// In the first half the first team's answer is held back 400 ms, so the later load wins and the
// late answer is dropped. In the second half, two forced loads go out; the earlier one's answer
// arrives first and leaves the model loading with the old page, until the 3-second answer
// publishes.
TEST_F(PageModels, OnlyTheNewestOverlappingLoadPublishes)
{
    backend().respond(QStringLiteral("/v1/team/nfl/3"), Response::json(minimalTeam("3", "Slow Bears")).delayed(400));
    TeamPageModel model;
    model.load(bears, false);
    model.load(mariners, false);
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.page());
    EXPECT_EQ(model.page()->team.abbr, u"SEA");
    // The older answer arrives and is dropped.
    ASSERT_TRUE(client.waitForAnswers(QStringLiteral("/v1/team/nfl/3")));
    EXPECT_EQ(model.page()->team.abbr, u"SEA");
    EXPECT_EQ(model.loadedKey(), u"mlb:12");
    EXPECT_FALSE(model.isLoading());

    // The other way round: the older answer comes first and must not end the newer load.
    backend().clearOverrides();
    backend().respond(QStringLiteral("/v1/team/nfl/3"), Response::json(minimalTeam("3", "Late Bears")).delayed(3000));
    model.load(mariners, true);
    model.load(bears, true);
    // Waits for 2 answers, counting the one from the first half.
    ASSERT_TRUE(client.waitForAnswers(QStringLiteral("/v1/team/mlb/12"), 2));
    EXPECT_TRUE(model.isLoading());
    EXPECT_EQ(model.page()->team.abbr, u"SEA");
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_EQ(model.page()->team.name, u"Late Bears");
    EXPECT_EQ(model.loadedKey(), u"nfl:3");
}

// The models are destroyed with their requests still in flight. The test passes if nothing touches
// them afterwards and the refresh task still becomes ready once its 200 ms answer arrives.
TEST_F(PageModels, ModelDestroyedMidRequestIsLeftAlone)
{
    backend().respond(QStringLiteral("/v1/team/nfl/3"), Response::json(minimalTeam("3", "Bears")).delayed(200));
    backend().respond(QStringLiteral("/v1/player/nfl/4421"), Response::json(minimalPlayer("A")).delayed(200));
    auto team = std::make_unique<TeamPageModel>();
    auto player = std::make_unique<PlayerPageModel>();
    team->load(bears, false);
    player->load(quarterback, false);
    auto refresh = player->refresh(quarterback);
    team.reset();
    player.reset();
    // The refresh ends once its delayed answer arrives, however loaded the machine.
    EXPECT_TRUE(waitUntil([&refresh] { return refresh.isReady(); }));
}

// The player path has no query, so made and madeExactly both count 1; the fixture's season lists
// five games.
TEST_F(PageModels, PlayerLoadUsesThePlainPathAndListsTheSeason)
{
    PlayerPageModel model;
    EXPECT_TRUE(model.seasonGames().isEmpty());
    model.load(quarterback, false);
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.page());
    EXPECT_EQ(model.loadedKey(), u"nfl:4421");
    EXPECT_EQ(model.seasonGames().size(), 5);
    EXPECT_EQ(client.made(QStringLiteral("/v1/player/nfl/4421")), 1);
    EXPECT_EQ(client.madeExactly(QStringLiteral("/v1/player/nfl/4421")), 1);

    // A held document: no request, at once or by the time a timer started
    // now fires.
    model.load(quarterback, false);
    EXPECT_FALSE(model.isLoading());
    // The count is checked again after 100 ms, so a request sent later than at once would still be
    // seen.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100),
                            [&] { return client.made(QStringLiteral("/v1/player/nfl/4421")) == 1; }));
}

// Four answers that bring no usable page: JSON null, a 500, a dropped connection, and a document
// without its player. None of them changes the page or emits pageChanged. A good answer, limited
// here to one reply, replaces the page with one pageChanged and never touches isLoading.
TEST_F(PageModels, RefreshReplacesThePageQuietlyAndIgnoresNullAndErrors)
{
    PlayerPageModel model;
    model.load(quarterback, false);
    ASSERT_TRUE(waitForLoad(model));
    QSignalSpy pageChanges(&model, &PlayerPageModel::pageChanged);
    QSignalSpy loadingChanges(&model, &PlayerPageModel::isLoadingChanged);

    const QString key = QStringLiteral("/v1/player/nfl/4421");
    const Response quiet[] = {Response::json("null"), Response::withStatus(500, R"({"error":"x"})"),
                              Response::drop(), Response::json(R"({"league":"nfl"})")};
    for (const Response &response : quiet) {
        backend().respond(key, response);
        runTask(model.refresh(quarterback));
        backend().clearOverrides();
    }
    EXPECT_EQ(pageChanges.count(), 0);
    EXPECT_EQ(model.page()->player.name, u"Marcus Delacroix");

    backend().respond(key, Response::json(minimalPlayer("Marcus Delacroix Jr.")), 1);
    runTask(model.refresh(quarterback));
    EXPECT_EQ(pageChanges.count(), 1);
    EXPECT_EQ(model.page()->player.name, u"Marcus Delacroix Jr.");
    EXPECT_EQ(loadingChanges.count(), 0);
    EXPECT_FALSE(model.isLoading());
}

TEST_F(PageModels, RefreshThatBringsADocumentClearsAnEarlierFailure)
{
    const QString key = QStringLiteral("/v1/player/nfl/4421");
    // The 404 serves one answer only, so the refresh gets the fixture's own document.
    backend().respond(key, Response::withStatus(404, R"({"error":"No such player"})"), 1);
    PlayerPageModel model;
    model.load(quarterback, false);
    ASSERT_TRUE(waitForLoad(model));
    ASSERT_TRUE(model.notFound());

    runTask(model.refresh(quarterback));
    ASSERT_TRUE(model.page());
    EXPECT_FALSE(model.notFound());
    EXPECT_FALSE(model.failure());
}

// The refresh's request takes the 300 ms stale answer. The forced load that follows gets the fresh
// one and publishes it, and the refresh, which finishes later, must leave that page in place.
TEST_F(PageModels, RefreshOvertakenByALoadIsDropped)
{
    const QString key = QStringLiteral("/v1/player/nfl/4421");
    PlayerPageModel model;
    model.load(quarterback, false);
    ASSERT_TRUE(waitForLoad(model));

    backend().respond(key, Response::json(minimalPlayer("Stale")).delayed(300), 1);
    // Counts the requests so far, so the wait below can see the refresh's own request arrive.
    const qsizetype asked = backend().requestsFor(key).size();
    auto refresh = model.refresh(quarterback);
    // The refresh's request has taken the slow answer.
    ASSERT_TRUE(waitUntil([&] { return backend().requestsFor(key).size() == asked + 1; }));
    backend().respond(key, Response::json(minimalPlayer("Fresh")), 1);
    model.load(quarterback, true);
    ASSERT_TRUE(waitForLoad(model));
    runTask(std::move(refresh));
    EXPECT_EQ(model.page()->player.name, u"Fresh");
}

// A refresh that brings the page shown renews only its age, without
// publishing it again; one that gets no document keeps the page and marks
// it offline with the age it had, until an answer brings it back.
TEST_F(PageModels, RefreshRenewsTheAgeAndMarksAFailureOfflineWithoutRepublishing)
{
    // The load at the held time sets updatedAt to that time. At +15 s, a refresh bringing the same
    // document only moves updatedAt to +15 s. At +30 s, each fault marks the page offline and
    // keeps +15 s. A changed document then clears offline, sets +30 s and publishes once.
    const QDateTime loaded(QDate(2026, 12, 14), QTime(19, 42), QTimeZone::utc());
    ScopedClock clock(loaded);
    TeamPageModel model;
    model.load(bears, false);
    ASSERT_TRUE(waitForLoad(model));
    EXPECT_EQ(model.updatedAt(), loaded);
    EXPECT_FALSE(model.isOffline());
    QSignalSpy pageChanges(&model, &PageModelBase::pageChanged);

    clock.set(loaded.addSecs(15));
    runTask(model.refresh(bears));
    EXPECT_EQ(pageChanges.count(), 0);
    EXPECT_EQ(model.updatedAt(), loaded.addSecs(15));

    const QString key = QStringLiteral("/v1/team/nfl/3");
    const Response faults[] = {Response::withStatus(503, R"({"error":"x"})"), Response::drop(),
                               Response::withStatus(200, "<html><body>Gateway</body></html>", "text/html")};
    clock.set(loaded.addSecs(30));
    for (const Response &fault : faults) {
        backend().respond(key, fault);
        runTask(model.refresh(bears));
        // The fault's status labels the failure message, since the three faults share the loop.
        EXPECT_TRUE(model.isOffline()) << fault.status;
        EXPECT_EQ(model.updatedAt(), loaded.addSecs(15)) << fault.status;
        EXPECT_EQ(model.page()->team.name, u"Chicago Bears") << fault.status;
        backend().clearOverrides();
    }
    EXPECT_EQ(pageChanges.count(), 0);

    backend().respond(key, Response::json(minimalTeam("3", "Chicago")), 1);
    runTask(model.refresh(bears));
    EXPECT_FALSE(model.isOffline());
    EXPECT_EQ(model.updatedAt(), loaded.addSecs(30));
    EXPECT_EQ(pageChanges.count(), 1);
    EXPECT_EQ(model.page()->team.name, u"Chicago");
}
