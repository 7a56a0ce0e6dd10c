#pragma once

#include "Game.h"
#include "LineupBatter.h"
#include "Sport.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace orvanta {

struct Lineups
{
    QList<LineupBatter> awayBatters;
    QList<LineupBatter> homeBatters;
    QList<LineupPitcher> awayPitchers;
    QList<LineupPitcher> homePitchers;
};

// What the detail sheet shows of a live or final game's summary.
struct LiveSummary
{
    std::optional<double> homeWinPct;   // 0...1
    QList<LineupBatter> awayBatters;
    QList<LineupBatter> homeBatters;
    QList<LineupPitcher> awayPitchers;
    QList<LineupPitcher> homePitchers;
    // The summary's own status gives the game as over ("post": final,
    // postponed or cancelled), whether or not a scoreboard still lists it.
    bool gameOver = false;
    // The game as the summary's header tells it (score, clock, periods by
    // league), while in progress or once over: what follows a game no
    // scoreboard list holds.
    std::optional<Game> game;
};

// Never fails: any failure gives no probability and empty lists.
// Line-ups are read for the baseball leagues only.
QCoro::Task<LiveSummary> fetchLiveSummary(Sport sport, QString eventId);
// The same from a summary already fetched and parsed.
LiveSummary readLiveSummary(const QJsonObject &summary, Sport sport);

// The home win probability, from the last point of "winprobability" or
// else the predictor's projection; a percentage is scaled, then clamped to 0...1.
std::optional<double> parseHomeWinPct(const QJsonObject &summary);

// Both teams' batting orders and pitchers, sides matched by team id;
// a side without box-score batters falls back to its roster's starters.
Lineups parseLineups(const QJsonObject &summary);

// One "boxscore" "players" entry: at most 9 batters, at most 6 pitchers.
QList<LineupBatter> parseBoxBatters(const QJsonObject &teamEntry);
QList<LineupPitcher> parseBoxPitchers(const QJsonObject &teamEntry);
// One "rosters" entry: at most 9 starters in batting order, no statistics.
QList<LineupBatter> parseRosterBatters(const QJsonObject &rosterEntry);

// The stat under `key`, "" when the key is unknown or the stats run short.
QString statValue(const QStringList &stats, const QString &key, const QStringList &keys);
// A roster player's batting order; 99 when it has none that reads.
qint64 battingOrderKey(const QJsonObject &player);

} // namespace orvanta
