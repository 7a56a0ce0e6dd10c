#include "DetailController.h"

#include "BackgroundPool.h"
#include "Clock.h"
#include "Config.h"
#include "GameSummaryRequest.h"
#include "Json.h"
#include "LiveSummary.h"
#include "Network.h"
#include "QuarterbackFallback.h"
#include "ScoreHeaderParts.h"
#include "ScoreboardReader.h"
#include "SearchIndexStore.h"
#include "StartersStore.h"

#include <QCoroFuture>
#include <QThread>
#include <QtConcurrent>

#include <algorithm>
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
    m_polling = true;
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
        // A finished game no longer changes: once a good pass has read it
        // over, whatever its status reads ("Final", "FT", "Postponed"),
        // there is nothing left to follow.
        if (m_foundEnded && !m_state.passFailed()) {
            m_polling = false;
            co_return;
        }
        co_await SleepAwaiter{this};
    }
}

namespace {

// The game found on a scoreboard. `answered` is false when no scoreboard
// came back: a transport failure, an error status or a body that is no
// document.
struct ScoreboardReading
{
    bool answered = false;
    std::optional<Game> live;
    std::optional<UpcomingGame> upcoming;
    bool ended = false;   // among the finished games
};

ScoreboardReading readScoreboard(const HttpResult &answer, Sport sport, const QString &eventId)
{
    ScoreboardReading reading;
    if (answer.transportFailed || answer.isHttpError())
        return reading;
    // The sheet shows the periods of every league beside its clock, as the
    // board's card it was opened from has them.
    const QList<Game> live = parseLiveScoreboard(answer.body, sport, PeriodLines::everyLeague);
    const auto found = std::find_if(live.begin(), live.end(), [&](const Game &g) { return g.id == eventId; });
    if (found != live.end()) {
        reading.live = *found;
        reading.answered = true;
        return reading;
    }
    const QList<UpcomingGame> upcoming = parseUpcomingScoreboard(answer.body, sport);
    const auto next =
        std::find_if(upcoming.begin(), upcoming.end(), [&](const UpcomingGame &g) { return g.id == eventId; });
    if (next != upcoming.end()) {
        reading.upcoming = *next;
        reading.answered = true;
        return reading;
    }
    // A game that has ended is read as it now stands, so that the sheet
    // turns final instead of keeping its last live moment.
    const QList<Game> finals = parseFinalScoreboard(answer.body, sport, PeriodLines::everyLeague);
    const auto ended = std::find_if(finals.begin(), finals.end(), [&](const Game &g) { return g.id == eventId; });
    if (ended != finals.end()) {
        reading.live = *ended;
        reading.ended = true;
    }
    // A game on no list (another day's board) is no failure; only a body
    // that is no document at all counts as a failed answer.
    reading.answered = reading.live || json::parseObject(answer.body).has_value();
    return reading;
}

// What a pass reads from its one summary. `document` is absent when the
// summary failed (as for the scoreboard); the pregame step reads it again
// without fetching it again.
struct SummaryReading
{
    std::optional<QJsonObject> document;
    LiveSummary live;
    std::optional<GameStats> stats;
    bool readOnMainThread = false;
};

SummaryReading readSummary(const HttpResult &answer, Sport sport, const QString &statsTeamId,
                           const QThread *mainThread)
{
    SummaryReading reading;
    reading.readOnMainThread = QThread::currentThread() == mainThread;
    if (answer.isHttpError())
        return reading;
    reading.document = summaryObject(answer);
    if (!reading.document)
        return reading;
    reading.live = readLiveSummary(*reading.document, sport);
    if (sport.isFootball())
        reading.stats = readGameStats(*reading.document, statsTeamId);
    return reading;
}

// A game no scoreboard list holds takes what moves from its summary's
// header: the score, the clock and state, the periods, the situation when
// the header has one; once over, no down, ball or power play is left. What
// the header lacks (network, odds) is kept; a sheet opened on a game still
// to come takes the header's whole record once it is under way.
void followSummaryGame(DetailState &state, const Game &told, bool over)
{
    if (!state.live) {
        state.live = told;
        state.upcoming.reset();
        return;
    }
    Game &game = *state.live;
    game.awayScore = told.awayScore;
    game.homeScore = told.homeScore;
    if (!told.detail.isEmpty())
        game.detail = told.detail;
    if (!told.awayLine.isEmpty() || !told.homeLine.isEmpty()) {
        game.awayLine = told.awayLine;
        game.homeLine = told.homeLine;
    }
    if (told.awayHits || told.homeHits || told.awayErrors || told.homeErrors) {
        game.awayHits = told.awayHits;
        game.homeHits = told.homeHits;
        game.awayErrors = told.awayErrors;
        game.homeErrors = told.homeErrors;
    }
    if (over || told.situation) {
        game.situation = told.situation;
        game.powerPlayTeamId = told.powerPlayTeamId;
    }
}

} // namespace

QCoro::Task<> DetailController::refresh()
{
    QPointer<DetailController> self(this);
    const Sport sport = m_state.target.sport;
    const QString eventId = m_state.target.id;
    const std::chrono::milliseconds timeout = m_requestTimeout;

    // The summary is fetched once per pass, while the scoreboard is read.
    QCoro::Task<HttpResult> summaryTask = fetchGameSummaryAnswer(sport, eventId, timeout);

    // The worst failure of the pass's requests.
    FetchFailure failure;
    // Among the scoreboard's games in progress or to come.
    bool listed = false;
    // On any of its lists, the finished games included.
    bool onBoard = false;
    bool ended = false;
    const QUrl url = strictUrl(Config::backendBaseUrl() + QStringLiteral("/api/up/apis/site/v2/sports/")
                               + sport.upstreamPath() + QStringLiteral("/scoreboard") + sport.scoreboardDatesQuery());
    if (url.isValid()) {
        const HttpResult board = co_await httpGet(url, {timeout, CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
        if (gone(self))
            co_return;
        // Documents are read on the background pool, never on the UI thread.
        QFuture<ScoreboardReading> scoreboardReading =
            QtConcurrent::run(&backgroundPool(), [board, sport, eventId] { return readScoreboard(board, sport, eventId); });
        const ScoreboardReading found = co_await scoreboardReading;
        if (gone(self))
            co_return;
        if (!found.answered)
            failure = FetchFailure::of(board);
        listed = found.upcoming || (found.live && !found.ended);
        onBoard = found.upcoming || found.live;
        ended = found.ended;
        if (found.live) {
            m_state.live = found.live;
            m_state.upcoming.reset();
        } else if (found.upcoming) {
            m_state.upcoming = found.upcoming;
            m_state.live.reset();
        }
    }

    const HttpResult summaryAnswer = co_await std::move(summaryTask);
    if (gone(self))
        co_return;
    const QString statsTeamId = m_state.live ? m_state.live->awayID : QString();
    QFuture<SummaryReading> summaryReading =
        QtConcurrent::run(&backgroundPool(), [summaryAnswer, sport, statsTeamId, main = thread()] {
            return readSummary(summaryAnswer, sport, statsTeamId, main);
        });
    SummaryReading summary = co_await summaryReading;
    if (gone(self))
        co_return;
    m_mainThreadSummaryReads += summary.readOnMainThread ? 1 : 0;
    const FetchFailure summaryFailure = summary.document ? FetchFailure() : FetchFailure::of(summaryAnswer);
    failure = FetchFailure::worse(failure, summaryFailure);
    const bool failed = failure.failed();
    // A game on none of the scoreboard's lists (a previous day's final, a
    // World Cup game past midnight when the scoreboard's read starts at
    // today, a league off the default list) follows its summary's header.
    if (!onBoard && summary.live.game)
        followSummaryGame(m_state, *summary.live.game, summary.live.gameOver);
    // Such a game, or one among the finished games, is read over from its
    // own summary, or from its record's status.
    if (!listed && summary.document)
        ended = ended || summary.live.gameOver || m_state.isFinal();

    // A failed summary leaves everything it feeds as it was: a failure
    // never empties the statistics, players, penalties or line-ups.
    if (summary.live.homeWinPct)
        m_state.winPct = summary.live.homeWinPct;
    if (!summary.live.awayBatters.isEmpty())
        m_state.awayLineup = summary.live.awayBatters;
    if (!summary.live.homeBatters.isEmpty())
        m_state.homeLineup = summary.live.homeBatters;
    if (!summary.live.awayPitchers.isEmpty())
        m_state.awayPitchers = summary.live.awayPitchers;
    if (!summary.live.homePitchers.isEmpty())
        m_state.homePitchers = summary.live.homePitchers;
    if (summary.stats) {
        m_state.footballStats = std::move(summary.stats->teamRows);
        m_state.fbAwayPlayers = std::move(summary.stats->teamGroups);
        m_state.fbHomePlayers = std::move(summary.stats->otherGroups);
        m_state.penalties = std::move(summary.stats->penalties);
    }

    if (summary.document && (m_state.awaitingStart() || m_state.hasNoInGameData())) {
        emit changed();
        QFuture<PregameExtras> pregameReading = QtConcurrent::run(
            &backgroundPool(), [document = *summary.document, away = m_state.awayTeamID(),
                                home = m_state.homeTeamID()] { return parsePregame(document, away, home); });
        PregameExtras read = co_await pregameReading;
        if (gone(self))
            co_return;
        PregameExtras pre = co_await completeProbables(std::move(read), sport);
        if (gone(self))
            co_return;
        m_state.pre = std::move(pre);
        applyCollegeQuarterbackFallback();
    }

    m_state.bodyResolved = true;
    m_state.passFailure = failure;
    m_state.summaryFailure = summaryFailure;
    m_foundEnded = ended;
    m_state.ended = m_state.ended || ended;
    if (!failed)
        m_state.updatedAt = Clock::now();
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
    if (!teamOpensPage(teamID, sport))
        return;
    // The game names its teams by abbreviation only; the page's name comes
    // from the search index once that is loaded, so that a page opened
    // while the backend is down still says whose it is.
    const std::optional<IndexTeam> known = SearchIndexStore::shared().team(sport, teamID);
    const QString name = known ? known->n : QString();
    changeSheets([&](DetailState &s) { s.teamSheet = TeamTarget::make(sport, teamID, abbr, logoURL, name); });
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
