#include "ScreenFit.h"
#include "SmallScreen.h"

#include <QDialog>
#include <QVBoxLayout>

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

// Fitting a sheet moves it, and Qt then no longer centres it over its
// parent: the fit centres it instead, then keeps it inside the screen. So it
// does for sheets whose page sizes them (the game sheet).
TEST(ScreenFit, ASheetOpensCentredOverItsWindowThenInsideTheScreen)
{
    const QRect screen(0, 0, 1920, 1080);
    const QMargins frame(1, 20, 1, 5);
    const struct
    {
        const char *name;
        QRect window;
        QRect sheet;
    } cases[] = {
        {"over the window", QRect(600, 300, 900, 600), QRect(699, 337, 702, 525)},
        {"from a window near the corner", QRect(1500, 800, 400, 250), QRect(1218, 555, 702, 525)},
    };
    for (const bool sizedByPage : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (sizedByPage ? ", sized by its page" : ""));
            QWidget window;
            window.setGeometry(c.window);
            window.show();
            QDialog sheet(&window);
            auto *layout = new QVBoxLayout(&sheet);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *page = new QWidget;
            layout->addWidget(page);
            ScreenFit *fit = nullptr;
            if (sizedByPage) {
                fit = new ScreenFit(page, [&sheet, &fit] {
                    sheet.resize(700, 500);
                    fit->placeWindow();
                });
            } else {
                fit = new ScreenFit(page, QSize(700, 500), ScreenFit::Sizing::exactly);
            }
            fit->setStandIn(ScreenStandIn{screen, frame});
            sheet.show();
            EXPECT_EQ(sheet.geometry().marginsAdded(frame), c.sheet);
        }
    }
}
