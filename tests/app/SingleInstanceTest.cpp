#include "AppChannel.h"
#include "BackendTest.h"
#include "IsolatedEnvironment.h"
#include "RawListener.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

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

// Starts the application in `home`.
void startIn(QProcess &process, const QTemporaryDir &home, const QStringList &arguments = {})
{
    process.setProcessEnvironment(isolatedEnvironment(home.path()));
    process.start(QStringLiteral(ORVANTA_APP_BINARY), arguments);
}

// Starts the application in `home` and returns once it has ended.
bool runToTheEnd(QProcess &process, const QTemporaryDir &home, const QStringList &arguments = {})
{
    startIn(process, home, arguments);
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

// What `process` writes on stderr until it says the running one does not
// answer, or ends; the event loop runs meanwhile.
QByteArray untilNoticed(QProcess &process)
{
    QByteArray error;
    waitUntil([&] {
        error += process.readAllStandardError();
        return error.contains("does not answer") || process.state() == QProcess::NotRunning;
    });
    return error;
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
    startIn(first, home);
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

// Help, the version and a wrong argument are answered at once by the
// application and the widget host, from a text console (no display) as
// well as on one, and the channels are left to the programs that run.
TEST(SingleInstance, ArgumentsAreAnsweredWithoutStartingTheApplication)
{
    const char *const app = ORVANTA_APP_BINARY;
    const char *const host = ORVANTA_WIDGET_HOST_BINARY;
    const struct
    {
        const char *program;
        QStringList arguments;
        int exitCode;
        QByteArray out;
        QByteArray error;
    } rows[] = {
        {app, {"--help"}, 0, "--version", ""},
        {app, {"-h"}, 0, "--help", ""},
        {app, {"--version"}, 0, "Orvanta 0.1.0", ""},
        // Qt's own options are Qt's, as they were when it read them first.
        {app, {"-platform", "offscreen", "--reverse", "--version"}, 0, "Orvanta 0.1.0", ""},
        {app, {"--bogus"}, 2, "", "--help"},
        {app, {"--help-all"}, 2, "", "--help"},
        {app, {"somewhere"}, 2, "", "somewhere"},
        {host, {"--help"}, 0, "--render", ""},
        {host, {"-h"}, 0, "--default-widget", ""},
        {host, {"--version"}, 0, "orvanta-widget-host 0.1.0", ""},
        {host, {"--bogus"}, 2, "", "usage:"},
        {host, {"somewhere"}, 2, "", "somewhere"},
    };
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QProcessEnvironment onADisplay = isolatedEnvironment(home.path());
    QProcessEnvironment textConsole = onADisplay;
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        textConsole.remove(QString::fromLatin1(name));
    // All at once: each is a program start of its own, slow on a busy machine.
    struct Run
    {
        const decltype(rows[0]) &row;
        bool console;
        std::unique_ptr<QProcess> process;
    };
    std::vector<Run> runs;
    for (const auto &[console, environment] : {std::pair(true, textConsole), std::pair(false, onADisplay)}) {
        for (const auto &row : rows) {
            // On a display, help and the version are enough to show nothing
            // waits for it.
            if (!console && row.exitCode != 0)
                continue;
            auto process = std::make_unique<QProcess>();
            process->setProcessEnvironment(environment);
            process->start(QString::fromLocal8Bit(row.program), row.arguments);
            runs.push_back({row, console, std::move(process)});
        }
    }
    for (const Run &run : runs) {
        SCOPED_TRACE((QFileInfo(QString::fromLocal8Bit(run.row.program)).fileName() + QLatin1Char(' ')
                      + run.row.arguments.join(QLatin1Char(' ')) + (run.console ? " (no display)" : ""))
                         .toStdString());
        QProcess &start = *run.process;
        ASSERT_TRUE(waitUntil([&] { return start.state() == QProcess::NotRunning; }, std::chrono::minutes(2)));
        EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(start.exitCode(), run.row.exitCode);
        const QByteArray out = start.readAllStandardOutput();
        const QByteArray error = start.readAllStandardError();
        EXPECT_TRUE(out.contains(run.row.out)) << out.toStdString();
        EXPECT_TRUE(error.contains(run.row.error)) << error.toStdString();
    }
    EXPECT_FALSE(QFileInfo::exists(appChannelIn(home)));
    EXPECT_FALSE(QFileInfo::exists(home.filePath(QStringLiteral("OrvantaWidgetExtension.reload"))));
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
    startIn(start, home);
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
    ASSERT_TRUE(ageSocket(appChannelIn(home)));
    const QByteArray socket = socketIdentity(appChannelIn(home));
    QProcess start;
    startIn(start, home);
    const QByteArray error = untilNoticed(start);
    EXPECT_TRUE(error.contains("does not answer")) << error.toStdString();
    EXPECT_EQ(start.state(), QProcess::Running);
    EXPECT_EQ(socketIdentity(appChannelIn(home)), socket);
    endApplication(start);
}

// While its notice says the running one does not answer, a start looks
// again: once the running one is gone (stopped, then killed), the notice
// goes and the start takes its place.
TEST(SingleInstance, ANoticeStartTakesOverOnceTheSilentApplicationIsGone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    RawListener hung(appChannelIn(home));
    ASSERT_TRUE(hung.isListening());
    ASSERT_TRUE(ageSocket(appChannelIn(home)));
    QProcess start;
    startIn(start, home);
    const QByteArray error = untilNoticed(start);
    ASSERT_TRUE(error.contains("does not answer")) << error.toStdString();
    hung.die();
    EXPECT_TRUE(waitUntil([&] { return answers(appChannelIn(home)) || start.state() == QProcess::NotRunning; }));
    EXPECT_EQ(start.state(), QProcess::Running) << start.readAllStandardError().toStdString();
    endApplication(start);
}

namespace {

// Collects what `process` writes on stderr until it holds `text`, the
// process ends or `deadline` passes, without running the event loop: the
// test's own listeners take nothing meanwhile, as a hung application's
// would not.
QByteArray errorsWhileHung(QProcess &process, const QByteArray &text, QDeadlineTimer deadline)
{
    process.setReadChannel(QProcess::StandardError);
    QByteArray error;
    while (!error.contains(text) && process.state() != QProcess::NotRunning && !deadline.hasExpired()) {
        process.waitForReadyRead(int(std::max<qint64>(1, deadline.remainingTime())));
        error += process.readAllStandardError();
    }
    return error;
}

} // namespace

// The running one hangs past a start's patience, then answers again: the
// request the start gave up on is not acted on, and the look that is
// answered brings it forward once and ends the start, with 0.
TEST(SingleInstance, ANoticeStartEndsOnceTheApplicationAnswersAndWhatItGaveUpOnIsNotActedOn)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ChannelListener running(appChannelIn(home), openAppMessage());
    ASSERT_EQ(running.listen(), ChannelListener::Listening::listening);
    QSignalSpy asked(&running, &ChannelListener::messageArrived);
    // It has run a while (its event loop ran) before it hangs.
    QCoreApplication::processEvents();
    ASSERT_TRUE(ageSocket(appChannelIn(home)));
    QProcess start;
    startIn(start, home);
    const QByteArray error = errorsWhileHung(start, "does not answer", QDeadlineTimer(60000));
    ASSERT_TRUE(error.contains("does not answer")) << error.toStdString();
    ASSERT_EQ(start.state(), QProcess::Running);

    EXPECT_TRUE(waitUntil([&] { return start.state() == QProcess::NotRunning && !asked.isEmpty(); }));
    EXPECT_EQ(start.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
    EXPECT_EQ(asked.size(), 1);
}

// Listening, but not yet answering: an application still starting, for
// longer than a request waits, is waited for and not said to be hung.
TEST(SingleInstance, AStartWaitsForAnApplicationThatIsStillStarting)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    ChannelListener starting(appChannelIn(home), openAppMessage());
    ASSERT_EQ(starting.listen(), ChannelListener::Listening::listening);
    QSignalSpy asked(&starting, &ChannelListener::messageArrived);
    QProcess start;
    startIn(start, home);
    // Ten seconds before the listener's event loop first runs.
    QByteArray error = errorsWhileHung(start, "does not answer", QDeadlineTimer(10000));
    EXPECT_FALSE(error.contains("does not answer")) << error.toStdString();

    EXPECT_TRUE(waitUntil([&] { return start.state() == QProcess::NotRunning && !asked.isEmpty(); }));
    error += start.readAllStandardError();
    EXPECT_EQ(start.exitCode(), 0) << error.toStdString();
    EXPECT_FALSE(error.contains("does not answer")) << error.toStdString();
    EXPECT_EQ(asked.size(), 1);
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
// while the application runs in it: a start makes nothing in its place and
// finds the running application where it listens as well, in the user's
// cache folder; once the folder is back, the next start finds it there.
TEST(SingleInstance, AStartWhoseRuntimeFolderIsAwayMakesNothingThereAndFindsTheRunningOne)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("run"));
    const QString away = home.filePath(QStringLiteral("away"));
    const QString cache = home.filePath(QStringLiteral("cache/orvanta-runtime-") + QSysInfo::machineHostName());
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QDir().mkpath(cache));
    for (const QString &folder : {runtime, cache})
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
    // The test stands in for the running application, listening as it does.
    ChannelListener running(runtime + QStringLiteral("/Orvanta.open"), openAppMessage());
    running.setSecondChannel(cache + QStringLiteral("/Orvanta.open"));
    ASSERT_EQ(running.listen(), ChannelListener::Listening::listening);
    QSignalSpy asked(&running, &ChannelListener::messageArrived);
    ASSERT_TRUE(QFile::rename(runtime, away));

    QProcessEnvironment environment = isolatedEnvironment(home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    for (const int expected : {1, 2}) {
        QProcess start;
        start.setProcessEnvironment(environment);
        start.start(QStringLiteral(ORVANTA_APP_BINARY), {});
        EXPECT_TRUE(waitUntil([&] { return asked.size() == expected || start.state() == QProcess::NotRunning; }));
        EXPECT_TRUE(waitUntil([&] { return start.state() == QProcess::NotRunning; }));
        EXPECT_EQ(start.exitCode(), 0) << start.readAllStandardError().toStdString();
        EXPECT_EQ(asked.size(), expected);
        if (expected == 1) {
            EXPECT_FALSE(QFileInfo::exists(runtime));
            ASSERT_TRUE(QFile::rename(away, runtime));
        }
    }
}
