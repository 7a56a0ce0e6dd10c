#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QString>

#include <functional>

class QImage;
class QPainter;

namespace orvanta {

// One shadow: a copy of a shape in `color`, blurred by `radius` and moved
// by `offset`, drawn behind it. A radius of 0 gives a sharp copy.
struct Shadow
{
    QColor color;
    qreal radius = 0;
    QPointF offset;

    bool operator==(const Shadow &) const = default;
};

// Shadows applied one after another: each one shadows the shape together
// with the shadows before it, and lies behind them all. (A graphics effect
// allows only one; glows need three.)
using ShadowStack = QList<Shadow>;

// How far the stack reaches beyond the shape's bounds on any side.
qreal shadowOverhang(const ShadowStack &shadows);

// Paints the shadows of the shape that `drawShape` draws (only its alpha
// counts) behind where the caller draws it next. The shape is drawn in
// painter coordinates inside `shapeBounds`. The blurred result is cached
// under `cacheKey` with the size and the stack; give a key that names the
// shape's content (text and font, path), or an empty key to skip the cache.
void paintShadows(QPainter &painter, const QRectF &shapeBounds, const ShadowStack &shadows,
                  const QString &cacheKey, const std::function<void(QPainter &)> &drawShape);

// A Gaussian-like blur (three box passes) in place, of an 8-bit alpha image
// or a premultiplied ARGB32 image. `sigma` is in pixels.
void blurImage(QImage &image, qreal sigma);

} // namespace orvanta
