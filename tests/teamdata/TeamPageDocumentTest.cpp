/*
 * Decoding tests for the team page document. Through a small team page builder and two fixtures,
 * they check that optional parts stay absent unless given, that explicit nulls count as absent
 * while empty lists are kept, and that nested rosters, penalties, lineups and games decode. Any
 * one bad value, however deep, fails the whole document with a DecodeError whose message starts
 * with that value's dotted path and a colon.
 */
#include "BackendTest.h"
#include "JsonDecoder.h"
#include "TeamPage.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A minimal team page with `extra` members appended to the document.
QByteArray teamDoc(const char *extra = "")
{
    QByteArray doc = R"({"league":"nfl","id":"3","team":{"id":"3","abbr":"CHI","name":"Chicago Bears"})";
    if (*extra)
        doc += QByteArray(",") + extra;
    return doc + "}";
}

// Returns an empty string when decoding succeeds, else the DecodeError message.
QString decodeFailure(const QByteArray &bytes)
{
    try {
        decodeDocument<TeamPage>(bytes);
    } catch (const DecodeError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

TEST(TeamPageDocument, MinimalDocumentLeavesEveryOptionalPartAbsent)
{
    const TeamPage page = decodeDocument<TeamPage>(teamDoc());
    EXPECT_EQ(page.league, u"nfl");
    EXPECT_EQ(page.team.abbr, u"CHI");
    // Every listed optional part must stay absent when the document has only league, id and team.
    EXPECT_FALSE(page.season || page.record || page.standing || page.rank || page.recent || page.upcoming
                 || page.live || page.roster || page.lastLineup || page.penalties || page.priorSeason
                 || page.owner || page.scoresUpdated || page.team.short_ || page.team.venue);
}

TEST(TeamPageDocument, NullAndMissingOptionalsAreAbsentButAnEmptyListIsKept)
{
    // null rank and recent become absent, but an empty upcoming list stays present and empty.
    const TeamPage page = decodeDocument<TeamPage>(teamDoc(R"("rank":null,"recent":null,"upcoming":[])"));
    EXPECT_FALSE(page.rank);
    EXPECT_FALSE(page.recent);
    ASSERT_TRUE(page.upcoming);
    EXPECT_TRUE(page.upcoming->isEmpty());
}

TEST(TeamPageDocument, FootballFixtureDecodesWithDepthChartPenaltiesOwnerAndCoaches)
{
    const TeamPage page = decodeDocument<TeamPage>(readFixture(QStringLiteral("v1/team/nfl/3.json")));
    EXPECT_EQ(page.team.short_, u"Bears");
    ASSERT_TRUE(page.roster && page.roster->groups);
    const auto &groups = *page.roster->groups;
    // A roster group's id matches its label here ("QB"), and the last group's unit is staff rather
    // than a playing unit.
    EXPECT_EQ(groups.first().id(), u"QB");
    EXPECT_EQ(groups.last().unit, u"staff");
    EXPECT_EQ(groups.first().players.first().pay->signedThrough, 2029);
    ASSERT_TRUE(page.penalties && page.penalties->top && page.penalties->prev);
    EXPECT_EQ(page.penalties->top->size(), 3);
    EXPECT_EQ(page.penalties->prev->rank, 12);
    EXPECT_DOUBLE_EQ(*page.penalties->perGame, 7.0);
    EXPECT_EQ(page.owner->since, 1983);
    ASSERT_TRUE(page.recent && page.upcoming && page.live && page.priorSeason);
    EXPECT_EQ(page.recent->size(), 2);
    // live is present but empty, which differs from absent.
    EXPECT_TRUE(page.live->isEmpty());
    EXPECT_EQ(page.priorSeason->games->first().result, u"L");
    EXPECT_DOUBLE_EQ(*page.upcoming->first().odds->overUnder, 48.5);
}

TEST(TeamPageDocument, BaseballFixtureCarriesTheLastLineup)
{
    const TeamPage page = decodeDocument<TeamPage>(readFixture(QStringLiteral("v1/team/mlb/12.json")));
    ASSERT_TRUE(page.lastLineup);
    ASSERT_EQ(page.lastLineup->batters.size(), 9);
    // A batter id is the batting order, a dash, then the name; index 2 has order 3.
    EXPECT_EQ(page.lastLineup->batters[2].id(), u"3-Caleb Whitacre");
    EXPECT_EQ(page.lastLineup->batters[2].hr, u"1");
    EXPECT_TRUE(page.upcoming && page.upcoming->isEmpty());
}

TEST(TeamPageDocument, OneBadValueAnywhereFailsTheWholeDocument)
{
    struct Case
    {
        const char *what;
        QByteArray doc;
        const char *path;
    };
    // A valid game placed before a null makes the error point at upcoming[1], showing that list
    // members may not be null.
    const QByteArray game = R"({"id":"g1","away":{"id":"9"},"home":{"id":"3"}})";
    const Case cases[] = {
        {"team without abbr", R"({"league":"nfl","id":"3","team":{"id":"3","name":"Chicago Bears"}})", "team.abbr"},
        {"null required league", R"({"league":null,"id":"3","team":{"id":"3","abbr":"CHI","name":"C"}})", "league"},
        {"game without home", teamDoc(R"("recent":[{"id":"g1","away":{"id":"9"}}])"), "recent[0].home"},
        {"group without players", teamDoc(R"("roster":{"groups":[{"label":"QB"}]})"), "roster.groups[0].players"},
        {"lineup without batters", teamDoc(R"("lastLineup":{"gameId":"g1"})"), "lastLineup.batters"},
        {"penalties without of", teamDoc(R"("penalties":{"season":2026,"rank":5})"), "penalties.of"},
        {"penalty type without n", teamDoc(R"("penalties":{"season":2026,"rank":5,"of":32,"top":[{"type":"Holding"}]})"),
         "penalties.top[0].n"},
        {"owner without name", teamDoc(R"("owner":{"since":1983})"), "owner.name"},
        {"rank as text", teamDoc(R"("rank":"5")"), "rank"},
        {"score as a number", teamDoc(R"("recent":[{"id":"g1","away":{"id":"9","score":20},"home":{"id":"3"}}])"),
         "recent[0].away.score"},
        {"jersey as a number", teamDoc(R"("roster":{"groups":[{"label":"QB","players":[{"id":"1","name":"A","jersey":9}]}]})"),
         "roster.groups[0].players[0].jersey"},
        {"wins with a fraction", teamDoc(R"("record":{"w":9.5})"), "record.w"},
        {"null game in a list", teamDoc(QByteArray(R"("upcoming":[)" + game + ",null]").constData()), "upcoming[1]"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case must fail, and the message must begin with the exact expected path followed by
        // a colon.
        const QString failure = decodeFailure(c.doc);
        ASSERT_FALSE(failure.isEmpty()) << "decoded";
        EXPECT_TRUE(failure.startsWith(QLatin1String(c.path) + QLatin1Char(':'))) << failure.toStdString();
    }
}

TEST(TeamPageDocument, BatterIdentityUsesZeroWithoutAnOrder)
{
    // decodeDocument also works on a nested type such as TeamLastLineup alone.
    const TeamLastLineup lineup = decodeDocument<TeamLastLineup>(
        R"({"batters":[{"order":3,"name":"Kai Moreno"},{"name":"Kai Moreno"},{"name":"Kai Moreno"}]})");
    EXPECT_EQ(lineup.batters[0].id(), u"3-Kai Moreno");
    // Without an order the id uses 0, so two unordered batters with the same name share one id.
    EXPECT_EQ(lineup.batters[1].id(), u"0-Kai Moreno");
    EXPECT_EQ(lineup.batters[1].id(), lineup.batters[2].id());
}
