/*
 * Counts widget reload requests in one process-wide atomic counter; each request adds one, and
 * tests read or reset the count.
 */
#include "WidgetCenter.h"

#include <atomic>

namespace orvanta {

namespace {
std::atomic<int> &reloadRequests()
{
    // Created once, on first use. Relaxed ordering is enough because no other data is published
    // together with the count.
    static std::atomic<int> count{0};
    return count;
}
} // namespace

void WidgetCenter::reloadAllTimelines()
{
    reloadRequests().fetch_add(1, std::memory_order_relaxed);
}

int WidgetCenter::reloadRequestsForTesting()
{
    return reloadRequests().load(std::memory_order_relaxed);
}

void WidgetCenter::resetForTesting()
{
    reloadRequests().store(0, std::memory_order_relaxed);
}

} // namespace orvanta
