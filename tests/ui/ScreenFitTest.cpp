#include "ScreenFit.h"

#include <gtest/gtest.h>

using namespace orvanta;

// A sheet that grew with its content, or was placed for another size, is
// brought back on the screen; one larger than the screen keeps its top left
// corner (and its close button) in view.
TEST(ScreenFit, AWindowIsCentredWhereAskedAndKeptOnTheScreen)
{
    const QRect screen(0, 24, 1280, 696);
    const struct
    {
        const char *name;
        QRect frame;
        std::optional<QPoint> centre;
        QRect placed;
    } cases[] = {
        {"inside stays", QRect(100, 100, 600, 400), std::nullopt, QRect(100, 100, 600, 400)},
        {"grown below the bottom", QRect(100, 300, 1000, 600), std::nullopt, QRect(100, 120, 1000, 600)},
        {"past the right edge", QRect(700, 100, 1000, 500), std::nullopt, QRect(280, 100, 1000, 500)},
        {"centred", QRect(0, 0, 1000, 500), QPoint(640, 372), QRect(141, 123, 1000, 500)},
        {"centred near an edge", QRect(0, 0, 1000, 500), QPoint(1200, 700), QRect(280, 220, 1000, 500)},
        {"larger than the screen", QRect(50, 50, 1400, 800), std::nullopt, QRect(0, 24, 1400, 800)},
    };
    for (const auto &c : cases)
        EXPECT_EQ(placedOnScreen(c.frame, screen, c.centre), c.placed) << c.name;
}
