#pragma once

#include "PaintSlot.h"
#include "SituationMarkers.h"

#include <QColor>

namespace orvanta {

// The situation markers of a score card row as slot contents.
namespace ScoreMarkerViews {

// Red of the ball and light red of the text inside the red zone.
QColor redZoneMarker();
QColor redZoneText();

SlotContent timeoutPips(int remaining, const QColor &accent);
SlotContent battingIcon(const QColor &accent);
SlotContent atBatLine(const AtBatLine &line, const QColor &accent);
SlotContent possessionMarker(const PossessionMarker &marker, const QColor &accent);
SlotContent powerPlayBadge(const QColor &accent);
// The right-hand column, 46 points wide, content aligned to its right edge.
SlotContent basesColumn(const BasesMarker &bases, const QColor &accent);
SlotContent outsColumn(const OutsAndCount &outs, const QColor &accent);
SlotContent shotsOnGoal(int shots);

} // namespace ScoreMarkerViews
} // namespace orvanta
