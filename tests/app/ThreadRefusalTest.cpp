#include "IsolatedEnvironment.h"
#include "ThreadRefusal.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

#include <pthread.h>
#include <sys/resource.h>

namespace {

// A stack larger than any free stretch of the address space: no thread that
// asks for it can start, whatever the system's overcommit setting.
constexpr rlim_t kUnplaceableStack = rlim_t(120) << 40;

} // namespace

// Under a tight limit the application could not start a thread and ran on
// without its window, and the widget host ran on with black windows that
// never answered; now each ends with a message.
TEST(ThreadRefusal, TheApplicationAndTheWidgetHostEndWithAMessageWhenNoThreadCanStart)
{
    for (const char *program : {ORVANTA_APP_BINARY, ORVANTA_WIDGET_HOST_BINARY}) {
        SCOPED_TRACE(program);
        QTemporaryDir home;
        ASSERT_TRUE(home.isValid());
        QProcess process;
        process.setProcessEnvironment(isolatedEnvironment(home.path()));
        // New threads take their stack size from this limit.
        process.setChildProcessModifier([] {
            const rlimit stack{kUnplaceableStack, kUnplaceableStack};
            ::setrlimit(RLIMIT_STACK, &stack);
        });
        process.start(QString::fromLocal8Bit(program), {});
        ASSERT_TRUE(process.waitForStarted(30'000));
        const bool ended = process.waitForFinished(120'000);
        if (!ended) {
            process.kill();
            process.waitForFinished();
        }
        const QString errors = QString::fromLocal8Bit(process.readAllStandardError());
        ASSERT_TRUE(ended) << "it ran on; it said:\n" << errors.toStdString();
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << errors.toStdString();
        EXPECT_EQ(process.exitCode(), EXIT_FAILURE);
        EXPECT_TRUE(errors.contains(QLatin1String("refused to start a thread"))) << errors.toStdString();
    }
}

// The threads Qt starts (the display connection's reader, the thread pools)
// are refused without a word but a line in the log.
TEST(ThreadRefusalDeathTest, AQtThreadThatCannotStartEndsTheProgramWithAMessage)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            orvanta::exitWhenAThreadIsRefused();
            pthread_attr_t unplaceable;
            pthread_attr_init(&unplaceable);
            pthread_attr_setstacksize(&unplaceable, size_t(kUnplaceableStack));
            pthread_setattr_default_np(&unplaceable);
            QThread thread;
            thread.start();
            thread.wait();
            std::exit(0);
        },
        ::testing::ExitedWithCode(EXIT_FAILURE), "refused to start a thread");
}
