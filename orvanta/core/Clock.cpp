#include "Clock.h"

#include <QMutex>

#include <chrono>

namespace orvanta {

namespace {
// Asking the system for its zone costs file look-ups on every call, and the
// date rules ask many times a poll: the answer is kept and asked again once
// it is older than this, which is how a change of zone is followed.
constexpr std::chrono::seconds zoneRecheck{60};

struct SystemZone
{
    QMutex lock;
    QTimeZone zone;
    std::optional<std::chrono::steady_clock::time_point> readAt;
};

SystemZone &systemZone()
{
    static SystemZone value;
    return value;
}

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
    SystemZone &system = systemZone();
    const QMutexLocker locker(&system.lock);
    const auto now = std::chrono::steady_clock::now();
    if (!system.readAt || now - *system.readAt >= zoneRecheck) {
        system.zone = QTimeZone::systemTimeZone();
        system.readAt = now;
    }
    return system.zone;
}

void Clock::expireTimeZoneForTesting()
{
    SystemZone &system = systemZone();
    const QMutexLocker locker(&system.lock);
    system.readAt.reset();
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
