/*
 * Exercises the calendar windows (the CalendarView month view with its MonthGrid and DaySheet, and
 * the FootballWeekView week) against a fixture backend whose routes answer with JSON bodies built
 * by the helpers below. Each test pins the clock to a New York moment through the fixture's
 * ScopedClock, registers answers with backend().respond, opens a window and waits with waitUntil
 * for loading to end before checking. The shared CalendarCache and LogoCache outlive each window,
 * so tests reset them where a fresh read matters. Requests are counted through ClientRequests
 * objects, and a ClientRequests built later counts only the requests made after it. Failure modes
 * come from outages(): each is started with begin and ended with endOutage. Drawing is checked
 * either by counting paint events with PaintCounter or by recording drawn text with TextRecorder.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "CalendarCache.h"
#include "CalendarTexts.h"
#include "CalendarView.h"
#include "Clock.h"
#include "DaySheet.h"
#include "FavoritesStore.h"
#include "FootballWeekView.h"
#include "Outages.h"
#include "LogoCache.h"
#include "Network.h"
#include "PaintCounter.h"
#include "TextRecorder.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Every date made by local() is in this zone, so day keys such as "2026-09-18" and clock texts
// such as "1:10 PM" are New York wall-clock values.
const QTimeZone kNewYork("America/New_York");

// Hour and minute default to midnight, so local(2026, 9, 1) is the first instant of September in
// New York, which is the value month() is compared against.
QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), kNewYork);
}

// Builds a feed of copies games at date, each a minute after the one before, with away and home
// ids numbered by copy. For example, copies = 2 gives a second game at date + 60000 ms with ids
// "a1" and "h1". With copies = 0 the body is {"games":[]}.
QByteArray oneGame(const QDateTime &date, const char *away, const char *home, int copies = 1)
{
    QByteArray body = "{\"games\":[";
    for (int i = 0; i < copies; ++i) {
        // The comma goes only before copies after the first, so the array stays valid JSON. Each
        // arg call fills the lowest markers left: %1 the comma, %2 the epoch milliseconds, %3 and
        // %4 the abbreviations, and %5, used twice, the index.
        body += QStringLiteral(R"(%1{"date":%2,"awayAbbr":"%3","homeAbbr":"%4","awayId":"a%5","homeId":"h%5","state":"pre"})")
                    .arg(i ? "," : "")
                    .arg(date.toMSecsSinceEpoch() + i * 60000)
                    .arg(QString::fromUtf8(away), QString::fromUtf8(home))
                    .arg(i)
                    .toUtf8();
    }
    return body + "]}";
}

// One game with both teams' logos, served by the fixture backend.
QByteArray gameWithLogos(const QDateTime &date, const char *away, const char *home)
{
    // Ids equal the abbreviations and both logo paths lie under /img/, so each game served this
    // way adds two logo URLs for the windows to fetch.
    return QStringLiteral(R"({"games":[{"date":%1,"awayAbbr":"%2","homeAbbr":"%3","awayId":"%2","homeId":"%3",)"
                          R"("awayLogo":"/img/i/teamlogos/nfl/500/%2.png","homeLogo":"/img/i/teamlogos/nfl/500/%3.png",)"
                          R"("state":"pre"}]})")
        .arg(date.toMSecsSinceEpoch())
        .arg(QString::fromUtf8(away), QString::fromUtf8(home))
        .toUtf8();
}

// One game of the calendar feed at a moment of its play.
QByteArray playedGame(const QDateTime &start, const char *state, const char *away, const char *home,
                      const char *detail)
{
    // The teams are always DAL at PHI with ids 6 and 21. The away and home arguments fill the two
    // scores, state is the feed state such as "in" or "post", and detail is the clock text such as
    // "Top 3rd".
    return QStringLiteral(R"({"games":[{"date":%1,"awayAbbr":"DAL","homeAbbr":"PHI","awayId":"6","homeId":"21",)"
                          R"("state":"%2","awayScore":"%3","homeScore":"%4","detail":"%5"}]})")
        .arg(start.toMSecsSinceEpoch())
        .arg(QString::fromUtf8(state), QString::fromUtf8(away), QString::fromUtf8(home), QString::fromUtf8(detail))
        .toUtf8();
}

// Fixture for the calendar-window tests on top of BackendTest, adding a pinned clock, a request
// counter and helpers that open a month view.
class CalendarWindowsTest : public BackendTest
{
protected:
    // The base setup runs first so the backend exists. Emptying the shared cache and saving no
    // favourite teams then keeps months and favourites from leaking out of the previous test.
    void SetUp() override
    {
        BackendTest::SetUp();
        CalendarCache::shared().resetForTesting();
        saveFavoriteTeams({});
    }

    // Counts the requests the fixture's client has made under a path, such as every read of the
    // mlb range.
    int requestsTo(const QString &prefix) const { return client.madeUnder(prefix); }

    // Opens a month view at a fixed size with the given favourites and waits for its first load.
    // EXPECT_TRUE is used because gtest's ASSERT macros cannot appear in a function that returns a
    // value.
    std::unique_ptr<CalendarView> openCalendar(QMap<Sport, QStringList> favorites = {})
    {
        auto view = std::make_unique<CalendarView>(favorites);
        view->resize(1120, 920);
        view->show();
        EXPECT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        return view;
    }

    // 8 PM on 16 September 2026, a game of that evening on: the month opens
    // on MLB with today's day sheet open.
    struct OpenDay
    {
        // Owns the month view; the sheet below is a child of its window.
        std::unique_ptr<CalendarView> view;
        // Null when no DaySheet was found under the view's window, so callers assert on it before
        // use.
        DaySheet *sheet = nullptr;
    };
    // At 20:00, with the game of 19:05 under way at 2–1 in the Top 3rd, opens the month on its
    // default MLB selection and then opens today's day sheet. The sheet is looked up under the
    // top-level window rather than the view.
    OpenDay openTodaysSheet()
    {
        clock.emplace(local(2026, 9, 16, 20), kNewYork);
        backend().respond(mlbRange, Response::json(playedGame(todaysStart, "in", "2", "1", "Top 3rd")));
        OpenDay day{openCalendar()};
        day.view->openDay(QStringLiteral("2026-09-16"));
        day.sheet = day.view->window()->findChild<DaySheet *>();
        return day;
    }

    // Counts every request made in the test, since it is built with the fixture.
    const ClientRequests client;
    // Optional so that a test or loop case can emplace a new pinned moment; emplace destroys the
    // previous clock before building the next.
    std::optional<ScopedClock> clock;
    // Starts before the 20:00 clock of openTodaysSheet, which puts the served game in progress.
    const QDateTime todaysStart = local(2026, 9, 16, 19, 5);
    const QString mlbRange = QStringLiteral("/v1/calendar/range/mlb");
};

} // namespace

// Without favourites the view opens on a league, MLB, keyed by league, year and unpadded month
// ("mlb-2026-9"). With a favourite team it opens on the "myteams" selection instead.
TEST_F(CalendarWindowsTest, TheMonthOpensOnMyTeamsOnlyWithFavourites)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    backend().respond(QStringLiteral("/v1/calendar/range/mlb"), Response::json(oneGame(local(2026, 9, 18, 19, 5), "NYY", "BOS")));
    auto leagues = openCalendar();
    EXPECT_FALSE(leagues->myTeams());
    EXPECT_EQ(leagues->league(), Sport::mlb);
    EXPECT_EQ(leagues->selectionKey(), QStringLiteral("mlb-2026-9"));
    EXPECT_EQ(leagues->byDay().value("2026-09-18").size(), 1);

    // The favourite is both saved and passed to the view; the team route serves a game in October,
    // a month ahead of the clock.
    saveFavoriteTeams({{"nfl", {"21"}}});
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/21"), Response::json(oneGame(local(2026, 10, 4, 13), "DAL", "PHI")));
    auto mine = openCalendar({{Sport::nfl, {"21"}}});
    EXPECT_TRUE(mine->myTeams());
    EXPECT_EQ(mine->selectionKey(), QStringLiteral("myteams"));

    // Months of my teams come from the one map: no spinner, no request, at
    // once or by the time a timer started now fires.
    const int made = client.made();
    // Stepping to October needs no fetch because the team map already holds every month of that
    // team. The request count taken just before must still hold when lookWhenDue checks it 100 ms
    // later.
    mine->step(1);
    EXPECT_FALSE(mine->isLoading());
    EXPECT_EQ(mine->byDay().value("2026-10-04").size(), 1);
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return client.made() == made; }));
}

// Runs once per outage kind. September loads, then the October step fails while the outage lasts,
// September is still served from the cache, and October loads once the outage ends.
TEST_F(CalendarWindowsTest, AFailedMonthSaysSoOverTheGridKeepsLoadedMonthsAndLoadsAgainOnTheNextStep)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        // Resetting the cache per case makes each case read September afresh, so October cannot be
        // served from a month cached by an earlier case.
        CalendarCache::shared().resetForTesting();
        backend().respond(QStringLiteral("/v1/calendar/range/mlb"),
                          Response::json(oneGame(local(2026, 9, 18, 19, 5), "NYY", "BOS")));
        auto view = openCalendar();
        ASSERT_EQ(view->monthGames().size(), 1);
        EXPECT_FALSE(view->failureShown());

        // The outage starts after September is loaded, so only the step to October meets it.
        outage.begin(backend());
        view->step(1);
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        EXPECT_TRUE(view->failureShown()) << "a failed month is no month without games";
        // An answer that arrives but cannot be parsed gets the "read" title; every other outage
        // kind gets the "load" title.
        EXPECT_EQ(view->failureTitle(), outage.answerUnreadable ? QStringLiteral("Couldn't read the calendar")
                                                                : QStringLiteral("Couldn't load the calendar"));
        // Going back to September during the outage shows the cached month with no failure
        // message.
        view->step(-1);
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        EXPECT_FALSE(view->failureShown());
        EXPECT_EQ(view->monthGames().size(), 1) << "the month already loaded";

        // The next step after the outage ends tries October again. byDay still holds the September
        // game once October is shown, so it spans the months loaded so far.
        endOutage(backend());
        view->step(1);
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        EXPECT_FALSE(view->failureShown());
        EXPECT_EQ(view->month(), local(2026, 10, 1));
        EXPECT_EQ(view->byDay().value("2026-09-18").size(), 1);
    }
}

// Team 22 answers 502, so my teams shows team 21's game under a partial-failure title. Once team
// 22 answers, a step reads it again and both games sit in September.
TEST_F(CalendarWindowsTest, MyTeamsWithATeamThatFailedShowsTheRestAndLoadsAgainOnAStep)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    saveFavoriteTeams({{"nfl", {"21", "22"}}});
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/21"),
                      Response::json(oneGame(local(2026, 9, 20, 13), "DAL", "PHI")));
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/22"), Response::withStatus(502), 1);
    auto view = openCalendar({{Sport::nfl, {"21", "22"}}});
    EXPECT_TRUE(view->failureShown());
    EXPECT_EQ(view->failureTitle(), u"Some games couldn't be loaded");
    EXPECT_EQ(view->monthGames().size(), 1);

    // From here team 22 serves a game on 27 September, in the month already shown.
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/22"),
                      Response::json(oneGame(local(2026, 9, 27, 13), "NYG", "WSH")));
    // The step forward is what triggers the new read of the failed team, and the failure message
    // is gone once it ends.
    view->step(1);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_FALSE(view->failureShown());
    // Stepping back needs no load because both teams' maps are whole, and September now shows the
    // 20th and the 27th.
    view->step(-1);
    EXPECT_FALSE(view->isLoading()) << "a whole map serves every month";
    EXPECT_EQ(view->monthGames().size(), 2);
}

// The view cannot step before the clock's month, re-reads today's month on every return to it, and
// never re-reads a later month it has already loaded.
TEST_F(CalendarWindowsTest, MonthsBeforeTheCurrentOneCannotBeReachedAndVisitedLaterMonthsAreNotFetchedAgain)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    backend().respond(QStringLiteral("/v1/calendar/range/mlb"), Response::json("{\"games\":[]}"));
    auto view = openCalendar();
    EXPECT_FALSE(view->canStepBack());
    // A back step at the first reachable month is ignored and leaves the month at September.
    view->step(-1);
    EXPECT_EQ(view->month(), local(2026, 9, 1));

    view->step(1);
    EXPECT_TRUE(view->isLoading());
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    EXPECT_EQ(view->month(), local(2026, 10, 1));
    EXPECT_TRUE(view->canStepBack());
    // Two reads: September at open and October on the step.
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/range/mlb")), 2);

    view->step(-1);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    // The third read comes from returning to September, because games in the current month can
    // still change.
    EXPECT_EQ(requestsTo(QStringLiteral("/v1/calendar/range/mlb")), 3) << "the month of today is read again";
    EXPECT_FALSE(view->canStepBack());

    view->step(1);
    ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
    // October is still cached, so at 100 ms the count has stayed at 3.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100),
                            [&] { return requestsTo(QStringLiteral("/v1/calendar/range/mlb")) == 3; }))
        << "a later month cannot change";
}

// NFL answers after 400 ms and NBA at once. Picking NFL and then NBA must end on NBA, even after
// the late NFL answer arrives and is cached.
TEST_F(CalendarWindowsTest, OnlyTheLatestSelectionIsShown)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    const QDateTime day = local(2026, 9, 20, 13);
    backend().respond(QStringLiteral("/v1/calendar/range/mlb"), Response::json("{\"games\":[]}"));
    auto view = openCalendar();
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json(oneGame(day, "DAL", "PHI")).delayed(400));
    backend().respond(QStringLiteral("/v1/calendar/range/nba"), Response::json(oneGame(day, "NYK", "BOS")));

    view->selectLeague(Sport::nfl);
    view->selectLeague(Sport::nba);
    // Waits until the late NFL answer has both been requested and stored under "nfl-2026-9".
    // processEvents then runs anything it queued before the shown selection is checked.
    ASSERT_TRUE(waitUntil([&] { return requestsTo(QStringLiteral("/v1/calendar/range/nfl")) == 1
                                        && CalendarCache::shared().cached("nfl-2026-9").has_value(); }));
    QCoreApplication::processEvents();
    EXPECT_EQ(view->league(), Sport::nba);
    EXPECT_FALSE(view->isLoading());
    ASSERT_EQ(view->byDay().value("2026-09-20").size(), 1);
    EXPECT_EQ(view->byDay().value("2026-09-20").first().homeAbbr, QStringLiteral("BOS"));
}

// Ids are unique only within a league: following the NBA's team 2 says
// nothing about the NFL's team 2.
TEST_F(CalendarWindowsTest, TheStarMarksOnlyFavouritesOfTheGamesOwnLeague)
{
    // Each case is a game in its own league on its own day. It is starred only if one of its ids
    // is a favourite of that same league; NHL has no favourites, so its 2 and 12 are not.
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    const QMap<Sport, QStringList> favorites{{Sport::nba, {"2"}}, {Sport::nfl, {"12"}}};
    saveFavoriteTeams({{"nba", {"2"}}, {"nfl", {"12"}}});
    struct Case
    {
        Sport league;
        const char *away;
        const char *home;
        bool starred;
    };
    // The starred cases are NFL 9 at 12 (NFL favourite 12) and NBA 5 at 2 (NBA favourite 2). The
    // unstarred cases carry the other league's favourite id.
    const Case cases[] = {
        {Sport::nfl, "2", "7", false},
        {Sport::nfl, "9", "12", true},
        {Sport::nba, "12", "5", false},
        {Sport::nba, "5", "2", true},
        {Sport::nhl, "2", "12", false},
    };
    // Case i is dated i days after the 18th, so the five games land on five different days.
    const QDateTime first = local(2026, 9, 18, 19);
    QMap<Sport, QStringList> bodies;
    // Groups the games by league so each league's range route serves only its own games.
    for (qsizetype i = 0; i < qsizetype(std::size(cases)); ++i) {
        bodies[cases[i].league].append(
            QStringLiteral(R"({"date":%1,"awayAbbr":"A","homeAbbr":"H","awayId":"%2","homeId":"%3","state":"pre"})")
                .arg(first.addDays(i).toMSecsSinceEpoch())
                .arg(QString::fromUtf8(cases[i].away), QString::fromUtf8(cases[i].home)));
    }
    // rawValue supplies the route segment of each league, as in "/v1/calendar/range/nfl".
    for (auto it = bodies.cbegin(); it != bodies.cend(); ++it)
        backend().respond(QStringLiteral("/v1/calendar/range/") + it.key().rawValue(),
                          Response::json(("{\"games\":[" + it.value().join(',') + "]}").toUtf8()));
    // The favourite teams' own routes serve nothing, so the view, which opens on my teams, shows
    // no games until a league is picked.
    backend().respond(QStringLiteral("/v1/calendar/team/nba/2"), Response::json("{\"games\":[]}"));
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/12"), Response::json("{\"games\":[]}"));

    auto view = openCalendar(favorites);
    const MonthGrid *grid = view->findChild<MonthGrid *>();
    ASSERT_NE(grid, nullptr);
    // Switches to each case's league, waits for the load, and looks for the case's game on every
    // day of the month. found guards against a star check that silently never ran.
    for (const Case &c : cases) {
        view->selectLeague(c.league);
        ASSERT_TRUE(waitUntil([&] { return !view->isLoading(); }));
        bool found = false;
        for (const QList<CalendarGame> &games : view->byDay()) {
            for (const CalendarGame &game : games) {
                if (game.awayID == QLatin1String(c.away) && game.homeID == QLatin1String(c.home)) {
                    found = true;
                    EXPECT_EQ(grid->marksFavorite(game), c.starred)
                        << c.league.rawValue().toStdString() << ' ' << c.away << '@' << c.home;
                }
            }
        }
        EXPECT_TRUE(found) << c.away << '@' << c.home;
    }
}

TEST_F(CalendarWindowsTest, OnlyDaysWithGamesOpenTheirSheet)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    // Six games a minute apart from 19:05 on the 18th, and none on the 17th.
    backend().respond(QStringLiteral("/v1/calendar/range/mlb"), Response::json(oneGame(local(2026, 9, 18, 19, 5), "NYY", "BOS", 6)));
    auto view = openCalendar();
    MonthGrid *grid = view->findChild<MonthGrid *>();
    ASSERT_NE(grid, nullptr);

    // September 2026 starts on a Tuesday: the 17th is row 2, Thursday; the 18th is Friday.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 4).center().toPoint());
    // The 17th has no games, so clicking it opens no sheet.
    EXPECT_FALSE(view->sheetKey().has_value());
    // With columns numbered from Sunday as 0 and 1 September in row 0, the 13th to 19th form row
    // 2. So (2, 4) is the 17th and (2, 5) the 18th.
    QTest::mouseClick(grid, Qt::LeftButton, {}, grid->cellRect(2, 5).center().toPoint());
    ASSERT_EQ(view->sheetKey(), std::optional<QString>("2026-09-18"));
    auto *sheet = view->window()->findChild<DaySheet *>();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->list()->games().size(), 6);
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Friday, Sep 18"));

    // A close request from the sheet clears the view's open day.
    emit sheet->closeRequested();
    EXPECT_FALSE(view->sheetKey().has_value());
}

// A long day keeps every game: the list keeps its height and the sheet
// scrolls to the last one.
TEST_F(CalendarWindowsTest, ADaySheetOfTwelveGamesScrollsToItsLastGame)
{
    // Twelve games ten minutes apart, more than fit in a 440-pixel sheet, so the scroll bar must
    // show.
    QList<CalendarGame> games;
    for (int i = 0; i < 12; ++i) {
        CalendarGame game;
        game.date = local(2026, 9, 20, 13).addSecs(i * 600);
        game.awayAbbr = QStringLiteral("A%1").arg(i);
        game.homeAbbr = QStringLiteral("H%1").arg(i);
        game.state = QStringLiteral("pre");
        games.append(game);
    }
    // The sheet is built on its own with games set directly, without a month view or a backend.
    DaySheet sheet(QStringLiteral("2026-09-20"));
    sheet.setGames(games);
    sheet.resize(380, 440);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet, 30000));
    auto *scroll = sheet.findChild<QScrollArea *>();
    ASSERT_NE(scroll, nullptr);
    QScrollBar *bar = scroll->verticalScrollBar();
    EXPECT_TRUE(bar->isVisible());

    // After scrolling to the end, the last row's rectangle is mapped into viewport coordinates. It
    // must lie between the viewport's top and bottom, so no game is cut off the bottom.
    bar->setValue(bar->maximum());
    const QRectF last = sheet.list()->rowRect(11);
    const QRect shown(sheet.list()->mapTo(scroll->viewport(), last.topLeft().toPoint()), last.size().toSize());
    EXPECT_GE(shown.top(), 0);
    EXPECT_LE(shown.bottom(), scroll->viewport()->rect().bottom());
}

// A live status drawn right-aligned into a room narrower than itself loses
// its leading digits ("85–71" reads "B5–71") or runs into the home logo.
// The sheet opens as wide as its rows need, so every status is drawn whole,
// the quarter too ("DET @ MIN 13-16 · 10:38 - 4th"). Made as narrow as it
// goes, with the scroll bar of a full day, each score is still drawn whole,
// in its size and clear of the logos; the clock gives way.
TEST_F(CalendarWindowsTest, ADaySheetDrawsEveryLiveScoreWholeBesideTheLogos)
{
    // Live games with statuses of various widths, from "Halftime" to three-digit scores with
    // tenths of a second in overtime.
    const struct
    {
        const char *away;
        const char *home;
        const char *awayScore;
        const char *homeScore;
        const char *detail;
    } cases[] = {
        {"UNC", "DUKE", "85", "71", "1:41 - 2nd"},
        {"KC", "LV", "16", "16", "12:37 - 4th"},
        {"DET", "MIN", "13", "16", "10:38 - 4th"},
        {"GSW", "LAL", "105", "98", "14:19 - 3rd"},
        {"UCONN", "MARQ", "112", "108", "0:04.2 - 2nd OT"},
        {"SDSU", "UNLV", "101", "100", "End of 2nd Half"},
        {"NYK", "BOS", "98", "97", "0:32.1 - 4th"},
        {"IU", "PUR", "61", "64", "5:02 - 2nd"},
        {"KU", "BAY", "70", "68", "Halftime"},
        {"PHI", "MIA", "77", "80", "10:45 - 3rd"},
    };
    QList<CalendarGame> games;
    for (const auto &c : cases) {
        CalendarGame game;
        game.date = local(2026, 9, 20, 13);
        game.sport = Sport::ncaam;
        game.awayAbbr = QString::fromUtf8(c.away);
        game.homeAbbr = QString::fromUtf8(c.home);
        game.awayScore = QString::fromUtf8(c.awayScore);
        game.homeScore = QString::fromUtf8(c.homeScore);
        game.state = QStringLiteral("in");
        game.detail = QString::fromUtf8(c.detail);
        games.append(game);
    }
    DaySheet sheet(QStringLiteral("2026-09-20"));
    sheet.setGames(games);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet, 30000));
    DayGameList *list = sheet.list();
    // A full day scrolls: its scroll bar takes from the rows' width.
    ASSERT_TRUE(sheet.findChild<QScrollArea *>()->verticalScrollBar()->isVisible());
    // The first pass is at the width the sheet opened with, the second at leastWidth. The resize
    // is waited on because a window's size can change after the call returns, and processEvents
    // lets the list lay out again before drawing.
    for (const bool narrowest : {false, true}) {
        SCOPED_TRACE(narrowest ? "as narrow as it goes" : "as it opened");
        if (narrowest) {
            sheet.resize(DaySheet::leastWidth, sheet.height());
            ASSERT_TRUE(waitUntil([&] { return sheet.width() == DaySheet::leastWidth; }));
            QCoreApplication::processEvents();
        }
        // Records every text the list and its children draw, with its baseline, extent and font.
        TextRecorder recorder(list->size());
        list->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);

        int clocksCut = 0;
        for (qsizetype i = 0; i < games.size(); ++i) {
            // For each row, the text whose baseline falls in the row and that starts with the
            // score is the status, and the text equal to the row's teams text is the teams. A
            // later match overrides an earlier one.
            const StatusParts status = calendar::dayStatus(games.at(i));
            SCOPED_TRACE(status.text().toStdString());
            const QRectF rowRect = list->rowRect(i);
            const DayRowLayout row = list->rowLayout(i);
            const TextRecorder::Text *drawn = nullptr;
            const TextRecorder::Text *teams = nullptr;
            for (const TextRecorder::Text &t : recorder.texts()) {
                if (!rowRect.contains(t.baseline))
                    continue;
                if (t.text.startsWith(status.score))
                    drawn = &t;
                else if (t.text == row.teamsText)
                    teams = &t;
            }
            ASSERT_TRUE(drawn) << "the score is drawn whole";
            // The status may be the score alone or the score, the separator and some of the clock.
            // Any row not drawn as the full status counts as a cut clock.
            EXPECT_TRUE(drawn->text == status.score || drawn->text.startsWith(status.score + StatusParts::separator()))
                << drawn->text.toStdString();
            clocksCut += drawn->text == status.text() ? 0 : 1;
            // The score keeps its 13-pixel size, starts at or after the home logo's right edge and
            // ends inside the row. The teams text fits between the two logos.
            EXPECT_EQ(drawn->font.pixelSize(), 13);
            EXPECT_GE(drawn->left(), row.homeLogo.right());
            EXPECT_LE(drawn->right(), rowRect.right());
            ASSERT_TRUE(teams);
            EXPECT_GE(teams->left(), row.awayLogo.right());
            EXPECT_LE(teams->right(), row.homeLogo.left());
        }
        // At the opening width no clock is cut; at the narrowest width at least one must give way.
        if (narrowest)
            EXPECT_GT(clocksCut, 0) << "some clocks need more room than the sheet has";
        else
            EXPECT_EQ(clocksCut, 0) << "every status is whole";
    }
}

// The league's slot is narrow: a long league title is elided ("College…"),
// never cut mid-letter at the slot's edge; a short one is drawn whole.
TEST_F(CalendarWindowsTest, ADaySheetElidesALeagueTitleTooLongForItsSlot)
{
    // The two leagues listed first are expected to be elided and the last two drawn whole.
    const struct
    {
        Sport sport;
        bool whole;
    } cases[] = {
        {Sport::cbase, false},
        {Sport::soccer, false},
        {Sport::nfl, true},
        {Sport::mlb, true},
    };
    QList<CalendarGame> games;
    for (const auto &c : cases) {
        CalendarGame game;
        // Games are ten minutes apart, with abbreviations numbered by position so each row is
        // distinct.
        game.date = local(2026, 9, 20, 13).addSecs(games.size() * 600);
        game.sport = c.sport;
        game.awayAbbr = QStringLiteral("A%1").arg(games.size());
        game.homeAbbr = QStringLiteral("H%1").arg(games.size());
        game.state = QStringLiteral("pre");
        games.append(game);
    }
    DaySheet sheet(QStringLiteral("2026-09-20"));
    sheet.setGames(games);
    sheet.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet, 30000));
    DayGameList *list = sheet.list();
    TextRecorder recorder(list->size());
    list->render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);

    for (qsizetype i = 0; i < games.size(); ++i) {
        const QString title = games.at(i).sport.displayLabel();
        SCOPED_TRACE(title.toStdString());
        const DayRowLayout row = list->rowLayout(i);
        const TextRecorder::Text *drawn = nullptr;
        // Takes the last recorded text in row i that starts left of the league slot's right edge
        // as the drawn league title.
        for (const TextRecorder::Text &t : recorder.texts()) {
            if (list->rowRect(i).contains(t.baseline) && t.left() < row.league.right())
                drawn = &t;
        }
        ASSERT_TRUE(drawn);
        // The half-pixel margin allows for fractional text extents at the slot's edge.
        EXPECT_LE(drawn->right(), row.league.right() + 0.5) << drawn->text.toStdString();
        if (cases[i].whole) {
            EXPECT_EQ(drawn->text, title);
        } else {
            // An elided title ends with the horizontal ellipsis character, and what precedes it is
            // a prefix of the full label, so no letter is cut.
            EXPECT_TRUE(drawn->text.endsWith(QChar(0x2026))) << drawn->text.toStdString();
            EXPECT_TRUE(title.startsWith(drawn->text.chopped(1))) << drawn->text.toStdString();
        }
    }
}

TEST_F(CalendarWindowsTest, FootballWeekStartsOnItsTuesdayAndNeverGoesBack)
{
    // The week reads both the NFL and the college football ranges, so both routes need an answer.
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json("{\"games\":[]}"));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json("{\"games\":[]}"));
    // On Monday the 21st the week began on Tuesday the 15th; on Tuesday the 22nd it begins that
    // same day.
    const struct
    {
        QDateTime now;
        QDateTime start;
    } cases[] = {
        {local(2026, 9, 21, 9), local(2026, 9, 15)}, // Monday: six days back
        {local(2026, 9, 22, 9), local(2026, 9, 22)}, // Tuesday: today
    };
    for (const auto &c : cases) {
        clock.emplace(c.now, kNewYork);
        // Built inside the loop so each case's view is destroyed before the next clock is
        // emplaced.
        FootballWeekView view;
        view.resize(640, 720);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return !view.isLoading(); }));
        EXPECT_EQ(view.weekStart(), c.start);
        EXPECT_FALSE(view.canShiftBack());
        // A back step at the earliest week is ignored, so the start is unchanged after the queued
        // events run.
        view.shiftWeek(-1);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.weekStart(), c.start);
    }
}

// Wednesday the 16th sits in the week of the 15th. NFL answers take 1500 ms, so the prefetch of
// the next week is still pending when both forward clicks land.
TEST_F(CalendarWindowsTest, TwoQuickStepsMoveOneWeekAndTheNextWeekIsPrefetched)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json("{\"games\":[]}").delayed(1500));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json("{\"games\":[]}"));
    FootballWeekView view;
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.isLoading(); }));
    // Showing the week started fetching the next one; both clicks land
    // before it arrives, so both aim at the same week.
    ASSERT_FALSE(CalendarCache::shared().cached("football-2026-09-22").has_value());
    int shown = 0;
    QObject::connect(&view, &FootballWeekView::weekShown, [&shown] { ++shown; });
    view.shiftWeek(1);
    view.shiftWeek(1);
    // One weekShown per click, and the start is the 22nd. Week cache keys use the zero-padded
    // start date, unlike month keys.
    ASSERT_TRUE(waitUntil([&] { return shown == 2; }));
    EXPECT_EQ(view.weekStart(), local(2026, 9, 22));
    EXPECT_TRUE(view.canShiftBack());
    // Showing the week of the 22nd starts a prefetch of the 29th, which ends up in the cache.
    ASSERT_TRUE(waitUntil([] { return CalendarCache::shared().cached("football-2026-09-29").has_value(); }));

    // Going back returns to the week of the 15th, where further back steps are refused again.
    view.shiftWeek(-1);
    ASSERT_TRUE(waitUntil([&] { return shown == 3; }));
    EXPECT_EQ(view.weekStart(), local(2026, 9, 15));
    EXPECT_FALSE(view.canShiftBack());
}

// The start-up warm-up fetches the logos the calendar windows will draw, so
// that opening them asks for none.
TEST_F(CalendarWindowsTest, WindowsOpenedAfterTheWarmUpAskForNoLogo)
{
    // The team route serves dal at phi and the NFL range serves nyg at wsh, so the warm-up fetches
    // four logos in all.
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    saveFavoriteTeams({{"nfl", {"21"}}});
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/21"), Response::json(gameWithLogos(local(2026, 9, 20, 13), "dal", "phi")));
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json(gameWithLogos(local(2026, 9, 20, 16), "nyg", "wsh")));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json("{\"games\":[]}"));
    // Both logo caches are emptied before the warm-up so it fetches every logo itself.
    LogoCache::shared().clearForTesting();
    removeSharedUrlCacheForTesting();
    runTask(CalendarCache::shared().preloadMyTeams());
    runTask(CalendarCache::shared().preloadFootballWeek());
    ASSERT_EQ(requestsTo(QStringLiteral("/img/")), 4);

    // Opens the week and my-teams month, then grab paints each window. Posted events are then
    // delivered so any logo load a paint asked for is started before counting.
    const auto openBoth = [this] {
        auto week = std::make_unique<FootballWeekView>();
        week->resize(640, 720);
        week->show();
        EXPECT_TRUE(waitUntil([&] { return !week->isLoading(); }));
        auto month = openCalendar({{Sport::nfl, {"21"}}});
        week->grab();
        month->grab();
        // Loads start after the frame that asked for them.
        QCoreApplication::sendPostedEvents();
    };
    const QString images = QStringLiteral("/img/");
    // Built after the warm-up, so it counts only requests made by opening the windows.
    const ClientRequests cached;
    openBoth();
    EXPECT_EQ(cached.madeUnder(images), 0);

    // The same windows without the warm-up's logos ask for all four.
    LogoCache::shared().clearForTesting();
    removeSharedUrlCacheForTesting();
    const ClientRequests uncached;
    openBoth();
    EXPECT_EQ(uncached.madeUnder(images), 4);
}

// The week was stored by the start-up warm-up while its game was on; an hour
// later the window shows how the game stands now, follows it while open, and
// when a read fails keeps the final it had, saying how old it is.
TEST_F(CalendarWindowsTest, TheWeekOfTodayFollowsItsGameAndKeepsItWithItsAgeWhenAReadFails)
{
    // At 12:00 the warm-up stores the week with the game at 17–14. By 12:40 the feed reads 20–14,
    // and the window must show the new score rather than the stored one.
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    const QDateTime kickoff = local(2026, 9, 16, 9, 30);
    const QString nfl = QStringLiteral("/v1/calendar/range/nfl");
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json("{\"games\":[]}"));
    backend().respond(nfl, Response::json(playedGame(kickoff, "in", "17", "14", "2:44 - 4th")));
    runTask(CalendarCache::shared().preloadFootballWeek());

    clock->set(local(2026, 9, 16, 12, 40));
    backend().respond(nfl, Response::json(playedGame(kickoff, "in", "20", "14", "2:02 - 4th")));
    FootballWeekView view;
    view.resize(640, 720);
    int shown = 0;
    QObject::connect(&view, &FootballWeekView::weekShown, [&shown] { ++shown; });
    const auto status = [&view] { return calendar::weekStatus(view.byDay().value("2026-09-16").value(0)).text(); };
    view.show();
    // The re-read timer runs once per minute as soon as the window is shown, before the first read
    // ends.
    EXPECT_TRUE(view.rereadTimer()->isActive());
    EXPECT_EQ(view.rereadTimer()->interval(), 60000);
    ASSERT_TRUE(waitUntil([&] { return shown == 1; }));
    // The status joins the score, an en dash between the two numbers, a middle dot and the clock.
    EXPECT_EQ(status(), u"20\u201314 \u00B7 2:02 - 4th");

    clock->set(local(2026, 9, 16, 13, 10));
    // At 13:10 the game is final; re-reading shows "F" and the score, with no offline note.
    backend().respond(nfl, Response::json(playedGame(kickoff, "post", "27", "14", "Final")));
    view.reread();
    ASSERT_TRUE(waitUntil([&] { return shown == 2; }));
    EXPECT_EQ(status(), u"F 27\u201314");
    EXPECT_TRUE(view.offlineStatus().isEmpty());

    // For each outage a re-read fails but still emits weekShown. The final stays shown, and the
    // note names the outage with the time of the last good read, 13:10, shown as 1:10 PM.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        const int before = shown;
        view.reread();
        ASSERT_TRUE(waitUntil([&] { return shown == before + 1; }));
        EXPECT_EQ(status(), u"F 27\u201314");
        EXPECT_EQ(view.offlineStatus(), QString::fromUtf8(outage.named) + QStringLiteral(" \u00B7 updated 1:10 PM"));

        // A good read after the outage clears the note before the next case.
        endOutage(backend());
        view.reread();
        ASSERT_TRUE(waitUntil([&] { return shown == before + 2; }));
        EXPECT_TRUE(view.offlineStatus().isEmpty());
    }
    // Hiding the window stops the minute's re-read.
    view.hide();
    EXPECT_FALSE(view.rereadTimer()->isActive());
}

// A week that was never read says so on its days rather than "No games".
TEST_F(CalendarWindowsTest, AWeekThatCouldNotBeReadIsNoWeekWithoutGames)
{
    clock.emplace(local(2026, 9, 16, 12), kNewYork);
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json("{\"games\":[]}"));
    // The NFL range fails with HTTP 502 on the first read, so there is no stored week to fall back
    // on.
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::withStatus(502));
    FootballWeekView view;
    view.show();
    ASSERT_TRUE(waitUntil([&] { return !view.isLoading(); }));
    EXPECT_EQ(view.offlineStatus(), u"Server error (HTTP 502)");
    // The list is marked unknown rather than shown as a week with no games.
    EXPECT_TRUE(view.findChild<FootballWeekList *>()->isUnknown());

    backend().respond(QStringLiteral("/v1/calendar/range/nfl"), Response::json("{\"games\":[]}"));
    bool shown = false;
    QObject::connect(&view, &FootballWeekView::weekShown, [&shown] { shown = true; });
    // A successful re-read clears both the offline note and the unknown mark.
    view.reread();
    ASSERT_TRUE(waitUntil([&] { return shown; }));
    EXPECT_TRUE(view.offlineStatus().isEmpty());
    EXPECT_FALSE(view.findChild<FootballWeekList *>()->isUnknown());
}

// The day sheet of today is read from the month, which is read again while
// shown: both follow the game, and keep it with its age through an outage.
TEST_F(CalendarWindowsTest, TheDaySheetOfTodayFollowsItsGameAndKeepsItWithItsAgeWhenAReadFails)
{
    // The sheet takes its games from the month, so re-reading the month updates the open sheet.
    auto [view, sheet] = openTodaysSheet();
    EXPECT_TRUE(view->rereadTimer()->isActive());
    ASSERT_NE(sheet, nullptr);
    const auto status = [sheet] { return calendar::dayStatus(sheet->list()->games().value(0)).text(); };
    EXPECT_EQ(status(), u"2\u20131 \u00B7 Top 3rd");

    int loads = 0;
    // loaded fires on every re-read, failed ones included, which is what lets the outage loop wait
    // on it.
    QObject::connect(view.get(), &CalendarView::loaded, [&loads] { ++loads; });
    // At 20:30 the game stands 4–1 in the Bot 5th; the re-read must bring that into the sheet.
    clock->set(local(2026, 9, 16, 20, 30));
    backend().respond(mlbRange, Response::json(playedGame(todaysStart, "in", "4", "1", "Bot 5th")));
    view->reread();
    ASSERT_TRUE(waitUntil([&] { return loads == 1; }));
    EXPECT_EQ(status(), u"4\u20131 \u00B7 Bot 5th");

    // During each outage the sheet keeps 4–1 and shows the outage with the last good read's time,
    // 8:30 PM. The view shows the same note and no failure message because its month is kept
    // whole.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        const int before = loads;
        view->reread();
        ASSERT_TRUE(waitUntil([&] { return loads == before + 1; }));
        EXPECT_EQ(status(), u"4\u20131 \u00B7 Bot 5th");
        EXPECT_EQ(sheet->offlineStatus(), QString::fromUtf8(outage.named) + QStringLiteral(" \u00B7 updated 8:30 PM"));
        EXPECT_EQ(view->offlineStatus(), sheet->offlineStatus());
        EXPECT_FALSE(view->failureShown()) << "the month it had stands whole";

        // After the outage a good re-read clears the sheet's note before the next case.
        endOutage(backend());
        view->reread();
        ASSERT_TRUE(waitUntil([&] { return loads == before + 2; }));
        EXPECT_TRUE(sheet->offlineStatus().isEmpty());
    }
}

// The minute's re-read mostly brings the month as it was: the grid and the
// open day sheet stay as painted. A changed game repaints both.
TEST_F(CalendarWindowsTest, AReadAgainThatBringsTheSameGamesPaintsNothing)
{
    auto [view, sheet] = openTodaysSheet();
    auto *grid = view->findChild<MonthGrid *>();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(sheet, nullptr);
    // Both windows must be exposed so that paints can happen and be counted.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 30000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet, 30000));

    int loads = 0;
    QObject::connect(view.get(), &CalendarView::loaded, [&loads] { ++loads; });
    PaintCounter counter;
    // Runs one re-read and every paint it asked for.
    const auto readAgain = [&] {
        QCoreApplication::sendPostedEvents();
        counter.paints.clear();
        const int before = loads;
        view->reread();
        EXPECT_TRUE(waitUntil([&] { return loads == before + 1; }));
        QCoreApplication::sendPostedEvents();
    };
    // The counter sees the events of every widget in the application.
    qApp->installEventFilter(&counter);

    // The first re-read serves the same answer that openTodaysSheet registered, so neither the
    // grid nor the sheet's list may paint.
    readAgain();
    EXPECT_EQ(counter.paints.value(grid), 0);
    EXPECT_EQ(counter.paints.value(sheet->list()), 0);

    // A changed score must repaint both the grid and the open sheet's list.
    backend().respond(mlbRange, Response::json(playedGame(todaysStart, "in", "4", "1", "Bot 5th")));
    readAgain();
    EXPECT_GT(counter.paints.value(grid), 0);
    EXPECT_GT(counter.paints.value(sheet->list()), 0);
    qApp->removeEventFilter(&counter);
}

// A re-read that brings the same games paints nothing, but when the day has
// turned the month's ring of today and the week's "TODAY" move to the new
// day: the windows, open across midnight, repaint.
TEST_F(CalendarWindowsTest, TheDayTurningRepaintsTodayThoughTheGamesStayTheSame)
{
    // At 23:59 on the 16th the month and the week are opened with games that stay the same
    // throughout.
    clock.emplace(local(2026, 9, 16, 23, 59), kNewYork);
    backend().respond(mlbRange, Response::json(oneGame(local(2026, 9, 18, 19, 5), "NYY", "BOS")));
    backend().respond(QStringLiteral("/v1/calendar/range/nfl"),
                      Response::json(oneGame(local(2026, 9, 20, 13), "DAL", "PHI")));
    backend().respond(QStringLiteral("/v1/calendar/range/cfb"), Response::json("{\"games\":[]}"));
    auto month = openCalendar();
    int monthReads = 0;
    QObject::connect(month.get(), &CalendarView::loaded, [&monthReads] { ++monthReads; });
    FootballWeekView week;
    week.resize(640, 720);
    int weekReads = 0;
    QObject::connect(&week, &FootballWeekView::weekShown, [&weekReads] { ++weekReads; });
    week.show();
    ASSERT_TRUE(waitUntil([&] { return weekReads == 1; }));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(month.get(), 30000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&week, 30000));
    auto *grid = month->findChild<MonthGrid *>();
    auto *days = week.findChild<FootballWeekList *>();
    ASSERT_NE(grid, nullptr);
    ASSERT_NE(days, nullptr);

    PaintCounter counter;
    // Reads both windows again and runs every paint it asked for.
    const auto readAgain = [&] {
        QCoreApplication::sendPostedEvents();
        counter.paints.clear();
        const int monthBefore = monthReads;
        const int weekBefore = weekReads;
        month->reread();
        week.reread();
        EXPECT_TRUE(waitUntil([&] { return monthReads == monthBefore + 1 && weekReads == weekBefore + 1; }));
        QCoreApplication::sendPostedEvents();
    };
    qApp->installEventFilter(&counter);
    // With the same games and the same day, neither window paints.
    readAgain();
    EXPECT_EQ(counter.paints.value(grid), 0);
    EXPECT_EQ(counter.paints.value(days), 0);

    // Two minutes later the day is the 17th. The same games must still repaint both windows,
    // because the month's mark of today and the week's "TODAY" move.
    clock->set(local(2026, 9, 17, 0, 1));
    readAgain();
    EXPECT_GT(counter.paints.value(grid), 0) << "the ring moves to the 17th";
    EXPECT_GT(counter.paints.value(days), 0) << "TODAY moves to Thursday";
    qApp->removeEventFilter(&counter);
}
