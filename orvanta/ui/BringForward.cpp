#include "BringForward.h"

#include <QWidget>

namespace orvanta {

void bringForward(QWidget *window)
{
    if (!window)
        return;
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace orvanta
