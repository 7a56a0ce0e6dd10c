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

#include <utility>

namespace orvanta {

namespace {
// How long after a move of the fit's own from another monitor reports may
// still show the window where it was.
constexpr std::chrono::milliseconds kMoveEchoes(2000);
// The reports of a window just shown have come to rest when none has come
// for this long, or at the latest this long after it was shown.
constexpr std::chrono::milliseconds kSettleQuiet(250);
constexpr std::chrono::milliseconds kSettleLimit(2000);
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
    // opens over: with that frame it opens at its size, centred. One that
    // can be resized may get a grip below that the window under it lacks.
    if (qobject_cast<const QDialog *>(window) && window->parentWidget()) {
        QMargins opener = windowFrame(window->parentWidget()->window());
        opener.setBottom(std::max(opener.bottom(), assumedWindowFrame.bottom()));
        return opener;
    }
    return assumedWindowFrame;
}

namespace {
// The window with its frame, as the window manager draws it.
QRect framedGeometry(const QWidget *window)
{
    return window->geometry().marginsAdded(windowFrame(window));
}

// The frame of the page a sheet replaces (openOver()), kept on the sheet.
constexpr char kOpenOver[] = "orvantaOpenOver";

std::optional<QRect> openedOver(const QWidget *sheet)
{
    const QVariant over = sheet->property(kOpenOver);
    if (!over.isValid())
        return std::nullopt;
    return over.toRect();
}
} // namespace

void openOver(QWidget *sheet, const QRect &frame)
{
    sheet->setProperty(kOpenOver, frame);
}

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
    m_settle.setSingleShot(true);
    m_settle.setInterval(kSettleQuiet);
    connect(&m_settle, &QTimer::timeout, this, &ScreenFit::settled);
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
        refit();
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
    // A page that replaces another opens where that one was.
    if (const std::optional<QRect> over = openedOver(window)) {
        if (QScreen *holding = screenHolding(*over))
            return holding;
    }
    if (qobject_cast<const QDialog *>(window) && window->parentWidget()) {
        // A sheet opens over the window it came from, on that window's monitor.
        window = window->parentWidget()->window();
    } else if (window == fittedWindow()) {
        // A window of its own opens where its user left it, else on the
        // primary monitor, whichever monitor holds the screen's origin.
        if (const std::optional<QRect> restored = restoredGeometry())
            return screenHolding(restored->marginsAdded(frame()));
        if (!window->testAttribute(Qt::WA_Moved))
            return QGuiApplication::primaryScreen();
    }
    if (QScreen *holding = screenHolding(framedGeometry(window)))
        return holding;
    return window->screen() ? window->screen() : QGuiApplication::primaryScreen();
}

std::optional<QPoint> ScreenFit::openingCentre() const
{
    const QWidget *window = fittedWindow();
    if (!window)
        return std::nullopt;
    if (const std::optional<QRect> over = openedOver(window))
        return over->center();
    // Qt centres a dialog over its parent only when nothing has moved it
    // yet, and fitting it moves it: a sheet is centred here instead.
    if (qobject_cast<const QDialog *>(window) && window->parentWidget())
        return framedGeometry(window->parentWidget()->window()).center();
    // A new window that nobody has placed: the middle of its monitor.
    if (!window->testAttribute(Qt::WA_Moved) && !restoredGeometry()) {
        if (const std::optional<QRect> area = availableGeometry())
            return area->center();
    }
    return std::nullopt;
}

std::optional<QRect> ScreenFit::restoredGeometry() const
{
    if (!m_openAt || m_sizing != Sizing::window)
        return std::nullopt;
    const QRect framed = m_openAt->marginsAdded(frame());
    const bool held = m_standIn ? m_standIn->available.intersects(framed) : screenHolding(framed) != nullptr;
    return held ? m_openAt : std::nullopt;
}

void ScreenFit::setMonitor(QScreen *monitor)
{
    if (monitor == m_monitor)
        return;
    m_monitor = monitor;
    disconnect(m_areaChange);
    if (monitor)
        m_areaChange = connect(monitor, &QScreen::availableGeometryChanged, this, &ScreenFit::refit);
}

void ScreenFit::refit()
{
    if (m_settling)
        m_refitDue = true;
    else
        apply();
}

void ScreenFit::openAt(const QRect &geometry, const QMargins &frame)
{
    m_openAt = geometry;
    m_openFrame = frame;
}

QMargins ScreenFit::frame() const
{
    // What the window system reports of a window just shown may not be
    // where it is yet, nor the frame it will have.
    if (m_settling && m_fittedFrame)
        return *m_fittedFrame;
    if (m_standIn)
        return m_standIn->frame.value_or(m_openFrame.value_or(assumedWindowFrame));
    const QWidget *window = m_page->window();
    // Until its window manager frames it, a window opened where its user
    // left it keeps room for the frame it had there.
    const QWindow *handle = window->windowHandle();
    if (m_openFrame && !(handle && window->isVisible() && !handle->frameMargins().isNull()))
        return *m_openFrame;
    return windowFrame(window);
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
        if (fittedWindow()) {
            m_settling = true;
            m_refitDue = false;
            m_shownFor.start();
            m_settle.start();
        }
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
    if (m_settling) {
        // Each report puts off the fit's look until the reports rest.
        if (m_shownFor.elapsed() < kSettleLimit.count())
            m_settle.start();
        return;
    }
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
        // The window manager has framed the window anew.
        keepInside();
    }
}

void ScreenFit::settled()
{
    m_settling = false;
    const bool areaChanged = std::exchange(m_refitDue, false);
    const QWidget *window = fittedWindow();
    if (!window || !window->isVisible()
        || (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen | Qt::WindowMinimized)))
        return;
    QScreen *holding = m_standIn ? nullptr : screenHolding(framedGeometry(window));
    if (holding && holding != m_monitor) {
        // Its window manager put it on another monitor, or its user took it
        // there at once; one the fit has just moved from there is followed
        // once the echoes of that move are over.
        if (!m_moveEchoes.isActive()) {
            setMonitor(holding);
            apply();
        }
        return;
    }
    // Placed and sized before it was shown, it is left as it is unless its
    // monitor's area has changed, or the frame its window manager gave it
    // is thicker than the room kept for it.
    if (areaChanged)
        apply();
    else
        keepInside();
}

void ScreenFit::keepInside()
{
    QWidget *window = fittedWindow();
    const std::optional<QRect> area = availableGeometry();
    const std::optional<QSize> space = room();
    if (!window || !area || !space || !window->isVisible())
        return;
    m_fittedFrame = frame();
    if (area->contains(window->geometry().marginsAdded(*m_fittedFrame)))
        return;
    const QScopedValueRollback applying(m_applying, true);
    // Smaller only where it no longer fits: never larger than it opened.
    const QSize least = fittedMinimum();
    if (m_sizing == Sizing::atLeast)
        m_page->setMinimumSize(m_page->minimumSize().boundedTo(least));
    else if (m_sizing == Sizing::exactly)
        m_page->setFixedSize(m_page->size().boundedTo(least));
    else if (m_sizing == Sizing::byPage && m_sizeSheet && window->size() != window->size().boundedTo(*space))
        m_sizeSheet();
    takeInLeastSize(window);
    const QSize size = window->size().boundedTo(*space);
    if (size != window->size())
        window->resize(size);
    placeWindow();
}

void ScreenFit::takeInLeastSize(QWidget *window)
{
    // The sheet's own least size follows the page's once the layouts from
    // the page up have taken the new one in; each passes it to the next.
    for (QWidget *holder = m_page->parentWidget() ? m_page->parentWidget() : m_page;; holder = holder->parentWidget()) {
        if (holder->layout())
            holder->layout()->activate();
        if (holder == window || !holder->parentWidget())
            break;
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
    const std::optional<QSize> space = room();
    if (!window || !space || !window->isVisible())
        return;
    m_fittedFrame = frame();
    const std::optional<QPoint> centre = opening ? openingCentre() : std::nullopt;
    if (opening) {
        if (const std::optional<QRect> restored = restoredGeometry()) {
            // Where its user left it, at the size they gave it, which stays
            // theirs.
            window->setGeometry(
                QRect(restored->topLeft(), restored->size().boundedTo(*space).expandedTo(window->minimumSize())));
            m_given = QSize();
        }
        m_openAt.reset();
    }
    if (m_sizing == Sizing::byPage) {
        if (m_sizeSheet)
            m_sizeSheet();
        placeWindow(centre);
        return;
    }
    takeInLeastSize(window);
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
