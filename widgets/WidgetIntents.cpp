#include "WidgetIntents.h"

#include "Clock.h"
#include "WidgetCenter.h"

#include <QSettings>

namespace orvanta::widgets {

namespace {
const QString kStartPageKey = QStringLiteral("widgetStartPage");
const QString kStartPageAtKey = QStringLiteral("widgetStartPageAt");

// The extension's standard settings; the application never reads them.
QSettings extensionDefaults()
{
    return QSettings(QStringLiteral("Orvanta"), QStringLiteral("OrvantaWidgetExtension"));
}
} // namespace

widgetkit::ConfigurationIntentDescriptor SelectSportIntent::descriptor()
{
    return {QStringLiteral("Select Sport"),
            {widgetkit::IntentParameter{QStringLiteral("sport"), QStringLiteral("Sport"), sportParamEnum(),
                                        rawValue(SportParam::live)}}};
}

SelectSportIntent SelectSportIntent::fromValues(const widgetkit::IntentValues &values)
{
    return SelectSportIntent{sportParamFromRawValue(values.value(QStringLiteral("sport"))).value_or(SportParam::live)};
}

QList<widgetkit::ActionParameter> NextPageIntent::parameters()
{
    return {{QStringLiteral("startPage"), QStringLiteral("Start page")}};
}

NextPageIntent NextPageIntent::fromValues(const widgetkit::IntentValues &values)
{
    bool ok = false;
    const int page = values.value(QStringLiteral("startPage")).toInt(&ok);
    return ok ? NextPageIntent(page) : NextPageIntent();
}

widgetkit::IntentValues NextPageIntent::values() const
{
    return {{QStringLiteral("startPage"), QString::number(startPage)}};
}

QCoro::Task<void> NextPageIntent::perform() const
{
    storeStartPage(startPage);
    WidgetCenter::shared().reloadAllTimelines();
    co_return;
}

void storeStartPage(int page)
{
    QSettings settings = extensionDefaults();
    settings.setValue(kStartPageKey, std::max(page, 1));
    settings.setValue(kStartPageAtKey, double(Clock::now().toMSecsSinceEpoch()) / 1000.0);
}

int rememberedStartPage()
{
    const QSettings settings = extensionDefaults();
    const double at = settings.value(kStartPageAtKey, 0.0).toDouble();
    const double now = double(Clock::now().toMSecsSinceEpoch()) / 1000.0;
    if (at > 0 && now - at < 90)
        return std::max(settings.value(kStartPageKey, 0).toInt(), 1);
    return 1;
}

} // namespace orvanta::widgets
