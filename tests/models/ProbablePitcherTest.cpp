/*
 * Checks how a probable-pitcher entry is read (name, short name, id, headshot, record, ERA,
 * strikeouts, WHIP), how a season-stats document becomes a map of lowercased keys, and how
 * withSeasonStats fills a pitcher's gaps from the backend. The reader tests are tables of JSON
 * text with expected values. Each pitcher is flattened by fields() into one list, so a whole
 * record is compared in one assertion. The fetch tests run against the FixtureBackend from
 * BackendTest and count requests by path with ClientRequests.
 */
#include "ProbablePitcher.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "Json.h"
#include "JsonDocs.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
// Sets only name, id and ERA and leaves every other field empty, so the fetch tests can show which
// fields a fetch fills and which it leaves alone.
ProbablePitcher pitcher(const char *name, const char *athleteID, const char *era = "")
{
    ProbablePitcher p;
    p.name = QString::fromUtf8(name);
    p.athleteID = QString::fromUtf8(athleteID);
    p.era = QString::fromUtf8(era);
    return p;
}

// Expected lists in this file follow this order: name, shortName, athleteID, headshot, record,
// era, strikeouts, whip.
QStringList fields(const ProbablePitcher &p)
{
    return {p.name, p.shortName, p.athleteID, p.headshot, p.record, p.era, p.strikeouts, p.whip};
}
} // namespace

// A nullopt in the fields column means no pitcher is expected. The cases show these rules: the
// name comes from the athlete or from the entry itself. The athlete's id is preferred to playerId
// (36012 over 1), and a numeric playerId is used when there is no athlete id. A headshot may be an
// object with href or a plain string. A short name is the first initial plus the last word ("J.
// Vega"), and a one-word name stays as it is. A blank name is kept, an empty one gives no pitcher,
// and a number is read as its text.
TEST(ProbablePitcherReader, NamesIdsAndHeadshots)
{
    const struct
    {
        const char *json;
        std::optional<QStringList> fields;
    } cases[] = {
        {R"({"athlete": {"displayName": "Wyatt Colfax", "shortName": "W. Colfax", "id": "36012",
             "headshot": {"href": "{{base}}/h/36012.png"}}, "playerId": 1})",
         QStringList{"Wyatt Colfax", "W. Colfax", "36012", "{{base}}/h/36012.png", "", "", "", ""}},
        {R"({"athlete": {"headshot": "{{base}}/h/9.png"}, "displayName": "Juan Carlos de la Vega", "playerId": 41234})",
         QStringList{"Juan Carlos de la Vega", "J. Vega", "41234", "{{base}}/h/9.png", "", "", "", ""}},
        {R"({"athlete": {"displayName": "Ichiro"}})", QStringList{"Ichiro", "Ichiro", "", "", "", "", "", ""}},
        {R"({"athlete": {"displayName": "   "}})", QStringList{"   ", "   ", "", "", "", "", "", ""}},
        {R"({"athlete": {"displayName": ""}, "playerId": "5"})", std::nullopt},
        {R"({"athlete": {"displayName": 7}})", QStringList{"7", "7", "", "", "", "", "", ""}},
    };
    for (const auto &c : cases) {
        const auto pitcher = parseProbablePitcher(doc(c.json));
        // ASSERT rather than EXPECT ends the test at the first presence mismatch, so the
        // dereference of c.fields below only runs when both sides agree.
        ASSERT_EQ(pitcher.has_value(), c.fields.has_value()) << c.json;
        if (pitcher) {
            EXPECT_EQ(fields(*pitcher), *c.fields) << c.json;
        }
    }
}

// A statistic is found by its abbreviation, name or shortDisplayName, and its value comes from
// displayValue or from a numeric value (L 5). Separate wins and losses are joined as "10-5". A
// summary such as "10-5, 3.21 ERA" fills record and ERA. A comma-separated part with letters in it
// is not taken as a record, but "ERA 4.10" still gives the ERA. The first source to give a key
// keeps it, even "-". Nested stats groups are searched. A W-L statistic beats the entry's record,
// which is used only when nothing else makes one (7 wins and no losses).
TEST(ProbablePitcherReader, StatisticsAndSummaryText)
{
    const struct
    {
        const char *name;
        const char *json;
        QStringList record_era_k_whip;
    } cases[] = {
        {"abbreviated wins and losses",
         R"({"statistics": [{"abbreviation": "W", "displayValue": "10"}, {"abbreviation": "L", "value": 5},
             {"name": "ERA", "displayValue": "3.21"}, {"shortDisplayName": "K", "displayValue": "141"},
             {"name": "WHIP", "displayValue": ""}]})",
         {"10-5", "3.21", "141", ""}},
        {"summary text fills record and era",
         R"({"summary": "10-5, 3.21 ERA", "statistics": [{"name": "strikeouts", "displayValue": "88"}]})",
         {"10-5", "3.21", "88", ""}},
        {"a part with letters is no record", R"({"summary": "W 10-5, ERA 4.10"})", {"", "4.10", "", ""}},
        {"first claim keeps the key",
         R"({"statistics": [{"name": "era", "displayValue": "-"}], "stats": [{"name": "era", "displayValue": "2.00"}],
             "athlete": {"displayName": "X Y", "statistics": [{"name": "whip", "displayValue": "1.10"}]}})",
         {"", "-", "", "1.10"}},
        {"nested statistics groups",
         R"({"statistics": [{"name": "season", "stats": [{"name": "wins", "displayValue": "4"},
             {"name": "losses", "displayValue": "2"}]}]})",
         {"4-2", "", "", ""}},
        {"record statistic, then the entry's record",
         R"({"statistics": [{"abbreviation": "W-L", "displayValue": "7-7"}], "record": "1-1"})", {"7-7", "", "", ""}},
        {"entry record when nothing else", R"({"statistics": [{"name": "wins", "displayValue": "7"}], "record": "7-3"})",
         {"7-3", "", "", ""}},
        {"athlete summary", R"({"athlete": {"displayName": "X Y", "summary": "2-0, 1.50 era"}})", {"2-0", "1.50", "", ""}},
    };
    for (const auto &c : cases) {
        QJsonObject entry = doc(c.json);
        // An entry without a name gives no pitcher, so entries with no athlete get a top-level
        // name; without it, the ASSERT below would fail before the statistics are compared.
        if (!entry.contains(QStringLiteral("athlete")))
            entry.insert(QStringLiteral("displayName"), QStringLiteral("Henry Vale"));
        const auto pitcher = parseProbablePitcher(entry);
        ASSERT_TRUE(pitcher.has_value()) << c.name;
        EXPECT_EQ(QStringList({pitcher->record, pitcher->era, pitcher->strikeouts, pitcher->whip}), c.record_era_k_whip)
            << c.name;
    }
}

// The "Pitching" category matches the "pitching" request despite the case, and the batting
// category is skipped although its year is 2026. The latest year wins, and of the two 2026 rows
// the first stays, so a row must have a strictly greater year to replace it. "2025x" reads as no
// year. Both names and labels become lowercased keys. A repeated name takes the later column
// ("wins" is 10, not 9), and an empty name leaves only its label ("k").
TEST(SeasonStats, LatestSeasonOfTheCategory)
{
    const QByteArray body = R"({"categories": [
        {"name": "batting", "names": ["avg"], "statistics": [{"season": {"year": 2026}, "stats": [".100"]}]},
        {"name": "Pitching", "names": ["wins", "ERA", "", "wins"], "labels": ["W", "era", "K", "Dup"],
         "statistics": [
            {"season": {"year": "2024"}, "stats": ["1", "9.00", "3", "1"]},
            {"season": {"year": 2026}, "stats": ["9", "3.48", "141", "10"]},
            {"season": {"year": 2026}, "stats": ["0", "0", "0", "0"]},
            {"season": {"year": "2025x"}, "stats": ["5", "5", "5", "5"]}]}]})";
    const StatMap map = parseSeasonStats(body, QStringLiteral("pitching"));
    EXPECT_EQ(map, StatMap({{"wins", "10"}, {"era", "3.48"}, {"w", "9"}, {"k", "141"}, {"dup", "10"}}));

    // A category named with a prefix is found; an exact name comes first.
    const auto eraOf = [](const char *first, const char *second) {
        return parseSeasonStats(QByteArray(R"({"categories": [{"name": ")") + first
                                    + R"(", "names": ["era"], "statistics": [{"stats": ["1.00"]}]}, {"name": ")" + second
                                    + R"(", "names": ["era"], "statistics": [{"stats": ["2.00"]}]}]})",
                                QStringLiteral("pitching"))
            .value(QStringLiteral("era"));
    };
    // "career-pitching" counts as a pitching category, so the second category's 2.00 is returned
    // rather than the first category's value.
    EXPECT_EQ(eraOf("career-batting", "career-pitching"), QStringLiteral("2.00"));
    // The exact name wins even though it comes after the prefixed one.
    EXPECT_EQ(eraOf("career-pitching", "pitching"), QStringLiteral("2.00"));
    EXPECT_EQ(eraOf("pitchingx", "batting"), QStringLiteral("1.00"));
    // "careerpitching", without the hyphen, is no match, so the first category answers. In the
    // "pitchingx" case the first category answers whether or not it matched.
    EXPECT_EQ(eraOf("batting", "careerpitching"), QStringLiteral("1.00"));

    // No category of that name: the first one; names of another length are ignored.
    EXPECT_EQ(parseSeasonStats(R"({"categories": [{"name": "batting", "names": ["a", "b"], "labels": ["AVG"],
        "statistics": [{"stats": [".250"]}]}]})", QStringLiteral("pitching")),
              StatMap({{"avg", ".250"}}));
    // Empty text, a top-level array, no categories, a category without statistics rows, and a stat
    // that is a number rather than a string all give an empty map.
    for (const char *bad : {"", "[]", R"({"categories": []})", R"({"categories": [{"names": ["w"], "statistics": []}]})",
                            R"({"categories": [{"names": ["w"], "statistics": [{"stats": [3]}]}]})"})
        EXPECT_TRUE(parseSeasonStats(bad, QStringLiteral("pitching")).isEmpty()) << bad;
}

TEST(SeasonStats, SeasonYearAndKeyLists)
{
    // A year is read from an integer or an integer string ("+2025" gives 2025); a fractional
    // number or a season that is not an object gives 0.
    EXPECT_EQ(seasonYear(doc(R"({"season": {"year": 2026}})")), 2026);
    EXPECT_EQ(seasonYear(doc(R"({"season": {"year": "+2025"}})")), 2025);
    EXPECT_EQ(seasonYear(doc(R"({"season": {"year": 2025.5}})")), 0);
    EXPECT_EQ(seasonYear(doc(R"({"season": "2025"})")), 0);
    const StatMap map{{"era", "-"}, {"earned run average", ""}, {"earnedrunaverage", "3.10"}};
    const QStringList keys{"era", "earned run average", "earnedrunaverage"};
    // firstStatValue returns the value of the first key present, even a "-".
    EXPECT_EQ(firstStatValue(keys, map), QStringLiteral("-"));
    // firstSeasonStatValue skips "-" and empty values and goes on to the next key; with no usable
    // value it returns a null QString.
    EXPECT_EQ(firstSeasonStatValue(keys, map), QStringLiteral("3.10"));
    EXPECT_EQ(firstSeasonStatValue({"whip"}, map), QString());
}

class SeasonStatsFetch : public BackendTest
{
};

TEST_F(SeasonStatsFetch, FillsOnlyEmptyFields)
{
    // The "-" ERA and the set short name are not empty, so the fetch must keep them.
    ProbablePitcher vale = pitcher("Henry Vale", "41234", "-");
    vale.shortName = QStringLiteral("H. Vale");
    const ClientRequests requests;
    const ProbablePitcher completed = runTask(withSeasonStats(vale, Sport::mlb));
    // Only the empty record, strikeouts and WHIP change; the headshot stays empty because the
    // stats document gives none. The single request uses the pitcher's id in the athletes path.
    EXPECT_EQ(fields(completed), QStringList({"Henry Vale", "H. Vale", "41234", "", "9-6", "-", "141", "1.21"}));
    EXPECT_EQ(requests.made(QStringLiteral("/api/upweb/apis/common/v3/sports/baseball/mlb/athletes/41234/stats")), 1);

    // The later season's "-" for WHIP is skipped and nothing else has it.
    const ProbablePitcher colfax = pitcher("Wyatt Colfax", "36012");
    EXPECT_EQ(fields(runTask(withSeasonStats(colfax, Sport::mlb))),
              QStringList({"Wyatt Colfax", "", "36012", "", "12-4", "2.95", "188", ""}));
}

// A pitcher with no id comes back unchanged without any request. A dropped connection, malformed
// JSON or a 404 HTML page also leave the pitcher as it was.
TEST_F(SeasonStatsFetch, NoRequestWithoutAnIdAndFailuresKeepThePitcher)
{
    const ProbablePitcher nobody = pitcher("No Id", "");
    const ClientRequests requests;
    EXPECT_EQ(fields(runTask(withSeasonStats(nobody, Sport::mlb))), fields(nobody));
    EXPECT_EQ(requests.made(), 0);

    const ProbablePitcher vale = pitcher("Henry Vale", "41234");
    const QString path = QStringLiteral("/api/upweb/apis/common/v3/sports/baseball/mlb/athletes/41234/stats");
    for (const auto &fault : {FixtureBackend::Response::drop(), FixtureBackend::Response::malformedJson(),
                              FixtureBackend::Response::withStatus(404, "<html/>", "text/html")}) {
        // Overrides the default answer for this path, so each loop pass meets a different fault.
        backend().respond(path, fault);
        EXPECT_EQ(fields(runTask(withSeasonStats(vale, Sport::mlb))), fields(vale));
    }
    // An id that needs encoding stays one path segment.
    runTask(fetchSeasonStats(Sport::cbase, QStringLiteral("12/../34"), QStringLiteral("pitching")));
    EXPECT_EQ(backend().requestLog().last().path,
              QStringLiteral("/api/upweb/apis/common/v3/sports/baseball/college-baseball/athletes/12/../34/stats"));
}
