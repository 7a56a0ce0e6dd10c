/*
 * Tests the parsing of a game summary into a home win probability, batting lineups and pitcher
 * lists, and the fetch that joins them. The parser tests build JSON by hand with the helpers below
 * and call parseHomeWinPct, parseBoxBatters, parseBoxPitchers, parseRosterBatters, battingOrderKey
 * and parseLineups directly. The LiveSummaryFetch tests go through fetchLiveSummary against the
 * fixture backend. The last test checks how gameSummaryUrl puts the event id into the query.
 * Lineups come from box-score statistics where a side has batters, and otherwise from that side's
 * starting roster, with sides matched to the header's team ids.
 */
#include "LiveSummary.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "GameSummaryRequest.h"
#include "Json.h"
#include "JsonDocs.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
// Reduces batters to their names so a whole lineup compares in one expectation; the overload below
// does the same for pitchers.
QStringList names(const QList<LineupBatter> &batters)
{
    QStringList list;
    for (const auto &b : batters)
        list.append(b.name);
    return list;
}

QStringList names(const QList<LineupPitcher> &pitchers)
{
    QStringList list;
    for (const auto &p : pitchers)
        list.append(p.name);
    return list;
}

// Collects batting orders so renumbering after skipped or reordered entries can be checked in one
// line.
QList<int> orders(const QList<LineupBatter> &batters)
{
    QList<int> list;
    for (const auto &b : batters)
        list.append(b.order);
    return list;
}

// The home competitor has id 10 (NYY) and the away competitor has id 2 (BOS). Their keys come in
// different orders, so lookups must go by key. Only the home entry carries a top-level "id"; the
// away entry has only "team.id".
const char *kHeader = R"("header": {"competitions": [{"competitors": [
    {"id": "10", "homeAway": "home", "team": {"id": "10", "abbreviation": "NYY"}},
    {"team": {"id": "2", "abbreviation": "BOS"}, "homeAway": "away"}]}]})";

// Wraps further top-level members after the header into one object; "rest" must be member text
// without a leading comma.
QByteArray withHeader(const char *rest)
{
    return QByteArray("{") + kHeader + "," + rest + "}";
}

// Builds one athlete entry with position SS. The name is spliced in unescaped, so it must not
// contain quotes. Stats default to an empty array.
QByteArray athlete(const char *shortName, const char *stats = "[]")
{
    return QByteArray(R"({"athlete": {"shortName": ")") + shortName + R"(", "position": {"abbreviation": "SS"}}, "stats": )"
        + stats + "}";
}
} // namespace

// The last winprobability point wins over the predictor: 0.871, not "20". When the last point
// lacks the field, the predictor string "58.3" is used, divided by 100 to give 0.583. A string
// percentage, a non-object last point, a numeric projection, or a projection with a space, a "%"
// or "nan" all give nullopt. Values above 1 are divided by 100: 1.5 becomes 0.015, while 150
// becomes 1.5 and is then clamped to 1.0. A value of -3 is clamped to 0.0, and exactly 1 stays
// 1.0.
TEST(HomeWinPct, ReadsLastPointOrPredictorThenScalesAndClamps)
{
    const struct
    {
        const char *json;
        std::optional<double> pct;
    } cases[] = {
        {R"({"winprobability": [{"homeWinPercentage": 0.2}, {"homeWinPercentage": 0.871}],
             "predictor": {"homeTeam": {"gameProjection": "20"}}})", 0.871},
        {R"({"winprobability": [{"homeWinPercentage": 0.2}, {"playId": "9"}],
             "predictor": {"homeTeam": {"gameProjection": "58.3"}}})", 0.583},
        {R"({"winprobability": [{"homeWinPercentage": "0.6"}]})", std::nullopt},
        {R"({"winprobability": [{"homeWinPercentage": 0.6}, 3]})", std::nullopt},
        {R"({"predictor": {"homeTeam": {"gameProjection": 58.3}}})", std::nullopt},
        {R"({"predictor": {"homeTeam": {"gameProjection": " 58.3"}}})", std::nullopt},
        {R"({"predictor": {"homeTeam": {"gameProjection": "58.3%"}}})", std::nullopt},
        {R"({"predictor": {"homeTeam": {"gameProjection": "nan"}}})", std::nullopt},
        {R"({"predictor": {"homeTeam": {"gameProjection": "62.4"}}})", 0.624},
        {R"({"winprobability": [{"homeWinPercentage": 1}]})", 1.0},
        {R"({"winprobability": [{"homeWinPercentage": 1.5}]})", 0.015},
        {R"({"winprobability": [{"homeWinPercentage": 150}]})", 1.0},
        {R"({"winprobability": [{"homeWinPercentage": -3}]})", 0.0},
        {R"({"winprobability": [{"homeWinPercentage": 0.55}]})", 0.55},
        {R"({"winprobability": []})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto pct = parseHomeWinPct(doc(c.json));
        ASSERT_EQ(pct.has_value(), c.pct.has_value()) << c.json;
        if (pct) {
            EXPECT_DOUBLE_EQ(*pct, *c.pct) << c.json;
        }
    }
}

// Twelve entries, two of them nameless, leave ten named athletes. Only the first nine are kept,
// numbered 1 to 9 by position after the skips. Stats pair with "keys" by index, so the eighth key,
// "stolenBases", has no value.
TEST(Lineups, BoxScoreBattersTakeNineNamedAthletesWithTheirStats)
{
    QByteArray athletes = "[";
    const char *shortNames[] = {"A. One", "", "B. Two", "C. Three", "D. Four", "E. Five", "", "F. Six", "G. Seven",
                                "H. Eight", "I. Nine", "J. Ten"};
    for (const char *name : shortNames)
        athletes += athlete(name, R"(["4", "1", "2", "0", "3", "1", ".312"])") + ",";
    athletes.chop(1);
    athletes += "]";
    const QJsonObject entry = doc(R"({"statistics": [{"name": "batting",
        "keys": ["atBats", "runs", "hits", "walks", "RBIs", "homeRuns", "avg", "stolenBases"],
        "athletes": )" + athletes + "}]}");
    const auto batters = parseBoxBatters(entry);
    EXPECT_EQ(names(batters), QStringList({"A. One", "B. Two", "C. Three", "D. Four", "E. Five", "F. Six", "G. Seven",
                                           "H. Eight", "I. Nine"}));
    EXPECT_EQ(orders(batters), QList<int>({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    const LineupBatter &first = batters.first();
    EXPECT_EQ(first.pos, QStringLiteral("SS"));
    // The stats list runs out before "stolenBases".
    EXPECT_EQ(QStringList({first.ab, first.r, first.h, first.bb, first.rbi, first.hr, first.avg, first.sb}),
              QStringList({"4", "1", "2", "0", "3", "1", ".312", ""}));
}

// "shortName" is the name whenever it is text; an empty one leaves the
// athlete out rather than falling back to "displayName".
TEST(Lineups, NameIsTheShortNameElseTheDisplayName)
{
    // A null or numeric shortName does not count as text, so displayName is used: the numeric 7
    // gives "Dane Four". An athlete with neither name is dropped. Orders are renumbered over the
    // kept athletes only.
    const QJsonObject entry = doc(R"({"statistics": [{"name": "batting", "athletes": [
        {"athlete": {"shortName": "A. One", "displayName": "Avery One"}},
        {"athlete": {"shortName": "", "displayName": "Ghost Name"}},
        {"athlete": {"displayName": "Blake Two"}},
        {"athlete": {"shortName": null, "displayName": "Cole Three"}},
        {"athlete": {"shortName": 7, "displayName": "Dane Four"}},
        {"athlete": {"displayName": ""}}]}]})");
    const auto batters = parseBoxBatters(entry);
    EXPECT_EQ(names(batters), QStringList({"A. One", "Blake Two", "Cole Three", "Dane Four"}));
    EXPECT_EQ(orders(batters), QList<int>({1, 2, 3, 4}));

    // Roster parsing follows the same name rule. The dropped ghost frees slot 1, so Blake Two,
    // listed with battingOrder 2, comes out as order 1.
    const auto starters = parseRosterBatters(doc(R"({"roster": [
        {"starter": true, "battingOrder": 1, "athlete": {"shortName": "", "displayName": "Ghost Name"}},
        {"starter": true, "battingOrder": 2, "athlete": {"displayName": "Blake Two"}}]})"));
    EXPECT_EQ(names(starters), QStringList({"Blake Two"}));
    EXPECT_EQ(orders(starters), QList<int>({1}));
}

// The only group is labelled by "type" as "Pitching", yet it is still recognised: pitchers read
// it, and batters fall back to it because no batting group exists. Its keys lack earned runs, so
// er stays empty.
TEST(Lineups, GroupChoiceByLabel)
{
    const QJsonObject onlyPitching = doc(R"({"statistics": [{"type": "Pitching", "keys": ["inningsPitched", "strikeouts"],
        "athletes": [)" + athlete("W. Colfax", R"(["6.0", "8"])") + "]}]}");
    EXPECT_EQ(names(parseBoxBatters(onlyPitching)), QStringList({"W. Colfax"}));
    const auto pitchers = parseBoxPitchers(onlyPitching);
    ASSERT_EQ(pitchers.size(), 1);
    EXPECT_EQ(pitchers[0].ip, QStringLiteral("6.0"));
    EXPECT_EQ(pitchers[0].so, QStringLiteral("8"));
    EXPECT_EQ(pitchers[0].er, QString());

    // A lone fielding group also feeds batters but never pitchers, so pitchers need a pitching
    // label.
    const QJsonObject fieldingOnly = doc(R"({"statistics": [{"name": "fielding", "keys": [],
        "athletes": [)" + athlete("A. Mercer") + "]}]}");
    EXPECT_EQ(names(parseBoxBatters(fieldingOnly)), QStringList({"A. Mercer"}));
    EXPECT_TRUE(parseBoxPitchers(fieldingOnly).isEmpty());

    // Eight pitchers are listed, but at most six are kept. An empty batting group that is present
    // gives no batters instead of falling back to the pitching group.
    QByteArray many = "[";
    for (int i = 1; i <= 8; ++i)
        many += athlete(QByteArray("P. Arm" + QByteArray::number(i)).constData()) + ",";
    many.chop(1);
    const QJsonObject bullpen = doc(R"({"statistics": [{"name": "batting", "athletes": []},
        {"name": "pitching", "athletes": )" + many + "]}]}");
    EXPECT_EQ(parseBoxPitchers(bullpen).size(), 6);
    EXPECT_TRUE(parseBoxBatters(bullpen).isEmpty());
}

// An integer, a digit string or a "+"-signed digit string gives its value. A fraction, a leading
// space, an empty string, an overflowing string, a missing key or a boolean all give 99.
TEST(Lineups, BattingOrderKey)
{
    const struct
    {
        const char *json;
        qint64 key;
    } cases[] = {
        {R"({"battingOrder": 3})", 3}, {R"({"battingOrder": "3"})", 3},     {R"({"battingOrder": "+4"})", 4},
        {R"({"battingOrder": 3.5})", 99}, {R"({"battingOrder": " 3"})", 99}, {R"({"battingOrder": ""})", 99},
        {R"({"battingOrder": "99999999999999999999"})", 99}, {R"({})", 99}, {R"({"battingOrder": true})", 99},
    };
    for (const auto &c : cases)
        EXPECT_EQ(battingOrderKey(doc(c.json)), c.key) << c.json;
}

// The non-starter is dropped. So is H. Vale, a starter with no battingOrder. The two order-2
// starters keep their roster order, Reid Castellano before W. Brandt, and the list is then
// renumbered 1 to 4. A position may sit on the entry or inside "athlete". Roster batters carry no
// stats.
TEST(Lineups, RosterStartersInBattingOrder)
{
    const QJsonObject entry = doc(R"({"team": {"id": "2"}, "roster": [
        {"starter": true, "battingOrder": 2, "athlete": {"displayName": "Reid Castellano"}, "position": {"abbreviation": "3B"}},
        {"starter": false, "battingOrder": 1, "athlete": {"shortName": "M. Bench"}},
        {"starter": true, "battingOrder": "1", "athlete": {"shortName": "S. Marlow", "position": {"abbreviation": "CF"}}},
        {"starter": true, "athlete": {"shortName": "H. Vale"}},
        {"starter": true, "battingOrder": "3", "athlete": {"shortName": "T. Okafor"}},
        {"starter": true, "battingOrder": 2, "athlete": {"shortName": "W. Brandt"}}]})");
    const auto batters = parseRosterBatters(entry);
    EXPECT_EQ(names(batters), QStringList({"S. Marlow", "Reid Castellano", "W. Brandt", "T. Okafor"}));
    EXPECT_EQ(orders(batters), QList<int>({1, 2, 3, 4}));
    EXPECT_EQ(batters[0].pos, QStringLiteral("CF"));
    EXPECT_EQ(batters[1].pos, QStringLiteral("3B"));
    EXPECT_TRUE(batters[0].ab.isEmpty() && batters[0].avg.isEmpty());
}

// Team 10 is home and has box batters. Team 2 has an empty batting group, so only its batters come
// from the roster, while its pitchers still come from the box. The box entry for team 77 matches
// no side and is ignored.
TEST(Lineups, SidesMatchedByHeaderIdsWithRosterFallbackPerSide)
{
    const QJsonObject summary = doc(withHeader(R"(
        "boxscore": {"players": [
            {"team": {"id": "10"}, "statistics": [{"name": "batting", "keys": ["atBats"], "athletes": [)"
        + athlete("A. Mercer", R"(["3"])") + R"(]},
                {"name": "pitching", "keys": [], "athletes": [)" + athlete("W. Colfax") + R"(]}]},
            {"team": {"id": "2"}, "statistics": [{"name": "batting", "athletes": []},
                {"name": "pitching", "athletes": [)" + athlete("H. Vale") + R"(]}]},
            {"team": {"id": "77"}, "statistics": [{"name": "batting", "athletes": [)" + athlete("X. Stranger") + R"(]}]}]},
        "rosters": [
            {"team": {"id": "10"}, "roster": [{"starter": true, "battingOrder": 1, "athlete": {"shortName": "R. Roster"}}]},
            {"team": {"id": "2"}, "roster": [{"starter": true, "battingOrder": 1, "athlete": {"shortName": "S. Marlow"}}]}])"));
    const Lineups lineups = parseLineups(summary);
    EXPECT_EQ(names(lineups.homeBatters), QStringList({"A. Mercer"}));
    EXPECT_EQ(names(lineups.awayBatters), QStringList({"S. Marlow"}));
    EXPECT_EQ(names(lineups.homePitchers), QStringList({"W. Colfax"}));
    EXPECT_EQ(names(lineups.awayPitchers), QStringList({"H. Vale"}));
}

// A side whose id is unknown is not matched by an entry without an id.
TEST(Lineups, AnEmptyTeamIdNeverMatchesASide)
{
    // Without a header neither side has an id. An entry with an empty id, an entry with no id, and
    // a roster without a team therefore match nothing.
    const QByteArray players = R"("boxscore": {"players": [
        {"team": {"id": "10"}, "statistics": [{"name": "batting", "athletes": [)" + athlete("A. Mercer") + R"(]}]},
        {"team": {"id": ""}, "statistics": [{"name": "batting", "athletes": [)" + athlete("N. Team") + R"(]}]},
        {"statistics": [{"name": "batting", "athletes": [)" + athlete("N. Body") + R"(]}]}]},
        "rosters": [{"roster": [{"starter": true, "battingOrder": 1, "athlete": {"shortName": "R. Nobody"}}]}])";
    const Lineups withoutHeader = parseLineups(doc("{" + players + "}"));
    EXPECT_TRUE(withoutHeader.homeBatters.isEmpty());
    EXPECT_TRUE(withoutHeader.awayBatters.isEmpty());

    // The header gives only the home id. The home side finds A. Mercer, and the away side stays
    // empty even though id-less entries exist.
    const Lineups withoutAwayId = parseLineups(doc(R"({"header": {"competitions": [{"competitors": [
        {"id": "10", "homeAway": "home"}, {"homeAway": "away"}]}]}, )" + players + "}"));
    EXPECT_EQ(names(withoutAwayId.homeBatters), QStringList({"A. Mercer"}));
    EXPECT_TRUE(withoutAwayId.awayBatters.isEmpty());
}

class LiveSummaryFetch : public BackendTest
{
};

TEST_F(LiveSummaryFetch, InProgressBaseballGame)
{
    const ClientRequests requests;
    // The fixture for this event is an in-progress game with box-score stats for both sides.
    const LiveSummary summary = runTask(fetchLiveSummary(Sport::mlb, QStringLiteral("401581204")));
    ASSERT_TRUE(summary.homeWinPct.has_value());
    EXPECT_DOUBLE_EQ(*summary.homeWinPct, 0.634);
    ASSERT_EQ(summary.awayBatters.size(), 9);
    ASSERT_EQ(summary.homeBatters.size(), 9);
    EXPECT_EQ(summary.awayBatters[0].name, QStringLiteral("B. Shawcross"));
    EXPECT_EQ(summary.awayBatters[0].avg, QStringLiteral(".285"));
    EXPECT_EQ(summary.homeBatters[1].name, QStringLiteral("A. Mercer"));
    EXPECT_EQ(summary.homeBatters[1].hr, QStringLiteral("1"));
    EXPECT_EQ(names(summary.awayPitchers), QStringList({"H. Vale", "K. Harada"}));
    EXPECT_EQ(names(summary.homePitchers), QStringList({"W. Colfax"}));
    EXPECT_EQ(summary.homePitchers[0].so, QStringLiteral("7"));

    const QString path = QStringLiteral("/api/up/apis/site/v2/sports/baseball/mlb/summary");
    // Exactly one request goes to the summary path, and it carries the event id as its "event"
    // query.
    EXPECT_EQ(requests.made(path), 1);
    EXPECT_EQ(requests.made(path + QStringLiteral("?event=401581204")), 1);
}

// Before the game starts the box score has no batters, so both lineups come from rosters without
// stats. Pitchers only ever come from the box score, so none are listed.
TEST_F(LiveSummaryFetch, BeforeFirstPitchLineupsComeFromRosters)
{
    const LiveSummary summary = runTask(fetchLiveSummary(Sport::mlb, QStringLiteral("401581230")));
    EXPECT_EQ(summary.awayBatters.size(), 9);
    EXPECT_EQ(summary.homeBatters.size(), 9);
    EXPECT_EQ(summary.homeBatters[2].name, QStringLiteral("N. Brask"));
    EXPECT_TRUE(summary.homeBatters[2].ab.isEmpty());
    EXPECT_TRUE(summary.awayPitchers.isEmpty() && summary.homePitchers.isEmpty());
}

// Win probability is still read for basketball, but lineups and pitchers are only parsed for
// baseball.
TEST_F(LiveSummaryFetch, OtherLeaguesGetNoLineups)
{
    const LiveSummary summary = runTask(fetchLiveSummary(Sport::nba, QStringLiteral("401585690")));
    ASSERT_TRUE(summary.homeWinPct.has_value());
    EXPECT_DOUBLE_EQ(*summary.homeWinPct, 0.412);
    EXPECT_TRUE(summary.awayBatters.isEmpty() && summary.homeBatters.isEmpty());
    EXPECT_TRUE(summary.awayPitchers.isEmpty() && summary.homePitchers.isEmpty());
}

TEST_F(LiveSummaryFetch, FailuresGiveTheEmptyResult)
{
    const QString path = QStringLiteral("/api/up/apis/site/v2/sports/baseball/mlb/summary");
    // Malformed JSON, a top-level array, a JSON null, a dropped connection and an empty body must
    // each give the default-constructed summary.
    const QList<FixtureBackend::Response> faults = {
        FixtureBackend::Response::malformedJson(),
        FixtureBackend::Response::json("[1, 2]"),
        FixtureBackend::Response::json("null"),
        FixtureBackend::Response::drop(),
        FixtureBackend::Response::empty(),
    };
    for (const auto &fault : faults) {
        backend().respond(path, fault);
        const LiveSummary summary = runTask(fetchLiveSummary(Sport::mlb, QStringLiteral("401581204")));
        EXPECT_FALSE(summary.homeWinPct.has_value());
        EXPECT_TRUE(summary.awayBatters.isEmpty() && summary.homeBatters.isEmpty() && summary.homePitchers.isEmpty());
    }
    // An error status is still read: its body is an ordinary summary.
    backend().respond(path, FixtureBackend::Response::json(R"({"winprobability": [{"homeWinPercentage": 0.3}]})", 503));
    // The 503 status does not stop parsing: 0.3 comes straight from the body.
    EXPECT_EQ(runTask(fetchLiveSummary(Sport::mlb, QStringLiteral("1"))).homeWinPct, 0.3);
}

TEST(GameSummaryRequest, AddressEncodesTheEventId)
{
    // The sport picks the path; here college football maps to "football/college-football".
    EXPECT_TRUE(gameSummaryUrl(Sport::cfb, QStringLiteral("401"))
                    .toString()
                    .endsWith(QStringLiteral("/api/up/apis/site/v2/sports/football/college-football/summary?event=401")));
    // Characters that would start a new query pair or a fragment are percent-encoded, so "&", "="
    // and "#" stay inside the event value and the URL has no fragment.
    const QUrl tricky = gameSummaryUrl(Sport::nfl, QStringLiteral("4&x=1#y"));
    EXPECT_EQ(tricky.query(QUrl::FullyEncoded), QStringLiteral("event=4%26x%3D1%23y"));
    EXPECT_TRUE(tricky.fragment().isEmpty());
}
