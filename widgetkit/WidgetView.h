#pragma once

#include "Intents.h"
#include "WidgetFamily.h"

#include <QList>
#include <QRectF>
#include <QSizeF>

class QPainter;

namespace orvanta::widgetkit {

struct WidgetEnvironment
{
    WidgetFamily family = WidgetFamily::systemLarge;
    qreal devicePixelRatio = 1.0;
    bool darkColorScheme = true;
};

// A part of a drawn widget that runs an action intent when clicked.
struct InteractiveRegion
{
    QRectF rect;
    IntentInvocation intent;
};

// The regions a click is tested against, in drawing order: the last one
// containing the point wins, as the topmost.
const InteractiveRegion *regionAt(const QList<InteractiveRegion> &regions, const QPointF &point);

} // namespace orvanta::widgetkit
