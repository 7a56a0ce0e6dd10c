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
};

} // namespace orvanta
