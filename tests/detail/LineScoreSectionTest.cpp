/*
 * Checks how a game's line score becomes table rows. lineScoreColumns picks the column count, and
 * lineScoreRow pads each side's innings to that count and fills its runs, hits and errors.
 */
#include "LineScoreSection.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(LineScoreRow, FillsPlayedInningsAndDashesMissingHitsAndErrors)
{
    Game g;
    g.awayAbbr = QStringLiteral("NYY");
    g.homeAbbr = QStringLiteral("BOS");
    g.awayScore = QStringLiteral("4");
    g.homeScore = QString();
    g.awayLine = {"1", "0", "3"};
    g.homeLine = {"0", "0"};
    g.awayHits = 7;
    g.awayErrors = 0;
    // The table has nine columns even though the away line has three entries and the home line
    // two, so a short game still fills a full table.
    ASSERT_EQ(lineScoreColumns(g), 9);

    const LineScoreRow away = lineScoreRow(g, true, 9);
    EXPECT_EQ(away.abbr, QStringLiteral("NYY"));
    EXPECT_EQ(away.innings, QStringList({"1", "0", "3", "", "", "", "", "", ""}));
    EXPECT_EQ(away.runs, QStringLiteral("4"));
    EXPECT_EQ(away.hits, QStringLiteral("7"));
    EXPECT_EQ(away.errors, QStringLiteral("0"));

    const LineScoreRow home = lineScoreRow(g, false, 9);
    EXPECT_EQ(home.innings, QStringList({"0", "0", "", "", "", "", "", "", ""}));
    EXPECT_EQ(home.runs, QString());
    // Hits and errors never set on the home side read as an en dash, while its empty score stays
    // empty rather than dashed.
    EXPECT_EQ(home.hits, QStringLiteral("\u2013"));
    EXPECT_EQ(home.errors, QStringLiteral("\u2013"));
}

TEST(LineScoreRow, ExtraInningsWidenTheTable)
{
    Game g;
    for (int i = 0; i < 11; ++i)
        g.awayLine << QStringLiteral("0");
    g.homeLine = g.awayLine;
    g.homeLine.last() = QStringLiteral("1");
    const int columns = lineScoreColumns(g);
    // Eleven innings on each line widen the table past nine columns, and the home side's eleventh
    // inning lands in the last column.
    ASSERT_EQ(columns, 11);
    EXPECT_EQ(lineScoreRow(g, false, columns).innings.last(), QStringLiteral("1"));
}
