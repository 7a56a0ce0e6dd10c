#pragma once

#include "Sport.h"
#include "Standings.h"

#include <QList>
#include <QString>

namespace orvanta {

enum class StandingsValue { record, pct, gamesBehind, points, streak };

struct StandingsColumn
{
    QString header;
    int width = 0;
    StandingsValue value = StandingsValue::record;
};

// The record columns a league's standings show, left to right.
QList<StandingsColumn> standingsColumns(Sport sport);

// What one cell of a team's row reads; missing values read "—".
QString standingsText(StandingsValue value, const TeamStanding &team, Sport sport);
QString standingsRecord(const TeamStanding &team, Sport sport);
// "0.647" reads ".647"; other texts stand as they are.
QString standingsPct(const QString &winPct);

enum class StreakTone { accent, secondary, muted };
// A winning streak (upper-cased text beginning with "W") is in the accent,
// no streak is muted, anything else is secondary.
StreakTone streakTone(const QString &streak);

} // namespace orvanta
