/*
 * Starts a fixture server for each test and points the application's base URL at it, then restores
 * the global settings in teardown. The helpers run the Qt event loop: waitUntil polls a condition,
 * lookWhenDue and runUntilDue wait through it on a precise timer, and finishBackgroundWork drains
 * the background pool.
 */
#include "BackendTest.h"

#include "BackgroundPool.h"
#include "Config.h"
#include "Network.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThreadPool>
#include <QTimer>

#include <optional>

void BackendTest::SetUp()
{
    m_backend = std::make_unique<FixtureBackend>(QStringLiteral(ORVANTA_FIXTURE_DIR));
    // Port 0 lets the system pick a free port; a return of 0 fails the setup before any URL is
    // set.
    ASSERT_NE(m_backend->listenOnLoopback(0), 0);
    orvanta::Config::setBackendBaseUrlForTesting(m_backend->baseUrl());
}

void BackendTest::TearDown()
{
    orvanta::Config::resetForTesting();
    orvanta::setTimeoutCapForTesting(std::nullopt);
    m_backend.reset();
}

QString fixturePath(const QString &relative)
{
    return QStringLiteral(ORVANTA_FIXTURE_DIR "/") + relative;
}

QByteArray readFixture(const QString &relative)
{
    QFile file(fixturePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    QDeadlineTimer deadline(timeout);
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

bool lookWhenDue(std::chrono::milliseconds delay, const std::function<bool()> &look)
{
    std::optional<bool> seen;
    QObject context;
    // The local context owns the connection, so if the wait gives up, leaving this function
    // cancels the timer before its lambda can touch the dead locals.
    QTimer::singleShot(delay, Qt::PreciseTimer, &context, [&] { seen = look(); });
    const bool fired = waitUntil([&] { return seen.has_value(); }, delay + std::chrono::minutes(1));
    EXPECT_TRUE(fired) << "the timer never fired";
    return seen.value_or(false);
}

void runUntilDue(std::chrono::milliseconds delay)
{
    lookWhenDue(delay, [] { return true; });
}

void finishBackgroundWork()
{
    orvanta::backgroundPool().waitForDone();
    QCoreApplication::sendPostedEvents();
}
