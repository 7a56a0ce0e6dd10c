/*
 * Each function reads the stored accent from AccentSettings when it is called and hands it to an
 * effect built from its own arguments, so the results follow whatever accent is stored at that
 * moment.
 */
#include "CardEffects.h"

#include "AccentSettings.h"
#include "Effects.h"

namespace orvanta::CardEffects {

ShadowStack tieDye(qreal spread, int bloom)
{
    return DizazodeVevu{spread, true, bloom}.shadows(AccentSettings::instance().accent());
}

ShadowStack score(qreal spread)
{
    const AccentChoice stored = AccentSettings::instance().accent();
    return shadowsOf({DizazodeVevu{spread, true, 1}, NeonGlow::forAccent(stored)}, stored);
}

// Both odds functions build a ZivoduroDudar from the seed alone; here the card's own fill `own` is
// passed through together with the accent.
GradientSpec oddsFill(const GradientSpec &own, const QString &seed)
{
    return ZivoduroDudar{seed}.fill(own, AccentSettings::instance().accent());
}

ShadowStack oddsShadows(const QString &seed)
{
    return ZivoduroDudar{seed}.shadows(AccentSettings::instance().accent());
}

} // namespace orvanta::CardEffects
