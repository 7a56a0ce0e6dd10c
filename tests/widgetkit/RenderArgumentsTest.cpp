/*
 * Checks parseRenderArguments, which turns a widget kind, a family name and options into a render
 * request or fails with a non-empty error, and checks that family names map both ways.
 */
#include "RenderCommand.h"

#include <gtest/gtest.h>

using namespace orvanta::widgetkit;

TEST(RenderArguments, ReadsKindFamilyOptionsAndOutput)
{
    QString error;
    // "--config" may repeat, and a value splits at its first '=' only, so "x=a=b" gives key x and
    // value "a=b".
    const auto request = parseRenderArguments(
        {"OrvantaWidget", "systemExtraLarge", "--config", "sport=nfl", "--config", "x=a=b", "--now",
         "2026-12-14T18:30:00-05:00", "--entry", "3", "--out", "x.png"},
        &error);
    ASSERT_TRUE(request) << error.toStdString();
    EXPECT_EQ(request->kind, QStringLiteral("OrvantaWidget"));
    EXPECT_EQ(request->family, WidgetFamily::systemExtraLarge);
    EXPECT_EQ(request->configuration, (IntentValues{{"sport", "nfl"}, {"x", "a=b"}}));
    // The offset is applied: 18:30 at minus five hours is 23:30 UTC.
    EXPECT_EQ(request->now, QDateTime::fromString("2026-12-14T23:30:00Z", Qt::ISODate));
    EXPECT_EQ(request->entry, QStringLiteral("3"));
    EXPECT_EQ(request->out, QStringLiteral("x.png"));
}

TEST(RenderArguments, RefusesWhatItCannotRender)
{
    // No family; a family name that does not exist; no --out; a config with no '='; an unreadable
    // time; an entry of "last"; --out with no value; an unknown option.
    const QStringList cases[] = {
        {"OrvantaWidget"},
        {"OrvantaWidget", "large", "--out", "x.png"},
        {"OrvantaWidget", "systemLarge"},
        {"OrvantaWidget", "systemLarge", "--config", "sport", "--out", "x.png"},
        {"OrvantaWidget", "systemLarge", "--now", "yesterday", "--out", "x.png"},
        {"OrvantaWidget", "systemLarge", "--entry", "last", "--out", "x.png"},
        {"OrvantaWidget", "systemLarge", "--out"},
        {"OrvantaWidget", "systemLarge", "--colour", "red", "--out", "x.png"},
    };
    for (const QStringList &arguments : cases) {
        QString error;
        EXPECT_FALSE(parseRenderArguments(arguments, &error)) << arguments.join(' ').toStdString();
        EXPECT_FALSE(error.isEmpty());
    }
}

TEST(Families, NamesRoundTripAndOthersAreRefused)
{
    for (WidgetFamily family : allFamilies())
        EXPECT_EQ(familyFromName(familyName(family)), family);
    // Names are matched as written: a lowercase spelling and an empty name are both refused.
    EXPECT_FALSE(familyFromName("systemlarge"));
    EXPECT_FALSE(familyFromName(""));
}
