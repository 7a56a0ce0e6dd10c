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

#include <cerrno>
#include <cstdio>
#include <optional>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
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

namespace {

std::optional<mode_t> modeOf(const QString &path)
{
    struct stat status{};
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return {};
    return status.st_mode & 07777;
}

// Says which rows of a table a test left out because they play another
// user, and skips the test (once its other rows ran) so that it shows.
class RowsNeedingRoot
{
public:
    // Whether the row can run; if not, says so and remembers it.
    bool run(const char *row, bool playsAnotherUser)
    {
        if (!playsAnotherUser || ::geteuid() == 0)
            return true;
        std::printf("row \"%s\" left out: it plays another user, which needs root\n", row);
        ++m_left;
        return false;
    }
    int left() const { return m_left; }

private:
    int m_left = 0;
};

} // namespace

// Where the runtime folder is missing, shared, a link or another user's,
// the channels go to a folder of the user's own in the cache folder, else
// to Qt's own runtime-<user> in the temp folder when it is the user's own,
// or nowhere: never to one that others can write. The session's folder is
// never made or changed; a fallback folder of the user's own with a wider
// mode is closed again.
TEST(PrivateRuntimeFolder, IsTheUsersOwnAndNeverOneOthersCanReach)
{
    const passwd *user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    enum class Expect { runtime, cache, temp, none };
    // What the temp folder's runtime-<user> is.
    enum class Temp { absent, file, own, link, otherUser };
    const struct
    {
        const char *name;
        // The runtime folder given, from the scratch folder: "run" a
        // folder, "link" a link to it, "gone" nothing; null: unset.
        const char *runtime;
        mode_t runtimeMode;
        Temp temp;
        mode_t tempMode;
        // The cache folder, made before with this mode.
        std::optional<mode_t> cacheParentMode;
        // The cache's own folder made before, with this mode, the user's
        // or another user's.
        std::optional<mode_t> cacheMode;
        bool cacheOfAnotherUser;
        Expect expect;
    } rows[] = {
        {"a private runtime folder", "run", 0700, Temp::absent, 0, {}, {}, false, Expect::runtime},
        {"one of the user's own open to others", "run", 0755, Temp::absent, 0, {}, {}, false, Expect::cache},
        {"one open to everyone", "run", 0777, Temp::own, 0700, {}, {}, false, Expect::cache},
        {"a link to a private folder", "link", 0700, Temp::absent, 0, {}, {}, false, Expect::cache},
        {"one that is not there", "gone", 0, Temp::absent, 0, {}, {}, false, Expect::cache},
        {"none", nullptr, 0, Temp::absent, 0, {}, {}, false, Expect::cache},
        {"none, and the temp folder's the user's own", nullptr, 0, Temp::own, 0700, {}, {}, false, Expect::cache},
        {"none, and the temp folder's of another user", nullptr, 0, Temp::otherUser, 0700, {}, {}, false,
         Expect::cache},
        {"none, and the cache's folder restored open to others", nullptr, 0, Temp::file, 0, {}, 0755, false,
         Expect::cache},
        {"none, and the cache's folder open to everyone", nullptr, 0, Temp::file, 0, {}, 0777, false, Expect::cache},
        {"none, the cache folder open to everyone, the temp folder's the user's own", nullptr, 0, Temp::own, 0700,
         0777, {}, false, Expect::temp},
        {"none, the cache folder open to everyone, the temp folder's the user's own restored open to others",
         nullptr, 0, Temp::own, 0755, 0777, {}, false, Expect::temp},
        {"none, the cache folder open to everyone, the temp folder's a file", nullptr, 0, Temp::file, 0, 0777, {},
         false, Expect::none},
        {"none, the cache folder open to everyone, the temp folder's a link to a private folder", nullptr, 0,
         Temp::link, 0700, 0777, {}, false, Expect::none},
        {"none, the cache's folder of another user, the temp folder's the user's own", nullptr, 0, Temp::own, 0700,
         {}, 0700, true, Expect::temp},
        {"none, the cache's folder and the temp folder's of another user", nullptr, 0, Temp::otherUser, 0700, {},
         0700, true, Expect::none},
    };
    RowsNeedingRoot needingRoot;
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        if (!needingRoot.run(row.name, row.temp == Temp::otherUser || row.cacheOfAnotherUser))
            continue;
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString shared = scratch.filePath(QStringLiteral("tmp"));
        const QString home = scratch.filePath(QStringLiteral("home"));
        const QString elsewhere = scratch.filePath(QStringLiteral("elsewhere"));
        ASSERT_TRUE(makeFolder(shared, 01777));
        ASSERT_TRUE(makeFolder(home, 0700));
        ASSERT_TRUE(makeFolder(elsewhere, 0700));
        const QString temp = shared + QStringLiteral("/runtime-") + QString::fromLocal8Bit(user->pw_name);
        switch (row.temp) {
        case Temp::absent:
            break;
        case Temp::file:
            ASSERT_TRUE(QFile(temp).open(QIODevice::WriteOnly));
            break;
        case Temp::own:
            ASSERT_TRUE(makeFolder(temp, row.tempMode));
            break;
        case Temp::link:
            ASSERT_TRUE(QFile::link(elsewhere, temp));
            break;
        case Temp::otherUser:
            ASSERT_TRUE(makeFolder(temp, row.tempMode, kOtherUser));
            break;
        }
        const QString folderGiven = scratch.filePath(QStringLiteral("run"));
        QString runtime;
        if (row.runtime) {
            runtime = scratch.filePath(QString::fromLatin1(row.runtime));
            if (runtime == folderGiven) {
                ASSERT_TRUE(makeFolder(folderGiven, row.runtimeMode));
            } else if (runtime.endsWith(QLatin1String("link"))) {
                ASSERT_TRUE(makeFolder(folderGiven, row.runtimeMode));
                ASSERT_TRUE(QFile::link(folderGiven, runtime));
            }
        }
        const EnvironmentOverride environment{
            {"HOME", QFile::encodeName(home)},
            {"TMPDIR", QFile::encodeName(shared)},
            {"XDG_CACHE_HOME", QFile::encodeName(home + QStringLiteral("/.cache"))},
            {"XDG_RUNTIME_DIR", row.runtime ? std::optional(QFile::encodeName(runtime)) : std::nullopt},
        };
        const QString cacheParent = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        const QString cache = cacheParent + QStringLiteral("/orvanta-runtime-") + QSysInfo::machineHostName();
        if (row.cacheParentMode) {
            ASSERT_TRUE(makeFolder(cacheParent, *row.cacheParentMode));
        }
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
        case Expect::temp:
            EXPECT_EQ(folder, temp);
            break;
        case Expect::none:
            EXPECT_EQ(channel, QString());
            break;
        }
        if (!folder.isEmpty()) {
            EXPECT_TRUE(onlyThisUserReaches(folder)) << folder.toStdString();
        }
        // The session's folder, and whatever is another user's, as it was.
        if (row.runtime && runtime.endsWith(QLatin1String("gone"))) {
            EXPECT_EQ(modeOf(runtime), std::nullopt);
        } else if (row.runtime) {
            EXPECT_EQ(modeOf(folderGiven), row.runtimeMode);
        }
        if (row.temp == Temp::otherUser) {
            EXPECT_EQ(modeOf(temp), row.tempMode);
        }
        if (row.cacheOfAnotherUser) {
            EXPECT_EQ(modeOf(cache), row.cacheMode);
        }
        EXPECT_EQ(modeOf(elsewhere), 0700);
        EXPECT_TRUE(QDir(elsewhere).isEmpty());
    }
    if (needingRoot.left() > 0)
        GTEST_SKIP() << needingRoot.left() << " rows left out: they play another user, which needs root";
}

namespace {

// A folder anyone can write, as the runtime folder's parent may be where
// the session was made by hand, with the runtime folder in it.
struct ParentOpenToEveryone
{
    ParentOpenToEveryone()
    {
        EXPECT_TRUE(scratch.isValid());
        EXPECT_EQ(::chmod(QFile::encodeName(scratch.path()).constData(), 0777), 0);
        EXPECT_TRUE(makeFolder(runtime, 0700));
        // The other user's folder (the test's own, when not run as root).
        EXPECT_TRUE(makeFolder(other, 0700, ::geteuid() == 0 ? kOtherUser : ::geteuid()));
    }
    // Swaps the runtime folder for a link to the other folder, as the
    // other user would; the runtime folder goes on at `away`.
    bool swap() const
    {
        return QFile::rename(runtime, away) && QFile::link(other, runtime);
    }
    bool otherIsUntouched() const
    {
        return QDir(other).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)
               && modeOf(other) == 0700;
    }

    QTemporaryDir scratch;
    QString runtime = scratch.filePath(QStringLiteral("run"));
    QString away = scratch.filePath(QStringLiteral("away"));
    QString other = scratch.filePath(QStringLiteral("other"));
};

// Puts `hook` in for the length of a test.
class StepHook
{
public:
    explicit StepHook(std::function<void(ChannelStep, const QString &)> hook)
    {
        setChannelStepHookForTests(std::move(hook));
    }
    ~StepHook() { setChannelStepHookForTests({}); }
};

} // namespace

// The runtime folder swapped for a link to another user's folder right
// after a start checked it: the start goes on in the folder it checked,
// finds the running application there and hands over to it, and leaves the
// other folder as it was.
TEST(RuntimeFolderSwap, AStartGoesOnInTheFolderItCheckedAndLeavesTheOtherAlone)
{
    const ParentOpenToEveryone folders;
    QProcess running;
    running.start(QStringLiteral(ORVANTA_CHANNEL_PEER),
                  {QStringLiteral("answer"), folders.runtime + QStringLiteral("/Orvanta.open")});
    ASSERT_TRUE(waitUntil([&] { return running.canReadLine() || running.state() == QProcess::NotRunning; }));
    ASSERT_EQ(running.readLine(), QByteArray("listening\n")) << running.readAllStandardError().toStdString();

    const EnvironmentOverride environment{{"XDG_RUNTIME_DIR", QFile::encodeName(folders.runtime)}};
    bool swapped = false;
    const StepHook hook([&](ChannelStep step, const QString &path) {
        if (step == ChannelStep::folderChecked && path == folders.runtime && !swapped)
            swapped = folders.swap();
    });
    ChannelListener start(defaultAppChannel(), openAppMessage());
    EXPECT_EQ(startSingleInstance(start), AppStart::handedOver);
    EXPECT_TRUE(swapped);
    EXPECT_TRUE(waitUntil([&] { return running.canReadLine() || running.state() == QProcess::NotRunning; }));
    EXPECT_EQ(running.readLine(), openAppMessage());
    EXPECT_FALSE(socketIdentity(folders.away + QStringLiteral("/Orvanta.open")).isEmpty());
    EXPECT_TRUE(folders.otherIsUntouched());
    running.kill();
    running.waitForFinished(30000);
}

// Qt looks in the runtime folder while the application object is made, and
// makes it when it finds none; without one, it makes runtime-<user> in the
// shared temp folder. Qt is shown the folder the start checked (the
// session's, or the user's own fallback), however the session's path
// changes right after the check, nothing is made at that path or in the
// temp folder, and the session's path is back once Qt is set up.
TEST(RuntimeFolderSwap, QtIsShownTheCheckedFolderAndMakesNothingAtItsPath)
{
    const auto identity = [](const QString &path) {
        struct stat status{};
        return ::stat(QFile::encodeName(path).constData(), &status) == 0
                   ? std::optional(std::pair(status.st_dev, status.st_ino))
                   : std::nullopt;
    };
    for (const bool linkToAnother : {false, true}) {
        SCOPED_TRACE(linkToAnother ? "the session's folder is a link" : "the session's folder is the user's own");
        QTemporaryDir scratch;
        ASSERT_TRUE(scratch.isValid());
        const QString runtime = scratch.filePath(QStringLiteral("run"));
        const QString away = scratch.filePath(QStringLiteral("away"));
        const QString temp = scratch.filePath(QStringLiteral("tmp"));
        ASSERT_TRUE(makeFolder(linkToAnother ? away : runtime, 0700));
        ASSERT_TRUE(makeFolder(temp, 01777));
        if (linkToAnother) {
            ASSERT_TRUE(QFile::link(away, runtime));
        }
        const EnvironmentOverride environment{{"XDG_RUNTIME_DIR", QFile::encodeName(runtime)},
                                              {"TMPDIR", QFile::encodeName(temp)}};
        takeRuntimeFolderBeforeQt();
        const QString shown =
            linkToAnother ? QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation)
                                + QStringLiteral("/orvanta-runtime-") + QSysInfo::machineHostName()
                          : runtime;
        const auto checked = identity(shown);
        ASSERT_TRUE(checked);
        // Moved away, or the link taken away, right after the check.
        ASSERT_TRUE(linkToAnother ? QFile::remove(runtime) : QFile::rename(runtime, away));
        // What Qt does while the application object is made.
        const QString seen = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
        EXPECT_FALSE(QFileInfo::exists(runtime));
        EXPECT_EQ(identity(seen), checked);
        EXPECT_TRUE(QDir(temp).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        giveRuntimeFolderBackAfterQt();
        EXPECT_EQ(qgetenv("XDG_RUNTIME_DIR"), linkToAnother ? QByteArray() : QFile::encodeName(runtime));
    }
}

// A listener with a second path (for starts that cannot reach the runtime
// folder) is found by a start whichever of the two it reaches, and the
// message sent where it was found arrives; nothing is left when it ends.
TEST_F(LocalChannelTest, AListenerWithASecondPathIsFoundFromEither)
{
    const QString first = channel();
    const QString second = dir.filePath(QStringLiteral("cache/channel"));
    ASSERT_TRUE(makeFolder(dir.filePath(QStringLiteral("cache")), 0700));
    struct Row
    {
        const char *name;
        QString runningOn;
        QString runningAlsoOn;
        QString startOn;
        QString startAlsoOn;
    };
    const Row rows[] = {
        {"running in both, a start that reaches only the second", first, second, second, {}},
        {"running in both, a start that reaches both", first, second, first, second},
        {"running only in the second, a start that reaches both", second, {}, first, second},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        {
            ChannelListener running(row.runningOn, QByteArrayLiteral("open\n"));
            running.setSecondChannel(row.runningAlsoOn);
            ASSERT_EQ(running.listen(), ChannelListener::Listening::listening);
            QCoreApplication::processEvents(); // it answers from here on
            QSignalSpy asked(&running, &ChannelListener::messageArrived);

            ChannelListener start(row.startOn, QByteArrayLiteral("open\n"));
            start.setSecondChannel(row.startAlsoOn);
            EXPECT_EQ(start.listen(), ChannelListener::Listening::taken);
            EXPECT_EQ(send(start.takenOn(), start.message()), ChannelReply::taken);
            EXPECT_TRUE(waitUntil([&] { return !asked.isEmpty(); }));
        }
        EXPECT_FALSE(QFileInfo::exists(first));
        EXPECT_FALSE(QFileInfo::exists(second));
    }
}

// The socket is closed to others from the moment it has a name, and its
// mode is never set through its path: a link put in its place right after
// it is bound leaves the file it leads to as it was.
TEST_F(LocalChannelTest, TheSocketIsClosedToOthersBeforeItIsReachedAndNeverChangedThroughItsPath)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString victim = elsewhere.filePath(QStringLiteral("file"));
    ASSERT_TRUE(QFile(victim).open(QIODevice::WriteOnly));
    ASSERT_EQ(::chmod(QFile::encodeName(victim).constData(), 0644), 0);
    std::optional<mode_t> boundMode;
    const StepHook hook([&](ChannelStep step, const QString &path) {
        if (step != ChannelStep::socketBound || path != channel())
            return;
        boundMode = modeOf(path);
        QFile::remove(path);
        QFile::link(victim, path);
    });
    // A mask that takes nothing away, as a user may have set.
    const mode_t mask = ::umask(0);
    ChannelListener listener(channel(), openAppMessage());
    const ChannelListener::Listening listening = listener.listen();
    ::umask(mask);
    EXPECT_EQ(listening, ChannelListener::Listening::listening);
    EXPECT_EQ(boundMode, 0600);
    EXPECT_EQ(modeOf(victim), 0644);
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

// A peer that sends on and on without ending its line, before its message
// or after it was told the message was taken, is dropped once it has sent
// more than a message holds: what it sends is not piled up in the
// listener's memory until the peer's time runs out. The listener answers
// the next sender, and acts on nothing the peer sent.
TEST_F(LocalChannelTest, APeerThatNeverEndsItsLineIsDroppedOnceItHasSentMoreThanAMessageHolds)
{
    ChannelListener listener(channel(), openAppMessage());
    ASSERT_EQ(listener.listen(), ChannelListener::Listening::listening);
    QSignalSpy arrived(&listener, &ChannelListener::messageArrived);
    // Far more than the socket's own buffers hold.
    constexpr qint64 kFlood = 32 * 1024 * 1024;
    const struct
    {
        const char *name;
        QByteArray first;
    } rows[] = {
        {"from the start", {}},
        {"once its message was taken", openAppMessage()},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        QLocalSocket peer;
        peer.connectToServer(channel());
        ASSERT_TRUE(peer.waitForConnected(30000));
        if (!row.first.isEmpty()) {
            peer.write(row.first);
            ASSERT_TRUE(peer.flush());
            ASSERT_TRUE(waitUntil([&] { return peer.bytesAvailable() >= 6; }));
            ASSERT_EQ(peer.readAll(), QByteArray("taken\n"));
        }
        // Straight to the socket, as fast as the listener takes it.
        const QByteArray chunk(64 * 1024, 'x');
        qint64 sent = 0;
        bool hungUp = false;
        waitUntil([&] {
            const ssize_t written = ::send(int(peer.socketDescriptor()), chunk.constData(), size_t(chunk.size()),
                                           MSG_NOSIGNAL | MSG_DONTWAIT);
            if (written > 0)
                sent += written;
            hungUp = written < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR;
            return hungUp || sent >= kFlood;
        });
        EXPECT_TRUE(hungUp) << sent << " bytes sent, and the listener still reads on";
    }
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
// not taken. Each end is in a folder of its own user's, as channels always
// are; the other end's socket is linked into it, as only root could.
TEST(ChannelPeers, NeitherEndTrustsAnotherUser)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "it plays another user, which needs root";
    const uid_t self = ::geteuid();
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(scratch.path()).constData(), 0755), 0);
    const auto folderOf = [&](uid_t user) {
        return scratch.filePath(user == self ? QStringLiteral("self") : QStringLiteral("other"));
    };
    ASSERT_TRUE(makeFolder(folderOf(self), 0700));
    ASSERT_TRUE(makeFolder(folderOf(kOtherUser), 0700, kOtherUser));
    const auto channelOf = [&](uid_t user) { return folderOf(user) + QStringLiteral("/channel"); };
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
        const uid_t listening = row.answering.value_or(self);
        const uid_t sending = row.sending.value_or(self);
        QFile::remove(channelOf(self));
        QFile::remove(channelOf(kOtherUser));
        QProcess answering;
        std::optional<ChannelListener> listener;
        if (row.answering) {
            runAs(answering, *row.answering, scratch.path());
            answering.start(QStringLiteral(ORVANTA_CHANNEL_PEER), {QStringLiteral("answer"), channelOf(listening)});
            ASSERT_TRUE(waitUntil([&] {
                return answering.canReadLine() || answering.state() == QProcess::NotRunning;
            }));
            ASSERT_EQ(answering.readLine(), QByteArray("listening\n")) << answering.readAllStandardError().toStdString();
        } else {
            listener.emplace(channelOf(listening), line);
            ASSERT_EQ(listener->listen(), ChannelListener::Listening::listening);
            // Another user could not even connect to it otherwise.
            ASSERT_EQ(::chmod(QFile::encodeName(channelOf(listening)).constData(), 0777), 0);
        }
        if (sending != listening) {
            ASSERT_EQ(::link(QFile::encodeName(channelOf(listening)).constData(),
                             QFile::encodeName(channelOf(sending)).constData()),
                      0);
        }
        std::optional<QSignalSpy> arrived;
        if (listener)
            arrived.emplace(&*listener, &ChannelListener::messageArrived);

        if (row.sending) {
            QProcess sender;
            runAs(sender, *row.sending, scratch.path());
            sender.start(QStringLiteral(ORVANTA_CHANNEL_PEER),
                         {QStringLiteral("send"), channelOf(sending), QStringLiteral("open")});
            ASSERT_TRUE(waitUntil([&] { return sender.state() == QProcess::NotRunning; }));
            EXPECT_EQ(sender.exitCode(), row.taken ? 0 : 1) << sender.readAllStandardError().toStdString();
        } else {
            EXPECT_EQ(send(channelOf(sending), line), row.taken ? ChannelReply::taken : ChannelReply::gone);
            // Nor is its socket a listener that holds the channel.
            ChannelListener start(channelOf(sending), line);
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
