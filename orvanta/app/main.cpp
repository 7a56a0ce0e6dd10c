#include "DarkTheme.h"
#include "MainWindowHost.h"
#include "ReloadChannel.h"
#include "TrayItem.h"
#include "WidgetCenter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QThreadPool>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // Reading the system's font configuration takes a while and the first
    // text of the window waits for it: it is read on a worker thread while
    // the rest of the start goes on (the font database is shared and locked).
    QThreadPool::globalInstance()->start([] { QFontDatabase::families(); });
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanta"));
    orvanta::DarkTheme::apply(app);
    // Reload requests go to the widget host, when one runs.
    orvanta::WidgetCenter::shared().setReloadHandler(
        orvanta::widgetkit::reloadMessageSender(orvanta::widgetkit::defaultReloadChannel(), &app));

    orvanta::MainWindowHost host;
    host.open();
    orvanta::TrayItem tray([&host] { host.open(); });
    // The tray's item waits until the first board is on screen.
    QObject::connect(&host, &orvanta::MainWindowHost::windowSettled, &tray, &orvanta::TrayItem::show);
    return app.exec();
}
