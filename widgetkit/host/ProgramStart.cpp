#include "ProgramStart.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <cstring>
#include <optional>

#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace orvanta::widgetkit {

namespace {

// Where the kernel cannot say when a process ends, it is looked for.
constexpr int kPollMs = 100;

// How an ended process ended, or nothing while it runs (and it is reaped
// once it has ended).
std::optional<siginfo_t> reap(pid_t pid)
{
    siginfo_t info;
    std::memset(&info, 0, sizeof info);
    if (::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG) != 0 || info.si_pid != pid)
        return std::nullopt;
    return info;
}

QString howItEnded(const siginfo_t &info)
{
    if (info.si_code == CLD_EXITED)
        return QStringLiteral("exit code %1").arg(info.si_status);
    const char *name = ::strsignal(info.si_status);
    return name ? QStringLiteral("signal %1, %2").arg(info.si_status).arg(QString::fromLocal8Bit(name))
                : QStringLiteral("signal %1").arg(info.si_status);
}

// Waits for one started program's end, reaps it, and tells of an early
// failure; it goes with the program, or with its owner.
class ProgramWatch : public QObject
{
public:
    ProgramWatch(pid_t pid, QObject *owner, std::function<void(const QString &)> endedAtOnce)
        : QObject(owner)
        , m_pid(pid)
        , m_endedAtOnce(std::move(endedAtOnce))
    {
        m_started.start();
        m_descriptor = int(::syscall(SYS_pidfd_open, pid, 0));
        if (m_descriptor >= 0) {
            auto *notifier = new QSocketNotifier(m_descriptor, QSocketNotifier::Read, this);
            connect(notifier, &QSocketNotifier::activated, this, &ProgramWatch::look);
        } else {
            auto *timer = new QTimer(this);
            connect(timer, &QTimer::timeout, this, &ProgramWatch::look);
            timer->start(kPollMs);
        }
    }
    ~ProgramWatch() override
    {
        if (m_descriptor >= 0)
            ::close(m_descriptor);
    }

private:
    void look()
    {
        const std::optional<siginfo_t> ended = reap(m_pid);
        if (!ended)
            return;
        const bool failed = ended->si_code != CLD_EXITED || ended->si_status != 0;
        if (failed && m_started.elapsed() < kEndedAtOnceMs && m_endedAtOnce)
            m_endedAtOnce(howItEnded(*ended));
        deleteLater();
    }

    pid_t m_pid;
    std::function<void(const QString &)> m_endedAtOnce;
    QElapsedTimer m_started;
    int m_descriptor = -1;
};

} // namespace

QString startProgram(const QString &program, QObject *owner, std::function<void(const QString &how)> endedAtOnce)
{
    const QByteArray path = QFile::encodeName(program);
    char *arguments[] = {const_cast<char *>(path.constData()), nullptr};
    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    // No signal blocked, and a broken pipe ends it as it ends any program
    // (as Qt's own start has it); what the user ignores (hang-ups, under
    // nohup) stays ignored.
    sigset_t none;
    sigemptyset(&none);
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &brokenPipe);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    const int error = ::posix_spawn(&pid, path.constData(), nullptr, &attributes, arguments, environ);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0)
        return qt_error_string(error);
    new ProgramWatch(pid, owner, std::move(endedAtOnce));
    return {};
}

} // namespace orvanta::widgetkit
