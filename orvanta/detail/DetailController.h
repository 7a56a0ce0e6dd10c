#pragma once

#include "DetailState.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <coroutine>
#include <functional>

namespace orvanta {

// Keeps one game's detail state current: a refresh pass every 15 seconds
// while the sheet is open (passes never overlap), and four one-shot loads
// for the crew, the head coaches, the NFL starting quarterbacks and the
// baseball teams' previous line-ups. A game on none of the scoreboard's
// lists takes its score, clock and state from its summary's header. A game
// that has ended is polled until one good pass reads it over: among the
// scoreboard's finished games or, on none of its lists, by its own summary
// or status. Once stopped (or destroyed) nothing further is requested and
// late replies are dropped.
class DetailController : public QObject
{
    Q_OBJECT

public:
    explicit DetailController(const FocusTarget &target, QObject *parent = nullptr);
    ~DetailController() override;

    const DetailState &state() const { return m_state; }
    void setPollInterval(std::chrono::milliseconds interval) { m_interval = interval; }
    // The scoreboard and summary requests' time-out (12 s).
    void setRequestTimeout(std::chrono::milliseconds timeout) { m_requestTimeout = timeout; }
    // Starts the poll and the four loads; later calls do nothing.
    void start();
    void stop();
    bool isStopped() const { return m_stopped; }
    // The poll runs from start() until the sheet closes, or until a good
    // pass has read the game over.
    bool isPolling() const { return m_polling && !m_stopped; }
    int passesCompleted() const { return m_passes; }
    // Summaries read on the UI thread; they belong on the background pool.
    int mainThreadSummaryReadsForTesting() const { return m_mainThreadSummaryReads; }

    // One refresh pass.
    QCoro::Task<> refresh();
    QCoro::Task<> loadCrew();
    QCoro::Task<> loadCoaches();
    QCoro::Task<> loadStartingQBs();
    QCoro::Task<> loadLastLineups();

    // Section choices and the field panel's held spot.
    void setBoxTeam(int team);
    void setIrTeam(int team);
    void setLeadTeam(int team);
    void setFbMode(int mode);
    void setLastTeam(int team);
    void setHeldSpot(const Situation &spot);

    // Navigation: each page replaces the one it comes from.
    void openCrew(const CrewChief &chief);
    void openTeam(const QString &teamID, const QString &abbr, const QString &logoURL);
    void openProbable(const ProbablePitcher &pitcher, bool enabled);
    void openPlayer(const PlayerTarget &target);
    void openCoach(const CoachTarget &target);
    void closeCrew();
    void closeTeam();
    void closeCoach();
    void closePlayer();
    void closeNestedGame();
    void openPlayerFromTeam(const PlayerTarget &target);
    void openCoachFromTeam(const CoachTarget &target);
    void openGameFromTeam(const FocusTarget &target);
    void openTeamFromPlayer(const TeamTarget &target);

signals:
    // The game's data or a section choice changed.
    void changed();
    // A page sheet opened or closed.
    void sheetsChanged();

private:
    QCoro::Task<> pollLive();
    struct SleepAwaiter;
    void wakeSleeper();
    void applyCollegeQuarterbackFallback();
    // Static: it is asked after a suspension, when `this` may be gone.
    static bool gone(const QPointer<DetailController> &self);
    void changeSheets(const std::function<void(DetailState &)> &change);

    DetailState m_state;
    std::chrono::milliseconds m_interval{15000};
    std::chrono::milliseconds m_requestTimeout{12000};
    bool m_started = false;
    bool m_stopped = false;
    bool m_polling = false;
    // The newest pass read the game over.
    bool m_foundEnded = false;
    int m_passes = 0;
    int m_mainThreadSummaryReads = 0;
    QTimer m_sleepTimer;
    std::coroutine_handle<> m_sleeper;
};

} // namespace orvanta
