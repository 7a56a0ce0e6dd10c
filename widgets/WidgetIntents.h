#pragma once

#include "Intents.h"
#include "PageRotation.h"
#include "SportParam.h"
#include "WidgetFamily.h"

#include <QCoroTask>

namespace orvanta::widgets {

// The scores widget's configuration: which league it shows.
struct SelectSportIntent
{
    SportParam sport = SportParam::live;

    static widgetkit::ConfigurationIntentDescriptor descriptor();
    // Values already completed by the host; an unknown one reads as the default.
    static SelectSportIntent fromValues(const widgetkit::IntentValues &values);
};

// The page button: remembers the page to start on and reloads every widget.
struct NextPageIntent
{
    int startPage = 1;

    NextPageIntent() = default;
    explicit NextPageIntent(int page)
        : startPage(page)
    {
    }

    static QString type() { return QStringLiteral("NextPageIntent"); }
    static QString title() { return QStringLiteral("Next page"); }
    static QList<widgetkit::ActionParameter> parameters();
    static NextPageIntent fromValues(const widgetkit::IntentValues &values);
    widgetkit::IntentValues values() const;

    QCoro::Task<void> perform() const;
};

// The paging memory, in the extension's own settings: the page the next
// scores timeline starts on, honoured for 90 seconds after it was stored.
void storeStartPage(int page);
int rememberedStartPage();
// The same tap with its time, while it is honoured.
std::optional<PageTap> rememberedTap();

// Where the rotation of the scores widgets of one league (or all) at one
// family stands, for their next timeline. Widgets that show the same pages
// turn them together; other widgets keep rotations of their own.
std::optional<PageRotation> storedRotation(SportParam sport, widgetkit::WidgetFamily family);
void storeRotation(SportParam sport, widgetkit::WidgetFamily family, const PageRotation &rotation);

} // namespace orvanta::widgets
