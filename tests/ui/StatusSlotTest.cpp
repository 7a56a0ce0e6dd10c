/*
 * Checks that offlineText shows the last good poll's UTC time in the clock's zone as twelve-hour
 * time after an "Offline" prefix, and that an empty date gives the prefix alone.
 */
#include "Clock.h"
#include "StatusSlot.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(OfflineText, TwelveHourClockOfTheLastGoodPoll)
{
    const QTimeZone zone("America/Los_Angeles");
    // Los Angeles in January is UTC-8: 08:05 UTC is 12:05 AM, 20:00 is 12:00 PM, and 03:42 on Jan
    // 5 is 7:42 PM on the previous day.
    ScopedClock clock(QDateTime(QDate(2026, 1, 5), QTime(12, 0), QTimeZone::utc()), zone);
    const struct
    {
        QTime utc;
        const char *text;
    } cases[] = {
        {QTime(8, 5), "Offline \u00B7 updated 12:05 AM"},
        {QTime(20, 0), "Offline \u00B7 updated 12:00 PM"},
        {QTime(3, 42), "Offline \u00B7 updated 7:42 PM"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(offlineText(QDateTime(QDate(2026, 1, 5), c.utc, QTimeZone::utc())),
                  QString::fromUtf8(c.text));
    }
    EXPECT_EQ(offlineText({}), QStringLiteral("Offline"));
}
