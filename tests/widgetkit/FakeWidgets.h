#pragma once

#include "TimelineProvider.h"
#include "WidgetDescription.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

// A widget whose provider answers only when the test says so, so that the
// scheduler's handling of order, lateness and silence can be driven.
struct FakeEntry
{
    QDateTime date;
    QString label;
};

class FakeProvider : public orvanta::widgetkit::ErasedProvider
{
public:
    struct Request
    {
        orvanta::widgetkit::TimelineProviderContext context;
        orvanta::widgetkit::IntentValues values;
        std::function<void(orvanta::widgetkit::AnyTimeline)> completion;
    };

    orvanta::widgetkit::AnyEntry placeholder(const orvanta::widgetkit::TimelineProviderContext &,
                                             const orvanta::widgetkit::IntentValues &) const override
    {
        return orvanta::widgetkit::AnyEntry(FakeEntry{QDateTime::fromSecsSinceEpoch(0), QStringLiteral("placeholder")});
    }
    void snapshot(const orvanta::widgetkit::TimelineProviderContext &, const orvanta::widgetkit::IntentValues &,
                  std::function<void(orvanta::widgetkit::AnyEntry)> completion) const override
    {
        completion(orvanta::widgetkit::AnyEntry(FakeEntry{QDateTime::currentDateTimeUtc(), QStringLiteral("snapshot")}));
    }
    void timeline(const orvanta::widgetkit::TimelineProviderContext &context,
                  const orvanta::widgetkit::IntentValues &values,
                  std::function<void(orvanta::widgetkit::AnyTimeline)> completion) const override
    {
        requests.append(Request{context, values, std::move(completion)});
    }

    // Answers request `index` with entries labelled by their dates.
    void answer(int index, const QList<FakeEntry> &entries, const QDateTime &reload) const
    {
        orvanta::widgetkit::Timeline<FakeEntry> timeline{entries, orvanta::widgetkit::ReloadPolicy::after(reload)};
        requests[index].completion(orvanta::widgetkit::AnyTimeline::from(timeline));
    }

    mutable QList<Request> requests;
};

// "FakeColor": one configuration parameter "color" (red, green, blue;
// default green); offered large and extra large.
orvanta::widgetkit::ConfigurationIntentDescriptor fakeColorIntent();
orvanta::widgetkit::WidgetDescription fakeWidget(const QString &kind, std::shared_ptr<FakeProvider> provider,
                                                 bool configurable = true);

// The label of the entry an instance shows.
QString shownLabel(const orvanta::widgetkit::AnyEntry &entry);
