/*
 * Keeps per-instance state in a hash of shared State objects, while m_order fixes the iteration
 * order. request asks the provider for a timeline and tags the answer with a generation number.
 * apply accepts only the latest generation, sorts the entries and picks a reload date.
 * showDueEntry then moves to the latest entry not after now. One single-shot timer, re-armed by
 * rearm after every change, drives tick, and a second timer gathers reloadAllTimelines calls.
 * Every time is read through now(), so a test clock drives the whole schedule.
 */
#include "TimelineScheduler.h"

#include <QPointer>

#include <algorithm>

namespace orvanta::widgetkit {

namespace {
// Even a timer that is due much later fires this often, so that a sleep or
// a changed system clock is noticed against the wall clock.
constexpr qint64 kRecheckMs = 60'000;
// A timeline asking to be reloaded in the past gets this much rest first.
constexpr qint64 kMinimumReloadMs = 60'000;
} // namespace

struct TimelineScheduler::State
{
    WidgetInstance instance;
    const WidgetDescription *description = nullptr;
    AnyEntry shown;
    QList<AnyEntry> entries;
    // Stays -1 while the placeholder or a previous timeline's entry is on show; otherwise it is
    // the index in entries of the entry copied into shown.
    int shownIndex = -1;
    bool hasTimeline = false;
    QDateTime reloadAt;
    // Bumped by every request; an answer carrying an older value is dropped in apply.
    quint64 generation = 0;
    bool loading = false;
    // Start of the current request; the watchdog deadline is measured from it.
    QDateTime requestedAt;
};

TimelineScheduler::TimelineScheduler(QList<WidgetDescription> widgets, QObject *parent)
    : QObject(parent)
    , m_widgets(std::move(widgets))
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &TimelineScheduler::tick);
    m_coalesce.setSingleShot(true);
    m_coalesce.setInterval(300);
    // Requests every instance in order, then re-arms the timer once for all of them.
    connect(&m_coalesce, &QTimer::timeout, this, [this] {
        for (const QString &id : std::as_const(m_order))
            request(id);
        rearm();
    });
}

TimelineScheduler::~TimelineScheduler() = default;

void TimelineScheduler::setClock(Clock clock)
{
    m_clock = std::move(clock);
}

void TimelineScheduler::setCoalescingDelay(std::chrono::milliseconds delay)
{
    m_coalesce.setInterval(int(delay.count()));
}

void TimelineScheduler::setWatchdog(std::chrono::milliseconds limit)
{
    m_watchdog = limit;
}

QDateTime TimelineScheduler::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

const WidgetDescription *TimelineScheduler::description(const QString &kind) const
{
    for (const WidgetDescription &widget : m_widgets) {
        if (widget.kind == kind)
            return &widget;
    }
    return nullptr;
}

bool TimelineScheduler::addInstance(const WidgetInstance &instance)
{
    const WidgetDescription *widget = description(instance.kind);
    // Rejects an empty id and an id already placed, so a duplicate never replaces a running state.
    if (!widget || !widget->supports(instance.family) || instance.id.isEmpty() || m_states.contains(instance.id))
        return false;
    auto state = std::make_shared<State>();
    state->instance = instance;
    // The resolved values are stored, so instance() and the provider both see the completed
    // configuration.
    state->instance.configuration = widget->resolve(instance.configuration);
    state->description = widget;
    state->shown = widget->provider->placeholder(TimelineProviderContext{instance.family, false},
                                                 state->instance.configuration);
    m_states.insert(instance.id, state);
    m_order.append(instance.id);
    emit instancesChanged();
    emit entryChanged(instance.id);
    // The first request goes out right after the placeholder is shown; its answer is always
    // queued, so it arrives after this call returns.
    request(instance.id);
    rearm();
    return true;
}

void TimelineScheduler::removeInstance(const QString &id)
{
    // Returns at once for an unknown id. A pending answer for a removed id later finds no state in
    // apply and is discarded.
    if (!m_states.remove(id))
        return;
    m_order.removeAll(id);
    emit instancesChanged();
    rearm();
}

void TimelineScheduler::setConfiguration(const QString &id, const IntentValues &values)
{
    const auto it = m_states.find(id);
    if (it == m_states.end())
        return;
    State &state = **it;
    // The new request's generation makes any answer to the old configuration be ignored.
    state.instance.configuration = state.description->resolve(values);
    emit instancesChanged();
    request(id);
    rearm();
}

std::optional<WidgetInstance> TimelineScheduler::instance(const QString &id) const
{
    const auto it = m_states.find(id);
    if (it == m_states.end())
        return std::nullopt;
    return (*it)->instance;
}

QList<WidgetInstance> TimelineScheduler::instances() const
{
    QList<WidgetInstance> list;
    for (const QString &id : m_order)
        list.append(m_states.value(id)->instance);
    return list;
}

void TimelineScheduler::reloadAllTimelines()
{
    // A running coalescing timer is not restarted, so the delay counts from the first call. With
    // the default of 300 ms, calls at 0, 100 and 250 ms lead to one round of requests at 300 ms.
    if (!m_coalesce.isActive())
        m_coalesce.start();
}

AnyEntry TimelineScheduler::currentEntry(const QString &id) const
{
    const auto it = m_states.find(id);
    return it == m_states.end() ? AnyEntry() : (*it)->shown;
}

bool TimelineScheduler::hasTimeline(const QString &id) const
{
    const auto it = m_states.find(id);
    return it != m_states.end() && (*it)->hasTimeline;
}

QDateTime TimelineScheduler::reloadDate(const QString &id) const
{
    const auto it = m_states.find(id);
    return it == m_states.end() ? QDateTime() : (*it)->reloadAt;
}

void TimelineScheduler::request(const QString &id)
{
    const auto it = m_states.find(id);
    if (it == m_states.end())
        return;
    State &state = **it;
    const quint64 generation = ++state.generation;
    state.loading = true;
    state.requestedAt = now();
    // A provider may answer at once, later or never, and must answer once.
    auto answered = std::make_shared<bool>(false);
    QPointer<TimelineScheduler> guard(this);
    state.description->provider->timeline(
        TimelineProviderContext{state.instance.family, false}, state.instance.configuration,
        [guard, id, generation, answered](AnyTimeline timeline) {
            if (*answered || !guard)
                return;
            *answered = true;
            // Queued even when the provider answers synchronously, so apply never runs inside
            // request, or inside addInstance before it finishes.
            QMetaObject::invokeMethod(
                guard.data(),
                [guard, id, generation, timeline = std::move(timeline)]() mutable {
                    // Checked again because the scheduler may be destroyed between queuing and
                    // delivery.
                    if (guard)
                        guard->apply(id, generation, std::move(timeline));
                },
                Qt::QueuedConnection);
        });
}

void TimelineScheduler::apply(const QString &id, quint64 generation, AnyTimeline timeline)
{
    const auto it = m_states.find(id);
    if (it == m_states.end())
        return;
    State &state = **it;
    if (generation != state.generation)
        return; // superseded by a newer request
    state.loading = false;
    state.hasTimeline = true;
    // stable_sort keeps entries with equal dates in provider order; showDueEntry then picks the
    // last of them.
    std::stable_sort(timeline.entries.begin(), timeline.entries.end(),
                     [](const AnyEntry &a, const AnyEntry &b) { return a.date() < b.date(); });
    state.entries = std::move(timeline.entries);
    // Reset so that a due entry is shown even when it sits at the same index as the previous
    // timeline's.
    state.shownIndex = -1;
    const QDateTime current = now();
    const QDateTime earliest = current.addMSecs(kMinimumReloadMs);
    // At 12:00, a policy date of 13:00 is kept; a date of 11:59, or an invalid one, gives 12:01.
    state.reloadAt = timeline.policy.date.isValid() && timeline.policy.date > current ? timeline.policy.date
                                                                                      : earliest;
    // Until the new timeline's first date comes, the last entry stays.
    showDueEntry(state);
    rearm();
}

bool TimelineScheduler::showDueEntry(State &state)
{
    const QDateTime current = now();
    int due = -1;
    // Stops at the first future date, relying on the sort in apply. With entries at 10:00, 11:00
    // and 12:00 and the time 11:30, due is 1.
    for (int i = 0; i < state.entries.size(); ++i) {
        if (state.entries[i].date() <= current)
            due = i;
        else
            break;
    }
    // When nothing is due yet, false is returned and whatever is on show stays.
    if (due < 0 || due == state.shownIndex)
        return false;
    state.shownIndex = due;
    // A reload that brings what is on show already draws nothing new.
    const bool same = state.description->drawsSame && state.description->drawsSame(state.shown, state.entries[due]);
    state.shown = state.entries[due];
    if (!same)
        emit entryChanged(state.instance.id);
    return !same;
}

void TimelineScheduler::tick()
{
    const QDateTime current = now();
    // The ids and each State are copied because an entryChanged handler may add or remove
    // instances while the loop runs.
    const QList<QString> ids = m_order;
    for (const QString &id : ids) {
        const auto it = m_states.find(id);
        if (it == m_states.end())
            continue;
        const std::shared_ptr<State> state = *it;
        showDueEntry(*state);
        if (state->loading) {
            // With the default of two minutes, a request made at 12:00 is given up at a tick at
            // 12:02 or later, and the next reload is set two minutes after that tick.
            if (state->requestedAt.msecsTo(current) >= m_watchdog.count()) {
                // Stop waiting; a late answer is still taken unless a newer
                // request has been made by then.
                state->loading = false;
                state->reloadAt = current.addMSecs(m_watchdog.count());
            }
        } else if (state->reloadAt.isValid() && state->reloadAt <= current) {
            request(id);
        }
    }
    rearm();
}

void TimelineScheduler::rearm()
{
    const QDateTime current = now();
    // Capped at a minute even when nothing is due sooner.
    qint64 wait = kRecheckMs;
    auto consider = [&](const QDateTime &when) {
        if (when.isValid())
            wait = std::min(wait, std::max<qint64>(current.msecsTo(when), 0));
    };
    for (const std::shared_ptr<State> &state : std::as_const(m_states)) {
        // With shownIndex at -1, this considers the first entry.
        if (state->shownIndex + 1 < state->entries.size())
            consider(state->entries[state->shownIndex + 1].date());
        // While loading, the watchdog deadline is what counts, not the old reload date.
        if (state->loading)
            consider(state->requestedAt.addMSecs(m_watchdog.count()));
        else
            consider(state->reloadAt);
    }
    if (m_states.isEmpty()) {
        m_timer.stop();
        return;
    }
    // The conversion is exact because wait is never above 60000.
    m_timer.start(int(wait));
}

} // namespace orvanta::widgetkit
