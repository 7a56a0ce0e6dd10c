#include "ScreenFit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

ScreenFittedPage::ScreenFittedPage(QWidget *page, QSize preferred)
    : QObject(page)
    , m_page(page)
    , m_preferred(preferred)
{
    page->installEventFilter(this);
    apply();
}

void ScreenFittedPage::setAvailableArea(std::optional<QSize> area)
{
    m_area = area;
    apply();
}

std::optional<QSize> ScreenFittedPage::availableArea() const
{
    if (m_area)
        return m_area;
    const QScreen *screen = m_page->screen() ? m_page->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry().size();
}

QSize ScreenFittedPage::fittedMinimum() const
{
    const std::optional<QSize> area = availableArea();
    return area ? m_preferred.boundedTo(*area) : m_preferred;
}

bool ScreenFittedPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_page && event->type() == QEvent::Show) {
        followScreen();
        apply();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFittedPage::followScreen()
{
    QWindow *handle = m_page->window()->windowHandle();
    if (!handle)
        return;
    disconnect(m_screenChange);
    m_screenChange = connect(handle, &QWindow::screenChanged, this, [this] {
        followScreen();
        apply();
    });
    disconnect(m_areaChange);
    if (QScreen *screen = handle->screen())
        m_areaChange = connect(screen, &QScreen::availableGeometryChanged, this, [this] { apply(); });
}

void ScreenFittedPage::apply()
{
    const QSize minimum = fittedMinimum();
    m_page->setMinimumSize(minimum);
    const std::optional<QSize> area = availableArea();
    // A page shown as a window of its own is sized by whoever shows it.
    QWidget *window = m_page->window();
    if (!area || window == m_page || !window->isVisible())
        return;
    // The window's own least size follows the page's only once its layout
    // has taken the new one in.
    if (window->layout())
        window->layout()->activate();
    // The window's frame must fit as well as its contents.
    const QSize frameExtra = window->frameGeometry().size() - window->geometry().size();
    const QSize room = (*area - frameExtra).expandedTo(QSize(1, 1));
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room).expandedTo(window->minimumSize().boundedTo(room)));
    if (m_area || !window->screen())
        return;
    const QRect frame = window->frameGeometry();
    const QRect placed = placedOnScreen(frame, window->screen()->availableGeometry());
    if (placed != frame)
        window->move(placed.topLeft());
}

} // namespace orvanta
