/*
 * Tests the golf board's style helpers. shownGolfPlayers caps the list at 25. golfScoreColor
 * colors a total score, and holeColor colors one hole by its score to par. holeRows splits holes
 * into rows of up to nine, and holeFillers says how many blank cells pad a row out to nine.
 */
#include "DarkTheme.h"
#include "GolfStyle.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Holes are numbered from 1, each with par "4" and no score.
QList<GolfHole> holes(int count)
{
    QList<GolfHole> out;
    for (int i = 1; i <= count; ++i)
        out.append({QUuid::createUuid(), i, QStringLiteral("4"), QString()});
    return out;
}

} // namespace

TEST(GolfStyle, ShowsTheFirst25Players)
{
    QList<GolfPlayer> players;
    for (int i = 0; i < 40; ++i) {
        GolfPlayer player;
        player.id = QString::number(i);
        players.append(player);
    }
    const QList<GolfPlayer> shown = shownGolfPlayers(players);
    ASSERT_EQ(shown.size(), 25);
    // The 25 shown are the first 25 in their given order.
    EXPECT_EQ(shown.last().id, QStringLiteral("24"));
    EXPECT_EQ(shownGolfPlayers(players.mid(0, 1)).size(), 1);
}

TEST(GolfStyle, ScoreColours)
{
    const QColor accent(Qt::green);
    const QColor red = DarkTheme::srgb(1.0, 0.4, 0.4);
    EXPECT_EQ(golfScoreColor("-7", accent), accent);
    // Only "E" is white and only a leading minus gets the accent. A plus, a bare number or an
    // empty score is red.
    EXPECT_EQ(golfScoreColor("E", accent), QColor(Qt::white));
    EXPECT_EQ(golfScoreColor("+3", accent), red);
    EXPECT_EQ(golfScoreColor("3", accent), red);
    EXPECT_EQ(golfScoreColor("", accent), red);
}

TEST(GolfStyle, HoleColoursByScoreToPar)
{
    const QColor plain = DarkTheme::white(0.85);
    const QColor gold = DarkTheme::srgb(1.0, 0.83, 0.28);
    const QColor green = DarkTheme::srgb(0.3, 0.85, 0.45);
    const QColor orange = DarkTheme::srgb(1.0, 0.6, 0.25);
    const QColor red = DarkTheme::srgb(0.95, 0.32, 0.32);
    const struct
    {
        const char *toPar;
        QColor colour;
    } cases[] = {
        {"-3", gold}, {"-2", gold}, {"-1", green}, {"E", plain}, {"0", plain}, {"", plain},
        {"+1", orange}, {"1", orange}, {"+2", red}, {"+4", red}, {"X", plain}, {"+", plain},
        {"-", plain}, {" 1", plain}, {"1.5", plain}, {"++2", red},
    };
    for (const auto &c : cases)
        EXPECT_EQ(holeColor(QString::fromLatin1(c.toPar)), c.colour) << c.toPar;
}

TEST(GolfStyle, HoleRowsPadShortRows)
{
    const struct
    {
        int holes;
        QList<int> rows;
        QList<int> fillers;
    } cases[] = {
        {18, {9, 9}, {0, 0}},
        {12, {9, 3}, {0, 6}},
        {9, {9}, {0}},
        {4, {4}, {5}},
        {20, {9, 11}, {0, 0}},
    };
    for (const auto &c : cases) {
        QList<int> rows, fillers;
        for (const QList<GolfHole> &row : holeRows(holes(c.holes))) {
            rows.append(int(row.size()));
            fillers.append(holeFillers(row.size()));
        }
        EXPECT_EQ(rows, c.rows) << c.holes;
        EXPECT_EQ(fillers, c.fillers) << c.holes;
    }
}
