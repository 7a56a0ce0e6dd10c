#pragma once

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

class QWidget;

namespace orvanta {

// Loads a view's data again while the view shows a failed load and is on
// screen, so that it comes back by itself once the backend answers again.
// A view off screen waits for the next tick; a load still under way is not
// doubled.
class RetryWhileShown : public QObject
{
public:
    static constexpr std::chrono::milliseconds interval{15000};
    static void setIntervalForTesting(std::optional<std::chrono::milliseconds> interval);

    // `failing`: the view shows a failed load; `busy`: a load is under way.
    RetryWhileShown(QWidget *view, std::function<bool()> failing, std::function<bool()> busy,
                    std::function<void()> reload);
    bool isArmed() const { return m_timer.isActive(); }
    // Arms or disarms the retry; called whenever what `failing` reads changed.
    void update();

private:
    QWidget *m_view;
    std::function<bool()> m_failing;
    std::function<bool()> m_busy;
    std::function<void()> m_reload;
    QTimer m_timer;
};

} // namespace orvanta
