#include "DetailController.h"

#include "Config.h"
#include "LiveSummary.h"
#include "Network.h"
#include "QuarterbackFallback.h"
#include "ScoreboardReader.h"
#include "StartersStore.h"

#include <utility>

namespace orvanta {

DetailController::DetailController(const FocusTarget &target, QObject *parent)
    : QObject(parent)
    , m_state(DetailState::forTarget(target))
{
    m_sleepTimer.setSingleShot(true);
    connect(&m_sleepTimer, &QTimer::timeout, this, &DetailController::wakeSleeper);
}

DetailController::~DetailController()
{
    // Suspended passes and loads resume here and end without touching us.
    stop();
}

void DetailController::start()
{
    if (m_started || m_stopped)
        return;
    m_started = true;
    // Tasks run eagerly up to their first request, in this order, so the
    // loaders judge the game as it stood when the sheet opened.
    pollLive();
    loadCrew();
    loadCoaches();
    loadStartingQBs();
    loadLastLineups();
}

void DetailController::stop()
{
    if (m_stopped)
        return;
    m_stopped = true;
    wakeSleeper();
}

bool DetailController::gone(const QPointer<DetailController> &self)
{
    return !self || self->m_stopped;
}

// Suspends the poll until the interval ends or the controller stops.
struct DetailController::SleepAwaiter
{
    DetailController *controller;
    bool await_ready() const noexcept { return controller->m_stopped; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        controller->m_sleeper = handle;
        controller->m_sleepTimer.start(controller->m_interval);
    }
    void await_resume() const noexcept {}
};

void DetailController::wakeSleeper()
{
    m_sleepTimer.stop();
    if (auto handle = std::exchange(m_sleeper, {}))
        handle.resume();
}

QCoro::Task<> DetailController::pollLive()
{
    QPointer<DetailController> self(this);
    while (!gone(self)) {
        co_await refresh();
        if (gone(self))
            co_return;
        co_await SleepAwaiter{this};
    }
}

QCoro::Task<> DetailController::refresh()
{
    QPointer<DetailController> self(this);
    const Sport sport = m_state.target.sport;
    const QString eventId = m_state.target.id;

    // The summary is fetched while the scoreboard is read.
    QCoro::Task<LiveSummary> summaryTask = fetchLiveSummary(sport, eventId);

    const QUrl url = strictUrl(Config::backendBaseUrl() + QStringLiteral("/api/up/apis/site/v2/sports/")
                               + sport.upstreamPath() + QStringLiteral("/scoreboard") + sport.scoreboardDatesQuery());
    if (url.isValid()) {
        const HttpResult board = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
        if (gone(self))
            co_return;
        if (!board.transportFailed) {
            const QList<Game> live = parseLiveScoreboard(board.body, sport);
            const auto found = std::find_if(live.begin(), live.end(), [&](const Game &g) { return g.id == eventId; });
            if (found != live.end()) {
                m_state.live = *found;
                m_state.upcoming.reset();
            } else {
                const QList<UpcomingGame> upcoming = parseUpcomingScoreboard(board.body, sport);
                const auto next = std::find_if(upcoming.begin(), upcoming.end(),
                                               [&](const UpcomingGame &g) { return g.id == eventId; });
                if (next != upcoming.end()) {
                    m_state.upcoming = *next;
                    m_state.live.reset();
                }
            }
        }
    }

    const LiveSummary summary = co_await std::move(summaryTask);
    if (gone(self))
        co_return;
    if (summary.homeWinPct)
        m_state.winPct = summary.homeWinPct;
    if (!summary.awayBatters.isEmpty())
        m_state.awayLineup = summary.awayBatters;
    if (!summary.homeBatters.isEmpty())
        m_state.homeLineup = summary.homeBatters;
    if (!summary.awayPitchers.isEmpty())
        m_state.awayPitchers = summary.awayPitchers;
    if (!summary.homePitchers.isEmpty())
        m_state.homePitchers = summary.homePitchers;

    if (sport.isFootball()) {
        const QString awayID = m_state.live ? m_state.live->awayID : QString();
        GameStats stats = co_await fetchGameStats(sport, eventId, awayID);
        if (gone(self))
            co_return;
        m_state.footballStats = std::move(stats.teamRows);
        m_state.fbAwayPlayers = std::move(stats.teamGroups);
        m_state.fbHomePlayers = std::move(stats.otherGroups);
        m_state.penalties = std::move(stats.penalties);
    }

    if (m_state.awaitingStart() || m_state.hasNoInGameData()) {
        emit changed();
        PregameExtras pre = co_await fetchPregame(sport, eventId, m_state.awayTeamID(), m_state.homeTeamID());
        if (gone(self))
            co_return;
        m_state.pre = std::move(pre);
        applyCollegeQuarterbackFallback();
    }

    m_state.bodyResolved = true;
    ++m_passes;
    emit changed();
}

void DetailController::applyCollegeQuarterbackFallback()
{
    const DetailState &s = m_state;
    if (s.target.sport != Sport::cfb || !(s.awaitingStart() || s.hasNoInGameData()) || s.isFinal())
        return;
    if (s.qbAway || s.qbHome)
        return;
    auto away = quarterbackFromLeaders(s.pre.awayLeaders);
    auto home = quarterbackFromLeaders(s.pre.homeLeaders);
    if (!away && !home)
        return;
    m_state.qbAway = std::move(away);
    m_state.qbHome = std::move(home);
}

QCoro::Task<> DetailController::loadCrew()
{
    QPointer<DetailController> self(this);
    auto crew = co_await fetchGameCrew(m_state.target.sport, m_state.target.id);
    if (gone(self))
        co_return;
    m_state.crew = std::move(crew);
    emit changed();
}

QCoro::Task<> DetailController::loadCoaches()
{
    QPointer<DetailController> self(this);
    if (!(m_state.awaitingStart() || m_state.hasNoInGameData()))
        co_return;
    if (!m_state.coaches.isEmpty() || m_state.awayAbbr().isEmpty() || m_state.homeAbbr().isEmpty())
        co_return;
    // The abbreviations are encoded as query values; the "," between them stays.
    auto reply = co_await fetchGameCoaches(m_state.target.sport, m_state.awayAbbr(), m_state.homeAbbr());
    if (gone(self) || !reply)
        co_return;
    m_state.coaches = reply->coaches;
    emit changed();
}

QCoro::Task<> DetailController::loadStartingQBs()
{
    QPointer<DetailController> self(this);
    if (m_state.target.sport != Sport::nfl)
        co_return;
    if (!(m_state.awaitingStart() || m_state.hasNoInGameData()))
        co_return;
    if (m_state.isFinal() || m_state.awayAbbr().isEmpty() || m_state.homeAbbr().isEmpty())
        co_return;
    auto [away, home] = co_await StartersStore::load(m_state.awayAbbr(), m_state.homeAbbr());
    if (gone(self))
        co_return;
    m_state.qbAway = std::move(away);
    m_state.qbHome = std::move(home);
    emit changed();
}

QCoro::Task<> DetailController::loadLastLineups()
{
    QPointer<DetailController> self(this);
    if (!m_state.target.sport.isBaseball())
        co_return;
    if (!(m_state.awaitingStart() || m_state.hasNoInGameData()))
        co_return;
    LastLineups last = co_await fetchLastLineups(m_state.target.sport, m_state.target.id);
    if (gone(self))
        co_return;
    m_state.awayLast = std::move(last.away);
    m_state.homeLast = std::move(last.home);
    emit changed();
}

namespace {
template<typename T>
bool assign(T &field, const T &value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}
} // namespace

void DetailController::setBoxTeam(int team)
{
    if (assign(m_state.boxTeam, team))
        emit changed();
}

void DetailController::setIrTeam(int team)
{
    if (assign(m_state.irTeam, team))
        emit changed();
}

void DetailController::setLeadTeam(int team)
{
    if (assign(m_state.leadTeam, team))
        emit changed();
}

void DetailController::setFbMode(int mode)
{
    if (assign(m_state.fbMode, mode))
        emit changed();
}

void DetailController::setLastTeam(int team)
{
    if (assign(m_state.lastTeam, team))
        emit changed();
}

void DetailController::setHeldSpot(const Situation &spot)
{
    // Kept quietly: the field in view already shows this spot.
    m_state.heldSpot = spot;
}

void DetailController::changeSheets(const std::function<void(DetailState &)> &change)
{
    change(m_state);
    emit sheetsChanged();
}

void DetailController::openCrew(const CrewChief &chief)
{
    changeSheets([&](DetailState &s) { s.crewTarget = CrewTarget::fromChief(s.target.sport, chief); });
}

void DetailController::openTeam(const QString &teamID, const QString &abbr, const QString &logoURL)
{
    const Sport sport = m_state.target.sport;
    if (teamID.isEmpty() || sport == Sport::pga || sport == Sport::soccer)
        return;
    changeSheets([&](DetailState &s) { s.teamSheet = TeamTarget::make(sport, teamID, abbr, logoURL, QString()); });
}

void DetailController::openProbable(const ProbablePitcher &pitcher, bool enabled)
{
    if (!enabled)
        return;
    openPlayer(PlayerTarget::make(m_state.target.sport, pitcher.athleteID, pitcher.name));
}

void DetailController::openPlayer(const PlayerTarget &target)
{
    changeSheets([&](DetailState &s) { s.playerSheet = target; });
}

void DetailController::openCoach(const CoachTarget &target)
{
    changeSheets([&](DetailState &s) { s.coachSheet = target; });
}

void DetailController::closeCrew()
{
    changeSheets([](DetailState &s) { s.crewTarget.reset(); });
}

void DetailController::closeTeam()
{
    changeSheets([](DetailState &s) { s.teamSheet.reset(); });
}

void DetailController::closeCoach()
{
    changeSheets([](DetailState &s) { s.coachSheet.reset(); });
}

void DetailController::closePlayer()
{
    changeSheets([](DetailState &s) { s.playerSheet.reset(); });
}

void DetailController::closeNestedGame()
{
    changeSheets([](DetailState &s) { s.focusFromTeam.reset(); });
}

void DetailController::openPlayerFromTeam(const PlayerTarget &target)
{
    changeSheets([&](DetailState &s) {
        s.teamSheet.reset();
        s.playerSheet = target;
    });
}

void DetailController::openCoachFromTeam(const CoachTarget &target)
{
    changeSheets([&](DetailState &s) {
        s.teamSheet.reset();
        s.coachSheet = target;
    });
}

void DetailController::openGameFromTeam(const FocusTarget &target)
{
    changeSheets([&](DetailState &s) {
        s.teamSheet.reset();
        s.focusFromTeam = target;
    });
}

void DetailController::openTeamFromPlayer(const TeamTarget &target)
{
    changeSheets([&](DetailState &s) {
        s.playerSheet.reset();
        s.teamSheet = target;
    });
}

} // namespace orvanta
