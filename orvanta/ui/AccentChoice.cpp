/*
 * Maps each accent theme to its stored name, its colour and its fills, and builds the seeded
 * tie-dye swirl. The rows table is indexed by the enum value, so its order must match the enum's,
 * and fromRawValue finds a name by walking allCases in that same order. shapeStyle picks a flat
 * fill, a linear gradient or an angular swirl. The swirl takes all its random choices from one
 * XorShift64 seeded from a number, so the same seed always gives the same stops, centre and start
 * angle.
 */
#include "AccentChoice.h"

namespace orvanta {
namespace {

QColor srgb(double r, double g, double b)
{
    return QColor::fromRgbF(float(r), float(g), float(b));
}

// One theme's stored name and its base colour as sRGB components from 0 to 1, kept at the index of
// its enum value.
struct AccentRow
{
    const char16_t *raw;
    double r, g, b;
};

constexpr AccentRow rows[] = {
    {u"lime", 0.196, 1.0, 0.0},   {u"blue", 0.42, 0.81, 1.0},   {u"pink", 0.86, 0.09, 0.52},
    {u"purple", 1.0, 0.72, 0.11}, {u"tieDye", 0.36, 0.55, 1.0}, {u"vice", 0.0, 0.9, 0.95},
    {u"cosmic", 0.68, 0.45, 1.0}, {u"beach", 0.13, 0.85, 0.78},
};

const QPointF topLeading(0, 0);
const QPointF bottomTrailing(1, 1);

} // namespace

std::optional<AccentChoice> AccentChoice::fromRawValue(QStringView raw)
{
    // allCases lists the values in the same order as rows, so each value indexes its own row.
    for (const AccentChoice accent : allCases()) {
        if (raw == QStringView(rows[accent].raw))
            return accent;
    }
    return std::nullopt;
}

AccentChoice AccentChoice::fromStored(QStringView raw)
{
    // Any text that is not exactly one of the names becomes lime.
    return fromRawValue(raw).value_or(lime);
}

const QList<AccentChoice> &AccentChoice::allCases()
{
    static const QList<AccentChoice> cases{lime, blue, pink, purple, tieDye, vice, cosmic, beach};
    return cases;
}

QString AccentChoice::rawValue() const
{
    return QString::fromUtf16(rows[m_value].raw);
}

QColor AccentChoice::color() const
{
    const AccentRow &row = rows[m_value];
    return srgb(row.r, row.g, row.b);
}

bool AccentChoice::isGradient() const
{
    // Relies on the enum order: tieDye, vice, cosmic and beach are the four values from tieDye on.
    return m_value >= tieDye;
}

bool AccentChoice::isNeon() const
{
    return m_value == vice || m_value == cosmic;
}

QColor AccentChoice::glowColor() const
{
    switch (m_value) {
    case vice:
        return srgb(1.0, 0.18, 0.72);
    case cosmic:
        return srgb(0.62, 0.34, 1.0);
    default:
        return color();
    }
}

std::array<double, 3> AccentChoice::srgbComponents() const
{
    // The colour as the platform stores it, so the widgets read back exactly
    // what the application draws with.
    const QColor c = color().toRgb();
    return {c.redF(), c.greenF(), c.blueF()};
}

GradientSpec AccentChoice::linearGradient() const
{
    switch (m_value) {
    case tieDye:
        return GradientSpec::linear({srgb(0.13, 0.82, 0.52), srgb(0.08, 0.74, 0.74), srgb(0.56, 0.3, 1.0),
                                     srgb(0.22, 0.52, 1.0), srgb(0.38, 0.86, 0.48)},
                                    topLeading, bottomTrailing);
    case vice:
        return GradientSpec::linear({srgb(1.0, 0.11, 0.64), srgb(0.6, 0.24, 0.95), srgb(0.0, 0.9, 0.95)},
                                    topLeading, bottomTrailing);
    case cosmic:
        return GradientSpec::linear({srgb(0.25, 0.62, 1.0), srgb(0.45, 0.32, 0.98), srgb(0.78, 0.36, 1.0),
                                     srgb(1.0, 0.42, 0.82), srgb(0.94, 0.86, 1.0)},
                                    topLeading, bottomTrailing);
    case beach:
        return GradientSpec::linear({srgb(0.09, 0.78, 0.76), srgb(0.45, 0.92, 0.82), srgb(0.99, 0.84, 0.55),
                                     srgb(1.0, 0.55, 0.38)},
                                    topLeading, bottomTrailing);
    default:
        // The flat themes get two equal stops running left to right at mid height, so the gradient
        // looks like a single colour.
        return GradientSpec::linear({color(), color()}, QPointF(0, 0.5), QPointF(1, 0.5));
    }
}

GradientSpec AccentChoice::shapeStyle() const
{
    switch (m_value) {
    case tieDye:
        // tieDyeGradient turns seed 0 into state 1, so every unseeded tie-dye shape gets the same
        // swirl.
        return tieDyeGradient(0, tieDye);
    case vice:
    case cosmic:
    case beach:
        return linearGradient();
    default:
        return GradientSpec::flat(color());
    }
}

GradientSpec AccentChoice::shapeStyle(QStringView seed) const
{
    if (m_value != tieDye)
        return shapeStyle();
    // For example, the seed "ab" sums to 97 + 98 = 195, which gives 195 × 37 = 7215. A sum large
    // enough to overflow wraps in the unsigned multiply, and the cast back may turn it negative,
    // which tieDyeGradient folds back to its magnitude.
    const quint64 product = quint64(scalarSum(seed)) * 37u; // wraps like 64-bit two's complement
    return tieDyeGradient(qint64(product), tieDye);
}

const QList<QColor> &tieDyePalette()
{
    static const QList<QColor> palette{srgb(0.13, 0.82, 0.52), srgb(0.08, 0.74, 0.74), srgb(0.56, 0.3, 1.0),
                                       srgb(0.22, 0.52, 1.0)};
    return palette;
}

qint64 scalarSum(QStringView text)
{
    quint64 sum = 0;
    // Sums code points, not UTF-16 units, so a character outside the BMP counts once, at its full
    // value.
    for (const char32_t scalar : text.toUcs4())
        sum += scalar;
    return qint64(sum);
}

quint64 XorShift64::next()
{
    // The shift-and-xor steps of xorshift64. A zero state stays zero forever, so the state must
    // start nonzero.
    m_state ^= m_state << 13;
    m_state ^= m_state >> 7;
    m_state ^= m_state << 17;
    return m_state;
}

double XorShift64::unit()
{
    // Gives 100000 evenly spaced values from 0 to 0.99999; 1.0 itself never comes out.
    return double(next() % 100000u) / 100000.0;
}

GradientSpec tieDyeGradient(qint64 seed, AccentChoice accent)
{
    // Tie-dye uses its four-colour palette. Any other accent gets two stops of its own colour, so
    // its swirl is one colour.
    const QList<QColor> palette =
        accent == AccentChoice::tieDye ? tieDyePalette() : QList<QColor>{accent.color(), accent.color()};
    const qsizetype n = palette.size();

    // The magnitude is taken unsigned: the most negative seed has no signed one.
    quint64 state = seed < 0 ? 0u - quint64(seed) : quint64(seed);
    if (state == 0)
        state = 1;
    // Setting the low bit makes the state odd, so it is never the zero state that xorshift cannot
    // leave.
    XorShift64 random(state | 1u);

    QList<QColor> colors;
    // Four rotations of n colours plus a closing repeat: 17 colours for the tie-dye palette, 9 for
    // a two-colour one.
    colors.reserve(4 * n + 1);
    for (int rotation = 0; rotation < 4; ++rotation) {
        // unit() is below 1, so k lies in 0..n-1. Each pass starts the palette at a random colour
        // and keeps its cyclic order.
        const qsizetype k = qsizetype(random.unit() * double(n)) % n;
        for (qsizetype i = 0; i < n; ++i)
            colors.append(palette[(k + i) % n]);
    }
    // Ends on the first colour so the angular sweep meets itself at 360 degrees without a seam.
    colors.append(colors.first());

    QList<double> weights;
    weights.reserve(colors.size() - 1);
    double total = 0;
    for (qsizetype i = 0; i + 1 < colors.size(); ++i) {
        // One weight per band between neighbouring colours, each from 0.35 to 1.35, so no band is
        // narrower than about a quarter of the widest.
        weights.append(random.unit() + 0.35);
        total += weights.last();
    }

    GradientSpec spec;
    spec.kind = GradientSpec::Kind::angular;
    spec.stops.reserve(colors.size());
    spec.stops.append({0, colors[0]});
    double running = 0;
    for (qsizetype i = 0; i < weights.size(); ++i) {
        // The normalised running sum places each stop. The last one reaches 1 up to rounding, and
        // min() keeps rounding from pushing it past 1.
        running += weights[i] / total;
        spec.stops.append({std::min(running, 1.0), colors[i + 1]});
    }
    // The centre lies between 0.3 and 0.7 on each axis, in the middle of the shape.
    const double x = 0.3 + 0.4 * random.unit();
    const double y = 0.3 + 0.4 * random.unit();
    spec.center = QPointF(x, y);
    // The draws come in a fixed order: colour rotations, then weights, then x, y and angle.
    // Reordering them changes every existing swirl.
    spec.startAngle = 360.0 * random.unit();
    return spec;
}

} // namespace orvanta
