/*
 * Tests fetchTeamList against the fixture backend's NFL document, then feeds parseTeamList
 * hand-built documents. These cover missing fields, id rules, sort order, fallback logo addresses
 * and malformed shapes. document wraps a teams value in the nesting the parser walks, and names
 * pulls out display names so order can be checked. The fixture's ClientRequests member counts the
 * requests made during a test.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Config.h"
#include "TeamList.h"
#include "TextBounds.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Places the given text under sports[0].leagues[0].teams. It is spliced in as raw JSON text, so a
// test can also pass something other than an array.
QByteArray document(const QByteArray &teams)
{
    return R"({"sports":[{"leagues":[{"teams":)" + teams + "}]}]}";
}

QStringList names(const QList<TeamRef> &teams)
{
    QStringList list;
    for (const TeamRef &team : teams)
        list.append(team.name);
    return list;
}

class TeamListTest : public BackendTest
{
protected:
    // A fixture member, so each test gets its own counter; the fetch test expects it to see
    // exactly one request.
    const ClientRequests client;
};

} // namespace

TEST_F(TeamListTest, FetchesTheLeagueListSortedByName)
{
    const QList<TeamRef> teams = runTask(fetchTeamList(Sport::nfl));
    ASSERT_EQ(teams.size(), 32);
    const QStringList sorted = names(teams);
    EXPECT_EQ(sorted.first(), u"Arizona Cardinals");
    // Positions 21 to 24 hold the New teams in name order. teams[21] is then checked in full,
    // including a logo address built on the backend base URL.
    EXPECT_EQ(sorted.mid(21, 4), (QStringList{"New England Patriots", "New Orleans Saints", "New York Giants", "New York Jets"}));
    EXPECT_EQ(sorted.last(), u"Washington Commanders");
    EXPECT_EQ(teams[21], (TeamRef{"17", "NE", "New England Patriots", baseUrl() + "/img/i/teamlogos/nfl/500/ne.png"}));
    EXPECT_EQ(client.made(), 1);
    // One request, to the upstream teams path with limit=1000 under /api/up. teamsURL builds the
    // same form from a sport's upstream path.
    EXPECT_EQ(client.madeExactly(QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/teams?limit=1000")), 1);
    EXPECT_EQ(teamsURL(Sport::cbase),
              baseUrl() + QStringLiteral("/api/up/apis/site/v2/sports/baseball/college-baseball/teams?limit=1000"));
}

TEST_F(TeamListTest, FillsMissingFieldsAndSkipsEntriesWithoutATextId)
{
    // Expected outcomes: id 1 gets ? for its abbreviation and name, and a logo built from the
    // escaped, lower-cased abbreviation. The numeric id 3 and the non-object team are dropped.
    // name is used when displayName is absent. A logos entry wins over logo only when that entry
    // has an href.
    const QByteArray body = document(R"([
        {"team":{"id":"1"}},
        {"team":{"id":"2","abbreviation":"BOS","name":"Red Sox","logo":"/logos/bos.png"}},
        {"team":{"id":3,"abbreviation":"NUM","displayName":"Numeric Id"}},
        {"team":"not an object"},
        {"team":{"id":"4","abbreviation":"A/B","displayName":"Slash","logos":[]}},
        {"team":{"id":"5","abbreviation":"CHC","displayName":"Cubs","logos":[{"width":500}],"logo":"https://img.example.org/chc.png"}},
        {"team":{"id":"6","abbreviation":"NYY","displayName":"Yankees","logos":[{"href":"https://img.example.org/nyy.png"}],"logo":"x"}}
    ])");
    const QList<TeamRef> teams = parseTeamList(body, Sport::mlb);
    const QString fallback = Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/mlb/500/");
    // Sorted by name; ? sorts before any capital letter, so the nameless team comes first.
    const QList<TeamRef> expected{
        {"1", "?", "?", fallback + "%3F.png"},
        {"5", "CHC", "Cubs", "https://img.example.org/chc.png"},
        {"2", "BOS", "Red Sox", "/logos/bos.png"},
        {"4", "A/B", "Slash", fallback + "a%2Fb.png"},
        {"6", "NYY", "Yankees", "https://img.example.org/nyy.png"},
    };
    EXPECT_EQ(teams, expected);
}

// The id is what a favourite stores; lists of overlong ids once grew the
// stored favourites past what the store reads back.
TEST_F(TeamListTest, SkipsATeamWhoseIdIsLongerThanAnIdCanBe)
{
    // An id exactly kMaxIdLength long is kept and one a character longer is dropped, so the bound
    // is inclusive.
    const QByteArray longest(kMaxIdLength, '7');
    const QByteArray body = document(R"([{"team":{"id":")" + longest + R"(","displayName":"A"}},
        {"team":{"id":")" + longest + R"(8","displayName":"B"}}])");
    const QList<TeamRef> teams = parseTeamList(body, Sport::nfl);
    ASSERT_EQ(teams.size(), 1);
    EXPECT_EQ(teams[0].name, u"A");
}

TEST_F(TeamListTest, SortsByCodeUnitsAndKeepsEqualNamesInOrder)
{
    // Uppercase Same and Zeta precede lowercase alpha, which is a code-unit comparison. The two
    // Same entries keep their input order, 3 before 4, as a stable sort gives.
    const QByteArray body = document(R"([
        {"team":{"id":"1","abbreviation":"B","displayName":"alpha"}},
        {"team":{"id":"2","abbreviation":"C","displayName":"Zeta"}},
        {"team":{"id":"3","abbreviation":"D","displayName":"Same"}},
        {"team":{"id":"4","abbreviation":"E","displayName":"Same"}}
    ])");
    QStringList ids;
    for (const TeamRef &team : parseTeamList(body, Sport::nba))
        ids.append(team.id);
    EXPECT_EQ(ids, (QStringList{"3", "4", "2", "1"}));
}

TEST_F(TeamListTest, FallbackLogoUsesTheLeagueSegment)
{
    const QByteArray body = document(R"([{"team":{"id":"1","abbreviation":"ABC"}}])");
    // The expected logo segment per sport; several of these sports share the ncaa segment.
    const std::pair<Sport, const char *> cases[] = {
        {Sport::nfl, "nfl"}, {Sport::cfb, "ncaa"}, {Sport::mls, "ncaa"}, {Sport::soccer, "soccer"}, {Sport::ncaaw, "ncaa"}};
    for (const auto &[sport, segment] : cases) {
        const QList<TeamRef> teams = parseTeamList(body, sport);
        ASSERT_EQ(teams.size(), 1);
        EXPECT_EQ(teams.first().logoURL, Config::backendBaseUrl() + "/img/i/teamlogos/" + segment + "/500/abc.png");
    }
}

TEST_F(TeamListTest, UnreadableDocumentsGiveNoTeams)
{
    // Each body breaks the shape at a different depth: not JSON, a top-level array, empty sports
    // or leagues, a number among sports, teams given as an object. A number inside the teams array
    // empties the whole result, even though the entry before it is valid.
    for (const QByteArray &body : {QByteArray("<html>"), QByteArray("[]"), QByteArray(R"({"sports":[]})"),
                                   QByteArray(R"({"sports":[{"leagues":[]}]})"),
                                   QByteArray(R"({"sports":[{"leagues":[{"teams":[]}]}, 7]})"),
                                   document(R"([{"team":{"id":"1"}}, 5])"), document(R"({"team":{"id":"1"}})")}) {
        EXPECT_TRUE(parseTeamList(body, Sport::nfl).isEmpty()) << body.constData();
    }
}
