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
void paint(QPainter &painter, const QRectF &rect, bool glass, const QColor &color);
// How opaque glass is: the desktop shows through without blur, so it stays
// dark enough to keep text readable.
constexpr qreal glassOpacity = 0.72;

} // namespace WindowBackground
} // namespace orvanta
