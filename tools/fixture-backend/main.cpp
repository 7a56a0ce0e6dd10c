#include "FixtureBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QStandardPaths>
#include <QTextStream>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("fixture-backend"));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Serves the fixture documents on loopback for tests and the demo."));
    parser.addHelpOption();
    QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on (0 picks one)."),
                                  QStringLiteral("port"), QStringLiteral("8765"));
    QCommandLineOption rootOption(QStringLiteral("fixtures"), QStringLiteral("Fixture folder."),
                                  QStringLiteral("dir"), QStringLiteral(ORVANTA_DEFAULT_FIXTURE_DIR));
    QCommandLineOption quietOption(QStringLiteral("quiet"), QStringLiteral("Do not print each request."));
    QCommandLineOption demoOption(QStringLiteral("demo"),
                                  QStringLiteral("Play the day's games in progress on from now until each is final."));
    QCommandLineOption demoStateOption(
        QStringLiteral("demo-state"),
        QStringLiteral("File that keeps the demo's start, so that a restart goes on with the same day "
                       "(default: in the user's cache folder)."),
        QStringLiteral("file"));
    parser.addOptions({portOption, rootOption, quietOption, demoOption, demoStateOption});
    parser.process(app);

    FixtureBackend backend(parser.value(rootOption));
    if (parser.isSet(demoOption)) {
        const QString stateFile = parser.isSet(demoStateOption)
            ? parser.value(demoStateOption)
            : QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/demo-start.json");
        const FixtureBackend::DemoStart demo = backend.startDemo(stateFile);
        if (!demo.problem.isEmpty())
            QTextStream(stderr) << "fixture-backend: " << demo.problem << Qt::endl;
        if (!demo.started) {
            QTextStream(stderr) << "fixture-backend: no demo timeline in " << parser.value(rootOption) << Qt::endl;
            return 1;
        }
        if (demo.resumed) {
            QTextStream(stdout) << "fixture-backend: the demo day goes on from its start at "
                                << demo.start.toLocalTime().toString(QStringLiteral("HH:mm")) << ", "
                                << demo.start.secsTo(QDateTime::currentDateTimeUtc()) / 60 << " minutes ago" << Qt::endl;
        }
    }
    const quint16 port = backend.listenOnLoopback(static_cast<quint16>(parser.value(portOption).toUInt()));
    QTextStream out(stdout);
    if (port == 0) {
        QTextStream(stderr) << "fixture-backend: cannot listen on port " << parser.value(portOption) << Qt::endl;
        return 1;
    }
    out << "fixture-backend listening on " << backend.baseUrl() << Qt::endl;
    if (!parser.isSet(quietOption)) {
        QObject::connect(&backend, &FixtureBackend::requestReceived, &backend,
                         [&out](const QString &path) { out << "GET " << path << Qt::endl; });
    }
    return app.exec();
}
