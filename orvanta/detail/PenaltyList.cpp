/*
 * Groups a game's flags by period, titles the periods, tallies one team's flags and yards, and
 * picks what a flag's outcome column shows, all as plain functions sharing no state.
 */
#include "PenaltyList.h"

#include <algorithm>

namespace orvanta {

QList<PenaltyQuarterGroup> groupPenaltiesByQuarter(const QList<GamePenalty> &penalties)
{
    // Distinct periods in first-seen order, then sorted descending, so quarters 1, 3, 5 become
    // groups 5, 3, 1; each period then scans the whole list, which keeps rows in input order.
    QList<int> quarters;
    for (const GamePenalty &penalty : penalties) {
        if (penalty.quarter && !quarters.contains(*penalty.quarter))
            quarters.append(*penalty.quarter);
    }
    std::sort(quarters.begin(), quarters.end(), std::greater<>());

    QList<PenaltyQuarterGroup> groups;
    for (const int quarter : std::as_const(quarters)) {
        PenaltyQuarterGroup group{quarter, {}};
        for (const GamePenalty &penalty : penalties) {
            if (penalty.quarter == quarter)
                group.rows.append(penalty);
        }
        groups.append(group);
    }
    // The tail has no quarter and is appended only when some flag lacks one; an empty input gives
    // no groups at all.
    PenaltyQuarterGroup tail;
    for (const GamePenalty &penalty : penalties) {
        if (!penalty.quarter)
            tail.rows.append(penalty);
    }
    if (!tail.rows.isEmpty())
        groups.append(tail);
    return groups;
}

QString quarterTitle(int quarter)
{
    return quarter < 5 ? QStringLiteral("QUARTER %1").arg(quarter) : QStringLiteral("OT");
}

PenaltyTally penaltyTally(const QList<GamePenalty> &penalties, const QString &abbr)
{
    // Only the abbreviation is upper-cased; a flag's team must already match it exactly, letter
    // case included.
    const QString team = abbr.toUpper();
    PenaltyTally tally;
    for (const GamePenalty &penalty : penalties) {
        if (penalty.team != team)
            continue;
        ++tally.flags;
        tally.yards += penalty.yards.value_or(0);
    }
    return tally;
}

PenaltyOutcome penaltyOutcome(const GamePenalty &penalty)
{
    if (penalty.offsetting)
        return PenaltyOutcome::offset;
    if (penalty.declined)
        return PenaltyOutcome::declined;
    if (penalty.yards)
        return PenaltyOutcome::yards;
    return PenaltyOutcome::none;
}

} // namespace orvanta
