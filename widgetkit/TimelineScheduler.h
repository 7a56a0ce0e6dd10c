#pragma once

#include "Timeline.h"
#include "WidgetDescription.h"
#include "WidgetInstance.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>

namespace orvanta::widgetkit {

// Keeps every placed widget's timeline: the placeholder until the first
// timeline arrives, then the entry whose date is the latest not after now,
// a new timeline at the reload date, on a configuration change or when all
// widgets are asked to reload. A newer request supersedes an older one, and
// a provider that never answers leaves the last entry on show. Main thread.
class TimelineScheduler : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<QDateTime()>;

    explicit TimelineScheduler(QList<WidgetDescription> widgets, QObject *parent = nullptr);
    ~TimelineScheduler() override;

    // Virtual time for tests; the system clock otherwise.
    void setClock(Clock clock);
    // How long reload requests are gathered into one.
    void setCoalescingDelay(std::chrono::milliseconds delay);
    // How long a provider may take before the scheduler stops waiting.
    void setWatchdog(std::chrono::milliseconds limit);

    QDateTime now() const;
    const QList<WidgetDescription> &widgets() const { return m_widgets; }
    const WidgetDescription *description(const QString &kind) const;

    // False for an unknown kind or a family the widget does not offer.
    bool addInstance(const WidgetInstance &instance);
    void removeInstance(const QString &id);
    // Stores the values and asks that instance alone for a new timeline.
    void setConfiguration(const QString &id, const IntentValues &values);
    std::optional<WidgetInstance> instance(const QString &id) const;
    QList<WidgetInstance> instances() const;

    // Every instance reloads soon; requests close together count as one.
    void reloadAllTimelines();

    // The entry on show (the placeholder before the first timeline).
    AnyEntry currentEntry(const QString &id) const;
    bool hasTimeline(const QString &id) const;
    // When the instance will next ask for a timeline; invalid while none came.
    QDateTime reloadDate(const QString &id) const;

    // Reads the clock again: moves to due entries, starts due reloads and
    // sets the timer for the next event. Timers call it; tests call it after
    // moving virtual time.
    void tick();

signals:
    // The entry on show changed in what it draws.
    void entryChanged(const QString &id);
    void instancesChanged();

private:
    struct State;

    void request(const QString &id);
    void apply(const QString &id, quint64 generation, AnyTimeline timeline);
    bool showDueEntry(State &state);
    void rearm();

    QList<WidgetDescription> m_widgets;
    QHash<QString, std::shared_ptr<State>> m_states;
    QList<QString> m_order;
    Clock m_clock;
    QTimer m_timer;
    QTimer m_coalesce;
    std::chrono::milliseconds m_watchdog{std::chrono::minutes(2)};
};

} // namespace orvanta::widgetkit
