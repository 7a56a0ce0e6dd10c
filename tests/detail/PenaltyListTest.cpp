/*
 * Tests the helpers behind the penalty list. groupPenaltiesByQuarter orders flags into quarter
 * groups, quarterTitle names each group, penaltyTally sums one team's flags and yards, and
 * penaltyOutcome picks what a row shows. The grouping and tally tests are parameterised, with each
 * case built from the flag helper. Grouped rows are compared by id against the input positions
 * each group must hold, so both membership and order within a group are checked.
 */
#include "PenaltyList.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Each flag is a five-yard False Start on BUF unless told otherwise; only the quarter, team, yards
// and the two result marks vary.
GamePenalty flag(std::optional<int> quarter, const QString &team = QStringLiteral("BUF"),
                 std::optional<int> yards = 5, bool declined = false, bool offsetting = false)
{
    GamePenalty p;
    p.team = team;
    p.type = QStringLiteral("False Start");
    p.quarter = quarter;
    p.yards = yards;
    p.declined = declined;
    p.offsetting = offsetting;
    return p;
}

struct GroupingCase
{
    // One grouping scenario: the quarters of the input flags, and for each expected group in
    // display order its quarter, title and input positions.
    const char *name;
    QList<std::optional<int>> quarters;              // of the flags, in list order
    QList<std::optional<int>> expectedGroups;        // quarter of each group, top to bottom
    QStringList expectedTitles;                      // empty for the tail
    QList<QList<int>> expectedRows;                  // indexes into the list, per group
};

class PenaltyGrouping : public testing::TestWithParam<GroupingCase>
{
};

TEST_P(PenaltyGrouping, GroupsLatestQuarterFirstWithTheFlagsWithoutAQuarterLast)
{
    const GroupingCase &c = GetParam();
    QList<GamePenalty> penalties;
    for (const auto &q : c.quarters)
        penalties.append(flag(q));

    const QList<PenaltyQuarterGroup> groups = groupPenaltiesByQuarter(penalties);
    ASSERT_EQ(groups.size(), c.expectedGroups.size());
    for (qsizetype g = 0; g < groups.size(); ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(groups[g].quarter, c.expectedGroups[g]);
        // A group without a quarter has no title, which the case writes as an empty string.
        EXPECT_EQ(groups[g].quarter ? quarterTitle(*groups[g].quarter) : QString(), c.expectedTitles[g]);
        QList<QUuid> ids;
        for (const GamePenalty &p : groups[g].rows)
            ids.append(p.id);
        QList<QUuid> expected;
        // Expected positions become the ids of those input flags, so order inside a group is
        // checked as well as membership.
        for (const int i : c.expectedRows[g])
            expected.append(penalties[i].id);
        EXPECT_EQ(ids, expected);
    }
}

// Groups run from the latest quarter down. Quarter 5 and above is titled OT, so two overtime
// periods give two OT groups. Flags in one quarter keep input order, flags without a quarter form
// the last group, and an empty list gives no groups.
INSTANTIATE_TEST_SUITE_P(
    Quarters, PenaltyGrouping,
    testing::Values(
        GroupingCase{"OneThreeFive", {5, 3, 1}, {5, 3, 1}, {"OT", "QUARTER 3", "QUARTER 1"}, {{0}, {1}, {2}}},
        GroupingCase{"TwoOvertimePeriods", {6, 5, 5}, {6, 5}, {"OT", "OT"}, {{0}, {1, 2}}},
        // Grouping does not lean on the reader's order.
        GroupingCase{"UnsortedInput", {1, 4, 1, 2}, {4, 2, 1}, {"QUARTER 4", "QUARTER 2", "QUARTER 1"},
                     {{1}, {3}, {0, 2}}},
        GroupingCase{"NoQuarterTail",
                     {std::nullopt, 2, std::nullopt, 1},
                     {2, 1, std::nullopt},
                     {"QUARTER 2", "QUARTER 1", ""},
                     {{1}, {3}, {0, 2}}},
        GroupingCase{"OnlyFlagsWithoutAQuarter", {std::nullopt}, {std::nullopt}, {""}, {{0}}},
        GroupingCase{"Nothing", {}, {}, {}, {}}),
    [](const testing::TestParamInfo<GroupingCase> &info) { return std::string(info.param.name); });

struct TallyCase
{
    // One tally scenario: the flags, the team abbreviation as the sheet writes it, and the
    // expected count and yards.
    const char *name;
    QList<GamePenalty> penalties;
    const char *abbr;
    PenaltyTally expected;
};

class PenaltyTallies : public testing::TestWithParam<TallyCase>
{
};

TEST_P(PenaltyTallies, CountEveryFlagOnTheTeamWithItsYards)
{
    const TallyCase &c = GetParam();
    EXPECT_EQ(penaltyTally(c.penalties, QString::fromLatin1(c.abbr)), c.expected);
}

// Declined and offsetting flags still count as flags. An offsetting flag without yards adds
// nothing, so NE's four flags total 15 + 5 + 0 + 5 = 25 yards. Other teams' flags are left out
// entirely.
INSTANTIATE_TEST_SUITE_P(
    Summary, PenaltyTallies,
    testing::Values(
        TallyCase{"DeclinedCountsFlagAndYards", {flag(2, "BUF", 10, true)}, "BUF", {1, 10}},
        TallyCase{"OffsettingCountsAFlagWithoutYards", {flag(2, "BUF", std::nullopt, false, true)}, "BUF", {1, 0}},
        TallyCase{"DeclinedAndOffsettingTogether",
                  {flag(1, "NE", 15), flag(1, "NE", 5, true), flag(3, "NE", std::nullopt, false, true),
                   flag(std::nullopt, "NE", 5)},
                  "NE",
                  {4, 25}},
        // The sheet's abbreviation is upper-cased before comparing.
        TallyCase{"LowerCaseAbbreviation", {flag(1, "BUF", 5)}, "buf", {1, 5}},
        TallyCase{"OtherTeamsFlagsLeftOut", {flag(1, "NE", 5), flag(1, "NYJ", 15)}, "BUF", {0, 0}}),
    [](const testing::TestParamInfo<TallyCase> &info) { return std::string(info.param.name); });

// Offsetting beats declined and declined beats yards. Zero yards still counts as a yards outcome;
// only a flag with no yards and neither mark has none.
TEST(PenaltyOutcomeTest, OffsettingWinsOverDeclinedWhichWinsOverYards)
{
    const struct
    {
        GamePenalty penalty;
        PenaltyOutcome expected;
    } cases[] = {
        {flag(1, "BUF", 10, true, true), PenaltyOutcome::offset},
        {flag(1, "BUF", std::nullopt, false, true), PenaltyOutcome::offset},
        {flag(1, "BUF", 10, true), PenaltyOutcome::declined},
        {flag(1, "BUF", 10), PenaltyOutcome::yards},
        {flag(1, "BUF", 0), PenaltyOutcome::yards},
        {flag(1, "BUF", std::nullopt), PenaltyOutcome::none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(penaltyOutcome(c.penalty), c.expected);
}

} // namespace
