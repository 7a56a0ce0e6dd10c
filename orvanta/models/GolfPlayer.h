#pragma once

#include <QList>
#include <QString>
#include <QUuid>

namespace orvanta {

// One hole of a round card. Its id is new on every reading.
struct GolfHole
{
    QUuid id;
    int hole = 0;
    QString strokes;   // never empty
    QString toPar;     // as the document shows it, or empty

    friend bool operator==(const GolfHole &, const GolfHole &) = default;
};

// One round of a player. Its id is new on every reading.
struct GolfRoundCard
{
    QUuid id;
    int round = 0;
    QString toPar;
    QString strokes;   // decimal digits, or empty
    QList<GolfHole> holes;   // never empty

    friend bool operator==(const GolfRoundCard &, const GolfRoundCard &) = default;
};

// One row of the tournament leaderboard. The id is the athlete's (or the
// competitor's), so a player keeps it from poll to poll (a random one when
// the feed has neither).
struct GolfPlayer
{
    QString id;
    QString position;   // "1", "T5"
    QString name;
    QString score;      // "E", "-7", "+2"
    QString thru;       // "F", "12", "-"
    QString round;      // "R3", the same for every player, or empty
    QString flagURL;
    QList<GolfRoundCard> rounds;

    friend bool operator==(const GolfPlayer &, const GolfPlayer &) = default;
};

} // namespace orvanta
