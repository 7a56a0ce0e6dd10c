#pragma once

#include "Game.h"

#include <QColor>
#include <QRectF>

class QPainter;

namespace orvanta {

// One base of the card's diamond: an 8-point square turned by 45 degrees,
// in the accent when a runner is on it.
struct DiamondBase
{
    static constexpr qreal side = 8;

    bool filled = false;
    QColor accent;

    void paint(QPainter &painter, const QPointF &centre) const;
};

// A baseball game's bases, outs (two dots: with two outs both are lit) and,
// when both are known, the count.
struct MBBaseballSit
{
    static constexpr QSizeF diamondSize{26, 20};
    static constexpr qreal baseOffset = 7;
    static constexpr qreal outDot = 7;

    Situation situation;
    QColor accent;

    // "2-1"; empty unless balls and strikes are both known.
    QString countText() const;

    static qreal height();
    void paint(QPainter &painter, const QRectF &rect) const;
};

} // namespace orvanta
