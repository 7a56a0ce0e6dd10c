/*
 * Tests fetching a game recap and reading its JSON. The fixture tests run fetchGameRecap against
 * the fixture backend and check the parsed recap, the request count and path, and the no-cache
 * header. They also cover error statuses, dropped connections and percent-encoding of the game id.
 * The table test feeds bodies straight to parseGameRecap, one case per rule about which parts
 * survive.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "GameRecap.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class GameRecapTest : public BackendTest
{
protected:
    // Queried for how many requests were made, in total and per path.
    const ClientRequests client;
};

} // namespace

TEST_F(GameRecapTest, ReadsTheRecapPastTheLocalCache)
{
    const auto recap = runTask(fetchGameRecap(Sport::nfl, QStringLiteral("401772941")));
    ASSERT_TRUE(recap.has_value());
    EXPECT_EQ(recap->awayScore, QStringLiteral("27"));
    EXPECT_EQ(recap->homeLine, (QStringList{"3", "7", "7", "7"}));
    ASSERT_EQ(recap->stats.size(), 6);
    EXPECT_EQ(recap->stats.at(4), (RecapStat{"Possession", "32:41", "27:19"}));
    // Exactly one request is made, sent with Cache-Control: no-cache, so a locally cached answer
    // is not reused.
    EXPECT_EQ(client.made(), 1);
    EXPECT_EQ(client.made(QStringLiteral("/v1/game/nfl/401772941")), 1);
    const auto log = backend().requestLog();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.first().header("Cache-Control"), QByteArray("no-cache"));
}

TEST_F(GameRecapTest, WorldCupRecapIsAskedForUnderItsLeagueKey)
{
    // The soccer sport maps to the soccer key in the path, even for a World Cup game id.
    const auto recap = runTask(fetchGameRecap(Sport::soccer, QStringLiteral("633850")));
    ASSERT_TRUE(recap.has_value());
    EXPECT_EQ(recap->homeScore, QStringLiteral("2"));
    EXPECT_EQ(recap->stats.at(1), (RecapStat{"Shots", "9", "14"}));
    EXPECT_EQ(client.made(), 1);
    EXPECT_EQ(client.made(QStringLiteral("/v1/game/soccer/633850")), 1);
}

TEST_F(GameRecapTest, NoRecapForErrorsAndUnreadableAnswers)
{
    EXPECT_FALSE(runTask(fetchGameRecap(Sport::nba, QStringLiteral("401810123"))).has_value());
    // A 404 with an HTML body and a dropped connection both end in nullopt rather than an error
    // reaching the caller.
    backend().respond(QStringLiteral("/v1/game/nhl/1"), FixtureBackend::Response::withStatus(404, "<html>Not Found</html>", "text/html"));
    EXPECT_FALSE(runTask(fetchGameRecap(Sport::nhl, QStringLiteral("1"))).has_value());
    backend().respond(QStringLiteral("/v1/game/nhl/2"), FixtureBackend::Response::drop());
    EXPECT_FALSE(runTask(fetchGameRecap(Sport::nhl, QStringLiteral("2"))).has_value());
    // Slash, question mark and even a lone dot are percent-encoded, so the id stays a single path
    // segment; "." becomes %2E rather than a dot segment.
    EXPECT_EQ(gameRecapPath(Sport::nhl, QStringLiteral("40/1?x")), QStringLiteral("/v1/game/nhl/40%2F1%3Fx"));
    EXPECT_EQ(gameRecapPath(Sport::nhl, QStringLiteral(".")), QStringLiteral("/v1/game/nhl/%2E"));
}

TEST(GameRecapReader, ReadsEachPartOnItsOwn)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        std::optional<GameRecap> expected;
    };
    // An error key, even a null one, rejects the whole body. Numbers and booleans become score
    // text, with true as "1". A line with any non-string entry is emptied on its own side only. A
    // stat needs a label and at least one non-empty value, and non-string values become empty. One
    // non-object entry drops all stats but keeps the scores.
    const Case cases[] = {
        {"error wins over scores", R"({"error":null,"away":{"score":"3"}})", std::nullopt},
        {"scores only", R"({"away":{"score":3},"home":{"score":"1"}})", GameRecap{"3", "1", {}, {}, {}}},
        {"fractional and boolean scores", R"({"away":{"score":2.5},"home":{"score":true}})", GameRecap{"2.5", "1", {}, {}, {}}},
        {"one number empties that line only",
         R"({"away":{"line":["1",2,"0"]},"home":{"line":["0","3"]},"stats":[{"label":"Hits","away":"7","home":"9"}]})",
         GameRecap{"", "", {}, {"0", "3"}, {{"Hits", "7", "9"}}}},
        {"stats need a label and one value",
         R"({"stats":[{"label":"Errors","away":"","home":1},{"label":"","away":"1","home":"2"},{"label":"LOB","away":"","home":null},{"label":7,"away":[1],"home":"x"}]})",
         GameRecap{"", "", {}, {}, {{"Errors", "", "1"}, {"7", "", "x"}}}},
        {"one non-object drops all stats", R"({"away":{"score":"1"},"stats":[{"label":"Hits","away":"7","home":"9"},3]})",
         GameRecap{"1", "", {}, {}, {}}},
        {"blocks of the wrong kind", R"({"away":["3"],"home":"4","stats":{}})", std::nullopt},
        {"nothing usable", R"({"away":{},"home":{"score":null}})", std::nullopt},
        {"not an object", R"(["away"])", std::nullopt},
        {"not JSON", "<html>", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const auto recap = parseGameRecap(c.body);
        // Presence is asserted first; the fields are then compared one by one, so a failure names
        // the field that differs.
        ASSERT_EQ(recap.has_value(), c.expected.has_value());
        if (!recap)
            continue;
        EXPECT_EQ(recap->awayScore, c.expected->awayScore);
        EXPECT_EQ(recap->homeScore, c.expected->homeScore);
        EXPECT_EQ(recap->awayLine, c.expected->awayLine);
        EXPECT_EQ(recap->homeLine, c.expected->homeLine);
        EXPECT_EQ(recap->stats, c.expected->stats);
    }
}
