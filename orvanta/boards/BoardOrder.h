#pragma once

#include "FavoritesStore.h"
#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <optional>

namespace orvanta {

// 0 when both teams are ranked, 1 when one is, 2 when neither is.
int rankTier(std::optional<qint64> awayRank, std::optional<qint64> homeRank);
// The better of the two ranks; an unranked side counts as 99.
qint64 lowestRank(std::optional<qint64> awayRank, std::optional<qint64> homeRank);

// Whether either team of a game is among the favourites stored for its
// league (the World Cup's are stored under "soccer").
bool isFavoriteGame(const FavoriteTeams &favorites, Sport sport, const QString &homeID, const QString &awayID);

// The all-leagues order of two live games: favourites, then board
// priority, then league label in code-unit order, then rank tier, then
// best rank.
bool liveGameComesBefore(Sport sportA, const Game &a, bool favoriteA, Sport sportB, const Game &b, bool favoriteB);

// Sorts entries carrying `sport` and `game` (the all-leagues model's live
// games) for display; ties keep the given order.
template<typename Entry>
QList<Entry> orderedGames(QList<Entry> games, const FavoriteTeams &favorites)
{
    const auto favorite = [&favorites](const Entry &entry) {
        return isFavoriteGame(favorites, entry.sport, entry.game.homeID, entry.game.awayID);
    };
    std::stable_sort(games.begin(), games.end(), [&](const Entry &a, const Entry &b) {
        return liveGameComesBefore(a.sport, a.game, favorite(a), b.sport, b.game, favorite(b));
    });
    return games;
}

// The order of upcoming games within one day: start time (no date last),
// board priority, rank tier, best rank.
bool upcomingOrder(const UpcomingGame &a, const UpcomingGame &b);

// The scheduled games a league's board lists, in the model's order.
QList<UpcomingGame> upcomingGamesFor(Sport sport, const QList<UpcomingGame> &upcoming);

// Whether a league's upcoming games are shown in sections by day.
bool groupsUpcomingByDay(Sport sport);

struct DaySection
{
    // Unique even when two sections read the same (a UTC day beside a
    // local day of the same date).
    QString id;
    QString label;   // "Today 9/13", "Tomorrow 9/14", "Saturday 9/20"
    QDateTime day;   // start of the day in its calendar's zone
    bool utcDay = false;
    QList<UpcomingGame> games;
};

// The day sections of a league's upcoming list, earliest day first; empty
// for leagues that are not grouped. A game whose time is to be decided
// keeps the date it is listed under in UTC; every other game, and any game
// without a date, falls on a day of the user's own calendar.
QList<DaySection> upcomingByDay(Sport sport, const QList<UpcomingGame> &upcoming);

// The text above a league's upcoming games.
QString boardTitle(Sport sport, std::optional<int> weekNumber);
// The empty face's text of a league's board.
QString boardEmptyText(Sport sport);

} // namespace orvanta
