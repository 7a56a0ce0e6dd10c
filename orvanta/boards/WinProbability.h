#pragma once

#include <QString>

namespace orvanta {

// A fraction as a whole percent, halves away from zero: 0.125 -> "13%".
// Values beyond what a percent can sensibly hold (not finite, or past the
// 64-bit range) are clamped first, so the text is always a number.
QString winProbabilityText(double fraction);

// Both sides' shares of the win-probability bar.
struct WinProbShares
{
    double home = 0.5;
    double away = 0.5;
    // An even game counts as home favoured.
    bool homeFavoured = true;

    static WinProbShares fromHomePct(double homePct);

    // Capsule widths in a bar `width` wide with a 2-point gap between them.
    double awayWidth(double width) const;
    double homeWidth(double width) const;
};

} // namespace orvanta
