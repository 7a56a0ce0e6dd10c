/*
 * Tests MainWindowController, which holds a Today model (allModel) and a model for the selected
 * league (model). It decides which of them polls, which board mode is shown, what the header says
 * while polls fail, when the widgets are reloaded and which sheet is open. Each test gets a fresh
 * controller after BackendTest's SetUp, with the widget reload count reset and the accent set to
 * lime, and the controller is destroyed before the backend's teardown. Most checks read request
 * counts from a ClientRequests made at the point the test cares about, and call settle until
 * neither model is loading.
 */
#include "BackendTest.h"

#include "AccentSettings.h"
#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "CalendarCache.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "HeaderBar.h"
#include "ManualHolds.h"
#include "MainWindowController.h"
#include "ScoresModel.h"
#include "ScoreCard.h"
#include "Standings.h"
#include "ThemedSpinner.h"
#include "WidgetCenter.h"

#include <QSettings>

#include <functional>

using namespace orvanta;

namespace {

class MainWindowControllerTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Reset before the controller is built, so every reload count checked later starts from
        // zero for this test.
        WidgetCenter::resetForTesting();
        // Set before the controller exists, so the accent test's change to vice is a change away
        // from lime.
        AccentSettings::instance().setAccentRaw(QStringLiteral("lime"));
        controller = std::make_unique<MainWindowController>();
    }

    void TearDown() override
    {
        // Reset first, so the controller and its models are gone before the backend they talk to
        // is torn down.
        controller.reset();
        BackendTest::TearDown();
    }

    // Waits for both models to finish whatever they started.
    void settle()
    {
        ASSERT_TRUE(waitUntil([this] { return !controller->isLoading(); }));
    }

    std::unique_ptr<MainWindowController> controller;
};

} // namespace

// Selecting NFL twice: the second selection sends nothing within 100 ms and leaves the league
// model's running timer alone.
TEST_F(MainWindowControllerTest, ReselectingTheCurrentTabDoesNothing)
{
    controller->selectTab(AppTab::sport(Sport::nfl));
    settle();
    ASSERT_TRUE(controller->model().timer()->isActive());
    const ClientRequests requests;

    controller->selectTab(AppTab::sport(Sport::nfl));
    // Whatever the reselection set going, at once or queued, has asked
    // before a timer started now fires; the next poll is 15 s away.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 0; }));
    EXPECT_TRUE(controller->model().timer()->isActive());

    // Today is selected at first: choosing it starts nothing either.
    MainWindowController fresh;
    fresh.selectTab(AppTab::live());
    EXPECT_FALSE(fresh.allModel().timer()->isActive());
}

// Only the visible model's timer runs. Once shown, Today's timer runs; switching to NBA stops it
// and starts the league model's, which polls /v1/board?league=nba once; going back to Today swaps
// them again.
TEST_F(MainWindowControllerTest, OnlyTheVisibleTabsModelPolls)
{
    const ClientRequests requests;
    controller->windowShown();
    EXPECT_TRUE(controller->allModel().timer()->isActive());
    controller->selectTab(AppTab::sport(Sport::nba));
    EXPECT_FALSE(controller->allModel().timer()->isActive());
    EXPECT_TRUE(controller->model().timer()->isActive());
    settle();
    EXPECT_EQ(requests.made(QStringLiteral("/v1/board?league=nba")), 1);

    controller->selectTab(AppTab::live());
    EXPECT_TRUE(controller->allModel().timer()->isActive());
    EXPECT_FALSE(controller->model().timer()->isActive());
}

// boardMode keeps the mode last chosen, while shownMode is that mode only where boardModes offers
// it for the league, and scores elsewhere. ffl chosen on NFL shows scores on CFB, which lacks it,
// and comes back when NFL is selected again. standings carries over to NBA but not to NCAAM or
// Today.
TEST_F(MainWindowControllerTest, ALeagueKeepsItsModeOnlyWhereItIsOffered)
{
    EXPECT_EQ(controller->shownMode(), BoardMode::scores);
    controller->selectTab(AppTab::sport(Sport::nfl));
    controller->setBoardMode(BoardMode::ffl);
    EXPECT_EQ(controller->shownMode(), BoardMode::ffl);

    controller->selectTab(AppTab::sport(Sport::cfb));
    EXPECT_EQ(controller->shownMode(), BoardMode::scores);
    EXPECT_EQ(controller->boardMode(), BoardMode::ffl);

    controller->selectTab(AppTab::sport(Sport::nfl));
    EXPECT_EQ(controller->shownMode(), BoardMode::ffl);

    controller->setBoardMode(BoardMode::standings);
    controller->selectTab(AppTab::sport(Sport::nba));
    EXPECT_EQ(controller->shownMode(), BoardMode::standings);
    controller->selectTab(AppTab::sport(Sport::ncaam));
    EXPECT_EQ(controller->shownMode(), BoardMode::scores);
    controller->selectTab(AppTab::live());
    EXPECT_EQ(controller->shownMode(), BoardMode::scores);
}

TEST_F(MainWindowControllerTest, BoardModesPerLeague)
{
    using M = BoardMode;
    // The modes each league offers, in order. Every row here starts with scores; only nfl offers
    // ffl, and only cfb offers rankings.
    const std::pair<Sport, QList<BoardMode>> table[] = {
        {Sport::nfl, {M::scores, M::standings, M::ffl}},  {Sport::cfb, {M::scores, M::rankings, M::standings}},
        {Sport::mlb, {M::scores, M::standings}},          {Sport::nba, {M::scores, M::standings}},
        {Sport::nhl, {M::scores, M::standings}},          {Sport::mls, {M::scores, M::standings}},
        {Sport::soccer, {M::scores}},                     {Sport::ncaam, {M::scores}},
        {Sport::ncaaw, {M::scores}},                      {Sport::cbase, {M::scores}},
        {Sport::pga, {M::scores}},
    };
    for (const auto &[sport, modes] : table)
        EXPECT_EQ(boardModes(sport), modes) << sport.rawValue().toStdString();
}

// In standings mode a refresh asks the league's board once and no path under /v1/standings. On
// Today a refresh asks /v1/board once.
TEST_F(MainWindowControllerTest, RefreshInStandingsModeRefetchesScoresOnly)
{
    controller->selectTab(AppTab::sport(Sport::nfl));
    controller->setBoardMode(BoardMode::standings);
    settle();
    const ClientRequests requests;

    controller->refresh();
    settle();
    EXPECT_EQ(requests.made(QStringLiteral("/v1/board?league=nfl")), 1);
    EXPECT_EQ(requests.madeUnder(QStringLiteral("/v1/standings")), 0);

    controller->selectTab(AppTab::live());
    settle();
    const ClientRequests today;
    controller->refresh();
    settle();
    EXPECT_EQ(today.made(QStringLiteral("/v1/board")), 1);
}

// windowHidden stops both timers, whichever tab is selected. windowShown on a league tab restarts
// that model's timer, and after settling it has asked /v1/board?league=nhl exactly once.
TEST_F(MainWindowControllerTest, HidingStopsBothTimersAndShowingRestartsTheVisibleOne)
{
    controller->windowShown();
    controller->selectTab(AppTab::sport(Sport::nhl));
    controller->windowHidden();
    EXPECT_FALSE(controller->model().timer()->isActive());
    EXPECT_FALSE(controller->allModel().timer()->isActive());
    settle();

    // A league board shown again polls again rather than staying frozen.
    const ClientRequests requests;
    controller->windowShown();
    EXPECT_TRUE(controller->model().timer()->isActive());
    settle();
    EXPECT_EQ(requests.made(QStringLiteral("/v1/board?league=nhl")), 1);
}

// liveCount equals games().size() of whichever model is visible: Today's after the first show,
// NFL's once that tab is selected.
TEST_F(MainWindowControllerTest, LiveCountFollowsTheVisibleModel)
{
    controller->windowShown();
    settle();
    const int allLive = int(controller->allModel().games().size());
    EXPECT_EQ(controller->liveCount(), allLive);
    controller->selectTab(AppTab::sport(Sport::nfl));
    settle();
    EXPECT_EQ(controller->liveCount(), int(controller->model().games().size()));
}

TEST_F(MainWindowControllerTest, TheHeaderNamesTheFailureWhileTheVisibleModelsPollsFail)
{
    const QTimeZone zone("America/New_York");
    // 23:42 UTC is 7:42 PM in New York, which is four hours behind UTC at this time of year. That
    // is the time the header later gives as the last update.
    ScopedClock clock(QDateTime(QDate(2026, 10, 3), QTime(23, 42), QTimeZone::utc()), zone);
    HeaderBar header(*controller);
    controller->windowShown();
    settle();
    EXPECT_FALSE(controller->isOffline());
    EXPECT_TRUE(header.status()->offlineText().isEmpty());

    backend().respond(QStringLiteral("/v1/board"), FixtureBackend::Response::withStatus(502));
    // The NHL board keeps a good answer from its fixture, so only Today's path fails.
    backend().respond(QStringLiteral("/v1/board?league=nhl"),
                      FixtureBackend::Response::json(readFixture(QStringLiteral("v1/board@league=nhl.json"))));
    // The clock moves on eight minutes before the failing poll, so the text must keep the time of
    // the last good poll, not the time of the failure.
    clock.set(QDateTime(QDate(2026, 10, 3), QTime(23, 50), QTimeZone::utc()));
    controller->refresh();
    settle();
    EXPECT_TRUE(controller->isOffline());
    EXPECT_EQ(header.status()->offlineText(), QStringLiteral("Server error (HTTP 502) \u00B7 updated 7:42 PM"));
    // The kept games still count as live in the badge.
    EXPECT_EQ(controller->liveCount(), int(controller->allModel().games().size()));

    // Another tab's model is another matter; back on Today the text returns
    // with the age of the games it kept.
    controller->selectTab(AppTab::sport(Sport::nhl));
    settle();
    EXPECT_FALSE(controller->isOffline());
    EXPECT_TRUE(header.status()->offlineText().isEmpty());
    controller->selectTab(AppTab::live());
    settle();
    EXPECT_EQ(header.status()->offlineText(), QStringLiteral("Server error (HTTP 502) \u00B7 updated 7:42 PM"));

    // An answer that comes but cannot be read is no network failure: the
    // header says what failed.
    backend().respond(QStringLiteral("/v1/board"),
                      FixtureBackend::Response::withStatus(200, "<html>maintenance</html>", "text/html"));
    controller->refresh();
    settle();
    EXPECT_TRUE(controller->isOffline());
    EXPECT_EQ(header.status()->offlineText(), QStringLiteral("Can't read scores \u00B7 updated 7:42 PM"));

    // clearOverrides restores the fixture answers, and the next good poll clears both the offline
    // flag and the header text.
    backend().clearOverrides();
    controller->refresh();
    settle();
    EXPECT_FALSE(controller->isOffline());
    EXPECT_TRUE(header.status()->offlineText().isEmpty());
}

// While the board's polls fail, whatever the fault, nothing on screen looks
// live: the badge stands still and dimmed, and the live cards' clocks lose
// the accent; the count and the scores are the last good poll's. The next
// good answer brings the live look back.
TEST_F(MainWindowControllerTest, WhilePollsFailTheBadgeAndTheLiveCardsLookOffline)
{
    HeaderBar header(*controller);
    header.show();
    AllBoardView board(&controller->allModel(), Qt::green, false, {}, {});
    board.resize(1000, 2000);
    board.show();
    controller->windowShown();
    settle();
    LiveBadge *badge = header.liveBadge();
    const int live = badge->count();
    ASSERT_GE(live, 1);
    const auto cards = [&board] { return board.findChildren<ScoreCard *>(); };
    ASSERT_FALSE(cards().isEmpty());
    const QString score = cards().first()->game().homeScore;

    // Three kinds of fault: an error status, a 200 whose HTML body cannot be read, and a dropped
    // connection. Each must give the same offline look.
    const std::pair<const char *, FixtureBackend::Response> faults[] = {
        {"server error", FixtureBackend::Response::withStatus(500)},
        {"HTML page", FixtureBackend::Response::withStatus(200, "<html><body>Bad gateway</body></html>", "text/html")},
        {"dropped connection", FixtureBackend::Response::drop()},
    };
    // Each case starts live, because the one before it ended with a good poll after
    // clearOverrides.
    for (const auto &[name, response] : faults) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(badge->isPulsing());
        backend().respond(QStringLiteral("/v1/board"), response);
        controller->refresh();
        settle();
        ASSERT_TRUE(controller->isOffline());
        EXPECT_TRUE(badge->isOffline());
        EXPECT_FALSE(badge->isPulsing());
        EXPECT_TRUE(badge->isVisible());
        EXPECT_EQ(badge->count(), live);
        ASSERT_FALSE(cards().isEmpty());
        for (ScoreCard *card : cards())
            EXPECT_TRUE(card->isOffline()) << card->game().id.toStdString();
        // The first card keeps the score from the last good poll.
        EXPECT_EQ(cards().first()->game().homeScore, score);

        backend().clearOverrides();
        controller->refresh();
        settle();
        EXPECT_FALSE(badge->isOffline());
        EXPECT_TRUE(badge->isPulsing());
        for (ScoreCard *card : cards())
            EXPECT_FALSE(card->isOffline()) << card->game().id.toStdString();
    }
}

// A quick poll would only flash the header's spinner; a slow one shows it.
// The delay ends when the test says, before or after the answer is in.
TEST_F(MainWindowControllerTest, TheSpinnerShowsOnlyForASlowPoll)
{
    HeaderBar header(*controller);
    ManualHolds holds;
    // The header's hold timer is replaced by ManualHolds, so the test itself decides when the
    // spinner delay ends.
    header.status()->setHoldTimer(holds.timer());
    header.show();
    controller->windowShown();
    settle();
    const struct
    {
        const char *name;
        bool delayEndsFirst;
    } cases[] = {{"the answer comes first", false}, {"the delay ends first", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that each refresh can be checked to start exactly one hold of
        // spinnerDelayMs.
        holds.started.clear();
        controller->refresh();
        ASSERT_EQ(holds.started.size(), 1) << "the poll starts the delay";
        EXPECT_EQ(holds.started.first().length, std::chrono::milliseconds(StatusSlot::spinnerDelayMs));
        EXPECT_FALSE(header.spinner()->isVisible());
        // When the delay ends first, the spinner shows while the poll is still out and hides once
        // it settles. When the answer comes first, the spinner never shows, not even when the
        // delay ends afterwards.
        if (c.delayEndsFirst) {
            holds.endNext();
            EXPECT_TRUE(header.spinner()->isVisible());
        }
        settle();
        if (!c.delayEndsFirst)
            holds.endNext();
        EXPECT_FALSE(header.spinner()->isVisible());
    }
}

TEST_F(MainWindowControllerTest, AnAccentChangePublishesItAndReloadsTheWidgets)
{
    // Changing to vice asks exactly one widget reload and publishes vice's colour.
    AccentSettings::instance().setAccentRaw(QStringLiteral("vice"));
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 1);
    EXPECT_EQ(readPublishedAccent(), AccentChoice(AccentChoice::vice).color());

    // Writing the same value again is no change.
    AccentSettings::instance().setAccentRaw(QStringLiteral("vice"));
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 1);

    // A name of no theme is published as lime.
    AccentSettings::instance().setAccentRaw(QStringLiteral("chartreuse"));
    EXPECT_EQ(readPublishedAccent(), AccentChoice(AccentChoice::lime).color());
}

// My Teams and the followed players' games must not wait for an unrelated
// reload to show a change; a refusal at the league's limit changes nothing.
TEST_F(MainWindowControllerTest, EverySavedChangeOfFavouritesOrFollowedPlayersReloadsTheWidgets)
{
    const TrackedPlayer player{QStringLiteral("4421"), QStringLiteral("J. Carter"), QStringLiteral("QB"),
                               QStringLiteral("NE"), QStringLiteral("17"), std::nullopt};
    // Each change is measured against the reload count taken just before it. The cases run in
    // order, so the unstar and unfollow cases undo the two before them.
    const struct
    {
        const char *name;
        std::function<void()> change;
        int reloads;
    } cases[] = {
        {"star a team", [] { toggleFavoriteTeam(QStringLiteral("21"), Sport::nfl); }, 1},
        {"unstar it", [] { toggleFavoriteTeam(QStringLiteral("21"), Sport::nfl); }, 1},
        {"follow a player", [&] { toggleTrackedPlayer(player); }, 1},
        {"unfollow him", [&] { toggleTrackedPlayer(player); }, 1},
        {"fill a league", [] { saveFavoriteTeams({{QStringLiteral("nhl"), {"1", "2", "3", "4", "5"}}}); }, 1},
        {"star one more there", [] { toggleFavoriteTeam(QStringLiteral("6"), Sport::nhl); }, 0},
    };
    // Once nhl is filled to its limit of 5 by saveFavoriteTeams, the sixth star is refused and
    // asks no reload.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const int before = WidgetCenter::reloadRequestsForTesting();
        c.change();
        EXPECT_EQ(WidgetCenter::reloadRequestsForTesting() - before, c.reloads);
    }
    // Saves no favourites, undoing the full nhl list the cases left behind.
    saveFavoriteTeams({});
}

// runStartupTasks followed by windowShown together ask two widget reloads and set the search
// warm-up going, which has not run yet when windowShown returns. A hide, runStartupTasks and a
// second show add two more reloads and a second warm-up, and applicationBecameActive adds one
// more, for 5 in all.
TEST_F(MainWindowControllerTest, StartupTasksRunOnEveryShow)
{
    int warmUps = 0;
    controller->setSearchWarmUp([&warmUps] { ++warmUps; });
    controller->runStartupTasks();
    controller->windowShown();
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 2);
    EXPECT_EQ(warmUps, 0);
    ASSERT_TRUE(waitUntil([&warmUps] { return warmUps == 1; }, std::chrono::seconds(30)));

    controller->windowHidden();
    controller->runStartupTasks();
    controller->windowShown();
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 4);
    ASSERT_TRUE(waitUntil([&warmUps] { return warmUps == 2; }, std::chrono::seconds(30)));
    controller->applicationBecameActive();
    EXPECT_EQ(WidgetCenter::reloadRequestsForTesting(), 5);
}

// Opening a player from a team page replaces the team sheet with a root player sheet, and opening
// a team from a player does the reverse. A coach chosen from search closes search and opens the
// coach as the root sheet.
TEST_F(MainWindowControllerTest, PagesOpenedFromPagesReplaceThem)
{
    const TeamTarget patriots = TeamTarget::make(Sport::nfl, QStringLiteral("17"), QStringLiteral("NE"), {}, {});
    const PlayerTarget player = PlayerTarget::make(Sport::nfl, QStringLiteral("4431452"), QStringLiteral("Drake Maye"));

    controller->openTeam(patriots);
    controller->openPlayerFromTeam(player);
    EXPECT_FALSE(controller->sheets().teamTarget.has_value());
    EXPECT_EQ(controller->sheets().rootPlayer->id, player.id);

    controller->openTeamFromPlayer(patriots);
    EXPECT_FALSE(controller->sheets().rootPlayer.has_value());
    EXPECT_EQ(controller->sheets().teamTarget->id, patriots.id);

    controller->setShowSearch(true);
    controller->openCoachFromSearch({QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")});
    EXPECT_FALSE(controller->sheets().showSearch);
    EXPECT_TRUE(controller->sheets().rootCoach.has_value());
}

TEST_F(MainWindowControllerTest, AStandingsRowOpensItsTeamInTheSelectedLeague)
{
    // The row carries only an id, abbreviation and name. The team it opens takes the selected
    // league, soccer, and its id gets the wc: prefix, so 481 becomes wc:481.
    TeamStanding row;
    row.teamID = QStringLiteral("481");
    row.abbr = QStringLiteral("USA");
    row.name = QStringLiteral("United States");
    controller->selectTab(AppTab::sport(Sport::soccer));
    controller->openTeamFromStanding(row);
    ASSERT_TRUE(controller->sheets().teamTarget.has_value());
    EXPECT_EQ(controller->sheets().teamTarget->id, QStringLiteral("wc:481"));
    EXPECT_EQ(controller->sheets().teamTarget->sport, Sport::soccer);
    EXPECT_EQ(controller->sheets().teamTarget->abbr, QStringLiteral("USA"));
}

// The calendar's warm-up waits until the first board had its turn.
TEST_F(MainWindowControllerTest, CalendarWarmUpWaitsForTheFirstBoard)
{
    ClientRequests requests;
    // shared() is one cache for the whole process, so it is reset here, so that this test does not
    // depend on what an earlier one loaded.
    CalendarCache::shared().resetForTesting();
    controller->windowShown();
    const QString calendar = QStringLiteral("/v1/calendar/");
    // Checks at a fifth of warmUpDelayMs that no calendar request has gone out yet, then waits
    // until one has.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(MainWindowController::warmUpDelayMs / 5),
                            [&] { return requests.madeUnder(calendar) == 0; }));
    EXPECT_TRUE(waitUntil([&] { return requests.madeUnder(calendar) > 0; }));
}

// Ctrl+R while the board's answer is still arriving starts no second request
// beside it, and is not lost: the board is asked again once the answer is
// in. Meanwhile the header waits on it rather than saying it is offline.
TEST_F(MainWindowControllerTest, RefreshWhileAPollIsInFlightAsksOnceItHasEnded)
{
    HeaderBar header(*controller);
    const struct
    {
        const char *name;
        AppTab tab;
        QString path;
    } cases[] = {
        {"Today", AppTab::live(), QStringLiteral("/v1/board")},
        {"a league", AppTab::sport(Sport::nhl), QStringLiteral("/v1/board?league=nhl")},
    };
    controller->windowShown();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        controller->selectTab(c.tab);
        settle();
        // Takes the document the backend would serve for this path and query, so the held answer
        // is the ordinary board and the poll ends as a good one.
        const std::optional<QByteArray> board = backend().servedDocument(QUrl(c.path).path(), QUrl(c.path).query());
        ASSERT_TRUE(board.has_value());
        backend().respond(c.path, FixtureBackend::Response::json(*board).heldBack(), 1);
        const ClientRequests requests;
        controller->refresh();
        // Waits until the first request has reached the backend and is held, so the two refreshes
        // that follow fall while it is in flight.
        ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1; }));
        controller->refresh();
        controller->refresh();
        EXPECT_EQ(requests.made(c.path), 1);
        EXPECT_TRUE(controller->isLoading());
        EXPECT_TRUE(header.status()->offlineText().isEmpty());

        ASSERT_EQ(backend().releaseHeld(), 1);
        // Releasing it answers the first request; the refresh kept while it was out then asks once
        // more, which makes 2.
        ASSERT_TRUE(requests.waitForAnswers(c.path, 2));
        EXPECT_EQ(requests.made(c.path), 2);
        settle();
        EXPECT_FALSE(controller->isOffline());
    }
}
