/*
 * Loads a scores board from the backend, pairs each game with its two logos from LogoStore, and
 * turns the result into a timeline of 30-second pages. timeline() calls loadEntry, which picks the
 * golf, all-leagues or single-league loader. Each loader returns an entry with `error` set instead
 * of failing. For a paged board the stored rotation is continued and stored back, then
 * makeTimeline slices games, followed by upcoming games, into pages. Golf and failed loads skip
 * the rotation and become a single entry.
 */
#include "OrvantaProvider.h"

#include "BoardReader.h"
#include "Clock.h"
#include "Config.h"
#include "FailedLoadRetry.h"
#include "GolfLeaderboardReader.h"
#include "Json.h"
#include "LogoStore.h"
#include "Network.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace orvanta::widgets {

using widgetkit::Timeline;
using widgetkit::TimelineProviderContext;
using widgetkit::WidgetFamily;

namespace {

// Upcoming games kept after the merged board is sorted by start time; a single league keeps up to
// 36 in board order.
constexpr int kAllLeaguesUpcomingCap = 24;
constexpr int kLeagueUpcomingCap = 36;
// 24 entries at 30 seconds each is 12 minutes, which stays under kRotationMemorySeconds.
constexpr int kMaxEntries = 24;
constexpr int kGolfReloadMinutes = 15;

QCoro::Task<std::optional<QByteArray>> fetchBody(QString path)
{
    // An address that does not form a valid URL is a failed load, and no request is made.
    const QUrl url = strictUrl(Config::backendAddress(path));
    if (!url.isValid())
        co_return std::nullopt;
    // The 12-second deadline and the bypassed local cache apply to every path; /api/ paths, which
    // the golf scoreboard uses, get the larger byte limit.
    const HttpResult result = co_await httpGet(
        url, HttpRequestOptions{std::chrono::seconds(12), CachePolicy::IgnoreLocalCache,
                                path.startsWith(QLatin1String("/api/")) ? ByteLimit::largeDocument
                                                                        : ByteLimit::document});
    // An error page, or a body that cannot be decoded, is a failed load,
    // not an empty board.
    if (result.transportFailed || result.status >= 400 || result.bodyUnreadable)
        co_return std::nullopt;
    co_return result.body;
}

// Both dates are now, but makeTimeline redates the entry one second back so it shows at once.
OrvantaEntry errorEntry(SportParam param)
{
    OrvantaEntry entry;
    entry.date = Clock::now();
    entry.loadedAt = entry.date;
    entry.param = param;
    entry.error = true;
    return entry;
}

// Both logos of one game looked up side by side.
struct LogoPair
{
    std::optional<QByteArray> away;
    std::optional<QByteArray> home;
};

// Away is awaited first, then home. A logo that cannot be had is nullopt in the pair, never a
// failure of the game.
QCoro::Task<LogoPair> logoPair(QString away, QString home)
{
    auto awayTask = LogoStore::shared().logoData(away);
    auto homeTask = LogoStore::shared().logoData(home);
    LogoPair pair;
    pair.away = co_await std::move(awayTask);
    pair.home = co_await std::move(homeTask);
    co_return pair;
}

// A body that is no JSON object at all (an HTML page from a proxy, say) is
// a failed load; the readers would take it for an empty board.
bool notADocument(const QByteArray &body)
{
    return !json::parseObject(body).has_value();
}

// The merged board prefixes ids with the league's raw value, which keeps the same id from two
// leagues apart.
QString idPrefix(Sport sport)
{
    return sport.rawValue() + QLatin1Char('-');
}

} // namespace

QCoro::Task<std::optional<QByteArray>> fetchLeagueBoard(Sport sport)
{
    // The league code is percent-encoded because it goes into the query string.
    return fetchBody(QStringLiteral("/v1/board?league=") + encodeComponent(sport.backendLeagueCode()));
}

QCoro::Task<std::optional<QByteArray>> fetchGolfScoreboard(Sport sport)
{
    // Golf goes through the /api/ passthrough to the upstream scoreboard at the sport's upstream
    // path.
    return fetchBody(QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath()
                     + QStringLiteral("/scoreboard"));
}

OrvantaEntry OrvantaProvider::placeholder(const TimelineProviderContext &) const
{
    // A live entry with no games and no error, page 1 of 1, so it paints the empty view.
    OrvantaEntry entry;
    entry.date = Clock::now();
    entry.loadedAt = entry.date;
    return entry;
}

QCoro::Task<OrvantaEntry> OrvantaProvider::snapshot(SelectSportIntent configuration, TimelineProviderContext) const
{
    // The snapshot is not paged: it keeps every loaded game and page 1 of 1.
    co_return co_await loadEntry(configuration.sport);
}

QCoro::Task<Timeline<OrvantaEntry>> OrvantaProvider::timeline(SelectSportIntent configuration,
                                                             TimelineProviderContext context) const
{
    const OrvantaEntry loaded = co_await loadEntry(configuration.sport);
    const QDateTime now = Clock::now();
    // Error and golf entries leave the stored rotation untouched, so a paged board that comes back
    // later continues where it was.
    if (loaded.error || loaded.param == SportParam::pga)
        co_return makeTimeline(loaded, context.family, {}, now);
    // Each reload goes on with the rotation where it stands.
    const PageRotation rotation =
        continueRotation(storedRotation(configuration.sport, context.family), rememberedTap(),
                         pageCount(loaded, context.family), now);
    // Stored before returning, so the next reload continues from this timeline's starting page.
    storeRotation(configuration.sport, context.family, rotation);
    co_return makeTimeline(loaded, context.family, rotation, now);
}

QCoro::Task<OrvantaEntry> OrvantaProvider::loadEntry(SportParam param)
{
    if (param == SportParam::pga)
        co_return co_await loadGolf(param);
    if (param == SportParam::live)
        co_return co_await loadAllLeagues();
    // Any param other than pga and live names a single league.
    co_return co_await loadLeague(*league(param), param);
}

QCoro::Task<OrvantaEntry> OrvantaProvider::loadAllLeagues()
{
    const std::optional<QByteArray> body = co_await fetchBody(QStringLiteral("/v1/board"));
    if (!body)
        co_return errorEntry(SportParam::live);
    // One reading of the whole board, grouped by league.
    const auto boards = parseBoardByLeague(*body);
    // A body that arrived but cannot be read as a board is a failed load.
    if (!boards)
        co_return errorEntry(SportParam::live);

    OrvantaEntry entry;
    // The scores are those of this answer, however long the logos take.
    entry.loadedAt = Clock::now();
    entry.param = SportParam::live;
    for (auto it = boards->cbegin(); it != boards->cend(); ++it) {
        const Sport sport = it.key();
        const BoardReadResult &board = it.value();
        for (const Game &game : board.games) {
            // Logos are looked up one game at a time; addresses LogoStore already remembers return
            // without a request.
            const LogoPair logos = co_await logoPair(game.awayLogoURL, game.homeLogoURL);
            entry.games.append(WidgetGame{idPrefix(sport) + game.id, sport, game, logos.away, logos.home});
        }
        // Golf's in-progress games are kept, but its upcoming list is skipped.
        if (sport == Sport::pga)
            continue;
        for (const UpcomingGame &game : board.upcoming) {
            const LogoPair logos = co_await logoPair(game.awayLogoURL, game.homeLogoURL);
            entry.upcomingGames.append(WidgetUpcomingGame{QStringLiteral("up-") + idPrefix(sport) + game.id, sport,
                                                          game, logos.away, logos.home});
        }
    }
    // Code-unit order of the labels, as plain string comparison gives.
    std::stable_sort(entry.games.begin(), entry.games.end(), [](const WidgetGame &a, const WidgetGame &b) {
        // Stable, so games under the same label keep the order the board gave them.
        return a.sport.displayLabel() < b.sport.displayLabel();
    });
    std::stable_sort(entry.upcomingGames.begin(), entry.upcomingGames.end(),
                     [](const WidgetUpcomingGame &a, const WidgetUpcomingGame &b) {
                         // Games without a scheduled date go after every dated one. Two undated
                         // games compare equal and keep their order.
                         if (!a.game.scheduledDate || !b.game.scheduledDate)
                             return a.game.scheduledDate.has_value() && !b.game.scheduledDate.has_value();
                         return *a.game.scheduledDate < *b.game.scheduledDate;
                     });
    // Cut after sorting, so the 24 soonest games are kept.
    if (entry.upcomingGames.size() > kAllLeaguesUpcomingCap)
        entry.upcomingGames.resize(kAllLeaguesUpcomingCap);
    // `date` is set after the logo lookups, while `loadedAt` was set before them.
    entry.date = Clock::now();
    co_return entry;
}

QCoro::Task<OrvantaEntry> OrvantaProvider::loadLeague(Sport sport, SportParam param)
{
    const std::optional<QByteArray> body = co_await fetchLeagueBoard(sport);
    if (!body)
        co_return errorEntry(param);
    const BoardReadResult board = parseBoard(*body, sport);
    // A board with nothing in it is a legitimate empty state. It counts as a failure only when the
    // body is not a JSON object.
    if (board.games.isEmpty() && board.upcoming.isEmpty() && board.finals.isEmpty() && notADocument(*body))
        co_return errorEntry(param);
    OrvantaEntry entry;
    entry.loadedAt = Clock::now();
    entry.param = param;
    for (const Game &game : board.games) {
        const LogoPair logos = co_await logoPair(game.awayLogoURL, game.homeLogoURL);
        // Single-league ids carry no prefix; upcoming ids get "up-" so they stay apart from live
        // ones.
        entry.games.append(WidgetGame{game.id, sport, game, logos.away, logos.home});
    }
    // Capped before the lookups, so games that are dropped cost no logo requests.
    const qsizetype upcoming = std::min<qsizetype>(board.upcoming.size(), kLeagueUpcomingCap);
    for (qsizetype i = 0; i < upcoming; ++i) {
        const UpcomingGame &game = board.upcoming[i];
        const LogoPair logos = co_await logoPair(game.awayLogoURL, game.homeLogoURL);
        entry.upcomingGames.append(WidgetUpcomingGame{QStringLiteral("up-") + game.id, sport, game, logos.away,
                                                      logos.home});
    }
    entry.date = Clock::now();
    co_return entry;
}

QCoro::Task<OrvantaEntry> OrvantaProvider::loadGolf(SportParam param)
{
    const std::optional<QByteArray> body = co_await fetchGolfScoreboard(Sport::pga);
    if (!body)
        co_return errorEntry(param);
    const GolfLeaderboard board = parseGolfLeaderboard(*body);
    // As for a league, an empty leaderboard is an error only when the body is not a JSON object.
    if (board.players.isEmpty() && notADocument(*body))
        co_return errorEntry(param);
    OrvantaEntry entry;
    entry.date = Clock::now();
    entry.loadedAt = entry.date;
    entry.param = param;
    entry.golfPlayers = board.players;
    entry.tournamentName = board.tournamentName;
    co_return entry;
}

int OrvantaProvider::pageSize(WidgetFamily family)
{
    switch (family) {
    // These page sizes match the card caps the views use: 8 for the large grid and 12 for the
    // extra-large one.
    case WidgetFamily::systemLarge: return 8;
    case WidgetFamily::systemExtraLarge: return 12;
    default: return 4;
    }
}

int OrvantaProvider::pageCount(const OrvantaEntry &loaded, WidgetFamily family)
{
    const int p = pageSize(family);
    const qsizetype items = loaded.games.size() + loaded.upcomingGames.size();
    // Ceiling division with a floor of one. With 9 items and p = 4 this gives (9+3)/4 = 3, and 0
    // items still gives 1 page.
    return int(std::max<qsizetype>((items + p - 1) / p, 1));
}

Timeline<OrvantaEntry> OrvantaProvider::makeTimeline(const OrvantaEntry &loaded, WidgetFamily family,
                                                    const PageRotation &rotation, const QDateTime &now)
{
    if (loaded.error) {
        OrvantaEntry failed = loaded;
        // Dated a second back so the host shows it at once, with a reload after kFailedLoadRetry.
        failed.date = now.addSecs(-1);
        return Timeline<OrvantaEntry>{{failed}, widgetkit::ReloadPolicy::after(now.addSecs(kFailedLoadRetry.count()))};
    }
    if (loaded.param == SportParam::pga) {
        // A single golf entry, reloaded every 15 minutes.
        return Timeline<OrvantaEntry>{{loaded}, widgetkit::ReloadPolicy::after(now.addSecs(kGolfReloadMinutes * 60))};
    }
    const int p = pageSize(family);
    const qsizetype games = loaded.games.size();
    const qsizetype items = games + loaded.upcomingGames.size();
    const int pages = pageCount(loaded, family);
    // Clamped and wrapped so any rotation gives a valid page; the default rotation starts at page
    // 0.
    const int first = std::max(rotation.page, 0) % pages;
    // A board with live games gets 10 entries (5 minutes), and one with only upcoming games gets
    // 24. The count is raised to the page count so every page appears once, but never beyond 24.
    const int base = loaded.games.isEmpty() ? kMaxEntries : 10;
    const int count = std::min(std::max(base, pages), kMaxEntries);
    // Starting from `since` lets the first entry use up the current page's remaining time instead
    // of starting a fresh 30 seconds.
    const QDateTime start = rotation.since.isValid() ? rotation.since : now.addSecs(-1);

    Timeline<OrvantaEntry> timeline;
    for (int n = 0; n < count; ++n) {
        const int index = (first + n) % pages;
        OrvantaEntry entry;
        entry.date = start.addSecs(qint64(kPageSeconds) * n);
        entry.loadedAt = loaded.loadedAt;
        entry.param = loaded.param;
        entry.page = index + 1;
        entry.totalPages = pages;
        // Page `index` covers items [index*p, min((index+1)*p, items)), with games first and then
        // upcoming games. For example, 5 games, 6 upcoming and p = 4 give page 2 the fifth game
        // and upcoming games 0 to 2.
        for (qsizetype k = qsizetype(index) * p; k < std::min<qsizetype>(qsizetype(index + 1) * p, items); ++k) {
            if (k < games)
                entry.games.append(loaded.games[k]);
            else
                entry.upcomingGames.append(loaded.upcomingGames[k - games]);
        }
        timeline.entries.append(entry);
    }
    // The reload falls due when the last entry's 30 seconds run out.
    timeline.policy = widgetkit::ReloadPolicy::after(start.addSecs(qint64(kPageSeconds) * count));
    return timeline;
}

} // namespace orvanta::widgets
