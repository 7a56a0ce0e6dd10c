// Asks the widget host listening on the channel given as the argument to
// reload, as the application does, and exits once the message is gone.
#include "ReloadChannel.h"
#include "WidgetCenter.h"

#include <QCoreApplication>
#include <QTimer>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    QObject owner;
    orvanta::WidgetCenter::shared().setReloadHandler(
        orvanta::widgetkit::reloadMessageSender(QString::fromLocal8Bit(argv[1]), &owner));
    orvanta::WidgetCenter::shared().reloadAllTimelines();
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &app, [&] {
        if (owner.children().isEmpty())
            app.quit();
    });
    poll.start(5);
    QTimer::singleShot(5000, &app, [&] { app.exit(1); });
    const int status = app.exec();
    orvanta::WidgetCenter::shared().setReloadHandler({});
    return status;
}
