#pragma once

#include "DetailState.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// Whether one side's score is ahead; scores that are not whole numbers never lead.
bool isLeading(const DetailState &state, bool away);

// "1".."4", "OT", then "2OT", "3OT"... for a period index from 0.
QString periodLabel(int index);

struct PitcherComparisonRow
{
    int offset = 0;
    QString label;
    QString away;
    QString home;
};
// The probable pitchers side by side before the first pitch.
QList<PitcherComparisonRow> pitcherComparison(const DetailState &state);

// The time part of a scheduled-time text ("12/14 - 7:05 PM" gives "7:05 PM").
QString startTimeText(const QString &scheduledTime);

enum class CentrePanel { baseball, clock, pregame, dash };
CentrePanel centrePanel(const DetailState &state);

// One team's column of the header.
struct TeamColumn
{
    QString logoURL;
    QString abbr;
    QString teamID;
    std::optional<int> rank;
    QString record;
    QString ats;
    std::optional<ProbablePitcher> probable;
    std::optional<int> timeouts;
    std::optional<QString> score;   // only with a live record
    bool leading = false;
};
TeamColumn teamColumn(const DetailState &state, bool away);

// The colour of a live game's clock, `live` (the LEDs' red, the accent),
// greyed while the refreshes fail as the boards grey theirs: a clock
// that stands still must not look as if it runs.
QColor clockColor(const DetailState &state, const QColor &live);

// A probable pitcher opens his page only in leagues with player pages.
bool probableOpensPage(const ProbablePitcher &pitcher, Sport sport);
// Whether a tap on a team of the game opens the team's page: it needs an
// id, and golf and the World Cup have no team pages.
bool teamOpensPage(const QString &teamID, Sport sport);

} // namespace orvanta
