#include "FixtureBackend.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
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
    parser.addOptions({portOption, rootOption, quietOption, demoOption});
    parser.process(app);

    FixtureBackend backend(parser.value(rootOption));
    if (parser.isSet(demoOption) && !backend.startDemo(QDateTime::currentDateTimeUtc())) {
        QTextStream(stderr) << "fixture-backend: no demo timeline in " << parser.value(rootOption) << Qt::endl;
        return 1;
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
