/*
 * Tests the beach and cosmic backdrops: the wave lines and star fields computed from fixed seeds
 * for a given size, what happens at zero width, and that both widgets let clicks through to what
 * lies under them and paint the same image each time.
 */
#include "Backdrops.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(BeachBackdrop, WaveLinesFromTheFixedSeed)
{
    const QList<WaveLine> lines = beachWaveLines(800, 600);
    ASSERT_EQ(lines.size(), 30);
    EXPECT_FALSE(lines[0].drawn);
    EXPECT_NEAR(lines[0].opacity, 0.00098, 0.000005);
    EXPECT_FALSE(lines[1].drawn);
    EXPECT_NEAR(lines[1].opacity, 0.00272, 0.000005);
    EXPECT_TRUE(lines[2].drawn);
    EXPECT_NEAR(lines[2].opacity, 0.00981, 0.000005);
    EXPECT_NEAR(lines[2].amplitude, 12.2643, 0.00005);
    EXPECT_NEAR(lines[2].phase, 3.556, 0.0005);
    EXPECT_NEAR(lines[18].opacity, 0.09016, 0.000005);
    EXPECT_DOUBLE_EQ(lines[18].y, 360);
    int drawn = 0;
    for (const WaveLine &line : lines) {
        drawn += line.drawn;
        EXPECT_LE(line.opacity, lines[18].opacity) << line.index;
    }
    EXPECT_EQ(drawn, 28);
    // One point every 10 from x = 0 until the right edge is passed.
    EXPECT_EQ(lines[2].path.elementCount(), 81);
    // Points at x = 0, 10, …, 800 make 81 elements, the last exactly on the right edge.
    EXPECT_DOUBLE_EQ(lines[2].path.elementAt(80).x, 800);
}

TEST(BeachBackdrop, ZeroWidthDrawsEachLineAsOnePoint)
{
    // With zero width, each drawn line keeps only its start point.
    for (const WaveLine &line : beachWaveLines(0, 600)) {
        if (line.drawn) {
            EXPECT_EQ(line.path.elementCount(), 1) << line.index;
        }
    }
}

TEST(CosmicBackdrop, StarFieldsFromTheFixedSeed)
{
    const struct {
        qreal width, height;
        qsizetype count;
        QPointF first;
    } cases[] = {
        {800, 600, 200, {279.416, 174.642}},
        {300, 200, 150, {104.781, 58.214}},
    };
    // The star count depends on the size, but the first star sits at the same fraction of each
    // size (279.416 / 800 and 104.781 / 300 are both about 0.3493) with the same diameter and
    // opacity.
    for (const auto &c : cases) {
        const QList<Star> stars = cosmicStars(c.width, c.height);
        ASSERT_EQ(stars.size(), c.count) << c.width;
        EXPECT_NEAR(stars[0].topLeft.x(), c.first.x(), 0.0005) << c.width;
        EXPECT_NEAR(stars[0].topLeft.y(), c.first.y(), 0.0005) << c.width;
        EXPECT_NEAR(stars[0].diameter, 1.0602, 0.00005) << c.width;
        EXPECT_NEAR(stars[0].opacity, 0.09643, 0.000005) << c.width;
    }
}

TEST(CosmicBackdrop, ZeroWidthPutsEveryStarOnTheLeftEdge)
{
    const QList<Star> stars = cosmicStars(0, 600);
    // Zero width still gives 150 stars, as 300 by 200 does; each sits at x = 0 with a finite
    // opacity.
    ASSERT_EQ(stars.size(), 150);
    for (const Star &star : stars) {
        EXPECT_EQ(star.topLeft.x(), 0);
        EXPECT_TRUE(std::isfinite(star.opacity));
    }
}

TEST(Backdrops, LetClicksThroughAndPaintTheSameEveryTime)
{
    QWidget window;
    window.resize(300, 200);
    auto *button = new QPushButton(QStringLiteral("Under"), &window);
    button->setGeometry(100, 80, 100, 40);
    QWidget *backdrops[] = {new BeachBackdrop(&window), new CosmicBackdrop(&window)};
    for (QWidget *backdrop : backdrops) {
        backdrop->setGeometry(window.rect());
        backdrop->raise();
        // The backdrop is raised above the button, yet the hit test still finds the button, so the
        // backdrop takes no clicks.
        EXPECT_EQ(window.childAt(150, 100), button);

        const auto render = [&] {
            QImage image(backdrop->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::black);
            backdrop->render(&image);
            return image;
        };
        // Two renders must match pixel for pixel, so painting is repeatable.
        EXPECT_EQ(render(), render());
        // Hidden so the next backdrop is tested without this one over the button.
        backdrop->hide();
    }
}
