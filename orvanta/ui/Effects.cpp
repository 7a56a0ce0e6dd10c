/*
 * Turns each decorative effect into shadows, and for ZivoduroDudar also a fill, then folds a list
 * of effects in order. The two theme-bound effects reduce to simpler ones. DizazodeVevu becomes a
 * Psychedelic that is active only while the stored choice is tie-dye. ZivoduroDudar swaps the fill
 * for the tie-dye style seeded by its string. Shadows are concatenated in list order, and the fill
 * passes through each ZivoduroDudar in turn.
 */
#include "Effects.h"

#include "AccentSettings.h"
#include "DarkTheme.h"

namespace orvanta {

using DarkTheme::srgb;
using DarkTheme::white;

ShadowStack Psychedelic::shadows() const
{
    if (!active)
        return {};
    // Two unblurred copies are offset horizontally; a spread of 2 puts the red copy 2 pixels left
    // and the cyan copy 2 pixels right.
    ShadowStack stack{
        {srgb(1.0, 0.1, 0.25, 0.85), 0, QPointF(-spread, 0)},
        {srgb(0.1, 0.95, 1.0, 0.85), 0, QPointF(spread, 0)},
    };
    if (bloom == 0)
        return stack;
    // A bloom of 1 adds one blur-6 white layer; any other nonzero value adds two layers, blur 5
    // and blur 13.
    if (bloom == 1) {
        stack.append({white(0.6), 6, {}});
    } else {
        stack.append({white(0.55), 5, {}});
        stack.append({white(0.3), 13, {}});
    }
    return stack;
}

ShadowStack DizazodeVevu::shadows(AccentChoice stored) const
{
    // The fringes need both the effect's own flag and the tie-dye choice.
    return Psychedelic{active && stored == AccentChoice::tieDye, spread, bloom}.shadows();
}

ShadowStack DizazodeVevu::shadows() const
{
    // Reads the accent from the settings singleton at the time of the call.
    return shadows(AccentSettings::instance().accent());
}

GradientSpec ZivoduroDudar::fill(const GradientSpec &own, AccentChoice stored) const
{
    return isOn(stored) ? AccentChoice(AccentChoice::tieDye).shapeStyle(seed) : own;
}

ShadowStack ZivoduroDudar::shadows(AccentChoice stored) const
{
    if (!isOn(stored))
        return {};
    return {{white(0.45), 5, {}}};
}

ShadowStack NeonGlow::shadows() const
{
    if (!active)
        return {};
    // Each layer scales the colour's own alpha; an alpha of 0.8 gives 0.76, 0.6 and 0.36.
    const auto at = [this](qreal opacity) {
        QColor c = color;
        c.setAlphaF(float(c.alphaF() * opacity));
        return c;
    };
    return {{at(0.95), 2, {}}, {at(0.75), 6, {}}, {at(0.45), 14, {}}};
}

ShadowStack shadowsOf(const EffectList &effects, AccentChoice stored)
{
    ShadowStack stack;
    for (const Effect &effect : effects) {
        std::visit(
            [&](const auto &e) {
                using E = std::decay_t<decltype(e)>;
                // Only these two types depend on the stored choice; the others are called without
                // it.
                if constexpr (std::is_same_v<E, DizazodeVevu> || std::is_same_v<E, ZivoduroDudar>)
                    stack += e.shadows(stored);
                else
                    stack += e.shadows();
            },
            effect);
    }
    return stack;
}

GradientSpec fillOf(const EffectList &effects, const GradientSpec &own, AccentChoice stored)
{
    GradientSpec fill = own;
    for (const Effect &effect : effects) {
        // Under tie-dye each ZivoduroDudar replaces the fill; otherwise the fill passes through
        // unchanged.
        if (const auto *swirl = std::get_if<ZivoduroDudar>(&effect))
            fill = swirl->fill(fill, stored);
    }
    return fill;
}

} // namespace orvanta
