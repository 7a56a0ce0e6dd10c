#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class QSocketNotifier;

namespace orvanta::widgetkit {

// Short line messages between one user's processes: a local socket in a
// folder only the user can reach. One process listens on a channel and
// answers one message; the listener says it took the message, and only
// that counts as taken. It acts on the message once the sender, still
// waiting, says "go" back: a message its sender gave up on before the
// listener came to it is never acted on. Both ends trust the other only
// when it runs as the same user as they do.

// The folder for this user's channels: the runtime folder when it is this
// user's own (owned by them, not a link, closed to everyone else, and
// writable), else a folder of the same kind made in the user's cache
// folder; empty when there is none. Never a folder others can write.
QString privateRuntimeFolder();

// The socket path of the channel `name` in privateRuntimeFolder(); empty
// when there is no such folder, and then nobody listens or is reached.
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

// How a message sent on a channel fared.
enum class ChannelReply {
    taken,  // the listener said it took the message
    gone,   // nobody of this user listens, or the listener hung up without taking it
    silent, // a listener of this user is there but did not take it: busy or hung
};

// Sends `message` and returns at once. `answered`, when given, is called
// once on a later turn of the event loop, within a few seconds; a listener
// whose queue is full is tried again until then. Nothing is left behind
// either way. Main thread.
void sendChannelMessage(const QString &channel, const QByteArray &message, QObject *owner,
                        std::function<void(ChannelReply reply)> answered = {});

// A channel's listening end: emits messageArrived() for every arrival of
// its message; other lines are read and ignored. It holds a few peers at a
// time (the rest wait in the socket's queue), and when a peer cannot be
// taken (no descriptors left) it keeps its socket and takes it later.
class ChannelListener : public QObject
{
    Q_OBJECT

public:
    ChannelListener(QString channel, QByteArray message, QObject *parent = nullptr);
    ~ChannelListener() override;

    QString channel() const { return m_channel; }
    QByteArray message() const { return m_message; }

    enum class Listening {
        listening, // this one answers the channel now
        taken,     // another process of this user listens on it (or is busy taking it)
        starting,  // another process of this user has begun to listen and does not answer yet
        failed,    // the socket cannot be made
    };
    // A listener that has just begun counts as starting, for others, until
    // the event loop next runs: from then on it answers.
    Listening listen();

signals:
    void messageArrived();

private:
    void takePeers();
    void adoptPeer(int descriptor);
    // Takes peers again when below the cap and not waiting out a failure.
    void resumeTaking();
    void releaseStartLock();

    QString m_channel;
    QByteArray m_message;
    int m_descriptor = -1;
    // The channel's lock, held from listen() until this one answers.
    int m_startLock = -1;
    // The socket file this one made: removed when it ends, if it is still
    // that file.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QSocketNotifier *m_notifier = nullptr;
    int m_peers = 0;
    bool m_waitingAfterFailure = false;
    // Said once for each spell of failures, not at every try.
    bool m_failureReported = false;
};

} // namespace orvanta::widgetkit
