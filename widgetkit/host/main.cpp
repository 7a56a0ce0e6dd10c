#include "AppChannel.h"
#include "BundleLoader.h"
#include "Config.h"
#include "HostTheme.h"
#include "QtOptions.h"
#include "ReloadChannel.h"
#include "RenderCommand.h"
#include "ThreadRefusal.h"
#include "WidgetCenter.h"
#include "WidgetHost.h"

#include <QApplication>
#include <QStandardPaths>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace orvanta::widgetkit;

namespace {
constexpr const char *kUsage =
    "usage: orvanta-widget-host [--default-widget KIND:FAMILY]...\n"
    "       orvanta-widget-host --render KIND FAMILY [--config name=value]... [--now ISO]\n"
    "                           [--entry N|placeholder|snapshot] --out FILE.png\n"
    "       orvanta-widget-host --help | --version\n";

int usage(const QString &problem)
{
    std::fprintf(stderr, "orvanta-widget-host: %s\n%s", qPrintable(problem), kUsage);
    return 2;
}

// What the program is asked to do, read before the application connects to
// a display: help and the version need none, and a wrong argument is told
// as such.
struct Task
{
    std::optional<int> answered; // help, the version or a usage error: ends with this
    std::optional<RenderRequest> render;
    QList<WidgetInstance> firstRun;
};

Task readArguments(int argc, char *argv[])
{
    QStringList all;
    for (int i = 0; i < argc; ++i)
        all.append(QString::fromLocal8Bit(argv[i]));
    const QStringList arguments = withoutQtOptions(all).mid(1);
    Task task;
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        std::printf("Shows the Orvanta widgets on the desktop, or draws one into a picture.\n\n%s", kUsage);
        task.answered = EXIT_SUCCESS;
    } else if (arguments.contains(QLatin1String("--version"))) {
        std::printf("orvanta-widget-host %s (build %s)\n", qPrintable(orvanta::Config::version()),
                    qPrintable(orvanta::Config::buildNumber()));
        task.answered = EXIT_SUCCESS;
    } else if (!arguments.isEmpty() && arguments.first() == QLatin1String("--render")) {
        QString problem;
        task.render = parseRenderArguments(arguments.mid(1), &problem);
        if (!task.render)
            task.answered = usage(problem);
    } else {
        for (int i = 0; i < arguments.size(); ++i) {
            if (arguments[i] != QLatin1String("--default-widget") || i + 1 >= arguments.size()) {
                task.answered = usage(QStringLiteral("unknown argument %1").arg(arguments[i]));
                break;
            }
            const QStringList parts = arguments[++i].split(QLatin1Char(':'));
            const auto family = parts.size() == 2 ? familyFromName(parts[1]) : std::nullopt;
            if (!family) {
                task.answered = usage(QStringLiteral("--default-widget takes KIND:FAMILY"));
                break;
            }
            // The host places them on the screen.
            task.firstRun.append(WidgetInstance{{}, parts[0], *family, {}, {}});
        }
    }
    return task;
}
} // namespace

int main(int argc, char *argv[])
{
    takeRuntimeFolderBeforeQt();
    // Without its threads the host would run on with black windows that
    // never answer, or show widgets that never fill.
    orvanta::exitWhenAThreadIsRefused("Orvanta Widgets");
    const Task task = readArguments(argc, argv);
    if (task.answered)
        return *task.answered;
    QApplication app(argc, argv);
    giveRuntimeFolderBackAfterQt();
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("OrvantaWidgetHost"));
    QApplication::setQuitOnLastWindowClosed(false);
    applyHostTheme(app);

    QString error;
    WidgetBundle *bundle = loadWidgetBundle(installedExtensionFolder(), installedExtensionFileName(), &error);
    if (!bundle) {
        std::fprintf(stderr, "orvanta-widget-host: %s\n", qPrintable(error));
        return 1;
    }
    if (task.render)
        return runRender(*bundle, *task.render);

    ChannelListener listener(defaultReloadChannel(), reloadMessage());
    listener.setSecondChannel(fallbackReloadChannel());
    switch (listener.listen()) {
    case ChannelListener::Listening::listening:
        break;
    case ChannelListener::Listening::taken:
    case ChannelListener::Listening::starting:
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
    host.restore(task.firstRun);
    if (host.scheduler().instances().isEmpty())
        host.showGallery();
    const int status = app.exec();
    orvanta::WidgetCenter::shared().setReloadHandler({});
    return status;
}
