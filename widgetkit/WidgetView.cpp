/*
 * Hit-tests a click by scanning the regions from last to first, returning the first that contains
 * the point, or null.
 */
#include "WidgetView.h"

namespace orvanta::widgetkit {

const InteractiveRegion *regionAt(const QList<InteractiveRegion> &regions, const QPointF &point)
{
    for (auto it = regions.crbegin(); it != regions.crend(); ++it) {
        if (it->rect.contains(point))
            return &*it;
    }
    return nullptr;
}

} // namespace orvanta::widgetkit
