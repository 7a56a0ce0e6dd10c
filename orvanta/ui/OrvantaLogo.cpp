/*
 * Builds the product mark as one fillable path in the largest square centred in the rect: a ring
 * whose hole is inset by 16% of the side, united with a round-capped three-point stroke outlined
 * at 15% of the side.
 */
#include "OrvantaLogo.h"

namespace orvanta {

QPainterPath orvantaLogoPath(const QRectF &rect)
{
    const qreal side = std::min(rect.width(), rect.height());
    const QRectF box(rect.center().x() - side / 2, rect.center().y() - side / 2, side, side);
    QPainterPath ring;
    ring.addEllipse(box);
    QPainterPath inner;
    inner.addEllipse(box.adjusted(side * 0.16, side * 0.16, -side * 0.16, -side * 0.16));
    QPainterPath path = ring.subtracted(inner);

    // A rising stroke through the ring: the score going up.
    QPainterPath stroke;
    stroke.moveTo(box.left() + side * 0.28, box.top() + side * 0.58);
    stroke.lineTo(box.left() + side * 0.44, box.top() + side * 0.72);
    stroke.lineTo(box.left() + side * 0.78, box.top() + side * 0.30);
    QPainterPathStroker stroker;
    stroker.setWidth(side * 0.15);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    // simplified() merges the overlapping ring and stroke outlines into a single outline.
    return path.united(stroker.createStroke(stroke)).simplified();
}

} // namespace orvanta
