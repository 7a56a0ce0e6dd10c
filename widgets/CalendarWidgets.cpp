/*
 * Builds the entries of the football-week and my-teams calendar widgets and serves them through a
 * timeline provider. Each loader fetches its calendars, keeps games from today on and orders them
 * by start. It then hands them to finish, which caps the count, attaches logos and favourite marks
 * via makeCalRows and stamps the load time. CalendarProvider holds a placeholder function, a
 * loader and a reload interval. getSnapshot and getTimeline run the loader with the family's row
 * limit, and the timeline asks to reload sooner when a fetch failed.
 */
#include "CalendarWidgets.h"

#include "CalendarFeed.h"
#include "Clock.h"
#include "FailedLoadRetry.h"
#include "FavoritesStore.h"
#include "LogoStore.h"

#include <QLocale>

#include <algorithm>
#include <vector>

namespace orvanta::widgets {

using widgetkit::Timeline;
using widgetkit::TimelineProviderContext;
using widgetkit::WidgetFamily;

namespace {

QDateTime startOfDay(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Clock::timeZone());
}

QDateTime startOfToday()
{
    return startOfDay(Clock::today());
}

void sortByStart(QList<CalendarGame> &games)
{
    // Stable, so games with the same start keep their fetched order (nfl before cfb in the
    // football week).
    std::stable_sort(games.begin(), games.end(),
                     [](const CalendarGame &a, const CalendarGame &b) { return a.date < b.date; });
}

QCoro::Task<CalEntry> finish(CalEntry entry, QList<CalendarGame> games, int limit)
{
    // A failed fetch is never shown as a list without games.
    entry.error = entry.incomplete && games.isEmpty();
    if (games.size() > limit)
        games.resize(std::max(limit, 0));
    entry.rows = co_await makeCalRows(std::move(games), favoriteTeamsBySport());
    entry.date = Clock::now();
    co_return entry;
}

const QString kFootballTitle = QStringLiteral("\U0001F3C8 THIS WEEK'S FOOTBALL");
const QString kMyTeamsTitle = QStringLiteral("\u2B50 MY TEAMS");

} // namespace

int calRowLimit(WidgetFamily family)
{
    return family == WidgetFamily::systemExtraLarge ? 21 : 10;
}

QCoro::Task<QList<WidgetCalGame>> makeCalRows(QList<CalendarGame> games, QMap<Sport, QStringList> favorites)
{
    // Games are handled one at a time, in order. Each row's id joins the away id, the home id and
    // the start in whole seconds since the epoch.
    QList<WidgetCalGame> rows;
    for (const CalendarGame &game : games) {
        auto away = LogoStore::shared().logoData(game.awayLogoURL);
        auto home = LogoStore::shared().logoData(game.homeLogoURL);
        WidgetCalGame row;
        row.id = game.awayID + QLatin1Char('-') + game.homeID + QLatin1Char('-')
                 + QString::number(game.date.toMSecsSinceEpoch() / 1000);
        row.game = game;
        row.awayLogoData = co_await std::move(away);
        row.homeLogoData = co_await std::move(home);
        row.favAway = isFavoriteTeam(favorites, game.sport, game.awayID);
        row.favHome = isFavoriteTeam(favorites, game.sport, game.homeID);
        rows.append(std::move(row));
    }
    co_return rows;
}

std::pair<QDateTime, QDateTime> footballWeekBounds(const QDateTime &instant)
{
    const QDate day = Clock::toLocal(instant).date();
    // Days back to Tuesday: Tue 0, Wed 1 ... Sun 5, Mon 6.
    const int back = (day.dayOfWeek() % 7 + 5) % 7;
    const QDate first = day.addDays(-back);
    return {startOfDay(first), startOfDay(first.addDays(6))};
}

QString weekRangeText(const QDateTime &start, const QDateTime &end)
{
    const QLocale locale;
    return locale.toString(Clock::toLocal(start).date(), QStringLiteral("MMM d")) + QStringLiteral(" \u2013 ")
           + locale.toString(Clock::toLocal(end).date(), QStringLiteral("MMM d"));
}

QCoro::Task<CalEntry> loadFootballWeek(int limit)
{
    const auto [start, end] = footballWeekBounds(Clock::now());
    // Both range fetches are started before either is awaited. A failed one counts as no games and
    // marks the entry incomplete.
    auto nflTask = tryFetchCalendarRange(Sport::nfl, start, end);
    auto cfbTask = tryFetchCalendarRange(Sport::cfb, start, end);
    const auto nfl = co_await std::move(nflTask);
    const auto cfb = co_await std::move(cfbTask);
    QList<CalendarGame> games = nfl.value_or(QList<CalendarGame>()) + cfb.value_or(QList<CalendarGame>());

    const QDateTime today = startOfToday();
    sortByStart(games);
    QList<CalendarGame> kept;
    for (const CalendarGame &game : std::as_const(games)) {
        // A game already under way (state "in") stays even if it began before today's midnight.
        if (game.date >= today || game.state == QLatin1String("in"))
            kept.append(game);
    }
    // When every game of the week is past, the whole week is shown rather than nothing.
    if (kept.isEmpty())
        kept = games;

    CalEntry entry;
    entry.title = kFootballTitle;
    entry.subtitle = weekRangeText(start, end);
    entry.emptyText = QStringLiteral("No football scheduled this week");
    entry.incomplete = !nfl || !cfb;
    co_return co_await finish(std::move(entry), std::move(kept), limit);
}

QCoro::Task<CalEntry> loadMyTeams(int limit)
{
    CalEntry entry;
    entry.title = kMyTeamsTitle;
    entry.subtitle = QStringLiteral("NEXT UP");
    const QMap<Sport, QStringList> favorites = favoriteTeamsBySport();
    // With no favourites there is nothing to fetch. The entry is neither an error nor incomplete,
    // so it shows the prompt in emptyText.
    if (favorites.isEmpty()) {
        entry.date = Clock::now();
        entry.emptyText = QStringLiteral("Pick favorite teams in the app");
        co_return entry;
    }

    // Every team's calendar at once; each list joins as its fetch ends.
    struct Collected
    {
        QList<CalendarGame> games;
        bool failed = false;
    };
    // Shared so that every fetch coroutine holds the collection on its own. Games arrive in
    // completion order, hence the sort below.
    auto collected = std::make_shared<Collected>();
    // A capture-free lambda taking copies, because a coroutine lambda's captures are not kept in
    // its frame.
    auto fetchInto = [](Sport sport, QString teamID, std::shared_ptr<Collected> into) -> QCoro::Task<void> {
        const auto games = co_await tryFetchTeamCalendar(sport, std::move(teamID));
        if (games)
            into->games.append(*games);
        else
            into->failed = true;
    };
    std::vector<QCoro::Task<void>> fetches;
    for (auto it = favorites.cbegin(); it != favorites.cend(); ++it) {
        for (const QString &teamID : it.value())
            fetches.push_back(fetchInto(it.key(), teamID, collected));
    }
    for (QCoro::Task<void> &fetch : fetches)
        co_await std::move(fetch);
    // One failed team marks the entry incomplete, while the other teams' games are still kept.
    entry.incomplete = collected->failed;

    const QDateTime today = startOfToday();
    QList<CalendarGame> kept;
    // Unlike the football week, games under way since before midnight are not kept.
    for (const CalendarGame &game : std::as_const(collected->games)) {
        if (game.date >= today)
            kept.append(game);
    }
    sortByStart(kept);
    QSet<QString> seen;
    QList<CalendarGame> unique;
    for (const CalendarGame &game : std::as_const(kept)) {
        // When two favourites play each other, the game comes from both calendars. The key (both
        // teams and the start to the minute) keeps the first copy in sorted order.
        const QString key = game.awayID + QLatin1Char('-') + game.homeID + QLatin1Char('-')
                            + QString::number(game.date.toMSecsSinceEpoch() / 60000);
        if (!seen.contains(key)) {
            seen.insert(key);
            unique.append(game);
        }
    }
    entry.emptyText = QStringLiteral("No upcoming games for your teams");
    co_return co_await finish(std::move(entry), std::move(unique), limit);
}

// Field order is date, title, subtitle, rows, error, emptyText: no subtitle, no rows, no error.
CalEntry footballWeekPlaceholder()
{
    return CalEntry{Clock::now(), kFootballTitle, {}, {}, false, {}};
}

CalEntry myTeamsPlaceholder()
{
    return CalEntry{Clock::now(), kMyTeamsTitle, QStringLiteral("NEXT UP"), {}, false, {}};
}

CalendarProvider::CalendarProvider(CalEntry (*placeholder)(), Loader loader, int reloadMinutes)
    : m_placeholder(placeholder)
    , m_loader(loader)
    , m_reloadMinutes(reloadMinutes)
{
}

CalEntry CalendarProvider::placeholder(const TimelineProviderContext &) const
{
    return m_placeholder();
}

void CalendarProvider::getSnapshot(const TimelineProviderContext &context,
                                   std::function<void(CalEntry)> completion) const
{
    // Capture-free and taking its arguments by value for the same reason: the loader, limit and
    // completion must outlive this call.
    auto run = [](Loader loader, int limit, std::function<void(CalEntry)> done) -> QCoro::Task<void> {
        done(co_await loader(limit));
    };
    [[maybe_unused]] QCoro::Task<void> task = run(m_loader, calRowLimit(context.family), std::move(completion));
}

void CalendarProvider::getTimeline(const TimelineProviderContext &context,
                                   std::function<void(Timeline<CalEntry>)> completion) const
{
    auto run = [](Loader loader, int limit, int minutes,
                  std::function<void(Timeline<CalEntry>)> done) -> QCoro::Task<void> {
        CalEntry entry = co_await loader(limit);
        // Seconds until the next reload: 15 minutes gives 900, while an incomplete entry retries
        // after kFailedLoadRetry (120 s).
        const qint64 seconds = entry.incomplete ? kFailedLoadRetry.count() : qint64(minutes) * 60;
        const QDateTime reload = Clock::now().addSecs(seconds);
        done(Timeline<CalEntry>{{std::move(entry)}, widgetkit::ReloadPolicy::after(reload)});
    };
    [[maybe_unused]] QCoro::Task<void> task =
        run(m_loader, calRowLimit(context.family), m_reloadMinutes, std::move(completion));
}

std::shared_ptr<const CalendarProvider> makeFootballWeekProvider()
{
    return std::make_shared<const CalendarProvider>(footballWeekPlaceholder, loadFootballWeek, 15);
}

std::shared_ptr<const CalendarProvider> makeMyTeamsProvider()
{
    return std::make_shared<const CalendarProvider>(myTeamsPlaceholder, loadMyTeams, 30);
}

} // namespace orvanta::widgets
