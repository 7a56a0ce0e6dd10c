// The summary readers over documents written the way the upstream writes
// them (invented names and numbers, the upstream's own keys and text forms).

#include "GamePenalty.h"
#include "LiveSummary.h"
#include "PregameExtras.h"
#include "ProbablePitcher.h"

#include "JsonDocs.h"

#include <QHash>
#include <QJsonArray>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A batting group as the upstream sends it: each substitute follows the
// player replaced under the same "batOrder", marked "starter": false.
const char *kBattingGroup = R"({"team": {"id": "10"}, "statistics": [{
    "name": "batting",
    "keys": ["hits-atBats", "atBats", "runs", "hits", "RBIs", "homeRuns", "walks", "strikeouts", "avg"],
    "athletes": [
      {"starter": true, "batOrder": 1, "position": {"abbreviation": "CF"},
       "athlete": {"shortName": "D. Okafor"}, "stats": ["1-4", "4", "1", "1", "0", "0", "0", "1", ".281"]},
      {"starter": true, "batOrder": 2, "position": {"abbreviation": "SS"},
       "athlete": {"shortName": "L. Brandt"}, "stats": ["2-4", "4", "0", "2", "1", "0", "0", "0", ".301"]},
      {"starter": true, "batOrder": 3, "position": {"abbreviation": "1B"},
       "athlete": {"shortName": "R. Quist"}, "stats": ["0-3", "3", "0", "0", "0", "0", "1", "2", ".244"]},
      {"starter": true, "batOrder": 4, "position": {"abbreviation": "DH"},
       "athlete": {"shortName": "M. Ferro"}, "stats": ["1-4", "4", "1", "1", "2", "1", "0", "1", ".266"]},
      {"starter": true, "batOrder": 5, "position": {"abbreviation": "3B"},
       "athlete": {"shortName": "T. Vance"}, "stats": ["1-4", "4", "0", "1", "0", "0", "0", "0", ".259"]},
      {"starter": true, "batOrder": 6, "position": {"abbreviation": "LF"},
       "athlete": {"shortName": "C. Ruiz"}, "stats": ["0-2", "2", "0", "0", "0", "0", "0", "1", ".231"]},
      {"starter": false, "batOrder": 6, "position": {"abbreviation": "PR"},
       "athlete": {"shortName": "A. Pike"}, "stats": ["0-0", "0", "1", "0", "0", "0", "0", "0", ".200"]},
      {"starter": true, "batOrder": 7, "position": {"abbreviation": "C"},
       "athlete": {"shortName": "J. Moll"}, "stats": ["0-2", "2", "0", "0", "0", "0", "0", "1", ".212"]},
      {"starter": false, "batOrder": 7, "position": {"abbreviation": "PH"},
       "athlete": {"shortName": "E. Saad"}, "stats": ["1-1", "1", "0", "1", "1", "0", "0", "0", ".250"]},
      {"starter": true, "batOrder": 8, "position": {"abbreviation": "RF"},
       "athlete": {"shortName": "K. Imai"}, "stats": ["1-3", "3", "0", "1", "0", "0", "0", "1", ".270"]},
      {"starter": true, "batOrder": 9, "position": {"abbreviation": "2B"},
       "athlete": {"shortName": "S. Duval"}, "stats": ["0-3", "3", "0", "0", "0", "0", "0", "0", ".238"]}
    ]}, {
    "name": "pitching",
    "keys": ["fullInnings.partInnings", "hits", "runs", "earnedRuns", "walks", "strikeouts", "homeRuns", "ERA"],
    "athletes": [
      {"starter": true, "athlete": {"shortName": "G. Harlan"}, "stats": ["5.1", "6", "3", "3", "2", "7", "1", "3.41"]},
      {"starter": false, "athlete": {"shortName": "P. Okoye"}, "stats": ["0.2", "1", "0", "0", "1", "1", "0", "2.95"]}
    ]}]})";

// Each batting slot keeps only its starter. Substitutes marked "starter": false under the same
// batOrder, at slots 6 and 7, add no row. A row shows batOrder, short name, position and the hits
// column, so slot 2 shows 2 from its "2-4" line.
TEST(UpstreamSummary, BoxLineupKeepsEachSlotsStarterNumberedByItsOrder)
{
    const QList<LineupBatter> batters = parseBoxBatters(doc(kBattingGroup));
    QStringList rows;
    for (const LineupBatter &b : batters)
        rows << QString::number(b.order) + u' ' + b.name + u' ' + b.pos + u' ' + b.h;
    EXPECT_EQ(rows, (QStringList{"1 D. Okafor CF 1", "2 L. Brandt SS 2", "3 R. Quist 1B 0", "4 M. Ferro DH 1",
                                 "5 T. Vance 3B 1", "6 C. Ruiz LF 0", "7 J. Moll C 0", "8 K. Imai RF 1",
                                 "9 S. Duval 2B 0"}));

    // A substitute listed before the starter of its slot does not take it.
    QJsonObject entry = doc(kBattingGroup);
    // Qt JSON containers hold copies, so each level is taken out, edited and written back from the
    // inside out for the change to reach entry.
    QJsonArray groups = entry.value("statistics").toArray();
    QJsonObject batting = groups.at(0).toObject();
    QJsonArray athletes = batting.value("athletes").toArray();
    // Moves the pinch hitter at index 8 ahead of the slot 7 starter at index 7.
    const QJsonValue pinchHitter = athletes.takeAt(8);
    athletes.insert(7, pinchHitter);
    batting.insert("athletes", athletes);
    groups.replace(0, batting);
    entry.insert("statistics", groups);
    const QList<LineupBatter> reordered = parseBoxBatters(entry);
    // There are still nine rows and slot 7 keeps its starter, so the starter flag decides, not the
    // order of the list.
    ASSERT_EQ(reordered.size(), 9);
    EXPECT_EQ(reordered.at(6).name, u"J. Moll");
    EXPECT_EQ(reordered.at(6).order, 7);
}

// Innings pitched is the "fullInnings.partInnings" text as written, for example "5.1" and "0.2".
// er and so come from the earnedRuns and strikeouts columns, and the reliever is listed too.
TEST(UpstreamSummary, InningsPitchedFromFullInnings)
{
    QStringList rows;
    for (const LineupPitcher &p : parseBoxPitchers(doc(kBattingGroup)))
        rows << p.name + u' ' + p.ip + u' ' + p.er + u' ' + p.so;
    EXPECT_EQ(rows, (QStringList{"G. Harlan 5.1 3 7", "P. Okoye 0.2 0 1"}));
}

// In a roster document, batters are the entries with a batOrder, sorted by it. Entries listed as
// 2, 1, 3 come out as 1, 2, 3, and the starting and relief pitchers, having no batOrder, are left
// out.
TEST(UpstreamSummary, RosterStartersByBatOrderBeforeTheFirstPitch)
{
    const QJsonObject roster = doc(R"({"team": {"id": "10"}, "roster": [
        {"starter": true, "batOrder": 2, "position": {"abbreviation": "SS"}, "athlete": {"shortName": "L. Brandt"}},
        {"starter": false, "position": {"abbreviation": "RP"}, "athlete": {"shortName": "P. Okoye"}},
        {"starter": true, "batOrder": 1, "position": {"abbreviation": "CF"}, "athlete": {"shortName": "D. Okafor"}},
        {"starter": true, "position": {"abbreviation": "SP"}, "athlete": {"shortName": "G. Harlan"}},
        {"starter": true, "batOrder": 3, "position": {"abbreviation": "1B"}, "athlete": {"shortName": "R. Quist"}}]})");
    QStringList rows;
    for (const LineupBatter &b : parseRosterBatters(roster))
        rows << QString::number(b.order) + u' ' + b.name;
    EXPECT_EQ(rows, (QStringList{"1 D. Okafor", "2 L. Brandt", "3 R. Quist"}));
}

// The season line comes from statistics.splits.categories. The W and L displayValues join as
// "7-4", and ERA, strikeouts and WHIP are copied from their displayValue text.
TEST(UpstreamSummary, ProbableSeasonLineFromTheSplitsObject)
{
    const auto pitcher = parseProbablePitcher(doc(R"({
        "playerId": "41", "athlete": {"id": "41", "displayName": "Gus Harlan", "shortName": "G. Harlan"},
        "statistics": {"splits": {"categories": [
            {"name": "wins", "abbreviation": "W", "displayValue": "7"},
            {"name": "losses", "abbreviation": "L", "displayValue": "4"},
            {"name": "ERA", "abbreviation": "ERA", "displayValue": "3.41"},
            {"name": "strikeouts", "abbreviation": "K", "displayValue": "118"},
            {"name": "WHIP", "abbreviation": "WHIP", "displayValue": "1.14"}]}}})"));
    ASSERT_TRUE(pitcher);
    EXPECT_EQ(pitcher->record, u"7-4");
    EXPECT_EQ(pitcher->era, u"3.41");
    EXPECT_EQ(pitcher->strikeouts, u"118");
    EXPECT_EQ(pitcher->whip, u"1.14");
}

// For yard categories the figure is the number before "YDS", with the thousands comma kept
// ("1,104"). For other categories it is the first value, so "PTS: 25, REB: 10" gives 25 and a bare
// "2.5" stays whole.
TEST(UpstreamSummary, FootballLeadersFiguresAreTheirYards)
{
    struct Case
    {
        const char *category;
        const char *displayValue;
        const char *figure;
    };
    const Case cases[] = {
        {"Passing Yards", "14/25, 151 YDS, 3 TD", "151"},
        {"Rushing Yards", "15 CAR, 55 YDS", "55"},
        {"Receiving Yards", "2 REC, 40 YDS, 1 TD", "40"},
        {"Receiving Yards", "9 REC, 1,104 YDS, 8 TD", "1,104"},
        // Today's rules still give their value first.
        {"PTS", "PTS: 25, REB: 10", "25"},
        {"Sacks", "2.5", "2.5"},
    };
    for (const Case &c : cases) {
        const QJsonObject leader{{"displayValue", c.displayValue}};
        EXPECT_EQ(leaderValue(leader, QString::fromLatin1(c.category)), QString::fromLatin1(c.figure)) << c.displayValue;
    }
}

// The home chance is the home gameProjection as a fraction (61.5 gives 0.615) when it is present.
// Otherwise it comes from the away side: its teamChanceLoss (58.0 gives 0.58), or with only an
// away gameProjection of 42.0, 1 - 0.42 = 0.58. With neither side given there is no value.
TEST(UpstreamSummary, PregameProjectionGivenForTheAwaySideOnly)
{
    struct Case
    {
        const char *predictor;
        std::optional<double> home;
    };
    const Case cases[] = {
        {R"({"homeTeam": {"id": "10"}, "awayTeam": {"id": "2", "gameProjection": "42.0", "teamChanceLoss": "58.0"}})",
         0.58},
        {R"({"homeTeam": {"id": "10"}, "awayTeam": {"id": "2", "gameProjection": "42.0"}})", 0.58},
        // The home side's own projection still comes first.
        {R"({"homeTeam": {"id": "10", "gameProjection": "61.5"}, "awayTeam": {"id": "2", "teamChanceLoss": "58.0"}})",
         0.615},
        {R"({"homeTeam": {"id": "10"}, "awayTeam": {"id": "2"}})", std::nullopt},
    };
    for (const Case &c : cases) {
        const QJsonObject summary{{"predictor", doc(c.predictor)}};
        const auto home = parseHomeWinPct(summary);
        // The ASSERT stops the case when presence differs, so values are compared only when both
        // exist, within 1e-9 to allow for floating rounding.
        ASSERT_EQ(home.has_value(), c.home.has_value()) << c.predictor;
        if (home) {
            EXPECT_NEAR(*home, *c.home, 1e-9) << c.predictor;
        }
    }
}

// Season type 3 picks the "playoff" series entry. Type 2, or a header without a season, falls back
// to the regular-season entry.
TEST(UpstreamSummary, PlayoffGameShowsThePlayoffSeries)
{
    const char *series = R"("seasonseries": [
        {"type": "season", "title": "Regular Season Series", "summary": "Series tied 2-2"},
        {"type": "playoff", "title": "First Round", "summary": "IND leads series 3-2"}])";
    struct Case
    {
        const char *header;
        const char *shown;
    };
    const Case cases[] = {
        {R"("header": {"season": {"year": 2026, "type": 3}})", "IND leads series 3-2"},
        {R"("header": {"season": {"year": 2026, "type": 2}})", "Series tied 2-2"},
        {R"("header": {})", "Series tied 2-2"},
    };
    for (const Case &c : cases) {
        // Splices the header and series fragments into one JSON object text.
        const QJsonObject summary = doc(QByteArray("{") + c.header + "," + series + "}");
        EXPECT_EQ(parsePregame(summary, "2", "10").series, QString::fromLatin1(c.shown)) << c.header;
    }
}

// A game's drives as the upstream writes its play texts, with the box score's
// penalty row of each team.
TEST(UpstreamSummary, AcceptedFoulsAddUpToTheBoxScorePenaltyRow)
{
    // The box score counts GB 3 fouls for 20 yards and ATL 2 for 16. Plays 101, 105 and 106 are
    // accepted GB fouls of 5, 10 and 5 yards, plays 103 and 104 are ATL fouls of 10 and 6, and
    // play 102 is declined. The team is read from "on GB" or "on GB-player", whether the text says
    // "PENALTY" or "Penalty".
    const QJsonObject summary = doc(R"({
      "header": {"competitions": [{"competitors": [
          {"homeAway": "home", "team": {"id": "1", "abbreviation": "ATL"}},
          {"homeAway": "away", "team": {"id": "9", "abbreviation": "GB"}}]}]},
      "boxscore": {"teams": [
          {"team": {"id": "9", "abbreviation": "GB"},
           "statistics": [{"name": "totalPenaltiesYards", "displayValue": "3-20"}]},
          {"team": {"id": "1", "abbreviation": "ATL"},
           "statistics": [{"name": "totalPenaltiesYards", "displayValue": "2-16"}]}]},
      "drives": {"previous": [{"plays": [
          {"id": "101", "period": {"number": 1}, "clock": {"displayValue": "12:40"},
           "text": "(12:40) PENALTY on GB, Delay of Game, 5 yards, enforced at GB 30 - No Play."},
          {"id": "102", "period": {"number": 1}, "clock": {"displayValue": "9:02"},
           "text": "(9:02) T.Runner up the middle to ATL 41 for 3 yards. Penalty on GB-K.Rusher, Defensive Offside, declined."},
          {"id": "103", "period": {"number": 2}, "clock": {"displayValue": "6:15"},
           "text": "(6:15) PENALTY on ATL-M.Tackle, Offensive Holding, 10 yards, enforced at ATL 35 - No Play."},
          {"id": "104", "period": {"number": 2}, "clock": {"displayValue": "1:58"},
           "text": "(1:58) PENALTY on ATL, Defensive Too Many Men on Field, 6 yards, enforced at ATL 12 - No Play."},
          {"id": "105", "period": {"number": 3}, "clock": {"displayValue": "7:30"},
           "text": "(7:30) J.Passer pass incomplete deep right. PENALTY on GB-D.Corner, Defensive Pass Interference, 10 yards, enforced at GB 44 - No Play."},
          {"id": "106", "period": {"number": 4}, "clock": {"displayValue": "3:11"},
           "text": "(3:11) PENALTY on GB-L.Guard, False Start, 5 yards, enforced at GB 25 - No Play."}]}]}})");
    // Count and yards of accepted fouls per team, kept the way the box score row counts them.
    QHash<QString, std::pair<int, int>> accepted;
    for (const GamePenalty &p : parsePenalties(summary)) {
        // Declined and offsetting fouls are not enforced, so they stay out of the totals; a foul
        // with no yards adds 0.
        if (p.declined || p.offsetting)
            continue;
        auto &row = accepted[p.team];
        row.first += 1;
        row.second += p.yards.value_or(0);
    }
    EXPECT_EQ(accepted.value("GB"), std::make_pair(3, 20));
    EXPECT_EQ(accepted.value("ATL"), std::make_pair(2, 16));
    // All six fouls are returned, the declined one included, so the caller does the filtering.
    EXPECT_EQ(parsePenalties(summary).size(), 6);
}

} // namespace
