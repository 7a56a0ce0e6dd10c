/*
 * Turns a fill described by numbers into a QBrush over given bounds. flat and linear build the
 * stops, and brush maps the unit points into the bounds and chooses the gradient type by kind.
 */
#include "GradientSpec.h"

#include <QConicalGradient>
#include <QLinearGradient>

namespace orvanta {

GradientSpec GradientSpec::flat(const QColor &color)
{
    GradientSpec spec;
    spec.kind = Kind::flat;
    // Two equal stops, so that code reading either end of the stops sees the same colour.
    spec.stops = {{0, color}, {1, color}};
    return spec;
}

GradientSpec GradientSpec::linear(const QList<QColor> &colors, QPointF start, QPointF end)
{
    GradientSpec spec;
    spec.kind = Kind::linear;
    spec.start = start;
    spec.end = end;
    const qsizetype n = colors.size();
    for (qsizetype i = 0; i < n; ++i)
        spec.stops.append({n > 1 ? qreal(i) / qreal(n - 1) : 0, colors[i]});
    return spec;
}

QColor GradientSpec::firstColor() const
{
    return stops.isEmpty() ? QColor() : stops.first().color;
}

QBrush GradientSpec::brush(const QRectF &bounds) const
{
    const auto at = [&](QPointF unit) {
        // Maps a unit point into the bounds: with bounds at (10, 20) sized 100 by 50, unit (0.5,
        // 1) becomes (60, 70).
        return QPointF(bounds.left() + unit.x() * bounds.width(), bounds.top() + unit.y() * bounds.height());
    };
    switch (kind) {
    case Kind::flat:
        return QBrush(firstColor());
    case Kind::linear: {
        QLinearGradient gradient(at(start), at(end));
        for (const GradientStop &stop : stops)
            gradient.setColorAt(stop.location, stop.color);
        return QBrush(gradient);
    }
    case Kind::angular: {
        // Qt's conical gradient runs counter-clockwise from its angle; ours
        // runs clockwise, so the angle is negated and the stops mirrored.
        QConicalGradient gradient(at(center), -startAngle);
        for (const GradientStop &stop : stops)
            gradient.setColorAt(1.0 - stop.location, stop.color);
        return QBrush(gradient);
    }
    }
    return QBrush(firstColor());
}

} // namespace orvanta
