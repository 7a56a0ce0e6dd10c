#pragma once

#include <QColor>
#include <QRectF>

class QPainter;
class QWidget;

namespace orvanta {

// The background of the windows that may be shown as glass. Glass is a
// translucent fill over the desktop; the window must be made translucent
// once with `prepareWindow` for it to show through.
namespace WindowBackground {

void prepareWindow(QWidget *window);
// Maps the window's back buffer in at once when it is a new one, before the
// paint that would otherwise fault it in page by page. `known` holds the
// buffer last mapped for this window. Called at the start of the window's
// paint, which must cover every pixel (the window is marked so).
void mapBackBuffer(QWidget *window, const void *&known);
void paint(QPainter &painter, const QRectF &rect, bool glass, const QColor &color);
// How opaque glass is: the desktop shows through without blur, so it stays
// dark enough to keep text readable.
constexpr qreal glassOpacity = 0.72;

} // namespace WindowBackground
} // namespace orvanta
