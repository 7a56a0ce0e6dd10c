/*
 * Fetches the backend's whole board, splits it by league into live, today's upcoming and finished
 * lists, and publishes each list through a setter that emits only when it changed. refresh is the
 * one entry point for timer ticks and callers: it loads at once or, while a load is in flight,
 * owes one, which finishRequest starts when the in-flight count returns to zero. Each load takes a
 * rising request number, and an answer older than one already applied is dropped. prefetch, start
 * and resume share m_prefetched, so the load begun by prefetch serves as the first load of the
 * poll that follows.
 */
#include "AllSportsModel.h"

#include "BoardReader.h"
#include "Clock.h"
#include "Config.h"
#include "Network.h"

#include <QPointer>

#include <algorithm>
#include <utility>

namespace orvanta {

const QSet<Sport> &AllSportsModel::upcomingLeagues()
{
    static const QSet<Sport> leagues{Sport::nfl, Sport::cfb,    Sport::mlb,   Sport::nba,  Sport::nhl,
                                     Sport::mls, Sport::soccer, Sport::ncaam, Sport::cbase};
    return leagues;
}

// Ties in priority go by league label; stable_sort then keeps map order and board order among
// games still equal.
bool AllSportsModel::liveOrder(const LiveGame &a, const LiveGame &b)
{
    if (a.game.boardPriority != b.game.boardPriority)
        return a.game.boardPriority < b.game.boardPriority;
    return a.sport.displayLabel() < b.sport.displayLabel();
}

bool AllSportsModel::upcomingOrder(const UpcomingEntry &a, const UpcomingEntry &b)
{
    const auto date = [](const UpcomingEntry &entry) {
        // A game without a date sorts as if it began at the last minute of 9999, so it follows
        // every dated game.
        return entry.game.scheduledDate.value_or(QDateTime(QDate(9999, 12, 31), QTime(23, 59), QTimeZone::utc()));
    };
    const QDateTime dateA = date(a);
    const QDateTime dateB = date(b);
    if (dateA != dateB)
        return dateA < dateB;
    if (a.game.boardPriority != b.game.boardPriority)
        return a.game.boardPriority < b.game.boardPriority;
    // Tier counts ranked sides, from 0 to 2; more ranked sides sort first, and within a tier the
    // lower best rank wins. An unranked side counts as 99, so rank 3 against an unranked team
    // comes before rank 12 against an unranked team.
    const auto tier = [](const UpcomingGame &game) { return int(game.awayRank.has_value()) + int(game.homeRank.has_value()); };
    if (tier(a.game) != tier(b.game))
        return tier(a.game) > tier(b.game);
    const auto bestRank = [](const UpcomingGame &game) {
        return std::min(game.homeRank.value_or(99), game.awayRank.value_or(99));
    };
    return bestRank(a.game) < bestRank(b.game);
}

AllSportsModel::AllSportsModel(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &AllSportsModel::refresh);
}

void AllSportsModel::start()
{
    // The lists are kept when a prefetch within the last poll interval already loaded them; wiping
    // them would discard that first load.
    if (!prefetchedJustNow()) {
        m_appliedBody = QByteArray();
        setGames({});
        setUpcoming({});
        setFinals({});
        setFetchFailure({});
        setLastUpdated({});
    }
    resume();
}

void AllSportsModel::prefetch()
{
    m_timer.stop();
    m_appliedBody = QByteArray();
    setGames({});
    setUpcoming({});
    setFinals({});
    setFetchFailure({});
    setLastUpdated({});
    // Started before refresh, so a start or resume called while this load runs treats it as its
    // own first load and sends no second one.
    m_prefetched.start();
    refresh();
}

void AllSportsModel::resume()
{
    if (!prefetchedJustNow())
        refresh();
    // Invalidated so that only the first start or resume after a prefetch skips its load.
    m_prefetched.invalidate();
    m_timer.start(pollInterval);
}

bool AllSportsModel::prefetchedJustNow() const
{
    // A prefetch older than a poll is no first load any more.
    return m_prefetched.isValid() && !m_prefetched.hasExpired(pollInterval.count());
}

void AllSportsModel::stop()
{
    m_timer.stop();
    m_prefetched.invalidate();
    // Clearing the owed flag means a load still running ends without starting another.
    m_owed = false;
}

void AllSportsModel::refresh()
{
    if (m_inFlight > 0)
        m_owed = true;
    else
        load();
}

QCoro::Task<void> AllSportsModel::load()
{
    const quint64 request = ++m_lastRequest;
    // The in-flight guard is taken before the URL check, so even the early return below ends
    // through finishRequest and clears the loading state.
    const InFlight inFlight = startRequest(request);

    const QUrl url = strictUrl(Config::backendAddress(QStringLiteral("/v1/board")));
    if (!url.isValid())
        co_return;

    // The model may be destroyed while the request is awaited, so no member is touched unless the
    // pointer is still alive.
    QPointer<AllSportsModel> self(this);
    const HttpResult answer = co_await httpGet(
        url, {.timeout = requestTimeout, .cachePolicy = CachePolicy::IgnoreLocalCache, .saveToCache = false});
    if (!self)
        co_return;
    // An answer older than one already shown is dropped; a failure keeps
    // the lists as they are and is published.
    if (request < m_newestApplied)
        co_return;
    const bool answered = !answer.transportFailed && !answer.isHttpError();
    // Most polls bring the board of the poll before: the lists already
    // shown are its lists, unless the day has turned since.
    if (answered && !m_appliedBody.isNull() && answer.body == m_appliedBody && m_appliedDay == Clock::today()) {
        m_newestApplied = request;
        setFetchFailure({});
        setLastUpdated(Clock::now());
        co_return;
    }
    // A transport failure, an HTTP error status or an unreadable body all end here as a failure
    // that leaves the lists as they were. m_newestApplied still advances, so an older answer
    // arriving later is dropped.
    auto boards = answered ? parseBoardByLeague(answer.body) : std::nullopt;
    m_newestApplied = request;
    if (!boards) {
        setFetchFailure(FetchFailure::of(answer));
        co_return;
    }
    applyBoards(std::move(*boards));
    m_appliedBody = answer.body;
    m_appliedDay = Clock::today();
    setFetchFailure({});
    setLastUpdated(Clock::now());
}

void AllSportsModel::applyBoards(QMap<Sport, BoardReadResult> boards)
{
    // Cleared so that a later body equal to the old one is not taken as already shown. load sets
    // the body again after this returns.
    m_appliedBody = QByteArray();
    const QDate today = Clock::today();
    QList<LiveGame> live;
    QList<UpcomingEntry> upcoming;
    // The finals go league by league in the order the board first lists
    // each league's finals.
    QList<std::pair<qsizetype, QList<FinalEntry>>> finalsByLeague;
    for (auto it = boards.begin(); it != boards.end(); ++it) {
        const Sport sport = it.key();
        const QString prefix = sport.rawValue();
        BoardReadResult &board = it.value();
        for (Game &game : board.games) {
            // Live ids join the raw league value and the game id, while final ids use the backend
            // league code and "-final-". The two id forms differ even for the same game.
            QString id = prefix + QLatin1Char('-') + game.id;
            live.append({std::move(id), sport, std::move(game)});
        }
        if (!board.finals.isEmpty()) {
            // A league without firstFinalAt sorts as position 0, ahead of the others; the stable
            // sort keeps map order among equal positions.
            QList<FinalEntry> &finals = finalsByLeague.emplaceBack(board.firstFinalAt.value_or(0), QList<FinalEntry>()).second;
            for (Game &game : board.finals) {
                QString id = sport.backendLeagueCode() + QStringLiteral("-final-") + game.id;
                finals.append({std::move(id), sport, std::move(game), QString()});
            }
        }
        if (!upcomingLeagues().contains(sport))
            continue;
        for (UpcomingGame &game : board.upcoming) {
            // Only games dated on today's local date are listed; undated games are skipped.
            if (!game.scheduledDate || Clock::toLocal(*game.scheduledDate).date() != today)
                continue;
            QString id = prefix + QStringLiteral("-up-") + game.id;
            upcoming.append({std::move(id), sport, std::move(game)});
        }
    }
    std::stable_sort(finalsByLeague.begin(), finalsByLeague.end(),
                     [](const auto &one, const auto &other) { return one.first < other.first; });
    QList<FinalEntry> finals;
    for (auto &league : finalsByLeague)
        finals.append(std::move(league.second));
    std::stable_sort(live.begin(), live.end(), &AllSportsModel::liveOrder);
    std::stable_sort(upcoming.begin(), upcoming.end(), &AllSportsModel::upcomingOrder);
    // Known by their league-keyed ids: two leagues may use the same game id.
    QStringList scores;
    scores.reserve(live.size());
    for (const LiveGame &entry : live)
        scores.append(scoreFingerprintPart(entry.id, entry.game));
    // The fingerprint covers every live game's score in sorted order, so it changes whenever any
    // live score, or the set of live games, changes.
    m_scoreWatch.see(joinScoreFingerprint(std::move(scores)));
    setFinals(std::move(finals));
    setGames(std::move(live));
    setUpcoming(std::move(upcoming));
}

InFlight AllSportsModel::startRequest(quint64 request)
{
    ++m_inFlight;
    setIsLoading(true);
    // The guard's callback carries this request's number into finishRequest.
    return InFlight(this, [this, request] { finishRequest(request); });
}

void AllSportsModel::finishRequest(quint64 request)
{
    --m_inFlight;
    // Only the newest request clears the loading state. For example, with requests 3 and 4 in
    // flight, the end of 3 leaves loading true.
    if (request == m_lastRequest)
        setIsLoading(false);
    // std::exchange reads and clears the flag in one step, so one owed load is started however
    // many refreshes asked for it.
    if (m_inFlight == 0 && std::exchange(m_owed, false))
        load();
}

void AllSportsModel::setGames(QList<LiveGame> value)
{
    if (m_games == value)
        return;
    m_games = std::move(value);
    emit gamesChanged();
}

void AllSportsModel::setUpcoming(QList<UpcomingEntry> value)
{
    if (m_upcoming == value)
        return;
    m_upcoming = std::move(value);
    emit upcomingChanged();
}

void AllSportsModel::setFinals(QList<FinalEntry> value)
{
    if (m_finals == value)
        return;
    m_finals = std::move(value);
    emit finalsChanged();
}

void AllSportsModel::setIsLoading(bool value)
{
    if (m_isLoading == value)
        return;
    m_isLoading = value;
    emit isLoadingChanged();
}

void AllSportsModel::setFetchFailure(FetchFailure value)
{
    if (value == m_fetchFailure)
        return;
    // fetchFailedChanged also serves as the notification for answerUnreadable, since both are read
    // from this value.
    m_fetchFailure = value;
    emit fetchFailedChanged();
}

void AllSportsModel::setLastUpdated(QDateTime value)
{
    if (value == m_lastUpdated)
        return;
    m_lastUpdated = std::move(value);
    emit lastUpdatedChanged();
}

} // namespace orvanta
