#include "ScreenFit.h"

#include <QScreen>

namespace orvanta {

QSize fitToScreen(const QSize &size, const QScreen *screen)
{
    return screen ? size.boundedTo(screen->availableGeometry().size()) : size;
}

} // namespace orvanta
