/*
 * Pins down how a home win fraction becomes a percent text and how WinProbShares divides a bar
 * between the away and home capsules.
 */
#include "WinProbability.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace orvanta;

// Halves round away from zero in both signs: 0.125 is 12.5 and gives 13%, and -0.125 gives -13%.
// The text is not clamped, so 1.3 reads 130%.
TEST(WinProbability, TextRoundsHalvesAwayFromZero)
{
    const struct
    {
        double fraction;
        const char *text;
    } cases[] = {
        {0.125, "13%"}, {0.5, "50%"},   {0.994, "99%"},  {0.996, "100%"}, {0, "0%"},
        {1, "100%"},    {-0.125, "-13%"}, {1.3, "130%"}, {-0.2, "-20%"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(winProbabilityText(c.fraction), QString::fromLatin1(c.text)) << c.fraction;
}

TEST(WinProbability, TextOfValuesNoPercentCanHoldIsStillANumber)
{
    EXPECT_EQ(winProbabilityText(std::nan("")), QStringLiteral("0%"));
    EXPECT_EQ(winProbabilityText(std::numeric_limits<double>::infinity()), QStringLiteral("9223372036854775807%"));
    EXPECT_EQ(winProbabilityText(-1e300), QStringLiteral("-9223372036854775808%"));
}

// Shares are clamped to 0..1 with away equal to 1 - home, and an exact 0.5 counts as favouring
// home.
TEST(WinProbability, SharesClampAndFavourHomeOnAnEvenGame)
{
    const struct
    {
        double homePct;
        double home;
        bool homeFavoured;
    } cases[] = {
        {0.5, 0.5, true}, {0.49, 0.49, false}, {1.3, 1, true}, {-0.2, 0, false}, {0.51, 0.51, true},
    };
    for (const auto &c : cases) {
        const auto shares = WinProbShares::fromHomePct(c.homePct);
        EXPECT_DOUBLE_EQ(shares.home, c.home) << c.homePct;
        EXPECT_DOUBLE_EQ(shares.away, 1 - c.home) << c.homePct;
        EXPECT_EQ(shares.homeFavoured, c.homeFavoured) << c.homePct;
    }
}

TEST(WinProbability, CapsulesAndGapFillTheBarAndNeverGoNegative)
{
    // At 0.5 on a 200-pixel bar each capsule gets 99, leaving 2 for the gap; the lopsided case
    // checks the same sum at 300.
    const auto even = WinProbShares::fromHomePct(0.5);
    EXPECT_DOUBLE_EQ(even.awayWidth(200), 99);
    EXPECT_DOUBLE_EQ(even.homeWidth(200), 99);

    const auto lopsided = WinProbShares::fromHomePct(0.7);
    EXPECT_DOUBLE_EQ(lopsided.awayWidth(300) + lopsided.homeWidth(300) + 2, 300);

    const auto certain = WinProbShares::fromHomePct(1.3);
    EXPECT_DOUBLE_EQ(certain.awayWidth(300), 0);
    EXPECT_DOUBLE_EQ(certain.homeWidth(300), 299);
}
