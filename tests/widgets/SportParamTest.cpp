/*
 * Tests SportParam and the settings built on it. These are the raw values and labels that name a
 * sport and the "Select Sport" configuration intent offered to the host. The file also checks the
 * stored start page behind the "Next page" button, which expires 90 seconds after it was stored.
 * The paging tests share one QSettings store, which the fixture empties before each test so that
 * no earlier stored page is seen.
 */
#include "Clock.h"
#include "SportParam.h"
#include "WidgetCenter.h"
#include "WidgetIntents.h"

#include "BackendTest.h"

#include <QSettings>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;

// "wc" appears as a league key in the feed and in the board query, but it is not a raw value.
// Matching is case-sensitive and an empty string has no param.
TEST(SportParam, RawValuesAreTheLeagueKeysAndNothingElse)
{
    const struct
    {
        QString raw;
        std::optional<SportParam> param;
    } cases[] = {
        {"live", SportParam::live}, {"soccer", SportParam::soccer}, {"cbase", SportParam::cbase},
        {"pga", SportParam::pga},   {"wc", std::nullopt},           {"NFL", std::nullopt},
        {"", std::nullopt},         {"Live", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(sportParamFromRawValue(c.raw), c.param) << c.raw.toStdString();
    // Every param survives the round trip through its raw value.
    for (SportParam param : allSportParams())
        EXPECT_EQ(sportParamFromRawValue(rawValue(param)), param);
    // The all-leagues param stands for no single league.
    EXPECT_EQ(league(SportParam::live), std::nullopt);
    EXPECT_EQ(league(SportParam::soccer), Sport::soccer);
}

TEST(SportParam, LabelsAndTheEditSheetsCases)
{
    EXPECT_EQ(shortLabel(SportParam::live), QStringLiteral("TODAY"));
    EXPECT_EQ(shortLabel(SportParam::soccer), QStringLiteral("World Cup"));
    EXPECT_EQ(shortLabel(SportParam::cbase), QStringLiteral("College Baseball"));
    EXPECT_EQ(shortLabel(SportParam::pga), QStringLiteral("PGA"));

    const widgetkit::ConfigurationIntentDescriptor intent = SelectSportIntent::descriptor();
    EXPECT_EQ(intent.title, QStringLiteral("Select Sport"));
    ASSERT_EQ(intent.parameters.size(), 1);
    const widgetkit::IntentParameter &sport = intent.parameters[0];
    EXPECT_EQ(sport.name, QStringLiteral("sport"));
    EXPECT_EQ(sport.title, QStringLiteral("Sport"));
    EXPECT_EQ(sport.defaultValue, QStringLiteral("live"));
    EXPECT_EQ(sport.type.typeDisplayName, QStringLiteral("Sport"));
    QStringList titles;
    for (const auto &option : sport.type.cases)
        titles.append(option.title);
    // Twelve choices in a fixed order. Only the first carries an emoji; soccer is offered as
    // "World Cup".
    EXPECT_EQ(titles, (QStringList{QStringLiteral("\U0001F4C5 Today \u2014 All Sports"), "NFL", "CFB", "MLB", "NBA",
                                   "NHL", "MLS", "World Cup", "NCAAM", "NCAAW", "College Baseball", "PGA Golf"}));
    // A widget never edited shows all leagues.
    EXPECT_EQ(SelectSportIntent::fromValues(intent.resolve({})).sport, SportParam::live);
    // An unknown stored value such as "wc" falls back to all leagues, just as an empty one does.
    EXPECT_EQ(SelectSportIntent::fromValues(intent.resolve({{"sport", "wc"}})).sport, SportParam::live);
}

namespace {
class PagingMemory : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // These are the same organisation and application names the stored page is written under,
        // so clearing them removes any page kept by an earlier test.
        QSettings(QStringLiteral("Orvanta"), QStringLiteral("OrvantaWidgetExtension")).clear();
    }
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-12-14T18:00:00Z"), Qt::ISODate);
};
} // namespace

TEST_F(PagingMemory, AStoredPageIsHonouredForLessThan90Seconds)
{
    ScopedClock clock(start);
    EXPECT_EQ(rememberedStartPage(), 1) << "never stored";
    storeStartPage(3);
    const struct
    {
        int later;
        int expected;
    } cases[] = {{0, 3}, {89, 3}, {90, 1}, {600, 1}, {-3600, 3}};
    for (const auto &c : cases) {
        clock.set(start.addSecs(c.later));
        EXPECT_EQ(rememberedStartPage(), c.expected) << c.later << " s later";
    }
}

TEST_F(PagingMemory, PagesBelowOneAreStoredAsOne)
{
    ScopedClock clock(start);
    for (int page : {0, -3}) {
        // Storing 7 first shows that the 1 afterwards comes from clamping, not from a page that
        // was never stored.
        storeStartPage(7);
        storeStartPage(page);
        EXPECT_EQ(rememberedStartPage(), 1) << page;
    }
}

TEST_F(PagingMemory, TheNextPageButtonStoresItsPageAndReloadsEveryWidget)
{
    ScopedClock clock(start);
    WidgetCenter::resetForTesting();
    const widgetkit::ActionIntentType type = widgetkit::actionIntentType<NextPageIntent>();
    EXPECT_EQ(type.title, QStringLiteral("Next page"));
    // Performing the intent with startPage 4 stores that page and asks WidgetCenter for exactly
    // one reload.
    runTask(type.perform(widgetkit::invocation(NextPageIntent(4)).values));
    EXPECT_EQ(rememberedStartPage(), 4);
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 1);
    // A default-built intent asks for page 1.
    EXPECT_EQ(NextPageIntent().startPage, 1);
    WidgetCenter::resetForTesting();
}
