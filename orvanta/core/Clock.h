#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <optional>

namespace orvanta {

// The present instant and the user's time zone, as every date rule reads
// them. Tests pin both so that season tables, day labels and request
// dates are reproducible.
class Clock
{
public:
    static QDateTime now();              // the present instant (UTC)
    static QTimeZone timeZone();         // the user's time zone, asked of the system once a minute
    static QDateTime localNow();         // now() in timeZone()
    static QDate today();                // the user's calendar day
    static QDateTime toLocal(const QDateTime &instant);

    static void setNowForTesting(std::optional<QDateTime> now);
    static void setTimeZoneForTesting(std::optional<QTimeZone> zone);
    // The next timeZone() asks the system again, as it would a minute on.
    static void expireTimeZoneForTesting();
};

// Pins the clock (and optionally the zone) for one scope of a test.
class ScopedClock
{
public:
    explicit ScopedClock(const QDateTime &now, std::optional<QTimeZone> zone = std::nullopt);
    ~ScopedClock();
    ScopedClock(const ScopedClock &) = delete;
    ScopedClock &operator=(const ScopedClock &) = delete;
    void set(const QDateTime &now);
};

} // namespace orvanta

namespace orvanta {
// The instant that stands for "no date" where a record keeps a date
// rather than an optional: 1 January of year 1, UTC.
QDateTime distantPast();
bool isDistantPast(const QDateTime &instant);
} // namespace orvanta
