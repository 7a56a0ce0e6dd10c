#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QLocalServer;

namespace orvanta::widgetkit {

// Short line messages between one user's processes: a local socket in the
// user's runtime folder, which only the user can reach. One process listens
// on a channel and answers one message; a sender needs no answer beyond the
// listener hanging up once it has read the line.

// The socket path of the channel `name` in this user's runtime folder.
QString runtimeChannel(const QString &name);

// What the bytes a peer has sent so far hold, against the one message a
// listener answers.
enum class ChannelMessage {
    incomplete, // no full line yet: wait for more
    expected,   // the listener's line
    other,      // a full line that is not the listener's
    overlong,   // more than any message holds: drop the peer
};
ChannelMessage readChannelMessage(const QByteArray &received, const QByteArray &expected);

// Sends `message` and returns at once. `answered`, when given, is called
// once on a later turn of the event loop: true when a listener took the
// message, false when none listens or none took it within a few seconds.
// Nothing is left behind either way. Main thread.
void sendChannelMessage(const QString &channel, const QByteArray &message, QObject *owner,
                        std::function<void(bool answered)> answered = {});

// A channel's listening end: emits messageArrived() for every arrival of
// its message; other lines are read and ignored.
class ChannelListener : public QObject
{
    Q_OBJECT

public:
    ChannelListener(QString channel, QByteArray message, QObject *parent = nullptr);

    QString channel() const { return m_channel; }
    QByteArray message() const { return m_message; }

    enum class Listening {
        listening, // this one answers the channel now
        taken,     // another process already listens on it
        failed,    // the socket cannot be made
    };
    Listening listen();

signals:
    void messageArrived();

private:
    QString m_channel;
    QByteArray m_message;
    QLocalServer *m_server = nullptr;
};

} // namespace orvanta::widgetkit
