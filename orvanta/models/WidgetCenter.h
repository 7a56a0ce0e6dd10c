#pragma once

namespace orvanta {

// The one way the application asks the widgets to reload their timelines.
// The widgets have no transport yet, so a request only counts itself;
// tests read the count.
class WidgetCenter
{
public:
    static void reloadAllTimelines();

    static int reloadRequestsForTesting();
    static void resetForTesting();
};

} // namespace orvanta
