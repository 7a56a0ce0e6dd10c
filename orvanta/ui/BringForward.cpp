#include "BringForward.h"

#include <QApplication>
#include <QWidget>

namespace orvanta {

namespace {

// Whether `modal` is `sheet` or lies in a window opened over it.
bool liesOver(const QWidget *modal, const QWidget *sheet)
{
    for (const QWidget *w = modal; w; w = w->parentWidget()) {
        if (w->window() == sheet)
            return true;
    }
    return false;
}

// The shown sheet (a modal window) opened over `window`; where it opened
// several, the one under the modal window shown last.
QWidget *sheetOver(const QWidget *window)
{
    const QWidget *shownLast = QApplication::activeModalWidget();
    QWidget *found = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w == window || !w->isVisible() || !w->isModal() || !w->parentWidget()
            || w->parentWidget()->window() != window)
            continue;
        found = w;
        if (shownLast && liesOver(shownLast, w))
            break;
    }
    return found;
}

void showForward(QWidget *window)
{
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
}

} // namespace

void bringForward(QWidget *window)
{
    if (!window)
        return;
    showForward(window);
    QWidget *top = window;
    while (QWidget *sheet = sheetOver(top)) {
        showForward(sheet);
        top = sheet;
    }
    top->activateWindow();
}

} // namespace orvanta
