#pragma once

#include <QSize>

class QScreen;

namespace orvanta {

// `size` no larger than the screen's available area (unchanged without a
// screen): on a small screen a window's controls must stay reachable.
QSize fitToScreen(const QSize &size, const QScreen *screen);

} // namespace orvanta
