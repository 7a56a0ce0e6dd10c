/*
 * A raw listener built from POSIX calls. The constructor binds a nonblocking Unix stream socket
 * and listens on it. fillQueue then connects to it until the kernel's backlog refuses more.
 * takeWaiting accepts whatever waits and drains what it has sent, and die closes the listener and
 * the accepted connections but leaves the socket file on disk. Filler connections stay open until
 * destruction, so the queue stays full for as long as the listener lives. The free functions read
 * and back-date the socket file by its path.
 */
#include "RawListener.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <ctime>

#include <fcntl.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Fails when the encoded path and its terminating zero would not fit in sun_path; the memset
// supplies that zero.
bool addressOf(const QString &path, sockaddr_un &address)
{
    const QByteArray name = QFile::encodeName(path);
    std::memset(&address, 0, sizeof address);
    if (size_t(name.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

} // namespace

RawListener::RawListener(const QString &path, int queueLength)
{
    sockaddr_un address;
    if (!addressOf(path, address))
        return;
    // The socket is nonblocking, so accept4 in takeWaiting returns at once when no connection
    // waits.
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (descriptor < 0)
        return;
    // On any failure m_descriptor stays -1, which isListening reports as not listening.
    if (::bind(descriptor, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::listen(descriptor, queueLength) != 0) {
        ::close(descriptor);
        return;
    }
    m_descriptor = descriptor;
}

RawListener::~RawListener()
{
    // die leaves the filler connections open; only the destructor closes them.
    die();
    for (const int filler : std::as_const(m_fillers))
        ::close(filler);
}

bool RawListener::fillQueue()
{
    if (m_descriptor < 0)
        return false;
    // Connects to the address the kernel reports for the bound socket, rather than rebuilding it
    // from the path.
    sockaddr_un own{};
    socklen_t size = sizeof own;
    if (::getsockname(m_descriptor, reinterpret_cast<sockaddr *>(&own), &size) != 0)
        return false;
    // A nonblocking connect to a full Unix-socket backlog fails with EAGAIN, and only that failure
    // counts as filled. After 1000 successful connects it gives up and reports that the queue
    // never filled.
    for (int i = 0; i < 1000; ++i) {
        const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (filler < 0)
            return false;
        if (::connect(filler, reinterpret_cast<const sockaddr *>(&own), size) != 0) {
            const int error = errno;
            ::close(filler);
            return error == EAGAIN;
        }
        m_fillers.append(filler);
    }
    return false;
}

QByteArray RawListener::takeWaiting()
{
    if (m_descriptor < 0)
        return m_received;
    // Accepts until accept4 fails, which happens once no connection waits; each accepted
    // descriptor stays open in m_taken.
    for (int taken; (taken = ::accept4(m_descriptor, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
        m_taken.append(taken);
    char buffer[256];
    for (const int taken : std::as_const(m_taken)) {
        // Reads each connection until recv returns 0 (peer closed) or -1 (nothing more yet). Bytes
        // accumulate in m_received across calls, so each call returns everything received so far.
        for (ssize_t count; (count = ::recv(taken, buffer, sizeof buffer, 0)) > 0;)
            m_received.append(buffer, count);
    }
    return m_received;
}

void RawListener::die()
{
    for (const int taken : std::as_const(m_taken))
        ::close(taken);
    m_taken.clear();
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    // With the descriptor at -1, a second die, or the destructor's call, closes nothing more.
    m_descriptor = -1;
}

QByteArray socketIdentity(const QString &path)
{
    struct stat status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISSOCK(status.st_mode))
        return {};
    // The inode number joined with the change time to the nanosecond, so a new socket file that
    // reuses the inode still reads differently.
    return QByteArray::number(quint64(status.st_ino)) + '@' + QByteArray::number(qint64(status.st_ctim.tv_sec)) + '.'
           + QByteArray::number(qint64(status.st_ctim.tv_nsec));
}

bool ageSocket(const QString &path)
{
    // Sets both the access and the modification time to one hour before now; AT_SYMLINK_NOFOLLOW
    // acts on the path itself, not on a link's target.
    timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= 3600;
    times[1] = times[0];
    return ::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW) == 0;
}
