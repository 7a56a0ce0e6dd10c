/*
 * Declares the two provider shapes a widget can have and erases both into the one interface the
 * host calls. A TimelineProvider takes no configuration and answers through completion callbacks.
 * An AppIntentTimelineProvider takes a typed intent and answers through QCoro tasks. Each adapter
 * holds a shared provider and turns its typed entries into AnyEntry and its timelines into
 * AnyTimeline. The intent adapter also rebuilds the typed configuration from stored IntentValues
 * before every call.
 */
#pragma once

#include "Intents.h"
#include "Timeline.h"
#include "WidgetFamily.h"

#include <QCoroTask>

#include <functional>
#include <memory>

namespace orvanta::widgetkit {

struct TimelineProviderContext
{
    // The default applies when a context is built without a family; the scheduler always passes
    // the instance's own family.
    WidgetFamily family = WidgetFamily::systemLarge;
    // Set for gallery previews; snapshots always load real data all the same.
    bool isPreview = false;
};

// A provider of a widget without configuration. The completions are called
// once each, possibly later.
template<typename E>
class TimelineProvider
{
public:
    using Entry = E;
    virtual ~TimelineProvider() = default;
    // Returns at once with no completion; the scheduler shows it immediately when an instance is
    // added.
    virtual E placeholder(const TimelineProviderContext &context) const = 0;
    virtual void getSnapshot(const TimelineProviderContext &context,
                             std::function<void(E)> completion) const = 0;
    virtual void getTimeline(const TimelineProviderContext &context,
                             std::function<void(Timeline<E>)> completion) const = 0;
};

// A provider of a widget configured by the intent `I`, which has a static
// `fromValues(IntentValues)` and `descriptor()`.
template<typename I, typename E>
class AppIntentTimelineProvider
{
public:
    using Intent = I;
    using Entry = E;
    virtual ~AppIntentTimelineProvider() = default;
    virtual E placeholder(const TimelineProviderContext &context) const = 0;
    // Configuration and context are taken by value, so the coroutine owns its own copies across
    // every suspension.
    virtual QCoro::Task<E> snapshot(I configuration, TimelineProviderContext context) const = 0;
    virtual QCoro::Task<Timeline<E>> timeline(I configuration, TimelineProviderContext context) const = 0;
};

// What the host sees of either kind: configuration as stored values, entries
// erased, answers through completions.
class ErasedProvider
{
public:
    virtual ~ErasedProvider() = default;
    virtual AnyEntry placeholder(const TimelineProviderContext &context, const IntentValues &values) const = 0;
    virtual void snapshot(const TimelineProviderContext &context, const IntentValues &values,
                          std::function<void(AnyEntry)> completion) const = 0;
    virtual void timeline(const TimelineProviderContext &context, const IntentValues &values,
                          std::function<void(AnyTimeline)> completion) const = 0;
};

// Wraps a provider without configuration; the stored values it is given are ignored in every call.
template<typename P>
class StaticProviderAdapter final : public ErasedProvider
{
public:
    explicit StaticProviderAdapter(std::shared_ptr<const P> provider)
        : m_provider(std::move(provider))
    {
    }
    AnyEntry placeholder(const TimelineProviderContext &context, const IntentValues &) const override
    {
        return AnyEntry(m_provider->placeholder(context));
    }
    void snapshot(const TimelineProviderContext &context, const IntentValues &,
                  std::function<void(AnyEntry)> completion) const override
    {
        // The completion is moved into the wrapper, which converts the typed entry to an AnyEntry
        // before passing it on.
        m_provider->getSnapshot(context, [completion = std::move(completion)](typename P::Entry entry) {
            completion(AnyEntry(std::move(entry)));
        });
    }
    void timeline(const TimelineProviderContext &context, const IntentValues &,
                  std::function<void(AnyTimeline)> completion) const override
    {
        m_provider->getTimeline(context,
                                [completion = std::move(completion)](Timeline<typename P::Entry> timeline) {
                                    // AnyTimeline::from moves each entry into an AnyEntry and
                                    // keeps the policy unchanged.
                                    completion(AnyTimeline::from(std::move(timeline)));
                                });
    }

private:
    std::shared_ptr<const P> m_provider;
};

// Wraps an intent-configured provider; P must name its intent type as P::Intent.
template<typename P>
class IntentProviderAdapter final : public ErasedProvider
{
    using I = typename P::Intent;

public:
    explicit IntentProviderAdapter(std::shared_ptr<const P> provider)
        : m_provider(std::move(provider))
    {
    }
    // The placeholder is built without the configuration, so it is the same for every set of
    // values.
    AnyEntry placeholder(const TimelineProviderContext &context, const IntentValues &) const override
    {
        return AnyEntry(m_provider->placeholder(context));
    }
    void snapshot(const TimelineProviderContext &context, const IntentValues &values,
                  std::function<void(AnyEntry)> completion) const override
    {
        // The returned task is not awaited; the completion is called from inside the coroutine
        // once the provider's snapshot is ready.
        run(m_provider, configuration(values), context, std::move(completion));
    }
    void timeline(const TimelineProviderContext &context, const IntentValues &values,
                  std::function<void(AnyTimeline)> completion) const override
    {
        runTimeline(m_provider, configuration(values), context, std::move(completion));
    }

private:
    static I configuration(const IntentValues &values)
    {
        // The stored values first go through the descriptor's resolve, and fromValues then builds
        // the typed intent from the result.
        return I::fromValues(I::descriptor().resolve(values));
    }
    // The provider is held by the coroutine, so a reply outlives a host that
    // dropped the widget meanwhile.
    static QCoro::Task<void> run(std::shared_ptr<const P> provider, I configuration,
                                 TimelineProviderContext context, std::function<void(AnyEntry)> completion)
    {
        // The shared_ptr parameter is a copy owned by the coroutine frame, so the provider stays
        // alive until this line has run.
        completion(AnyEntry(co_await provider->snapshot(std::move(configuration), context)));
    }
    static QCoro::Task<void> runTimeline(std::shared_ptr<const P> provider, I configuration,
                                         TimelineProviderContext context,
                                         std::function<void(AnyTimeline)> completion)
    {
        // The awaited timeline is erased here, so the completion always receives an AnyTimeline in
        // the provider's entry order.
        completion(AnyTimeline::from(co_await provider->timeline(std::move(configuration), context)));
    }

    std::shared_ptr<const P> m_provider;
};

} // namespace orvanta::widgetkit
