#pragma once

#include "Game.h"
#include "Sport.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

struct BoardV1;

// One finished game of the board.
struct FinalEntry
{
    QString id;      // league code + "-final-" + game id
    Sport sport;
    Game game;
    QString day;

    friend bool operator==(const FinalEntry &, const FinalEntry &) = default;
};

struct FinalsGroup
{
    Sport sport;
    QList<FinalEntry> entries;
};

// The board path for one league, or for all leagues without a sport.
QString finalsPath(std::optional<Sport> sport);

// The finished games of one league's board, or of all leagues. Never
// throws: any error (transport, status, a document that does not decode)
// gives absent, apart from a board without finals, so that a board keeps
// the finals it shows through one failed poll.
QCoro::Task<std::optional<QList<FinalEntry>>> loadFinals(std::optional<Sport> sport);

// The finished items of a decoded board, in document order; items of an
// unknown league are dropped.
QList<FinalEntry> finalEntries(const BoardV1 &board);

// Groups by sport in the order the sports are first met.
QList<FinalsGroup> groupFinalsBySport(const QList<FinalEntry> &entries);

} // namespace orvanta
