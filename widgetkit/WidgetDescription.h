#pragma once

#include "Intents.h"
#include "Timeline.h"
#include "TimelineProvider.h"
#include "WidgetView.h"

#include <QColor>
#include <QList>
#include <QPainter>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace orvanta::widgetkit {

// Paints an entry at a size and says where its clickable parts are. Views
// keep no state and do no I/O: everything they draw is in the entry.
using ErasedView = std::function<QList<InteractiveRegion>(QPainter &, const QSizeF &,
                                                          const WidgetEnvironment &, const AnyEntry &)>;

template<typename E>
using EntryView = std::function<QList<InteractiveRegion>(QPainter &, const QSizeF &,
                                                         const WidgetEnvironment &, const E &)>;

// Whether the view draws two entries alike, so that the host need not draw
// the second when it replaces the first.
using ErasedDrawsSame = std::function<bool(const AnyEntry &, const AnyEntry &)>;
template<typename E>
using DrawsSame = std::function<bool(const E &, const E &)>;

// One kind of widget the bundle offers.
struct WidgetDescription
{
    QString kind;
    QString displayName;
    QString description;
    QList<WidgetFamily> supportedFamilies;
    // Absent for a widget without configuration.
    std::optional<ConfigurationIntentDescriptor> configuration;
    std::shared_ptr<const ErasedProvider> provider;
    ErasedView view;
    QColor containerBackground = Qt::black;
    // Absent: every new entry is drawn.
    ErasedDrawsSame drawsSame;

    bool supports(WidgetFamily family) const { return supportedFamilies.contains(family); }
    // The stored values completed with defaults; empty for a static widget.
    IntentValues resolve(const IntentValues &stored) const
    {
        return configuration ? configuration->resolve(stored) : IntentValues{};
    }
};

namespace detail {
template<typename E>
ErasedView eraseView(EntryView<E> view)
{
    return [view = std::move(view)](QPainter &painter, const QSizeF &size, const WidgetEnvironment &environment,
                                    const AnyEntry &entry) -> QList<InteractiveRegion> {
        const E *typed = entry.as<E>();
        if (!typed)
            return {};
        return view(painter, size, environment, *typed);
    };
}
template<typename E>
ErasedDrawsSame eraseDrawsSame(DrawsSame<E> same)
{
    if (!same)
        return {};
    return [same = std::move(same)](const AnyEntry &a, const AnyEntry &b) {
        const E *first = a.as<E>();
        const E *second = b.as<E>();
        return first && second && same(*first, *second);
    };
}
} // namespace detail

// A widget without configuration over a `TimelineProvider<E>`.
template<typename P>
WidgetDescription staticConfiguration(QString kind, QString displayName, QString description,
                                      QList<WidgetFamily> families, std::shared_ptr<const P> provider,
                                      EntryView<typename P::Entry> view,
                                      DrawsSame<typename P::Entry> drawsSame = {})
{
    return WidgetDescription{std::move(kind), std::move(displayName), std::move(description), std::move(families),
                             std::nullopt, std::make_shared<StaticProviderAdapter<P>>(std::move(provider)),
                             detail::eraseView(std::move(view)), Qt::black,
                             detail::eraseDrawsSame(std::move(drawsSame))};
}

// A widget configured by an intent, over an `AppIntentTimelineProvider<I, E>`.
template<typename P>
WidgetDescription appIntentConfiguration(QString kind, QString displayName, QString description,
                                         QList<WidgetFamily> families, std::shared_ptr<const P> provider,
                                         EntryView<typename P::Entry> view,
                                         DrawsSame<typename P::Entry> drawsSame = {})
{
    return WidgetDescription{std::move(kind), std::move(displayName), std::move(description), std::move(families),
                             P::Intent::descriptor(),
                             std::make_shared<IntentProviderAdapter<P>>(std::move(provider)),
                             detail::eraseView(std::move(view)), Qt::black,
                             detail::eraseDrawsSame(std::move(drawsSame))};
}

} // namespace orvanta::widgetkit
