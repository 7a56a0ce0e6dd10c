#include "BackendTest.h"
#include "ScreenFit.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

// A sheet opened over a window on the second screen opens on that screen,
// centred over the window, whether its page or the fit sizes it: the fit
// measures the screen the sheet opens on, not the first one.
TEST(TwoScreens, ASheetOpensCentredOverItsWindowOnThatWindowsScreen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    QScreen *second = screens.at(1);
    ASSERT_EQ(second->geometry(), QRect(1024, 0, 1440, 900));

    QWidget window;
    window.setGeometry(QRect(1024 + 300, 150, 800, 500));
    window.show();
    ASSERT_TRUE(waitUntil([&] { return window.screen() == second; }));
    for (const bool sizedByPage : {false, true}) {
        SCOPED_TRACE(sizedByPage ? "sized by its page" : "sized by the fit");
        QDialog sheet(&window);
        auto *layout = new QVBoxLayout(&sheet);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new QWidget;
        layout->addWidget(page);
        ScreenFit *fit = nullptr;
        if (sizedByPage) {
            fit = new ScreenFit(page, [&sheet, &fit] {
                sheet.resize(fit->room()->boundedTo(QSize(700, 640)));
                fit->placeWindow();
            });
        } else {
            fit = new ScreenFit(page, QSize(700, 640), ScreenFit::Sizing::exactly);
        }
        sheet.show();
        EXPECT_EQ(sheet.screen()->name(), second->name());
        EXPECT_EQ(sheet.size(), QSize(700, 640)) << "the second screen has room for it";
        const QRect framed = sheet.geometry().marginsAdded(fit->frame());
        EXPECT_TRUE(second->availableGeometry().contains(framed)) << framed.x() << "," << framed.y();
        const QPoint offset = framed.center() - window.frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 1) << offset.x() << "," << offset.y();
    }
}

// Two screens side by side, whatever platform the caller asked for.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" ORVANTA_TWO_SCREENS);
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
