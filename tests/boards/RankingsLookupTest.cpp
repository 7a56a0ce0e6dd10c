/*
 * Checks that rankedTeamGames finds a team's game by away or home id only, taking a live game
 * first, then a final, then a scheduled fixture. between builds either game type, and describe
 * reduces the result to a string that each case is compared with.
 */
#include "RankingsLookup.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Works for both Game and UpcomingGame, which share these fields; awayAbbr is set only to show
// that an abbreviation is never matched.
template<typename G>
G between(const QString &id, const QString &away, const QString &home, const QString &awayAbbr = {})
{
    G g;
    g.id = id;
    g.awayID = away;
    g.homeID = home;
    g.awayAbbr = awayAbbr;
    return g;
}

// played is checked first, so a result holding both shows only the played game.
QString describe(const RankedTeamGames &found)
{
    if (found.played)
        return QStringLiteral("played:") + found.played->id;
    if (found.fixture)
        return QStringLiteral("fixture:") + found.fixture->id;
    return QStringLiteral("none");
}

} // namespace

TEST(RankingsLookup, LiveBeforeFinalBeforeFixtureByIdOnly)
{
    const QList<Game> live{between<Game>("live-1", "333", "52"), between<Game>("live-2", "61", "99")};
    const QList<Game> finals{between<Game>("final-1", "52", "2"), between<Game>("final-2", "8", "251")};
    const QList<UpcomingGame> slate{between<UpcomingGame>("next-1", "251", "30"),
                                    between<UpcomingGame>("next-2", "194", "61"),
                                    between<UpcomingGame>("next-3", "77", "5", "UGA")};
    const struct
    {
        const char *team;
        const char *expected;
    } cases[] = {
        {"333", "played:live-1"},     // away id matched
        {"52", "played:live-1"},      // also in a final: the live game wins
        {"8", "played:final-2"},
        {"251", "played:final-2"},    // a final hides the scheduled game
        {"194", "fixture:next-2"},
        {"5", "fixture:next-3"},
        {"UGA", "none"},              // an abbreviation is not an id
        {"61", "played:live-2"},
        {"", "none"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(describe(rankedTeamGames(QString::fromLatin1(c.team), live, finals, slate)),
                  QString::fromLatin1(c.expected))
            << c.team;
}
