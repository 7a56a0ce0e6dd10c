/*
 * Checks the touchdown flash's timeline: a new key starts a five-second hold, a fade of fadeMs
 * follows, and look() yields a value with an opacity until that fade ends.
 */
#include "TouchdownFlash.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

const TouchdownInfo chiefs{QStringLiteral("TOUCHDOWN CHIEFS"), QStringLiteral("http://x/kc.png"), QStringLiteral("KC")};

} // namespace

TEST(TouchdownFlash, ShowsForFiveSecondsFromANewKey)
{
    TouchdownFlash flash;
    // With nothing shown, an empty key is no change, so setKey reports false and there is nothing
    // to draw.
    EXPECT_FALSE(flash.setKey(QString(), std::nullopt, 0));
    EXPECT_FALSE(flash.look(0));

    EXPECT_TRUE(flash.setKey(QStringLiteral("run"), chiefs, 1000));
    EXPECT_TRUE(flash.isVisible(1000));
    EXPECT_TRUE(flash.isAnimating(1200));
    EXPECT_FALSE(flash.isAnimating(3000));
    EXPECT_TRUE(flash.isVisible(5999));
    // Mid-hold, the next change is the hold's end: 1000 plus 5000 gives 6000.
    EXPECT_EQ(flash.nextChangeMs(3000), 6000);
    EXPECT_FALSE(flash.isVisible(6000));
    // It fades out after the hold, then is gone.
    ASSERT_TRUE(flash.look(6100));
    EXPECT_LT(flash.look(6100)->opacity, 1);
    EXPECT_FALSE(flash.look(6000 + TouchdownFlash::fadeMs));
    EXPECT_EQ(flash.info(), chiefs);
}

TEST(TouchdownFlash, TheSameKeyDoesNotRestartAndANewOneDoes)
{
    TouchdownFlash flash;
    flash.setKey(QStringLiteral("run"), chiefs, 0);
    // At 4000 the same key keeps the flash begun at 0, so it ends at 5000, not 9000.
    EXPECT_FALSE(flash.setKey(QStringLiteral("run"), chiefs, 4000));
    EXPECT_FALSE(flash.isVisible(5000));

    EXPECT_TRUE(flash.setKey(QStringLiteral("pass"), chiefs, 7000));
    EXPECT_TRUE(flash.isVisible(11999));
    EXPECT_FALSE(flash.isVisible(12000));
}

TEST(TouchdownFlash, AnEmptyKeyEndsTheFlashAtOnce)
{
    TouchdownFlash flash;
    flash.setKey(QStringLiteral("run"), chiefs, 0);
    // Clearing the key counts as a change and cuts the hold short at 2000, leaving only the fade.
    EXPECT_TRUE(flash.setKey(QString(), std::nullopt, 2000));
    EXPECT_FALSE(flash.isVisible(2000));
    EXPECT_TRUE(flash.isAnimating(2100));
    EXPECT_FALSE(flash.look(2000 + TouchdownFlash::fadeMs));
    // The same touchdown seen again is a new flash.
    EXPECT_TRUE(flash.setKey(QStringLiteral("run"), chiefs, 3000));
    EXPECT_TRUE(flash.isVisible(3000));
}
