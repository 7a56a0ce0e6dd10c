#pragma once

#include "GolfPlayer.h"

#include <QColor>
#include <QList>
#include <QString>

namespace orvanta {

inline constexpr int kGolfRowLimit = 25;
inline constexpr int kHolesPerRow = 9;

// The players the leaderboard shows: the first 25.
QList<GolfPlayer> shownGolfPlayers(const QList<GolfPlayer> &players);

// Under par in the accent, even in white, anything else in light red.
QColor golfScoreColor(const QString &score, const QColor &accent);
// A hole's strokes coloured by its score to par; unreadable texts and par
// are white at 85 %.
QColor holeColor(const QString &toPar);

// A round's holes as the card lays them out: the first nine, then the
// rest; one row for nine holes or fewer.
QList<QList<GolfHole>> holeRows(const QList<GolfHole> &holes);
// Empty cells after a row so each hole takes a ninth of the width.
int holeFillers(qsizetype holesInRow);

} // namespace orvanta
