#include "AppChannel.h"
#include "AppGroupStore.h"
#include "DarkTheme.h"
#include "Icons.h"
#include "MainWindowHost.h"
#include "ReloadChannel.h"
#include "ThreadRefusal.h"
#include "TrayItem.h"
#include "WidgetCenter.h"

#include <QApplication>
#include <QFontDatabase>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <system_error>

int main(int argc, char *argv[])
{
    orvanta::exitWhenAThreadIsRefused();
    // The window's first text waits for the system's font configuration,
    // which takes milliseconds to read: it is read on a worker from the first
    // moment, while the application connects to the display, and the font
    // database (shared, and locked while it fills) is filled from it on a
    // worker too, with the icon font's file chosen, while the window is built.
    std::shared_future<void> fontConfiguration;
    try {
        fontConfiguration = std::async(std::launch::async, [] { FcInit(); });
    } catch (const std::system_error &error) {
        orvanta::exitForARefusedThread(QString::fromLocal8Bit(error.what()));
    }
    QApplication app(argc, argv);
    // One application per user: a second start brings the running one
    // forward and ends.
    orvanta::widgetkit::ChannelListener openRequests(orvanta::widgetkit::defaultAppChannel(),
                                                     orvanta::widgetkit::openAppMessage());
    switch (orvanta::widgetkit::startSingleInstance(openRequests)) {
    case orvanta::widgetkit::AppStart::first:
        break;
    case orvanta::widgetkit::AppStart::handedOver:
        return EXIT_SUCCESS;
    case orvanta::widgetkit::AppStart::unanswered:
        std::fprintf(stderr, "orvanta: Orvanta is running but does not answer\n");
        return EXIT_FAILURE;
    }
    QThreadPool::globalInstance()->start([fontConfiguration] {
        fontConfiguration.wait();
        QFontDatabase::families();
        orvanta::Icons::prepareFont();
    });
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanta"));
    orvanta::DarkTheme::apply(app);
    // Reload requests go to the widget host, when one runs.
    orvanta::WidgetCenter::shared().setReloadHandler(
        orvanta::widgetkit::reloadMessageSender(orvanta::widgetkit::defaultReloadChannel(), &app));

    // Saves that a kill cut short leave their temporaries behind.
    orvanta::AppGroupStore::widgets().removeLeftoverTemporaries();
    orvanta::AppGroupStore::app().removeLeftoverTemporaries();

    orvanta::MainWindowHost host;
    host.open();
    orvanta::TrayItem tray([&host] { host.open(); });
    QObject::connect(&openRequests, &orvanta::widgetkit::ChannelListener::messageArrived, &host,
                     [&host] { host.open(); });
    // The tray's item waits until the first board is on screen.
    QObject::connect(&host, &orvanta::MainWindowHost::windowSettled, &tray, &orvanta::TrayItem::show);
    return app.exec();
}
