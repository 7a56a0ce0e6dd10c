/*
 * Holds a single center for the whole process that counts every reload request and passes it on to
 * the handler, if one is set.
 */
#include "WidgetCenter.h"

namespace orvanta {

WidgetCenter &WidgetCenter::shared()
{
    static WidgetCenter center;
    return center;
}

void WidgetCenter::reloadAllTimelines()
{
    // Counted even when no handler is set, so tests can read the number.
    m_requests.fetch_add(1, std::memory_order_relaxed);
    if (m_handler)
        m_handler();
}

void WidgetCenter::setReloadHandler(std::function<void()> handler)
{
    m_handler = std::move(handler);
}

int WidgetCenter::reloadRequestsForTesting()
{
    return shared().m_requests.load(std::memory_order_relaxed);
}

void WidgetCenter::resetForTesting()
{
    shared().m_requests.store(0, std::memory_order_relaxed);
}

} // namespace orvanta
