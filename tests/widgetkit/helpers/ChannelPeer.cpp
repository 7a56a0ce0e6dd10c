// The other end of a channel, run as whichever user a test picks:
//   channel_peer answer PATH       listens at PATH (open to every user),
//                                  says "listening", then prints the line each
//                                  peer sends, acknowledges it and hangs up
//                                  once the peer says "go", the way a
//                                  channel's listener does;
//   channel_peer send PATH LINE    sends LINE on the channel and exits with
//                                  0 when it was taken, 1 when nobody took
//                                  it, 3 when the listener stayed silent.
#include "LocalChannel.h"

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>

#include <cstdio>

using namespace orvanta::widgetkit;

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QLatin1String("answer")) {
        QLocalServer server;
        server.setSocketOptions(QLocalServer::WorldAccessOption);
        if (!server.listen(arguments[2]))
            return 2;
        QObject::connect(&server, &QLocalServer::newConnection, &server, [&server] {
            while (QLocalSocket *peer = server.nextPendingConnection()) {
                QObject::connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
                QObject::connect(peer, &QLocalSocket::readyRead, peer, [peer] {
                    while (peer->canReadLine()) {
                        const QByteArray line = peer->readLine();
                        if (line == "go\n") {
                            peer->disconnectFromServer();
                            return;
                        }
                        std::printf("%s", line.constData());
                        std::fflush(stdout);
                        peer->write("taken\n");
                    }
                });
            }
        });
        std::printf("listening\n");
        std::fflush(stdout);
        return app.exec();
    }
    if (arguments.size() == 4 && arguments[1] == QLatin1String("send")) {
        sendChannelMessage(arguments[2], arguments[3].toUtf8() + '\n', &app, [](ChannelReply reply) {
            QCoreApplication::exit(reply == ChannelReply::taken ? 0 : reply == ChannelReply::gone ? 1 : 3);
        });
        return app.exec();
    }
    return 2;
}
