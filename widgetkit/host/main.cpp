#include "AppChannel.h"
#include "BundleLoader.h"
#include "HostTheme.h"
#include "ReloadChannel.h"
#include "RenderCommand.h"
#include "ThreadRefusal.h"
#include "WidgetCenter.h"
#include "WidgetHost.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>

using namespace orvanta::widgetkit;

namespace {
constexpr const char *kUsage =
    "usage: orvanta-widget-host [--default-widget KIND:FAMILY]...\n"
    "       orvanta-widget-host --render KIND FAMILY [--config name=value]... [--now ISO]\n"
    "                           [--entry N|placeholder|snapshot] --out FILE.png\n";

int usage(const QString &problem)
{
    std::fprintf(stderr, "orvanta-widget-host: %s\n%s", qPrintable(problem), kUsage);
    return 2;
}
} // namespace

int main(int argc, char *argv[])
{
    takeRuntimeFolderBeforeQt();
    // Without its threads the host would run on with black windows that
    // never answer, or show widgets that never fill.
    orvanta::exitWhenAThreadIsRefused("Orvanta Widgets");
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("OrvantaWidgetHost"));
    QApplication::setQuitOnLastWindowClosed(false);
    applyHostTheme(app);

    const QStringList arguments = app.arguments().mid(1);
    const bool render = !arguments.isEmpty() && arguments.first() == QLatin1String("--render");
    QList<WidgetInstance> firstRun;
    std::optional<RenderRequest> request;
    if (render) {
        QString problem;
        request = parseRenderArguments(arguments.mid(1), &problem);
        if (!request)
            return usage(problem);
    } else {
        for (int i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != QLatin1String("--default-widget") || i + 1 >= arguments.size())
                return usage(QStringLiteral("unknown argument %1").arg(arguments[i]));
            const QStringList parts = arguments[++i].split(QLatin1Char(':'));
            const auto family = parts.size() == 2 ? familyFromName(parts[1]) : std::nullopt;
            if (!family)
                return usage(QStringLiteral("--default-widget takes KIND:FAMILY"));
            // The host places them on the screen.
            firstRun.append(WidgetInstance{{}, parts[0], *family, {}, {}});
        }
    }

    QString error;
    WidgetBundle *bundle = loadWidgetBundle(installedExtensionFolder(), installedExtensionFileName(), &error);
    if (!bundle) {
        std::fprintf(stderr, "orvanta-widget-host: %s\n", qPrintable(error));
        return 1;
    }
    if (request)
        return runRender(*bundle, *request);

    ChannelListener listener(defaultReloadChannel(), reloadMessage());
    switch (listener.listen()) {
    case ChannelListener::Listening::listening:
        break;
    case ChannelListener::Listening::taken:
        std::fprintf(stderr, "orvanta-widget-host: another widget host is running\n");
        return 1;
    case ChannelListener::Listening::failed:
        if (listener.channel().isEmpty())
            std::fprintf(stderr, "orvanta-widget-host: no runtime folder of this user's own to listen in\n");
        else
            std::fprintf(stderr, "orvanta-widget-host: cannot listen on %s\n", qPrintable(listener.channel()));
        return 1;
    }
    const QString store = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)
                          + QStringLiteral("/widgets.json");
    WidgetHost host(*bundle, store);
    orvanta::WidgetCenter::shared().setReloadHandler([&host] { host.reloadAllTimelines(); });
    QObject::connect(&listener, &ChannelListener::messageArrived, &host, &WidgetHost::reloadAllTimelines);
    // The program is fixed when the host is built: nothing the host reads
    // can change what it runs.
    host.setApplication(defaultAppChannel(), QStringLiteral(ORVANTA_APP_PROGRAM));
    host.restore(firstRun);
    if (host.scheduler().instances().isEmpty())
        host.showGallery();
    const int status = app.exec();
    orvanta::WidgetCenter::shared().setReloadHandler({});
    return status;
}
