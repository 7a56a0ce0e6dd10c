/*
 * Builds capsule and smooth-cornered rectangle paths and fills or strokes them antialiased with a
 * brush or a GradientSpec. A GradientSpec's brush is laid over the path's bounding rectangle. The
 * painter's state is saved and restored around each fill and stroke, so the render hint and pen do
 * not leak to the caller.
 */
#include "Shapes.h"

#include <QPainter>
#include <QPen>

namespace orvanta::Shapes {

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    // Half the shorter side rounds the ends fully; a 60 × 20 rect gets radius 10.
    const qreal radius = std::min(rect.width(), rect.height()) / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

QPainterPath roundedRect(const QRectF &rect, qreal radius)
{
    QPainterPath path;
    // The radius is clamped to between 0 and half the shorter side, and 0 falls back to a plain
    // rectangle.
    const qreal r = std::clamp(radius, 0.0, std::min(rect.width(), rect.height()) / 2);
    if (r <= 0) {
        path.addRect(rect);
        return path;
    }
    // Each corner starts 1.28 r before the corner and its control points sit
    // closer to the corner than a circular arc's, which smooths the joint.
    const qreal reach = std::min(r * 1.28, std::min(rect.width(), rect.height()) / 2);
    const qreal pull = reach * 0.36;
    const qreal l = rect.left(), t = rect.top(), rt = rect.right(), b = rect.bottom();
    path.moveTo(l + reach, t);
    path.lineTo(rt - reach, t);
    path.cubicTo(rt - pull, t, rt, t + pull, rt, t + reach);
    path.lineTo(rt, b - reach);
    path.cubicTo(rt, b - pull, rt - pull, b, rt - reach, b);
    path.lineTo(l + reach, b);
    path.cubicTo(l + pull, b, l, b - pull, l, b - reach);
    path.lineTo(l, t + reach);
    path.cubicTo(l, t + pull, l + pull, t, l + reach, t);
    path.closeSubpath();
    return path;
}

void fill(QPainter &painter, const QPainterPath &shape, const QBrush &brush)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(shape, brush);
    painter.restore();
}

void fill(QPainter &painter, const QPainterPath &shape, const GradientSpec &style)
{
    fill(painter, shape, style.brush(shape.boundingRect()));
}

void stroke(QPainter &painter, const QPainterPath &shape, const QBrush &brush, qreal lineWidth)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Mitre joins with a limit of 10 keep the outline's corners sharp rather than bevelled.
    QPen pen(brush, lineWidth, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.strokePath(shape, pen);
    painter.restore();
}

void stroke(QPainter &painter, const QPainterPath &shape, const GradientSpec &style, qreal lineWidth)
{
    stroke(painter, shape, style.brush(shape.boundingRect()), lineWidth);
}

} // namespace orvanta::Shapes
