#pragma once

#include "Sport.h"

#include <QDateTime>
#include <QString>
#include <QUuid>

namespace orvanta {

// One game of the calendar feed. The id is drawn anew for every record,
// so two readings of the same game have different ids.
struct CalendarGame
{
    QUuid id = QUuid::createUuid();
    QDateTime date;                 // distantPast() when unknown
    Sport sport = Sport::nfl;
    QString awayAbbr;
    QString homeAbbr;
    QString awayID;
    QString homeID;
    QString awayLogoURL;
    QString homeLogoURL;
    QString awayScore;
    QString homeScore;
    QString state;                  // "pre", "in" or "post"
    QString detail;
    QString spread;

    friend bool operator==(const CalendarGame &, const CalendarGame &) = default;
};

// A played game's status: the final score ("F 24–17", "Final" without
// scores), or the live score beside the clock ("7–3 · Q3 5:12"), so a line
// can be checked at a glance (the clock alone without scores, "LIVE"
// without a clock). Empty for a game not started.
QString playedGameStatus(const CalendarGame &game);

} // namespace orvanta
