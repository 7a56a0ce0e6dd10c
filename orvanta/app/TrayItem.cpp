#include "TrayItem.h"

#include "AccentSettings.h"
#include "OrvantaLogo.h"
#include "Shapes.h"

#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QWidget>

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

TrayItem::TrayItem(QWidget *mainWindow, QObject *parent)
    : QObject(parent)
    , m_mainWindow(mainWindow)
{
    if (!QSystemTrayIcon::isSystemTrayAvailable())
        return;
    m_icon = new QSystemTrayIcon(productIcon(), this);
    m_icon->setToolTip(QStringLiteral("Orvanta"));
    m_menu = new QMenu();
    m_menu->addAction(QStringLiteral("Open Orvanta"), this, &TrayItem::showMainWindow);
    m_menu->addSeparator();
    m_menu->addAction(QStringLiteral("Quit Orvanta"), qApp, &QApplication::quit);
    m_icon->setContextMenu(m_menu);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            showMainWindow();
    });
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this,
            [this] { m_icon->setIcon(productIcon()); });
    m_icon->show();
    // With a tray item the application keeps running when its window is closed.
    QApplication::setQuitOnLastWindowClosed(false);
}

TrayItem::~TrayItem()
{
    delete m_menu;
}

void TrayItem::showMainWindow()
{
    if (!m_mainWindow)
        return;
    m_mainWindow->show();
    m_mainWindow->raise();
    m_mainWindow->activateWindow();
}

} // namespace orvanta
