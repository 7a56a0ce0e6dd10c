#include "ScreenFit.h"

#include <QScreen>

namespace orvanta {

QSize fitToScreen(const QSize &size, const QScreen *screen)
{
    return screen ? size.boundedTo(screen->availableGeometry().size()) : size;
}

QRect placedOnScreen(QRect frame, const QRect &available, std::optional<QPoint> centre)
{
    if (centre)
        frame.moveCenter(*centre);
    if (frame.right() > available.right())
        frame.moveRight(available.right());
    if (frame.bottom() > available.bottom())
        frame.moveBottom(available.bottom());
    if (frame.left() < available.left())
        frame.moveLeft(available.left());
    if (frame.top() < available.top())
        frame.moveTop(available.top());
    return frame;
}

} // namespace orvanta
