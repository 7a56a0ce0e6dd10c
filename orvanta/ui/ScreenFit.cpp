#include "ScreenFit.h"

#include <QDialog>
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
    m_page->setMinimumSize(fittedMinimum());
    // The sheet the page opens in is given a size by its opener; on a small
    // screen it is brought within the area and kept on it. A window of
    // another kind (a page of its own, a snapshot) keeps the size it was given.
    auto *sheet = qobject_cast<QDialog *>(m_page->window());
    const std::optional<QSize> area = availableArea();
    if (!sheet || !area || !sheet->isVisible())
        return;
    // The sheet's own least size follows the page's once its layout has
    // taken the new one in.
    if (sheet->layout())
        sheet->layout()->activate();
    const QSize frameExtra = sheet->frameGeometry().size() - sheet->geometry().size();
    const QSize room = (*area - frameExtra).expandedTo(QSize(1, 1));
    if (sheet->width() > room.width() || sheet->height() > room.height())
        sheet->resize(sheet->size().boundedTo(room));
    if (m_area || !sheet->screen())
        return;
    const QRect frame = sheet->frameGeometry();
    const QRect placed = placedOnScreen(frame, sheet->screen()->availableGeometry());
    if (placed != frame)
        sheet->move(placed.topLeft());
}

} // namespace orvanta
