#include "LocalChannel.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QMutex>
#include <QPointer>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QSysInfo>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <utility>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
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

// A descriptor that closes itself.
class Descriptor
{
public:
    Descriptor() = default;
    explicit Descriptor(int descriptor)
        : m_descriptor(descriptor)
    {
    }
    Descriptor(Descriptor &&other) noexcept
        : m_descriptor(std::exchange(other.m_descriptor, -1))
    {
    }
    Descriptor &operator=(Descriptor &&other) noexcept
    {
        if (this != &other) {
            reset();
            m_descriptor = std::exchange(other.m_descriptor, -1);
        }
        return *this;
    }
    ~Descriptor() { reset(); }

    bool isValid() const { return m_descriptor >= 0; }
    int get() const { return m_descriptor; }
    int release() { return std::exchange(m_descriptor, -1); }
    Descriptor duplicate() const
    {
        return Descriptor(m_descriptor < 0 ? -1 : ::fcntl(m_descriptor, F_DUPFD_CLOEXEC, 0));
    }

private:
    void reset()
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
        m_descriptor = -1;
    }

    int m_descriptor = -1;
};

std::function<void(ChannelStep, const QString &)> &stepHook()
{
    static std::function<void(ChannelStep, const QString &)> hook;
    return hook;
}

void reachStep(ChannelStep step, const QByteArray &path)
{
    if (const auto &hook = stepHook())
        hook(step, QFile::decodeName(path));
}

// The folder at `path` itself, never one a link there leads to.
Descriptor openFolderAt(int parent, const QByteArray &path)
{
    return Descriptor(::openat(parent, path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

// This user's own real folder, closed to everyone else, still in its file
// system (not removed, as a runtime folder is when the session ends), and
// on one that can be written.
bool isPrivateFolder(int folder)
{
    struct stat status{};
    struct statvfs system{};
    return ::fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid()
           && (status.st_mode & 0777) == 0700 && status.st_nlink > 0 && ::fstatvfs(folder, &system) == 0
           && (system.f_flag & ST_RDONLY) == 0;
}

// A fallback folder of this user's own with a wider mode (restored from a
// backup) is closed again, through the descriptor that is checked next; one
// of another user's, or anything but a folder, is left as it is.
Descriptor closedToOthers(Descriptor folder)
{
    struct stat status{};
    if (folder.isValid() && ::fstat(folder.get(), &status) == 0 && S_ISDIR(status.st_mode)
        && status.st_uid == ::geteuid() && (status.st_mode & 0777) != 0700)
        ::fchmod(folder.get(), 0700);
    return folder;
}

// Every folder a channel is in, opened once for the process and checked on
// that descriptor; each use goes through it, so the folder's path swapped
// for a link or another folder after the check changes nothing. One that no
// longer passes (removed, or its mode changed) is opened again from its path
// and checked again.
class OpenedFolders
{
public:
    static OpenedFolders &instance()
    {
        static OpenedFolders folders;
        return folders;
    }

    // A descriptor of the caller's own for the folder at `path`, opened by
    // `open` when it is not open yet; invalid when it is not this user's
    // private folder.
    Descriptor use(const QByteArray &path, const std::function<Descriptor()> &open)
    {
        {
            const QMutexLocker locker(&m_mutex);
            if (const auto kept = m_folders.find(path); kept != m_folders.end()) {
                if (isPrivateFolder(kept->second.get()))
                    return kept->second.duplicate();
                m_folders.erase(kept);
            }
        }
        Descriptor folder = open();
        if (!folder.isValid() || !isPrivateFolder(folder.get()))
            return {};
        reachStep(ChannelStep::folderChecked, path);
        Descriptor own = folder.duplicate();
        const QMutexLocker locker(&m_mutex);
        m_folders.insert_or_assign(path, std::move(folder));
        return own;
    }

private:
    QMutex m_mutex;
    std::map<QByteArray, Descriptor> m_folders;
};

// Where a channel's socket is: its folder as checked, and its name there.
struct ChannelPlace
{
    Descriptor folder;
    QByteArray name;

    // A path through the folder's descriptor, for what takes no descriptor
    // of a folder (bind, connect): the folder's own path may lead elsewhere
    // by now.
    QByteArray through(const QByteArray &entry = {}) const
    {
        QByteArray path = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(folder.get());
        if (!entry.isEmpty())
            path += '/' + entry;
        return path;
    }
};

std::optional<ChannelPlace> placeOf(const QString &channel)
{
    const QByteArray path = QFile::encodeName(channel);
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return {};
    ChannelPlace place;
    place.name = path.mid(slash + 1);
    if (place.name.isEmpty() || place.name == "." || place.name == "..")
        return {};
    const QByteArray folder = slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
    place.folder = OpenedFolders::instance().use(folder, [&] { return openFolderAt(AT_FDCWD, folder); });
    if (!place.folder.isValid())
        return {};
    // The path through the descriptor leads to that folder only where /proc
    // shows this process's descriptors. Where it does not, a socket there
    // would be taken for nobody's, and removed.
    struct stat held{};
    struct stat reached{};
    if (::fstat(place.folder.get(), &held) != 0 || ::stat(place.through().constData(), &reached) != 0
        || held.st_dev != reached.st_dev || held.st_ino != reached.st_ino)
        return {};
    return place;
}

bool socketAddress(const ChannelPlace &place, sockaddr_un &address)
{
    const QByteArray path = place.through(place.name);
    std::memset(&address, 0, sizeof address);
    if (size_t(path.size()) >= sizeof address.sun_path)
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

Connection connectToChannel(const ChannelPlace &place)
{
    sockaddr_un address;
    if (!socketAddress(place, address))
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
    case EAGAIN: {
        // A full queue gives no credentials: the socket file's owner tells,
        // in a folder only this user can write.
        struct stat status{};
        const bool own = ::fstatat(place.folder.get(), place.name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
                         && S_ISSOCK(status.st_mode) && status.st_uid == ::geteuid();
        return {own ? Connection::busy : Connection::foreign};
    }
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

    Taken take(int folder, const QByteArray &name)
    {
        m_descriptor = Descriptor(
            ::openat(folder, name.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
        struct stat status{};
        if (!m_descriptor.isValid() || ::fstat(m_descriptor.get(), &status) != 0 || !S_ISREG(status.st_mode)
            || status.st_uid != ::geteuid())
            return Taken::failed;
        const QDeadlineTimer deadline(kLockWaitMs);
        while (::flock(m_descriptor.get(), LOCK_EX | LOCK_NB) != 0) {
            if (errno != EWOULDBLOCK && errno != EINTR)
                return Taken::failed;
            if (deadline.hasExpired())
                return Taken::busy;
            QThread::msleep(10);
        }
        return Taken::held;
    }

    // The lock outlives this object: the caller closes the descriptor.
    int release() { return m_descriptor.release(); }

private:
    Descriptor m_descriptor;
};

QString userName()
{
    passwd entry{};
    passwd *found = nullptr;
    char buffer[4096];
    if (::getpwuid_r(::geteuid(), &entry, buffer, sizeof buffer, &found) == 0 && found && found->pw_name)
        return QFile::decodeName(found->pw_name);
    return QString::number(::geteuid());
}

// Opens `name` in the cache folder, made there when missing, through a
// descriptor of the cache folder checked to be this user's and closed to
// writes by others: nothing is made in a folder of someone else's. The
// cache folder may be a link the user made (to another disk): the folder it
// leads to is what is checked.
Descriptor openInCacheFolder(const QString &cache, const QString &name)
{
    const Descriptor parent(::open(QFile::encodeName(cache).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    struct stat status{};
    if (!parent.isValid() || ::fstat(parent.get(), &status) != 0 || status.st_uid != ::geteuid()
        || (status.st_mode & S_IWOTH) != 0)
        return {};
    const QByteArray entry = QFile::encodeName(name);
    ::mkdirat(parent.get(), entry.constData(), 0700);
    return closedToOthers(openFolderAt(parent.get(), entry));
}

// A folder of the user's own in their cache folder. The machine's name
// keeps two machines that share a home from taking each other's sockets for
// stale ones.
struct CheckedFolder
{
    QString path;
    Descriptor folder; // invalid when there is no such folder
};

CheckedFolder cacheFolder()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return {};
    QString name = QStringLiteral("orvanta-runtime");
    if (const QString host = QSysInfo::machineHostName(); !host.isEmpty() && !host.contains(QLatin1Char('/')))
        name += QLatin1Char('-') + host;
    const QString folder = cache + QLatin1Char('/') + name;
    return {folder, OpenedFolders::instance().use(QFile::encodeName(folder),
                                                  [&] { return openInCacheFolder(cache, name); })};
}

QString cacheRuntimeFolder()
{
    const CheckedFolder cache = cacheFolder();
    return cache.folder.isValid() ? cache.path : QString();
}

// The session's runtime folder (XDG_RUNTIME_DIR), as checked: taken as it
// is, not made and not changed. Invalid, and said so, when it is set but
// not a folder of this user's own closed to others.
Descriptor sessionFolder(const QByteArray &runtime)
{
    if (runtime.isEmpty())
        return {};
    if (runtime.startsWith('/')) {
        if (Descriptor folder = OpenedFolders::instance().use(runtime, [&] { return openFolderAt(AT_FDCWD, runtime); });
            folder.isValid())
            return folder;
    }
    qWarning("the runtime folder %s is not a folder of this user's own closed to others: another is used",
             runtime.constData());
    return {};
}

// Qt's own fallback, made by any Qt program of this user that finds no
// runtime folder. The shared temp folder is not this user's: the folder is
// never made here, and taken only when it is this user's own, checked as
// any other.
QString tempRuntimeFolder()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/runtime-") + userName();
    const QByteArray path = QFile::encodeName(folder);
    const bool usable =
        OpenedFolders::instance().use(path, [&] { return closedToOthers(openFolderAt(AT_FDCWD, path)); }).isValid();
    return usable ? folder : QString();
}

} // namespace

QString privateRuntimeFolder()
{
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (sessionFolder(runtime).isValid())
        return QFile::decodeName(runtime);
    // The cache folder comes before the temp folder: whether the temp
    // folder's one is there depends on other programs, and a start must
    // look where the running application listens.
    if (const QString cache = cacheRuntimeFolder(); !cache.isEmpty())
        return cache;
    return tempRuntimeFolder();
}

namespace {
// The session's runtime folder (empty for none) while Qt is shown the
// checked folder through its descriptor instead.
std::optional<QByteArray> &sessionRuntimeFolder()
{
    static std::optional<QByteArray> folder;
    return folder;
}
} // namespace

void takeRuntimeFolderBeforeQt()
{
    QByteArray session = qgetenv("XDG_RUNTIME_DIR");
    Descriptor checked = sessionFolder(session);
    if (!checked.isValid()) {
        // Hidden from Qt and from the programs this one starts (an empty
        // one counts as none). Qt, which would make runtime-<user> in the
        // shared temp folder, is shown the user's own fallback instead.
        session = QByteArrayLiteral("");
        qputenv("XDG_RUNTIME_DIR", session);
        checked = cacheFolder().folder;
        if (!checked.isValid())
            return;
    }
    // Qt makes the folder at its path when it finds none there, and the path
    // may lead nowhere by the time Qt looks: Qt is shown the folder checked
    // here instead, through a descriptor held for the life of the process.
    // The path ends in "." so that Qt, which refuses a link, finds a folder.
    const QByteArray through = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(checked.get())
                               + QByteArrayLiteral("/.");
    struct stat held{};
    struct stat reached{};
    if (::fstat(checked.get(), &held) != 0 || ::stat(through.constData(), &reached) != 0
        || held.st_dev != reached.st_dev || held.st_ino != reached.st_ino)
        return; // no /proc: Qt looks by the path after all
    static Descriptor shownToQt;
    shownToQt = std::move(checked);
    sessionRuntimeFolder() = session;
    qputenv("XDG_RUNTIME_DIR", through);
}

void giveRuntimeFolderBackAfterQt()
{
    // The programs this one starts, and the channels, go by the session's
    // path. Only a value is replaced: the threads Qt has begun may read the
    // environment meanwhile.
    if (const std::optional<QByteArray> runtime = std::exchange(sessionRuntimeFolder(), std::nullopt))
        qputenv("XDG_RUNTIME_DIR", *runtime);
}

QString runtimeChannel(const QString &name)
{
    const QString folder = privateRuntimeFolder();
    return folder.isEmpty() ? QString() : folder + QLatin1Char('/') + name;
}

QString fallbackRuntimeChannel(const QString &name)
{
    const QString folder = privateRuntimeFolder();
    const QString cache = cacheRuntimeFolder();
    if (folder.isEmpty() || cache.isEmpty() || cache == folder)
        return {};
    return cache + QLatin1Char('/') + name;
}

void setChannelStepHookForTests(std::function<void(ChannelStep step, const QString &path)> hook)
{
    stepHook() = std::move(hook);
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
    const std::optional<ChannelPlace> place = placeOf(channel);
    const Connection connection = place ? connectToChannel(*place) : Connection{};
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
    releaseStartLocks();
    for (const End &end : std::as_const(m_ends)) {
        delete end.notifier;
        ::close(end.descriptor);
        // Only the socket file this one made: another may have replaced it.
        struct stat status{};
        if (::fstatat(end.folder, end.name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0
            && status.st_dev == end.device && status.st_ino == end.inode)
            ::unlinkat(end.folder, end.name.constData(), 0);
        ::close(end.folder);
    }
}

namespace {

// What a look for a listener on one of a channel's paths found, made under
// that path's lock.
enum class Look { free, taken, starting, failed };

Look lookUnderLock(const ChannelPlace &place, ChannelLock &lock)
{
    switch (lock.take(place.folder.get(), place.name + ".lock")) {
    case ChannelLock::Taken::held:
        break;
    case ChannelLock::Taken::busy:
        return Look::starting;
    case ChannelLock::Taken::failed:
        return Look::failed;
    }
    // Only a refused connection means nobody listens: a full queue is a
    // busy listener, which keeps its socket.
    const Connection probe = connectToChannel(place);
    switch (probe.outcome) {
    case Connection::ours:
        ::close(probe.descriptor);
        return Look::taken;
    case Connection::busy:
        return Look::taken;
    case Connection::failed:
        return Look::failed;
    case Connection::foreign:
    case Connection::nobody:
        break;
    }
    return Look::free;
}

// A socket listening at `place`, and the file it made there.
struct Bound
{
    Descriptor socket;
    quint64 device = 0;
    quint64 inode = 0;
};

// Listens at `place`, under its lock, where nobody of this user does.
std::optional<Bound> bindAt(const ChannelPlace &place, const QString &channel)
{
    sockaddr_un address;
    if (!socketAddress(place, address))
        return {};
    const int folder = place.folder.get();
    const QByteArray &name = place.name;
    // A socket nobody of this user answers on, in this user's own folder:
    // left by a process that died, or put there by another user.
    struct stat status{};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISSOCK(status.st_mode))
        ::unlinkat(folder, name.constData(), 0);
    Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    // Closed to others before it has a name: a mode set on its path once it
    // is bound would follow whatever was put there meanwhile.
    if (!socket.isValid() || ::fchmod(socket.get(), 0600) != 0
        || ::bind(socket.get(), reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0)
        return {};
    if (::fstatat(folder, name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    if ((status.st_mode & 077) != 0) {
        ::unlinkat(folder, name.constData(), 0);
        return {};
    }
    reachStep(ChannelStep::socketBound, QFile::encodeName(channel));
    if (::listen(socket.get(), kQueueLength) != 0)
        return {};
    return Bound{std::move(socket), quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

ChannelListener::Listening ChannelListener::listen()
{
    if (!m_ends.isEmpty())
        return Listening::listening;
    m_takenOn.clear();
    std::optional<ChannelPlace> place = placeOf(m_channel);
    sockaddr_un address;
    if (!place || !socketAddress(*place, address))
        return Listening::failed;
    // The second path's lock comes first, for every listener: a start that
    // reaches only the second path and one that reaches both take turns,
    // and the later one finds the earlier.
    std::optional<ChannelPlace> second;
    ChannelLock secondLock;
    if (!m_second.isEmpty() && m_second != m_channel && (second = placeOf(m_second))) {
        switch (lookUnderLock(*second, secondLock)) {
        case Look::free:
            break;
        case Look::taken:
            m_takenOn = m_second;
            return Listening::taken;
        case Look::starting:
            m_takenOn = m_second;
            return Listening::starting;
        case Look::failed:
            // Listened on without it: the first path is the one that counts.
            second.reset();
            break;
        }
    }
    // Two processes starting at once would each find no listener, and the
    // second would remove the first one's socket.
    ChannelLock lock;
    switch (lookUnderLock(*place, lock)) {
    case Look::free:
        break;
    case Look::taken:
        return Listening::taken;
    case Look::starting:
        return Listening::starting;
    case Look::failed:
        return Listening::failed;
    }
    std::optional<Bound> bound = bindAt(*place, m_channel);
    if (!bound)
        return Listening::failed;
    addEnd({bound->socket.release(), place->folder.release(), place->name, bound->device, bound->inode});
    if (second) {
        if (std::optional<Bound> also = bindAt(*second, m_second))
            addEnd({also->socket.release(), second->folder.release(), second->name, also->device, also->inode});
        else
            qWarning("cannot listen on %s as well: a start that finds no runtime folder will not find this one",
                     qPrintable(m_second));
    }
    // Until this one can answer, which is once the event loop runs, others
    // find the locks held and wait for them rather than take it for hung.
    for (ChannelLock *held : {&lock, &secondLock}) {
        if (const int descriptor = held->release(); descriptor >= 0)
            m_startLocks.append(descriptor);
    }
    QMetaObject::invokeMethod(this, &ChannelListener::releaseStartLocks, Qt::QueuedConnection);
    return Listening::listening;
}

void ChannelListener::addEnd(End end)
{
    end.notifier = new QSocketNotifier(end.descriptor, QSocketNotifier::Read, this);
    const int descriptor = end.descriptor;
    connect(end.notifier, &QSocketNotifier::activated, this, [this, descriptor] { takePeers(descriptor); });
    m_ends.append(end);
}

void ChannelListener::releaseStartLocks()
{
    for (const int descriptor : std::exchange(m_startLocks, {}))
        ::close(descriptor);
}

void ChannelListener::setTaking(bool taking)
{
    for (const End &end : std::as_const(m_ends))
        end.notifier->setEnabled(taking);
}

void ChannelListener::takePeers(int listening)
{
    while (m_peers < kMaxPeers) {
        const int descriptor = ::accept4(listening, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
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
        // keeps listening. It is taken once some are free; the notifiers
        // rest meanwhile, or they would fire without pause.
        if (!m_failureReported) {
            qWarning("cannot take a connection on %s (%s): trying again", qPrintable(m_channel),
                     qPrintable(qt_error_string(errno)));
            m_failureReported = true;
        }
        m_waitingAfterFailure = true;
        setTaking(false);
        QTimer::singleShot(kRetryAfterFailureMs, this, [this] {
            m_waitingAfterFailure = false;
            resumeTaking();
        });
        return;
    }
    // Full: the next peer is taken when one of these ends.
    setTaking(false);
}

void ChannelListener::resumeTaking()
{
    if (!m_waitingAfterFailure && m_peers < kMaxPeers)
        setTaking(true);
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
            // Only a message's length is read here, but the socket takes in
            // all the peer sends: one that goes on without ending its line
            // would pile up in memory until its time runs out.
            if (received->size() <= kMessageLimit)
                return;
            socket->abort();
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
