#include "HeaderBar.h"

#include "PaintCounter.h"

#include <QApplication>
#include <QHash>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

// The pulse runs only while the badge is on screen, at about a frame a
// second, and stays between its faint and its bright end.
TEST(LiveBadge, PulsesOnlyWhileShown)
{
    LiveBadge badge;
    badge.setCount(3);
    EXPECT_FALSE(badge.isPulsing());
    EXPECT_EQ(badge.pulse(), 0.0);

    badge.show();
    EXPECT_TRUE(badge.isPulsing());
    qreal low = 1;
    qreal high = 0;
    // Looked at on every turn of the event loop until it has swung.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            low = std::min(low, badge.pulse());
            high = std::max(high, badge.pulse());
            return high - low > 0.5;
        },
        30000))
        << "it swells and fades";
    EXPECT_GE(low, 0.0);
    EXPECT_LE(high, 1.0);

    badge.hide();
    EXPECT_FALSE(badge.isPulsing());
    badge.show();
    EXPECT_TRUE(badge.isPulsing());
}

namespace {

// A window that fills itself, with the badge in it.
class Window : public QWidget
{
public:
    Window()
    {
        resize(200, 80);
        badge.move(60, 20);
        badge.resize(badge.sizeHint());
        badge.setCount(12);
    }
    LiveBadge badge{this};

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(20, 30, 60)); }
};

} // namespace

// A frame of the pulse repaints the badge alone, not the window under it,
// and a minimised window stops the frames until it is restored.
TEST(LiveBadge, AFrameRepaintsTheBadgeAloneAndAMinimisedWindowNone)
{
    Window window;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    // The window settles on the screen (it may be painted again as it is
    // exposed) while the badge shows its first frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window) > 0; }, 30000)) << "the first paint";
    counter.paints.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window.badge) >= 2; }, 30000));
    ASSERT_TRUE(window.badge.isPulsing());

    counter.paints.clear();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window.badge) >= 3; }, 30000))
        << "the badge pulses";
    qApp->removeEventFilter(&counter);
    EXPECT_EQ(counter.paints.value(&window), 0) << "the window under it is not repainted";

    window.setWindowState(Qt::WindowMinimized);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window.badge.isPulsing(); }, 30000));
    window.setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.badge.isPulsing(); }, 30000));
}

// Offline the badge stands still: no frames, one look, whatever the time.
TEST(LiveBadge, OfflineItStandsStill)
{
    LiveBadge badge;
    badge.setCount(4);
    badge.show();
    ASSERT_TRUE(badge.isPulsing());
    ASSERT_TRUE(QTest::qWaitFor([&] { return badge.pulse() > 0.0; }, 30000)) << "it swells";
    badge.setOffline(true);
    EXPECT_FALSE(badge.isPulsing());
    EXPECT_EQ(badge.pulse(), 0.0);
    badge.setOffline(false);
    EXPECT_TRUE(badge.isPulsing());
}

// When what lies under the badge is painted again (as when a sheet opens
// over the window and the window repaints, inactive), the badge takes its
// backdrop again: it shows the window's colour around its capsule, never
// the black of a backdrop taken without what lies under it.
TEST(LiveBadge, ARetakenBackdropShowsTheWindowUnderTheBadge)
{
    Window window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    const QColor under(20, 30, 60);
    const auto corner = [&] { return window.grab().toImage().pixelColor(window.badge.pos() + QPoint(1, 1)); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.badge.testAttribute(Qt::WA_OpaquePaintEvent); }, 30000))
        << "the badge paints over its first backdrop";
    EXPECT_EQ(corner(), under);

    for (int i = 0; i < 2; ++i) {
        PaintCounter counter;
        window.installEventFilter(&counter);
        window.update();
        ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window) > 0; }, 30000));
        window.removeEventFilter(&counter);
        // The window's paint queued the badge's new backdrop: it is taken
        // before anything queued after that paint runs.
        bool settled = false;
        QMetaObject::invokeMethod(&window, [&] { settled = true; }, Qt::QueuedConnection);
        ASSERT_TRUE(QTest::qWaitFor([&] { return settled; }, 30000));
        ASSERT_TRUE(window.badge.testAttribute(Qt::WA_OpaquePaintEvent));
        EXPECT_EQ(corner(), under) << "after repaint " << i + 1;
    }
}
