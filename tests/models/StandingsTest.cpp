/*
 * Tests how JSON standings are read and how StandingsModel loads them from a fixture backend.
 * standingsInt turns one JSON value into an int. parseStandings turns a document holding a "d"
 * array of groups into DivisionStanding rows. The model tests use BackendTest's backend() to
 * script answers, ClientRequests to count requests made and answered, and waitUntil to poll.
 * Together they check which load wins, when a request is skipped, and what the rows, failed(),
 * failure() and isOffline() show after errors.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Clock.h"

#include "Config.h"
#include "StandingsModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <limits>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Wrapping the text in an array lets bare scalars such as null, 12 or "12" parse as a JSON
// document, and first() takes them back out.
QJsonValue jsonValue(const char *text)
{
    return QJsonDocument::fromJson(QByteArray("[") + text + "]").array().first();
}

// Flattens the rows in division order, then team order, so comparing two lists checks both which
// rows are present and their order.
QStringList teamIds(const QList<DivisionStanding> &divisions)
{
    QStringList ids;
    for (const DivisionStanding &division : divisions)
        for (const TeamStanding &team : division.teams)
            ids.append(team.id);
    return ids;
}

// One division holding one team with id 2. For nfl it parses to the single row id "nfl-East-2",
// which is easy to tell apart from the fixture backend's full league data.
constexpr const char *kEastDocument = R"({"d": [{"name": "East", "teams": [
    {"id": 2, "abbr": "BUF", "name": "Buffalo Bills", "w": 10, "l": 3}]}]})";

class StandingsModelTest : public BackendTest
{
protected:
    // The answered count is taken before load() is called. The wait therefore needs a new answer,
    // not just isLoading() being false, so it cannot pass on the state left by an earlier load.
    void loadAndWait(Sport sport, bool force = false)
    {
        const int before = requests.answered();
        model.load(sport, force);
        ASSERT_TRUE(waitUntil([&] { return requests.answered() > before && !model.isLoading(); }));
    }

    int standingsRequests(const char *code) const
    {
        return requests.made(QStringLiteral("/v1/standings/") + QLatin1String(code));
    }

    StandingsModel model;
    const ClientRequests requests;
};

} // namespace

// Strings count only when the whole text is an optional sign and digits, so " 12", "12 ", "1.5"
// and "12a" give 0. Doubles truncate toward zero (7.9 gives 7, -7.9 gives -7) and clamp at the int
// limits, while an integer text too large for int gives 0. Booleans give 1 or 0, and null, arrays
// and objects give 0.
TEST(StandingsInt, ReadsNumbersBooleansAndStrictIntegerTexts)
{
    const std::pair<const char *, int> cases[] = {
        {"null", 0}, {"12", 12}, {"3.0", 3}, {"7.9", 7}, {"-7.9", -7}, {"true", 1}, {"false", 0},
        {"\"12\"", 12}, {"\"+7\"", 7}, {"\"-3\"", -3}, {"\"\"", 0}, {"\" 12\"", 0}, {"\"12 \"", 0},
        {"\"1.5\"", 0}, {"\"12a\"", 0}, {"\"99999999999999999999\"", 0}, {"[1]", 0}, {"{}", 0},
        {"1e300", std::numeric_limits<int>::max()}, {"-1e300", std::numeric_limits<int>::min()},
    };
    for (const auto &[json, expected] : cases)
        EXPECT_EQ(standingsInt(jsonValue(json)), expected) << json;
    // Undefined cannot come out of JSON parsing, so it is checked directly.
    EXPECT_EQ(standingsInt(QJsonValue(QJsonValue::Undefined)), 0);
}

TEST(ParseStandings, ReadsGroupsAndTeamsInDocumentOrder)
{
    // Relative logo paths are joined onto the configured base URL, so a known base must be set
    // before parsing.
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test"));
    const QList<DivisionStanding> divisions = parseStandings(R"({"d": [
        {"name": "West", "teams": []},
        {"name": "East", "logo": "/img/conf/east.png", "teams": [
            {"id": 12, "abbr": "NE", "name": "New England Patriots", "logo": "/img/i/teamlogos/nfl/500/ne.png",
             "w": "12", "l": 3.0, "pts": null, "pct": 0.8, "gb": "-", "strk": "W4", "seed": "2"},
            {"abbr": "NYJ", "logo": "https://cdn.example/nyj.png", "w": 4, "l": 9, "t": 1, "otl": 2, "pts": 10}
        ]},
        {"teams": [{"id": "BUF", "logo": ""}]}
    ]})", Sport::nfl);
    // Reset right after parsing, before any ASSERT can return early, so the test base URL cannot
    // leak into later tests.
    Config::resetForTesting();

    // The "West" group has an empty teams array and is dropped, so three groups give two
    // divisions.
    ASSERT_EQ(divisions.size(), 2);
    const DivisionStanding &east = divisions[0];
    EXPECT_EQ(east.name, QStringLiteral("East"));
    EXPECT_EQ(east.logoURL, QStringLiteral("http://backend.test/img/conf/east.png"));
    ASSERT_EQ(east.teams.size(), 2);

    const TeamStanding &ne = east.teams[0];
    // The row id is sport, division name and team id joined by dashes: "nfl" + "East" + "12".
    EXPECT_EQ(ne.id, QStringLiteral("nfl-East-12"));
    EXPECT_EQ(ne.teamID, QStringLiteral("12"));
    EXPECT_EQ(ne.abbr, QStringLiteral("NE"));
    EXPECT_EQ(ne.name, QStringLiteral("New England Patriots"));
    EXPECT_EQ(ne.logoURL, QStringLiteral("http://backend.test/img/i/teamlogos/nfl/500/ne.png"));
    // "12" as text and 3.0 as a double both read the same way standingsInt reads them.
    EXPECT_EQ(ne.wins, 12);
    EXPECT_EQ(ne.losses, 3);
    EXPECT_EQ(ne.ties, 0);
    // A "pts" key that is present but null gives a points value of 0, while a missing key leaves
    // points empty (see the unnamed division below).
    EXPECT_EQ(ne.points, 0);
    // A numeric "pct" of 0.8 yields an empty winPct; only text is taken for this field.
    EXPECT_EQ(ne.winPct, QString());
    EXPECT_EQ(ne.gamesBehind, QStringLiteral("-"));
    EXPECT_EQ(ne.streak, QStringLiteral("W4"));
    EXPECT_EQ(ne.seed, 2);

    const TeamStanding &nyj = east.teams[1];
    // With no "id" key, teamID is empty and the row id ends with the division name followed by a
    // dash.
    EXPECT_EQ(nyj.teamID, QString());
    EXPECT_EQ(nyj.id, QStringLiteral("nfl-East-"));
    // A logo that is already an absolute URL is kept as it is.
    EXPECT_EQ(nyj.logoURL, QStringLiteral("https://cdn.example/nyj.png"));
    EXPECT_EQ(nyj.ties, 1);
    EXPECT_EQ(nyj.otLosses, 2);
    EXPECT_EQ(nyj.points, 10);
    EXPECT_FALSE(nyj.seed.has_value());

    const DivisionStanding &unnamed = divisions[1];
    EXPECT_EQ(unnamed.name, QString());
    EXPECT_EQ(unnamed.logoURL, QString());
    // The missing division name leaves the middle part empty, giving "nfl--BUF". An empty logo
    // stays empty instead of becoming the bare base URL.
    EXPECT_EQ(unnamed.teams.first().id, QStringLiteral("nfl--BUF"));
    EXPECT_EQ(unnamed.teams.first().logoURL, QString());
    EXPECT_FALSE(unnamed.teams.first().points.has_value());
    EXPECT_NE(east.id, unnamed.id);
}

TEST(ParseStandings, EveryReadingMakesNewDivisionIdentities)
{
    const QByteArray document = kEastDocument;
    // Division ids differ between two parses of the same text, so they do not come from the
    // content. Team ids depend only on sport, division name and team id, and so stay stable.
    EXPECT_NE(parseStandings(document, Sport::nfl).first().id, parseStandings(document, Sport::nfl).first().id);
    EXPECT_EQ(parseStandings(document, Sport::soccer).first().teams.first().id, QStringLiteral("soccer-East-2"));
}

TEST(ParseStandings, UnusableDocumentsGiveNoDivisions)
{
    // One bad element rejects the whole document: a group that is not an object, a team that is
    // not an object, or a group with no teams key. A group whose teams array is empty is only
    // skipped.
    const char *const documents[] = {
        "", "not json", "[]", "null", "{}", R"({"d": null})", R"({"d": {}})", R"({"d": []})",
        R"({"d": [{"name": "East", "teams": [{"id": 1}]}, "West"]})",
        R"({"d": [{"name": "East", "teams": [{"id": 1}, 2]}]})",
        R"({"d": [{"name": "East"}]})",
    };
    for (const char *document : documents)
        EXPECT_TRUE(parseStandings(QByteArray(document), Sport::nfl).isEmpty()) << document;
}

TEST_F(StandingsModelTest, LoadsEveryLeagueWithStandingsFromItsBackendPath)
{
    struct Case
    {
        Sport sport;
        const char *code;
        int divisions;
        int teams;
    };
    // Expected division and team counts per league in the fixture backend data. Each league also
    // has to be fetched from its own path exactly once.
    const Case cases[] = {{Sport::nfl, "nfl", 8, 32}, {Sport::cfb, "cfb", 4, 32}, {Sport::mlb, "mlb", 6, 30},
                          {Sport::nba, "nba", 2, 30}, {Sport::nhl, "nhl", 4, 32}, {Sport::mls, "mls", 2, 30}};
    for (const Case &c : cases) {
        loadAndWait(c.sport);
        EXPECT_EQ(standingsRequests(c.code), 1) << c.code;
        EXPECT_EQ(model.divisions().size(), c.divisions) << c.code;
        EXPECT_EQ(teamIds(model.divisions()).size(), c.teams) << c.code;
        EXPECT_FALSE(model.failed()) << c.code;
        // Row ids start with the league code, which shows each league's rows replaced the previous
        // league's rows.
        EXPECT_TRUE(teamIds(model.divisions()).first().startsWith(QLatin1String(c.code))) << c.code;
    }
    // The last league loaded is MLS: draws are ties and every team has points.
    for (const DivisionStanding &division : model.divisions())
        for (const TeamStanding &team : division.teams)
            EXPECT_EQ(team.points, 3 * team.wins + team.ties) << team.id.toStdString();
}

TEST_F(StandingsModelTest, HockeyStandingsCarryOvertimeLossesAndPoints)
{
    loadAndWait(Sport::nhl);
    ASSERT_FALSE(model.divisions().isEmpty());
    const TeamStanding &leader = model.divisions().first().teams.first();
    EXPECT_GT(leader.otLosses, 0);
    // Hockey points are two per win plus one per overtime loss, checked on the first team of the
    // first division.
    EXPECT_EQ(leader.points, 2 * leader.wins + leader.otLosses);
}

TEST_F(StandingsModelTest, OnlyTheLatestLoadIsApplied)
{
    // The nfl answer is delayed 300 ms so that it arrives after the nba answer. Waiting for both
    // answers then shows that the stale nfl answer neither replaced the rows nor left loading on.
    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::json(kEastDocument).delayed(300));
    model.load(Sport::nfl);
    model.load(Sport::nba);
    ASSERT_TRUE(waitUntil([&] { return requests.answered() == 2; }));

    EXPECT_EQ(model.loadedSport(), Sport::nba);
    EXPECT_TRUE(teamIds(model.divisions()).first().startsWith(QLatin1String("nba-")));
    EXPECT_FALSE(model.isLoading());
    EXPECT_FALSE(model.failed());
}

TEST_F(StandingsModelTest, ALeagueWithoutStandingsEmptiesTheModelWithoutARequest)
{
    loadAndWait(Sport::nfl);
    ASSERT_FALSE(model.divisions().isEmpty());
    const int made = requests.made();

    model.load(Sport::soccer);
    // The switch takes effect at once, with no wait: no rows, no failure, and the sport recorded.
    EXPECT_TRUE(model.divisions().isEmpty());
    EXPECT_FALSE(model.failed());
    EXPECT_EQ(model.loadedSport(), Sport::soccer);
    // A request the soccer load set going would have been made before the
    // next league's answer is back.
    loadAndWait(Sport::nba);
    // Exactly one more request, which is nba's, proves the soccer load sent none.
    EXPECT_EQ(requests.made(), made + 1);
}

TEST_F(StandingsModelTest, SwitchingToALeagueWithoutStandingsMidRequestEndsLoading)
{
    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::json(kEastDocument).delayed(200));
    model.load(Sport::nfl);
    EXPECT_TRUE(model.isLoading());

    model.load(Sport::pga);
    // Switching to a league without standings ends loading at once. The later nfl answer then
    // neither restarts loading nor fills in rows.
    EXPECT_FALSE(model.isLoading());
    ASSERT_TRUE(waitUntil([&] { return requests.answered() == 1; }));
    EXPECT_FALSE(model.isLoading());
    EXPECT_TRUE(model.divisions().isEmpty());
    EXPECT_EQ(model.loadedSport(), Sport::pga);
}

TEST_F(StandingsModelTest, HeldStandingsAreShownAgainUnlessForced)
{
    loadAndWait(Sport::nfl);
    // A second non-forced load of the league already held asks for nothing, so loading stays
    // false.
    model.load(Sport::nfl);
    EXPECT_FALSE(model.isLoading());

    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::json(kEastDocument).delayed(150));
    const QStringList before = teamIds(model.divisions());
    model.load(Sport::nfl, true);
    EXPECT_TRUE(model.isLoading());
    // A forced load keeps the old rows visible while the new answer is pending.
    EXPECT_EQ(teamIds(model.divisions()), before);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // One request for the first load and one for the forced: the held
    // standings shown again asked for none, at once or by the time the
    // forced answer was back.
    EXPECT_EQ(standingsRequests("nfl"), 2);
    EXPECT_EQ(teamIds(model.divisions()), QStringList{"nfl-East-2"});
}

TEST_F(StandingsModelTest, ALeagueSwitchClearsTheOldRowsAtOnce)
{
    loadAndWait(Sport::nfl);
    backend().respond(QStringLiteral("/v1/standings/nhl"), Response::json(kEastDocument).delayed(150));
    QSignalSpy changed(&model, &StandingsModel::divisionsChanged);
    model.load(Sport::nhl);
    // The switch to a league not loaded before clears the rows synchronously and emits exactly one
    // divisionsChanged.
    EXPECT_TRUE(model.divisions().isEmpty());
    EXPECT_EQ(changed.size(), 1);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(teamIds(model.divisions()), QStringList{"nhl-East-2"});
}

TEST_F(StandingsModelTest, AFailedRefreshKeepsTheRowsWithoutAFailure)
{
    loadAndWait(Sport::nfl);
    const QStringList rows = teamIds(model.divisions());
    // An error page that happens to look like standings is still an error.
    // So is a 200 answer that is no JSON document at all (a proxy's page).
    const Response failures[] = {Response::withStatus(500, kEastDocument), Response::withStatus(404), Response::drop(),
                                 Response::malformedJson(), Response::empty(),
                                 Response::withStatus(200, "<html><body>Gateway login</body></html>", "text/html")};
    for (const Response &failure : failures) {
        backend().respond(QStringLiteral("/v1/standings/nfl"), failure);
        loadAndWait(Sport::nfl, true);
        // On a forced refresh, every kind of failure, including error statuses that carry a
        // standings body, leaves the earlier rows in place and failed() false.
        EXPECT_EQ(teamIds(model.divisions()), rows) << failure.status;
        EXPECT_FALSE(model.failed()) << failure.status;
    }
}

TEST_F(StandingsModelTest, AFailureWithNothingShownSetsTheFailedFlag)
{
    const Response failures[] = {Response::withStatus(503, kEastDocument), Response::drop()};
    for (const Response &failure : failures) {
        // A new model for each case makes sure no rows are shown, which is the condition for
        // failed() to turn on.
        StandingsModel fresh;
        backend().respond(QStringLiteral("/v1/standings/mlb"), failure);
        fresh.load(Sport::mlb);
        ASSERT_TRUE(waitUntil([&] { return !fresh.isLoading(); }));
        EXPECT_TRUE(fresh.failed()) << failure.status;
        EXPECT_TRUE(fresh.divisions().isEmpty());
        // The board says why: the status, or the transport's own words.
        ASSERT_TRUE(fresh.failure().has_value()) << failure.status;
        if (failure.status == 503)
            EXPECT_EQ(*fresh.failure(), QStringLiteral("HTTP 503"));
        else
            EXPECT_FALSE(fresh.failure()->isEmpty());
    }
}

// A league shown again brings back its rows at once, with their age; they
// stay through a failed load, which marks them offline, and are asked for
// again until an answer replaces them.
TEST_F(StandingsModelTest, ALeagueShownAgainKeepsItsRowsAndTheirAgeThroughAFailedLoad)
{
    const QDateTime start(QDate(2026, 12, 15), QTime(19, 42), QTimeZone::utc());
    // ScopedClock fixes the time that updatedAt() records. It is moved on an hour before nhl
    // loads, so the age of the nfl rows can be told apart from later loads.
    ScopedClock clock(start);
    loadAndWait(Sport::nfl);
    const QStringList nfl = teamIds(model.divisions());
    EXPECT_EQ(model.updatedAt(), start);
    clock.set(start.addSecs(3600));
    loadAndWait(Sport::nhl);
    ASSERT_NE(teamIds(model.divisions()), nfl);

    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::drop());
    model.load(Sport::nfl);
    // The held nfl rows and their original time come back at once, before the dropped request
    // fails.
    EXPECT_EQ(teamIds(model.divisions()), nfl);
    EXPECT_EQ(model.updatedAt(), start);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(teamIds(model.divisions()), nfl);
    EXPECT_FALSE(model.failed());
    EXPECT_TRUE(model.isOffline());
    EXPECT_EQ(model.updatedAt(), start);

    // Offline rows are not held as loaded: the same league is asked again.
    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::json(kEastDocument));
    // A non-forced load of the same league still sends a request here because the rows are
    // offline. The new answer takes the clock's current time.
    loadAndWait(Sport::nfl);
    EXPECT_EQ(teamIds(model.divisions()), QStringList{"nfl-East-2"});
    EXPECT_FALSE(model.failure().has_value());
    EXPECT_FALSE(model.isOffline());
    EXPECT_EQ(model.updatedAt(), start.addSecs(3600));

    // Left offline and shown again, they are still offline until answered.
    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::drop());
    loadAndWait(Sport::nfl, true);
    ASSERT_TRUE(model.isOffline());
    // Offline is kept per league: nhl's rows are not offline. Returning to nfl brings back its
    // offline mark until the delayed answer arrives.
    loadAndWait(Sport::nhl);
    EXPECT_FALSE(model.isOffline());
    backend().respond(QStringLiteral("/v1/standings/nfl"), Response::json(kEastDocument).delayed(200));
    model.load(Sport::nfl);
    EXPECT_TRUE(model.isOffline());
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_FALSE(model.isOffline());
}

// A document that parses but holds no standings clears the rows and sets failed(). failure() stays
// empty, unlike HTTP or transport errors, which keep the rows.
TEST_F(StandingsModelTest, ADocumentWithoutStandingsEmptiesTheRowsAndFails)
{
    loadAndWait(Sport::nfl);
    for (const char *document : {"{}", R"({"d": 3})"}) {
        backend().respond(QStringLiteral("/v1/standings/nfl"), Response::json(document));
        loadAndWait(Sport::nfl, true);
        EXPECT_TRUE(model.divisions().isEmpty()) << document;
        EXPECT_TRUE(model.failed()) << document;
        // An answer, not a failure to get one.
        EXPECT_FALSE(model.failure().has_value()) << document;
    }
}
