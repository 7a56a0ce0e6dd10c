#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace orvanta {

// Starts the end of a timed highlight: `done` runs once after `hold`, unless
// `context` is gone first. A view takes one so that a test ends the hold
// when it chooses instead of racing the clock on a busy machine.
using HoldTimer = std::function<void(std::chrono::milliseconds hold, QObject *context, std::function<void()> done)>;

inline HoldTimer qtHoldTimer()
{
    return [](std::chrono::milliseconds hold, QObject *context, std::function<void()> done) {
        QTimer::singleShot(hold, context, std::move(done));
    };
}

} // namespace orvanta
