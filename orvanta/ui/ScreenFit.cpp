#include "ScreenFit.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace orvanta {

namespace {
// How long after a move of the fit's own from another monitor reports may
// still show the window where it was.
constexpr std::chrono::milliseconds kMoveEchoes(2000);
} // namespace

QScreen *screenHolding(const QRect &frame)
{
    QScreen *holding = nullptr;
    qint64 most = 0;
    for (QScreen *screen : QGuiApplication::screens()) {
        const QRect common = screen->geometry().intersected(frame);
        const qint64 area = qint64(common.width()) * common.height();
        if (area > most) {
            most = area;
            holding = screen;
        }
    }
    return holding;
}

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
    // The widget keeps the first frame it learnt of; the native window
    // knows the one the window manager has put around it since (a sheet
    // that can be resized gets a grip the window under it may lack).
    const QWindow *handle = window->windowHandle();
    const QMargins margins = handle && window->isVisible() ? handle->frameMargins() : QMargins();
    if (!margins.isNull())
        return margins;
    // A window manager frames a sheet as it framed the window the sheet
    // opens over: with that frame it opens at its size, centred.
    if (qobject_cast<const QDialog *>(window) && window->parentWidget())
        return windowFrame(window->parentWidget()->window());
    return assumedWindowFrame;
}

namespace {
// The window with its frame, as the window manager draws it.
QRect framedGeometry(const QWidget *window)
{
    return window->geometry().marginsAdded(windowFrame(window));
}
} // namespace

ScreenFit::ScreenFit(QWidget *page, QSize preferred, Sizing sizing)
    : QObject(page)
    , m_page(page)
    , m_preferred(preferred)
    , m_sizing(sizing)
{
    m_moveEchoes.setSingleShot(true);
    m_moveEchoes.setInterval(kMoveEchoes);
    // Where the window system has put the window by then is where it is.
    connect(&m_moveEchoes, &QTimer::timeout, this, &ScreenFit::followReport);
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
    const QScreen *screen = m_monitor ? m_monitor.data() : openingMonitor();
    if (!screen)
        return std::nullopt;
    return screen->availableGeometry();
}

QScreen *ScreenFit::openingMonitor() const
{
    const QWidget *window = m_page->window();
    // A sheet opens over the window it came from, on that window's monitor.
    if (qobject_cast<const QDialog *>(window) && window->parentWidget())
        window = window->parentWidget()->window();
    if (QScreen *holding = screenHolding(framedGeometry(window)))
        return holding;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

void ScreenFit::setMonitor(QScreen *monitor)
{
    if (monitor == m_monitor)
        return;
    m_monitor = monitor;
    disconnect(m_areaChange);
    if (monitor)
        m_areaChange = connect(monitor, &QScreen::availableGeometryChanged, this, [this] { apply(); });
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
    const QEvent::Type type = event->type();
    if (watched == m_page && type == QEvent::Show) {
        if (window && window != m_page)
            window->installEventFilter(this);
        followHandle();
        apply(true);
    } else if (window && watched == window && type == QEvent::WindowStateChange) {
        const Qt::WindowStates whole = Qt::WindowMaximized | Qt::WindowFullScreen;
        // Restored, the window gets its fitted geometry back from the window
        // manager in several events (place, size, frame), none of which is
        // to be fitted alone; it is fitted again when its monitor or the
        // monitor's area changes.
        if ((static_cast<QWindowStateChangeEvent *>(event)->oldState() & whole) && !(window->windowState() & whole))
            m_fittedFrame.reset();
    } else if (window
               && (((type == QEvent::Move || type == QEvent::Resize) && watched == window)
                   || (type == QEvent::Expose && watched == window->windowHandle()))) {
        followReport();
    } else if (window && watched == window->windowHandle() && (type == QEvent::Move || type == QEvent::Resize)) {
        // A report that only brings the frame the window manager has put
        // around the window reaches the native window alone, before the
        // window takes in its place: it is followed once it has.
        QMetaObject::invokeMethod(this, &ScreenFit::followReport, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::followHandle()
{
    QWindow *handle = m_page->window()->windowHandle();
    if (!handle || handle == m_handle)
        return;
    m_handle = handle;
    if (fittedWindow())
        handle->installEventFilter(this);
    disconnect(m_screenChange);
    // Worked out from reports that come after the fact, the screen Qt names
    // may be the one the window has just left: it only prompts a look at
    // where the window's frame lies.
    m_screenChange = connect(handle, &QWindow::screenChanged, this, &ScreenFit::followReport);
}

void ScreenFit::followReport()
{
    const QWidget *window = m_page->window();
    if (m_applying || !window->isVisible()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    QScreen *holding = m_standIn ? nullptr : screenHolding(framedGeometry(window));
    if (holding && holding != m_monitor) {
        // Just after a move of the fit's own, the window system may still
        // report the window where it was: an echo, not the user's move.
        if (m_moveEchoes.isActive())
            return;
        // Its user took it to another monitor.
        setMonitor(holding);
        apply();
    } else if (fittedWindow() && m_fittedFrame && frame() != *m_fittedFrame) {
        // The window manager has framed the window. A window it frames
        // where it was placed does not move: its first exposure comes after.
        apply();
    }
}

void ScreenFit::apply(bool opening)
{
    // A maximised, full-screen or minimised window has the size and frame
    // its window manager gave it, which are not the user's: the page keeps
    // the least size its restored window needs, and the window is left
    // alone.
    if (m_page->window()->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized))
        return;
    const QScopedValueRollback applying(m_applying, true);
    if (opening) {
        setMonitor(openingMonitor());
        // Qt moves a dialog to its parent's screen only in its own show
        // event, after this fit: the sheet is moved first, as Qt would.
        QWindow *handle = m_page->window()->windowHandle();
        if (handle && m_monitor && handle->screen() != m_monitor && qobject_cast<QDialog *>(m_page->window()))
            handle->setScreen(m_monitor);
    }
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
        centre = framedGeometry(window->parentWidget()->window()).center();
    if (m_sizing == Sizing::byPage) {
        if (m_sizeSheet)
            m_sizeSheet();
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
    if (placed == framed)
        return;
    if (!m_standIn && m_monitor && screenHolding(framed) != m_monitor)
        m_moveEchoes.start();
    const QScopedValueRollback applying(m_applying, true);
    window->move(window->pos() + placed.topLeft() - framed.topLeft());
}

} // namespace orvanta
