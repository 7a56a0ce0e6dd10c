#pragma once

#include <QColor>

namespace orvanta::widgets {

// The accent the user chose in the application, read afresh on every call
// so that a change shows at the widgets' next redraw; lime when the
// application never published one or the value is unreadable.
QColor widgetAccent();

} // namespace orvanta::widgets
