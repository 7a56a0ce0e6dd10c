#pragma once

namespace orvanta {

// Where the field's markers and badges stand, in points from the field's
// left edge, for a ball drawn at `ballX` on a field `width` wide. The
// clamps keep each piece inside the field near its edges.
namespace FieldLayout {

// The 84-point badge of the side with the ball, behind the ball.
double offenceBadgeX(double ballX, double width, bool homeHasBall);
// The 44-point logo of the defending side, ahead of the ball.
double defenceLogoX(double ballX, double width, bool homeHasBall);
// The scrimmage band: 1.6 yards of the window, at least 6 points.
double scrimmageBandWidth(double width, double windowSpan);
// The penalty flag and turnover sign beside the ball.
double eventMarkerX(double ballX, double width);

// The kick spot of a kickoff: kicks go the kicker's way, whoever has the ball.
double kickSpotX(double ballSpot, double lo, double hi, double span, double width, bool kicksRight);
double kickerBadgeX(double ballX, double width, bool kicksRight);
// The receiving side's logo, near the edge the ball is kicked toward.
double receiverLogoX(double ballX, double width, bool kicksRight);
double freeKickCapsuleX(double ballX, double width);

// The 150-point field-goal caption: beside the kick spot when it is known,
// else centred.
double fieldGoalCaptionX(double ballX, double width, bool hasSpot);
// The safety badge, right of the goal line unless the field is too narrow.
double safetyBadgeX(double goalLineX, double width);

} // namespace FieldLayout
} // namespace orvanta
