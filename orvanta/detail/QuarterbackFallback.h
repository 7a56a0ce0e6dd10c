#pragma once

#include "LeagueStarters.h"
#include "PregameExtras.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// "18-25, 245 YDS, 2 TD, 1 INT" as C/ATT 18-25, YDS 245, TD 2, INT 1.
// A comma inside a number ("2,845 YDS") is a thousands separator, not a cut.
QList<StarterStat> starterStats(const QString &leaderDetail);
// The first passing leader of a team as a starting quarterback card; none
// when the team lists no passer.
std::optional<LeagueStarter> quarterbackFromLeaders(const QList<LeaderItem> &leaders);

} // namespace orvanta
