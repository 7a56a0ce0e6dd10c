#include "ScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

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

QMargins windowFrame(const QWidget *window)
{
    const Qt::WindowType type = window->windowType();
    if ((window->windowFlags() & Qt::FramelessWindowHint) || type == Qt::Popup || type == Qt::ToolTip
        || type == Qt::SplashScreen)
        return {};
    const QRect framed = window->frameGeometry();
    const QRect inner = window->geometry();
    if (!window->isVisible() || framed == inner) {
        // A window manager frames a sheet as it framed the window the sheet
        // opens over: with that frame it opens at its size, centred.
        if (qobject_cast<const QDialog *>(window) && window->parentWidget())
            return windowFrame(window->parentWidget()->window());
        return assumedWindowFrame;
    }
    return {inner.left() - framed.left(), inner.top() - framed.top(), framed.right() - inner.right(),
            framed.bottom() - inner.bottom()};
}

ScreenFit::ScreenFit(QWidget *page, QSize preferred, Sizing sizing)
    : QObject(page)
    , m_page(page)
    , m_preferred(preferred)
    , m_sizing(sizing)
{
    page->installEventFilter(this);
    apply();
}

ScreenFit::ScreenFit(QWidget *page, std::function<void()> sizeSheet)
    : ScreenFit(page, QSize(), Sizing::byPage)
{
    m_sizeSheet = std::move(sizeSheet);
}

void ScreenFit::setStandIn(std::optional<ScreenStandIn> screen)
{
    const bool sameArea = screen && m_standIn && screen->available == m_standIn->available;
    m_standIn = screen;
    // Like a window manager's, a frame is taken in when the window next
    // moves or is exposed.
    if (!sameArea)
        apply();
}

std::optional<QRect> ScreenFit::availableGeometry() const
{
    if (m_standIn)
        return m_standIn->available;
    const QWidget *window = m_page->window();
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

QMargins ScreenFit::frame() const
{
    if (m_standIn)
        return m_standIn->frame.value_or(assumedWindowFrame);
    return windowFrame(m_page->window());
}

std::optional<QSize> ScreenFit::room() const
{
    const std::optional<QRect> area = availableGeometry();
    if (!area)
        return std::nullopt;
    const QMargins margins = frame();
    return (area->size() - QSize(margins.left() + margins.right(), margins.top() + margins.bottom()))
        .expandedTo(QSize(1, 1));
}

QSize ScreenFit::fittedMinimum() const
{
    const std::optional<QSize> space = room();
    return space ? m_preferred.boundedTo(*space) : m_preferred;
}

QWidget *ScreenFit::fittedWindow() const
{
    if (m_sizing == Sizing::window)
        return m_page->isWindow() ? m_page : nullptr;
    // A page shown as a window of its own (a test, a snapshot) keeps the
    // size it was given; the sheet it opens in is fitted.
    QWidget *window = m_page->window();
    return window != m_page && qobject_cast<QDialog *>(window) ? window : nullptr;
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    QWidget *window = fittedWindow();
    if (watched == m_page && event->type() == QEvent::Show) {
        if (window && window != m_page) {
            window->installEventFilter(this);
            takeOpenersScreen(window);
        }
        followScreen();
        apply(true);
    } else if (window && watched == window && event->type() == QEvent::WindowStateChange) {
        const Qt::WindowStates whole = Qt::WindowMaximized | Qt::WindowFullScreen;
        // Restored, the window gets its fitted geometry back from the window
        // manager in several events (place, size, frame), none of which is
        // to be fitted alone; it is fitted again when its screen or the
        // screen's area changes.
        if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & whole) && !(window->windowState() & whole))
            m_fittedFrame.reset();
    } else if (window && m_fittedFrame && frame() != *m_fittedFrame
               && (((event->type() == QEvent::Move || event->type() == QEvent::Resize) && watched == window)
                   || (event->type() == QEvent::Expose && watched == window->windowHandle()))) {
        // The window manager has framed the window. A window it frames
        // where it was placed does not move: its first exposure comes after.
        apply();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::takeOpenersScreen(QWidget *sheet)
{
    // Qt moves a dialog to its parent's screen only in its own show event,
    // after the fit has measured the screen: the sheet is moved first, as
    // Qt would move it.
    const QWidget *opener = sheet->parentWidget();
    QWindow *handle = sheet->windowHandle();
    if (!opener || !handle)
        return;
    if (QScreen *screen = opener->window()->screen(); screen && screen != handle->screen())
        handle->setScreen(screen);
}

void ScreenFit::followScreen()
{
    QWindow *handle = m_page->window()->windowHandle();
    if (!handle)
        return;
    if (fittedWindow())
        handle->installEventFilter(this);
    disconnect(m_screenChange);
    m_screenChange = connect(handle, &QWindow::screenChanged, this, [this] {
        followScreen();
        apply();
    });
    disconnect(m_areaChange);
    if (QScreen *screen = handle->screen())
        m_areaChange = connect(screen, &QScreen::availableGeometryChanged, this, [this] { apply(); });
}

void ScreenFit::apply(bool opening)
{
    // A maximised, full-screen or minimised window has the size and frame
    // its window manager gave it, which are not the user's: the page keeps
    // the least size its restored window needs, and the window is left
    // alone.
    if (m_page->window()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QSize least = fittedMinimum();
    if (m_sizing == Sizing::atLeast)
        m_page->setMinimumSize(least);
    else if (m_sizing == Sizing::exactly)
        m_page->setFixedSize(least);
    QWidget *window = fittedWindow();
    const std::optional<QRect> area = availableGeometry();
    const std::optional<QSize> space = room();
    if (!window || !area || !space || !window->isVisible())
        return;
    m_fittedFrame = frame();
    // Qt centres a dialog over its parent only when nothing has moved it
    // yet, and fitting it moves it: a sheet is centred here instead.
    std::optional<QPoint> centre;
    if (opening && window != m_page && window->parentWidget())
        centre = window->parentWidget()->window()->frameGeometry().center();
    if (m_sizing == Sizing::byPage) {
        if (m_sizeSheet)
            m_sizeSheet();
        if (centre)
            placeWindow(centre);
        return;
    }
    // The sheet's own least size follows the page's once the layouts from
    // the page up have taken the new one in; each passes it to the next.
    for (QWidget *holder = m_page->parentWidget() ? m_page->parentWidget() : m_page;; holder = holder->parentWidget()) {
        if (holder->layout())
            holder->layout()->activate();
        if (holder == window || !holder->parentWidget())
            break;
    }
    // A window keeps the size its user gave it, and gives way only where it
    // no longer fits. One still at the size the fit gave it takes its
    // preferred size again, within the room there is now.
    QSize size = window->size().boundedTo(*space);
    if (m_sizing == Sizing::window && (!m_given || window->size() == *m_given)) {
        size = m_preferred.boundedTo(*space).expandedTo(window->minimumSize());
        m_given = size;
    }
    if (size != window->size())
        window->resize(size);
    placeWindow(centre);
}

void ScreenFit::placeWindow(std::optional<QPoint> centre)
{
    QWidget *window = fittedWindow();
    const std::optional<QRect> area = availableGeometry();
    if (!window || !area || !window->isVisible())
        return;
    const QRect framed = QRect(window->geometry().topLeft(), window->size()).marginsAdded(frame());
    const QRect placed = placedOnScreen(framed, *area, centre);
    if (placed != framed)
        window->move(window->pos() + placed.topLeft() - framed.topLeft());
}

} // namespace orvanta
