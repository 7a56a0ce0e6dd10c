/*
 * Orders and groups games for the boards and words their titles and empty texts. Live games sort
 * by favourite, board priority, league label, then how many teams are ranked and the best rank;
 * upcoming games sort by date first, undated ones last, then the same priority and rank keys. A
 * league's upcoming games are first filtered by league, then split into day sections keyed by the
 * day's first instant and zone, each labelled and sorted with the upcoming order.
 */
#include "BoardOrder.h"

#include "Clock.h"

#include <QLocale>
#include <QMap>
#include <QTimeZone>

namespace orvanta {

// Tier 0 when both teams are ranked, 1 when one is, 2 when neither, so games with more ranked
// teams come first.
int rankTier(std::optional<qint64> awayRank, std::optional<qint64> homeRank)
{
    return 2 - int(awayRank.has_value()) - int(homeRank.has_value());
}

// An unranked side counts as 99: ranks 5 and none give 5, two unranked sides give 99 and tie.
qint64 lowestRank(std::optional<qint64> awayRank, std::optional<qint64> homeRank)
{
    return std::min(awayRank.value_or(99), homeRank.value_or(99));
}

// Favourites are keyed by the sport's raw value; a sport with no entry gives an empty list and so
// no favourite.
bool isFavoriteGame(const FavoriteTeams &favorites, Sport sport, const QString &homeID, const QString &awayID)
{
    const QStringList ids = favorites.value(sport.rawValue());
    return ids.contains(homeID) || ids.contains(awayID);
}

bool liveGameComesBefore(Sport sportA, const Game &a, bool favoriteA, Sport sportB, const Game &b, bool favoriteB)
{
    // A favourite goes before any other game; two of the same kind fall through to the next keys
    // in turn.
    if (favoriteA != favoriteB)
        return favoriteA;
    if (a.boardPriority != b.boardPriority)
        return a.boardPriority < b.boardPriority;
    const QString labelA = sportA.displayLabel();
    const QString labelB = sportB.displayLabel();
    if (labelA != labelB)
        return labelA < labelB;
    const int tierA = rankTier(a.awayRank, a.homeRank);
    const int tierB = rankTier(b.awayRank, b.homeRank);
    if (tierA != tierB)
        return tierA < tierB;
    return lowestRank(a.awayRank, a.homeRank) < lowestRank(b.awayRank, b.homeRank);
}

bool upcomingOrder(const UpcomingGame &a, const UpcomingGame &b)
{
    // A dated game goes before an undated one; two undated games skip the date and compare by
    // priority and rank.
    if (a.scheduledDate.has_value() != b.scheduledDate.has_value())
        return a.scheduledDate.has_value();
    if (a.scheduledDate && *a.scheduledDate != *b.scheduledDate)
        return *a.scheduledDate < *b.scheduledDate;
    if (a.boardPriority != b.boardPriority)
        return a.boardPriority < b.boardPriority;
    const int tierA = rankTier(a.awayRank, a.homeRank);
    const int tierB = rankTier(b.awayRank, b.homeRank);
    if (tierA != tierB)
        return tierA < tierB;
    return lowestRank(a.awayRank, a.homeRank) < lowestRank(b.awayRank, b.homeRank);
}

QList<UpcomingGame> upcomingGamesFor(Sport sport, const QList<UpcomingGame> &upcoming)
{
    switch (sport) {
    case Sport::ncaaw:
    case Sport::pga:
        return {};
    // College baseball keeps undated games and those from the start of the local today up to, not
    // including, the start of the day seven days on.
    case Sport::cbase: {
        const QDateTime start = Clock::localNow().date().startOfDay(Clock::timeZone());
        const QDateTime end = start.date().addDays(7).startOfDay(Clock::timeZone());
        QList<UpcomingGame> listed;
        for (const UpcomingGame &game : upcoming) {
            if (!game.scheduledDate || (*game.scheduledDate >= start && *game.scheduledDate < end))
                listed.append(game);
        }
        return listed;
    }
    default:
        return upcoming;
    }
}

bool groupsUpcomingByDay(Sport sport)
{
    return sport.isFootball() || sport == Sport::soccer || sport == Sport::cbase;
}

QList<DaySection> upcomingByDay(Sport sport, const QList<UpcomingGame> &upcoming)
{
    if (!groupsUpcomingByDay(sport))
        return {};
    const QTimeZone local = Clock::timeZone();
    const QTimeZone utc = QTimeZone::utc();
    const QDateTime now = Clock::now();

    // Keyed by the day's first instant, then by its calendar, so that a UTC
    // day and a local day starting at the same instant (a user on UTC)
    // still stay apart only when they really differ.
    QMap<std::pair<qint64, bool>, DaySection> groups;
    for (const UpcomingGame &game : upcoming) {
        // Only a dated game to be decided is listed under its UTC date; one
        // without a date falls on the user's today like any other.
        const bool utcDay = game.timeTBD && game.scheduledDate.has_value();
        const QTimeZone zone = utcDay ? utc : local;
        const QDateTime instant = game.scheduledDate.value_or(now);
        const QDateTime day = instant.toTimeZone(zone).date().startOfDay(zone);
        DaySection &section = groups[{day.toMSecsSinceEpoch(), utcDay}];
        section.day = day;
        section.utcDay = utcDay;
        section.games.append(game);
    }

    const QLocale locale;
    QList<DaySection> sections;
    for (DaySection &section : groups) {
        const QTimeZone zone = section.utcDay ? utc : local;
        const QDate date = section.day.toTimeZone(zone).date();
        // Today is taken in the section's own zone, so a UTC section's Today or Tomorrow follows
        // the UTC date.
        const QDate today = now.toTimeZone(zone).date();
        const QString monthDay = locale.toString(date, QStringLiteral("M/d"));
        if (date == today)
            section.label = QStringLiteral("Today ") + monthDay;
        else if (date == today.addDays(1))
            section.label = QStringLiteral("Tomorrow ") + monthDay;
        else
            section.label = locale.toString(date, QStringLiteral("dddd M/d"));
        // The suffix keeps a local and a UTC section that share a label apart by id.
        section.id = section.label + (section.utcDay ? QStringLiteral("|utc") : QStringLiteral("|local"));
        // A stable sort keeps games that tie on every key in the order they came in.
        std::stable_sort(section.games.begin(), section.games.end(), upcomingOrder);
        sections.append(std::move(section));
    }
    // QMap orders by instant first; a tie between calendars puts the local
    // day first.
    return sections;
}

// Football adds its week only when a week number is given; without one it gets the upcoming-today
// title like other leagues.
QString boardTitle(Sport sport, std::optional<int> weekNumber)
{
    const QString label = sport.displayLabel();
    if (sport.isFootball() && weekNumber)
        return label + QStringLiteral(" \u2014 WEEK ") + QString::number(*weekNumber);
    if (sport == Sport::soccer)
        return QStringLiteral("FIFA WORLD CUP 2026 \u2014 SCHEDULE");
    if (sport == Sport::cbase)
        return QStringLiteral("COLLEGE BASEBALL \u2014 7-DAY SCHEDULE");
    return label + QStringLiteral(" UPCOMING TODAY");
}

QString boardEmptyText(Sport sport)
{
    if (sport == Sport::soccer)
        return QStringLiteral("No World Cup matches right now");
    return QStringLiteral("No live ") + sport.displayLabel() + QStringLiteral(" games right now");
}

} // namespace orvanta
