/*
 * Tests the text helpers of a game's venue section. venueNotes joins the city, indoor flag,
 * weather, rain chance and neutral site into one uppercase line. venueNotesSymbol picks a weather
 * symbol name, and statusLabel names the game's state. Each case builds a DetailState from a
 * FocusTarget and checks the helper's result.
 */
#include "VenueSection.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

DetailState scheduled(bool neutral)
{
    UpcomingGame game;
    game.id = QStringLiteral("401772610");
    game.neutral = neutral;
    return DetailState::forTarget(FocusTarget{game.id, Sport::nfl, std::nullopt, game});
}

} // namespace

TEST(VenueNotes, JoinCityWeatherAndNeutralSiteAndHideWeatherIndoors)
{
    struct Case
    {
        const char *name;
        const char *city;
        bool indoor;
        const char *weather;
        const char *condition;
        std::optional<int> precip;
        bool neutral;
        const char *notes;
        std::optional<QString> symbol;
    };
    // Parts are joined by two spaces, a middle dot and two spaces, and empty parts are skipped.
    // For example, Atlanta with 58°F and 70 gives "ATLANTA, GA  ·  58°F  ·  70% RAIN  ·  NEUTRAL
    // SITE". Indoors, INDOOR stands where weather and rain would be, and no symbol is returned. A
    // condition text drops the rain percentage but still yields a symbol.
    const Case cases[] = {
        {"nothing known", "", false, "", "", std::nullopt, false, "", std::nullopt},
        {"neutral site in the rain", "Atlanta, GA", false, "58\u00B0F", "", 70, true,
         "ATLANTA, GA  \u00B7  58\u00B0F  \u00B7  70% RAIN  \u00B7  NEUTRAL SITE", QStringLiteral("cloud.rain.fill")},
        {"indoor drops weather and rain", "Las Vegas, NV", true, "58\u00B0F", "", 70, true,
         "LAS VEGAS, NV  \u00B7  INDOOR  \u00B7  NEUTRAL SITE", std::nullopt},
        {"indoor without a city", "", true, "72\u00B0F", "Clear", std::nullopt, false, "INDOOR", std::nullopt},
        {"a condition text replaces the chance of rain", "Denver, CO", false, "41\u00B0F Light Rain", "Light Rain",
         80, false, "DENVER, CO  \u00B7  41\u00B0F LIGHT RAIN", QStringLiteral("cloud.rain.fill")},
        {"symbol alone when nothing else is known", "", false, "", "Sunny", std::nullopt, false, "",
         QStringLiteral("sun.max.fill")},
    };
    for (const Case &c : cases) {
        DetailState state = scheduled(c.neutral);
        // The venue name is set in every case, yet it appears in none of the expected lines.
        state.pre.venueName = QStringLiteral("Harbor Field");
        state.pre.venueCity = QString::fromUtf8(c.city);
        state.pre.indoor = c.indoor;
        state.pre.weather = QString::fromUtf8(c.weather);
        state.pre.weatherCond = QString::fromUtf8(c.condition);
        state.pre.weatherPrecip = c.precip;
        // The temperature is the same in every case, and the "nothing known" case still expects
        // empty notes, so the degrees shown come from the weather text.
        state.pre.weatherTempF = 58;
        EXPECT_EQ(venueNotes(state), QString::fromUtf8(c.notes)) << c.name;
        EXPECT_EQ(venueNotesSymbol(state), c.symbol) << c.name;
    }
}

TEST(VenueNotes, NeutralSiteOnlyFromTheScheduledRecord)
{
    Game live;
    live.id = QStringLiteral("401772601");
    UpcomingGame neutral;
    neutral.neutral = true;
    // The target carries only a live game, so the neutral flag has no record to come from and the
    // notes stay empty.
    DetailState state = DetailState::forTarget(FocusTarget{live.id, Sport::nfl, live, std::nullopt});
    EXPECT_EQ(venueNotes(state), QString());
    state.upcoming = neutral;
    EXPECT_EQ(venueNotes(state), QStringLiteral("NEUTRAL SITE"));
}

TEST(StatusLabel, ScheduledUntilLiveThenTheDetailAsGivenElseLive)
{
    struct Case
    {
        const char *name;
        std::optional<QString> liveDetail;
        bool upcoming;
        const char *label;
    };
    // With no live game the label is SCHEDULED. A live game shows LIVE when its detail is empty
    // and shows its detail unchanged otherwise.
    const Case cases[] = {
        {"no record at all", std::nullopt, false, "SCHEDULED"},
        {"scheduled", std::nullopt, true, "SCHEDULED"},
        {"live without a detail", QString(), false, "LIVE"},
        {"live detail kept unchanged", QStringLiteral("Top 5th"), false, "Top 5th"},
        {"a final is its detail", QStringLiteral("Final/10"), false, "Final/10"},
    };
    for (const Case &c : cases) {
        FocusTarget target{QStringLiteral("401581204"), Sport::mlb, std::nullopt, std::nullopt};
        if (c.liveDetail) {
            Game g;
            g.detail = *c.liveDetail;
            target.liveGame = g;
        }
        if (c.upcoming)
            target.upcoming = UpcomingGame{};
        EXPECT_EQ(statusLabel(DetailState::forTarget(target)), QString::fromUtf8(c.label)) << c.name;
    }
}
