#include "AppChannel.h"
#include "BackendTest.h"
#include "IsolatedEnvironment.h"

#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta::widgetkit;

namespace {

// The channel's name is what the application and the widget host agree on.
QString appChannelIn(const QTemporaryDir &runtimeFolder)
{
    return runtimeFolder.filePath(QStringLiteral("Orvanta.open"));
}

// Starts the application in `home` and returns once it has ended.
bool runToTheEnd(QProcess &process, const QTemporaryDir &home)
{
    process.setProcessEnvironment(isolatedEnvironment(home.path()));
    process.start(QStringLiteral(ORVANTA_APP_BINARY), {});
    return waitUntil([&] { return process.state() == QProcess::NotRunning; });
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
