#include "OrvantaWidgetBundle.h"

#include "Clock.h"

namespace orvanta {

QList<widgetkit::WidgetDescription> OrvantaWidgetBundle::widgets() const
{
    return {};
}

QList<widgetkit::ActionIntentType> OrvantaWidgetBundle::actionIntents() const
{
    return {};
}

void OrvantaWidgetBundle::pinNow(std::optional<QDateTime> now)
{
    Clock::setNowForTesting(std::move(now));
}

} // namespace orvanta
