/*
 * Reads the command line, refuses anything unusable with exit code 2 and the help text, then
 * builds a FixtureBackend over the fixture folder. With --demo it starts or resumes the demo day
 * from a state file before listening, and stops with code 1 if no timeline starts. It then listens
 * on loopback, prints the base URL, logs each request unless --quiet is given, and runs the event
 * loop until the application quits.
 */
#include "FixtureBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fixture-backend"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORVANTA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the fixture documents on loopback for tests and the demo."));
    // Its own help option: Qt's adds a --help-all that only process(),
    // which ends the program from inside, would answer.
    const QCommandLineOption helpOption({QStringLiteral("h"), QStringLiteral("help")},
                                        QStringLiteral("Displays help on commandline options."));
    parser.addOption(helpOption);
    const QCommandLineOption versionOption = parser.addVersionOption();
    // The default port is 8765; 0 lets the system choose, and the chosen port is the one
    // listenOnLoopback returns.
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on, 0 to 65535 (0 picks one)."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    QCommandLineOption rootOption(QStringLiteral("fixtures"), QStringLiteral("Fixture folder."),
                                  QStringLiteral("dir"), QStringLiteral(ORVANTA_DEFAULT_FIXTURE_DIR));
    QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not print each request."));
    QCommandLineOption demoOption(QStringLiteral("demo"),
                                  QStringLiteral("Play the day's games in progress on from now until each is final."));
    // This option has no default value; the cache path is built below only when it is not set.
    QCommandLineOption demoStateOption(
        QStringLiteral("demo-state"),
        QStringLiteral("File that keeps the demo's start, so that a restart goes on with the same day "
                       "(default: in the user's cache folder)."),
        QStringLiteral("file"));
    parser.addOptions({portOption, rootOption, quietOption, demoOption, demoStateOption});
    // Whatever it cannot use is refused before anything is served.
    const auto usage = [&parser](const QString &problem) {
        std::fprintf(stderr, "fixture-backend: %s\n%s", qPrintable(problem), qPrintable(parser.helpText()));
        return 2;
    };
    // parse() reports errors instead of ending the program, so they go through usage as well.
    if (!parser.parse(QCoreApplication::arguments()))
        return usage(parser.errorText());
    // Help and version are answered before the positional and port checks, so "--help extra" still
    // prints help.
    if (parser.isSet(helpOption)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return EXIT_SUCCESS;
    }
    if (parser.isSet(versionOption)) {
        std::printf("fixture-backend %s\n", qPrintable(QCoreApplication::applicationVersion()));
        return EXIT_SUCCESS;
    }
    if (!parser.positionalArguments().isEmpty())
        return usage(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments().constFirst()));
    // Digits only: a sign, blanks or a number past a port's range are not
    // taken for some other port.
    const QString portText = parser.value(portOption);
    // Strings such as "-1", "+80" or " 80" fail the pattern. "70000" passes it and is then refused
    // by the range test. "00080" is taken as port 80.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,5}$"));
    if (!digits.match(portText).hasMatch() || portText.toUInt() > 65535)
        return usage(QStringLiteral("--port takes a number from 0 to 65535 (0 picks one), not '%1'").arg(portText));

    FixtureBackend backend(parser.value(rootOption));
    if (parser.isSet(demoOption)) {
        // CacheLocation is built from the application name set above.
        const QString stateFile = parser.isSet(demoStateOption)
            ? parser.value(demoStateOption)
            : QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/demo-start.json");
        const FixtureBackend::DemoStart demo = backend.startDemo(stateFile);
        // The demo can report a problem and still start, so this is printed before started is
        // checked.
        if (!demo.problem.isEmpty())
            QTextStream(stderr) << "fixture-backend: " << demo.problem << Qt::endl;
        if (!demo.started) {
            QTextStream(stderr) << "fixture-backend: no demo timeline in " << parser.value(rootOption) << Qt::endl;
            return 1;
        }
        if (demo.resumed) {
            // Integer division rounds down, so a start 150 seconds ago reads as 2 minutes.
            QTextStream(stdout) << "fixture-backend: the demo day goes on from its start at "
                                << demo.start.toLocalTime().toString(QStringLiteral("HH:mm")) << ", "
                                << demo.start.secsTo(QDateTime::currentDateTimeUtc()) / 60 << " minutes ago" << Qt::endl;
        } else if (demo.earlierDay) {
            QTextStream(stdout) << "fixture-backend: the demo day kept in " << QDir::toNativeSeparators(stateFile)
                                << " began on " << demo.earlierDay->toLocalTime().toString(QStringLiteral("yyyy-MM-dd"))
                                << ": a new demo day starts now" << Qt::endl;
        }
    }
    // The cast is exact because the port was checked to be at most 65535. A return of 0 means
    // listening failed.
    const quint16 port = backend.listenOnLoopback(static_cast<quint16>(portText.toUInt()));
    QTextStream out(stdout);
    if (port == 0) {
        QTextStream(stderr) << "fixture-backend: cannot listen on port " << portText << Qt::endl;
        return 1;
    }
    out << "fixture-backend listening on " << backend.baseUrl() << Qt::endl;
    if (!parser.isSet(quietOption)) {
        // out lives in main's scope until exec returns, so the lambda's reference stays valid
        // while requests arrive.
        QObject::connect(&backend, &FixtureBackend::requestReceived, &backend,
                         [&out](const QString &path) { out << "GET " << path << Qt::endl; });
    }
    return app.exec();
}
