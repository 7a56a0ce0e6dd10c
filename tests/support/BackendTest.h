#pragma once

#include "FixtureBackend.h"

#include <QCoroTask>
#include <QEventLoop>
#include <QString>

#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <optional>
#include <functional>
#include <memory>
#include <type_traits>

// A test that talks to its own fixture backend on a free loopback port.
// The application's backend base URL points at it for the test's length.
class BackendTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    FixtureBackend &backend() { return *m_backend; }
    QString baseUrl() const { return m_backend->baseUrl(); }

private:
    std::unique_ptr<FixtureBackend> m_backend;
};

// Path of a document under tests/fixtures.
QString fixturePath(const QString &relative);
QByteArray readFixture(const QString &relative);

// Runs the event loop until `done` is true or the time runs out; the
// default is generous, for a machine under heavy load.
bool waitUntil(const std::function<bool()> &done, std::chrono::milliseconds timeout = std::chrono::seconds(30));

// Runs the event loop until a precise timer started now and due after
// `delay` fires, and returns what `look` gave then. Timers that run late run
// in the order they were due, so this tells whether something due earlier
// has happened, however busy the machine.
bool lookWhenDue(std::chrono::milliseconds delay, const std::function<bool()> &look);

// Runs the event loop until a timer started now and due after `delay` has
// fired: whatever was due earlier has run by then.
void runUntilDue(std::chrono::milliseconds delay);

// Waits for the work under way on the background pool (documents and
// searches read off the UI thread) and delivers its results, so what the
// code does with them has been done.
void finishBackgroundWork();

// Runs a coroutine to completion on the event loop and returns its result;
// an exception the coroutine throws is rethrown here instead of leaving the
// loop running for ever.
template<typename T>
T runTask(QCoro::Task<T> task)
{
    QEventLoop loop;
    bool done = false;
    [[maybe_unused]] std::conditional_t<std::is_void_v<T>, bool, std::optional<T>> result{};
    std::exception_ptr error;
    auto run = [&]() -> QCoro::Task<void> {
        try {
            if constexpr (std::is_void_v<T>)
                co_await std::move(task);
            else
                result.emplace(co_await std::move(task));
        } catch (...) {
            error = std::current_exception();
        }
        done = true;
        loop.quit();
    };
    QCoro::Task<void> runner = run();
    if (!done)
        loop.exec();
    if (error)
        std::rethrow_exception(error);
    if constexpr (!std::is_void_v<T>)
        return std::move(*result);
}
