#pragma once

#include "Sport.h"

#include <QHashFunctions>
#include <QString>

namespace orvanta {

// A tab of the main window: the all-leagues "Today" tab or one league.
class AppTab
{
public:
    static AppTab live() { return AppTab(); }
    static AppTab sport(Sport sport) { return AppTab(sport); }

    bool isLive() const { return m_isLive; }
    // The tab's league; meaningful only when !isLive().
    Sport league() const { return m_sport; }

    friend bool operator==(const AppTab &a, const AppTab &b)
    {
        return a.m_isLive == b.m_isLive && (a.m_isLive || a.m_sport == b.m_sport);
    }

private:
    AppTab() = default;
    explicit AppTab(Sport sport) : m_isLive(false), m_sport(sport) {}

    bool m_isLive = true;
    Sport m_sport = Sport::nfl;
};

inline size_t qHash(const AppTab &tab, size_t seed = 0) noexcept
{
    return tab.isLive() ? qHashMulti(seed, 0) : qHashMulti(seed, 1, tab.league().rawValue());
}

} // namespace orvanta
