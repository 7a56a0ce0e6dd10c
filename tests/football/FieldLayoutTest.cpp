/*
 * Checks FieldLayout's static placement functions against tables of inputs and expected x
 * positions. Each row gives a ball position, a field width and a side. Every function under test
 * is called with that same row, so one row pins several marks of the drawing at once. Rows cover
 * mid-field, both edges and fields too narrow to hold everything.
 */
#include "FieldLayout.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(FieldLayout, BadgesStandBesideTheBallAndInsideTheField)
{
    struct Case
    {
        const char *name;
        double ballX;
        double width;
        bool home;
        double badge;
        double defender;
        double marker;
    };
    // Away at 200 puts the badge to the left at 108 and the defender to the right at 218, and home
    // at 400 flips them to 408 and 338. The marker sits 24 past the ball unless the edge stops it:
    // 595 + 24 passes 600, so it rests at 570.
    const Case cases[] = {
        {"away, mid-field", 200, 600, false, 108, 218, 224},
        {"home, mid-field", 400, 600, true, 408, 338, 424},
        {"away, ball at the left edge", 10, 600, false, 4, 28, 34},
        {"home, ball at the right edge", 595, 600, true, 512, 533, 570},
        {"home, ball at the left edge", 0, 600, true, 8, 4, 24},
        {"narrow field", 30, 60, false, -28, 12, 30},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(FieldLayout::offenceBadgeX(c.ballX, c.width, c.home), c.badge);
        EXPECT_DOUBLE_EQ(FieldLayout::defenceLogoX(c.ballX, c.width, c.home), c.defender);
        EXPECT_DOUBLE_EQ(FieldLayout::eventMarkerX(c.ballX, c.width), c.marker);
    }
}

TEST(FieldLayout, ScrimmageBandIsOnePointSixYardsAndAtLeastSixPoints)
{
    // 400 points over a 40-yard window is 10 points a yard, so 1.6 yards is 16. At 100 points it
    // would be 4, which is below the six-point floor.
    EXPECT_DOUBLE_EQ(FieldLayout::scrimmageBandWidth(400, 40), 16);
    EXPECT_DOUBLE_EQ(FieldLayout::scrimmageBandWidth(100, 40), 6);
    EXPECT_DOUBLE_EQ(FieldLayout::scrimmageBandWidth(400, 0), 6);
}

TEST(FieldLayout, KickoffGoesTheKickersWay)
{
    // A kickoff's window is 37.8 ... 77.8 with the ball at 65.
    EXPECT_NEAR(FieldLayout::kickSpotX(65, 37.8, 77.8, 40, 500, true), 160, 1e-9);
    // The two directions mirror each other: the ball is (65 − 37.8) / 40 = 0.68 of the way along
    // the window, which lands at 340 kicking left and at 500 − 340 = 160 kicking right.
    EXPECT_NEAR(FieldLayout::kickSpotX(65, 37.8, 77.8, 40, 500, false), 340, 1e-9);
    EXPECT_DOUBLE_EQ(FieldLayout::kickSpotX(200, 37.8, 77.8, 40, 500, false), 500);

    struct Case
    {
        double ballX;
        double width;
        bool right;
        double kicker;
        double receiver;
    };
    const Case cases[] = {
        {160, 500, true, 44, 428},  // the receiver held at width - 72 or beyond
        {340, 500, false, 380, 72}, // the receiver held at 72 or before
        {160, 200, true, 44, 152},  // a narrow field keeps both inside
        {40, 200, false, 80, 4},
    };
    for (const Case &c : cases) {
        EXPECT_DOUBLE_EQ(FieldLayout::kickerBadgeX(c.ballX, c.width, c.right), c.kicker) << c.ballX << " " << c.width;
        EXPECT_DOUBLE_EQ(FieldLayout::receiverLogoX(c.ballX, c.width, c.right), c.receiver)
            << c.ballX << " " << c.width;
    }
    EXPECT_DOUBLE_EQ(FieldLayout::freeKickCapsuleX(20, 500), 6);
    EXPECT_DOUBLE_EQ(FieldLayout::freeKickCapsuleX(560, 500), 420);
}

TEST(FieldLayout, FieldGoalCaptionAndSafetyBadge)
{
    EXPECT_DOUBLE_EQ(FieldLayout::fieldGoalCaptionX(400, 600, true), 232);
    EXPECT_DOUBLE_EQ(FieldLayout::fieldGoalCaptionX(100, 600, true), 6);
    EXPECT_DOUBLE_EQ(FieldLayout::fieldGoalCaptionX(590, 600, true), 422);
    EXPECT_DOUBLE_EQ(FieldLayout::fieldGoalCaptionX(590, 600, false), 225);
    // A safety's goal line at a quarter of the width, then at three quarters.
    EXPECT_DOUBLE_EQ(FieldLayout::safetyBadgeX(150, 600), 164);
    EXPECT_DOUBLE_EQ(FieldLayout::safetyBadgeX(450, 600), 428);
    EXPECT_DOUBLE_EQ(FieldLayout::safetyBadgeX(450, 100), 6);
}
