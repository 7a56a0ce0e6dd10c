/*
 * Checks enum raw values and fills each configuration parameter from stored values, falling back
 * to its default.
 */
#include "Intents.h"

#include <algorithm>

namespace orvanta::widgetkit {

bool AppEnumDescriptor::contains(const QString &rawValue) const
{
    return std::any_of(cases.begin(), cases.end(),
                       [&](const AppEnumCase &c) { return c.rawValue == rawValue; });
}

IntentValues ConfigurationIntentDescriptor::resolve(const IntentValues &stored) const
{
    IntentValues values;
    for (const IntentParameter &parameter : parameters) {
        const QString value = stored.value(parameter.name);
        // An empty or unknown stored value that names no case gives the default.
        values.insert(parameter.name,
                      parameter.type.contains(value) ? value : parameter.defaultValue);
    }
    return values;
}

} // namespace orvanta::widgetkit
