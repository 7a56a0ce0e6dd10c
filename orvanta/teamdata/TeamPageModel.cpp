#include "TeamPageModel.h"

#include "BackgroundPool.h"
#include "Clock.h"
#include "Config.h"
#include "Network.h"
#include "ScoreboardReader.h"

#include <QCoroFuture>
#include <QtConcurrent>

namespace orvanta {

namespace {

// What one lookup read: nothing when the answer was no scoreboard (no
// answer, an error page, an object without the "events" list).
struct LiveLookup
{
    // Why no scoreboard came; none when one did.
    FetchFailure failure = {};
    std::optional<Game> game;
};

LiveLookup readLiveLookup(const HttpResult &answer, Sport sport, const QString &teamID)
{
    if (answer.transportFailed || answer.isHttpError())
        return {FetchFailure::of(answer), std::nullopt};
    const std::optional<QList<Game>> games = readLiveScoreboard(answer.body, sport);
    if (!games)
        return {FetchFailure::unreadable(), std::nullopt};
    LiveLookup lookup;
    for (const Game &game : *games) {
        if (game.awayID == teamID || game.homeID == teamID) {
            lookup.game = game;
            break;
        }
    }
    return lookup;
}

} // namespace

TeamPageModel::TeamPageModel(QObject *parent)
    : PageModel(parent)
{
}

QString TeamPageModel::requestPath(const TeamTarget &target)
{
    // Football pages list the whole remaining season.
    const int upcoming = target.sport.isFootball() ? 30 : 10;
    return QStringLiteral("/team/") + target.sport.backendLeagueCode() + QLatin1Char('/')
        + encodePathSegment(target.teamID) + QStringLiteral("?upcoming=") + QString::number(upcoming);
}

void TeamPageModel::load(const TeamTarget &target, bool force)
{
    if (!needsLoad(target.id, force))
        return;
    m_forceNext = force;
    startLoad(target.id, requestPath(target), force);
}

QCoro::Task<void> TeamPageModel::refresh(TeamTarget target)
{
    return refreshFrom(requestPath(target));
}

QCoro::Task<void> TeamPageModel::lookUpLiveGame(TeamTarget target)
{
    QPointer<TeamPageModel> self(this);
    const InFlight inFlight = startRequest();
    const quint64 serial = ++m_latestLookup;
    const Sport sport = target.sport;
    const QUrl url = strictUrl(Config::backendAddress(QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath()
                                                      + QStringLiteral("/scoreboard") + sport.scoreboardDatesQuery()));
    if (!url.isValid())
        co_return;
    const HttpResult answer =
        co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
    if (!self)
        co_return;
    // Scoreboards reach megabytes: read once, on the background pool.
    QFuture<LiveLookup> reading = QtConcurrent::run(
        &backgroundPool(), [answer, sport, teamID = target.teamID] { return readLiveLookup(answer, sport, teamID); });
    const LiveLookup lookup = co_await reading;
    if (!self || serial != m_latestLookup)
        co_return;
    // A lookup that got no scoreboard keeps the game shown, which then
    // counts as stale; a scoreboard without the team clears it: the game is
    // over, and the document lists it with the results.
    m_liveLookupFailure = lookup.failure;
    if (!lookup.failure.failed()) {
        m_liveLookedAt = Clock::now();
        m_liveGame = lookup.game;
    }
    emit liveGameLooked();
}

} // namespace orvanta
