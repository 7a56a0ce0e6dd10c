#pragma once

#include "AppTab.h"
#include "BoardMode.h"
#include "FetchFailure.h"
#include "FocusTarget.h"
#include "PageTargets.h"
#include "PlayerTarget.h"
#include "TeamTarget.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace orvanta {

class AllSportsModel;
class RankingsModel;
class ScoresModel;
class StandingsModel;
struct TeamStanding;

// The state and rules of the main window, without any widget: the four
// models it owns, the selected tab and board mode, which model polls, the
// sheets that are open, and what happens when the window is shown or
// hidden, the application becomes active or the accent changes.
class MainWindowController : public QObject
{
    Q_OBJECT

public:
    // The sheets of the main window; each is open independently of the others.
    struct Sheets
    {
        bool showSettings = false;
        bool showCalendar = false;
        bool showFootball = false;
        std::optional<FocusTarget> focus;
        std::optional<TeamTarget> teamTarget;
        std::optional<PlayerTarget> rootPlayer;
        bool showSearch = false;
        std::optional<CrewTarget> rootCrew;
        std::optional<CoachTarget> rootCoach;
    };

    explicit MainWindowController(QObject *parent = nullptr);
    ~MainWindowController() override;

    ScoresModel &model() { return *m_model; }
    AllSportsModel &allModel() { return *m_allModel; }
    StandingsModel &standingsModel() { return *m_standingsModel; }
    RankingsModel &rankingsModel() { return *m_rankingsModel; }

    AppTab selectedTab() const { return m_selectedTab; }
    BoardMode boardMode() const { return m_boardMode; }
    // The board a league tab shows: the chosen mode when the league offers it, else scores.
    BoardMode shownMode() const;
    // Games in progress on the visible tab's model.
    int liveCount() const;
    bool isLoading() const;
    // The visible tab's scores model failed its newest poll; whatever it
    // shows is from its last good one (lastUpdated, invalid when none).
    bool isOffline() const;
    // Why that poll failed: only one that got no answer is "Offline".
    FetchFailure fetchFailure() const;
    QDateTime lastUpdated() const;

    void selectTab(const AppTab &tab);
    void setBoardMode(BoardMode mode);
    // Re-fetches the visible scores at once (never standings or rankings).
    void refresh();

    // The window is being built and shown next: the visible board's first
    // load starts now, so that its answer arrives while the window is made.
    void windowOpening();
    // startPolls(), then runShownTasks().
    void windowShown();
    // Only the visible tab's model polls; a first load that windowOpening()
    // sent is not sent again.
    void startPolls();
    // What a shown window does once its board is on screen: the accent and
    // a reload for the widgets; the calendar data is warmed `warmUpDelayMs`
    // later.
    void runShownTasks();
    void windowHidden();
    void applicationBecameActive();

    // The start-up tasks of the main window: reload the widgets' timelines,
    // then warm the search index two seconds later (once the window exists).
    void runStartupTasks();
    // Long enough for the first board to reach the screen.
    static constexpr int warmUpDelayMs = 2000;
    // What the warm-up calls; empty until search exists.
    void setSearchWarmUp(std::function<void()> warmUp) { m_searchWarmUp = std::move(warmUp); }

    const Sheets &sheets() const { return m_sheets; }
    void setShowSettings(bool show);
    void setShowCalendar(bool show);
    void setShowFootball(bool show);
    void setShowSearch(bool show);
    void openGame(const FocusTarget &target);
    void openTeam(const TeamTarget &target);
    void openPlayer(const PlayerTarget &target);
    void openCrew(const CrewTarget &target);
    void openCoach(const CoachTarget &target);
    // A standings row opens the team of the selected league.
    void openTeamFromStanding(const TeamStanding &row);
    void closeGame();
    void closeTeam();
    void closePlayer();
    void closeCrew();
    void closeCoach();
    // Page-to-page moves close the page they come from before opening the next.
    void openPlayerFromTeam(const PlayerTarget &target);
    void openCoachFromTeam(const CoachTarget &target);
    void openGameFromTeam(const FocusTarget &target);
    void openTeamFromPlayer(const TeamTarget &target);
    void openTeamFromSearch(const TeamTarget &target);
    void openPlayerFromSearch(const PlayerTarget &target);
    void openCrewFromSearch(const CrewTarget &target);
    void openCoachFromSearch(const CoachTarget &target);

signals:
    void selectedTabChanged();
    void boardModeChanged();
    void liveCountChanged();
    void loadingChanged();
    void offlineChanged();
    void sheetsChanged();

private:
    void onAccentChanged(const QString &raw);
    template<typename Change>
    void changeSheets(Change change);

    std::unique_ptr<ScoresModel> m_model;
    std::unique_ptr<AllSportsModel> m_allModel;
    std::unique_ptr<StandingsModel> m_standingsModel;
    std::unique_ptr<RankingsModel> m_rankingsModel;
    AppTab m_selectedTab = AppTab::live();
    BoardMode m_boardMode = BoardMode::scores;
    Sheets m_sheets;
    std::function<void()> m_searchWarmUp;
};

} // namespace orvanta
