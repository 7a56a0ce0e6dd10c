/*
 * Checks how a rankings document is read: which poll is chosen, how its name falls back, and how
 * each rank entry becomes a TeamRanking with its trend, rank, name, logo and record. RankingsModel
 * is then checked against the FixtureBackend: it loads once unless forced, keeps what it shows
 * through a failed refresh, and tells an empty off-season answer from a failure. Helpers build the
 * JSON text, and onlyEntry puts one rank entry into an AP poll. The model fixture waits on the
 * number of answers to the rankings path, so each load is waited out by its own answer.
 */
#include "BackendTest.h"
#include "ClientRequests.h"

#include "RankingsModel.h"

#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Both the request counts and the backend overrides in the model tests are keyed on this path.
const QString kRankingsPath = QStringLiteral("/api/up/apis/site/v2/sports/football/college-football/rankings");

QJsonObject poll(const char *json)
{
    // Text that is not a JSON object gives an empty QJsonObject, which pollPreference ranks like
    // any poll without names.
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

QByteArray documentWithPolls(const QByteArray &polls)
{
    // polls is comma-joined poll text, placed as-is inside the rankings array.
    return "{\"rankings\": [" + polls + "]}";
}

// A poll with one ranked team, so the choice shows in the result.
QByteArray pollNamed(const char *fields, const char *abbreviation)
{
    // fields is raw key-value text placed before ranks. For example, pollNamed("\"type\": \"ap\"",
    // "AP") gives {"type": "ap", "ranks": [{"current": 1, "team": {"abbreviation": "AP"}}]}.
    return QByteArray("{") + fields + R"(, "ranks": [{"current": 1, "team": {"abbreviation": ")" + abbreviation
        + "\"}}]}";
}

QStringList abbreviations(const QList<TeamRanking> &teams)
{
    QStringList list;
    for (const TeamRanking &team : teams)
        list.append(team.abbr);
    return list;
}

TeamRanking onlyEntry(const char *entry)
{
    // The entry is wrapped in an AP poll, so it is the chosen poll and its entry is the only team.
    const ParsedRankings parsed =
        parseRankings(documentWithPolls(QByteArray(R"({"type": "ap", "ranks": [)") + entry + "]}"));
    EXPECT_EQ(parsed.teams.size(), 1) << entry;
    // value(0) gives a default TeamRanking when parsing made no team, so the caller's checks still
    // run after the size failure is reported.
    return parsed.teams.value(0);
}

class RankingsModelTest : public BackendTest
{
protected:
    void loadAndWait(bool force = false)
    {
        // The answer count is taken before load, so the wait needs an answer to this load and not
        // an earlier one, and it also waits for loading to end. A load(false) that starts no
        // request would time out here, which is why the once-only check calls model.load directly.
        const int before = client.answered(kRankingsPath);
        model.load(force);
        ASSERT_TRUE(waitUntil([&] { return client.answered(kRankingsPath) > before && !model.isLoading(); }));
    }

    int requests() const { return client.made(kRankingsPath); }

    // Declared before the model, so it is constructed before the model can make any request.
    const ClientRequests client;
    RankingsModel model;
};

} // namespace

// 0 is the playoff poll (a type starting "cfp" in any case, or a short name with "Playoff"), and 1
// is AP (type "ap" in any case, or a name such as "Harris Top 25 Apex"). 2 is the coaches poll
// only by type, since a short name "Coaches Poll" alone gives 3. Values that are not strings count
// as absent, and everything else is 3.
TEST(PollPreference, PlayoffThenApThenCoachesThenAnyOther)
{
    const std::pair<const char *, int> cases[] = {
        {R"({"type": "cfp"})", 0},
        {R"({"type": "CFP-final"})", 0},
        {R"({"type": "x", "shortName": "Playoff Committee"})", 0},
        {R"({"type": "ap"})", 1},
        {R"({"type": "AP"})", 1},
        {R"({"type": "x", "name": "Harris Top 25 Apex"})", 1},
        {R"({"type": "coaches"})", 2},
        {R"({"type": "x", "shortName": "Coaches Poll"})", 3},
        {R"({"type": 7, "shortName": 3, "name": "FCS Poll"})", 3},
        {R"({})", 3},
        // The short name wins over the full name even when it says less.
        {R"({"shortName": "", "name": "AP Top 25"})", 3},
    };
    for (const auto &[json, expected] : cases)
        EXPECT_EQ(pollPreference(poll(json)), expected) << json;
}

// The lowest preference wins, and among equals the earlier poll: "Harris Top 25 Apex" (AP2) comes
// before "ap", so AP2 is chosen. A lone poll of rank 3 is still chosen.
TEST(ParseRankings, ChoosesTheFirstPollOfTheBestPreference)
{
    const QByteArray ap = pollNamed(R"("type": "ap", "shortName": "Poll A")", "AP");
    const QByteArray other = pollNamed(R"("type": "fcs", "shortName": "FCS Top 25")", "FCS");
    const QByteArray cfp = pollNamed(R"("type": "cfp", "shortName": "Rankings")", "CFP");
    const QByteArray secondAp = pollNamed(R"("type": "x", "name": "Harris Top 25 Apex")", "AP2");
    const std::pair<QByteArray, const char *> cases[] = {
        {ap + "," + other + "," + cfp, "CFP"},
        {ap + "," + other, "AP"},
        {other + "," + secondAp + "," + ap, "AP2"},
        {other, "FCS"},
    };
    for (const auto &[polls, chosen] : cases)
        EXPECT_EQ(abbreviations(parseRankings(documentWithPolls(polls)).teams), QStringList{chosen}) << polls.toStdString();
}

// A null short name falls back to the full name, and with neither the name is "Top 25". These
// polls have no ranks, so no teams come back.
TEST(ParseRankings, PollNameFallsBackFromShortNameToNameToTop25)
{
    const std::pair<const char *, const char *> cases[] = {
        {R"({"type": "ap", "shortName": "AP Poll", "name": "AP Top 25"})", "AP Poll"},
        {R"({"type": "ap", "shortName": null, "name": "AP Top 25"})", "AP Top 25"},
        {R"({"type": "ap"})", "Top 25"},
    };
    for (const auto &[polls, name] : cases) {
        const ParsedRankings parsed = parseRankings(documentWithPolls(polls));
        EXPECT_EQ(parsed.pollName, QString::fromLatin1(name)) << polls;
        EXPECT_TRUE(parsed.teams.isEmpty());
    }
}

// Up means the current rank is smaller than the previous one (5 to 3). A previous rank of 0, a
// missing one or a string one all make a new entry.
TEST(ParseRankings, TrendsFollowTheMoveSinceThePreviousPoll)
{
    const std::pair<const char *, RankTrend> cases[] = {
        {R"({"current": 3, "previous": 5, "team": {}})", RankTrend::up},
        {R"({"current": 5, "previous": 3, "team": {}})", RankTrend::down},
        {R"({"current": 4, "previous": 4, "team": {}})", RankTrend::same},
        {R"({"current": 7, "previous": 0, "team": {}})", RankTrend::newEntry},
        {R"({"current": 7, "team": {}})", RankTrend::newEntry},
        {R"({"current": 7, "previous": "5", "team": {}})", RankTrend::newEntry},
    };
    for (const auto &[entry, trend] : cases)
        EXPECT_EQ(onlyEntry(entry).trend, trend) << entry;
}

// Only JSON numbers are ranks: 12.7 becomes 12, while a string, a boolean or a missing value gives
// 0. A value beyond int range, such as 1e300, becomes the largest int.
TEST(ParseRankings, RanksAreNumbersCutTowardZero)
{
    const std::pair<const char *, int> cases[] = {
        {R"({"current": 12.0, "team": {}})", 12},
        {R"({"current": 12.7, "team": {}})", 12},
        {R"({"current": "3", "team": {}})", 0},
        {R"({"current": true, "team": {}})", 0},
        {R"({"team": {}})", 0},
        {R"({"current": 1e300, "team": {}})", std::numeric_limits<int>::max()},
    };
    for (const auto &[entry, rank] : cases)
        EXPECT_EQ(onlyEntry(entry).rank, rank) << entry;
}

// The nickname is preferred to shortDisplayName and name, and "logo" is preferred to the first
// entry of "logos". The record comes from recordSummary.
TEST(ParseRankings, ReadsTheTeamWithItsFallbacks)
{
    const TeamRanking full = onlyEntry(R"({"current": 1, "previous": 2, "recordSummary": "13-0", "team": {
        "id": "2483", "abbreviation": "ORE", "nickname": "Oregon", "shortDisplayName": "Ducks", "name": "Oregon Ducks",
        "logo": "https://img.example/ore.png", "logos": [{"href": "https://img.example/other.png"}]}})");
    EXPECT_EQ(full.id, QStringLiteral("2483"));
    EXPECT_EQ(full.abbr, QStringLiteral("ORE"));
    EXPECT_EQ(full.name, QStringLiteral("Oregon"));
    EXPECT_EQ(full.logoURL, QStringLiteral("https://img.example/ore.png"));
    EXPECT_EQ(full.record, QStringLiteral("13-0"));

    // An id that is not a string gives an empty id, a nickname that is not a string falls back to
    // name, and the first logos href is used when there is no logo.
    const TeamRanking sparse = onlyEntry(R"({"current": 2, "team": {"id": 61, "abbreviation": "UGA", "nickname": 5,
        "name": "Georgia Bulldogs", "logos": [{"href": "/img/uga.png"}, {"href": "/img/uga-dark.png"}]}})");
    EXPECT_EQ(sparse.id, QString());
    EXPECT_EQ(sparse.name, QStringLiteral("Georgia Bulldogs"));
    EXPECT_EQ(sparse.logoURL, QStringLiteral("/img/uga.png"));
    EXPECT_EQ(sparse.record, QString());

    // With no name fields the abbreviation becomes the name, and with no logos the logo URL is
    // empty.
    const TeamRanking bare = onlyEntry(R"({"current": 3, "team": {"abbreviation": "TEX"}})");
    EXPECT_EQ(bare.name, QStringLiteral("TEX"));
    EXPECT_EQ(bare.logoURL, QString());
}

// An entry with no team, or with a team that is not an object, is dropped; the rest keep their
// order.
TEST(ParseRankings, EntriesWithoutATeamObjectAreSkipped)
{
    const ParsedRankings parsed = parseRankings(documentWithPolls(R"({"type": "ap", "ranks": [
        {}, {"current": 1}, {"current": 2, "team": "UGA"}, {"current": 3, "team": {"abbreviation": "TEX"}},
        {"current": 4, "team": {"abbreviation": "PSU"}}]})"));
    EXPECT_EQ(abbreviations(parsed.teams), (QStringList{"TEX", "PSU"}));
}

// Besides empty or non-JSON text and a missing, null or empty rankings list, a list holding one
// non-object element ("coaches") yields nothing, even beside a usable AP poll.
TEST(ParseRankings, UnusableDocumentsGiveNothing)
{
    const char *const documents[] = {
        "", "not json", "[]", "{}", R"({"rankings": null})", R"({"rankings": []})",
        R"({"rankings": [{"type": "ap", "ranks": [{"current": 1, "team": {}}]}, "coaches"]})",
    };
    for (const char *document : documents) {
        const ParsedRankings parsed = parseRankings(QByteArray(document));
        EXPECT_EQ(parsed.pollName, QString()) << document;
        EXPECT_TRUE(parsed.teams.isEmpty()) << document;
    }
    // A chosen poll whose ranks are unusable keeps its name.
    const ParsedRankings noRanks = parseRankings(documentWithPolls(R"({"shortName": "AP Poll", "ranks": [{}, 3]})"));
    EXPECT_EQ(noRanks.pollName, QStringLiteral("AP Poll"));
    EXPECT_TRUE(noRanks.teams.isEmpty());
}

// The default answer is a 25-team CFP ranking whose logo URLs are based on the backend's base URL.
// Once loaded, load(false) starts nothing, so isLoading is false straight after it. load(true)
// asks again, which makes two requests.
TEST_F(RankingsModelTest, LoadsThePlayoffRankingOnceUnlessForced)
{
    loadAndWait();
    EXPECT_EQ(model.pollName(), QStringLiteral("CFP Rankings"));
    ASSERT_EQ(model.teams().size(), 25);
    EXPECT_EQ(model.teams().first().rank, 1);
    EXPECT_TRUE(model.teams().first().logoURL.startsWith(baseUrl()));
    EXPECT_TRUE(model.loaded());
    EXPECT_FALSE(model.failed());

    model.load(false);
    EXPECT_FALSE(model.isLoading());
    loadAndWait(true);
    EXPECT_EQ(requests(), 2);
}

// An answer with no polls clears the poll and its teams and sets failed, but the model still
// counts as loaded and holds no failure message. A later load(false) asks again, unlike after a
// good load.
TEST_F(RankingsModelTest, ADocumentWithoutAPollClearsThePollAndIsFetchedAgain)
{
    loadAndWait();
    backend().respond(kRankingsPath, Response::json(R"({"rankings": []})"));
    loadAndWait(true);
    EXPECT_EQ(model.pollName(), QString());
    EXPECT_TRUE(model.teams().isEmpty());
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.loaded());
    // The off-season's answer, not a failure to get one.
    EXPECT_FALSE(model.failure().has_value());

    // Restores the backend's default rankings answer for the next load.
    backend().clearOverrides();
    loadAndWait(false);
    EXPECT_EQ(model.teams().size(), 25);
    EXPECT_FALSE(model.failed());
}

// Every one of these refresh failures keeps the earlier poll and its 25 teams, and failed stays
// false because something is still shown. failure.status labels the case in messages.
TEST_F(RankingsModelTest, AFailedRefreshKeepsThePollOnScreen)
{
    loadAndWait();
    // An error page shaped like a rankings document is still an error.
    const QByteArray lookalike = documentWithPolls(pollNamed(R"("type": "cfp")", "XXX"));
    // So is a 200 answer that is no JSON document at all (a proxy's page).
    const Response failures[] = {Response::withStatus(502, lookalike), Response::drop(), Response::malformedJson(),
                                 Response::empty(),
                                 Response::withStatus(200, "<html><body>Gateway login</body></html>", "text/html")};
    for (const Response &failure : failures) {
        backend().respond(kRankingsPath, failure);
        loadAndWait(true);
        EXPECT_EQ(model.pollName(), QStringLiteral("CFP Rankings")) << failure.status;
        EXPECT_EQ(model.teams().size(), 25) << failure.status;
        EXPECT_FALSE(model.failed()) << failure.status;
    }
}

// Each case uses a new model, so the failure hits a first load: failed is set, loaded stays false,
// no teams are shown and there is a non-empty failure message.
TEST_F(RankingsModelTest, AFailedFirstLoadFailsAndStaysUnloaded)
{
    const Response failures[] = {Response::withStatus(500, documentWithPolls(pollNamed(R"("type": "ap")", "A"))),
                                 Response::withStatus(200, "<html><body>Gateway login</body></html>", "text/html")};
    for (const Response &failure : failures) {
        RankingsModel fresh;
        backend().respond(kRankingsPath, failure);
        fresh.load(false);
        ASSERT_TRUE(waitUntil([&] { return !fresh.isLoading(); }));
        EXPECT_TRUE(fresh.failed()) << failure.status;
        EXPECT_FALSE(fresh.loaded()) << failure.status;
        EXPECT_TRUE(fresh.teams().isEmpty()) << failure.status;
        ASSERT_TRUE(fresh.failure().has_value()) << failure.status;
        EXPECT_FALSE(fresh.failure()->isEmpty()) << failure.status;
    }
}
