#pragma once

#include "GradientSpec.h"

#include <QBrush>
#include <QPainterPath>
#include <QRectF>

class QPainter;

namespace orvanta {

// Capsules and rounded rectangles as the designs draw them: filled with a
// colour or an accent style, stroked on the shape's outline.
namespace Shapes {

QPainterPath capsule(const QRectF &rect);
// Continuous (smooth) corners: the curve eases into the straight edge
// instead of meeting it at a circle's tangent point.
QPainterPath roundedRect(const QRectF &rect, qreal radius);

void fill(QPainter &painter, const QPainterPath &shape, const QBrush &brush);
// Fills with a style laid over the shape's bounds.
void fill(QPainter &painter, const QPainterPath &shape, const GradientSpec &style);
// Strokes centred on the outline, as the designs' "stroke" does.
void stroke(QPainter &painter, const QPainterPath &shape, const QBrush &brush, qreal lineWidth);
void stroke(QPainter &painter, const QPainterPath &shape, const GradientSpec &style, qreal lineWidth);

inline void fillCapsule(QPainter &painter, const QRectF &rect, const QBrush &brush)
{
    fill(painter, capsule(rect), brush);
}
inline void fillCapsule(QPainter &painter, const QRectF &rect, const GradientSpec &style)
{
    fill(painter, capsule(rect), style);
}
inline void fillRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush)
{
    fill(painter, roundedRect(rect, radius), brush);
}
inline void strokeRoundedRect(QPainter &painter, const QRectF &rect, qreal radius, const QBrush &brush, qreal lineWidth)
{
    stroke(painter, roundedRect(rect, radius), brush, lineWidth);
}

} // namespace Shapes
} // namespace orvanta
