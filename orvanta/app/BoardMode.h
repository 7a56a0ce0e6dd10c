#pragma once

#include "Sport.h"

#include <QList>
#include <QString>

namespace orvanta {

// The boards a league tab can show, in picker order.
enum class BoardMode { scores, rankings, standings, ffl };

// "SCORES", "RANKINGS", "STANDINGS", "FFL": the picker's label.
QString boardModeLabel(BoardMode mode);
// The modes a league tab offers, in picker order.
QList<BoardMode> boardModes(Sport sport);

} // namespace orvanta
