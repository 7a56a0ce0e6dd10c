#include "HeaderBar.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

// The pulse runs only while the badge is on screen, at a few frames a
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
    for (int i = 0; i < 12; ++i) {
        QTest::qWait(LiveBadge::halfPulseMs / 5);
        low = std::min(low, badge.pulse());
        high = std::max(high, badge.pulse());
    }
    EXPECT_GE(low, 0.0);
    EXPECT_LE(high, 1.0);
    EXPECT_GT(high - low, 0.5) << "it swells and fades";

    badge.hide();
    EXPECT_FALSE(badge.isPulsing());
    badge.show();
    EXPECT_TRUE(badge.isPulsing());
}
