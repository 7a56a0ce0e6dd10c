/*
 * Draws a card's face from a pixmap kept in the global QPixmapCache under a key of look, size and
 * pixel ratio, so the draw callback runs only when that key is missing or has been evicted.
 */
#include "KeptFace.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace orvanta {

qreal paintedPixelRatio(const QPainter &painter)
{
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    const qreal deviceRatio = target ? target->devicePixelRatioF() : 1.0;
    // The square root of the determinant is the transform's mean scale: a painter scaled by 2 has
    // determinant 4, so on a ratio-1 device this returns 2; the 0.25 floor keeps a flattened
    // transform from giving a zero ratio.
    return std::max(0.25, deviceRatio * std::sqrt(std::abs(painter.worldTransform().determinant())));
}

void paintKeptFace(QPainter &painter, const QSize &size, const QString &look,
                   const std::function<void(QPainter &)> &draw)
{
    if (size.isEmpty())
        return;
    const qreal ratio = paintedPixelRatio(painter);
    const QString key =
        QStringLiteral("kept-face|%1|%2x%3|%4").arg(look).arg(size.width()).arg(size.height()).arg(ratio);
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        // Backed at device pixels and tagged with the ratio: 100x40 at ratio 2 is a 200x80 pixmap
        // that still paints as 100x40.
        face = QPixmap(size * ratio);
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        QPainter facePainter(&face);
        facePainter.setRenderHint(QPainter::Antialiasing);
        draw(facePainter);
        facePainter.end();
        QPixmapCache::insert(key, face);
    }
    painter.drawPixmap(0, 0, face);
}

} // namespace orvanta
