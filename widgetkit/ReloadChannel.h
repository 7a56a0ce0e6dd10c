#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace orvanta::widgetkit {

// How another process (the application) asks a running widget host to
// reload every widget: one short message over a local socket in the user's
// runtime folder, which only the user can reach.

// The socket path of this user's widget host.
QString defaultReloadChannel();

// A reload handler for WidgetCenter that sends the message and returns at
// once; with no host listening nothing happens. The host gathers bursts.
// Main thread.
std::function<void()> reloadMessageSender(const QString &channel, QObject *owner);

// What the bytes a peer has sent so far ask of the host.
enum class ReloadMessage {
    incomplete, // no full line yet: wait for more
    reload,     // the reload line
    other,      // a full line that is not the reload line
    overlong,   // more than any message holds: drop the peer
};
ReloadMessage readReloadMessage(const QByteArray &received);

// The host's end: emits reloadRequested() for every message that arrives.
class ReloadListener : public QObject
{
    Q_OBJECT

public:
    explicit ReloadListener(QString channel, QObject *parent = nullptr);

    // False when another host already listens or the socket cannot be made.
    bool listen();

signals:
    void reloadRequested();

private:
    QString m_channel;
    QLocalServer *m_server = nullptr;
};

} // namespace orvanta::widgetkit
