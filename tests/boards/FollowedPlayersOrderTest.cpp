/*
 * Tests how followed players are ordered and where their pictures come from. orderedPlayers sorts
 * by position and then by name. Positions are matched without regard to case, and names are
 * compared case-sensitively. The address helpers build URLs from the backend base that the
 * FollowedAddresses fixture pins for each of its tests.
 */
#include "Config.h"
#include "FollowedPlayersOrder.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Every player built here shares one team, and shares id "1" unless another id is given.
TrackedPlayer player(const QString &name, const QString &position, const QString &id = QStringLiteral("1"))
{
    return {id, name, position, QStringLiteral("KC"), QStringLiteral("12"), std::nullopt};
}

QStringList names(const QList<TrackedPlayer> &players)
{
    QStringList out;
    for (const TrackedPlayer &p : players)
        out.append(p.name);
    return out;
}

class FollowedAddresses : public ::testing::Test
{
protected:
    // Pins the base so the expected addresses are fixed. TearDown restores it.
    void SetUp() override { Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9")); }
    void TearDown() override { Config::resetForTesting(); }
};

} // namespace

TEST(FollowedPlayersOrder, PositionsThenNames)
{
    // QB, RB, WR and then K. Allen comes before Young within QB.
    EXPECT_EQ(names(orderedPlayers({player("Adams", "RB"), player("Young", "QB"), player("Brown", "WR"),
                                    player("Allen", "qb"), player("Zed", "K")})),
              (QStringList{"Allen", "Young", "Adams", "Brown", "Zed"}));
    // TE comes before DST. FB, no position and PK sort after the named positions, by player name.
    EXPECT_EQ(names(orderedPlayers({player("Pk", "PK"), player("Fb", "FB"), player("None", ""),
                                    player("Def", "DST"), player("Tight", "te")})),
              (QStringList{"Tight", "Def", "Fb", "None", "Pk"}));
    // Upper-case letters sort before lower-case ones.
    EXPECT_EQ(names(orderedPlayers({player("adams", "WR"), player("Zed", "WR")})), (QStringList{"Zed", "adams"}));
}

TEST_F(FollowedAddresses, HeadshotAndTeamLogo)
{
    const TrackedPlayer standard = player("Ashby", "QB", "4420777");
    EXPECT_EQ(followedHeadshotURL(standard),
              QStringLiteral("http://127.0.0.1:9/img/i/headshots/nfl/players/full/4420777.png?w=96"));

    TrackedPlayer stored = standard;
    stored.headshot = QStringLiteral("https://images.example.org/people/allen.png");
    // A stored headshot is returned as it is, instead of the address built from the id.
    EXPECT_EQ(followedHeadshotURL(stored), *stored.headshot);

    EXPECT_EQ(followedTeamLogoURL(standard), QStringLiteral("http://127.0.0.1:9/logos/nfl/kc.png"));
    TrackedPlayer noTeam = standard;
    noTeam.teamAbbr.clear();
    // An empty abbreviation is not skipped. The file name becomes just ".png".
    EXPECT_EQ(followedTeamLogoURL(noTeam), QStringLiteral("http://127.0.0.1:9/logos/nfl/.png"));
}
