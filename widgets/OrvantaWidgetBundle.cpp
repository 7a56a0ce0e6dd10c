#include "OrvantaWidgetBundle.h"

#include "Clock.h"
#include "OrvantaProvider.h"
#include "ScoresWidgetViews.h"
#include "WidgetIntents.h"

namespace orvanta::widgets {

using widgetkit::WidgetFamily;

QList<widgetkit::WidgetDescription> OrvantaWidgetBundle::widgets() const
{
    return {widgetkit::appIntentConfiguration<OrvantaProvider>(
        QStringLiteral("OrvantaWidget"), QStringLiteral("Orvanta"), QStringLiteral("Live scores. No BS."),
        {WidgetFamily::systemLarge, WidgetFamily::systemExtraLarge}, std::make_shared<const OrvantaProvider>(),
        paintOrvantaEntry)};
}

QList<widgetkit::ActionIntentType> OrvantaWidgetBundle::actionIntents() const
{
    return {widgetkit::actionIntentType<NextPageIntent>()};
}

void OrvantaWidgetBundle::pinNow(std::optional<QDateTime> now)
{
    Clock::setNowForTesting(std::move(now));
}

} // namespace orvanta::widgets
