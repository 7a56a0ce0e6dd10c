#pragma once

#include "DetailState.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// The sections of the matchup block, in the order they stack.
enum class MatchupPart { boxScore, lastGame, lines, series, coaches, injuries, leaders };

// The sections the block shows for a state; each only when its data is there.
QList<MatchupPart> matchupParts(const DetailState &state);

// The betting lines show with a total or a moneyline; a spread alone is not enough.
bool showsPregameLines(const PregameExtras &pre);

// One team's point spread from the single spread text ("KC -3.5" gives
// -3.5 for KC and +3.5 for the other side); "" when the text gives none.
QString spreadLine(const DetailState &state, bool isAway);


struct HeadCoaches
{
    std::optional<GameCoach> away;
    std::optional<GameCoach> home;
    // Upper-cased: the away coach's title, else the home coach's, else HEAD COACH.
    QString heading;
};
HeadCoaches headCoaches(const DetailState &state);

// The entries of the injury report for one team, matched on the
// abbreviation in any letter case; entries of neither team are dropped.
QList<InjuryItem> teamInjuries(const DetailState &state, bool away);

// The team a two-team list shows for the user's choice (0 away, 1 home):
// the choice, except that an empty away list gives way to a home list
// that has entries.
int shownTeam(int choice, bool awayEmpty, bool homeEmpty);

} // namespace orvanta
