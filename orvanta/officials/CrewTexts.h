#pragma once

#include "CrewPage.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// The page shows at most this many crewmates and games.
inline constexpr qsizetype maxShownCrewmates = 8;
inline constexpr qsizetype maxShownCrewGames = 30;

// "PUTS THE FLAG AWAY LATE" at 0.85 or below, "REACHES FOR IT LATE" at
// 1.15 or above, "CALLS THE 4TH LIKE THE REST" between.
QString lateWhistleVerdict(double lateWhistle);

// A share of 0 to 1 as a whole percentage, halves away from zero: 0.345
// gives "35%". Values past the integer range are shown at its ends.
QString wholePercentText(double share);

// One row of the tendencies card.
struct CrewTendencyRow
{
    QString title;
    QString value;
    std::optional<QString> league; // "LG 11.2"
    std::optional<QString> verdict;
};

// The rows of the crew's present measures, in their fixed order.
QList<CrewTendencyRow> tendencyRows(const CrewPage &page);

// Flags by quarter: the four bars stand on a scale of the largest value
// (at least 0.01); the largest is 78 high, none lower than 6.
inline constexpr double quarterBarMaxHeight = 78;
inline constexpr double quarterBarMinHeight = 6;
double quarterScale(const QList<double> &values);
double quarterBarHeight(double value, double scale);

// "3–4": flags against the away and the home team, 0 when missing.
QString flagSplitText(const CrewGame &game);

} // namespace orvanta
