/*
 * Tests a ScoreCard's score flash and its tap. A rise of six or more in a football score starts
 * the flash, and the first readable score sets the baseline. The hold timer is replaced by
 * ManualHolds, so the tests end holds when they choose and then watch the border level fade.
 * scores builds one fixed game in which only the two scores vary, and shownCard shows it on a 300
 * by 120 card.
 */
#include "ScoreCard.h"

#include "BackendTest.h"
#include "ManualHolds.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace orvanta;

namespace {

Game scores(const QString &away, const QString &home)
{
    Game game;
    game.id = QStringLiteral("401");
    game.awayAbbr = QStringLiteral("BUF");
    game.homeAbbr = QStringLiteral("KC");
    game.awayScore = away;
    game.homeScore = home;
    game.detail = QStringLiteral("Q3 4:12");
    return game;
}

std::unique_ptr<ScoreCard> shownCard(Sport sport, const Game &game)
{
    // No tap handler is given, so these cards react to no click.
    auto card = std::make_unique<ScoreCard>(game, sport, QColor(Qt::green), std::nullopt, false, nullptr);
    card->resize(300, 120);
    card->show();
    return card;
}

} // namespace

TEST(ScoreCardFlash, FlashesOnARiseOfSixOrMoreInFootballOnly)
{
    // Six is the least rise that counts: 14 to 21 (7) and 7 to +13 (6) flash, 14 to 17 (3) does
    // not. Basketball never flashes, and neither does a drop or an empty score. The leading plus
    // sign is read as a number, a leading space is not, and a rise across the whole 64-bit range
    // must still flash.
    const struct
    {
        Sport sport;
        const char *before;
        const char *after;
        bool flashes;
    } cases[] = {
        {Sport::nfl, "14", "21", true}, {Sport::nfl, "14", "17", false}, {Sport::nba, "14", "20", false},
        {Sport::cfb, "3", "9", true},   {Sport::nfl, "21", "14", false}, {Sport::nfl, "", "7", false},
        {Sport::nfl, "14", "14", false}, {Sport::nfl, "7", "+13", true}, {Sport::nfl, "7", " 13", false},
        {Sport::nfl, "-9223372036854775808", "9223372036854775807", true},
    };
    for (const auto &c : cases) {
        // Only the home score changes here; the away score stays "0".
        auto card = shownCard(c.sport, scores(QStringLiteral("0"), QString::fromUtf8(c.before)));
        card->setGame(scores(QStringLiteral("0"), QString::fromUtf8(c.after)));
        EXPECT_EQ(card->isFlashing(), c.flashes) << c.sport.rawValue().toStdString() << " " << c.before << " -> "
                                                 << c.after;
    }
}

TEST(ScoreCardFlash, FirstShownScoreIsTheBaseline)
{
    // 21 on the first shown game is the baseline, so 21 to 28 is a rise of 7.
    auto card = shownCard(Sport::nfl, scores(QStringLiteral("21"), QStringLiteral("0")));
    EXPECT_FALSE(card->isFlashing());
    card->setGame(scores(QStringLiteral("28"), QStringLiteral("0")));
    EXPECT_TRUE(card->isFlashing());
}

TEST(ScoreCardFlash, EmptyScoreGivesNoBaselineButTheNextChangeDoes)
{
    // An empty score gives no baseline, so 7 only becomes one; 7 to 14 then rises by 7.
    auto card = shownCard(Sport::nfl, scores(QString(), QStringLiteral("0")));
    card->setGame(scores(QStringLiteral("7"), QStringLiteral("0")));
    EXPECT_FALSE(card->isFlashing());
    EXPECT_EQ(card->previousScore(true), 7);
    card->setGame(scores(QStringLiteral("14"), QStringLiteral("0")));
    EXPECT_TRUE(card->isFlashing());
}

TEST(ScoreCardFlash, CorrectionDownwardsBecomesTheBaseline)
{
    // A drop from 21 to 14 does not flash but resets the baseline, so 14 to 20 is a rise of
    // exactly 6 and flashes.
    auto card = shownCard(Sport::nfl, scores(QStringLiteral("21"), QStringLiteral("0")));
    card->setGame(scores(QStringLiteral("14"), QStringLiteral("0")));
    EXPECT_EQ(card->previousScore(true), 14);
    card->setGame(scores(QStringLiteral("20"), QStringLiteral("0")));
    EXPECT_TRUE(card->isFlashing());
}

TEST(ScoreCardFlash, FadesOutOnceAfterTheFirstRiseEvenWhenTwoComeTogether)
{
    ManualHolds holds;
    auto card = shownCard(Sport::nfl, scores(QStringLiteral("0"), QStringLiteral("0")));
    card->setHoldTimer(holds.timer());
    // Both scores rise, one after the other, and each rise starts its own hold.
    card->setGame(scores(QStringLiteral("7"), QStringLiteral("0")));
    card->setGame(scores(QStringLiteral("7"), QStringLiteral("7")));
    EXPECT_TRUE(card->isFlashing());
    ASSERT_FALSE(holds.started.isEmpty());
    // The first hold runs for ScoreCard::flashHoldMs.
    EXPECT_EQ(holds.started.first().length, std::chrono::milliseconds(ScoreCard::flashHoldMs));
    // Ended by the first rise's hold, not drawn out by the second's.
    holds.endNext();
    EXPECT_FALSE(card->isFlashing());
    // Ending the remaining holds must not light the border again.
    while (!holds.started.isEmpty())
        holds.endNext();
    EXPECT_FALSE(card->isFlashing());
}

// The border lights to full and goes dark again after the hold; a hold
// that ends while it is still lighting fades from where it got to.
TEST(ScoreCardFlash, BorderLightsFullyAndGoesDarkAfterTheHold)
{
    // Ends the hold either once the border has started to light or once it is fully lit; in both
    // cases the level must drop below where it was and then reach zero.
    for (const bool endEarly : {false, true}) {
        SCOPED_TRACE(endEarly ? "hold ends while lighting" : "hold ends when lit");
        ManualHolds holds;
        auto card = shownCard(Sport::nfl, scores(QStringLiteral("0"), QStringLiteral("0")));
        card->setHoldTimer(holds.timer());
        EXPECT_EQ(card->flashLevel(), 0.0);
        card->setGame(scores(QStringLiteral("7"), QStringLiteral("0")));
        if (endEarly) {
            // The light-up is animated in real time, so the test waits for it, for up to 30
            // seconds.
            ASSERT_TRUE(QTest::qWaitFor([&] { return card->flashLevel() > 0.0; }, 30000));
        } else {
            ASSERT_TRUE(QTest::qWaitFor([&] { return card->flashLevel() == 1.0; }, 30000));
        }
        const qreal lit = card->flashLevel();
        holds.endNext();
        EXPECT_FALSE(card->isFlashing());
        ASSERT_TRUE(QTest::qWaitFor([&] { return card->flashLevel() < lit; }, 30000)) << "it fades from where it was";
        EXPECT_TRUE(QTest::qWaitFor([&] { return card->flashLevel() == 0.0; }, 30000));
    }
}

TEST(ScoreCardFlash, CardDestroyedMidFlashLeavesNoTimerBehind)
{
    ManualHolds holds;
    auto card = shownCard(Sport::nfl, scores(QStringLiteral("0"), QStringLiteral("0")));
    card->setHoldTimer(holds.timer());
    card->setGame(scores(QStringLiteral("7"), QStringLiteral("0")));
    ASSERT_TRUE(card->isFlashing());
    ASSERT_EQ(holds.started.size(), 1);
    // The hold ends with the card: it runs nothing on a card that is gone.
    EXPECT_EQ(holds.started.first().context.data(), card.get());
    card.reset();
    holds.endNext();
}

TEST(ScoreCard, ClickRunsOnTapOnlyWhenGiven)
{
    int taps = 0;
    ScoreCard card(scores(QStringLiteral("3"), QStringLiteral("0")), Sport::nba, QColor(Qt::green), std::nullopt, false,
                   [&] { ++taps; });
    card.resize(300, 120);
    card.show();
    // Between the abbreviation and the score: empty space in the row.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(taps, 1);
    // With the handler removed, a click runs nothing, so the count stays at one.
    card.setOnTap(nullptr);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(150, 60));
    EXPECT_EQ(taps, 1);
}
