#pragma once

#include "GamePenalty.h"

#include <QColor>
#include <QList>
#include <QString>

class QPainter;

namespace orvanta {

// The penalties tab of the football statistics: the flag summary per team,
// then the flags by quarter, latest first, then those without a quarter.
// Lays out at `top` across `width`, painting when `painter` is given, and
// returns the height taken.
qreal renderPenaltiesTab(QPainter *painter, qreal top, qreal width, const QList<GamePenalty> &penalties,
                         const QString &awayAbbr, const QString &homeAbbr, const QColor &accent);

} // namespace orvanta
