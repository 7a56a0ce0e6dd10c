#include "PanelWatch.h"

#include "BackendTest.h"

#include <QCoreApplication>
#include <QEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

using namespace orvanta;

// A theme change reaches every window of the application; the tray item
// reads its panel once for all of them, after the panel has repainted.
TEST(PanelWatch, AThemeChangeReachingEveryWindowGivesOneSignal)
{
    PanelWatch watch({});
    QSignalSpy changed(&watch, &PanelWatch::changed);
    QWidget main;
    QWidget popup;
    for (QWidget *window : {&main, &popup}) {
        QEvent theme(QEvent::ThemeChange);
        QCoreApplication::sendEvent(window, &theme);
    }
    EXPECT_TRUE(changed.isEmpty()) << "not before the panel has had its moment";
    ASSERT_TRUE(changed.wait(30000));
    // A second signal would be due no later than a moment after the last
    // window's event: looked for once a moment has passed since the first.
    EXPECT_TRUE(lookWhenDue(PanelWatch::settle, [&] { return changed.count() == 1; })) << changed.count();

    QEvent palette(QEvent::ApplicationPaletteChange);
    QCoreApplication::sendEvent(qApp, &palette);
    ASSERT_TRUE(changed.wait(30000));
    EXPECT_EQ(changed.count(), 2);
}

// A tray that starts again, or repaints its panel, shows the icon's window
// afresh: the panel behind it is read again.
TEST(PanelWatch, TheTrayShowingTheIconAfreshGivesASignal)
{
    QWindow icon;
    icon.setGeometry(1240, 2, 22, 22);
    PanelWatch watch([&] { return QRect(icon.mapToGlobal(QPoint(0, 0)), icon.size()); });
    QSignalSpy changed(&watch, &PanelWatch::changed);

    icon.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&icon, 30000));
    ASSERT_TRUE(changed.wait(30000));
    EXPECT_TRUE(lookWhenDue(PanelWatch::settle, [&] { return changed.count() == 1; })) << changed.count();
}
