/*
 * Tests the pagedates functions under a clock held in the New York time zone and a US English
 * default locale, so that the expected dates and 12-hour times do not depend on the machine
 * running them. The fixture sets both for each test and puts back the system locale when the test
 * ends.
 */
#include "Clock.h"
#include "PageDates.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Every expected instant is built in UTC, so an offset in the parsed text is checked as a
// conversion.
QDateTime utc(int y, int mo, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), QTimeZone::utc());
}

class PageDates : public ::testing::Test
{
protected:
    PageDates()
        : m_clock(utc(2025, 9, 7, 12, 0), QTimeZone("America/New_York"))
    {
        // The expected month/day and hour texts below are those this locale gives.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    ~PageDates() override { QLocale::setDefault(QLocale::system()); }

private:
    ScopedClock m_clock;
};

} // namespace

TEST_F(PageDates, ParseAcceptsZonedDateTimesOnly)
{
    using pagedates::parseISODate;
    // Accepted forms: seconds are optional, a fraction of any length becomes milliseconds (.5
    // gives 500), and the offset may be Z, ±hh:mm, ±hhmm or ±hh. An offset can carry the day over,
    // so 23:30 at -01:00 becomes 00:30 UTC on the next day, across a year's end. Rejected forms:
    // no zone, a date alone, surrounding spaces, a space in place of T, an impossible day or
    // 24:00, a dot with no digits, full-width digits, and ±hhmm after seconds.
    const struct
    {
        const char *text;
        std::optional<QDateTime> instant;
    } cases[] = {
        {"2025-09-07T17:00:00.123Z", utc(2025, 9, 7, 17, 0, 0, 123)},
        {"2025-09-07T17:00:00.5Z", utc(2025, 9, 7, 17, 0, 0, 500)},
        {"2025-09-07T17:00:00Z", utc(2025, 9, 7, 17, 0)},
        {"2025-09-07T17:00:00-04:00", utc(2025, 9, 7, 21, 0)},
        {"2025-09-07T17:00Z", utc(2025, 9, 7, 17, 0)},
        {"2025-09-07T17:00+02:00", utc(2025, 9, 7, 15, 0)},
        {"2025-09-07T17:00+0200", utc(2025, 9, 7, 15, 0)},
        {"2025-09-07T17:00-04", utc(2025, 9, 7, 21, 0)},
        {"2025-12-31T23:30-01:00", utc(2026, 1, 1, 0, 30)},
        {"", std::nullopt},
        {"2025-09-07", std::nullopt},
        {"2025-09-07T17:00:00", std::nullopt},
        {"2025-09-07T17:00", std::nullopt},
        {"Sun Sep 7", std::nullopt},
        {"2025-09-07T17:00:00+0200", std::nullopt},
        {"2025-09-07T17:00:00.Z", std::nullopt},
        {"2025-02-30T17:00Z", std::nullopt},
        {"2025-09-07T24:00Z", std::nullopt},
        {"2025-09-07T17:00Z ", std::nullopt},
        {" 2025-09-07T17:00Z", std::nullopt},
        {"2025-09-07 17:00Z", std::nullopt},
        {"2025-09-07T17:00+02:", std::nullopt},
        {"2025-09-07T17:00+2", std::nullopt},
        {"２０２５-09-07T17:00Z", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto parsed = parseISODate(QString::fromUtf8(c.text));
        // Comparing optionals checks both that a value is present and, when it is, the instant
        // itself.
        EXPECT_EQ(parsed, c.instant);
    }
}

TEST_F(PageDates, ShortTextsUseTheUserTimeZoneAndTheTwelveHourClock)
{
    // At UTC-4, 23:30Z is 19:30 local, shown as 7:30, and 03:59Z falls on the previous local day,
    // so it gives 9/6 11:59. In December the offset is -5, so 16:00Z gives 11:00. Text that is not
    // a zoned date-time yields empty strings.
    const struct
    {
        const char *text, *date, *time;
    } cases[] = {
        {"2025-09-07T23:30:00Z", "9/7", "7:30"},
        {"2025-09-07T17:00:00Z", "9/7", "1:00"},
        {"2025-09-07T04:05Z", "9/7", "12:05"},
        {"2025-09-07T03:59Z", "9/6", "11:59"},
        {"2025-12-25T16:00Z", "12/25", "11:00"},
        {"", "", ""},
        {"2025-09-07", "", ""},
        {"Sun Sep 7", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(pagedates::shortDate(QLatin1String(c.text)), QLatin1String(c.date));
        EXPECT_EQ(pagedates::shortTime(QLatin1String(c.text)), QLatin1String(c.time));
    }
}

TEST_F(PageDates, FormatKeepsQuotedTextAndAnExplicitMarker)
{
    // What the test expects: hh gives the 12-hour value padded (01) when the format has no AP,
    // while HH keeps the 24-hour value (13). A quoted h is kept as literal text.
    const QString text = QStringLiteral("2025-09-07T17:05:00Z");   // 1:05 PM in New York
    EXPECT_EQ(pagedates::formatISODate(text, QStringLiteral("hh:mm")), u"01:05");
    EXPECT_EQ(pagedates::formatISODate(text, QStringLiteral("'h' h")), u"h 1");
    EXPECT_EQ(pagedates::formatISODate(text, QStringLiteral("h:mm AP")), u"1:05 PM");
    EXPECT_EQ(pagedates::formatISODate(text, QStringLiteral("HH:mm")), u"13:05");
    EXPECT_EQ(pagedates::formatISODate(text, QStringLiteral("ddd M/d")), u"Sun 9/7");
}
