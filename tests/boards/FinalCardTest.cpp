/*
 * Tests the pure helpers behind a finished game's card and the card's tap handling. finalSideWon
 * picks a winner from the two score strings. finalStatusText builds the status line, and
 * setOnTap(nullptr) removes the tap action.
 */
#include "FinalCard.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(FinalCard, WinnerIsTheLargerWholeScoreAndUnreadableScoresCountAsZero)
{
    const struct
    {
        const char *away;
        const char *home;
        bool awayWon;
        bool homeWon;
    } cases[] = {
        {"24", "17", true, false}, {"2", "2", false, false}, {"W", "3", false, true},  {"", "", false, false},
        {"-1", "", false, true},   {"+7", "6", true, false}, {" 7", "6", false, true}, {"99999999999999999999", "1", false, true},
    };
    for (const auto &c : cases) {
        Game game;
        game.awayScore = QString::fromUtf8(c.away);
        game.homeScore = QString::fromUtf8(c.home);
        EXPECT_EQ(finalSideWon(game, true), c.awayWon) << c.away << " : " << c.home;
        EXPECT_EQ(finalSideWon(game, false), c.homeWon) << c.away << " : " << c.home;
    }
}

TEST(FinalCard, StatusLineIsTheUpperCasedDetailOrFinal)
{
    EXPECT_EQ(finalStatusText(QString()), QStringLiteral("FINAL"));
    EXPECT_EQ(finalStatusText(QStringLiteral("Final/OT")), QStringLiteral("FINAL/OT"));
}

TEST(FinalCard, ClickRunsOnTapOnlyWhenGiven)
{
    int taps = 0;
    FinalEntry entry{QStringLiteral("nba-final-1"), Sport::nba, Game{}, QString()};
    FinalCard card(entry, Qt::green, [&] { ++taps; });
    card.resize(220, 90);
    card.show();
    // The click lands inside the card's 220 by 90 area.
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(110, 30));
    EXPECT_EQ(taps, 1);
    // With the callback removed, a click does nothing.
    card.setOnTap(nullptr);
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(110, 30));
    EXPECT_EQ(taps, 1);
}
