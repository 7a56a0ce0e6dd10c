#include "TrayItem.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "LiveCounter.h"
#include "MenuBarIcon.h"
#include "MenuBarView.h"
#include "OrvantaLogo.h"
#include "PanelWatch.h"
#include "PlainText.h"
#include "Shapes.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

namespace orvanta {

QIcon TrayItem::productIcon()
{
    QIcon icon;
    for (int side : {16, 22, 32, 64}) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        Shapes::fill(painter, orvantaLogoPath(QRectF(0, 0, side, side).adjusted(1, 1, -1, -1)),
                     QBrush(AccentSettings::instance().accent().color()));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

TrayItem::TrayItem(std::function<void()> openMainWindow, QObject *parent)
    : TrayItem(std::move(openMainWindow), &QSystemTrayIcon::isSystemTrayAvailable, lookForTrayEvery, parent)
{
}

TrayItem::TrayItem(std::function<void()> openMainWindow, TrayCheck trayAvailable, std::chrono::milliseconds lookEvery,
                   QObject *parent)
    : QObject(parent)
    , m_openMainWindow(std::move(openMainWindow))
    , m_trayAvailable(std::move(trayAvailable))
{
    lookForTray();
    if (m_available)
        return;
    // Nothing announces a tray that starts later (Qt asks the desktop only
    // when asked): it is looked for again now and then until it is there.
    m_lookForTray = new QTimer(this);
    m_lookForTray->setTimerType(Qt::VeryCoarseTimer);
    connect(m_lookForTray, &QTimer::timeout, this, &TrayItem::lookForTray);
    m_lookForTray->start(lookEvery);
}

void TrayItem::lookForTray()
{
    if (m_available || !m_trayAvailable())
        return;
    m_available = true;
    if (m_lookForTray)
        m_lookForTray->stop();
    // With a tray item the application keeps running when its window is
    // closed, even when that happens before the item is shown.
    QApplication::setQuitOnLastWindowClosed(false);
    if (m_showAsked)
        show();
}

TrayItem::~TrayItem()
{
    delete m_popup;
    delete m_menu;
}

void TrayItem::show()
{
    m_showAsked = true;
    if (!m_available || m_icon)
        return;
    m_counter = new LiveCounter(this);
    m_popup = new MenuBarView;
    m_popup->setOpenMainWindow([this] { showMainWindow(); });
    m_icon = new QSystemTrayIcon(this);
    updateIcon();
    m_menu = new QMenu();
    m_menu->addAction(QStringLiteral("Open Orvanta"), this, [this] { m_openMainWindow(); });
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Quit Orvanta"), qApp, &QApplication::quit);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            togglePopup();
    });
    // The panel behind the icon is looked at again whenever it may have
    // changed: soon after the desktop or the tray shows it (a theme, a
    // screen or panel area, the tray showing the icon afresh), and after
    // every sweep for what nothing announces (a panel that turns opaque
    // under a maximised window).
    connect(m_counter, &LiveCounter::swept, this, &TrayItem::updateIcon);
    auto *panel = new PanelWatch([this] { return m_icon ? m_icon->geometry() : QRect(); }, this);
    connect(panel, &PanelWatch::changed, this, &TrayItem::updateIcon);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, &TrayItem::updateIcon);
    m_icon->show();
    // The tray places the icon a moment after it is shown.
    QTimer::singleShot(1000, this, &TrayItem::updateIcon);
}

void TrayItem::updateIcon()
{
    readTrayBackground();
    // The panel's palette can be light while the panel itself is dark: the
    // background seen on the screen wins.
    const QColor mark = m_trayBackground ? DarkTheme::readableOn(*m_trayBackground) : panelTextColor();
    const qint64 live = m_counter->liveCount();
    // A count kept through a sweep that counted no league is shown greyed,
    // with what failed and its age in the tooltip, until a sweep counts
    // again; a count that leaves some leagues out is current, and names them.
    const bool current = !m_counter->failure().failed();
    const QColor badge = AccentSettings::instance().accent().color();
    const auto drawnFor = std::make_tuple(live, current, mark.rgba(), badge.rgba());
    if (m_drawnFor != drawnFor) {
        m_drawnFor = drawnFor;
        m_icon->setIcon(menuBarIcon(live, mark, badge, current));
    }
    const QString toolTip = plainToolTip(
        menuBarToolTip(live, m_counter->failure(), m_counter->lastUpdated(), m_counter->uncounted()));
    if (m_icon->toolTip() != toolTip)
        m_icon->setToolTip(toolTip);
}

void TrayItem::readTrayBackground()
{
    // Empty where the tray draws the icon itself (a status-notifier host).
    const QRect area = m_icon->geometry();
    QScreen *screen = area.isEmpty() ? nullptr : QGuiApplication::screenAt(area.center());
    if (!screen)
        return;
    const QRect local = area.translated(-screen->geometry().topLeft());
    // Null where the platform does not let us read the screen.
    const QPixmap grab = screen->grabWindow(0, local.x(), local.y(), local.width(), local.height());
    if (grab.isNull())
        return;
    if (const auto background = trayBackground(grab.toImage()))
        m_trayBackground = background;
}

void TrayItem::togglePopup()
{
    if (!m_popup)
        return;
    if (m_popup->isVisible()) {
        m_popup->hide();
        return;
    }
    if (m_popup->justHidden())
        return;
    m_popup->popUp(m_icon ? m_icon->geometry() : QRect());
}

void TrayItem::showMainWindow()
{
    if (m_openMainWindow)
        m_openMainWindow();
}

} // namespace orvanta
