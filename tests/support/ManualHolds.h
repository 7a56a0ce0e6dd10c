#pragma once
// Holds a view's timed highlights until the test ends them, in the order
// they were started: what a busy machine does to real timers cannot change
// which hold ends a highlight.

#include "HoldTimer.h"

#include <QList>
#include <QPointer>

#include <chrono>
#include <functional>

class ManualHolds
{
public:
    struct Hold
    {
        std::chrono::milliseconds length;
        QPointer<QObject> context;
        std::function<void()> done;
    };

    orvanta::HoldTimer timer()
    {
        return [this](std::chrono::milliseconds length, QObject *context, std::function<void()> done) {
            started.append(Hold{length, context, std::move(done)});
        };
    }

    // Ends the earliest hold still running, as its timer would: not when
    // its context is gone.
    void endNext()
    {
        const Hold hold = started.takeFirst();
        if (hold.context)
            hold.done();
    }

    QList<Hold> started;
};
