/*
 * Checks the two page-target value types that name a player page or a team page. Their make
 * factories build an id from a league code and the raw identifier. Equality and qHash must change
 * when any single field changes. The second test builds copies that each differ from the original
 * in one field. It requires every copy to compare unequal and to hash differently under the same
 * seed, then confirms that a QSet merges duplicates.
 */
#include "PlayerTarget.h"
#include "TeamTarget.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(PageTargets, IdUsesTheBackendLeagueCodeAndTheIdUnchanged)
{
    // The soccer sport maps to the "wc" prefix rather than to its enum name, while mls keeps its
    // own prefix.
    EXPECT_EQ(PlayerTarget::make(Sport::soccer, QStringLiteral("77"), QString()).id, u"wc:77");
    EXPECT_EQ(PlayerTarget::make(Sport::mls, QStringLiteral("77"), QString()).id, u"mls:77");
    // An empty id still yields the prefix and the colon.
    EXPECT_EQ(PlayerTarget::make(Sport::nfl, QString(), QString()).id, u"nfl:");
    EXPECT_EQ(TeamTarget::make(Sport::soccer, QStringLiteral("205"), {}, {}, {}).id, u"wc:205");
    // Spaces and the slash pass through untouched, so make neither trims nor escapes the id.
    EXPECT_EQ(TeamTarget::make(Sport::cfb, QStringLiteral(" a/b "), {}, {}, {}).id, u"cfb: a/b ");

    const PlayerTarget player = PlayerTarget::make(Sport::nfl, QStringLiteral("4421"), QStringLiteral("Marcus Delacroix"));
    EXPECT_EQ(player.sport, Sport::nfl);
    EXPECT_EQ(player.playerID, u"4421");
    EXPECT_EQ(player.name, u"Marcus Delacroix");
}

TEST(PageTargets, EqualityAndHashCoverEveryField)
{
    const TeamTarget team = TeamTarget::make(Sport::nfl, QStringLiteral("3"), QStringLiteral("CHI"),
                                             QStringLiteral("/logos/nfl/chi.png"), QStringLiteral("Chicago Bears"));
    EXPECT_EQ(team, TeamTarget::make(Sport::nfl, QStringLiteral("3"), QStringLiteral("CHI"),
                                     QStringLiteral("/logos/nfl/chi.png"), QStringLiteral("Chicago Bears")));
    QList<TeamTarget> teamsApart;
    // Each case alters one of the six fields and leaves the rest as in team, so each failure
    // points to one field.
    for (int field = 0; field < 6; ++field) {
        TeamTarget other = team;
        switch (field) {
        case 0: other.id = QStringLiteral("nfl:4"); break;
        case 1: other.sport = Sport::cfb; break;
        case 2: other.teamID = QStringLiteral("4"); break;
        case 3: other.abbr = QStringLiteral("GB"); break;
        case 4: other.logoURL.clear(); break;
        case 5: other.name = QStringLiteral("Green Bay Packers"); break;
        }
        teamsApart.append(other);
    }
    for (const TeamTarget &other : teamsApart) {
        EXPECT_NE(team, other) << other.id.toStdString();
        // Both sides use seed 7, so a difference can only come from the fields; a field left out
        // of qHash would make its case fail here.
        EXPECT_NE(qHash(team, 7), qHash(other, 7)) << other.id.toStdString() << ' ' << other.name.toStdString();
    }
    // teamsApart[4] is the copy with the cleared logo, so the three inserts hold two distinct
    // values: the second team is a duplicate.
    EXPECT_EQ(QSet<TeamTarget>({team, teamsApart[4], team}).size(), 2);

    const PlayerTarget player = PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("A"));
    EXPECT_EQ(player, PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("A")));
    EXPECT_EQ(qHash(player, 7), qHash(PlayerTarget::make(Sport::nfl, QStringLiteral("77"), QStringLiteral("A")), 7));
    QList<PlayerTarget> playersApart;
    // PlayerTarget is checked the same way, through its four fields.
    for (int field = 0; field < 4; ++field) {
        PlayerTarget other = player;
        switch (field) {
        case 0: other.id = QStringLiteral("nfl:78"); break;
        case 1: other.sport = Sport::cfb; break;
        case 2: other.playerID = QStringLiteral("78"); break;
        case 3: other.name = QStringLiteral("B"); break;
        }
        playersApart.append(other);
    }
    for (const PlayerTarget &other : playersApart) {
        EXPECT_NE(player, other) << other.id.toStdString();
        EXPECT_NE(qHash(player, 7), qHash(other, 7)) << other.id.toStdString() << ' ' << other.name.toStdString();
    }
}
