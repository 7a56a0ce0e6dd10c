#pragma once

#include <atomic>
#include <functional>

namespace orvanta {

// The one way the data core, the application and the widget extension ask
// every widget to reload its timeline. What a request does is chosen once
// at process start: the application sends it to a running widget host, the
// host reloads its widgets; in any other process (tests) it is only counted.
class WidgetCenter
{
public:
    static WidgetCenter &shared();

    void reloadAllTimelines();
    // Main thread; set before the first request.
    void setReloadHandler(std::function<void()> handler);

    static int reloadRequestsForTesting();
    static void resetForTesting();

private:
    WidgetCenter() = default;

    std::function<void()> m_handler;
    std::atomic<int> m_requests{0};
};

} // namespace orvanta
