#include "WinProbability.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvanta {

QString winProbabilityText(double fraction)
{
    double percent = std::round(fraction * 100);   // std::round: halves away from zero
    if (std::isnan(percent))
        percent = 0;
    // 2^63 as a double; anything at or past it cannot convert.
    constexpr double limit = 9223372036854775808.0;
    qint64 whole = 0;
    if (percent >= limit)
        whole = std::numeric_limits<qint64>::max();
    else if (percent < -limit)
        whole = std::numeric_limits<qint64>::min();
    else
        whole = static_cast<qint64>(percent);
    return QString::number(whole) + u'%';
}

WinProbShares WinProbShares::fromHomePct(double homePct)
{
    WinProbShares shares;
    // NaN compares false both ways; it is no chance at all rather than a crash.
    shares.home = std::isnan(homePct) ? 0.0 : std::clamp(homePct, 0.0, 1.0);
    shares.away = 1.0 - shares.home;
    shares.homeFavoured = shares.away <= shares.home;
    return shares;
}

double WinProbShares::awayWidth(double width) const
{
    return std::max(0.0, away * width - 1);
}

double WinProbShares::homeWidth(double width) const
{
    return std::max(0.0, home * width - 1);
}

} // namespace orvanta
