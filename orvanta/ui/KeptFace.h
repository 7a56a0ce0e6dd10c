#pragma once

#include <QString>

#include <functional>

class QPainter;
class QSize;

namespace orvanta {

// Pixels per point where `painter` lands: the ratio of what it paints on (a
// view rendered into an image paints on the image, not on its screen), and
// a scale the painter may carry.
qreal paintedPixelRatio(const QPainter &painter);

// Lays down a card's face at the painter's origin. Filling and outlining a
// smooth rounded shape costs more than the rest of a card, and every card
// of a look and size has the same face: `draw` paints it once into a kept
// image, named by `look` with the size and pixel ratio, and the image is
// drawn from then on, with the same pixels.
void paintKeptFace(QPainter &painter, const QSize &size, const QString &look,
                   const std::function<void(QPainter &)> &draw);

} // namespace orvanta
