/*
 * Draws a widget description's view for one entry inside a rounded, filled container, either onto
 * a caller's painter or into a fresh transparent image at the family's size.
 */
#include "WidgetRenderer.h"

#include <QPainter>
#include <QPainterPath>

namespace orvanta::widgetkit {

QList<InteractiveRegion> paintWidget(QPainter &painter, const WidgetDescription &widget,
                                     const WidgetEnvironment &environment, const AnyEntry &entry,
                                     const QSizeF &size)
{
    // The save and restore keep the antialiasing hint and the clip from leaking into the caller's
    // painter.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath container;
    container.addRoundedRect(QRectF(QPointF(0, 0), size), kContainerRadius, kContainerRadius);
    painter.fillPath(container, widget.containerBackground);
    // The clip keeps the view's drawing inside the rounded corners; with no view, only the
    // background is drawn and no regions are returned.
    painter.setClipPath(container);
    QList<InteractiveRegion> regions;
    if (widget.view)
        regions = widget.view(painter, size, environment, entry);
    painter.restore();
    return regions;
}

QImage renderWidget(const WidgetDescription &widget, WidgetFamily family, const AnyEntry &entry,
                    qreal devicePixelRatio)
{
    const QSize size = familySize(family);
    // The pixel size is the family size times the ratio, for example 2.0 doubles each side;
    // setting the ratio lets the view paint in device-independent units.
    QImage image(size * devicePixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    paintWidget(painter, widget, WidgetEnvironment{family, devicePixelRatio, true}, entry, QSizeF(size));
    painter.end();
    return image;
}

} // namespace orvanta::widgetkit
