/*
 * Drives the menu bar popup, MenuBarView, against the BackendTest server. Once shown, it polls
 * either the all-leagues model or the selected league's model, and fills a card grid, golf rows,
 * an empty face or a failure face according to listState(). The fixture removes the two stored
 * look settings before building each view. It counts board requests through a ClientRequests that
 * tests re-create with emplace() to count afresh. Further tests cover outages, persisted dark and
 * expanded settings including a full disk, tab titles, placement on screen, opening the main
 * window, and refresh while an answer is held back.
 */
#include "MenuBarView.h"

#include "AdaptiveGrid.h"
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "FullDisk.h"
#include "GolfDocs.h"
#include "MBGameCard.h"
#include "MBGolfRow.h"
#include "MBTabStyle.h"
#include "Outages.h"
#include "SettingsOnDisk.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

// Path of the all-leagues board; a single league's board adds "?league=..." to it, as
// boardRequests() builds.
const QString allBoard = QStringLiteral("/v1/board");

// Mid-June 2026: inside the World Cup window, baseball in season.
const QDateTime june(QDate(2026, 6, 15), QTime(16, 0), QTimeZone::utc());

class MenuBarViewTest : public BackendTest
{
protected:
    // Clears menuBarExpanded and menuBarDark so each view starts collapsed and not dark, whatever
    // an earlier test stored.
    void SetUp() override
    {
        BackendTest::SetUp();
        QSettings().remove(QStringLiteral("menuBarExpanded"));
        QSettings().remove(QStringLiteral("menuBarDark"));
        view = std::make_unique<MenuBarView>();
    }
    // Destroys the view before the backend's teardown, the reverse of the order in SetUp.
    void TearDown() override
    {
        view.reset();
        BackendTest::TearDown();
    }

    // Waits up to 30 s for the window to be exposed. An ASSERT inside a void helper returns only
    // from the helper, so the calling test carries on after a failure here.
    void show()
    {
        view->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get(), 30000));
    }
    // True once neither model is loading and the list has left the loading state. The list can
    // follow the model a turn later than the load ends, so both conditions are checked.
    bool settled()
    {
        return waitUntil([&] {
            return !view->model().isLoading() && !view->allModel().isLoading()
                && view->listState() != MenuBarView::ListState::loading;
        });
    }
    // Number of models whose poll timer is running: 0 while hidden, and tests expect it never to
    // exceed 1.
    int polling()
    {
        return int(view->model().timer()->isActive()) + int(view->allModel().timer()->isActive());
    }
    // Requests for the board of every league, or with `query` one league's,
    // since the client's last emplace().
    int boardRequests(const QString &query = {}) const
    {
        // Counts requests to exactly this path. For example, query "league=nba" counts
        // "/v1/board?league=nba", while an empty query counts only the plain all-leagues path.
        return client->madeExactly(query.isEmpty() ? allBoard : allBoard + QLatin1Char('?') + query);
    }

    std::unique_ptr<MenuBarView> view;
    // Built in place so that a test can call emplace() to drop the old count and count only the
    // requests made after that point.
    std::optional<ClientRequests> client{std::in_place};
};

} // namespace

// Nothing polls before the view is shown. After show, the LIVE tab (no sport) polls all leagues
// and shows one card per game in two columns, with the list at listHeight.
TEST_F(MenuBarViewTest, FirstShowPollsAllLeaguesAndFillsTheGrid)
{
    EXPECT_EQ(polling(), 0);
    show();
    EXPECT_FALSE(view->selectedSport().has_value());
    EXPECT_TRUE(view->allModel().timer()->isActive());
    EXPECT_EQ(view->listState(), MenuBarView::ListState::loading);
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->listState(), MenuBarView::ListState::games);
    EXPECT_EQ(view->grid()->count(), view->allModel().games().size());
    EXPECT_GT(view->liveGameCount(), 0);
    EXPECT_EQ(view->grid()->columnCount(), 2);
    // Ids carry the league, so equal game ids of two leagues both show.
    EXPECT_TRUE(view->grid()->ids().first().contains(QLatin1Char('-')));
    EXPECT_EQ(view->listArea()->height(), MenuBarView::listHeight);
}

// Walks the grid's ids two at a time, as the left and right cards of one row. Each pair must share
// a top edge, and at least one pair must differ in height, or the level check would prove nothing.
TEST_F(MenuBarViewTest, CardsOfOneRowStartLevel)
{
    show();
    ASSERT_TRUE(settled());
    ASSERT_EQ(view->grid()->columnCount(), 2);
    const QStringList ids = view->grid()->ids();
    bool unequal = false;
    for (qsizetype i = 0; i + 1 < ids.size(); i += 2) {
        const QRect left = view->grid()->widget(ids[i])->geometry();
        const QRect right = view->grid()->widget(ids[i + 1])->geometry();
        unequal = unequal || left.height() != right.height();
        EXPECT_EQ(left.top(), right.top()) << ids[i].toStdString() << " beside " << ids[i + 1].toStdString();
    }
    EXPECT_TRUE(unequal) << "the day's board has a row of cards of unequal heights";
}

// Switching between a league and LIVE hands polling from one model to the other, and hiding the
// view stops both.
TEST_F(MenuBarViewTest, NeverMoreThanOneModelPollsAndHidingStopsBoth)
{
    show();
    ASSERT_TRUE(settled());
    view->selectSport(Sport::nba);
    EXPECT_TRUE(view->model().timer()->isActive());
    EXPECT_EQ(polling(), 1);
    view->selectSport(std::nullopt);
    EXPECT_TRUE(view->allModel().timer()->isActive());
    EXPECT_EQ(polling(), 1);
    view->selectSport(Sport::nhl);
    EXPECT_EQ(polling(), 1);
    ASSERT_TRUE(settled());

    view->hide();
    EXPECT_EQ(polling(), 0);
}

// A view hidden on the NBA tab and shown again polls only that league. After the fresh count there
// is one league request and no all-leagues request.
TEST_F(MenuBarViewTest, ShownAgainOnALeagueTabThatLeaguePolls)
{
    show();
    view->selectSport(Sport::nba);
    ASSERT_TRUE(settled());
    view->hide();
    client.emplace();

    show();
    EXPECT_TRUE(view->model().timer()->isActive());
    EXPECT_EQ(polling(), 1);
    ASSERT_TRUE(settled());
    EXPECT_EQ(boardRequests(QStringLiteral("league=nba")), 1);
    EXPECT_EQ(boardRequests(), 0);
    EXPECT_EQ(view->listState(), MenuBarView::ListState::games);
}

// Selecting the already selected league empties the grid and returns to loading at once. The 300
// ms delay on the answer keeps that state visible for the checks made before settled().
TEST_F(MenuBarViewTest, ClickingTheSelectedLeagueEmptiesAndFetchesAgain)
{
    show();
    view->selectSport(Sport::nba);
    ASSERT_TRUE(settled());
    ASSERT_GT(view->grid()->count(), 0);
    backend().respond(QStringLiteral("/v1/board?league=nba"),
                      Response::json(readFixture(QStringLiteral("v1/board@league=nba.json"))).delayed(300));
    client.emplace();

    view->selectSport(Sport::nba);
    EXPECT_EQ(view->listState(), MenuBarView::ListState::loading);
    EXPECT_EQ(view->grid()->count(), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(boardRequests(QStringLiteral("league=nba")), 1);
    EXPECT_GT(view->grid()->count(), 0);
}

// Refresh fetches once for the current model without restarting its timer, as the unchanged
// timerId shows. On LIVE, refreshNow() does the same for the all-leagues model, and the league
// model stays stopped.
TEST_F(MenuBarViewTest, RefreshFetchesOnceAndTouchesNoTimer)
{
    show();
    view->selectSport(Sport::nba);
    ASSERT_TRUE(settled());
    const int timerId = view->model().timer()->timerId();
    client.emplace();

    // headerButton(0) is the Refresh button, as its tooltip in a later test confirms.
    view->headerButton(0)->click();
    ASSERT_TRUE(waitUntil([&] { return boardRequests(QStringLiteral("league=nba")) == 1; }));
    ASSERT_TRUE(settled());
    EXPECT_EQ(boardRequests(QStringLiteral("league=nba")), 1);
    EXPECT_EQ(view->model().timer()->timerId(), timerId);
    EXPECT_EQ(polling(), 1);

    view->selectSport(std::nullopt);
    ASSERT_TRUE(settled());
    const int allTimerId = view->allModel().timer()->timerId();
    client.emplace();
    view->refreshNow();
    ASSERT_TRUE(waitUntil([&] { return boardRequests() == 1; }));
    EXPECT_EQ(view->allModel().timer()->timerId(), allTimerId);
    EXPECT_FALSE(view->model().timer()->isActive());
}

// On the PGA tab the list holds one golf row per player in the model, and the first row shows the
// model's first player.
TEST_F(MenuBarViewTest, GolfTabListsEveryPlayer)
{
    show();
    view->selectSport(Sport::pga);
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->listState(), MenuBarView::ListState::golf);
    ASSERT_FALSE(view->model().golfPlayers().isEmpty());
    EXPECT_EQ(view->golfRows().size(), view->model().golfPlayers().size());
    EXPECT_EQ(view->golfRows().first()->player().id, view->model().golfPlayers().first().id);
}

TEST_F(MenuBarViewTest, GolfRowsStayThroughAPoll)
{
    // The feed carries the players' ids on the competitors only.
    backend().respondWithSequence(
        QStringLiteral("/api/up/apis/site/v2/sports/golf/pga/scoreboard"),
        {golfDocument({{"9478", "T. Vance", "-4", {18, 18, 6}}, {"9502", "L. Ekdahl", "-3", {18, 18, 5}}}),
         golfDocument({{"9478", "T. Vance", "-5", {18, 18, 7}}, {"9502", "L. Ekdahl", "-3", {18, 18, 6}}})});
    // The first fetch gets the first document and the refresh gets the second, in which T. Vance
    // moves from -4 to -5; the wait below relies on that order.
    show();
    view->selectSport(Sport::pga);
    ASSERT_TRUE(settled());
    const QList<MBGolfRow *> rows = view->golfRows();
    ASSERT_EQ(rows.size(), 2);

    view->refreshNow();
    ASSERT_TRUE(waitUntil([&] {
        const QList<MBGolfRow *> shown = view->golfRows();
        return !shown.isEmpty() && shown.first()->player().score == QLatin1String("-5");
    }));
    // The refresh updates the same row widgets instead of building new ones, so the list of row
    // pointers is unchanged.
    EXPECT_EQ(view->golfRows(), rows);
}

// A 503 on first load shows the failure face with the status named in the header. Once the backend
// answers normally again, a league with no live games shows the empty face and clears the marker.
TEST_F(MenuBarViewTest, AFailedAnswerIsNoDayWithoutGames)
{
    backend().respond(allBoard, Response::withStatus(503));
    show();
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->listState(), MenuBarView::ListState::failed);
    EXPECT_EQ(view->offlineMarker(), u"Server error (HTTP 503)");

    // Answered again, a tab without live games is a quiet day, not a failure.
    backend().clearOverrides();
    view->selectSport(Sport::cfb);   // the fixture board has no live college game
    ASSERT_TRUE(settled());
    EXPECT_EQ(view->listState(), MenuBarView::ListState::empty);
    EXPECT_TRUE(view->offlineMarker().isEmpty());
}

// The popup is narrower than the main window: its failure face must still
// show its whole sentence, and the header says what failed.
TEST_F(MenuBarViewTest, AFailureFaceShowsItsWholeSentenceAndTheHeaderSaysWhatFailed)
{
    const struct
    {
        const char *name;
        Response answer;
        const char *sentence;
        const char *marker;
    } cases[] = {
        {"no answer", Response::drop(), "Check your connection. Orvanta tries again every 15 seconds.", "Offline"},
        {"an error status", Response::withStatus(503),
         "The server answered with an error. Orvanta tries again every 15 seconds.", "Server error (HTTP 503)"},
        {"an answer that cannot be read", Response::withStatus(200, "<html><body>Busy</body></html>", "text/html"),
         "The server's answer could not be read. Orvanta tries again every 15 seconds.", "Can't read scores"},
    };
    // Each case builds a new view, so it has no kept list and must show the failure face.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().respond(allBoard, c.answer);
        view = std::make_unique<MenuBarView>();
        show();
        ASSERT_TRUE(settled());
        ASSERT_EQ(view->listState(), MenuBarView::ListState::failed);
        EXPECT_EQ(view->offlineMarker(), QLatin1String(c.marker));

        // Finds a visible label whose text is exactly the expected sentence; if several match, the
        // last one wins.
        const QLabel *shown = nullptr;
        for (const QLabel *label : view->findChildren<QLabel *>()) {
            if (label->isVisibleTo(view.get()) && label->text() == QLatin1String(c.sentence))
                shown = label;
        }
        ASSERT_TRUE(shown);
        // Laid out as the label draws it, the sentence fits the label, and
        // the label lies within the popup.
        const int flags = int(shown->alignment()) | (shown->wordWrap() ? Qt::TextWordWrap : 0);
        const QRect room = shown->contentsRect();
        const QRect needed = QFontMetrics(shown->font()).boundingRect(room, flags, shown->text());
        EXPECT_TRUE(room.contains(needed)) << "needs " << needed.width() << "x" << needed.height() << ", has "
                                           << room.width() << "x" << room.height();
        // Maps the label's origin into view coordinates so its whole rect can be tested against
        // the popup's rect.
        EXPECT_TRUE(view->rect().contains(QRect(shown->mapTo(view.get(), QPoint()), shown->size())));
        // Clears the override so the next case installs its own answer on a clean backend.
        backend().clearOverrides();
    }
}

// For each outage, a list already shown keeps the same ids, and its cards are marked offline while
// the header names the failure and its age. The next good answer clears both.
TEST_F(MenuBarViewTest, ThroughAnOutageTheListStaysWithItsAgeAndComesBackOnTheNextAnswer)
{
    show();
    ASSERT_TRUE(settled());
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        ASSERT_EQ(view->listState(), MenuBarView::ListState::games);
        const QStringList shown = view->grid()->ids();
        ASSERT_FALSE(shown.isEmpty());

        outage.begin(backend());
        view->refreshNow();
        ASSERT_TRUE(waitUntil([&] { return view->isOffline() && !view->allModel().isLoading(); }));
        // Lets queued updates reach the list and the cards before they are checked.
        QCoreApplication::processEvents();
        EXPECT_EQ(view->listState(), MenuBarView::ListState::games);
        EXPECT_EQ(view->grid()->ids(), shown);
        // The header says what failed, as the face would.
        EXPECT_TRUE(
            view->offlineMarker().startsWith(QString::fromUtf8(outage.named) + QStringLiteral(" \u00B7 updated ")))
            << view->offlineMarker().toStdString();
        // The first card of the kept list must carry the offline mark, because its scores are
        // frozen.
        const auto *card = view->grid()->widgetAs<MBGameCard>(shown.first());
        EXPECT_TRUE(card->isOffline()) << "frozen scores must not look live";

        endOutage(backend());
        view->refreshNow();
        ASSERT_TRUE(waitUntil([&] { return !view->isOffline(); }));
        QCoreApplication::processEvents();
        EXPECT_TRUE(view->offlineMarker().isEmpty());
        EXPECT_FALSE(view->grid()->widgetAs<MBGameCard>(shown.first())->isOffline());
    }

    // A tab opened while the backend is down has nothing to keep: it shows
    // the failure until the backend answers.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        view->selectSport(Sport::nba);
        ASSERT_TRUE(waitUntil([&] { return view->isOffline() && !view->model().isLoading(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(view->listState(), MenuBarView::ListState::failed);
        endOutage(backend());
        view->refreshNow();
        // The list follows the model on the next turn of the event loop:
        // wait for it, not only for the load.
        EXPECT_TRUE(waitUntil([&] { return view->listState() == MenuBarView::ListState::games; }));
    }
}

// Reopening shows the kept cards at once, the very same widgets, while a 300 ms delayed answer
// keeps the refresh in flight. One all-leagues request then updates them in place, and polling
// resumes.
TEST_F(MenuBarViewTest, OpenedAgainItShowsTheLastListAtOnceAndRefreshesItInPlace)
{
    show();
    ASSERT_TRUE(settled());
    const QStringList shown = view->grid()->ids();
    const auto *card = view->grid()->widgetAs<MBGameCard>(shown.first());
    view->hide();
    client.emplace();
    backend().respond(allBoard, Response::json(readFixture(QStringLiteral("v1/board.json"))).delayed(300));

    show();
    EXPECT_EQ(view->listState(), MenuBarView::ListState::games);
    EXPECT_EQ(view->grid()->ids(), shown);
    EXPECT_EQ(view->grid()->widgetAs<MBGameCard>(shown.first()), card) << "the same cards, not new ones";
    ASSERT_TRUE(settled());
    EXPECT_EQ(boardRequests(), 1);
    EXPECT_TRUE(view->allModel().timer()->isActive());
}

// Static texts. The empty face names the league by its display name, such as World Cup for soccer,
// and golf speaks of tournament week. A tab title can differ from the league name, as it does for
// soccer.
TEST(MenuBarViewTexts, EmptyMessagesAndTabTitles)
{
    struct Case
    {
        std::optional<Sport> sport;
        const char *title;
        const char *subtitle;
    };
    const QList<Case> cases{
        {std::nullopt, "No live games right now", "Check back at game time"},
        {Sport::nba, "No live NBA games", "Check back at game time"},
        {Sport::soccer, "No live World Cup games", "Check back at game time"},
        {Sport::cbase, "No live College Baseball games", "Check back at game time"},
        {Sport::pga, "No active PGA tournament", "Check back during tournament week"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(MenuBarView::emptyTitle(c.sport), QString::fromUtf8(c.title));
        EXPECT_EQ(MenuBarView::emptySubtitle(c.sport), QString::fromUtf8(c.subtitle));
    }
    EXPECT_EQ(MenuBarView::tabTitle(Sport::soccer), QStringLiteral("\u26BD\uFE0F WC26"));
    EXPECT_EQ(MenuBarView::tabTitle(Sport::cbase), QStringLiteral("College Baseball"));
}

// ScopedClock pins the time, so sportsInSeason() and with it the tab order are fixed: LIVE first,
// then each in-season sport. Clicking MLB selects it, moves the active style away from LIVE, and
// draws MLB's text black.
TEST_F(MenuBarViewTest, TabsFollowTheSeasonAndMarkTheSelection)
{
    ScopedClock clock(june);
    view = std::make_unique<MenuBarView>();
    QStringList titles;
    for (MBTabButton *tab : view->tabs())
        titles.append(tab->text());
    QStringList expected{QStringLiteral("LIVE")};
    for (const Sport sport : sportsInSeason())
        expected.append(MenuBarView::tabTitle(sport));
    EXPECT_EQ(titles, expected);
    EXPECT_TRUE(titles.contains(QStringLiteral("\u26BD\uFE0F WC26")));

    EXPECT_TRUE(view->tabs().first()->tabStyle().active);
    const qsizetype mlb = titles.indexOf(QStringLiteral("MLB"));
    ASSERT_GT(mlb, 0);
    view->tabs()[mlb]->click();
    EXPECT_EQ(view->selectedSport(), Sport::mlb);
    EXPECT_FALSE(view->tabs().first()->tabStyle().active);
    EXPECT_TRUE(view->tabs()[mlb]->tabStyle().active);
    EXPECT_EQ(view->tabs()[mlb]->tabStyle().textColor(), QColor(Qt::black));
}

// Header buttons 0 to 3 are Refresh, background, expand and open. Toggling dark and expanded
// writes both keys and changes both tooltips, and a fresh view reads them back and opens at
// expandedWidth.
TEST_F(MenuBarViewTest, ExpandedAndDarkArePersistedAndRestyleTheirButtons)
{
    EXPECT_EQ(view->width(), MenuBarView::collapsedWidth);
    EXPECT_EQ(view->headerButton(1)->toolTip(), QStringLiteral("Switch to dark background"));
    EXPECT_EQ(view->headerButton(2)->toolTip(), QStringLiteral("Show all games"));
    EXPECT_EQ(view->headerButton(3)->toolTip(), QStringLiteral("Open Orvanta"));
    EXPECT_EQ(view->headerButton(0)->toolTip(), QStringLiteral("Refresh"));

    view->headerButton(1)->click();
    view->setExpanded(true, false);
    EXPECT_TRUE(QSettings().value(QStringLiteral("menuBarDark")).toBool());
    EXPECT_TRUE(QSettings().value(QStringLiteral("menuBarExpanded")).toBool());
    EXPECT_EQ(view->headerButton(1)->toolTip(), QStringLiteral("Switch to glass background"));
    EXPECT_EQ(view->headerButton(2)->toolTip(), QStringLiteral("Collapse"));

    // A fresh view reads both settings back from QSettings.
    view = std::make_unique<MenuBarView>();
    EXPECT_TRUE(view->darkMode());
    EXPECT_TRUE(view->expanded());
    EXPECT_EQ(view->width(), MenuBarView::expandedWidth);
    // The test screen is smaller than the expanded window.
    EXPECT_GT(view->listArea()->maximumHeight(), MenuBarView::listHeight);
}

// A look chosen on a full disk is not taken: the button and the window stay
// as stored, the header says "Not saved", and a new window (as after a
// restart) opens as stored, also once another save has found room. The next
// change that saves clears the note.
TEST_F(MenuBarViewTest, ASettingThatCannotBeSavedSaysSoAndTheWindowKeepsTheStoredOne)
{
    const struct
    {
        const char *name;
        int button;
        QString key;
        bool (MenuBarView::*value)() const;
        QString storedHelp; // the button's tooltip while the setting is on
    } cases[] = {
        {"dark", 1, QStringLiteral("menuBarDark"), &MenuBarView::darkMode, QStringLiteral("Switch to glass background")},
        {"expanded", 2, QStringLiteral("menuBarExpanded"), &MenuBarView::expanded, QStringLiteral("Collapse")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a fresh FullDisk and a settings file inside its folder, and checks that
        // location before anything is written.
        FullDisk disk;
        ASSERT_TRUE(disk.isValid());
        const SettingsOnDisk settings(disk.folder());
        ASSERT_TRUE(settings.file().startsWith(disk.folder())) << settings.file().toStdString();
        view = std::make_unique<MenuBarView>();
        // Calls the case's getter through the member pointer, on whichever view is passed: the
        // current one or a fresh one.
        const auto setting = [&c](const MenuBarView &window) { return (window.*c.value)(); };

        // With room on the disk, the first click turns the setting on and stores it.
        view->headerButton(c.button)->click();
        ASSERT_TRUE(setting(*view));
        ASSERT_TRUE(settings.storedOnDisk(c.key).toBool());
        const int width = view->width();
        {
            // While the disk is full, the second click cannot save. The view keeps the stored
            // value, its tooltip and its width, and flags isNotSaved().
            const FullDisk::Full full = disk.fill();
            view->headerButton(c.button)->click();
            EXPECT_TRUE(view->isNotSaved());
            EXPECT_TRUE(setting(*view));
            EXPECT_EQ(view->headerButton(c.button)->toolTip(), c.storedHelp);
            EXPECT_EQ(view->width(), width);
            EXPECT_TRUE(settings.storedOnDisk(c.key).toBool());
        }
        // Even after sync() with room on the disk again, the file must still hold true, and a
        // fresh view must open with the setting on.
        QSettings().sync();
        EXPECT_TRUE(settings.storedOnDisk(c.key).toBool());
        EXPECT_TRUE(setting(MenuBarView()));

        // A click that does save turns the setting off, clears the note and stores false.
        view->headerButton(c.button)->click();
        EXPECT_FALSE(view->isNotSaved());
        EXPECT_FALSE(setting(*view));
        EXPECT_FALSE(settings.storedOnDisk(c.key).toBool());
        // Destroys the view inside the pass, before the disk and the settings go out of scope at
        // the end of the loop body.
        view.reset();
    }
}

// The expanded window is taller than small screens: like the main window's
// sheets it stays within the screen it opens on, its list giving up height.
TEST_F(MenuBarViewTest, ThePopupStaysWithinItsScreen)
{
    // The test screen is shorter than expandedListHeight + 100. An expanded popup opened from an
    // icon at the top or bottom must therefore shrink its list to stay inside availableGeometry().
    view->setExpanded(true, false);
    const QRect available = view->screen()->availableGeometry();
    ASSERT_LT(available.height(), MenuBarView::expandedListHeight + 100);
    for (const QRect &anchor : {QRect(available.center().x(), available.top(), 22, 22),
                                QRect(available.center().x(), available.bottom() - 22, 22, 22)}) {
        view->popUp(anchor);
        ASSERT_TRUE(settled());
        ASSERT_EQ(view->listState(), MenuBarView::ListState::games);
        EXPECT_TRUE(available.contains(view->frameGeometry())) << view->frameGeometry().height();
        EXPECT_LT(view->listArea()->height(), MenuBarView::expandedListHeight);
        view->hide();
    }
}

// openMainWindow() shows the hidden titled window and passes over the untitled one. It restores a
// minimised window to its earlier maximised state, and once a handler is set it calls that handler
// instead.
TEST_F(MenuBarViewTest, OpenRaisesTheFirstTitledWindow)
{
    QWidget untitled;
    untitled.show();
    QWidget main;
    main.setWindowTitle(QStringLiteral("Orvanta"));
    ASSERT_FALSE(main.isVisible());

    view->openMainWindow();
    EXPECT_TRUE(main.isVisible());
    // A minimised window comes back as it was before: maximised here.
    main.showMaximized();
    main.showMinimized();
    ASSERT_TRUE(main.isMinimized());
    view->openMainWindow();
    // WindowActive is masked out so that only the maximised state is compared.
    EXPECT_EQ(main.windowState() & ~Qt::WindowActive, Qt::WindowStates(Qt::WindowMaximized));

    int opened = 0;
    view->setOpenMainWindow([&] { ++opened; });
    view->openMainWindow();
    EXPECT_EQ(opened, 1);
}

// The Refresh button while the board's answer is still arriving starts no
// second request beside it, and is not lost: the board is asked again once
// the answer is in.
TEST_F(MenuBarViewTest, RefreshWhileTheBoardIsArrivingAsksAgainOnceItIsIn)
{
    const struct
    {
        const char *name;
        std::optional<Sport> tab;
        QString path;
        QString fixture;
    } cases[] = {
        {"all leagues", std::nullopt, allBoard, QStringLiteral("v1/board.json")},
        {"a league", Sport::nba, QStringLiteral("/v1/board?league=nba"), QStringLiteral("v1/board@league=nba.json")},
    };
    show();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        view->selectSport(c.tab);
        ASSERT_TRUE(settled());
        // Holds back the answer so that the first refresh stays in flight while the Refresh button
        // and refreshNow() are pressed again.
        backend().respond(c.path, Response::json(readFixture(c.fixture)).heldBack(), 1);
        const ClientRequests requests;
        view->refreshNow();
        ASSERT_TRUE(waitUntil([&] { return backend().heldCount() == 1; }));
        view->headerButton(0)->click();
        view->refreshNow();
        // Both extra refreshes joined the held request, so there is still only one.
        EXPECT_EQ(requests.made(c.path), 1);

        ASSERT_EQ(backend().releaseHeld(), 1);
        // After the release, the answer's arrival triggers exactly one more request, and two
        // answers arrive in all.
        ASSERT_TRUE(requests.waitForAnswers(c.path, 2));
        EXPECT_EQ(requests.made(c.path), 2);
        ASSERT_TRUE(settled());
    }
}

// For a top anchor the popup sits 4 pixels below it (bottom 23, then 24 + 4 = 28). For a bottom
// anchor it sits 4 pixels above (876 - 4 - 600 = 272). Horizontally it is centred on the anchor:
// center().x() of QRect(700,0,24,24) is 711, and 711 - 520/2 = 451. It is then clamped to between
// 0 and 1440 - 520 = 920.
TEST(MenuBarPopup, PlacedBesideTheIconAndKeptOnTheScreen)
{
    const QRect screen(0, 0, 1440, 900);
    const QSize size(520, 600);
    struct Case
    {
        const char *name;
        QRect anchor;
        QPoint expected;
    };
    const QList<Case> cases{
        {"under an icon in a top panel", QRect(700, 0, 24, 24), QPoint(451, 28)},
        {"over an icon in a bottom panel", QRect(700, 876, 24, 24), QPoint(451, 272)},
        {"held inside the right edge", QRect(1410, 0, 24, 24), QPoint(920, 28)},
        {"held inside the left edge", QRect(2, 876, 24, 24), QPoint(0, 272)},
    };
    for (const Case &c : cases)
        EXPECT_EQ(MenuBarView::popupPosition(c.anchor, size, screen), c.expected) << c.name;
}
