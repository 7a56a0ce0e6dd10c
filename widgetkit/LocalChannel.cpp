#include "LocalChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace orvanta::widgetkit {

namespace {
constexpr int kMessageLimit = 64;
// How long a listener has to take a message: enough for an application
// that has just started listening to reach its event loop.
constexpr int kMessageDeadlineMs = 5000;
// How long a listener gives a peer to finish its line.
constexpr int kPeerDeadlineMs = 2000;
// Another process holds the lock only while it looks for a listener and
// starts listening: a few system calls.
constexpr int kLockWaitMs = 2000;
// The peers a listener holds at once; the rest wait in the socket's queue,
// so a flood of connections cannot use up the process's descriptors.
constexpr int kMaxPeers = 8;
constexpr int kQueueLength = 32;
// After a peer could not be taken for want of descriptors, the next try.
constexpr int kRetryAfterFailureMs = 500;
// What a listener says when it has taken the message, and what the sender
// says back while it still waits: only then is the message acted on, so a
// message its sender gave up on (a listener that answers late) never is.
constexpr char kTaken[] = "taken\n";
constexpr char kGo[] = "go\n";
// While a listener's queue is full, the next try to connect.
constexpr int kBusyRetryMs = 50;

bool socketAddress(const QByteArray &path, sockaddr_un &address)
{
    std::memset(&address, 0, sizeof address);
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Root is no exception: what another uid made is not this user's.
bool peerIsThisUser(int descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &size) == 0
           && size == sizeof credentials && credentials.uid == ::geteuid();
}

bool isThisUsersSocketFile(const QByteArray &path)
{
    struct stat status{};
    return ::lstat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
}

bool isPrivateFolder(const QByteArray &path)
{
    struct stat status{};
    return ::lstat(path.constData(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
           && (status.st_mode & 0777) == 0700 && ::faccessat(AT_FDCWD, path.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

// What a connection to a channel's socket found.
struct Connection
{
    enum Outcome {
        ours,    // a listener of this user took the connection
        busy,    // this user's listener, whose queue is full: busy, not gone
        foreign, // a socket of another user
        nobody,  // no socket, or one nobody listens on
        failed,  // no connection could be tried
    };
    Outcome outcome = failed;
    int descriptor = -1; // connected when ours; the caller closes it
};

Connection connectToChannel(const QString &channel)
{
    const QByteArray path = QFile::encodeName(channel);
    sockaddr_un address;
    if (!socketAddress(path, address))
        return {};
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return {};
    if (::connect(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0) {
        if (peerIsThisUser(descriptor))
            return {Connection::ours, descriptor};
        ::close(descriptor);
        return {Connection::foreign};
    }
    const int error = errno;
    ::close(descriptor);
    switch (error) {
    case EAGAIN:
        // A full queue gives no credentials: the socket file's owner tells,
        // in a folder only this user can write.
        return {isThisUsersSocketFile(path) ? Connection::busy : Connection::foreign};
    case ECONNREFUSED:
    case ENOENT:
        return {Connection::nobody};
    case EACCES:
    case EPERM:
    case EPROTOTYPE:
        return {Connection::foreign};
    default:
        return {};
    }
}

// Looking for a listener and starting to listen are one step under this
// lock, which a new listener keeps until it answers. A kernel lock on the
// file ends with the process that holds it, so a crash leaves nothing that
// holds up the next start (a lock judged by the file's content and age
// would, for as long as it looks fresh).
class ChannelLock
{
public:
    enum class Taken { held, busy, failed };

    ~ChannelLock()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

    Taken take(const QByteArray &path)
    {
        m_descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
        struct stat status{};
        if (m_descriptor < 0 || ::fstat(m_descriptor, &status) != 0 || !S_ISREG(status.st_mode))
            return Taken::failed;
        const QDeadlineTimer deadline(kLockWaitMs);
        while (::flock(m_descriptor, LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return Taken::failed;
            if (deadline.hasExpired())
                return Taken::busy;
            QThread::msleep(10);
        }
        return Taken::held;
    }

    // The lock outlives this object: the caller closes the descriptor.
    int release() { return std::exchange(m_descriptor, -1); }

private:
    int m_descriptor = -1;
};

} // namespace

QString privateRuntimeFolder()
{
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && isPrivateFolder(QFile::encodeName(runtime)))
        return runtime;
    // Qt found no runtime folder of the user's own (it says why). The cache
    // folder is the user's; the machine's name keeps two machines that share
    // a home from taking each other's sockets for stale ones.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    QString name = QStringLiteral("orvanta-runtime");
    if (const QString host = QSysInfo::machineHostName(); !host.isEmpty() && !host.contains(QLatin1Char('/')))
        name += QLatin1Char('-') + host;
    const QString folder = cache + QLatin1Char('/') + name;
    const QByteArray path = QFile::encodeName(folder);
    // Made here, it gets its mode whatever the umask takes away.
    if (::mkdir(path.constData(), 0700) == 0)
        ::chmod(path.constData(), 0700);
    return isPrivateFolder(path) ? folder : QString();
}

QString runtimeChannel(const QString &name)
{
    const QString folder = privateRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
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

namespace {

void sendWithin(const QString &channel, const QByteArray &message, QObject *owner, QDeadlineTimer deadline,
                const std::function<void(ChannelReply)> &report)
{
    const Connection connection = connectToChannel(channel);
    if (connection.outcome == Connection::busy && !deadline.hasExpired()) {
        // A full queue is a busy listener, which may take connections again
        // in a moment (one that has just begun to take them, under a crowd
        // of starts): tried again until the deadline.
        QTimer::singleShot(std::min<qint64>(kBusyRetryMs, deadline.remainingTime()), owner,
                           [channel, message, owner, deadline, report] {
                               sendWithin(channel, message, owner, deadline, report);
                           });
        return;
    }
    if (connection.outcome != Connection::ours) {
        report(connection.outcome == Connection::busy ? ChannelReply::silent : ChannelReply::gone);
        return;
    }
    auto *socket = new QLocalSocket(owner);
    if (!socket->setSocketDescriptor(connection.descriptor)) {
        ::close(connection.descriptor);
        delete socket;
        report(ChannelReply::gone);
        return;
    }
    const auto finish = [socket, report](ChannelReply reply) {
        socket->deleteLater();
        report(reply);
    };
    auto received = std::make_shared<QByteArray>();
    // Any other answer, or a hang-up without one, is no acknowledgement: the
    // listener may have died with the message unread.
    const auto readAnswer = [socket, received] {
        if (socket->bytesAvailable() > 0)
            received->append(socket->read(kMessageLimit + 1 - received->size()));
        if (received->startsWith(kTaken))
            return std::optional(ChannelReply::taken);
        if (received->contains('\n') || received->size() > kMessageLimit)
            return std::optional(ChannelReply::gone);
        return std::optional<ChannelReply>();
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, [socket, readAnswer, finish] {
        const std::optional<ChannelReply> reply = readAnswer();
        if (reply != ChannelReply::taken) {
            if (reply)
                finish(*reply);
            return;
        }
        // Still waiting: the listener acts on the message once it reads this.
        socket->write(kGo);
        socket->flush();
        finish(ChannelReply::taken);
    });
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [readAnswer, finish] {
        finish(readAnswer().value_or(ChannelReply::gone));
    });
    QObject::connect(socket, &QLocalSocket::errorOccurred, socket, [finish](QLocalSocket::LocalSocketError error) {
        // The hang-up is reported as an error too, before `disconnected`.
        if (error != QLocalSocket::PeerClosedError)
            finish(ChannelReply::gone);
    });
    // Given up: the listener, which never hears "go", drops the message
    // whenever it comes to read it.
    QTimer::singleShot(std::max<qint64>(0, deadline.remainingTime()), socket, [socket, finish] {
        finish(ChannelReply::silent);
        socket->abort();
    });
    socket->write(message);
}

} // namespace

void sendChannelMessage(const QString &channel, const QByteArray &message, QObject *owner,
                        std::function<void(ChannelReply reply)> answered)
{
    if (!owner)
        return;
    auto pending = std::make_shared<std::function<void(ChannelReply)>>(std::move(answered));
    const auto report = [pending, owner](ChannelReply reply) {
        if (auto call = std::exchange(*pending, {}))
            QTimer::singleShot(0, owner, [call, reply] { call(reply); });
    };
    sendWithin(channel, message, owner, QDeadlineTimer(kMessageDeadlineMs), report);
}

ChannelListener::ChannelListener(QString channel, QByteArray message, QObject *parent)
    : QObject(parent)
    , m_channel(std::move(channel))
    , m_message(std::move(message))
{
}

ChannelListener::~ChannelListener()
{
    releaseStartLock();
    if (m_descriptor < 0)
        return;
    delete m_notifier;
    ::close(m_descriptor);
    // Only the socket file this one made: another may have replaced it.
    const QByteArray path = QFile::encodeName(m_channel);
    struct stat status{};
    if (::lstat(path.constData(), &status) == 0 && status.st_dev == m_device && status.st_ino == m_inode)
        ::unlink(path.constData());
}

ChannelListener::Listening ChannelListener::listen()
{
    if (m_descriptor >= 0)
        return Listening::listening;
    const QByteArray path = QFile::encodeName(m_channel);
    sockaddr_un address;
    if (!socketAddress(path, address))
        return Listening::failed;
    // Two processes starting at once would each find no listener, and the
    // second would remove the first one's socket.
    ChannelLock lock;
    switch (lock.take(path + ".lock")) {
    case ChannelLock::Taken::held:
        break;
    case ChannelLock::Taken::busy:
        return Listening::starting;
    case ChannelLock::Taken::failed:
        return Listening::failed;
    }
    // Only a refused connection means nobody listens: a full queue is a
    // busy listener, which keeps its socket.
    const Connection probe = connectToChannel(m_channel);
    switch (probe.outcome) {
    case Connection::ours:
        ::close(probe.descriptor);
        return Listening::taken;
    case Connection::busy:
        return Listening::taken;
    case Connection::failed:
        return Listening::failed;
    case Connection::foreign:
    case Connection::nobody:
        break;
    }
    // A socket nobody of this user answers on: left by a process that died,
    // or another user's.
    struct stat status{};
    if (::lstat(path.constData(), &status) == 0 && S_ISSOCK(status.st_mode))
        ::unlink(path.constData());
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return Listening::failed;
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(path.constData(), 0600) != 0 || ::lstat(path.constData(), &status) != 0
        || ::listen(descriptor, kQueueLength) != 0) {
        ::close(descriptor);
        return Listening::failed;
    }
    m_descriptor = descriptor;
    m_device = status.st_dev;
    m_inode = status.st_ino;
    m_notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ChannelListener::takePeers);
    // Until this one can answer, which is once the event loop runs, others
    // find the lock held and wait for it rather than take it for hung.
    m_startLock = lock.release();
    QMetaObject::invokeMethod(this, &ChannelListener::releaseStartLock, Qt::QueuedConnection);
    return Listening::listening;
}

void ChannelListener::releaseStartLock()
{
    if (m_startLock >= 0)
        ::close(std::exchange(m_startLock, -1));
}

void ChannelListener::takePeers()
{
    while (m_peers < kMaxPeers) {
        const int descriptor = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (descriptor >= 0) {
            m_failureReported = false;
            if (peerIsThisUser(descriptor))
                adoptPeer(descriptor);
            else
                ::close(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors or memory: the peer stays queued and the socket
        // keeps listening. It is taken once some are free; the notifier
        // rests meanwhile, or it would fire without pause.
        if (!m_failureReported) {
            qWarning("cannot take a connection on %s (%s): trying again", qPrintable(m_channel),
                     qPrintable(qt_error_string(errno)));
            m_failureReported = true;
        }
        m_waitingAfterFailure = true;
        m_notifier->setEnabled(false);
        QTimer::singleShot(kRetryAfterFailureMs, this, [this] {
            m_waitingAfterFailure = false;
            resumeTaking();
        });
        return;
    }
    // Full: the next peer is taken when one of these ends.
    m_notifier->setEnabled(false);
}

void ChannelListener::resumeTaking()
{
    if (m_notifier && !m_waitingAfterFailure && m_peers < kMaxPeers)
        m_notifier->setEnabled(true);
}

void ChannelListener::adoptPeer(int descriptor)
{
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    ++m_peers;
    connect(socket, &QObject::destroyed, this, [this] {
        --m_peers;
        resumeTaking();
    });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that never finishes its message is dropped.
    auto *deadline = new QTimer(socket);
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, socket, &QLocalSocket::abort);
    deadline->start(kPeerDeadlineMs);
    auto received = std::make_shared<QByteArray>();
    // The length of the message once it is answered: "go" follows it.
    auto answered = std::make_shared<qsizetype>(-1);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket, deadline, received, answered] {
        received->append(socket->read(kMessageLimit + 1 - received->size()));
        if (*answered < 0) {
            switch (readChannelMessage(*received, m_message)) {
            case ChannelMessage::incomplete:
                return;
            case ChannelMessage::overlong:
                socket->abort();
                return;
            case ChannelMessage::other:
                socket->disconnectFromServer();
                return;
            case ChannelMessage::expected:
                // Said at once; acted on once the sender says it still waits
                // (a sender busy with other work may say so late, but never
                // after its own deadline).
                socket->write(kTaken);
                socket->flush();
                *answered = received->indexOf('\n') + 1;
                deadline->start(kMessageDeadlineMs);
                break;
            }
        }
        switch (readChannelMessage(received->mid(*answered), kGo)) {
        case ChannelMessage::incomplete:
            return;
        case ChannelMessage::expected: {
            const QPointer<QLocalSocket> alive(socket);
            emit messageArrived();
            if (!alive)
                return;
            break;
        }
        case ChannelMessage::other:
        case ChannelMessage::overlong:
            break;
        }
        socket->disconnectFromServer();
    });
}

} // namespace orvanta::widgetkit
