#pragma once

#include <QBrush>
#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>

namespace orvanta {

struct GradientStop
{
    qreal location = 0;
    QColor color;
};

// A fill described by numbers alone, so that the accent's gradients can be
// checked without painting. Points are unit coordinates of the filled
// bounds; angles are degrees clockwise from the positive x axis, as on
// screen (y grows downwards).
struct GradientSpec
{
    enum class Kind { flat, linear, angular };

    Kind kind = Kind::flat;
    QList<GradientStop> stops;
    QPointF start{0, 0};
    QPointF end{1, 1};
    QPointF center{0.5, 0.5};
    qreal startAngle = 0;

    static GradientSpec flat(const QColor &color);
    // Evenly spaced colours from `start` to `end`.
    static GradientSpec linear(const QList<QColor> &colors, QPointF start, QPointF end);

    // The colour a flat fill stands for; the first stop otherwise.
    QColor firstColor() const;
    // A brush that paints this fill over `bounds` in painter coordinates.
    QBrush brush(const QRectF &bounds) const;
};

} // namespace orvanta
