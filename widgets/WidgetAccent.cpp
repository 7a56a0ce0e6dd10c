#include "WidgetAccent.h"

#include "AccentSettings.h"

namespace orvanta::widgets {

QColor widgetAccent()
{
    return readPublishedAccent(accentDefaults());
}

} // namespace orvanta::widgets
