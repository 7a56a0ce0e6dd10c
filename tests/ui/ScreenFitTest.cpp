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
            auto *fit = sizedByPage ? new ScreenFit(page, [&sheet] { sheet.resize(700, 500); })
                                    : new ScreenFit(page, QSize(700, 500), ScreenFit::Sizing::exactly);
            fit->setStandIn(ScreenStandIn{screen, frame});
            sheet.show();
            EXPECT_EQ(sheet.geometry().marginsAdded(frame), c.sheet);
        }
    }
}

// The size a user gives a window is theirs: a panel coming and going, or a
// refit while the window is minimised, shrinks it only where it no longer
// fits, and never takes it back to its preferred size.
TEST(ScreenFit, AWindowKeepsTheSizeItsUserGaveItThroughRefitsAndAMinimise)
{
    // A 24-pixel panel at the top takes its room from the screen.
    const QRect belowPanel(0, 24, 1024, 576);
    const struct
    {
        const char *name;
        QSize given;
        QSize withPanel;
    } cases[] = {
        {"fits beside the panel", QSize(900, 520), QSize(900, 520)},
        {"taller than the room the panel leaves", QSize(900, 560), QSize(900, 551)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QWidget window;
        auto *fit = new ScreenFit(&window, QSize(960, 700), ScreenFit::Sizing::window);
        onSmallScreen(*fit);
        window.show();
        frameArrives(*fit, &window, kThinFrame);
        ASSERT_EQ(window.size(), QSize(960, 554)) << "opened at its preferred size where it fits with room for a frame";

        window.resize(c.given);
        fit->setStandIn(ScreenStandIn{belowPanel, kThinFrame});
        EXPECT_EQ(window.size(), c.withPanel) << "the panel came";
        fit->setStandIn(ScreenStandIn{kLaptopScreen, kThinFrame});
        EXPECT_EQ(window.size(), c.withPanel) << "the panel went";

        window.showMinimized();
        fit->setStandIn(ScreenStandIn{belowPanel, kThinFrame});
        fit->setStandIn(ScreenStandIn{kLaptopScreen, kThinFrame});
        window.showNormal();
        frameArrives(*fit, &window, kThinFrame, FrameReport::moved);
        EXPECT_EQ(window.size(), c.withPanel) << "minimised and restored";
        EXPECT_TRUE(kLaptopScreen.contains(window.geometry().marginsAdded(kThinFrame)));
    }
}

// Maximised, a page's window has the whole screen and a thinner frame; the
// least size the page asks for is still the one for its restored window,
// which comes back inside the screen.
TEST(ScreenFit, APageMaximisedAndRestoredKeepsItsLeastSize)
{
    QDialog sheet;
    auto *layout = new QVBoxLayout(&sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *page = new QWidget;
    layout->addWidget(page);
    auto *fit = new ScreenFit(page, QSize(860, 720));
    onSmallScreen(*fit);
    sheet.show();
    frameArrives(*fit, &sheet, kThinFrame);
    const QSize least = page->minimumSize();
    ASSERT_EQ(least, QSize(860, 554));
    const QRect restored = sheet.geometry();

    const QMargins borderless(0, 19, 0, 0);
    sheet.showMaximized();
    ASSERT_TRUE(waitUntil([&] { return sheet.size() != restored.size(); })) << "maximised";
    frameArrives(*fit, &sheet, borderless, FrameReport::moved);
    EXPECT_EQ(page->minimumSize(), least) << "maximised";

    sheet.showNormal();
    frameArrives(*fit, &sheet, borderless, FrameReport::moved);
    frameArrives(*fit, &sheet, kThinFrame);
    EXPECT_EQ(page->minimumSize(), least) << "restored";
    EXPECT_TRUE(waitUntil([&] { return sheet.geometry() == restored; })) << sheet.geometry();
}
