/*
 * Runs a repeating timer while the failing predicate holds. Each tick reloads only if the view is
 * visible and no load is busy, and update() arms or disarms the timer from the predicate.
 */
#include "RetryWhileShown.h"

#include <QWidget>

namespace orvanta {

namespace {
std::optional<std::chrono::milliseconds> intervalForTesting;
} // namespace

void RetryWhileShown::setIntervalForTesting(std::optional<std::chrono::milliseconds> interval)
{
    intervalForTesting = interval;
}

RetryWhileShown::RetryWhileShown(QWidget *view, std::function<bool()> failing, std::function<bool()> busy,
                                 std::function<void()> reload)
    : QObject(view)
    , m_view(view)
    , m_failing(std::move(failing))
    , m_busy(std::move(busy))
    , m_reload(std::move(reload))
{
    // The test override is read only here, at construction, so changing it later leaves existing
    // retries on their interval.
    m_timer.setInterval(intervalForTesting.value_or(interval));
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (m_view->isVisible() && !m_busy())
            m_reload();
    });
    update();
}

void RetryWhileShown::update()
{
    const bool failing = m_failing();
    // Starting only when inactive keeps repeated update() calls from pushing the next tick back,
    // since start() restarts a running timer.
    if (failing && !m_timer.isActive())
        m_timer.start();
    else if (!failing)
        m_timer.stop();
}

} // namespace orvanta
