/*
 * Checks how a game summary document becomes team and player box-score tables. parseTeamStats
 * turns the two teams' statistic lists into labelled away/home rows. buildStatGroups turns one
 * entry's player statistic categories into titled groups with chosen columns. parseStatGroups
 * splits the player entries into the chosen team's groups and the other side's. The fixture-backed
 * tests run fetchGameStats end to end, once against a fixture summary and once against several
 * failing responses.
 */
#include "GameStats.h"

#include "BackendTest.h"
#include "Json.h"
#include "JsonDocs.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
// The en dash the parsers put where a side or a column has no value.
const QString kDash = QStringLiteral("\u2013");

// Joins label, away and home with bars so a whole table can be compared in one expectation.
QStringList rowTexts(const QList<TeamStatRow> &rows)
{
    QStringList texts;
    for (const auto &row : rows)
        texts.append(row.label + u'|' + row.away + u'|' + row.home);
    return texts;
}

QStringList titles(const QList<FBStatGroup> &groups)
{
    QStringList list;
    for (const auto &g : groups)
        list.append(g.title);
    return list;
}
} // namespace

TEST(TeamStats, RowsInTableOrderWithDashForAMissingSide)
{
    // Home repeats firstDowns and has an empty thirdDownEff. Away has a totalYards with no
    // displayValue and a stat with no name.
    const QJsonObject summary = doc(R"({"boxscore": {"teams": [
        {"homeAway": "home", "statistics": [{"name": "turnovers", "displayValue": "2"},
            {"name": "firstDowns", "displayValue": "19"}, {"name": "fumblesLost", "displayValue": "1"},
            {"name": "thirdDownEff", "displayValue": ""}, {"name": "firstDowns", "displayValue": "20"}]},
        {"homeAway": "away", "statistics": [{"name": "firstDowns", "displayValue": "22"},
            {"name": "possessionTime", "displayValue": "31:10"}, {"name": "totalYards"},
            {"name": "thirdDownEff", "displayValue": "6-13"}, {"displayValue": "9"}]}]}})");
    // Rows follow the fixed label table, not document order. fumblesLost has no entry there and
    // gives no row. The home firstDowns reads 20, so a later duplicate replaces an earlier one. A
    // side that lacks the stat shows the dash, but a present empty value stays empty, as in the
    // home 3rd Down cell. totalYards, with no value on either side, gives no row.
    EXPECT_EQ(rowTexts(parseTeamStats(summary)),
              QStringList({"First Downs|22|20", "3rd Down|6-13|", "Turnovers|" + kDash + "|2",
                           "Possession|31:10|" + kDash}));
}

TEST(TeamStats, SidesByPositionWithoutHomeAway)
{
    // Without homeAway the first team is read as away and the last as home, so the middle entry of
    // three goes unused.
    const QJsonObject summary = doc(R"({"boxscore": {"teams": [
        {"statistics": [{"name": "totalYards", "displayValue": "381"}]},
        {"statistics": [{"name": "totalYards", "displayValue": "334"}]},
        {"statistics": [{"name": "totalYards", "displayValue": "12"}]}]}})");
    EXPECT_EQ(rowTexts(parseTeamStats(summary)), QStringList({"Total Yards|381|12"}));
    // An empty away value with nothing at home gives no row.
    EXPECT_TRUE(parseTeamStats(doc(R"({"boxscore": {"teams": [
        {"statistics": [{"name": "turnovers", "displayValue": ""}]}]}})")).isEmpty());
    // No teams at all gives an empty list, not a row of dashes.
    EXPECT_TRUE(parseTeamStats(doc(R"({"boxscore": {"teams": []}})")).isEmpty());
}

TEST(PlayerStats, CategoriesByNameAndColumnsByHeader)
{
    // Receiving appears twice, once spelled "receiving". kickReturns has no category, one receiver
    // has an empty name, and the only defensive athlete has none at all.
    const QJsonObject entry = doc(R"({"statistics": [
        {"name": "Receiving", "labels": ["YDS", "REC", "LONG"], "athletes": [
            {"athlete": {"id": 4241, "displayName": "Grant Kellerman", "jersey": "87"}, "stats": ["96", "8", "28"]},
            {"athlete": {"displayName": ""}, "stats": ["1", "1", "1"]},
            {"athlete": {"id": "4430878", "displayName": "Xavier Lund"}, "stats": ["74"]}]},
        {"name": "receiving", "labels": ["REC"], "athletes": [{"athlete": {"displayName": "Second Group"}, "stats": ["1"]}]},
        {"name": "kickReturns", "labels": ["NO"], "athletes": [{"athlete": {"displayName": "Not Shown"}, "stats": ["2"]}]},
        {"name": "defensive", "labels": ["TOT"], "athletes": [{"athlete": {}, "stats": ["9"]}]},
        {"name": "passing", "labels": ["C/ATT", "YDS", "TD", "INT"], "athletes": [
            {"athlete": {"id": "3139477", "displayName": "Calvin Holloway"}, "stats": ["24/35", "271", "2", "1"]}]}]})");
    const auto groups = buildStatGroups(entry, playerStatCategories());
    // Groups follow the order of playerStatCategories, so PASSING comes first although the
    // document lists it last. Only the first receiving entry is read. DEFENSE is left out because
    // its only athlete drops for lack of a name, and kickReturns gives nothing.
    ASSERT_EQ(titles(groups), QStringList({"PASSING", "RECEIVING"}));
    const FBStatGroup &receiving = groups[1];
    // Columns are picked by header from the category's labels, so REC and YDS swap places and TD
    // still gets a column although the document lacks it.
    EXPECT_EQ(receiving.headers, QStringList({"REC", "YDS", "TD"}));
    // The athlete with an empty display name is dropped, which leaves two rows.
    ASSERT_EQ(receiving.rows.size(), 2);
    // A numeric athlete id comes back as its decimal text.
    EXPECT_EQ(receiving.rows[0].playerID, QStringLiteral("4241"));
    EXPECT_EQ(receiving.rows[0].num, QStringLiteral("87"));
    EXPECT_EQ(receiving.rows[0].cols, QStringList({"8", "96", kDash}));
    // Stats are matched to labels by position: the lone "74" sits under YDS, so REC and TD show
    // the dash. A missing jersey gives an empty number, not a dash.
    EXPECT_EQ(receiving.rows[1].cols, QStringList({kDash, "74", kDash}));
    EXPECT_EQ(receiving.rows[1].num, QString());
}

TEST(PlayerStats, SidesByTeamId)
{
    // Three player entries told apart only by team id. Empty labels and athletes without stats
    // still make groups.
    const QJsonObject summary = doc(R"({"boxscore": {"players": [
        {"team": {"id": "12"}, "statistics": [{"name": "passing", "labels": [], "athletes": [{"athlete": {"displayName": "A"}}]}]},
        {"team": {"id": "2"}, "statistics": [{"name": "rushing", "labels": [], "athletes": [{"athlete": {"displayName": "B"}}]}]},
        {"team": {"id": "9"}, "statistics": [{"name": "kicking", "labels": [], "athletes": [{"athlete": {"displayName": "C"}}]}]}]}})");
    const struct
    {
        const char *teamId;
        QStringList given;
        QStringList other;
    } cases[] = {
        {"2", {"RUSHING"}, {"KICKING"}},
        {"", {"PASSING"}, {"KICKING"}},
        {"77", {}, {"KICKING"}},
    };
    // given holds the groups of the entry whose team id matches. An empty id takes the first
    // entry, and an unknown id gives no groups. In all three cases other holds the last entry's
    // groups.
    for (const auto &c : cases) {
        const auto sides = parseStatGroups(summary, QString::fromLatin1(c.teamId));
        EXPECT_EQ(titles(sides.given), c.given) << c.teamId;
        EXPECT_EQ(titles(sides.other), c.other) << c.teamId;
    }
}

class GameStatsFetch : public BackendTest
{
};

TEST_F(GameStatsFetch, FinalFootballGame)
{
    // The third argument is the team id that picks which side fills teamGroups.
    const GameStats stats = runTask(fetchGameStats(Sport::nfl, QStringLiteral("401547665"), QStringLiteral("12")));
    // All eight team rows come out in the fixed label order with both sides filled.
    EXPECT_EQ(rowTexts(stats.teamRows),
              QStringList({"First Downs|22|19", "Total Yards|381|334", "Passing Yds|262|231", "Rushing Yds|119|103",
                           "3rd Down|6-13|4-11", "Penalties|2-15|3-25", "Turnovers|1|2", "Possession|31:10|28:50"}));
    EXPECT_EQ(titles(stats.teamGroups), QStringList({"PASSING", "RUSHING", "RECEIVING", "KICKING", "DEFENSE",
                                                     "INTERCEPTIONS", "FUMBLES"}));
    // Buffalo's interceptions list no one and one rusher has no name.
    EXPECT_EQ(titles(stats.otherGroups),
              QStringList({"PASSING", "RUSHING", "RECEIVING", "KICKING", "DEFENSE", "FUMBLES"}));
    // The rusher without a name is dropped, so the second group keeps one row.
    EXPECT_EQ(stats.otherGroups[1].rows.size(), 1);
    // Receiving columns come in REC, YDS, TD order, whatever order the fixture's labels use.
    EXPECT_EQ(stats.otherGroups[2].rows[0].cols, QStringList({"6", "82", "0"}));
    EXPECT_EQ(stats.teamGroups[3].rows[0].playerID, QStringLiteral("15683"));
    EXPECT_EQ(stats.teamGroups[3].rows[0].cols, QStringList({"3/3", "3/3", "51", "12"}));
    // A defense column the fixture lacks shows the dash.
    EXPECT_EQ(stats.otherGroups[4].rows[0].cols, QStringList({"11", "7", "0", kDash}));
    EXPECT_EQ(stats.penalties.size(), 7);
}

TEST_F(GameStatsFetch, FailuresGiveFourEmptyLists)
{
    // Each fault is served at the nfl summary endpoint that fetchGameStats requests.
    const QString path = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/summary");
    // A body that is not JSON, a dropped connection and a 404 with a JSON body must all give the
    // same result.
    for (const auto &fault : {FixtureBackend::Response::malformedJson(), FixtureBackend::Response::drop(),
                              FixtureBackend::Response::json(R"({"error": "not found"})", 404)}) {
        backend().respond(path, fault);
        const GameStats stats = runTask(fetchGameStats(Sport::nfl, QStringLiteral("401547665"), QString()));
        // Every kind of failure must leave all four lists empty.
        EXPECT_TRUE(stats.teamRows.isEmpty() && stats.teamGroups.isEmpty() && stats.otherGroups.isEmpty()
                    && stats.penalties.isEmpty());
    }
}
