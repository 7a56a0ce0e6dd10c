#pragma once

#include "AccentChoice.h"
#include "GradientSpec.h"
#include "ShadowStack.h"

#include <QColor>
#include <QList>
#include <QString>

#include <variant>

namespace orvanta {

// The decorative effects of the gradient themes. Each is a value the caller
// builds per paint and turns into a stack of shadows (and, for the swirl,
// a fill) for whatever it draws; an effect that is off adds nothing, so the
// content looks and lays out exactly as without it.

// Red and cyan fringes either side of the content, with an optional white
// bloom: 0 none, 1 a small one, anything else a double one.
struct Psychedelic
{
    bool active = false;
    qreal spread = 0;
    int bloom = 0;

    ShadowStack shadows() const;
};

// Psychedelic, shown only while the stored theme is tie-dye.
struct DizazodeVevu
{
    qreal spread = 0;
    bool active = false;
    int bloom = 0;

    ShadowStack shadows(AccentChoice stored) const;
    // Reads the stored theme.
    ShadowStack shadows() const;
};

// Under the tie-dye theme the content takes the seeded swirl as its fill
// and a soft white glow; under every other theme it keeps its own fill.
struct ZivoduroDudar
{
    QString seed;

    bool isOn(AccentChoice stored) const { return stored == AccentChoice::tieDye; }
    GradientSpec fill(const GradientSpec &own, AccentChoice stored) const;
    ShadowStack shadows(AccentChoice stored) const;
};

// Three soft glows of one colour.
struct NeonGlow
{
    bool active = false;
    QColor color;

    ShadowStack shadows() const;
    // The glow of the stored theme: on for vice and cosmic, in their colour.
    static NeonGlow forAccent(AccentChoice accent) { return {accent.isNeon(), accent.glowColor()}; }
};

// Effects in the order they wrap the content: each later one takes the
// content together with the earlier ones' shadows as its shape.
using Effect = std::variant<Psychedelic, DizazodeVevu, ZivoduroDudar, NeonGlow>;
using EffectList = QList<Effect>;

ShadowStack shadowsOf(const EffectList &effects, AccentChoice stored);
// The content's fill after the effects (the swirl replaces it under tie-dye).
GradientSpec fillOf(const EffectList &effects, const GradientSpec &own, AccentChoice stored);

} // namespace orvanta
