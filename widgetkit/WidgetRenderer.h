#pragma once

#include "Timeline.h"
#include "WidgetDescription.h"

#include <QImage>
#include <QList>

namespace orvanta::widgetkit {

// The corner radius of every widget's container.
inline constexpr qreal kContainerRadius = 20.0;

// Fills the widget's container (its background colour, rounded) and paints
// the entry inside it, clipped to the container. Returns the click regions.
QList<InteractiveRegion> paintWidget(QPainter &painter, const WidgetDescription &widget,
                                     const WidgetEnvironment &environment, const AnyEntry &entry,
                                     const QSizeF &size);

// The widget at its family's size, with a transparent outside.
QImage renderWidget(const WidgetDescription &widget, WidgetFamily family, const AnyEntry &entry,
                    qreal devicePixelRatio = 2.0);

} // namespace orvanta::widgetkit
