#include "UpcomingTexts.h"

#include <gtest/gtest.h>

using namespace orvanta;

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
