#pragma once

#include "GamePenalty.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// The flags of one period, or (no quarter) the flags the feed left without one.
struct PenaltyQuarterGroup
{
    std::optional<int> quarter;
    QList<GamePenalty> rows;
};

// One group per period, latest first, each overtime period on its own; the
// flags without a period come last. Rows keep the list's order.
QList<PenaltyQuarterGroup> groupPenaltiesByQuarter(const QList<GamePenalty> &penalties);
// "QUARTER 3", or "OT" for every period past the fourth.
QString quarterTitle(int quarter);

struct PenaltyTally
{
    qint64 flags = 0;
    qint64 yards = 0;

    friend bool operator==(const PenaltyTally &, const PenaltyTally &) = default;
};

// Every flag thrown on the team, declined and offsetting ones included: the
// summary counts calls, not enforced yardage.
PenaltyTally penaltyTally(const QList<GamePenalty> &penalties, const QString &abbr);

enum class PenaltyOutcome { none, offset, declined, yards };

// What the row's right-hand column shows; offsetting wins over declined.
PenaltyOutcome penaltyOutcome(const GamePenalty &penalty);

} // namespace orvanta
