#pragma once

#include "PlayerPage.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta::playerpage {

// Which of a logged game's values a column shows: one index into `cols`,
// or two shown as made/attempted.
struct LogCell
{
    enum class Kind { one, pair };
    Kind kind = Kind::one;
    qint64 first = 0;
    qint64 second = 0;

    static LogCell one(qint64 index) { return {Kind::one, index, 0}; }
    static LogCell pair(qint64 made, qint64 attempted) { return {Kind::pair, made, attempted}; }
    friend bool operator==(const LogCell &, const LogCell &) = default;
};

struct LogColumn
{
    QString label;
    LogCell cell;
    friend bool operator==(const LogColumn &, const LogColumn &) = default;
};

// The columns shown for one category of the game log.
QList<LogColumn> logColumns(const PlayerLogGroup &group);
// The categories offered, in display order: fumbles and column-less ones
// left out, the position's own categories first.
QList<PlayerLogGroup> orderedLogGroups(const QList<PlayerLogGroup> &groups, const std::optional<QString> &position);
// Categories built from the known table when the log offers none.
QList<PlayerLogGroup> fallbackLogGroups(const QString &position);
// Index of the first keyword the title holds; the list's length for none.
int logGroupRank(const std::optional<QString> &title, const QStringList &order);

// `from` + `k` as an index into a game's values; -1, which reads nothing,
// when a document's offset is so large that the sum does not fit.
qint64 offsetIndex(qint64 from, qint64 k);
std::optional<QString> logCellValue(qint64 index, const PlayerLogGame &game);
QString logCellText(const LogCell &cell, const PlayerLogGame &game);
QColor resultColor(const std::optional<QString> &result);

// The season a logged game counts in: its own, else from its date (August
// to December count in that year, January to July in the year before).
std::optional<qint64> logSeason(const PlayerLogGame &game);
// The season under way at `moment`, by the day in the user's time zone.
int seasonYear(const QDateTime &moment);
QHash<QString, PlayerLogGame> gamesByID(const QList<PlayerLogGame> &games);

} // namespace orvanta::playerpage
