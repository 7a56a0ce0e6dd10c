/*
 * Polls one selected league's board on a timer and publishes what it reads as Qt properties. Each
 * setter emits its signal only on a real change. start() and resume() switch the selected league:
 * they stash the old league's published state in m_kept, then clear the board or restore the new
 * league's state. A timer tick runs refresh(), which either fetches or, while a fetch of that
 * league is running, marks one fetch as owed. startRequest() and finishRequest() count the running
 * fetches, and the owed fetch starts when the count falls to zero. Every fetch carries a rising
 * request number, and an answer is applied only if it is for the selected league and newer than
 * the last one applied.
 */
#include "ScoresModel.h"

#include "Clock.h"
#include "Config.h"
#include "GolfLeaderboardReader.h"
#include "Network.h"
#include "TomorrowSlate.h"

#include <QPointer>

#include <algorithm>
#include <cstdio>
#include <utility>

namespace orvanta {

namespace {

// Rounds and holes get new ids at every reading: rows are the same when
// everything else is.
bool sameLeaderboard(const QList<GolfPlayer> &a, const QList<GolfPlayer> &b)
{
    // The four-iterator std::equal treats lists of different lengths as unequal, so a hole or
    // round being added counts as a change.
    const auto sameHoles = [](const QList<GolfHole> &x, const QList<GolfHole> &y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [](const GolfHole &h, const GolfHole &k) {
            return h.hole == k.hole && h.strokes == k.strokes && h.toPar == k.toPar;
        });
    };
    const auto sameRounds = [&](const QList<GolfRoundCard> &x, const QList<GolfRoundCard> &y) {
        return std::equal(x.begin(), x.end(), y.begin(), y.end(), [&](const GolfRoundCard &r, const GolfRoundCard &s) {
            return r.round == s.round && r.toPar == s.toPar && r.strokes == s.strokes && sameHoles(r.holes, s.holes);
        });
    };
    // Players keep their ids between readings, so ids are compared here. Adding, dropping or
    // reordering a player makes the leaderboards differ.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](const GolfPlayer &p, const GolfPlayer &q) {
        return p.id == q.id && p.position == q.position && p.name == q.name && p.score == q.score
            && p.thru == q.thru && p.round == q.round && p.flagURL == q.flagURL && sameRounds(p.rounds, q.rounds);
    });
}

void printFetchError(const QString &error)
{
    std::printf("ScoresData fetch error: %s\n", error.toLocal8Bit().constData());
    // Flushes so the error line appears at once even when stdout is buffered, for example when it
    // is piped.
    std::fflush(stdout);
}

} // namespace

const QSet<Sport> &ScoresModel::upcomingLeagues()
{
    // Built once on the first call and returned by reference for the life of the program.
    static const QSet<Sport> leagues{Sport::nfl, Sport::cfb,    Sport::mlb,   Sport::nba,  Sport::nhl,
                                     Sport::mls, Sport::soccer, Sport::ncaam, Sport::cbase};
    return leagues;
}

const QSet<Sport> &ScoresModel::tomorrowSlateLeagues()
{
    static const QSet<Sport> leagues{Sport::mlb, Sport::nba, Sport::nhl, Sport::mls, Sport::ncaam, Sport::ncaaw};
    return leagues;
}

ScoresModel::ScoresModel(QObject *parent)
    : QObject(parent)
{
    // A precise timer keeps the 15-second ticks on time; Qt's default coarse timer may shift them
    // by a few percent.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &ScoresModel::refresh);
}

void ScoresModel::start(Sport sport)
{
    // Must run before m_selected changes, because it stores under the league that is still
    // selected. If `sport` is already selected, its kept copy is removed at once, so start()
    // always clears the board.
    keepSelected();
    m_kept.remove(sport);
    publish({});
    m_selected = sport;
    poll();
}

void ScoresModel::resume(Sport sport)
{
    if (m_selected != sport) {
        keepSelected();
        // take() returns a default Kept for a league with nothing kept, which publishes the empty
        // state.
        publish(m_kept.take(sport));
        m_selected = sport;
    }
    poll();
}

void ScoresModel::poll()
{
    // A fetch owed to the league left is not this league's.
    m_owed = false;
    refresh();
    // Restarting a running timer resets it, so the next tick comes 15 seconds after this fetch
    // rather than on the old schedule.
    m_timer.start(pollInterval);
}

void ScoresModel::refresh()
{
    if (!m_selected)
        return;
    // value() gives 0 for a league with nothing in flight.
    if (m_inFlight.value(*m_selected) > 0)
        m_owed = true;
    else
        fetch(*m_selected);
}

void ScoresModel::keepSelected()
{
    // Without a successful answer (lastUpdated invalid) nothing is stored, so a later resume()
    // treats the league as never shown.
    if (!m_selected || !m_lastUpdated.isValid())
        return;
    m_kept.insert(*m_selected, {m_games, m_upcomingGames, m_upcomingTomorrow, m_boardFinals, m_weekNumber,
                                m_isPreseason, m_golfPlayers, m_tournamentName, m_fetchFailure, m_lastUpdated,
                                m_winPctCache, m_appliedBody});
}

void ScoresModel::publish(Kept kept)
{
    // The body and win-probability memory are not properties: they are assigned without signals.
    m_appliedBody = std::move(kept.appliedBody);
    m_winPctCache = std::move(kept.winPctCache);
    setGames(std::move(kept.games));
    setBoardFinals(std::move(kept.boardFinals));
    setUpcomingGames(std::move(kept.upcomingGames));
    setUpcomingTomorrow(std::move(kept.upcomingTomorrow));
    setWeekNumber(kept.weekNumber);
    setIsPreseason(kept.isPreseason);
    setGolfPlayers(std::move(kept.golfPlayers));
    setTournamentName(std::move(kept.tournamentName));
    setFetchFailure(kept.fetchFailure);
    setLastUpdated(std::move(kept.lastUpdated));
}

void ScoresModel::stop()
{
    m_timer.stop();
    m_owed = false;
}

QCoro::Task<void> ScoresModel::fetch(Sport sport)
{
    // The InFlight guard is held by this coroutine, so every co_return below, including the silent
    // one for an invalid URL, ends the count in finishRequest().
    const quint64 request = ++m_lastRequest;
    const InFlight inFlight = startRequest(sport, request);

    const QString address = sport == Sport::pga
        ? Config::backendAddress(QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath()
                                 + QStringLiteral("/scoreboard") + sport.scoreboardDatesQuery())
        : Config::backendAddress(QStringLiteral("/v1/board?league=") + sport.backendLeagueCode());
    const QUrl url = strictUrl(address);
    if (!url.isValid())
        co_return;

    // Detects the model being destroyed during the await; after that no member may be touched.
    QPointer<ScoresModel> self(this);
    const HttpResult answer = co_await httpGet(
        url, {.timeout = requestTimeout,
              .cachePolicy = CachePolicy::IgnoreLocalCache,
              .maxBytes = sport == Sport::pga ? ByteLimit::largeDocument : ByteLimit::document,
              .saveToCache = false});
    if (!self)
        co_return;
    // Drops the answer if another league is now selected, or if a newer request has already been
    // applied or has failed.
    if (!isCurrent(sport, request))
        co_return;
    if (answer.transportFailed) {
        fail(request, answer.errorText, FetchFailure::noAnswer());
        co_return;
    }

    if (sport == Sport::pga) {
        GolfLeaderboard leaderboard = parseGolfLeaderboard(answer.body);
        // The golf answer counts as failed through answerFailure when it has no players.
        if (const auto error = answerFailure(answer, leaderboard.players.isEmpty())) {
            fail(request, *error, FetchFailure::of(answer));
            co_return;
        }
        m_newestApplied = request;
        setFetchFailure({});
        setTournamentName(std::move(leaderboard.tournamentName));
        setGolfPlayers(std::move(leaderboard.players));
        setUpcomingTomorrow({});
        setLastUpdated(Clock::now());
        co_return;
    }

    // Most polls bring the board of the poll before, whose lists are shown;
    // late in the evening tomorrow's games are asked for all the same.
    const bool wantsTomorrow = tomorrowSlateLeagues().contains(sport) && isAfterEasternCutoff();
    // An unchanged successful body skips parsing and publishing, and only refreshes the failure
    // state and the age. This shortcut is skipped when tomorrow's games are wanted, because they
    // must be fetched anew.
    if (!answer.isHttpError() && !wantsTomorrow && !m_appliedBody.isNull() && answer.body == m_appliedBody) {
        m_newestApplied = request;
        setFetchFailure({});
        setLastUpdated(Clock::now());
        co_return;
    }

    BoardReadResult board = parseBoard(answer.body, sport);
    // The board counts as empty only when live games, upcoming games and finals are all empty.
    const bool empty = board.games.isEmpty() && board.upcoming.isEmpty() && board.finals.isEmpty();
    if (const auto error = answerFailure(answer, empty)) {
        // The server answered: a body that could not be read is no
        // connection fault.
        fail(request, *error, FetchFailure::of(answer));
        co_return;
    }
    setFetchFailure({});

    // The board's lists wait for tomorrow's games so that both appear together.
    QList<UpcomingGame> tomorrow;
    if (wantsTomorrow) {
        tomorrow = co_await fetchTomorrowSlate(sport);
        if (!self)
            co_return;
        // Checked again because the second await gives another league or a newer request time to
        // take over.
        if (!isCurrent(sport, request))
            co_return;
    }
    m_newestApplied = request;
    applyBoard(sport, std::move(board), std::move(tomorrow));
    // Assigned after applyBoard(), which clears it. A direct call to applyBoard() therefore leaves
    // no body, and the next poll parses again.
    m_appliedBody = answer.body;
    setLastUpdated(Clock::now());
}

QList<Game> ScoresModel::applyWinPctCache(QList<Game> games)
{
    // A present probability always overwrites the memory, and a missing one is filled from it. For
    // example, game 401 arrives with 0.62, which is stored; the next poll lacks it, so 0.62 is
    // restored.
    for (Game &game : games) {
        if (game.homeWinPct)
            m_winPctCache.insert(game.id, *game.homeWinPct);
        else if (const auto cached = m_winPctCache.constFind(game.id); cached != m_winPctCache.cend())
            game.homeWinPct = *cached;
    }
    return games;
}

void ScoresModel::applyBoard(Sport sport, BoardReadResult board, QList<UpcomingGame> tomorrow)
{
    m_appliedBody = QByteArray();
    QList<Game> live = applyWinPctCache(std::move(board.games));

    // The fingerprint is taken from the live list after the cache fill, so it uses exactly the
    // games being published.
    m_scoreWatch.see(orvanta::scoreFingerprint(live));

    // A game gone from the live list is already among the finals when the
    // live list is published.
    setBoardFinals(std::move(board.finals));
    setGames(std::move(live));
    // Other leagues get an empty upcoming list, whatever the board holds.
    setUpcomingGames(upcomingLeagues().contains(sport) ? std::move(board.upcoming) : QList<UpcomingGame>());
    setWeekNumber(clampToInt(board.week));
    setIsPreseason(board.isPreseason);
    setUpcomingTomorrow(std::move(tomorrow));
}

bool ScoresModel::isCurrent(Sport sport, quint64 request) const
{
    // Suppose requests 5 and 6 are running and 6 is applied first; m_newestApplied becomes 6, so
    // 5's later answer fails this check.
    return (!m_selected || *m_selected == sport) && request > m_newestApplied;
}

InFlight ScoresModel::startRequest(Sport sport, quint64 request)
{
    ++m_inFlight[sport];
    setIsLoading(true);
    return InFlight(this, [this, sport, request] { finishRequest(sport, request); });
}

void ScoresModel::finishRequest(Sport sport, quint64 request)
{
    // Removing the entry at zero keeps the hash to leagues with fetches running; value() reads 0
    // for the rest.
    const int running = --m_inFlight[sport];
    if (running == 0)
        m_inFlight.remove(sport);
    // Only the newest request ends the loading state; older ones finishing
    // while it runs leave it on.
    if (request == m_lastRequest)
        setIsLoading(false);
    // exchange() clears m_owed and returns its old value, so one owed fetch starts however many
    // refreshes asked for it. It starts only once no fetch of the league is left and the league is
    // still selected.
    if (running == 0 && m_selected == sport && std::exchange(m_owed, false))
        fetch(sport);
}

void ScoresModel::fail(quint64 request, const QString &error, FetchFailure failure)
{
    // The published lists and lastUpdated stay as they were, so the board keeps its last good
    // state and its age keeps growing.
    m_newestApplied = request;
    setFetchFailure(failure);
    printFetchError(error);
}

void ScoresModel::setGames(QList<Game> value)
{
    // Like every setter below, it compares before assigning, so views get one signal per real
    // change and none for an identical poll.
    if (m_games == value)
        return;
    m_games = std::move(value);
    emit gamesChanged();
}

void ScoresModel::setUpcomingGames(QList<UpcomingGame> value)
{
    if (m_upcomingGames == value)
        return;
    m_upcomingGames = std::move(value);
    emit upcomingGamesChanged();
}

void ScoresModel::setUpcomingTomorrow(QList<UpcomingGame> value)
{
    if (m_upcomingTomorrow == value)
        return;
    m_upcomingTomorrow = std::move(value);
    emit upcomingTomorrowChanged();
}

void ScoresModel::setBoardFinals(QList<Game> value)
{
    if (m_boardFinals == value)
        return;
    m_boardFinals = std::move(value);
    emit boardFinalsChanged();
}

void ScoresModel::setWeekNumber(std::optional<int> value)
{
    if (m_weekNumber == value)
        return;
    m_weekNumber = value;
    emit weekNumberChanged();
}

void ScoresModel::setIsPreseason(bool value)
{
    if (m_isPreseason == value)
        return;
    m_isPreseason = value;
    emit isPreseasonChanged();
}

void ScoresModel::setGolfPlayers(QList<GolfPlayer> value)
{
    // Round and hole ids are ignored here, so a new reading with equal rows emits nothing.
    if (sameLeaderboard(m_golfPlayers, value))
        return;
    m_golfPlayers = std::move(value);
    emit golfPlayersChanged();
}

void ScoresModel::setTournamentName(QString value)
{
    if (m_tournamentName == value)
        return;
    m_tournamentName = std::move(value);
    emit tournamentNameChanged();
}

void ScoresModel::setIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    emit isLoadingChanged();
}

void ScoresModel::setFetchFailure(FetchFailure value)
{
    if (m_fetchFailure == value)
        return;
    m_fetchFailure = value;
    // A single signal serves both fetchFailed and answerUnreadable, since both derive from
    // m_fetchFailure.
    emit fetchFailedChanged();
}

void ScoresModel::setLastUpdated(QDateTime value)
{
    if (value == m_lastUpdated)
        return;
    m_lastUpdated = std::move(value);
    emit lastUpdatedChanged();
}

} // namespace orvanta
