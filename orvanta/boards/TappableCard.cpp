#include "TappableCard.h"

#include "DarkTheme.h"
#include "PaintSlot.h"
#include "Shapes.h"

#include <QDateTime>
#include <QLoggingCategory>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPixmapCache>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {
// Off unless asked for ("orvanta.startup.info=true" in QT_LOGGING_RULES):
// scripts/measure-startup reads when the first card reached the screen.
Q_LOGGING_CATEGORY(startupLog, "orvanta.startup", QtWarningMsg)
} // namespace

TappableCard::TappableCard(std::function<void()> onTap, QWidget *parent)
    : Tappable(parent)
{
    setOnTap(std::move(onTap));
    // Cards keep the ordinary pointer, and nothing on them changes under it.
    unsetCursor();
    setAttribute(Qt::WA_Hover, false);
}

void TappableCard::paintFace(QPainter &painter, qreal cornerRadius, qreal fillOpacity, qreal strokeOpacity)
{
    // Filling and outlining a smooth rounded shape costs more than the rest
    // of a card, and every card of a size has the same face: it is drawn
    // once into a kept image and laid down, with the same pixels.
    // Pixels per point where it lands: the ratio of what is painted on (a
    // view rendered into an image paints on the image, not on its screen),
    // and a scale the painter may carry.
    const QPaintDevice *target = painter.paintEngine() ? painter.paintEngine()->paintDevice() : painter.device();
    const qreal deviceRatio = target ? target->devicePixelRatioF() : 1.0;
    const qreal ratio = std::max(0.25, deviceRatio * std::sqrt(std::abs(painter.worldTransform().determinant())));
    const QString key = QStringLiteral("card-face|%1x%2|%3|%4|%5|%6")
                            .arg(width())
                            .arg(height())
                            .arg(cornerRadius)
                            .arg(fillOpacity)
                            .arg(strokeOpacity)
                            .arg(ratio);
    QPixmap face;
    if (!QPixmapCache::find(key, &face)) {
        face = QPixmap(size() * ratio);
        face.setDevicePixelRatio(ratio);
        face.fill(Qt::transparent);
        QPainter facePainter(&face);
        facePainter.setRenderHint(QPainter::Antialiasing);
        const QPainterPath shape =
            Shapes::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
        Shapes::fill(facePainter, shape, DarkTheme::white(fillOpacity));
        Shapes::stroke(facePainter, shape, DarkTheme::white(strokeOpacity), 1);
        facePainter.end();
        QPixmapCache::insert(key, face);
    }
    painter.drawPixmap(0, 0, face);
    painter.setRenderHint(QPainter::Antialiasing);
    PaintSlot::paintAll(this, painter);
    static bool painted = false;
    if (!painted) {
        painted = true;
        qCInfo(startupLog, "first card painted %lld", QDateTime::currentMSecsSinceEpoch());
    }
}

} // namespace orvanta
