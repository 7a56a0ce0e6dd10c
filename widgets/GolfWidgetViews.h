#pragma once

#include "GolfPlayer.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QRectF>

namespace orvanta::widgets {

// The golf leaderboard: one list of 13 (large) or up to three columns of
// the first 30 (extra large).
void paintWidgetGolfView(QPainter &painter, const QRectF &rect, const QList<GolfPlayer> &players,
                         const QString &tournamentName, const QColor &accent, bool twoColumn);
// The medium summary: the first three players.
void paintMediumGolfView(QPainter &painter, const QRectF &rect, const QList<GolfPlayer> &players,
                         const QString &tournamentName, const QColor &accent);

// The leaderboard cut into columns of ⌈n/3⌉ of the first 30 players.
QList<QList<GolfPlayer>> golfColumns(const QList<GolfPlayer> &players);

} // namespace orvanta::widgets
