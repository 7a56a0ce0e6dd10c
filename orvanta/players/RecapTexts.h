#pragma once

#include "GameLog.h"
#include "GameRecap.h"
#include "PlayerPage.h"
#include "PlayerPageTexts.h"

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace orvanta::playerpage {

// Both teams of a recapped game as the panel labels them.
struct RecapSides
{
    QString awayAbbr;
    QString awayLogo;
    QString homeAbbr;
    QString homeLogo;

    friend bool operator==(const RecapSides &, const RecapSides &) = default;
};
// The schedule game's teams when the row has one; otherwise the player's
// club and the logged opponent, the club away only for an "@" game.
RecapSides recapSides(const PlayerPage &page, const std::optional<TeamGame> &scheduleGame, const PlayerLogGame &game);

QColor recapResultColor(const std::optional<QString> &result);

// Regular periods of a league's games: quarters, halves, periods or innings.
int regularPeriods(const QString &league);
// "1".."r", then "OT", "2OT", ...
QString periodLabel(const QString &league, qsizetype index);

// Which score rows are drawn faint: the loser's, and on a tie the away
// side's. Scores that are not whole numbers count as 0.
struct RecapDimming
{
    bool away = false;
    bool home = false;
};
RecapDimming recapDimming(const GameRecap &recap);

struct StatTileGroup
{
    QString title;
    QList<StatPair> pairs;

    friend bool operator==(const StatTileGroup &, const StatTileGroup &) = default;
};
// The player's figures of the game that the log table does not already
// show, by category; categories left with nothing are dropped.
QList<StatTileGroup> gameStatGroups(const PlayerLogGame &game, const QList<PlayerLogGroup> &groups,
                                    const QList<LogColumn> &columns, const QStringList &headers);

} // namespace orvanta::playerpage
