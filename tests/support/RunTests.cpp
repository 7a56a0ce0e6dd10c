#include "Network.h"
#include "RunTests.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// The URL cache lives in the process's one network manager and is installed
// by whatever first draws a logo; left in place it would serve one test's
// answers (and Qt's stale copies on a 5xx) to the tests after it.
class FreshUrlCachePerTest : public ::testing::EmptyTestEventListener
{
    void OnTestEnd(const ::testing::TestInfo &) override { orvanta::removeSharedUrlCacheForTesting(); }
};

} // namespace

int runTests(int argc, char **argv)
{
    // Tests never touch the user's settings or caches, and draw offscreen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Each test program runs with a home of its own, so that test processes
    // running side by side never share a settings file or a cache.
    QTemporaryDir home(QDir::tempPath() + QStringLiteral("/orvanta-test-XXXXXX"));
    if (home.isValid())
        qputenv("HOME", QFile::encodeName(home.path()));
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("OrvantaTests"));
    QApplication::setApplicationName(QStringLiteral("OrvantaTests"));
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshUrlCachePerTest);
    return RUN_ALL_TESTS();
}
