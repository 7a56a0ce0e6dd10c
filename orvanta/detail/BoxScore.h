#pragma once

#include "DetailState.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvanta {

// The statistics columns of a batting table: the game's box score, the
// season's numbers before the first at-bat, or names alone.
enum class BatterColumns { boxScore, season, none };

// Box-score columns once the game is live and someone has an at-bat;
// season columns while any batter has an average, home runs or runs
// batted in; otherwise none.
BatterColumns batterColumns(const QList<LineupBatter> &batters, bool live);
QStringList batterColumnLabels(BatterColumns columns);
// The width of each statistics column; 0 for none.
int batterColumnWidth(BatterColumns columns);
// A row's values in column order.
QStringList batterValues(const LineupBatter &batter, BatterColumns columns);
// A season average as shown: ".312" for "0.312", "–" when there is none.
QString averageText(const QString &avg);

// Whether the batter named `name` is at the plate of the live game: same
// last name as the live batter (suffixes such as "Jr." skipped), any case.
bool isAtBat(const DetailState &state, const QString &name);

// The pitching table's columns and a pitcher's values in that order.
QStringList pitcherColumnLabels();
QStringList pitcherValues(const LineupPitcher &pitcher);

} // namespace orvanta
