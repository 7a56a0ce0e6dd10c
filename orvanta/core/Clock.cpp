#include "Clock.h"

namespace orvanta {

namespace {
std::optional<QDateTime> &pinnedNow()
{
    static std::optional<QDateTime> value;
    return value;
}

std::optional<QTimeZone> &pinnedZone()
{
    static std::optional<QTimeZone> value;
    return value;
}
} // namespace

QDateTime Clock::now()
{
    if (pinnedNow())
        return pinnedNow()->toUTC();
    return QDateTime::currentDateTimeUtc();
}

QTimeZone Clock::timeZone()
{
    if (pinnedZone())
        return *pinnedZone();
    return QTimeZone::systemTimeZone();
}

QDateTime Clock::localNow()
{
    return toLocal(now());
}

QDate Clock::today()
{
    return localNow().date();
}

QDateTime Clock::toLocal(const QDateTime &instant)
{
    return instant.toTimeZone(timeZone());
}

void Clock::setNowForTesting(std::optional<QDateTime> now)
{
    pinnedNow() = std::move(now);
}

void Clock::setTimeZoneForTesting(std::optional<QTimeZone> zone)
{
    pinnedZone() = std::move(zone);
}

ScopedClock::ScopedClock(const QDateTime &now, std::optional<QTimeZone> zone)
{
    Clock::setNowForTesting(now);
    if (zone)
        Clock::setTimeZoneForTesting(zone);
}

ScopedClock::~ScopedClock()
{
    Clock::setNowForTesting(std::nullopt);
    Clock::setTimeZoneForTesting(std::nullopt);
}

void ScopedClock::set(const QDateTime &now)
{
    Clock::setNowForTesting(now);
}

} // namespace orvanta

namespace orvanta {
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), QTimeZone::utc());
}

bool isDistantPast(const QDateTime &instant)
{
    return !instant.isValid() || instant <= distantPast();
}
} // namespace orvanta
