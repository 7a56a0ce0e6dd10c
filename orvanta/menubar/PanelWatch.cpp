/*
 * Turns theme and palette changes, screens that come, go or change their geometry, and fresh
 * exposures of the tray icon's own window into one changed signal. Each source only restarts the
 * same single-shot timer, so a burst of events ends in a single timeout one settle interval after
 * its last event. Screens present at construction and any added later are wired here, and an
 * application-wide event filter catches the theme, palette and expose events.
 */
#include "PanelWatch.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace orvanta {

PanelWatch::PanelWatch(std::function<QRect()> iconArea, QObject *parent)
    : QObject(parent)
    , m_iconArea(std::move(iconArea))
{
    // Single-shot and restarted on each event: every new event pushes the timeout back, so changed
    // fires once the events have stopped for 400 ms.
    m_settle.setSingleShot(true);
    m_settle.setInterval(settle);
    connect(&m_settle, &QTimer::timeout, this, &PanelWatch::changed);
    // A theme change is sent to every window and the tray's exposure to the
    // icon's own window, not to the application: an application-wide filter
    // sees them wherever they go.
    QCoreApplication::instance()->installEventFilter(this);
    for (QScreen *screen : QGuiApplication::screens())
        watchScreen(screen);
    // A screen added later is wired for its own geometry changes and also counts as a change
    // itself.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this](QScreen *screen) {
        watchScreen(screen);
        m_settle.start();
    });
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, [this] { m_settle.start(); });
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] { m_settle.start(); });
}

PanelWatch::~PanelWatch()
{
    // The filter is removed only while an application instance still exists; without one there is
    // nothing to remove it from.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void PanelWatch::watchScreen(QScreen *screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this] { m_settle.start(); });
    connect(screen, &QScreen::availableGeometryChanged, this, [this] { m_settle.start(); });
}

bool PanelWatch::isIconWindow(QObject *watched) const
{
    if (!watched->isWindowType() || !m_iconArea)
        return false;
    const auto *window = static_cast<QWindow *>(watched);
    if (!window->isTopLevel() || !window->isExposed())
        return false;
    const QRect area = m_iconArea();
    // The icon's window is found by an exact match with the tray's icon area. For example, a 22×22
    // area at (1800, 0) matches only an exposed top-level window of 22×22 whose origin maps to
    // (1800, 0). An empty area matches no window.
    return !area.isEmpty() && window->size() == area.size() && window->mapToGlobal(QPoint(0, 0)) == area.topLeft();
}

bool PanelWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ThemeChange:
    case QEvent::ApplicationPaletteChange:
        m_settle.start();
        break;
    case QEvent::Expose:
        if (isIconWindow(watched))
            m_settle.start();
        break;
    default:
        break;
    }
    // Events are only observed: the base filter's answer is returned, so each one still reaches
    // its target.
    return QObject::eventFilter(watched, event);
}

} // namespace orvanta
