/*
 * Computes the x of each field marker and badge, mostly by shifting a fixed offset from the ball
 * and clamping the result into the field with clampLowFirst.
 */
#include "FieldLayout.h"

#include <algorithm>

namespace orvanta::FieldLayout {

namespace {

// Low bound first, then the high one, so a field too narrow for the piece
// puts it at the high bound.
double clampLowFirst(double value, double low, double high)
{
    // For value 50, low 4 and high 2 (a field 90 wide for an 88-point bound): max gives 50, then
    // min gives 2.
    return std::min(std::max(value, low), high);
}

} // namespace

double offenceBadgeX(double ballX, double width, bool homeHasBall)
{
    // Home with the ball puts the badge 8 points right of the ball, otherwise 92 left; for ball
    // 100, width 400, away: 8, inside 4..312.
    return clampLowFirst(homeHasBall ? ballX + 8 : ballX - 92, 4, width - 88);
}

double defenceLogoX(double ballX, double width, bool homeHasBall)
{
    return clampLowFirst(homeHasBall ? ballX - 62 : ballX + 18, 4, width - 48);
}

double scrimmageBandWidth(double width, double windowSpan)
{
    // Points per yard times 1.6: width 400 over span 40 gives 16; a span of zero or less gives the
    // 6-point floor.
    return windowSpan > 0 ? std::max(width / windowSpan * 1.6, 6.0) : 6.0;
}

double eventMarkerX(double ballX, double width)
{
    return clampLowFirst(ballX + 24, 6, width - 30);
}

double kickSpotX(double ballSpot, double lo, double hi, double span, double width, bool kicksRight)
{
    if (span <= 0)
        return 0;
    // Measured from hi when kicking right, from lo otherwise; the clamp puts a spot outside the
    // window on an edge.
    const double t = kicksRight ? (hi - ballSpot) / span : (ballSpot - lo) / span;
    return width * std::clamp(t, 0.0, 1.0);
}

double kickerBadgeX(double ballX, double width, bool kicksRight)
{
    return clampLowFirst(kicksRight ? ballX - 116 : ballX + 40, 4, width - 88);
}

double receiverLogoX(double ballX, double width, bool kicksRight)
{
    if (kicksRight)
        return std::min(std::max(ballX + 152, width - 72), width - 48);
    // Kicking left keeps the logo between 4 and 72.
    return std::max(std::min(ballX - 152, 72.0), 4.0);
}

double freeKickCapsuleX(double ballX, double width)
{
    return clampLowFirst(ballX - 30, 6, width - 80);
}

double fieldGoalCaptionX(double ballX, double width, bool hasSpot)
{
    return hasSpot ? clampLowFirst(ballX - 168, 6, width - 156) : (width - 150) / 2;
}

double safetyBadgeX(double goalLineX, double width)
{
    // At most 14 past the goal line, but no further right than width-172 (floored at 6), so a
    // narrow field pulls it left.
    return std::min(std::max(width - 172, 6.0), goalLineX + 14);
}

} // namespace orvanta::FieldLayout
