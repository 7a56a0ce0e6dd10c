#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QScreen;

namespace orvanta {

// `size` no larger than the screen's available area (unchanged without a
// screen): on a small screen a window's controls must stay reachable.
QSize fitToScreen(const QSize &size, const QScreen *screen);

// Where a window whose frame is `frame` goes so that it lies in the
// `available` area: centred on `centre` when given, then moved back inside
// where it crosses an edge (its top left edges win when it is larger).
QRect placedOnScreen(QRect frame, const QRect &available, std::optional<QPoint> centre = std::nullopt);

} // namespace orvanta
