/*
 * Runs the My Teams widget end to end through the host's TimelineScheduler. With no favourites,
 * the placed widget prompts for some. Once favourites are saved and WidgetCenter asks for a
 * reload, the scheduler reloads and the widget lists the favourite team's game. The reload handler
 * of the shared WidgetCenter is pointed at this scheduler, and at the end it is unset and the
 * favourites cleared, so later tests start from nothing.
 */
#include "CalendarWidgets.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "OrvantaWidgetBundle.h"
#include "TimelineScheduler.h"
#include "WidgetCenter.h"

#include "BackendTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;
using namespace orvanta::widgetkit;

// The application stores new favourites and asks for a reload; the placed
// My Teams widget then lists the new team's games.
TEST_F(BackendTest, MyTeamsShowsChangedFavouritesAfterTheAppsReloadRequest)
{
    saveFavoriteTeams({});
    // No clock is pinned here, so the game is set a day ahead of the real time to make it
    // upcoming.
    const QDateTime start = QDateTime::currentDateTimeUtc().addDays(1);
    backend().respond("/v1/calendar/team/nhl/10",
                      FixtureBackend::Response::json(QJsonDocument(QJsonObject{
                          {"games", QJsonArray{QJsonObject{{"date", double(start.toMSecsSinceEpoch())},
                                                           {"awayId", "10"}, {"homeId", "12"},
                                                           {"awayAbbr", "TOR"}, {"homeAbbr", "FLA"}}}}})
                                                         .toJson()));
    OrvantaWidgetBundle bundle;
    TimelineScheduler scheduler(bundle.widgets());
    // A short coalescing delay lets the requested reload run soon, so the waits stay short.
    scheduler.setCoalescingDelay(std::chrono::milliseconds(10));
    WidgetCenter::shared().setReloadHandler([&] { scheduler.reloadAllTimelines(); });
    ASSERT_TRUE(scheduler.addInstance(WidgetInstance{"teams", "OrvantaMyTeams", WidgetFamily::systemLarge, {}, {}}));
    auto shown = [&] {
        const AnyEntry entry = scheduler.currentEntry("teams");
        // An entry of another type, or no entry yet, reads as an empty CalEntry, so the waits can
        // poll without a null check.
        return entry.as<CalEntry>() ? *entry.as<CalEntry>() : CalEntry();
    };
    ASSERT_TRUE(waitUntil([&] { return scheduler.hasTimeline("teams"); }));
    EXPECT_EQ(shown().emptyText, QStringLiteral("Pick favorite teams in the app"));

    saveFavoriteTeams({{"nhl", {"10"}}});
    WidgetCenter::shared().reloadAllTimelines();
    EXPECT_TRUE(waitUntil([&] { return !shown().rows.isEmpty(); }));
    EXPECT_EQ(shown().rows[0].game.homeAbbr, QStringLiteral("FLA"));
    // Team 10 is the favourite and plays away, so its side of the row is marked.
    EXPECT_TRUE(shown().rows[0].favAway);

    WidgetCenter::shared().setReloadHandler({});
    saveFavoriteTeams({});
}
