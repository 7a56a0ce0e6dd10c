#include "AppChannel.h"
#include "LocalChannel.h"

#include "BackendTest.h"
#include "RawListener.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvanta::widgetkit;

namespace {

// A user id that is not the test's: tests that play another user need root.
constexpr uid_t kOtherUser = 65534;

// Sets environment variables (an empty optional unsets one) and puts them
// back when it ends.
class EnvironmentOverride
{
public:
    EnvironmentOverride(std::initializer_list<std::pair<const char *, std::optional<QByteArray>>> values)
    {
        for (const auto &[name, value] : values) {
            m_saved.append({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }
    ~EnvironmentOverride()
    {
        for (const auto &[name, value] : std::as_const(m_saved)) {
            if (value)
                qputenv(name, *value);
            else
                qunsetenv(name);
        }
    }

private:
    QList<std::pair<const char *, std::optional<QByteArray>>> m_saved;
};

bool makeFolder(const QString &path, mode_t mode, uid_t owner = ::geteuid())
{
    const QByteArray native = QFile::encodeName(path);
    return QDir().mkpath(path) && ::chmod(native.constData(), mode) == 0
           && (owner == ::geteuid() || ::chown(native.constData(), owner, ::getegid()) == 0);
}

bool onlyThisUserReaches(const QString &folder)
{
    struct stat status{};
    return ::lstat(QFile::encodeName(folder).constData(), &status) == 0 && S_ISDIR(status.st_mode)
           && status.st_uid == ::geteuid() && (status.st_mode & 0777) == 0700;
}

// Sends `message` and waits for how it fared.
std::optional<ChannelReply> send(const QString &channel, const QByteArray &message)
{
    QObject owner;
    std::optional<ChannelReply> reply;
    sendChannelMessage(channel, message, &owner, [&](ChannelReply answer) { reply = answer; });
    waitUntil([&] { return reply.has_value(); });
    return reply;
}

class LocalChannelTest : public ::testing::Test
{
protected:
    QString channel() const { return dir.filePath(QStringLiteral("channel")); }
    QTemporaryDir dir;
};

} // namespace

// Where the runtime folder is missing, shared, a link or another user's,
// the channels go to a folder of the user's own in the cache folder, or
// nowhere: never to one that others can write.
TEST(PrivateRuntimeFolder, IsTheUsersOwnAndNeverOneOthersCanReach)
{
    const bool root = ::geteuid() == 0;
    const passwd *user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    enum class Expect { runtime, cache, none };
    const struct
    {
        const char *name;
        // The runtime folder given, from the scratch folder; null: unset.
        const char *runtime;
        mode_t runtimeMode;
        // The temp folder's runtime-<user>: a file in its way, or a folder
        // of another user's.
        bool tempTakenByAFile;
        bool tempOfAnotherUser;
        // The cache's own folder made before, open to all or another user's.
        std::optional<mode_t> cacheMode;
        bool cacheOfAnotherUser;
        Expect expect;
    } rows[] = {
        {"a private runtime folder", "run", 0700, false, false, {}, false, Expect::runtime},
        {"none, and the temp folder's taken by a file", nullptr, 0, true, false, {}, false, Expect::cache},
        {"none, and the temp folder's of another user", nullptr, 0, false, true, {}, false, Expect::cache},
        {"one open to everyone", "run", 0777, true, false, {}, false, Expect::cache},
        {"a link to a private folder", "link", 0700, true, false, {}, false, Expect::cache},
        {"none, and the cache's folder open to everyone", nullptr, 0, true, false, 0777, false, Expect::none},
        {"none, and the cache's folder of another user", nullptr, 0, true, false, 0700, true, Expect::none},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if ((row.tempOfAnotherUser || row.cacheOfAnotherUser) && !root)
            continue;
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString shared = scratch.filePath(QStringLiteral("tmp"));
        const QString home = scratch.filePath(QStringLiteral("home"));
        ASSERT_TRUE(makeFolder(shared, 01777));
        ASSERT_TRUE(makeFolder(home, 0700));
        const QString tempRuntime = shared + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
        if (row.tempTakenByAFile) {
            ASSERT_TRUE(QFile(tempRuntime).open(QIODevice::WriteOnly));
        }
        if (row.tempOfAnotherUser) {
            ASSERT_TRUE(makeFolder(tempRuntime, 0700, kOtherUser));
        }
        QString runtime;
        if (row.runtime) {
            const QString folder = scratch.filePath(QStringLiteral("run"));
            ASSERT_TRUE(makeFolder(folder, row.runtimeMode));
            runtime = scratch.filePath(QString::fromLatin1(row.runtime));
            if (runtime != folder) {
                ASSERT_TRUE(QFile::link(folder, runtime));
            }
        }
        const EnvironmentOverride environment{
            {"HOME", QFile::encodeName(home)},
            {"TMPDIR", QFile::encodeName(shared)},
            {"XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache"))},
            {"XDG_RUNTIME_DIR", row.runtime ? std::optional(QFile::encodeName(runtime)) : std::nullopt},
        };
        const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                              + QStringLiteral("/orvanta-runtime-") + QSysInfo::machineHostName();
        if (row.cacheMode) {
            ASSERT_TRUE(makeFolder(cache, *row.cacheMode, row.cacheOfAnotherUser ? kOtherUser : ::geteuid()));
        }

        const QString channel = runtimeChannel(QStringLiteral("Orvanta.open"));
        const QString folder = channel.isEmpty() ? QString() : QFileInfo(channel).path();
        switch (row.expect) {
        case Expect::runtime:
            EXPECT_EQ(folder, runtime);
            break;
        case Expect::cache:
            EXPECT_EQ(folder, cache);
            break;
        case Expect::none:
            EXPECT_EQ(channel, QString());
            break;
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(onlyThisUserReaches(folder)) << folder.toStdString();
        }
    }
}

// A socket nobody answers on, or a lock file, left by a process that died
// holds nothing up: the next one listens, and gets the messages.
TEST_F(LocalChannelTest, WhatADeadListenerLeftHoldsNothingUp)
{
    const struct
    {
        const char *name;
        bool socket;
        std::optional<QByteArray> lock;
    } rows[] = {
        {"nothing", false, {}},
        {"a socket", true, {}},
        {"an empty lock file", false, QByteArray()},
        {"a socket and a lock file with text", true, QByteArray("12345\nOrvanta\nhost\n")},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(channel());
        QFile::remove(channel() + QStringLiteral(".lock"));
        if (row.socket) {
            RawListener dead(channel());
            ASSERT_TRUE(dead.isListening());
        }
        if (row.lock) {
            QFile lock(channel() + QStringLiteral(".lock"));
            ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
            lock.write(*row.lock);
        }
        ChannelListener listener(channel(), QByteArrayLiteral("open\n"));
        ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
        QSignalSpy arrived(&listener, &ChannelListener::messageArrived);
        EXPECT_EQ(send(channel(), QByteArrayLiteral("open\n")), ChannelReply::taken);
        EXPECT_EQ(arrived.size(), 1);
    }
}

// A listener whose queue is full is busy, not gone: it keeps its socket, a
// message to it goes unanswered, and a start does not take its place.
TEST_F(LocalChannelTest, AListenerWhoseQueueIsFullKeepsItsChannel)
{
    RawListener busy(channel(), 0);
    ASSERT_TRUE(busy.fillQueue());
    ASSERT_TRUE(ageSocket(channel()));
    const QByteArray socket = socketIdentity(channel());
    ASSERT_FALSE(socket.isEmpty());

    ChannelListener second(channel(), openAppMessage());
    EXPECT_EQ(second.listen(), ChannelListener::Listening::taken);
    EXPECT_EQ(send(channel(), openAppMessage()), ChannelReply::silent);
    EXPECT_EQ(startSingleInstance(second), AppStart::unanswered);
    EXPECT_EQ(socketIdentity(channel()), socket);
}

// A listener that dies with the request unread (stopped, then killed) took
// nothing: the start looks again, finds nobody and takes its place.
TEST_F(LocalChannelTest, AStartTakesOverFromAListenerThatHangsUpWithoutTakingTheRequest)
{
    RawListener dying(channel());
    ASSERT_TRUE(dying.isListening());
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &watch, [&] {
        if (dying.takeWaiting().contains(openAppMessage()))
            dying.die();
    });
    watch.start(1);

    ChannelListener start(channel(), openAppMessage());
    EXPECT_EQ(startSingleInstance(start), AppStart::first);
    watch.stop();
    QSignalSpy arrived(&start, &ChannelListener::messageArrived);
    EXPECT_EQ(send(channel(), openAppMessage()), ChannelReply::taken);
    EXPECT_EQ(arrived.size(), 1);
}

// A listener that comes to a message after its sender gave up on it (hung
// for longer than the sender waits) does not act on it: only a sender
// that still waits is answered.
TEST_F(LocalChannelTest, AMessageItsSenderGaveUpOnIsNotActedOn)
{
    ChannelListener listener(channel(), openAppMessage());
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy arrived(&listener, &ChannelListener::messageArrived);
    QCoreApplication::processEvents();
    // Another process sends while this one runs no events, and gives up.
    QProcess sending;
    sending.start(QStringLiteral(ORVANTA_CHANNEL_PEER), {QStringLiteral("send"), channel(), QStringLiteral("open")});
    ASSERT_TRUE(sending.waitForFinished(60000));
    EXPECT_EQ(sending.exitCode(), 3) << "the listener stayed silent";

    // The listener comes to it before the next message, which is taken.
    EXPECT_EQ(send(channel(), openAppMessage()), ChannelReply::taken);
    EXPECT_EQ(arrived.size(), 1);
}

namespace {

// Lowers the limit of open files and takes every descriptor left under it,
// as a process holding a thousand connections would; all back when it ends.
class DescriptorsUsedUp
{
public:
    DescriptorsUsedUp()
    {
        ::getrlimit(RLIMIT_NOFILE, &m_limit);
        rlimit lowered = m_limit;
        lowered.rlim_cur = std::min<rlim_t>(m_limit.rlim_cur, 512);
        ::setrlimit(RLIMIT_NOFILE, &lowered);
        for (int held; (held = ::dup(STDERR_FILENO)) >= 0;)
            m_held.append(held);
    }
    ~DescriptorsUsedUp()
    {
        for (const int held : std::as_const(m_held))
            ::close(held);
        ::setrlimit(RLIMIT_NOFILE, &m_limit);
    }

private:
    rlimit m_limit{};
    QList<int> m_held;
};

QStringList g_warnings;

void recordWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings.append(message);
}

} // namespace

// Without a descriptor for a new peer the listener keeps its socket and
// takes the peer once descriptors are free again.
TEST_F(LocalChannelTest, AListenerThatCouldNotTakeAPeerListensOnAndTakesItLater)
{
    ChannelListener listener(channel(), QByteArrayLiteral("reload\n"));
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy arrived(&listener, &ChannelListener::messageArrived);
    // It has taken a peer before, as any listener that runs a while has.
    // (The sanitizers look at a type the first time it is used, through a
    // pipe, which they could not open without descriptors.)
    ASSERT_EQ(send(channel(), QByteArrayLiteral("reload\n")), ChannelReply::taken);
    ASSERT_TRUE(waitUntil([&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return listener.findChildren<QLocalSocket *>().isEmpty();
    }));
    // It waits in the queue, its message sent, until the listener looks;
    // then, told it was taken, it says it still waits, as a sender does.
    QLocalSocket waiting;
    waiting.connectToServer(channel());
    ASSERT_TRUE(waiting.waitForConnected(30000));
    QObject::connect(&waiting, &QLocalSocket::readyRead, &waiting, [&waiting] {
        if (waiting.readAll() == "taken\n")
            waiting.write("go\n");
    });
    waiting.write("reload\n");
    ASSERT_TRUE(waiting.flush());

    g_warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(recordWarning);
    {
        const DescriptorsUsedUp usedUp;
        // The listener tried and failed, and says so; a listener that
        // closes instead loses its socket file.
        waitUntil([&] { return !g_warnings.isEmpty() || socketIdentity(channel()).isEmpty(); });
    }
    qInstallMessageHandler(previous);
    EXPECT_FALSE(g_warnings.isEmpty());
    EXPECT_FALSE(socketIdentity(channel()).isEmpty());
    EXPECT_TRUE(waitUntil([&] { return arrived.size() == 2; }));
    EXPECT_EQ(send(channel(), QByteArrayLiteral("reload\n")), ChannelReply::taken);
    EXPECT_EQ(arrived.size(), 3);
}

namespace {

// Runs the channel's other end as `user`.
void runAs(QProcess &process, uid_t user, const QString &home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home);
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    process.setProcessEnvironment(environment);
    if (user != ::geteuid()) {
        process.setChildProcessModifier([user] {
            if (::setgid(user) != 0 || ::setuid(user) != 0)
                ::_exit(126);
        });
    }
}

} // namespace

// Neither end trusts the other when it runs as another user, whichever of
// them is root: a listener of another user that says it took a message has
// taken nothing, and a start takes its place; another user's message is
// not taken.
TEST(ChannelPeers, NeitherEndTrustsAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "playing another user needs root";
    const uid_t self = ::geteuid();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    // A folder every user can write, as the shared temp folder is.
    ASSERT_EQ(::chmod(QFile::encodeName(scratch.path()).constData(), 01777), 0);
    const QString channel = scratch.filePath(QStringLiteral("channel"));
    const QByteArray line = QByteArrayLiteral("open\n");
    const struct
    {
        const char *name;
        // The listener: a peer that acknowledges every line, run as this
        // user; else a channel listener of the test's own.
        std::optional<uid_t> answering;
        // The sender: a peer run as this user; else the test itself.
        std::optional<uid_t> sending;
        bool taken;
    } rows[] = {
        {"both the same user", self, {}, true},
        {"to another user's listener", kOtherUser, {}, false},
        {"from another user to one that takes anything", self, kOtherUser, false},
        {"from another user to a listener", {}, kOtherUser, false},
        {"from the same user to a listener", {}, self, true},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QFile::remove(channel);
        QProcess answering;
        std::optional<ChannelListener> listener;
        if (row.answering) {
            runAs(answering, *row.answering, scratch.path());
            answering.start(QStringLiteral(ORVANTA_CHANNEL_PEER), {QStringLiteral("answer"), channel});
            ASSERT_TRUE(waitUntil([&] {
                return answering.canReadLine() || answering.state() == QProcess::NotRunning;
            }));
            ASSERT_EQ(answering.readLine(), QByteArray("listening\n")) << answering.readAllStandardError().toStdString();
        } else {
            listener.emplace(channel, line);
            ASSERT_EQ(listener->listen(), ChannelListener::Listening::listening);
            // Another user could not even connect to it otherwise.
            ASSERT_EQ(::chmod(QFile::encodeName(channel).constData(), 0777), 0);
        }
        std::optional<QSignalSpy> arrived;
        if (listener)
            arrived.emplace(&*listener, &ChannelListener::messageArrived);

        if (row.sending) {
            QProcess sending;
            runAs(sending, *row.sending, scratch.path());
            sending.start(QStringLiteral(ORVANTA_CHANNEL_PEER), {QStringLiteral("send"), channel, QStringLiteral("open")});
            ASSERT_TRUE(waitUntil([&] { return sending.state() == QProcess::NotRunning; }));
            EXPECT_EQ(sending.exitCode(), row.taken ? 0 : 1) << sending.readAllStandardError().toStdString();
        } else {
            EXPECT_EQ(send(channel, line), row.taken ? ChannelReply::taken : ChannelReply::gone);
            // Nor is its socket a listener that holds the channel.
            ChannelListener start(channel, line);
            EXPECT_EQ(start.listen(),
                      row.taken ? ChannelListener::Listening::taken : ChannelListener::Listening::listening);
        }
        if (arrived) {
            EXPECT_EQ(arrived->size(), row.taken ? 1 : 0);
        }
        if (row.answering) {
            answering.kill();
            answering.waitForFinished(30000);
            if (*row.answering != self) {
                EXPECT_EQ(answering.readAllStandardOutput(), QByteArray()) << "the message went to another user";
            }
        }
    }
}
