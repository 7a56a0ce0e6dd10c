/*
 * Exercises the decorative effects: the shadow stacks built by Psychedelic, DizazodeVevu,
 * ZivoduroDudar and NeonGlow, how paintShadows renders a stack into an image, how StyledLabel fits
 * its text, and whether ThemedSpinner draws a glow. Several of these read the accent stored in the
 * AccentSettings singleton. Tests that need a given accent write it through StoredAccent, which
 * puts the earlier value back when it goes out of scope; without that, one test's accent would
 * carry into the next.
 */
#include "AccentSettings.h"
#include "Effects.h"
#include "ShadowStack.h"
#include "StyledLabel.h"
#include "ThemedSpinner.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Restores the stored accent after a test that changes it.
class StoredAccent
{
public:
    // The previous value is read in the initializer list, before the constructor body overwrites
    // it.
    explicit StoredAccent(const QString &raw) : m_previous(AccentSettings::instance().accentRaw())
    {
        AccentSettings::instance().setAccentRaw(raw);
    }
    // Runs even when an ASSERT returns early from the test, so the singleton is restored after a
    // failure too.
    ~StoredAccent() { AccentSettings::instance().setAccentRaw(m_previous); }

private:
    QString m_previous;
};

} // namespace

TEST(Psychedelic, FringesThenBloomByLevel)
{
    // With the first field false no shadows are made, even at level 2.
    const ShadowStack none = Psychedelic{false, 1.5, 2}.shadows();
    EXPECT_TRUE(none.isEmpty());

    // Level 0 gives just the two sharp fringes, at minus and plus the 1.5 offset on the x axis.
    const ShadowStack fringes = Psychedelic{true, 1.5, 0}.shadows();
    ASSERT_EQ(fringes.size(), 2);
    EXPECT_EQ(fringes[0].offset, QPointF(-1.5, 0));
    EXPECT_EQ(fringes[1].offset, QPointF(1.5, 0));
    EXPECT_EQ(fringes[0].radius, 0);
    EXPECT_NEAR(fringes[0].color.alphaF(), 0.85, 0.001);
    EXPECT_GT(fringes[0].color.redF(), 0.9); // red on the left, cyan on the right
    EXPECT_GT(fringes[1].color.blueF(), 0.9);

    // Level 1 adds a third, blurred shadow of radius 6 after the two fringes.
    const ShadowStack small = Psychedelic{true, 1.5, 1}.shadows();
    ASSERT_EQ(small.size(), 3);
    EXPECT_EQ(small[2].radius, 6);

    const ShadowStack twice = Psychedelic{true, 1.5, 2}.shadows();
    // Levels outside the valid ones, here -1 below and 7 above, give the same four-shadow stack as
    // level 2.
    EXPECT_EQ(Psychedelic({true, 1.5, -1}).shadows(), twice);
    EXPECT_EQ(Psychedelic({true, 1.5, 7}).shadows(), twice);
    ASSERT_EQ(twice.size(), 4);
    // At level 2 the single radius-6 bloom is replaced by two, of radii 5 and 13.
    EXPECT_EQ(twice[2].radius, 5);
    EXPECT_EQ(twice[3].radius, 13);
}

TEST(DecorativeEffects, FollowTheStoredAccent)
{
    const DizazodeVevu fringe{1.0, true, 1};
    const ZivoduroDudar swirl{QStringLiteral("odds")};
    const GradientSpec own = GradientSpec::flat(Qt::white);
    // Only tieDye turns on the shadows of both effects and switches the fill from flat to angular;
    // every other accent leaves the shadows empty and the fill flat.
    for (const AccentChoice accent : AccentChoice::allCases()) {
        const bool tieDye = accent == AccentChoice::tieDye;
        EXPECT_EQ(fringe.shadows(accent).isEmpty(), !tieDye) << accent.rawValue().toStdString();
        EXPECT_EQ(swirl.shadows(accent).isEmpty(), !tieDye);
        EXPECT_EQ(swirl.fill(own, accent).kind, tieDye ? GradientSpec::Kind::angular : GradientSpec::Kind::flat);
    }
    // With its second field false the fringe stays empty even under tieDye.
    EXPECT_TRUE(DizazodeVevu({1.0, false, 1}).shadows(AccentChoice::tieDye).isEmpty());

    // An unrecognised stored value counts as lime everywhere.
    const StoredAccent stored(QStringLiteral("TieDye"));
    EXPECT_EQ(AccentSettings::instance().accent(), AccentChoice::lime);
    EXPECT_TRUE(fringe.shadows().isEmpty());
}

TEST(NeonGlow, ThreeGlowsOnlyForNeonThemes)
{
    const ShadowStack glow = NeonGlow{true, Qt::red}.shadows();
    ASSERT_EQ(glow.size(), 3);
    const qreal radii[] = {2, 6, 14};
    const qreal opacities[] = {0.95, 0.75, 0.45};
    // The three glows have no offset and widen as they fade: radius 2 at 0.95 alpha, 6 at 0.75, 14
    // at 0.45.
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(glow[i].radius, radii[i]);
        EXPECT_NEAR(glow[i].color.alphaF(), opacities[i], 0.001);
        EXPECT_EQ(glow[i].offset, QPointF());
    }
    // The spinner's glow: pink-magenta for vice, violet for cosmic, none otherwise.
    EXPECT_EQ(NeonGlow::forAccent(AccentChoice::vice).color, QColor::fromRgbF(1.0f, 0.18f, 0.72f));
    EXPECT_EQ(NeonGlow::forAccent(AccentChoice::cosmic).color, QColor::fromRgbF(0.62f, 0.34f, 1.0f));
    for (const auto accent : {AccentChoice::beach, AccentChoice::tieDye, AccentChoice::lime})
        EXPECT_TRUE(NeonGlow::forAccent(accent).shadows().isEmpty());
}

TEST(ShadowStack, GlowSpreadsSoftlyBeyondTheShape)
{
    QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF square(30, 30, 20, 20);
    {
        QPainter painter(&image);
        // A single white shadow of blur radius 14 and no offset, drawn around the 20-pixel square
        // that spans 30 to 50 on both axes.
        paintShadows(painter, square, {{Qt::white, 14, {}}}, QString(),
                     [&](QPainter &p) { p.fillRect(square, Qt::black); });
    }
    const auto alphaAt = [&](int x) { return qAlpha(image.pixel(x, 40)); };
    // Brightest under the shape, fading smoothly with distance outside it.
    EXPECT_GT(alphaAt(40), 150);
    // Samples at 52, 58 and 64 lie 2, 8 and 14 pixels past the square's right edge; alpha must
    // fall at each step yet still be above zero at the blur radius.
    EXPECT_GT(alphaAt(52), alphaAt(58));
    EXPECT_GT(alphaAt(58), alphaAt(64));
    EXPECT_GT(alphaAt(64), 0);
    // The corner is about 42 pixels from the square, far beyond the blur, so it stays transparent.
    EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
}

TEST(ShadowStack, SharpFringeIsAnOffsetCopy)
{
    QImage image(40, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    const QRectF bar(10, 5, 10, 10);
    {
        QPainter painter(&image);
        paintShadows(painter, bar, {{Qt::red, 0, {-3, 0}}}, QStringLiteral("bar"),
                     [&](QPainter &p) { p.fillRect(bar, Qt::black); });
    }
    // The copy covers 7 to 17, also where the shape will lie over it; the
    // shape itself is left to the caller.
    EXPECT_EQ(image.pixelColor(7, 10), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(16, 10), QColor(Qt::red));
    // Pixels 18 and 6 lie just outside the copy, so with radius 0 it has hard edges and is shifted
    // by exactly 3 pixels.
    EXPECT_EQ(qAlpha(image.pixel(18, 10)), 0);
    EXPECT_EQ(qAlpha(image.pixel(6, 10)), 0);
}

TEST(StyledLabel, ShrinksToTheMinimumScaleThenElides)
{
    StyledLabel label(QStringLiteral("Scores on the Beach"));
    label.setFont(QFont(QStringLiteral("Inter"), -1, QFont::Bold));
    QFont font = label.font();
    font.setPixelSize(20);
    label.setFont(font);
    // A scale factor of 0.5 on the 20-pixel font sets a floor of 10 pixels.
    label.setMinimumScaleFactor(0.5);
    const qreal full = label.sizeHint().width();

    const auto wide = label.fitted(full + 10);
    EXPECT_EQ(wide.first.pixelSize(), 20);
    EXPECT_EQ(wide.second, label.text());

    // At three quarters of the natural width the font shrinks but stays at or above the floor, and
    // the text is kept whole.
    const auto smaller = label.fitted(full * 0.75);
    EXPECT_LT(smaller.first.pixelSize(), 20);
    EXPECT_GE(smaller.first.pixelSize(), 10);
    EXPECT_EQ(smaller.second, label.text());

    // Fitting 0.3 of the width would take about a 6-pixel font, below the 10-pixel floor, so the
    // font stops at 10 and the text is elided with an ellipsis instead.
    const auto elided = label.fitted(full * 0.3);
    EXPECT_EQ(elided.first.pixelSize(), 10);
    EXPECT_TRUE(elided.second.endsWith(QChar(0x2026)));
}

TEST(ThemedSpinner, GlowsOnlyUnderNeonThemes)
{
    // Each call stores its accent only for its own scope, paints the spinner at the centre of an
    // 80-pixel image and counts pixels more than 20 from the centre with alpha above 8.
    const auto glowPixels = [](const QString &accent) {
        const StoredAccent stored(accent);
        QImage image(80, 80, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        ThemedSpinner::paint(painter, QPointF(40, 40), 1.0, 0);
        // Painting is ended before the pixels are read back.
        painter.end();
        // Pixels well outside the spokes' reach show only a glow.
        int lit = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                if (std::hypot(x - 40, y - 40) > 20 && qAlpha(image.pixel(x, y)) > 8)
                    ++lit;
            }
        }
        return lit;
    };
    EXPECT_GT(glowPixels(QStringLiteral("vice")), 100);
    EXPECT_GT(glowPixels(QStringLiteral("cosmic")), 100);
    EXPECT_EQ(glowPixels(QStringLiteral("beach")), 0);
    EXPECT_EQ(glowPixels(QStringLiteral("tieDye")), 0);
}
