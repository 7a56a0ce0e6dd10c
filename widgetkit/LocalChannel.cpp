#include "LocalChannel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <utility>

namespace orvanta::widgetkit {

namespace {
constexpr int kMessageLimit = 64;
// How long a listener has to take a message, and a sender to finish one.
constexpr int kMessageDeadlineMs = 3000;
// Another process may hold the lock only while it looks for a listener and
// starts listening: moments.
constexpr int kLockWaitMs = 5000;
} // namespace

QString runtimeChannel(const QString &name)
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QLatin1Char('/') + name;
}

ChannelMessage readChannelMessage(const QByteArray &received, const QByteArray &expected)
{
    if (received.size() > kMessageLimit)
        return ChannelMessage::overlong;
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return ChannelMessage::incomplete;
    return received.left(end + 1) == expected ? ChannelMessage::expected : ChannelMessage::other;
}

void sendChannelMessage(const QString &channel, const QByteArray &message, QObject *owner,
                        std::function<void(bool answered)> answered)
{
    if (!owner)
        return;
    auto *socket = new QLocalSocket(owner);
    auto pending = std::make_shared<std::function<void(bool)>>(std::move(answered));
    const auto finish = [socket, pending, owner](bool taken) {
        socket->deleteLater();
        if (auto report = std::exchange(*pending, {}))
            QTimer::singleShot(0, owner, [report, taken] { report(taken); });
    };
    QObject::connect(socket, &QLocalSocket::connected, socket, [socket, message] { socket->write(message); });
    // The listener hangs up once it has read the line.
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [finish] { finish(true); });
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, [finish](QLocalSocket::LocalSocketError error) {
        // The hang-up is reported as an error too, before `disconnected`.
        if (error != QLocalSocket::PeerClosedError)
            finish(false);
    });
    QTimer::singleShot(kMessageDeadlineMs, socket, [socket, finish] {
        finish(false);
        socket->abort();
    });
    socket->connectToServer(channel);
}

ChannelListener::ChannelListener(QString channel, QByteArray message, QObject *parent)
    : QObject(parent)
    , m_channel(std::move(channel))
    , m_message(std::move(message))
{
}

ChannelListener::Listening ChannelListener::listen()
{
    // Two processes starting at once would each find no listener, and the
    // second would remove the first one's socket: looking and listening are
    // one step under a lock.
    QLockFile lock(m_channel + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMs))
        return Listening::failed;
    {
        // A socket file nobody answers on is left from a process that died.
        QLocalSocket probe;
        probe.connectToServer(m_channel);
        if (probe.waitForConnected(200))
            return Listening::taken;
    }
    QLocalServer::removeServer(m_channel);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_channel)) {
        delete std::exchange(m_server, nullptr);
        return Listening::failed;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->bytesAvailable() > kMessageLimit) {
                    socket->abort();
                    return;
                }
                switch (readChannelMessage(socket->peek(kMessageLimit + 1), m_message)) {
                case ChannelMessage::incomplete:
                    return;
                case ChannelMessage::overlong:
                    socket->abort();
                    return;
                case ChannelMessage::expected:
                    emit messageArrived();
                    break;
                case ChannelMessage::other:
                    break;
                }
                socket->disconnectFromServer();
            });
            // A peer that never finishes its message is dropped.
            QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
        }
    });
    return Listening::listening;
}

} // namespace orvanta::widgetkit
