#pragma once

#include <QByteArray>
#include <QList>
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
//
// A channel is named by its socket's path. The folder it is in is opened
// once for the process, without following a link, and checked on that
// descriptor: this user's own, closed to everyone else. Its lock, its
// socket and their removal go through that descriptor only, so a folder
// swapped for a link or another folder after the check is never used. A
// channel in any other folder is neither listened on nor reached.

// The folder for this user's channels; empty when there is none:
// - the runtime folder the session gives (XDG_RUNTIME_DIR), as it is;
// - else a folder of the user's own in their cache folder, made there;
// - else Qt's own fallback, runtime-<user> in the shared temp folder,
//   which any Qt program of the user's makes when it finds no runtime
//   folder: taken only when it is there already, checked the same way.
// Never a folder others can write or that a link leads to. The runtime
// folder's path is never made here: a folder made while the real one was
// moved away would hide the running application from every later start.
// A fallback folder of the user's own with a wider mode (restored from a
// backup) is closed again through its descriptor.
QString privateRuntimeFolder();

// Qt looks in the runtime folder while the application object is made, and
// makes the folder when it is missing: the session's folder moved away
// would come back as a new one, and a start would run in it, cutting the
// running application off from every later start. Called first in main(),
// before any thread or the application object, this opens and checks the
// session's folder for the process, and shows it to Qt through the
// descriptor it was checked on until giveRuntimeFolderBackAfterQt(): nothing
// is made at its path however it changes meanwhile. One that is missing or
// not this user's own is hidden from Qt and from the programs this one
// starts, and Qt is shown the user's own fallback folder instead, so that it
// makes none of its own in the shared temp folder either.
void takeRuntimeFolderBeforeQt();
// Called once the application object is made: the session's path again,
// for the channels and for the programs this one starts.
void giveRuntimeFolderBackAfterQt();

// The socket path of the channel `name` in privateRuntimeFolder(); empty
// when there is no such folder, and then nobody listens or is reached.
QString runtimeChannel(const QString &name);

// Where a start finds the channel `name` when the session's runtime folder
// is missing or unusable for it (moved away, a link, another user's): in
// the cache folder. Empty when runtimeChannel() is there already, or there
// is no such folder. A listener in the runtime folder listens here too, so
// such a start still finds it.
QString fallbackRuntimeChannel(const QString &name);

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

    // A second path of the same channel, for starts that cannot reach the
    // first one's folder: listened on too, when its folder is this user's
    // own. Its lock is taken before the first one's, by every listener, so
    // two starts that each reach one of the two never both listen. Set
    // before listen().
    void setSecondChannel(QString channel) { m_second = std::move(channel); }
    // Where listen() last found another listener of this user: the channel
    // to send to.
    QString takenOn() const { return m_takenOn.isEmpty() ? m_channel : m_takenOn; }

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
    // A socket this one listens on, in a folder as checked.
    struct End
    {
        int descriptor = -1;
        int folder = -1;
        QByteArray name;
        // The socket file this one made: removed when it ends, if it is
        // still that file.
        quint64 device = 0;
        quint64 inode = 0;
        QSocketNotifier *notifier = nullptr;
    };

    void takePeers(int descriptor);
    void adoptPeer(int descriptor);
    void setTaking(bool taking);
    // Takes peers again when below the cap and not waiting out a failure.
    void resumeTaking();
    void releaseStartLocks();
    void addEnd(End end);

    QString m_channel;
    QString m_second;
    QString m_takenOn;
    QByteArray m_message;
    QList<End> m_ends;
    // The channels' locks, held from listen() until this one answers.
    QList<int> m_startLocks;
    int m_peers = 0;
    bool m_waitingAfterFailure = false;
    // Said once for each spell of failures, not at every try.
    bool m_failureReported = false;
};

// Tests play another user who changes what a path leads to at the moments
// a check by path would be undone: right after a channel's folder has been
// opened and checked (`path` is the folder's), and right after a listener's
// socket has been bound (`path` is the channel's). An empty hook for none.
enum class ChannelStep { folderChecked, socketBound };
void setChannelStepHookForTests(std::function<void(ChannelStep step, const QString &path)> hook);

} // namespace orvanta::widgetkit
