#include "ContentView.h"
#include "DarkTheme.h"
#include "ReloadChannel.h"
#include "TrayItem.h"
#include "WidgetCenter.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationDisplayName(QStringLiteral("Orvanta"));
    orvanta::DarkTheme::apply(app);
    // Reload requests go to the widget host, when one runs.
    orvanta::WidgetCenter::shared().setReloadHandler(
        orvanta::widgetkit::reloadMessageSender(orvanta::widgetkit::defaultReloadChannel(), &app));

    orvanta::ContentView window;
    orvanta::TrayItem tray(&window);
    QObject::connect(&app, &QGuiApplication::applicationStateChanged, &window.controller(),
                     [&window](Qt::ApplicationState state) {
                         if (state == Qt::ApplicationActive)
                             window.controller().applicationBecameActive();
                     });
    window.resize(window.sizeHint());
    window.show();
    return app.exec();
}
