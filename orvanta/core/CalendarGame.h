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

// A game's status in two parts: the score ("F 24–17", "7–3"), drawn whole
// wherever the status is drawn, and the clock ("Q3 5:12", "LIVE", "Final",
// a start time), which gives way first where room is short. Either may be
// empty.
struct StatusParts
{
    QString score;
    QString clock;

    // The parts as one line: "7–3 · Q3 5:12", or the one that is not empty.
    QString text() const;
    static QString separator() { return QStringLiteral(" \u00B7 "); }
};

// A played game's status: the final score ("F 24–17", "Final" without
// scores), or the live score beside the clock ("7–3 · Q3 5:12"), so a line
// can be checked at a glance (the clock alone without scores, "LIVE"
// without a clock). Empty for a game not started.
StatusParts playedGameStatusParts(const CalendarGame &game);

} // namespace orvanta
