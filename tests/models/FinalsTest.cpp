/*
 * Checks how finals are loaded from the board feed and how single board items decode into Game
 * records. The FinalsFeed fixture answers "/v1/board" with a chosen body and runs loadFinals,
 * which returns an optional that is empty when the load failed. The tests cover which items become
 * finals and in what order, the rule that one mistyped item fails the whole load, the difference
 * between an empty list and a failure, the league query that is sent, whole numbers beyond 32
 * bits, and grouping by sport. The BoardV1Game tests decode one item directly, without the
 * backend.
 */
#include "BackendTest.h"
#include "ClientRequests.h"

#include "BoardV1.h"
#include "Config.h"
#include "Finals.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Fixture whose helper sets the board answer and then loads finals through the real client path.
class FinalsFeed : public BackendTest
{
protected:
    // Absent when the load failed.
    std::optional<QList<FinalEntry>> finalsFor(const QByteArray &board, std::optional<Sport> sport = std::nullopt)
    {
        // Set on the plain board path; the test that asks for the nfl league still receives this
        // answer.
        backend().respond(QStringLiteral("/v1/board"), Response::json(board));
        return runTask(loadFinals(sport));
    }
};

// Collects ids in list order, so both the content and the order of entries can be compared.
QStringList idsOf(const QList<FinalEntry> &entries)
{
    QStringList ids;
    for (const FinalEntry &entry : entries)
        ids.append(entry.id);
    return ids;
}

// Decodes one item as a BoardV1Game and converts it, so tests can examine the mapping without
// going through loadFinals.
Game gameFrom(const char *item)
{
    return decodeDocument<BoardV1Game>(QByteArray(item)).toGame();
}

// Only id and sport matter for the grouping test, so the game and the day are left empty.
FinalEntry entry(Sport sport, const char *id)
{
    return FinalEntry{QString::fromLatin1(id), sport, Game{}, QString()};
}

} // namespace

TEST_F(FinalsFeed, KeepsPostItemsOfKnownLeaguesInDocumentOrder)
{
    // Four of the eight items are kept. 402 is "in", 404 is "final", 403 has "Post" with a capital
    // P, and 406 has the league "xfl", so none of these becomes a final. Both "wc" and "soccer"
    // map to Sport::soccer. Each id is the item's league code, then "-final-", then its id, for
    // example "wc-final-405".
    const QList<FinalEntry> finals = *finalsFor(R"({"live": 1, "finals": 4, "g": [
        {"i": "401", "l": "nfl", "a": "17", "h": "2", "s": "post", "as": "24", "hs": "17", "day": "Sun"},
        {"i": "402", "l": "nba", "a": "2", "h": "13", "s": "in"},
        {"i": "403", "l": "nhl", "a": "1", "h": "21", "s": "Post"},
        {"i": "404", "l": "mlb", "a": "10", "h": "2", "s": "final"},
        {"i": "405", "l": "wc", "a": "478", "h": "202", "s": "post"},
        {"i": "406", "l": "xfl", "a": "1", "h": "2", "s": "post"},
        {"i": "407", "l": "soccer", "a": "478", "h": "205", "s": "post"},
        {"i": "408", "l": "cbase", "a": "99", "h": "61", "s": "post"}
    ]})");
    EXPECT_EQ(idsOf(finals), (QStringList{"nfl-final-401", "wc-final-405", "soccer-final-407", "cbase-final-408"}));
    ASSERT_EQ(finals.size(), 4);
    // The first entry keeps its "day" of "Sun" and its away score of "24"; the wc entry has no
    // "day" and so gets an empty string.
    EXPECT_EQ(finals[0].sport, Sport::nfl);
    EXPECT_EQ(finals[0].day, QStringLiteral("Sun"));
    EXPECT_EQ(finals[0].game.awayScore, QStringLiteral("24"));
    EXPECT_EQ(finals[1].sport, Sport::soccer);
    EXPECT_EQ(finals[1].day, QString());
    EXPECT_EQ(finals[2].sport, Sport::soccer);
    EXPECT_EQ(finals[3].sport, Sport::cbase);
}

TEST_F(FinalsFeed, OneMistypedItemFailsTheWholeLoad)
{
    // Each item breaks one type or required key: a numeric score, a missing or null home id, a
    // numeric id, a non-integer in a number list, a null network name, numeric line scores, a
    // string red-zone flag or win chance, a fractional shots count, or an item that is not an
    // object at all. The "pre" item shows that even an item that would not become a final fails
    // the load.
    const char *const badItems[] = {
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "post", "as": 24})",
        R"({"i": "9", "l": "nfl", "a": "1", "s": "post"})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": null, "s": "post"})",
        R"({"i": 9, "l": "nfl", "a": "1", "h": "2", "s": "post"})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "post", "r": ["3", 5]})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "post", "n": ["WAVE", null]})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "post", "ln": {"a": [1, 2]}})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "post", "fb": {"rz": "1"}})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "post", "wp": "0.6"})",
        R"({"i": "9", "l": "nfl", "a": "1", "h": "2", "s": "pre", "sog": [1.5, 2]})",
        R"("not an item")",
    };
    for (const char *bad : badItems) {
        // Each bad item follows a valid nba final, so a result with no value shows that the good
        // item is lost too.
        const QByteArray board = QByteArray(R"({"g": [{"i": "1", "l": "nba", "a": "2", "h": "13", "s": "post"}, )")
            + bad + "]}";
        EXPECT_FALSE(finalsFor(board).has_value()) << bad;
    }
    // The same board without the bad item has its final.
    EXPECT_EQ(finalsFor(R"({"g": [{"i": "1", "l": "nba", "a": "2", "h": "13", "s": "post"}]})")->size(), 1);
}

// A board without finals is an empty list; a failure is told apart from
// it, so the boards can keep what they show.
TEST_F(FinalsFeed, BoardsWithoutFinalsAreEmptyAndFailuresAbsent)
{
    // An item that is only "pre", a null game list and an empty object each count as a board with
    // no finals: present but empty.
    const QByteArray noFinals[] = {R"({"g": [{"i": "1", "l": "nba", "a": "2", "h": "13", "s": "pre"}]})",
                                   R"({"g": null, "live": 0})", R"({})"};
    for (const QByteArray &board : noFinals) {
        const auto finals = finalsFor(board);
        ASSERT_TRUE(finals.has_value()) << board.toStdString();
        EXPECT_TRUE(finals->isEmpty()) << board.toStdString();
    }

    const QByteArray goodBoard = R"({"g": [{"i": "1", "l": "nba", "a": "2", "h": "13", "s": "post"}]})";
    // A 500 status with a good body, a 404, malformed JSON, a JSON null, an empty body and a
    // dropped connection must each give an absent result.
    const Response failures[] = {
        Response::withStatus(500, goodBoard),
        Response::withStatus(404, R"({"error": "no board"})"),
        Response::malformedJson(),
        Response::json("null"),
        Response::empty(),
        Response::drop(),
    };
    for (const Response &failure : failures) {
        backend().respond(QStringLiteral("/v1/board"), failure);
        EXPECT_FALSE(runTask(loadFinals(std::nullopt)).has_value()) << failure.status;
    }
}

TEST_F(FinalsFeed, AsksForTheBoardOfTheLeagueByItsBackendCode)
{
    backend().respond(QStringLiteral("/v1/board"), Response::json(R"({"g": []})"));
    // Each case pairs the requested sport with the query it should send. Soccer is asked for as
    // "wc", and no sport sends no query.
    const std::pair<std::optional<Sport>, const char *> cases[] = {
        {std::nullopt, ""}, {Sport::soccer, "league=wc"}, {Sport::nfl, "league=nfl"}, {Sport::cbase, "league=cbase"},
    };
    for (const auto &[sport, query] : cases) {
        // Created for each case, so the counts cover only this case's requests.
        const ClientRequests requests;
        runTask(loadFinals(sport));
        const QString board = QStringLiteral("/v1/board");
        // made() counts requests to the path with any query, and madeExactly() counts the exact
        // path and query. Both being 1 means one request was sent and it carried exactly this
        // query.
        EXPECT_EQ(requests.made(board), 1) << query;
        EXPECT_EQ(requests.madeExactly(*query ? board + QLatin1Char('?') + QLatin1String(query) : board), 1) << query;
    }
}

TEST_F(FinalsFeed, TheLeagueOfAnEntryComesFromTheItemEvenWhenOneLeagueWasAsked)
{
    // Asking for nfl does not filter or relabel the items: the nhl item still comes back with
    // Sport::nhl.
    const QList<FinalEntry> finals = *finalsFor(R"({"g": [{"i": "7", "l": "nhl", "a": "1", "h": "2", "s": "post"}]})",
                                                Sport::nfl);
    ASSERT_EQ(finals.size(), 1);
    EXPECT_EQ(finals.first().sport, Sport::nhl);
}

// The demo's own boards must decode as declared records, or the demo shows no finals.
TEST_F(FinalsFeed, TheDemoBoardsYieldTheirFinals)
{
    // No answer is set with respond() here, so these loads read the boards the backend serves on
    // its own.
    EXPECT_FALSE(runTask(loadFinals(std::nullopt)).value_or(QList<FinalEntry>()).isEmpty());
    const QList<FinalEntry> nfl = runTask(loadFinals(Sport::nfl)).value_or(QList<FinalEntry>());
    ASSERT_FALSE(nfl.isEmpty());
    for (const FinalEntry &entry : nfl) {
        EXPECT_EQ(entry.sport, Sport::nfl);
        // Each id is the league code, "-final-" and the game id, and here the league code is "nfl"
        // in every case.
        EXPECT_EQ(entry.id, QStringLiteral("nfl-final-") + entry.game.id);
    }
}

// The item carries only the keys i, l, a, h and s; every other field must take its default.
TEST(BoardV1Game, MinimalItemGivesTheRecordDefaults)
{
    const Game game = gameFrom(R"({"i": "401", "l": "nfl", "a": "17", "h": "2", "s": "post"})");
    EXPECT_EQ(game.id, QStringLiteral("401"));
    EXPECT_EQ(game.awayID, QStringLiteral("17"));
    EXPECT_EQ(game.homeID, QStringLiteral("2"));
    for (const QString &text : {game.awayAbbr, game.homeAbbr, game.awayScore, game.homeScore, game.detail,
                                game.network, game.awayLogoURL, game.homeLogoURL})
        EXPECT_EQ(text, QString());
    EXPECT_FALSE(game.networkLogoURL.has_value());
    EXPECT_FALSE(game.situation.has_value());
    for (const auto &value : {game.awaySog, game.homeSog, game.awayRank, game.homeRank, game.awayHits,
                              game.homeHits, game.awayErrors, game.homeErrors})
        EXPECT_FALSE(value.has_value());
    EXPECT_FALSE(game.awayMoneyline.has_value());
    EXPECT_FALSE(game.powerPlayTeamId.has_value());
    EXPECT_FALSE(game.homeWinPct.has_value());
    // With no "pr" key, boardPriority is 500.
    EXPECT_EQ(game.boardPriority, 500);
    EXPECT_TRUE(game.awayLine.isEmpty());
    EXPECT_TRUE(game.homeLine.isEmpty());
}

TEST(BoardV1Game, MapsEveryKeyOntoTheGame)
{
    // A base URL is set so that relative image paths become absolute. It is reset straight after
    // decoding so other tests see the default config.
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test"));
    const Game game = gameFrom(R"({"i": "401", "l": "nhl", "a": "1", "h": "21", "s": "post", "d": "Final/OT",
        "aa": "BOS", "ha": "TOR", "as": "3", "hs": "4", "pr": 1,
        "al": "/img/i/teamlogos/nhl/500/bos.png", "hl": "https://cdn.example/tor.png",
        "n": ["TRV", "Vista+"], "nl": "/img/networks/trv.png", "ml": ["+120", null], "r": [null, 12],
        "sog": [5], "pp": "21", "wp": 0.62,
        "ln": {"a": ["1", "1", "1", "0"], "h": ["2", "0", "1", "1"], "hits": [7], "err": [null, 2]}})");
    Config::resetForTesting();

    // The item's "pr": 1 still leaves boardPriority at 500, as checked below.
    EXPECT_EQ(game.detail, QStringLiteral("Final/OT"));
    EXPECT_EQ(game.awayAbbr, QStringLiteral("BOS"));
    EXPECT_EQ(game.homeScore, QStringLiteral("4"));
    // "/img/..." gets the base URL in front, while the absolute https address of the home logo is
    // kept unchanged.
    EXPECT_EQ(game.awayLogoURL, QStringLiteral("http://backend.test/img/i/teamlogos/nhl/500/bos.png"));
    EXPECT_EQ(game.homeLogoURL, QStringLiteral("https://cdn.example/tor.png"));
    // The network is the first name in "n".
    EXPECT_EQ(game.network, QStringLiteral("TRV"));
    EXPECT_EQ(game.networkLogoURL, QStringLiteral("http://backend.test/img/networks/trv.png"));
    // Paired lists are read as [away, home]. A null gives an absent value, and the one-element
    // "sog": [5] sets only the away side.
    EXPECT_EQ(game.awayMoneyline, QStringLiteral("+120"));
    EXPECT_FALSE(game.homeMoneyline.has_value());
    EXPECT_FALSE(game.awayRank.has_value());
    EXPECT_EQ(game.homeRank, 12);
    EXPECT_EQ(game.awaySog, 5);
    EXPECT_FALSE(game.homeSog.has_value());
    EXPECT_EQ(game.powerPlayTeamId, QStringLiteral("21"));
    EXPECT_EQ(game.homeWinPct, 0.62);
    EXPECT_EQ(game.boardPriority, 500);
    EXPECT_EQ(game.awayLine, (QList<QString>{"1", "1", "1", "0"}));
    EXPECT_EQ(game.homeLine, (QList<QString>{"2", "0", "1", "1"}));
    // "hits": [7] sets only the away side, and "err": [null, 2] only the home side.
    EXPECT_EQ(game.awayHits, 7);
    EXPECT_FALSE(game.homeHits.has_value());
    EXPECT_FALSE(game.awayErrors.has_value());
    EXPECT_EQ(game.homeErrors, 2);
}

// The board's whole numbers are 64-bit: one past the 32-bit range must not
// fail the document and with it every final.
TEST_F(FinalsFeed, WholeNumbersPastThirtyTwoBitsKeepTheFinals)
{
    // 3000000000 is past the 32-bit range, and 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, yet the test expects it back exactly. The cases below show that a whole number past
    // 2^63 - 1, one written in exponent form, or one with a fraction still fails the whole load.
    const auto finals = finalsFor(R"({"live": 3000000000, "finals": -3000000000, "g": [
        {"i": "1", "l": "nhl", "a": "1", "h": "2", "s": "post", "sog": [3000000000, 9007199254740993],
         "r": [-2147483649, null], "ln": {"hits": [4294967296], "err": [9223372036854775807]},
         "fb": {"yl": 2147483648, "rz": 4294967297, "to": [-9223372036854775807]}}]})");
    ASSERT_TRUE(finals.has_value());
    ASSERT_EQ(finals->size(), 1);
    const Game &game = finals->first().game;
    EXPECT_EQ(game.awaySog, 3000000000LL);
    EXPECT_EQ(game.homeSog, 9007199254740993LL);
    EXPECT_EQ(game.awayRank, -2147483649LL);
    EXPECT_EQ(game.awayHits, 4294967296LL);
    EXPECT_EQ(game.awayErrors, 9223372036854775807LL);
    ASSERT_TRUE(game.situation.has_value());
    EXPECT_EQ(game.situation->yardLine, 2147483648LL);
    // 4294967297 does not mark the red zone, just as 2 does not in a later test; of these cases
    // only "rz": 1 does.
    EXPECT_FALSE(game.situation->isRedZone);
    EXPECT_EQ(game.situation->awayTimeouts, -9223372036854775807LL);

    // Past the 64-bit range, or with a fraction, a whole number is still wrong.
    for (const char *bad : {R"({"live": 9223372036854775808})", R"({"live": 1e19})", R"({"live": 3000000000.5})"})
        EXPECT_FALSE(finalsFor(bad).has_value()) << bad;
}

// Empty strings and empty lists count as missing. An "ln" with only "hits" leaves both line lists
// empty.
TEST(BoardV1Game, EmptyAddressesAndListsCountAsAbsent)
{
    const Game game = gameFrom(R"({"i": "1", "l": "mlb", "a": "1", "h": "2", "s": "post",
        "al": "", "n": [], "nl": "", "ln": {"hits": [7]}})");
    EXPECT_EQ(game.awayLogoURL, QString());
    EXPECT_EQ(game.network, QString());
    EXPECT_FALSE(game.networkLogoURL.has_value());
    EXPECT_TRUE(game.awayLine.isEmpty());
    EXPECT_EQ(game.awayHits, 7);
    EXPECT_FALSE(game.homeHits.has_value());
}

TEST(BoardV1Game, FootballSituationCarriesOnlyTheBoardKeys)
{
    // Every "fb" key is mapped. down, distance, lastPlayTeamID and lastPlayScoring have no board
    // key and stay unset.
    const Game game = gameFrom(R"({"i": "1", "l": "nfl", "a": "17", "h": "2", "s": "post", "fb": {
        "dd": "3rd & 4 at BUF 18", "p": "17", "yl": 18, "pt": "BUF 18", "rz": 1, "sn": "FIELD GOAL",
        "to": [2, null], "lp": "Pass complete for 12 yards", "lt": "pass"}})");
    ASSERT_TRUE(game.situation.has_value());
    const Situation &s = *game.situation;
    EXPECT_EQ(s.downDistanceText, QStringLiteral("3rd & 4 at BUF 18"));
    EXPECT_EQ(s.possession, QStringLiteral("17"));
    EXPECT_EQ(s.yardLine, 18);
    EXPECT_EQ(s.possessionText, QStringLiteral("BUF 18"));
    EXPECT_TRUE(s.isRedZone);
    EXPECT_EQ(s.statusNote, QStringLiteral("FIELD GOAL"));
    EXPECT_EQ(s.awayTimeouts, 2);
    EXPECT_FALSE(s.homeTimeouts.has_value());
    EXPECT_EQ(s.lastPlayText, QStringLiteral("Pass complete for 12 yards"));
    EXPECT_EQ(s.lastPlayType, QStringLiteral("pass"));
    EXPECT_FALSE(s.down.has_value());
    EXPECT_FALSE(s.distance.has_value());
    EXPECT_FALSE(s.lastPlayTeamID.has_value());
    EXPECT_FALSE(s.lastPlayScoring);

    const Game notRedZone = gameFrom(R"({"i": "1", "l": "nfl", "a": "17", "h": "2", "s": "post", "fb": {"rz": 2}})");
    EXPECT_FALSE(notRedZone.situation->isRedZone);

    // An empty "fb" still yields a situation, with every optional absent, false flags and zero
    // outs.
    const Game bare = gameFrom(R"({"i": "1", "l": "nfl", "a": "17", "h": "2", "s": "post", "fb": {}})");
    ASSERT_TRUE(bare.situation.has_value());
    EXPECT_FALSE(bare.situation->downDistanceText.has_value());
    EXPECT_FALSE(bare.situation->possession.has_value());
    EXPECT_FALSE(bare.situation->yardLine.has_value());
    EXPECT_FALSE(bare.situation->awayTimeouts.has_value());
    EXPECT_FALSE(bare.situation->isRedZone);
    EXPECT_FALSE(bare.situation->onFirst);
    EXPECT_EQ(bare.situation->outs, 0);
}

// Groups follow the order in which each sport first appears, and entries within a group keep their
// input order. An empty input gives no groups.
TEST(GroupFinalsBySport, KeepsTheOrderInWhichSportsAreFirstMet)
{
    const QList<FinalsGroup> groups = groupFinalsBySport(
        {entry(Sport::nba, "a"), entry(Sport::nfl, "b"), entry(Sport::nba, "c"), entry(Sport::mlb, "d")});
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].sport, Sport::nba);
    EXPECT_EQ(idsOf(groups[0].entries), (QStringList{"a", "c"}));
    EXPECT_EQ(groups[1].sport, Sport::nfl);
    EXPECT_EQ(idsOf(groups[1].entries), QStringList{"b"});
    EXPECT_EQ(groups[2].sport, Sport::mlb);
    EXPECT_TRUE(groupFinalsBySport({}).isEmpty());
}
