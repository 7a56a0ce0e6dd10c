#pragma once

#include <QDateTime>
#include <QList>

#include <any>
#include <utility>

namespace orvanta::widgetkit {

// When the host asks for the next timeline: after the given instant.
struct ReloadPolicy
{
    QDateTime date;

    static ReloadPolicy after(const QDateTime &date) { return ReloadPolicy{date}; }
};

// Entries in date order, each shown from its `date` until the next one's.
// An entry is any record with a `QDateTime date`.
template<typename E>
struct Timeline
{
    QList<E> entries;
    ReloadPolicy policy;
};

// An entry whose type only the widget that made it knows. The host reads
// the date; the widget's view casts it back.
class AnyEntry
{
public:
    AnyEntry() = default;
    template<typename E>
    explicit AnyEntry(E entry)
        : m_date(entry.date)
        , m_value(std::move(entry))
    {
    }

    QDateTime date() const { return m_date; }
    bool isEmpty() const { return !m_value.has_value(); }
    template<typename E>
    const E *as() const
    {
        return std::any_cast<E>(&m_value);
    }

private:
    QDateTime m_date;
    std::any m_value;
};

struct AnyTimeline
{
    QList<AnyEntry> entries;
    ReloadPolicy policy;

    template<typename E>
    static AnyTimeline from(Timeline<E> timeline)
    {
        AnyTimeline erased{{}, timeline.policy};
        erased.entries.reserve(timeline.entries.size());
        for (E &entry : timeline.entries)
            erased.entries.append(AnyEntry(std::move(entry)));
        return erased;
    }
};

} // namespace orvanta::widgetkit
