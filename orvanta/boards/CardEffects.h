#pragma once

#include "GradientSpec.h"
#include "ShadowStack.h"

#include <QString>

namespace orvanta::CardEffects {

// The theme effects the cards put on their texts, for the stored accent.

// The tie-dye fringes and bloom (shown under the tie-dye theme only).
ShadowStack tieDye(qreal spread, int bloom);
// A score: the fringes, then the neon glow of vice and cosmic.
ShadowStack score(qreal spread);
// An odds text: under tie-dye the seeded swirl and a soft white glow.
GradientSpec oddsFill(const GradientSpec &own, const QString &seed);
ShadowStack oddsShadows(const QString &seed);

} // namespace orvanta::CardEffects
