/*
 * Forwards to the accent the application published, read on every call.
 */
#include "WidgetAccent.h"

#include "AccentSettings.h"

namespace orvanta::widgets {

QColor widgetAccent()
{
    return readPublishedAccent();
}

} // namespace orvanta::widgets
