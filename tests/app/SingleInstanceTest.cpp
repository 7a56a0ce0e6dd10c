#include "AppChannel.h"
#include "BackendTest.h"
#include "IsolatedEnvironment.h"
#include "RawListener.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace orvanta::widgetkit;

namespace {

// The channel's name is what the application and the widget host agree on.
QString appChannelIn(const QTemporaryDir &runtimeFolder)
{
    return runtimeFolder.filePath(QStringLiteral("Orvanta.open"));
}

// Starts the application in `home` and returns once it has ended.
bool runToTheEnd(QProcess &process, const QTemporaryDir &home, const QStringList &arguments = {})
{
    process.setProcessEnvironment(isolatedEnvironment(home.path()));
    process.start(QStringLiteral(ORVANTA_APP_BINARY), arguments);
    return waitUntil([&] { return process.state() == QProcess::NotRunning; });
}

// Whether a message on `channel` is taken: the application that listens
// there answers.
bool answers(const QString &channel)
{
    QObject owner;
    std::optional<ChannelReply> reply;
    sendChannelMessage(channel, openAppMessage(), &owner, [&](ChannelReply answer) { reply = answer; });
    waitUntil([&] { return reply.has_value(); });
    return reply == ChannelReply::taken;
}

void endApplication(QProcess &process)
{
    process.kill();
    process.waitForFinished(30000);
}

} // namespace

TEST(SingleInstance, ASecondStartAsksTheRunningApplicationToComeForwardAndEnds)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    {
        // The test stands in for the running application, to see the request.
        ChannelListener running(appChannelIn(home), openAppMessage());
        ASSERT_EQ(running.listen(), ChannelListener::Listening::listening);
        QSignalSpy asked(&running, &ChannelListener::messageArrived);
        QProcess second;
        ASSERT_TRUE(runToTheEnd(second, home));
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
        EXPECT_EQ(asked.size(), 1);
    }

    // Against a real first one, which runs on.
    QProcess first;
    first.setProcessEnvironment(isolatedEnvironment(home.path()));
    first.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    ASSERT_TRUE(waitUntil([&] {
        return QFileInfo::exists(appChannelIn(home)) || first.state() == QProcess::NotRunning;
    }));
    ASSERT_EQ(first.state(), QProcess::Running) << first.readAllStandardError().toStdString();
    QProcess second;
    ASSERT_TRUE(runToTheEnd(second, home));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(first.state(), QProcess::Running);
    first.kill();
    first.waitForFinished(30000);
}

// Help, the version and a wrong argument are answered at once, and the
// channel is left to the application.
TEST(SingleInstance, ArgumentsAreAnsweredWithoutStartingTheApplication)
{
    const struct
    {
        QStringList arguments;
        int exitCode;
        QByteArray out;
        QByteArray error;
    } rows[] = {
        {{"--help"}, 0, "--version", ""},
        {{"-h"}, 0, "--help", ""},
        {{"--version"}, 0, "Orvanta 0.1.0", ""},
        {{"--bogus"}, 2, "", "--help"},
        {{"--help-all"}, 2, "", "--help"},
        {{"somewhere"}, 2, "", "somewhere"},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    for (const auto &row : rows) {
        SCOPED_TRACE(row.arguments.join(QLatin1Char(' ')).toStdString());
        QProcess start;
        ASSERT_TRUE(runToTheEnd(start, home, row.arguments));
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), row.exitCode);
        const QByteArray out = start.readAllStandardOutput();
        const QByteArray error = start.readAllStandardError();
        EXPECT_TRUE(out.contains(row.out)) << out.toStdString();
        EXPECT_TRUE(error.contains(row.error)) << error.toStdString();
        EXPECT_FALSE(QFileInfo::exists(appChannelIn(home)));
    }
}

// The running one is stopped, then killed, while a second start waits for
// its answer: the request was never taken, and the start takes its place.
TEST(SingleInstance, AStartTakesOverFromAnApplicationThatDiesWithTheRequestUnread)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    RawListener dying(appChannelIn(home));
    ASSERT_TRUE(dying.isListening());
    QProcess start;
    start.setProcessEnvironment(isolatedEnvironment(home.path()));
    start.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    ASSERT_TRUE(waitUntil([&] {
        return dying.takeWaiting().contains(openAppMessage()) || start.state() == QProcess::NotRunning;
    }));
    dying.die();
    EXPECT_TRUE(waitUntil([&] { return answers(appChannelIn(home)) || start.state() == QProcess::NotRunning; }));
    EXPECT_EQ(start.state(), QProcess::Running) << start.readAllStandardError().toStdString();
    endApplication(start);
}

// One that takes no more connections (its queue full) is busy, not gone: a
// start neither removes its socket nor runs beside it, and says so; on
// screen too, where its notice waits for the user.
TEST(SingleInstance, AStartBesideABusyApplicationSaysSoAndLeavesItsChannel)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    RawListener busy(appChannelIn(home), 0);
    ASSERT_TRUE(busy.fillQueue());
    const QByteArray socket = socketIdentity(appChannelIn(home));
    QProcess start;
    start.setProcessEnvironment(isolatedEnvironment(home.path()));
    start.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    QByteArray error;
    ASSERT_TRUE(waitUntil([&] {
        error += start.readAllStandardError();
        return error.contains("does not answer") || start.state() == QProcess::NotRunning;
    })) << error.toStdString();
    EXPECT_TRUE(error.contains("does not answer")) << error.toStdString();
    EXPECT_EQ(start.state(), QProcess::Running);
    EXPECT_EQ(socketIdentity(appChannelIn(home)), socket);
    endApplication(start);
}

// Without a runtime folder of the user's own, the start listens in a folder
// of the user's own in the cache folder, and asks nothing in the shared
// temp folder, where anyone may have left a socket that answers.
TEST(SingleInstance, AStartWithoutARuntimeFolderListensInTheUsersCacheFolder)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QTemporaryDir sharedFolder;
    ASSERT_TRUE(sharedFolder.isValid());
    ASSERT_EQ(::chmod(QFile::encodeName(sharedFolder.path()).constData(), 01777), 0);
    // Qt's own fallback, runtime-<user>, is there and the user's own.
    const passwd *user = ::getpwuid(::geteuid());
    ASSERT_NE(user, nullptr);
    const QString tempRuntime =
        sharedFolder.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(user->pw_name));
    ASSERT_TRUE(QDir().mkdir(tempRuntime));
    ASSERT_EQ(::chmod(QFile::encodeName(tempRuntime).constData(), 0700), 0);
    RawListener left(sharedFolder.filePath(QStringLiteral("Orvanta.open")));
    ASSERT_TRUE(left.isListening());

    QProcessEnvironment environment = isolatedEnvironment(home.path());
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.insert(QStringLiteral("TMPDIR"), sharedFolder.path());
    const QString own = home.filePath(QStringLiteral("cache/orvanta-runtime-") + QSysInfo::machineHostName()
                                      + QStringLiteral("/Orvanta.open"));
    QProcess start;
    start.setProcessEnvironment(environment);
    start.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    EXPECT_TRUE(waitUntil([&] { return answers(own) || start.state() == QProcess::NotRunning; }));
    EXPECT_EQ(left.takeWaiting(), QByteArray());
    EXPECT_TRUE(QDir(tempRuntime).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
    EXPECT_EQ(start.state(), QProcess::Running) << start.readAllStandardError().toStdString();
    endApplication(start);
}

// The runtime folder moved away (its parent open to others, who did so)
// while the application runs in it: a start makes nothing in its place, and
// once the folder is back, the next start finds the running application.
TEST(SingleInstance, AStartMakesNoRuntimeFolderWhereTheSessionsIsMissing)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("run"));
    const QString away = home.filePath(QStringLiteral("away"));
    ASSERT_TRUE(QDir().mkdir(runtime));
    ASSERT_EQ(::chmod(QFile::encodeName(runtime).constData(), 0700), 0);
    ChannelListener running(runtime + QStringLiteral("/Orvanta.open"), openAppMessage());
    ASSERT_EQ(running.listen(), ChannelListener::Listening::listening);
    QSignalSpy asked(&running, &ChannelListener::messageArrived);
    ASSERT_TRUE(QFile::rename(runtime, away));

    QProcessEnvironment environment = isolatedEnvironment(home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    QProcess beside;
    beside.setProcessEnvironment(environment);
    beside.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    const QString own = home.filePath(QStringLiteral("cache/orvanta-runtime-") + QSysInfo::machineHostName()
                                      + QStringLiteral("/Orvanta.open"));
    EXPECT_TRUE(waitUntil([&] { return answers(own) || beside.state() == QProcess::NotRunning; }));
    EXPECT_FALSE(QFileInfo::exists(runtime));
    endApplication(beside);

    ASSERT_TRUE(QFile::rename(away, runtime));
    QProcess next;
    next.setProcessEnvironment(environment);
    next.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    ASSERT_TRUE(waitUntil([&] { return !asked.isEmpty() || next.state() == QProcess::NotRunning; }));
    EXPECT_TRUE(waitUntil([&] { return next.state() == QProcess::NotRunning; }));
    EXPECT_EQ(next.exitCode(), 0) << next.readAllStandardError().toStdString();
    EXPECT_EQ(asked.size(), 1);
}
