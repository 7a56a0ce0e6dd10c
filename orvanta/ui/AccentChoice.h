#pragma once

#include "GradientSpec.h"

#include <QColor>
#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace orvanta {

// The user's accent theme. Stored as its raw value under "accentChoice";
// every reader falls back to lime when the text names no theme.
class AccentChoice
{
public:
    enum Value : quint8 { lime, blue, pink, purple, tieDye, vice, cosmic, beach };

    constexpr AccentChoice(Value value = lime) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // Exact, case-sensitive match of one of the eight raw values.
    static std::optional<AccentChoice> fromRawValue(QStringView raw);
    // The theme a stored text stands for: lime when it names none.
    static AccentChoice fromStored(QStringView raw);
    static const QList<AccentChoice> &allCases();

    QString rawValue() const;
    QString id() const { return rawValue(); }
    QColor color() const;
    bool isGradient() const;
    // Vice and cosmic: the themes that glow.
    bool isNeon() const;
    // The colour of the neon glow; for themes that do not glow it is the
    // accent's own colour.
    QColor glowColor() const;
    std::array<double, 3> srgbComponents() const;

    GradientSpec linearGradient() const;
    // The fill of shapes and text in this theme.
    GradientSpec shapeStyle() const;
    // As shapeStyle, but the tie-dye swirl follows `seed` so that each
    // element keeps its own swirl across redraws.
    GradientSpec shapeStyle(QStringView seed) const;

private:
    Value m_value;
};

inline size_t qHash(AccentChoice accent, size_t seed = 0) noexcept
{
    return qHash(accent.rawValue(), seed);
}

// The four colours of the tie-dye swirl.
const QList<QColor> &tieDyePalette();
// Sum of the Unicode scalar values of `text`, wrapping on overflow.
qint64 scalarSum(QStringView text);
// The seeded angular swirl: same seed, same gradient.
GradientSpec tieDyeGradient(qint64 seed, AccentChoice accent);

// The xorshift64 generator the swirl and the backdrops draw from.
class XorShift64
{
public:
    explicit XorShift64(quint64 state) : m_state(state) {}
    quint64 next();
    // (next mod 100000) / 100000
    double unit();

private:
    quint64 m_state;
};

} // namespace orvanta
