/*
 * Checks the pure text helpers behind upcoming-game cards through case tables: taking a last name,
 * splitting a schedule string into date and time, choosing a starter's name from three sources,
 * and labelling a game's day against a given today. Each row is fed to its helper and compared,
 * with the row's input streamed into the failure message so that a failing case names itself.
 */
#include "UpcomingTexts.h"

#include "Clock.h"

#include <gtest/gtest.h>

using namespace orvanta;

// Suffixes match whole words in any case (JR counts) and extra spaces are ignored. A trailing
// comma or a numeral outside the suffix list, such as VI, keeps the word as the last name. When
// every word is a suffix the last one is returned, and an empty or blank name comes back
// unchanged.
TEST(UpcomingTexts, LastNameSkipsGenerationalSuffixes)
{
    const struct
    {
        const char *name;
        const char *last;
    } cases[] = {
        {"Alex Carter II", "Carter"}, {"Sam Doe Jr.", "Doe"},  {"Lee Park JR", "Park"},
        {"Jr.", "Jr."},               {"  Sam   Doe  ", "Doe"}, {"", ""},
        {"Ray Moss VI", "VI"},        {"Max Roe Jr.,", "Jr.,"}, {"Jr. III", "III"},
        {"   ", "   "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(lastName(QString::fromUtf8(c.name)), QString::fromUtf8(c.last)) << c.name;
}

// With showDate set, the date is what precedes the first spaced dash and the rest is all that
// follows, so A - B - C gives A and B - C. A string with no spaced dash, such as SAT-7:30 or TBD,
// is all rest with no date.
TEST(UpcomingTexts, TimeTextSplitsDateFromTime)
{
    const struct
    {
        const char *scheduled;
        bool showDate;
        std::optional<QString> date;
        const char *rest;
    } cases[] = {
        {"SAT 3/8 - 7:30 PM", true, QStringLiteral("SAT 3/8"), "7:30 PM"},
        {"SAT 3/8 - 7:30 PM", false, std::nullopt, "7:30 PM"},
        {"7:30 PM", false, std::nullopt, "7:30 PM"},
        {"7:30 PM", true, std::nullopt, "7:30 PM"},
        {"TBD", true, std::nullopt, "TBD"},
        {"A - B - C", false, QStringLiteral("B"), "C"},
        {"A - B - C", true, QStringLiteral("A"), "B - C"},
        {"SAT-7:30", true, std::nullopt, "SAT-7:30"},
    };
    for (const auto &c : cases) {
        const TimeTextParts parts = upcomingTimeText(QString::fromUtf8(c.scheduled), c.showDate);
        EXPECT_EQ(parts.date, c.date) << c.scheduled << c.showDate;
        EXPECT_EQ(parts.rest, QString::fromUtf8(c.rest)) << c.scheduled << c.showDate;
    }
}

// A non-empty probable wins. Otherwise a store entry decides, by the last name of its short name
// or else of its full name, and an entry with neither yields no name even when a quarterback is
// given. The quarterback's last name is used only when the store has no entry.
TEST(UpcomingTexts, StarterNamePrefersProbableThenStoreThenQuarterback)
{
    LeagueStarter stored;
    stored.name = QStringLiteral("Jonah Whitlock Jr.");
    stored.shortName = QStringLiteral("J. Whitlock");
    LeagueStarter noShort;
    noShort.name = QStringLiteral("Calvin Holloway II");
    noShort.shortName = QString();
    LeagueStarter blank;

    const std::optional<QString> none;
    const struct
    {
        const char *label;
        std::optional<QString> probable;
        std::optional<QString> quarterback;
        std::optional<LeagueStarter> starter;
        std::optional<QString> name;
    } cases[] = {
        {"probable wins", QStringLiteral("Abe Kell III"), QStringLiteral("Sam Doe"), stored, QStringLiteral("Kell")},
        {"empty probable falls through", QString(), none, stored, QStringLiteral("Whitlock")},
        {"store short name", none, QStringLiteral("Sam Doe"), stored, QStringLiteral("Whitlock")},
        {"store full name without short", none, none, noShort, QStringLiteral("Holloway")},
        {"store entry without a name hides the quarterback", none, QStringLiteral("Sam Doe"), blank, none},
        {"quarterback when the store has none", none, QStringLiteral("Sam Doe Jr."), std::nullopt, QStringLiteral("Doe")},
        {"empty quarterback", none, QString(), std::nullopt, none},
        {"nothing", none, none, std::nullopt, none},
    };
    for (const auto &c : cases)
        EXPECT_EQ(starterName(c.probable, c.quarterback, c.starter), c.name) << c.label;
}

TEST(UpcomingTexts, DayLabelNamesAnyDayButToday)
{
    const QTimeZone zone("America/Los_Angeles");
    // The clock reads 19:00 UTC, which is noon on the 6th in Los Angeles, so local evenings fall
    // on the next UTC date.
    ScopedClock clock(QDateTime(QDate(2026, 10, 6), QTime(19, 0), QTimeZone::utc()), zone);
    const QDate today(2026, 10, 6); // a Tuesday
    const auto utc = [](int day, int hour, int minute = 0) {
        return QDateTime(QDate(2026, 10, day), QTime(hour, minute), QTimeZone::utc());
    };
    // Timed games are labelled by their local day, and today gets no label even late in its
    // evening. Labels are short weekday names, so a date one week on still reads Tue.
    const struct
    {
        std::optional<QDateTime> date;
        bool timeTBD;
        std::optional<QString> label;
    } cases[] = {
        {utc(7, 2, 30), false, std::nullopt},        // 7:30 PM on the evening of the 6th, local
        {utc(8, 2, 30), false, QStringLiteral("Wed")}, // tomorrow evening
        {utc(6, 5), false, QStringLiteral("Mon")},     // 10 PM the night before
        {utc(13, 17), false, QStringLiteral("Tue")},   // a week on
        // A game without a time is filed under its day in UTC.
        {utc(7, 0), true, QStringLiteral("Wed")},
        {utc(6, 0), true, std::nullopt},
        {std::nullopt, false, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(upcomingDayLabel(c.date, c.timeTBD, today), c.label) << (c.date ? c.date->toString(Qt::ISODate).toStdString() : "none");
}
