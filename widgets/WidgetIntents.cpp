/*
 * Holds the scores widget's two intents and the paging memory kept in the extension's own
 * settings. Performing the page button's intent stores the start page with the current time, then
 * reloads every timeline. `rememberedTap` and `rememberedStartPage` read that memory back,
 * honouring it only for 90 seconds. Separately, each pair of sport and family keeps a rotation
 * record under its own settings group, read by `storedRotation` and written by `storeRotation`.
 */
#include "WidgetIntents.h"

#include "Clock.h"
#include "WidgetCenter.h"

#include <QSettings>
#include <QTimeZone>

#include <algorithm>
#include <cmath>

namespace orvanta::widgets {

namespace {
const QString kStartPageKey = QStringLiteral("widgetStartPage");
const QString kStartPageAtKey = QStringLiteral("widgetStartPageAt");
const QString kRotationGroup = QStringLiteral("widgetRotation");
// A stored tap older than this many seconds is treated as absent.
constexpr double kTapMemorySeconds = 90;

// The extension's standard settings; the application never reads them.
QSettings extensionDefaults()
{
    return QSettings(QStringLiteral("Orvanta"), QStringLiteral("OrvantaWidgetExtension"));
}

// The group of one rotation's values ("widgetRotation/live-systemLarge/").
QString rotationKey(SportParam sport, widgetkit::WidgetFamily family)
{
    // Each rotation keeps four values under this group: "pages", "page", "since" and "tap".
    return kRotationGroup + QLatin1Char('/') + rawValue(sport) + QLatin1Char('-') + widgetkit::familyName(family)
           + QLatin1Char('/');
}
} // namespace

widgetkit::ConfigurationIntentDescriptor SelectSportIntent::descriptor()
{
    // The parameter's default value is `live`'s raw key.
    return {QStringLiteral("Select Sport"),
            {widgetkit::IntentParameter{QStringLiteral("sport"), QStringLiteral("Sport"), sportParamEnum(),
                                        rawValue(SportParam::live)}}};
}

SelectSportIntent SelectSportIntent::fromValues(const widgetkit::IntentValues &values)
{
    // A missing or unrecognised raw value reads as `live`.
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
    // A missing or non-numeric value falls back to the default start page of 1.
    return ok ? NextPageIntent(page) : NextPageIntent();
}

widgetkit::IntentValues NextPageIntent::values() const
{
    return {{QStringLiteral("startPage"), QString::number(startPage)}};
}

QCoro::Task<void> NextPageIntent::perform() const
{
    // The page is written before the reload is requested, so the settings already hold it when the
    // timelines reload.
    storeStartPage(startPage);
    WidgetCenter::shared().reloadAllTimelines();
    co_return;
}

void storeStartPage(int page)
{
    QSettings settings = extensionDefaults();
    // Pages below 1 are stored as 1. The time is stored as fractional seconds since the epoch.
    settings.setValue(kStartPageKey, std::max(page, 1));
    settings.setValue(kStartPageAtKey, double(Clock::now().toMSecsSinceEpoch()) / 1000.0);
}

int rememberedStartPage()
{
    const std::optional<PageTap> tap = rememberedTap();
    return tap ? tap->page : 1;
}

std::optional<PageTap> rememberedTap()
{
    const QSettings settings = extensionDefaults();
    // A missing time reads as 0, which fails the `at > 0` test below, so no tap is returned.
    const double at = settings.value(kStartPageAtKey, 0.0).toDouble();
    const double now = double(Clock::now().toMSecsSinceEpoch()) / 1000.0;
    // A time "in the future" (the clock went back) counts as recent.
    if (!(at > 0 && now - at < kTapMemorySeconds))
        return std::nullopt;
    // Clamping to 1e15 ms before rounding keeps `llround` within `qint64`. For example, a stored
    // 1e13 seconds would be 1e16 ms, which is clamped to 1e15.
    const qint64 ms = std::llround(std::min(at * 1000.0, 1e15));
    // The page is floored at 1, and the tap carries its time both as a UTC instant and as the
    // millisecond count.
    return PageTap{std::max(settings.value(kStartPageKey, 0).toInt(), 1),
                   QDateTime::fromMSecsSinceEpoch(ms, QTimeZone::utc()), ms};
}

std::optional<PageRotation> storedRotation(SportParam sport, widgetkit::WidgetFamily family)
{
    const QSettings settings = extensionDefaults();
    const QString key = rotationKey(sport, family);
    bool pagesOk = false, pageOk = false, sinceOk = false, tapOk = false;
    PageRotation rotation;
    rotation.pages = settings.value(key + QStringLiteral("pages")).toInt(&pagesOk);
    rotation.page = settings.value(key + QStringLiteral("page")).toInt(&pageOk);
    const qint64 since = settings.value(key + QStringLiteral("since")).toLongLong(&sinceOk);
    // Only "tap" has a default, so a record without it still loads. A missing pages, page or since
    // value fails its conversion and rejects the whole record.
    rotation.tapFollowed = settings.value(key + QStringLiteral("tap"), 0).toLongLong(&tapOk);
    // A damaged record is no rotation: the next timeline starts afresh.
    if (!pagesOk || !pageOk || !sinceOk || !tapOk || rotation.pages < 1 || rotation.page < 0
        || rotation.page >= rotation.pages || since <= 0)
        return std::nullopt;
    rotation.since = QDateTime::fromMSecsSinceEpoch(since, QTimeZone::utc());
    return rotation;
}

void storeRotation(SportParam sport, widgetkit::WidgetFamily family, const PageRotation &rotation)
{
    // An identical record is not rewritten. A damaged or missing record reads as none, so it
    // always differs and is overwritten.
    if (storedRotation(sport, family) == rotation)
        return;
    QSettings settings = extensionDefaults();
    const QString key = rotationKey(sport, family);
    settings.setValue(key + QStringLiteral("pages"), rotation.pages);
    settings.setValue(key + QStringLiteral("page"), rotation.page);
    // The time is stored in milliseconds and read back as UTC.
    settings.setValue(key + QStringLiteral("since"), rotation.since.toMSecsSinceEpoch());
    settings.setValue(key + QStringLiteral("tap"), rotation.tapFollowed);
}

} // namespace orvanta::widgets
