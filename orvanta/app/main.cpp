#include "AppChannel.h"
#include "AppGroupStore.h"
#include "Config.h"
#include "DarkTheme.h"
#include "Icons.h"
#include "MainWindowHost.h"
#include "ReloadChannel.h"
#include "ThreadRefusal.h"
#include "TrayItem.h"
#include "WidgetCenter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QFontDatabase>
#include <QMessageBox>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <system_error>

namespace {

// What the arguments ask for before anything starts: help, the version, or
// a usage error. Empty when the application is to start.
std::optional<int> answerArguments(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Live sports scores."));
    // Its own help option: Qt's adds a --help-all that only process(),
    // which ends the program from inside, would answer.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();
    const auto usage = [&parser](const QString &problem) {
        std::fprintf(stderr, "orvanta: %s\n%s", qPrintable(problem), qPrintable(parser.helpText()));
        return 2;
    };
    if (!parser.parse(arguments))
        return usage(parser.errorText());
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(version)) {
        std::printf("Orvanta %s (build %s)\n", qPrintable(orvanta::Config::version()),
                    qPrintable(orvanta::Config::buildNumber()));
        return EXIT_SUCCESS;
    }
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    orvanta::widgetkit::takeRuntimeFolderBeforeQt();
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
    // Before the channel: a start that only prints must not take it.
    if (const std::optional<int> answered = answerArguments(app.arguments()))
        return *answered;
    // One application per user: a second start brings the running one
    // forward and ends.
    orvanta::widgetkit::ChannelListener openRequests(orvanta::widgetkit::defaultAppChannel(),
                                                     orvanta::widgetkit::openAppMessage());
    switch (orvanta::widgetkit::startSingleInstance(openRequests)) {
    case orvanta::widgetkit::AppStart::first:
        break;
    case orvanta::widgetkit::AppStart::handedOver:
        return EXIT_SUCCESS;
    case orvanta::widgetkit::AppStart::unanswered: {
        std::fprintf(stderr, "orvanta: Orvanta is running but does not answer\n");
        // Started from a launcher, nobody reads the line: it is said on
        // screen too.
        orvanta::DarkTheme::apply(app);
        QMessageBox notice(QMessageBox::Warning, QStringLiteral("Orvanta"),
                           QStringLiteral("Orvanta is already running but does not answer, so it cannot be brought "
                                          "forward.\n\nWait a moment and open it again. If it still does not answer, "
                                          "end it (in the system monitor, for example) and start it again."),
                           QMessageBox::Ok);
        notice.setTextFormat(Qt::PlainText);
        notice.exec();
        return EXIT_FAILURE;
    }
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
