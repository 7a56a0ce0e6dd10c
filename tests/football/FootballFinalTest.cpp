/*
 * Checks FootballFinal::make, which turns the two final score strings into a winner call or a tie,
 * and checks the fan nickname table behind its headlines. Rows pass the away score, the home score
 * and both abbreviations, with fixed logos. The logo in each call is the winning side's.
 */
#include "FootballFinal.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(FootballFinal, CallsTheWinnerOrATie)
{
    struct Case
    {
        const char *away;
        const char *home;
        const char *awayAbbr;
        const char *homeAbbr;
        std::optional<FootballFinal> call;
    };
    const QString bufLogo = QStringLiteral("http://x/buf.png");
    const QString homeLogo = QStringLiteral("http://x/home.png");
    const QString tieRemark = QStringLiteral("Come on! What are we playing soccer?");
    // Scores may carry a sign, so "+3" beats "-0". An empty string, padding, a lone sign, a
    // decimal or a number too large gives no call. A winner with a nickname gets "NICKNAME WIN"
    // and a chant when one exists. Without a nickname, the uppercased abbreviation is followed by
    // WINS, as with WAS and osu.
    const Case cases[] = {
        {"24", "24", "BUF", "KC", FootballFinal{{}, {}, QStringLiteral("TIE GAME"), tieRemark}},
        {"+3", "-0", "BUF", "KC",
         FootballFinal{QStringLiteral("BUF"), bufLogo, QStringLiteral("BILLS WIN"), QStringLiteral("BILLS MAFIA")}},
        {"17", "20", "BUF", "kc",
         FootballFinal{QStringLiteral("kc"), homeLogo, QStringLiteral("CHIEFS WIN"), QStringLiteral("CHIEFS KINGDOM")}},
        {"10", "13", "BUF", "SF",
         FootballFinal{QStringLiteral("SF"), homeLogo, QStringLiteral("49ERS WIN"), QStringLiteral("THE FAITHFUL")}},
        {"10", "13", "BUF", "WAS", FootballFinal{QStringLiteral("WAS"), homeLogo, QStringLiteral("WAS WINS"), std::nullopt}},
        {"10", "13", "BUF", "WSH",
         FootballFinal{QStringLiteral("WSH"), homeLogo, QStringLiteral("COMMANDERS WIN"),
                       QStringLiteral("HAIL TO THE COMMANDERS")}},
        {"10", "31", "MICH", "osu", FootballFinal{QStringLiteral("osu"), homeLogo, QStringLiteral("OSU WINS"), std::nullopt}},
        {"", "7", "BUF", "KC", std::nullopt},
        {" 3", "7", "BUF", "KC", std::nullopt},
        {"3 ", "7", "BUF", "KC", std::nullopt},
        {"3", "+", "BUF", "KC", std::nullopt},
        {"3", "7.0", "BUF", "KC", std::nullopt},
        {"3", "99999999999999999999", "BUF", "KC", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.away) + " - " + c.home);
        EXPECT_EQ(FootballFinal::make(QString::fromLatin1(c.away), QString::fromLatin1(c.home),
                                      QString::fromLatin1(c.awayAbbr), QString::fromLatin1(c.homeAbbr), bufLogo,
                                      homeLogo),
                  c.call);
    }
}

TEST(FootballFinal, NicknamesCoverEveryClubInAnyCase)
{
    // There are 32 chants, and the lookup ignores case; WAS and an empty string have no nickname.
    EXPECT_EQ(fanChants().size(), 32);
    EXPECT_EQ(fanNickname(QStringLiteral("sf")), QStringLiteral("49ers"));
    EXPECT_EQ(fanNickname(QStringLiteral("Jax")), QStringLiteral("Jaguars"));
    EXPECT_EQ(fanNickname(QStringLiteral("WAS")), std::nullopt);
    EXPECT_EQ(fanNickname(QString()), std::nullopt);
}
