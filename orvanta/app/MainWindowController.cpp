/*
 * Implements the main window's controller over two scores models, one for a single league and one
 * for all sports. The constructor forwards both models' signals into its own live-count, loading
 * and offline signals, and the getters pick which model to read from the selected tab. Tab
 * changes, window show and hide, and destruction start and stop the models' polling, and selectTab
 * stops the model of the tab it leaves. Every change to the open sheets goes through changeSheets,
 * which emits sheetsChanged. Accent and favourites changes lead to a reload of the widgets'
 * timelines.
 */
#include "MainWindowController.h"

#include "AccentSettings.h"
#include "AllSportsModel.h"
#include "CalendarCache.h"
#include "Clock.h"
#include "FavoritesStore.h"
#include "RankingsModel.h"
#include "ScoresModel.h"
#include "Standings.h"
#include "StandingsModel.h"
#include "WidgetCenter.h"



namespace orvanta {

MainWindowController::MainWindowController(QObject *parent)
    : QObject(parent)
    , m_model(std::make_unique<ScoresModel>())
    , m_allModel(std::make_unique<AllSportsModel>())
    , m_standingsModel(std::make_unique<StandingsModel>())
    , m_rankingsModel(std::make_unique<RankingsModel>())
{
    // Both models feed the same signals whatever the tab; listeners re-read the getters, which
    // choose the model by tab.
    connect(m_model.get(), &ScoresModel::gamesChanged, this, &MainWindowController::liveCountChanged);
    connect(m_allModel.get(), &AllSportsModel::gamesChanged, this, &MainWindowController::liveCountChanged);
    connect(m_model.get(), &ScoresModel::isLoadingChanged, this, &MainWindowController::loadingChanged);
    connect(m_allModel.get(), &AllSportsModel::isLoadingChanged, this, &MainWindowController::loadingChanged);
    connect(m_model.get(), &ScoresModel::fetchFailedChanged, this, &MainWindowController::offlineChanged);
    // A new lastUpdated also raises offlineChanged, since the offline state is read together with
    // the age of the data.
    connect(m_model.get(), &ScoresModel::lastUpdatedChanged, this, &MainWindowController::offlineChanged);
    connect(m_allModel.get(), &AllSportsModel::fetchFailedChanged, this, &MainWindowController::offlineChanged);
    connect(m_allModel.get(), &AllSportsModel::lastUpdatedChanged, this, &MainWindowController::offlineChanged);
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this,
            &MainWindowController::onAccentChanged);
    // My Teams lists the favourites' games: a star shows there at once.
    const auto reloadWidgets = [] { WidgetCenter::shared().reloadAllTimelines(); };
    // The lambdas capture nothing, and with `this` as context the connections end with the
    // controller.
    connect(&FavoritesNotifier::instance(), &FavoritesNotifier::favoriteTeamsChanged, this, reloadWidgets);
    connect(&FavoritesNotifier::instance(), &FavoritesNotifier::trackedPlayersChanged, this, reloadWidgets);
}

MainWindowController::~MainWindowController()
{
    // Polling is stopped here, in the body, before the members' destructors free the models.
    m_model->stop();
    m_allModel->stop();
}

BoardMode MainWindowController::shownMode() const
{
    if (m_selectedTab.isLive())
        return BoardMode::scores;
    // m_boardMode is kept even when not shown: standings chosen, then a league without standings
    // selected, shows scores; a later league that offers standings shows them again.
    return boardModes(m_selectedTab.league()).contains(m_boardMode) ? m_boardMode : BoardMode::scores;
}

int MainWindowController::liveCount() const
{
    // The count is the size of the visible tab's games list.
    return m_selectedTab.isLive() ? int(m_allModel->games().size()) : int(m_model->games().size());
}

bool MainWindowController::isLoading() const
{
    // Either model loading counts, not only the visible one's.
    return m_model->isLoading() || m_allModel->isLoading();
}

bool MainWindowController::isOffline() const
{
    return m_selectedTab.isLive() ? m_allModel->fetchFailed() : m_model->fetchFailed();
}

FetchFailure MainWindowController::fetchFailure() const
{
    return m_selectedTab.isLive() ? m_allModel->fetchFailure() : m_model->fetchFailure();
}

QDateTime MainWindowController::lastUpdated() const
{
    return m_selectedTab.isLive() ? m_allModel->lastUpdated() : m_model->lastUpdated();
}

void MainWindowController::selectTab(const AppTab &tab)
{
    // Re-selecting the current tab stops nothing and emits nothing.
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    // A board returned to shows what it last showed, with its age, until
    // its next answer: an outage never turns it into a failure face.
    if (tab.isLive()) {
        // The model being left is stopped before the other resumes.
        m_model->stop();
        m_allModel->resume();
    } else {
        m_allModel->stop();
        // The league model is stopped before resuming with the new league, even when it was
        // already polling another.
        m_model->stop();
        m_model->resume(tab.league());
    }
    // Live count and offline state derive from the tab, so they are signalled along with it.
    emit selectedTabChanged();
    emit liveCountChanged();
    emit offlineChanged();
}

void MainWindowController::setBoardMode(BoardMode mode)
{
    if (mode == m_boardMode)
        return;
    m_boardMode = mode;
    emit boardModeChanged();
}

void MainWindowController::refresh()
{
    // A poll in flight is not doubled: the refresh waits for it to end.
    if (m_selectedTab.isLive())
        m_allModel->refresh();
    else
        m_model->refresh();
}

void MainWindowController::windowOpening()
{
    // Only the live tab prefetches here; a league tab's first load starts in startPolls.
    if (m_selectedTab.isLive())
        m_allModel->prefetch();
}

void MainWindowController::windowShown()
{
    startPolls();
    runShownTasks();
}

void MainWindowController::startPolls()
{
    // A board shown again must not stay frozen: its model polls, and what
    // it showed stays until an answer replaces it.
    if (m_selectedTab.isLive())
        m_allModel->resume();
    else
        m_model->resume(m_selectedTab.league());
}

void MainWindowController::runShownTasks()
{
    // The accent is published on every show, not only when it changes.
    publishAccentToWidgets(AccentSettings::instance().accentRaw());
    WidgetCenter::shared().reloadAllTimelines();
    // Warm the calendar windows' data; nobody waits for these, so they
    // wait until the board is on screen rather than compete with its first
    // load and paint for the main thread.
    QTimer::singleShot(warmUpDelayMs, this, [] {
        CalendarCache::shared().preloadMyTeams();
        CalendarCache::shared().preloadFootballWeek();
    });
}

void MainWindowController::windowHidden()
{
    // Both models stop on hide whatever the tab; startPolls later resumes only the visible one.
    m_model->stop();
    m_allModel->stop();
}

void MainWindowController::applicationBecameActive()
{
    WidgetCenter::shared().reloadAllTimelines();
}

void MainWindowController::runStartupTasks()
{
    WidgetCenter::shared().reloadAllTimelines();
    QTimer::singleShot(warmUpDelayMs, this, [this] {
        // The callback is read when the timer fires, so one set within the two seconds still runs.
        if (m_searchWarmUp)
            m_searchWarmUp();
    });
}

void MainWindowController::onAccentChanged(const QString &raw)
{
    publishAccentToWidgets(raw);
    WidgetCenter::shared().reloadAllTimelines();
}

template<typename Change>
void MainWindowController::changeSheets(Change change)
{
    // sheetsChanged fires after every change, even one that alters nothing, such as closeGame with
    // no game open.
    change(m_sheets);
    emit sheetsChanged();
}

void MainWindowController::setShowSettings(bool show) { changeSheets([show](Sheets &s) { s.showSettings = show; }); }
void MainWindowController::setShowCalendar(bool show) { changeSheets([show](Sheets &s) { s.showCalendar = show; }); }
void MainWindowController::setShowFootball(bool show) { changeSheets([show](Sheets &s) { s.showFootball = show; }); }
void MainWindowController::setShowSearch(bool show) { changeSheets([show](Sheets &s) { s.showSearch = show; }); }
// Capturing `t` by reference holds because changeSheets calls the lambda before returning.
void MainWindowController::openGame(const FocusTarget &t) { changeSheets([&t](Sheets &s) { s.focus = t; }); }
void MainWindowController::openTeam(const TeamTarget &t) { changeSheets([&t](Sheets &s) { s.teamTarget = t; }); }
void MainWindowController::openPlayer(const PlayerTarget &t) { changeSheets([&t](Sheets &s) { s.rootPlayer = t; }); }
void MainWindowController::openCrew(const CrewTarget &t) { changeSheets([&t](Sheets &s) { s.rootCrew = t; }); }
void MainWindowController::openCoach(const CoachTarget &t) { changeSheets([&t](Sheets &s) { s.rootCoach = t; }); }
void MainWindowController::closeGame() { changeSheets([](Sheets &s) { s.focus.reset(); }); }
void MainWindowController::closeTeam() { changeSheets([](Sheets &s) { s.teamTarget.reset(); }); }
void MainWindowController::closePlayer() { changeSheets([](Sheets &s) { s.rootPlayer.reset(); }); }
void MainWindowController::closeCrew() { changeSheets([](Sheets &s) { s.rootCrew.reset(); }); }
void MainWindowController::closeCoach() { changeSheets([](Sheets &s) { s.rootCoach.reset(); }); }

void MainWindowController::openTeamFromStanding(const TeamStanding &row)
{
    // The live tab has no single league, so a standings row opens nothing there.
    if (m_selectedTab.isLive())
        return;
    openTeam(TeamTarget::make(m_selectedTab.league(), row.teamID, row.abbr, row.logoURL, row.name));
}

void MainWindowController::openPlayerFromTeam(const PlayerTarget &t)
{
    // Both steps run in one change, so listeners get one sheetsChanged and never see both pages
    // open or neither.
    changeSheets([&t](Sheets &s) {
        s.teamTarget.reset();
        s.rootPlayer = t;
    });
}

void MainWindowController::openCoachFromTeam(const CoachTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.teamTarget.reset();
        s.rootCoach = t;
    });
}

void MainWindowController::openGameFromTeam(const FocusTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.teamTarget.reset();
        s.focus = t;
    });
}

void MainWindowController::openTeamFromPlayer(const TeamTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.rootPlayer.reset();
        s.teamTarget = t;
    });
}

void MainWindowController::openTeamFromSearch(const TeamTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.showSearch = false;
        s.teamTarget = t;
    });
}

void MainWindowController::openPlayerFromSearch(const PlayerTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.showSearch = false;
        s.rootPlayer = t;
    });
}

void MainWindowController::openCrewFromSearch(const CrewTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.showSearch = false;
        s.rootCrew = t;
    });
}

void MainWindowController::openCoachFromSearch(const CoachTarget &t)
{
    changeSheets([&t](Sheets &s) {
        s.showSearch = false;
        s.rootCoach = t;
    });
}

} // namespace orvanta
