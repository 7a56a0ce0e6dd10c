/*
 * Declares the extension's three widgets, all offered in large and extra-large sizes: the
 * sport-configurable scores widget and two calendar lists. It also registers the next-page action
 * intent and forwards pinned times to Clock.
 */
#include "OrvantaWidgetBundle.h"

#include "CalendarWidgetViews.h"
#include "CalendarWidgets.h"
#include "Clock.h"
#include "OrvantaProvider.h"
#include "ScoresWidgetViews.h"
#include "WidgetIntents.h"

namespace orvanta::widgets {

using widgetkit::WidgetFamily;

namespace {
// The content of both calendar widgets: the list with the widget's own
// symbol for its empty state.
widgetkit::EntryView<CalEntry> calWidgetContent(const QString &emptyIcon)
{
    // The icon is captured by value so the painter keeps it after this call returns.
    return [emptyIcon](QPainter &painter, const QSizeF &size, const widgetkit::WidgetEnvironment &environment,
                       const CalEntry &entry) {
        return paintCalListWidget(painter, size, environment, entry, emptyIcon);
    };
}
} // namespace

QList<widgetkit::WidgetDescription> OrvantaWidgetBundle::widgets() const
{
    const QList<WidgetFamily> families{WidgetFamily::systemLarge, WidgetFamily::systemExtraLarge};
    // Each description pairs a provider with its paint function and a draws-same check that lets
    // the host skip repainting unchanged entries.
    return {
        widgetkit::appIntentConfiguration<OrvantaProvider>(
            QStringLiteral("OrvantaWidget"), QStringLiteral("Orvanta"), QStringLiteral("Live scores. No BS."),
            families, std::make_shared<const OrvantaProvider>(), paintOrvantaEntry, orvantaEntryDrawsSame),
        widgetkit::staticConfiguration<CalendarProvider>(
            QStringLiteral("OrvantaFootballWeek"), QStringLiteral("This Week's Football"),
            QStringLiteral("Every NFL + CFB game this week. No BS."), families, makeFootballWeekProvider(),
            calWidgetContent(QStringLiteral("football.fill")), calEntryDrawsSame),
        widgetkit::staticConfiguration<CalendarProvider>(
            QStringLiteral("OrvantaMyTeams"), QStringLiteral("My Teams"),
            QStringLiteral("Your favorite teams' next games, across every league."), families, makeMyTeamsProvider(),
            calWidgetContent(QStringLiteral("star.fill")), calEntryDrawsSame),
    };
}

QList<widgetkit::ActionIntentType> OrvantaWidgetBundle::actionIntents() const
{
    // Registers NextPageIntent, the action behind the scores widget's page button.
    return {widgetkit::actionIntentType<NextPageIntent>()};
}

void OrvantaWidgetBundle::pinNow(std::optional<QDateTime> now)
{
    // Forwards to Clock, which the providers use for every date they set.
    Clock::setNowForTesting(std::move(now));
}

} // namespace orvanta::widgets
