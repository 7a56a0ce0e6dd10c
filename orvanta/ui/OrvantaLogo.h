#pragma once

#include <QPainterPath>
#include <QRectF>

namespace orvanta {

// The product mark: a ring with a bold check-shaped stroke, the "scores"
// mark of the header and the tray. Returned as a path so that it can be
// filled with any accent style.
QPainterPath orvantaLogoPath(const QRectF &rect);

} // namespace orvanta
