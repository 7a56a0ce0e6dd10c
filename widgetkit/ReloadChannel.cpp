#include "ReloadChannel.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>


namespace orvanta::widgetkit {

namespace {
const QByteArray kReloadMessage = QByteArrayLiteral("reload\n");
constexpr int kMessageLimit = 64;
} // namespace

QString defaultReloadChannel()
{
    QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/OrvantaWidgetExtension.reload");
}

std::function<void()> reloadMessageSender(const QString &channel, QObject *owner)
{
    QPointer<QObject> guard(owner);
    return [channel, guard] {
        if (!guard)
            return;
        auto *socket = new QLocalSocket(guard);
        QObject::connect(socket, &QLocalSocket::connected, socket, [socket] {
            socket->write(kReloadMessage);
            socket->disconnectFromServer();
        });
        QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QLocalSocket::errorOccurred, socket, &QObject::deleteLater);
        socket->connectToServer(channel);
    };
}

ReloadMessage readReloadMessage(const QByteArray &received)
{
    if (received.size() > kMessageLimit)
        return ReloadMessage::overlong;
    const qsizetype end = received.indexOf('\n');
    if (end < 0)
        return ReloadMessage::incomplete;
    return received.left(end + 1) == kReloadMessage ? ReloadMessage::reload : ReloadMessage::other;
}

ReloadListener::ReloadListener(QString channel, QObject *parent)
    : QObject(parent)
    , m_channel(std::move(channel))
{
}

bool ReloadListener::listen()
{
    {
        // A socket file nobody answers on is left from a host that died.
        QLocalSocket probe;
        probe.connectToServer(m_channel);
        if (probe.waitForConnected(200))
            return false;
    }
    QLocalServer::removeServer(m_channel);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_channel))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
                if (socket->bytesAvailable() > kMessageLimit) {
                    socket->abort();
                    return;
                }
                switch (readReloadMessage(socket->peek(kMessageLimit + 1))) {
                case ReloadMessage::incomplete:
                    return;
                case ReloadMessage::overlong:
                    socket->abort();
                    return;
                case ReloadMessage::reload:
                    emit reloadRequested();
                    break;
                case ReloadMessage::other:
                    break;
                }
                socket->disconnectFromServer();
            });
            // A peer that never finishes its message is dropped.
            QTimer::singleShot(2000, socket, [socket] { socket->abort(); });
        }
    });
    return true;
}

} // namespace orvanta::widgetkit
