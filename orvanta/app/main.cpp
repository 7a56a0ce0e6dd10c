#include "AppChannel.h"
#include "AppGroupStore.h"
#include "Config.h"
#include "DarkTheme.h"
#include "Icons.h"
#include "MainWindowHost.h"
#include "QtOptions.h"
#include "ReloadChannel.h"
#include "ThreadRefusal.h"
#include "TrayItem.h"
#include "WidgetCenter.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QEventLoop>
#include <QFontDatabase>
#include <QMessageBox>
#include <QThreadPool>

#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <cstdlib>
#include <future>
#include <optional>
#include <system_error>
#include <vector>

namespace {

// What the arguments ask for before anything starts: help, the version, or
// a usage error. Empty when the application is to start. Read before the
// application connects to a display, which none of them needs.
std::optional<int> answerArguments(int argc, char *argv[])
{
    if (argc <= 1)
        return std::nullopt;
    // An application object of its own, made and gone before the real one:
    // it reads the arguments as that one will, and names the program in the
    // help. It is given a copy, whose order it may change.
    std::vector<char *> copy(argv, argv + argc + 1);
    int count = argc;
    const QCoreApplication reading(count, copy.data());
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
    if (!parser.parse(orvanta::widgetkit::withoutQtOptions(QCoreApplication::arguments())))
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

// Says on screen that the running application does not answer (started
// from a launcher, nobody reads the line on stderr): over every window, the
// one it speaks of included, and active. It looks again meanwhile, and goes
// once that is no longer true: the running one answered and came forward
// (this start ends), or it is gone and this one listens in its place.
// Returns how this start ends, or nothing when it goes on as the
// application.
std::optional<int> waitWithUnansweredNotice(QApplication &app, orvanta::widgetkit::ChannelListener &listener)
{
    orvanta::DarkTheme::apply(app);
    QMessageBox notice(QMessageBox::Warning, QStringLiteral("Orvanta"),
                       QStringLiteral("Orvanta is already running but does not answer, so it cannot be brought "
                                      "forward.\n\nWait a moment and open it again. If it still does not answer, "
                                      "end it (in the system monitor, for example) and start it again."),
                       QMessageBox::Ok);
    notice.setTextFormat(Qt::PlainText);
    notice.setWindowFlag(Qt::WindowStaysOnTopHint);
    std::optional<orvanta::widgetkit::AppStart> settled;
    orvanta::widgetkit::AppStartLookout lookout(listener);
    QObject::connect(&lookout, &orvanta::widgetkit::AppStartLookout::settled, &notice,
                     [&](orvanta::widgetkit::AppStart start) {
                         settled = start;
                         notice.done(QMessageBox::Ok);
                     });
    QEventLoop loop;
    QObject::connect(&notice, &QDialog::finished, &loop, &QEventLoop::quit);
    notice.open();
    notice.raise();
    notice.activateWindow();
    loop.exec();
    if (!settled)
        return EXIT_FAILURE;
    if (*settled == orvanta::widgetkit::AppStart::handedOver)
        return EXIT_SUCCESS;
    return std::nullopt;
}

} // namespace

int main(int argc, char *argv[])
{
    orvanta::widgetkit::takeRuntimeFolderBeforeQt();
    orvanta::exitWhenAThreadIsRefused();
    // Before the channel: a start that only prints must not take it.
    if (const std::optional<int> answered = answerArguments(argc, argv))
        return *answered;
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
    orvanta::widgetkit::giveRuntimeFolderBackAfterQt();
    // One application per user: a second start brings the running one
    // forward and ends.
    orvanta::widgetkit::ChannelListener openRequests(orvanta::widgetkit::defaultAppChannel(),
                                                     orvanta::widgetkit::openAppMessage());
    openRequests.setSecondChannel(orvanta::widgetkit::fallbackAppChannel());
    switch (orvanta::widgetkit::startSingleInstance(openRequests)) {
    case orvanta::widgetkit::AppStart::first:
        break;
    case orvanta::widgetkit::AppStart::handedOver:
        return EXIT_SUCCESS;
    case orvanta::widgetkit::AppStart::unanswered:
        std::fprintf(stderr, "orvanta: Orvanta is running but does not answer\n");
        if (const std::optional<int> ended = waitWithUnansweredNotice(app, openRequests))
            return *ended;
        break;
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
