#include "PlayerTarget.h"
#include "TeamTarget.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(PageTargets, IdUsesTheBackendLeagueCodeAndTheIdUnchanged)
{
    EXPECT_EQ(PlayerTarget::make(Sport::soccer, QStringLiteral("77"), QString()).id, u"wc:77");
    EXPECT_EQ(PlayerTarget::make(Sport::mls, QStringLiteral("77"), QString()).id, u"mls:77");
    EXPECT_EQ(PlayerTarget::make(Sport::nfl, QString(), QString()).id, u"nfl:");
    EXPECT_EQ(TeamTarget::make(Sport::soccer, QStringLiteral("205"), {}, {}, {}).id, u"wc:205");
    EXPECT_EQ(TeamTarget::make(Sport::cfb, QStringLiteral(" a/b "), {}, {}, {}).id, u"cfb: a/b ");

    const PlayerTarget player = PlayerTarget::make(Sport::nfl, QStringLiteral("4421"), QStringLiteral("Marcus Delacroix"));
    EXPECT_EQ(player.sport, Sport::nfl);
    EXPECT_EQ(player.playerID, u"4421");
    EXPECT_EQ(player.name, u"Marcus Delacroix");
}

TEST(PageTargets, EqualityAndHashCoverEveryField)
{
    const TeamTarget withLogo = TeamTarget::make(Sport::nfl, QStringLiteral("3"), QStringLiteral("CHI"),
                                                 QStringLiteral("/logos/nfl/chi.png"), QStringLiteral("Chicago Bears"));
    TeamTarget withoutLogo = withLogo;
    withoutLogo.logoURL.clear();
    EXPECT_EQ(withLogo.id, withoutLogo.id);
    EXPECT_NE(withLogo, withoutLogo);
    EXPECT_EQ(QSet<TeamTarget>({withLogo, withoutLogo, withLogo}).size(), 2);

    const PlayerTarget a = PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("A"));
    const PlayerTarget b = PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("B"));
    EXPECT_NE(a, b);
    EXPECT_EQ(a, PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("A")));
    EXPECT_EQ(qHash(a), qHash(PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("A"))));
}
