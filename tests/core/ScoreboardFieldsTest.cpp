/*
 * Tests the readers that pull single fields out of scoreboard JSON. They cover situation and last
 * play, lenient integers, the status note, the last-play team and the power-play team, win
 * probability, odds lines, shots, line scores, rank, probable starter and note headline. Each test
 * walks a table of JSON literals and compares the reader's optional result. The rows pin down
 * which wrong types are rejected and which fallbacks apply in what order.
 */
#include "Json.h"
#include "ScoreboardFields.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

QJsonValue v(const char *json)
{
    return json::parse(QByteArray(json));
}

// Through toObject, input that is valid JSON but not an object becomes an empty QJsonObject, so
// every reader below must cope with missing keys.
QJsonObject o(const char *json)
{
    return v(json).toObject();
}

using L = QLatin1StringView;

} // namespace

// An absent object gives no situation. An empty object gives a situation whose flags are false,
// whose outs are 0 and whose pitcher and batter exist without an athlete.
TEST(ScoreboardFields, EmptySituationKeepsEveryDefault)
{
    EXPECT_FALSE(parseSituation(std::nullopt).has_value());
    const auto s = parseSituation(QJsonObject());
    ASSERT_TRUE(s);
    EXPECT_FALSE(s->onFirst || s->onSecond || s->onThird || s->isRedZone || s->lastPlayScoring);
    EXPECT_EQ(s->outs, 0);
    ASSERT_TRUE(s->pitcher && s->batter);
    EXPECT_FALSE(s->pitcher->athlete || s->batter->athlete);
    EXPECT_FALSE(s->balls || s->strikes || s->downDistanceText || s->possession || s->statusNote || s->awayTimeouts
                 || s->homeTimeouts || s->yardLine || s->possessionText || s->distance || s->down || s->lastPlayText
                 || s->lastPlayType || s->endYardsToEndzone || s->lastPlayTeamID || s->lastPlayStartYTE);
}

// Wrong types drop single fields without failing the whole situation. A numeric onSecond counts as
// false, and a fractional strikes value is dropped, even though distance 7.9 is truncated to 7. A
// string homeTimeouts is dropped, while string yardLine and start yards are parsed. The numeric
// last-play team id becomes the string "2".
TEST(ScoreboardFields, FullSituation)
{
    const auto s = parseSituation(o(R"({"onFirst": true, "onSecond": 1, "onThird": true, "outs": 2, "balls": 3,
        "strikes": 2.5, "pitcher": {"athlete": {"displayName": "Silas Marlow"}}, "batter": {"athlete": {}},
        "downDistanceText": "2nd & 7 at BUF 41", "possession": "2", "awayTimeouts": 3, "homeTimeouts": "2",
        "yardLine": "41", "possessionText": "BUF 41", "distance": 7.9, "down": 2, "isRedZone": true,
        "lastPlay": {"text": "Whitlock pass short left to Odom for 3 yards", "type": {"text": "Pass Reception"},
            "team": {"id": 2}, "start": {"yardsToEndzone": "62"}, "end": {"yardsToEndzone": 59}, "scoringPlay": false}})"));
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->onFirst && !s->onSecond && s->onThird && s->isRedZone);
    EXPECT_EQ(s->outs, 2);
    EXPECT_EQ(s->balls, 3);
    EXPECT_EQ(s->strikes, std::nullopt);
    EXPECT_EQ(s->pitcher->athlete->displayName, QStringLiteral("Silas Marlow"));
    // An empty athlete object leaves the batter without an athlete.
    EXPECT_FALSE(s->batter->athlete);
    EXPECT_EQ(s->homeTimeouts, std::nullopt);
    EXPECT_EQ(s->yardLine, 41);
    EXPECT_EQ(s->distance, 7);
    EXPECT_EQ(s->lastPlayType, QStringLiteral("Pass Reception"));
    EXPECT_EQ(s->lastPlayTeamID, QStringLiteral("2"));
    EXPECT_EQ(s->lastPlayStartYTE, 62);
    EXPECT_EQ(s->endYardsToEndzone, 59);
    EXPECT_EQ(s->statusNote, std::nullopt);
}

// Numbers are truncated toward zero (35.9 gives 35, -35.9 gives -35). A string must be an optional
// sign followed by digits only: leading space, decimals, units, an empty string or a lone sign
// fail. Booleans, null and undefined fail. Values beyond int range, whether 1e30 or a twenty-digit
// string, give nothing rather than wrapping.
TEST(ScoreboardFields, LenientInt)
{
    const struct
    {
        const char *json;
        std::optional<int> expected;
    } cases[] = {
        {"35", 35}, {"35.9", 35}, {"-35.9", -35}, {R"("35")", 35}, {R"("+35")", 35}, {R"("35 yds")", std::nullopt},
        {R"(" 35")", std::nullopt}, {R"("3.5")", std::nullopt}, {R"("")", std::nullopt}, {R"("-")", std::nullopt},
        {"true", std::nullopt}, {"null", std::nullopt}, {"1e30", std::nullopt}, {R"("99999999999999999999")", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lenientInt(v(c.json)), c.expected) << c.json;
    EXPECT_EQ(lenientInt(QJsonValue(QJsonValue::Undefined)), std::nullopt);
}

// The rules are checked in order. A kickoff is found by type in any case or by "kicks off" in the
// text. A good field goal beats safety text. A touchdown leads to PAT, and after a PAT or a
// two-point try the next note is KICKOFF. Text alone never counts as an extra point.
TEST(ScoreboardFields, StatusNoteRulesInOrder)
{
    const struct
    {
        const char *situation;
        std::optional<QString> expected;
    } cases[] = {
        {R"({"lastPlay": {"type": {"text": "KICKOFF"}}})", QStringLiteral("KICKOFF")},
        {R"({"lastPlay": {"text": "Sandoval kicks off 65 yards"}})", QStringLiteral("KICKOFF")},
        {R"({"lastPlay": {"type": {"text": "Field Goal Good"}, "text": "safety"}})", QStringLiteral("FIELD GOAL")},
        {R"({"lastPlay": {"type": {"text": "Passing Touchdown"}}})", QStringLiteral("PAT")},
        {R"({"lastPlay": {"text": "Tackled in the end zone for a SAFETY"}})", QStringLiteral("SAFETY")},
        {R"({"lastPlay": {"type": {"text": "Extra Point Good"}}})", QStringLiteral("KICKOFF")},
        {R"({"lastPlay": {"type": {"text": "Two-Point Conversion"}}})", QStringLiteral("KICKOFF")},
        {R"({"lastPlay": {"type": {"text": "Pass"}, "text": "extra point is good"}})", std::nullopt},
        {R"({"downDistanceText": "1st & 10 at KC 25", "lastPlay": {"type": {"text": "Kickoff"}}})", std::nullopt},
        {R"({"downDistanceText": "", "lastPlay": {"type": {"text": "Kickoff"}}})", QStringLiteral("KICKOFF")},
        {R"({"downDistanceText": 7, "lastPlay": {"type": {"text": "Kickoff"}}})", QStringLiteral("KICKOFF")},
        {R"({"lastPlay": {"type": "Kickoff"}})", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseStatusNote(o(c.situation)), c.expected) << c.situation;
}

// A string id is kept as it stands, and an integral number id is turned into a string. A
// fractional id is ignored in favour of the last path segment of $ref, which drops any query and
// takes the final "teams" segment. A trailing slash, a team given as a string, or a missing team
// give nothing.
TEST(ScoreboardFields, LastPlayTeamAndPowerPlay)
{
    const struct
    {
        const char *situation;
        std::optional<QString> expected;
    } cases[] = {
        {R"({"lastPlay": {"team": {"id": "12", "$ref": "http://x/teams/9"}}})", QStringLiteral("12")},
        {R"({"lastPlay": {"team": {"id": 12}}})", QStringLiteral("12")},
        {R"({"lastPlay": {"team": {"id": 12.5, "$ref": "http://x/teams/9"}}})", QStringLiteral("9")},
        {R"({"lastPlay": {"team": {"$ref": "http://x/v2/teams/12?lang=en&region=us"}}})", QStringLiteral("12")},
        {R"({"lastPlay": {"team": {"$ref": "http://x/teams/abc/teams/34"}}})", QStringLiteral("34")},
        {R"({"lastPlay": {"team": {"$ref": "http://x/teams/"}}})", std::nullopt},
        {R"({"lastPlay": {"team": "12"}})", std::nullopt},
        {R"({"lastPlay": {}})", std::nullopt},
        {R"({})", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(parseLastPlayTeamID(o(c.situation)), c.expected) << c.situation;

    // A power play needs powerPlay to be the boolean true and the team id to be a string. A
    // numeric 1 or a numeric id is rejected.
    EXPECT_EQ(parsePowerPlayTeam(o(R"({"powerPlay": true, "team": {"id": "6"}})")), QStringLiteral("6"));
    EXPECT_EQ(parsePowerPlayTeam(o(R"({"powerPlay": false, "team": {"id": "6"}})")), std::nullopt);
    EXPECT_EQ(parsePowerPlayTeam(o(R"({"powerPlay": 1, "team": {"id": "6"}})")), std::nullopt);
    EXPECT_EQ(parsePowerPlayTeam(o(R"({"powerPlay": true, "team": {"id": 6}})")), std::nullopt);
    EXPECT_EQ(parsePowerPlayTeam(std::nullopt), std::nullopt);
}

// Values above 1 are read as percentages and divided by 100, so 62 gives 0.62 and 1.5 gives 0.015,
// while exactly 1 stays a fraction. Results are clamped to the range 0 to 1. A numeric last-play
// probability overrides the situation value, but a non-numeric one is skipped. The key counts only
// inside a situation object.
TEST(ScoreboardFields, WinProbabilityIsNormalised)
{
    const struct
    {
        const char *competition;
        std::optional<double> expected;
    } cases[] = {
        {R"({"situation": {"homeWinPercentage": 0.62}})", 0.62},
        {R"({"situation": {"homeWinPercentage": 62}})", 0.62},
        {R"({"situation": {"homeWinPercentage": 1}})", 1.0},
        {R"({"situation": {"homeWinPercentage": 1.5}})", 0.015},
        {R"({"situation": {"homeWinPercentage": 250}})", 1.0},
        {R"({"situation": {"homeWinPercentage": -5}})", 0.0},
        {R"({"situation": {"homeWinPercentage": "0.62"}})", std::nullopt},
        {R"({"situation": {"homeWinPercentage": 0.3, "lastPlay": {"probability": {"homeWinPercentage": 0.7}}}})", 0.7},
        {R"({"situation": {"homeWinPercentage": 0.3, "lastPlay": {"probability": {"homeWinPercentage": "x"}}}})", 0.3},
        {R"({"homeWinPercentage": 0.3})", std::nullopt},
        {R"({"situation": []})", std::nullopt},
    };
    for (const auto &c : cases) {
        const auto pct = scoreboardHomeWinPct(o(c.competition));
        // Presence must match before the values are compared; EXPECT_DOUBLE_EQ absorbs rounding
        // from the percentage division.
        ASSERT_EQ(pct.has_value(), c.expected.has_value()) << c.competition;
        if (pct) {
            EXPECT_DOUBLE_EQ(*pct, *c.expected) << c.competition;
        }
    }
}

// Each side takes its close odds, or its open odds when close is empty. The numeric team odds are
// used only when the moneyline block yields neither side: in the second row the away 150 is
// ignored. Numbers are written with a sign and truncated (125.9 gives "+125"), and 0 gives
// nothing. Strings, booleans, an empty list, any entry that is not an object, or odds given as an
// object all give nothing.
TEST(ScoreboardFields, Moneylines)
{
    const std::optional<QString> none;
    const struct
    {
        const char *competition;
        std::optional<QString> away, home;
    } cases[] = {
        {R"({"odds": [{"moneyline": {"away": {"close": {"odds": "+150"}, "open": {"odds": "+140"}},
            "home": {"close": {"odds": ""}, "open": {"odds": "-165"}}}}]})", QStringLiteral("+150"), QStringLiteral("-165")},
        {R"({"odds": [{"moneyline": {"home": {"close": {"odds": "-170"}}}, "awayTeamOdds": {"moneyLine": 150}}]})",
         none, QStringLiteral("-170")},
        {R"({"odds": [{"moneyline": {}, "awayTeamOdds": {"moneyLine": -150}, "homeTeamOdds": {"moneyLine": 130}}]})",
         QStringLiteral("-150"), QStringLiteral("+130")},
        {R"({"odds": [{"awayTeamOdds": {"moneyLine": 0}, "homeTeamOdds": {"moneyLine": 125.9}}]})", none, QStringLiteral("+125")},
        {R"({"odds": [{"awayTeamOdds": {"moneyLine": "-150"}, "homeTeamOdds": {"moneyLine": true}}]})", none, none},
        {R"({"odds": []})", none, none},
        {R"({"odds": [{"awayTeamOdds": {"moneyLine": -150}}, 3]})", none, none},
        {R"({"odds": {"awayTeamOdds": {"moneyLine": -150}}})", none, none},
    };
    for (const auto &c : cases) {
        const Moneylines lines = parseMoneylines(o(c.competition));
        EXPECT_EQ(lines.away, c.away) << c.competition;
        EXPECT_EQ(lines.home, c.home) << c.competition;
    }
}

// The spread is trimmed, and null, "nil" and blank spreads give nothing. A numeric total loses a
// trailing ".0" (220.0 gives "220"). A string total is trimmed, except that "<null>" gives
// nothing. Arrays and objects are rejected for both.
TEST(ScoreboardFields, SpreadAndTotalCleaning)
{
    const std::optional<QString> none;
    const struct
    {
        const char *competition;
        std::optional<QString> spread, total;
    } cases[] = {
        {R"({"odds": [{"details": " BUF -3.5\t", "overUnder": 47.5}]})", QStringLiteral("BUF -3.5"), QStringLiteral("47.5")},
        {R"({"odds": [{"details": null, "overUnder": 44}]})", none, QStringLiteral("44")},
        {R"({"odds": [{"details": "nil", "overUnder": "<null>"}]})", none, none},
        {R"({"odds": [{"details": "  ", "overUnder": " 51 "}]})", none, QStringLiteral("51")},
        {R"({"odds": [{"details": "EVEN", "overUnder": 220.0}]})", QStringLiteral("EVEN"), QStringLiteral("220")},
        {R"({"odds": [{"details": ["KC -3"], "overUnder": {}}]})", none, none},
        {R"({"odds": [{}]})", none, none},
        {R"({})", none, none},
    };
    for (const auto &c : cases) {
        const SpreadAndTotal odds = parseSpreadAndTotal(o(c.competition));
        EXPECT_EQ(odds.spread, c.spread) << c.competition;
        EXPECT_EQ(odds.overUnder, c.total) << c.competition;
    }
}

// A shots-on-goal statistic wins wherever it stands, with the name matched across spellings and
// case. Otherwise a generic shots total is used. A number is truncated (12.7 gives 12), and a
// displayValue string is parsed. An unparseable displayValue passes to the next candidate, as
// "n/a" then 20 shows. A non-object statistic entry voids the whole list.
TEST(ScoreboardFields, ShotsLinesHitsAndErrors)
{
    const struct
    {
        const char *competitor;
        std::optional<int> shots;
    } shotCases[] = {
        {R"({"statistics": [{"name": "saves", "value": 20}, {"name": "shotsTotal", "value": 31}]})", 31},
        {R"({"statistics": [{"name": "SOG", "displayValue": "28"}]})", 28},
        {R"({"statistics": [{"name": "shots", "displayValue": "n/a"}, {"name": "shotsOnGoal", "value": 12.7}]})", 12},
        {R"({"statistics": [{"name": "shots", "displayValue": ""}]})", std::nullopt},
        {R"({"statistics": [{"name": "goals", "value": 3}]})", std::nullopt},
        {R"({"statistics": [{"name": "shots", "value": 3}, 7]})", std::nullopt},
        // The statistic named for shots on goal wins wherever it stands;
        // assists and percentages never count as shots.
        {R"({"statistics": [{"name": "shotAssists", "value": 4}, {"name": "shotsOnTarget", "value": 6},
            {"name": "totalShots", "value": 14}]})", 6},
        {R"({"statistics": [{"name": "totalShots", "value": 14}, {"name": "ShotsOnGoal", "displayValue": "9"}]})", 9},
        {R"({"statistics": [{"name": "shotAssists", "value": 4}, {"name": "shotPct", "value": 0.4},
            {"name": "totalShots", "value": 14}]})", 14},
        {R"({"statistics": [{"name": "shotAssists", "value": 4}, {"name": "blockedShotsPct", "value": 12}]})",
         std::nullopt},
        {R"({"statistics": [{"name": "sog", "displayValue": "n/a"}, {"name": "shots", "value": 20}]})", 20},
    };
    for (const auto &c : shotCases)
        EXPECT_EQ(parseShotsOnGoal(o(c.competitor)), c.shots) << c.competitor;

    // displayValue is preferred and kept even when empty. A number is written as an integer (1.0
    // gives "1"), and an entry with neither gives "0". Any non-object entry empties the whole
    // result.
    EXPECT_EQ(parseLineScores(o(R"({"linescores": [{"displayValue": "2"}, {"value": 1.0}, {"displayValue": ""}, {}]})")),
              QList<QString>({"2", "1", "", "0"}));
    EXPECT_TRUE(parseLineScores(o(R"({"linescores": [{"value": 1}, "x"]})")).isEmpty());
    EXPECT_TRUE(parseLineScores(o(R"({})")).isEmpty());

    // The totals are read leniently, so the string "1" counts and "x" does not.
    const QJsonObject totals = o(R"({"hits": 9, "errors": "1", "runs": "x"})");
    EXPECT_EQ(competitorInt(totals, L("hits")), 9);
    EXPECT_EQ(competitorInt(totals, L("errors")), 1);
    EXPECT_EQ(competitorInt(totals, L("runs")), std::nullopt);
}

// A curated rank is used only from 1 to 25; otherwise the plain rank applies. 26 and 99 fall back,
// and 0 is no rank. The plain rank must be an integral number, so 3.5 and "3" fail.
TEST(ScoreboardFields, RankProbableAndNote)
{
    const struct
    {
        const char *competitor;
        std::optional<int> rank;
    } rankCases[] = {
        {R"({"curatedRank": {"current": 4}, "rank": 9})", 4},
        {R"({"curatedRank": {"current": 26}, "rank": 9})", 9},
        {R"({"curatedRank": {"current": 99}})", std::nullopt},
        {R"({"curatedRank": {"current": 0}, "rank": 0})", std::nullopt},
        {R"({"rank": 25})", 25},
        {R"({"rank": 3.5})", std::nullopt},
        {R"({"rank": "3"})", std::nullopt},
    };
    for (const auto &c : rankCases)
        EXPECT_EQ(parseRank(o(c.competitor)), c.rank) << c.competitor;

    // The last word of shortName is preferred, then the last word of displayName, either on the
    // athlete or on the probable entry itself. An empty shortName gives nothing rather than
    // falling back. A whitespace-only shortName is returned unchanged.
    const std::optional<QString> none;
    const struct
    {
        const char *competitor;
        std::optional<QString> name;
    } probableCases[] = {
        {R"({"probables": [{"athlete": {"shortName": "S. Marlow", "displayName": "Silas Marlow"}}]})", QStringLiteral("Marlow")},
        {R"({"probables": [{"athlete": {"displayName": "Noah Kettering"}}]})", QStringLiteral("Kettering")},
        {R"({"probables": [{"displayName": "Harada"}]})", QStringLiteral("Harada")},
        {R"({"probables": [{"athlete": {"shortName": "", "displayName": "Noah Kettering"}}]})", none},
        {R"({"probables": [{"athlete": {"shortName": "   "}}]})", QStringLiteral("   ")},
        {R"({"probables": []})", none},
        {R"({"probables": [3]})", none},
    };
    for (const auto &c : probableCases)
        EXPECT_EQ(parseProbable(o(c.competitor)), c.name) << c.competitor;

    // Blank headlines and ones containing " vs " or " at " are skipped, even when they also name a
    // round; the first remaining headline is returned trimmed. If every headline is skipped, the
    // result is nothing.
    EXPECT_EQ(parseNoteHeadline(o(R"({"notes": [{"headline": "Oregon vs Ohio State"}, {"headline": " "},
        {"headline": "Rose Bowl vs Ohio State"}, {"headline": "\tCFP Quarterfinal at the Rose Bowl Game "},
        {"headline": "Semifinal"}]})")),
              QStringLiteral("Semifinal"));
    EXPECT_EQ(parseNoteHeadline(o(R"({"notes": [{"type": "event"}, {"headline": " Eastern Conference Semifinal - Game 3 "}]})")),
              QStringLiteral("Eastern Conference Semifinal - Game 3"));
    EXPECT_EQ(parseNoteHeadline(o(R"({"notes": [{"headline": "Bills at Patriots"}]})")), std::nullopt);
}
