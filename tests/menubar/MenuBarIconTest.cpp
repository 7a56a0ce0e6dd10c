#include "MenuBarIcon.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Pixels close to `colour` in the lower right quarter, where the badge sits.
int cornerPixels(const QImage &image, const QColor &colour)
{
    int count = 0;
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = image.width() / 2; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() > 200 && std::abs(pixel.red() - colour.red()) < 20
                && std::abs(pixel.green() - colour.green()) < 20 && std::abs(pixel.blue() - colour.blue()) < 20)
                ++count;
        }
    }
    return count;
}

} // namespace

TEST(MenuBarIcon, BadgeOnlyFromOneLiveGame)
{
    const QColor mark(Qt::black);
    const QColor badge = QColor::fromRgbF(0.196f, 1.0f, 0.0f);
    EXPECT_EQ(cornerPixels(menuBarIconImage(0, 22, mark, badge), badge), 0);
    EXPECT_EQ(menuBarIconImage(0, 22, mark, badge), menuBarIconImage(-1, 22, mark, badge));
    for (const qint64 count : {1, 12, 345}) {
        const QImage image = menuBarIconImage(count, 22, mark, badge);
        EXPECT_EQ(image.size(), QSize(22, 22));
        EXPECT_GT(cornerPixels(image, badge), 20) << count;
    }
}

TEST(MenuBarIcon, MarkIsOneColour)
{
    const QImage alone = menuBarIconImage(0, 32, Qt::white, Qt::green);
    int drawn = 0;
    for (int y = 0; y < alone.height(); ++y) {
        for (int x = 0; x < alone.width(); ++x) {
            const QColor pixel = alone.pixelColor(x, y);
            if (pixel.alpha() < 40)
                continue;
            ++drawn;
            EXPECT_GE(std::min({pixel.red(), pixel.green(), pixel.blue()}), 240) << x << "," << y;
        }
    }
    EXPECT_GT(drawn, 50);
}

TEST(MenuBarIcon, ToolTipCarriesTheCount)
{
    EXPECT_EQ(menuBarToolTip(0), QStringLiteral("Orvanta"));
    EXPECT_EQ(menuBarToolTip(1), QStringLiteral("Orvanta: 1 live game"));
    EXPECT_EQ(menuBarToolTip(12), QStringLiteral("Orvanta: 12 live games"));
}
