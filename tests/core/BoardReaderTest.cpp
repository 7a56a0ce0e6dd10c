/*
 * Tests parseBoard, which turns the bytes of a board document into live games, upcoming games,
 * finals, a week and a preseason flag. Small helpers build a board from item texts and write every
 * field of a result out as text, so that two results compare whole. The first tests feed
 * hand-written items and check how each member is read, defaulted or refused. The later tests
 * check that parseBoard agrees with tree::parseBoard over fixture boards, random mutations of them
 * and edge-case texts. Each test runs with a fixed backend base URL, and the config is reset
 * afterwards.
 */
#include "BackendTest.h"
#include "BoardReader.h"
#include "Clock.h"
#include "Config.h"
#include "FixtureBackend.h"
#include "Json.h"
#include "TreeBoardReader.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonArray>
#include <QTimeZone>

#include <limits>
#include <random>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Callers pass one or more comma-separated item objects without brackets. They are wrapped as the
// array under "g" of a top-level object and parsed for the given sport, which is nfl unless
// stated.
BoardReadResult board(const char *items, Sport sport = Sport::nfl)
{
    return parseBoard(QByteArray(R"({"g": [)") + items + "]}", sport);
}

// Every field of a board read as text, so that two reads compare whole.
inline QString shown(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }
// Strings are quoted by the overload above, so an empty string shows as two quotes and never looks
// like an absent optional ("-") or a number.
inline QString shown(bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); }
inline QString shown(int value) { return QString::number(value); }
inline QString shown(qint64 value) { return QString::number(value); }
// Seventeen significant digits are enough to tell apart any two different doubles, so a value that
// differs only in its last bits still fails the comparison.
inline QString shown(double value) { return QString::number(value, 'g', 17); }
// Milliseconds are kept, so two instants that differ by less than a second still compare unequal.
inline QString shown(const QDateTime &value) { return value.toString(Qt::ISODateWithMs); }
inline QString shown(const QList<QString> &texts) { return QLatin1Char('[') + texts.join(QLatin1Char(',')) + QLatin1Char(']'); }
// Only the athlete's display name is compared. A reference without an athlete shows as "nobody",
// which is distinct from an absent optional player ("-").
inline QString shown(const PlayerSitRef &player) { return player.athlete ? shown(player.athlete->displayName) : QStringLiteral("nobody"); }
template<typename T>
QString shown(const std::optional<T> &value) { return value ? shown(*value) : QStringLiteral("-"); }

// The fields are written in a fixed order, so two situations compare field by field through
// QStringList equality.
inline QStringList described(const Situation &s)
{
    return {shown(s.onFirst), shown(s.onSecond), shown(s.onThird), shown(s.outs), shown(s.balls), shown(s.strikes),
            shown(s.pitcher), shown(s.batter), shown(s.downDistanceText), shown(s.possession), shown(s.statusNote),
            shown(s.awayTimeouts), shown(s.homeTimeouts), shown(s.yardLine), shown(s.possessionText), shown(s.distance),
            shown(s.down), shown(s.isRedZone), shown(s.lastPlayText), shown(s.lastPlayType), shown(s.endYardsToEndzone),
            shown(s.lastPlayTeamID), shown(s.lastPlayStartYTE), shown(s.lastPlayScoring)};
}

inline QString described(const Game &g)
{
    QStringList fields{shown(g.id), shown(g.awayAbbr), shown(g.homeAbbr), shown(g.awayScore), shown(g.homeScore),
                       shown(g.detail), shown(g.network), shown(g.networkLogoURL), shown(g.homeID), shown(g.awayID),
                       shown(g.awayLogoURL), shown(g.homeLogoURL), shown(g.awaySog), shown(g.homeSog),
                       shown(g.powerPlayTeamId), shown(g.awayRank), shown(g.homeRank), shown(g.awayMoneyline),
                       shown(g.homeMoneyline), shown(g.homeWinPct), shown(g.boardPriority), shown(g.awayLine),
                       shown(g.homeLine), shown(g.awayHits), shown(g.homeHits), shown(g.awayErrors), shown(g.homeErrors)};
    // A game without a situation gets a single marker entry. This keeps it distinct from a game
    // whose situation is present but has every field unset.
    fields << (g.situation ? described(*g.situation) : QStringList{QStringLiteral("no situation")});
    return fields.join(QLatin1Char(' '));
}

inline QString described(const UpcomingGame &g)
{
    return QStringList{shown(g.id), shown(g.awayAbbr), shown(g.homeAbbr), shown(g.awayID), shown(g.homeID),
                       shown(g.awayLogoURL), shown(g.homeLogoURL), shown(g.scheduledTime), shown(g.scheduledDate),
                       shown(g.network), shown(g.networkLogoURL), shown(g.awayRank), shown(g.homeRank),
                       shown(g.boardPriority), shown(g.awayMoneyline), shown(g.homeMoneyline), shown(g.spread),
                       shown(g.overUnder), shown(g.awayProbable), shown(g.homeProbable), shown(g.note), shown(g.neutral),
                       shown(g.timeTBD), shown(g.awayQB), shown(g.homeQB)}
        .join(QLatin1Char(' '));
}

// The first three lines are the board-wide week, preseason flag and first-final time. After them
// come the live games, then the upcoming games, then the finals, each in its reader's order. Two
// results therefore match only if they have the same games in the same buckets and order.
inline QStringList described(const BoardReadResult &board)
{
    QStringList lines{QStringLiteral("week ") + shown(board.week), QStringLiteral("preseason ") + shown(board.isPreseason),
                      QStringLiteral("first final at ") + shown(board.firstFinalAt)};
    for (const Game &g : board.games)
        lines << QStringLiteral("live ") + described(g);
    for (const UpcomingGame &g : board.upcoming)
        lines << QStringLiteral("upcoming ") + described(g);
    for (const Game &g : board.finals)
        lines << QStringLiteral("final ") + described(g);
    return lines;
}

class BoardReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test")); }
    void TearDown() override { Config::resetForTesting(); }
};

} // namespace

// Each value read where a text ("pp"), a whole number ("yl" of "fb"), an
// address ("al") and a nested name ("qb") are expected.
TEST_F(BoardReaderTest, ValueReaders)
{
    // Each case gives one JSON value text, the expected text reading of "pp" and the expected
    // whole-number reading of the football "yl".
    struct Case
    {
        const char *json;
        std::optional<QString> string;
        std::optional<qint64> integer;
    };
    const std::optional<QString> noText;
    const std::optional<qint64> noInt;
    // Fractions are cut toward zero: 2.5 reads as 2 and -2.5 as -2. Booleans read as "1"/"0" and
    // 1/0. A quoted number with a sign parses, but a leading space or a ".0" does not. The quoted
    // "9223372036854775808", one past the qint64 maximum, gives no integer. So does 1e300, while
    // its text reading is "1e+300".
    const Case cases[] = {
        {R"("NE")", QStringLiteral("NE"), noInt},
        {R"("")", noText, noInt},
        {"3", QStringLiteral("3"), 3},
        {"2.5", QStringLiteral("2.5"), 2},
        {"-2.5", QStringLiteral("-2.5"), -2},
        {"true", QStringLiteral("1"), 1},
        {"false", QStringLiteral("0"), 0},
        {"null", noText, noInt},
        {"[1]", noText, noInt},
        {R"({"n": 1})", noText, noInt},
        {R"("+7")", QStringLiteral("+7"), 7},
        {R"("-7")", QStringLiteral("-7"), -7},
        {R"(" 7")", QStringLiteral(" 7"), noInt},
        {R"("7.0")", QStringLiteral("7.0"), noInt},
        {R"("99999999999")", QStringLiteral("99999999999"), 99999999999LL},
        {"99999999999", QStringLiteral("99999999999"), 99999999999LL},
        {"-3000000000.7", QStringLiteral("-3000000000.7"), -3000000000LL},
        {R"("-9223372036854775808")", QStringLiteral("-9223372036854775808"), std::numeric_limits<qint64>::min()},
        {R"("9223372036854775808")", QStringLiteral("9223372036854775808"), noInt},
        {"1e300", QStringLiteral("1e+300"), noInt},
        {"-0", QStringLiteral("0"), 0},
    };
    for (const Case &c : cases) {
        // The same value sits under "pp" of the item and under "yl" of its "fb" object, so one
        // item checks both readers. The "fb" member also guarantees a situation exists for the
        // ASSERT below.
        const std::string members = std::string(R"("pp": )") + c.json + R"(, "fb": {"yl": )" + c.json + "}";
        // The state "in" routes the item to the live games.
        const BoardReadResult result = board((R"({"i": "1", "s": "in", )" + members + "}").c_str());
        ASSERT_EQ(result.games.size(), 1) << c.json;
        const Game &g = result.games.first();
        EXPECT_EQ(g.powerPlayTeamId, c.string) << c.json;
        ASSERT_TRUE(g.situation) << c.json;
        EXPECT_EQ(g.situation->yardLine, c.integer) << c.json;
    }

    // Each case gives one value, read both as the away logo "al" and as the only element of the
    // "qb" list.
    struct Address
    {
        const char *json;
        QString logo;
        std::optional<QString> quarterback;
    };
    // A relative path gets the base URL; any other non-empty string is kept as it is. An empty
    // string or a number gives an empty logo. A quarterback comes only from an object's "n". With
    // a duplicated "n" the later value, the number 12, wins and is read as "12". An empty or
    // list-valued "n" gives none, and so does a bare string.
    const Address addresses[] = {
        {R"("/logos/nfl/ne.png")", QStringLiteral("http://backend.test/logos/nfl/ne.png"), noText},
        {R"("https://img.test/ne.png")", QStringLiteral("https://img.test/ne.png"), noText},
        {R"("")", QString(), noText},
        {"7", QString(), noText},
        {R"({"n": "Grady Holloway"})", QString(), QStringLiteral("Grady Holloway")},
        {R"({"n": "Grady Holloway", "n": 12})", QString(), QStringLiteral("12")},
        {R"({"n": ""})", QString(), noText},
        {R"({"n": ["Grady Holloway"]})", QString(), noText},
        {R"("Grady Holloway")", QStringLiteral("Grady Holloway"), noText},
    };
    for (const Address &c : addresses) {
        const std::string members = std::string(R"("al": )") + c.json + R"(, "qb": [)" + c.json + "]";
        // The state "pre" routes the item to the upcoming games, where awayQB is read.
        const BoardReadResult result = board((R"({"i": "1", "s": "pre", )" + members + "}").c_str());
        ASSERT_EQ(result.upcoming.size(), 1) << c.json;
        EXPECT_EQ(result.upcoming.first().awayLogoURL, c.logo) << c.json;
        EXPECT_EQ(result.upcoming.first().awayQB, c.quarterback) << c.json;
    }
}

TEST_F(BoardReaderTest, UnreadableDocumentsGiveTheEmptyResult)
{
    // Besides texts that are not an object holding a "g" array, the last two documents hold one
    // good item beside an element that is not an object. The whole board is refused for them, not
    // just the stray element, so even the week from the good item is lost.
    for (const char *doc : {"", "not json", "[]", "null", R"({"g": {}})", R"({"g": null})", R"({})",
                            R"({"g": [{"i": "1", "s": "in", "wk": 3}, "stray"]})",
                            R"({"g": [{"i": "1", "s": "in", "wk": 3}, null]})"}) {
        const BoardReadResult result = parseBoard(QByteArray(doc), Sport::nfl);
        EXPECT_TRUE(result.games.isEmpty() && result.upcoming.isEmpty() && result.finals.isEmpty()) << doc;
        EXPECT_EQ(result.week, std::nullopt) << doc;
    }
}

TEST_F(BoardReaderTest, StateRoutesTheItem)
{
    // Items are routed by exact, case-sensitive state: "in", "delayed" and "halted" go live, "pre"
    // goes upcoming, "post" goes to finals. "IN", "final", a missing state, a missing id and an
    // empty id are all dropped. A numeric id 42 is kept as the text "42", and each bucket keeps
    // document order.
    const BoardReadResult result = board(R"(
        {"i": "a", "s": "in"}, {"i": "b", "s": "pre"}, {"i": "c", "s": "post"},
        {"i": "d", "s": "delayed"}, {"i": "e", "s": "halted"}, {"i": "f", "s": "IN"},
        {"i": "g", "s": "final"}, {"i": "h"}, {"s": "in"}, {"i": "", "s": "in"}, {"i": 42, "s": "in"})");
    QStringList live, upcoming, finals;
    for (const Game &g : result.games)
        live << g.id;
    for (const UpcomingGame &g : result.upcoming)
        upcoming << g.id;
    for (const Game &g : result.finals)
        finals << g.id;
    EXPECT_EQ(live, QStringList({"a", "d", "e", "42"}));
    EXPECT_EQ(upcoming, QStringList({"b"}));
    EXPECT_EQ(finals, QStringList({"c"}));
}

TEST_F(BoardReaderTest, BareLiveItemTakesTheDefaults)
{
    const BoardReadResult result = board(R"({"i": 42, "s": "in"})");
    ASSERT_EQ(result.games.size(), 1);
    const Game &g = result.games.first();
    EXPECT_EQ(g.id, QStringLiteral("42"));
    EXPECT_EQ(g.awayAbbr, QStringLiteral("???"));
    EXPECT_EQ(g.homeAbbr, QStringLiteral("???"));
    EXPECT_TRUE(g.awayID.isEmpty() && g.homeID.isEmpty() && g.detail.isEmpty() && g.network.isEmpty());
    EXPECT_EQ(g.awayScore, QStringLiteral("0"));
    EXPECT_EQ(g.homeScore, QStringLiteral("0"));
    EXPECT_TRUE(g.awayLogoURL.isEmpty() && g.homeLogoURL.isEmpty());
    EXPECT_EQ(g.networkLogoURL, std::nullopt);
    EXPECT_FALSE(g.situation.has_value());
    EXPECT_EQ(g.boardPriority, 500);
    EXPECT_TRUE(g.awayLine.isEmpty() && g.homeLine.isEmpty());
}

TEST_F(BoardReaderTest, FullLiveItem)
{
    // This runs under mlb. Only the first network name is used. Ranks and moneylines are read
    // position by position, a null giving none and a number giving its text ("-170"). The away
    // score comes out as "17", the value of "as", not the "2" under "a".
    const BoardReadResult result = board(R"({"i": "401", "s": "in", "aa": "BUF", "ha": "NE", "a": "2", "h": "17",
        "al": "/logos/nfl/buf.png", "hl": "https://img.test/ne.png", "n": ["KRN", "Paramount+"], "nl": "/logos/net/krn.png",
        "r": [null, 7], "ml": ["+150", -170], "d": "3rd 4:12", "as": 17, "hs": "20", "sog": [31], "pp": 2,
        "wp": 0.62, "pr": 3, "ln": {"a": ["7", "10", "0"], "h": ["3", 17, "0"], "hits": [8, 11], "err": [1]}})",
                                         Sport::mlb);
    ASSERT_EQ(result.games.size(), 1);
    const Game &g = result.games.first();
    EXPECT_EQ(g.awayLogoURL, QStringLiteral("http://backend.test/logos/nfl/buf.png"));
    EXPECT_EQ(g.homeLogoURL, QStringLiteral("https://img.test/ne.png"));
    EXPECT_EQ(g.network, QStringLiteral("KRN"));
    EXPECT_EQ(g.networkLogoURL, QStringLiteral("http://backend.test/logos/net/krn.png"));
    EXPECT_EQ(g.awayRank, std::nullopt);
    EXPECT_EQ(g.homeRank, 7);
    EXPECT_EQ(g.awayMoneyline, QStringLiteral("+150"));
    EXPECT_EQ(g.homeMoneyline, QStringLiteral("-170"));
    EXPECT_EQ(g.awayScore, QStringLiteral("17"));
    EXPECT_EQ(g.awaySog, 31);
    EXPECT_EQ(g.homeSog, std::nullopt);
    EXPECT_EQ(g.powerPlayTeamId, QStringLiteral("2"));
    EXPECT_EQ(g.homeWinPct, 0.62);
    EXPECT_EQ(g.boardPriority, 3);
    EXPECT_EQ(g.awayLine, QList<QString>({"7", "10", "0"}));
    // Both teams' lines carry three entries, but the home line holds the number 17 and comes out
    // empty. So one non-string entry drops the whole line, not just that entry.
    EXPECT_TRUE(g.homeLine.isEmpty()) << "a line holding a number counts as empty";
    EXPECT_EQ(g.awayHits, 8);
    EXPECT_EQ(g.homeHits, 11);
    EXPECT_EQ(g.awayErrors, 1);
    // "err" has one entry, so only the away side gets errors. The same goes for "sog", where
    // homeSog is none.
    EXPECT_EQ(g.homeErrors, std::nullopt);
}

// The board's whole numbers are 64-bit; a 32-bit reading loses them.
TEST_F(BoardReaderTest, WholeNumbersPastThirtyTwoBitsAreKept)
{
    // The large values appear both as JSON numbers and as quoted strings, and include negatives
    // below the 32-bit minimum. The week is taken from the live item.
    const BoardReadResult result = board(R"({"i": "1", "s": "in", "wk": 4294967296, "pr": 3000000000,
        "r": [-3000000000, "4294967297"], "sog": [2147483648], "sit": {"o": 5000000000, "b": "-2147483649"},
        "fb": {"yl": 3000000000, "to": [4294967296]}, "ln": {"hits": [6000000000]}},
        {"i": "2", "s": "pre", "pr": 2147483648, "r": [3000000000]})");
    EXPECT_EQ(result.week, 4294967296LL);
    ASSERT_EQ(result.games.size(), 1);
    const Game &g = result.games.first();
    EXPECT_EQ(g.boardPriority, 3000000000LL);
    EXPECT_EQ(g.awayRank, -3000000000LL);
    EXPECT_EQ(g.homeRank, 4294967297LL);
    EXPECT_EQ(g.awaySog, 2147483648LL);
    EXPECT_EQ(g.awayHits, 6000000000LL);
    ASSERT_TRUE(g.situation.has_value());
    EXPECT_EQ(g.situation->outs, 5000000000LL);
    EXPECT_EQ(g.situation->balls, -2147483649LL);
    EXPECT_EQ(g.situation->yardLine, 3000000000LL);
    EXPECT_EQ(g.situation->awayTimeouts, 4294967296LL);
    ASSERT_EQ(result.upcoming.size(), 1);
    EXPECT_EQ(result.upcoming.first().boardPriority, 2147483648LL);
    EXPECT_EQ(result.upcoming.first().awayRank, 3000000000LL);
}

TEST_F(BoardReaderTest, ShortListsAndWinProbabilityKinds)
{
    // Each case gives the rank, moneyline and win-probability members of one live item, and what
    // each side should read as.
    struct Case
    {
        const char *fields;
        std::optional<int> awayRank, homeRank;
        std::optional<QString> awayMl, homeMl;
        std::optional<double> wp;
    };
    const std::optional<int> ni;
    const std::optional<QString> ns;
    // A one-element list fills only the away side, and a list is required, so bare values are
    // ignored. A win probability must be a JSON number: the string "0.62" and true give none. It
    // is clamped into [0, 1], so 1.538 reads as 1.0 and -0.25 as 0.0. An empty moneyline string
    // gives none.
    const Case cases[] = {
        {R"("r": [3], "ml": ["-110"], "wp": "0.62")", 3, ni, QStringLiteral("-110"), ns, std::nullopt},
        {R"("r": [null, 7], "ml": [null, "+105"], "wp": 0.62)", ni, 7, ns, QStringLiteral("+105"), 0.62},
        {R"("r": 3, "ml": "+105", "wp": true)", ni, ni, ns, ns, std::nullopt},
        {R"("r": ["12", "x"], "ml": [120, ""], "wp": 0)", 12, ni, QStringLiteral("120"), ns, 0.0},
        {R"("r": [], "ml": [], "wp": 1.538)", ni, ni, ns, ns, 1.0},
        {R"("r": [], "ml": [], "wp": -0.25)", ni, ni, ns, ns, 0.0},
    };
    for (const Case &c : cases) {
        const BoardReadResult result = board((std::string(R"({"i": "1", "s": "in", )") + c.fields + "}").c_str());
        ASSERT_EQ(result.games.size(), 1) << c.fields;
        const Game &g = result.games.first();
        EXPECT_EQ(g.awayRank, c.awayRank) << c.fields;
        EXPECT_EQ(g.homeRank, c.homeRank) << c.fields;
        EXPECT_EQ(g.awayMoneyline, c.awayMl) << c.fields;
        EXPECT_EQ(g.homeMoneyline, c.homeMl) << c.fields;
        EXPECT_EQ(g.homeWinPct, c.wp) << c.fields;
    }
}

TEST_F(BoardReaderTest, Situations)
{
    // "sit" fills the baseball fields and "fb" the football ones. "on" is read as bits, so 5 marks
    // first and third but not second, and "7" marks all three. A "post" item gets no situation
    // even when it has "sit" or "fb". An array "fb" or a string "sit" gives none either.
    const BoardReadResult result = board(R"(
        {"i": "empty", "s": "in", "sit": {}},
        {"i": "bases", "s": "in", "sit": {"on": 5, "o": 2}},
        {"i": "count", "s": "in", "sit": {"on": "7", "o": 1, "b": 3, "k": 2, "pt": "Marlow", "bt": ""}},
        {"i": "kick", "s": "in", "fb": {"dd": "", "lt": "Kickoff", "lp": "J. Sandoval kicks 65 yards"}},
        {"i": "drive", "s": "in", "fb": {"dd": "3rd & 4 at NE 32", "p": "17", "yl": 32, "pt": "NE 32", "rz": 0,
            "to": [2, 3], "lp": "Holloway pass short right to Odom for 6 yards", "lt": "Pass Reception", "ds": 4, "dn": 3,
            "lteam": "17"}},
        {"i": "rz", "s": "in", "fb": {"rz": 1, "to": [1], "sn": "KICKOFF"}},
        {"i": "final", "s": "post", "fb": {"dd": "1st & 10"}, "sit": {"on": 1}},
        {"i": "notobjects", "s": "in", "fb": [], "sit": "x"})");
    // Seven items are live, including "notobjects", whose situation is checked at index 6 below.
    ASSERT_EQ(result.games.size(), 7);
    ASSERT_EQ(result.finals.size(), 1);
    EXPECT_FALSE(result.finals.first().situation.has_value());

    const auto situation = [&](int index) { return result.games.at(index).situation; };

    const auto empty = situation(0);
    ASSERT_TRUE(empty);
    // An empty "sit" object still gives a situation, with outs 0 and every optional field unset.
    EXPECT_FALSE(empty->onFirst || empty->onSecond || empty->onThird || empty->isRedZone);
    EXPECT_EQ(empty->outs, 0);
    EXPECT_FALSE(empty->balls || empty->strikes || empty->pitcher || empty->batter || empty->downDistanceText
                 || empty->statusNote || empty->awayTimeouts || empty->yardLine);

    const auto bases = situation(1);
    ASSERT_TRUE(bases);
    EXPECT_TRUE(bases->onFirst && !bases->onSecond && bases->onThird);
    EXPECT_EQ(bases->outs, 2);
    EXPECT_FALSE(bases->balls || bases->strikes || bases->pitcher);

    const auto count = situation(2);
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->onFirst && count->onSecond && count->onThird);
    EXPECT_EQ(count->balls, 3);
    EXPECT_EQ(count->strikes, 2);
    ASSERT_TRUE(count->pitcher && count->pitcher->athlete);
    EXPECT_EQ(count->pitcher->athlete->displayName, QStringLiteral("Marlow"));
    // An empty batter name "bt" gives no batter, while "pt" gives the pitcher.
    EXPECT_FALSE(count->batter.has_value());

    const auto kick = situation(3);
    ASSERT_TRUE(kick);
    // This item's status note comes out as "KICKOFF", while its empty "dd" gives no
    // down-and-distance text.
    EXPECT_EQ(kick->statusNote, QStringLiteral("KICKOFF"));
    EXPECT_EQ(kick->downDistanceText, std::nullopt);

    const auto drive = situation(4);
    ASSERT_TRUE(drive);
    EXPECT_EQ(drive->statusNote, std::nullopt);
    EXPECT_EQ(drive->downDistanceText, QStringLiteral("3rd & 4 at NE 32"));
    EXPECT_EQ(drive->possession, QStringLiteral("17"));
    EXPECT_EQ(drive->possessionText, QStringLiteral("NE 32"));
    EXPECT_EQ(drive->yardLine, 32);
    EXPECT_EQ(drive->awayTimeouts, 2);
    EXPECT_EQ(drive->homeTimeouts, 3);
    EXPECT_EQ(drive->distance, 4);
    EXPECT_EQ(drive->down, 3);
    EXPECT_EQ(drive->lastPlayTeamID, QStringLiteral("17"));
    EXPECT_EQ(drive->lastPlayType, QStringLiteral("Pass Reception"));
    EXPECT_FALSE(drive->isRedZone);
    // "rz" 0 is false. The end-yards, start and scoring fields stay unset because the item has no
    // members for them.
    EXPECT_FALSE(drive->endYardsToEndzone || drive->lastPlayStartYTE || drive->lastPlayScoring);

    const auto rz = situation(5);
    ASSERT_TRUE(rz);
    EXPECT_TRUE(rz->isRedZone);
    EXPECT_EQ(rz->awayTimeouts, 1);
    EXPECT_EQ(rz->homeTimeouts, std::nullopt);
    EXPECT_EQ(rz->statusNote, std::nullopt) << "the backend's own banner is not read";

    EXPECT_FALSE(situation(6).has_value());
}

TEST_F(BoardReaderTest, ScheduledItems)
{
    // The clock's zone is New York, and "st" is 01:15 UTC on 15 December. Five hours back this is
    // 20:15 on the 14th, shown as "8:15", so the shown time comes from the start instant and not
    // from the "d" text.
    const ScopedClock clock(QDateTime(QDate(2026, 12, 14), QTime(15, 0), QTimeZone::utc()),
                            QTimeZone("America/New_York"));
    // A start "st" that does not parse, or that gives a date without a time, yields no scheduled
    // date. Item 2 then takes "TBD" from "d" and is marked TBD, and item 3's padded " TBD  " also
    // counts as TBD. Both "nt" 1 and true mark a neutral site. The priority "12" parses from a
    // string, and a missing one defaults to 500.
    const BoardReadResult result = board(R"(
        {"i": "1", "s": "pre", "aa": "KC", "ha": "LAC", "st": "2026-12-15T01:15Z", "d": "12/14 - 8:15 PM EST",
         "prb": ["Marlow", 7], "qb": [{"n": "Jace Whitfield"}, "Beau Lindgren"], "sp": "KC -3.5", "ou": 44.5,
         "nm": "Sunday Night Showcase", "nt": 1, "pr": "12"},
        {"i": "2", "s": "pre", "st": "not a time", "d": "TBD"},
        {"i": "3", "s": "pre", "st": "2026-12-14", "d": " TBD  "},
        {"i": "4", "s": "pre", "st": "2026-12-15T01:15Z"},
        {"i": "5", "s": "pre", "nt": true})",
                                         Sport::nba);
    ASSERT_EQ(result.upcoming.size(), 5);
    const UpcomingGame &full = result.upcoming.at(0);
    EXPECT_EQ(full.scheduledDate, QDateTime(QDate(2026, 12, 15), QTime(1, 15), QTimeZone::utc()));
    EXPECT_EQ(full.scheduledTime, QStringLiteral("8:15"));
    EXPECT_EQ(full.awayProbable, QStringLiteral("Marlow"));
    // The probable list is read position by position, and the number 7 becomes the text "7".
    EXPECT_EQ(full.homeProbable, QStringLiteral("7"));
    EXPECT_EQ(full.awayQB, QStringLiteral("Jace Whitfield"));
    // The second "qb" entry is a bare string, not an object with "n", so the home quarterback is
    // none.
    EXPECT_EQ(full.homeQB, std::nullopt);
    EXPECT_EQ(full.spread, QStringLiteral("KC -3.5"));
    EXPECT_EQ(full.overUnder, QStringLiteral("44.5"));
    EXPECT_EQ(full.note, QStringLiteral("Sunday Night Showcase"));
    EXPECT_TRUE(full.neutral);
    EXPECT_FALSE(full.timeTBD);
    EXPECT_EQ(full.boardPriority, 12);

    EXPECT_EQ(result.upcoming.at(1).scheduledDate, std::nullopt);
    EXPECT_EQ(result.upcoming.at(1).scheduledTime, QStringLiteral("TBD"));
    EXPECT_TRUE(result.upcoming.at(1).timeTBD);
    EXPECT_EQ(result.upcoming.at(2).scheduledDate, std::nullopt) << "a day alone is no start instant";
    EXPECT_TRUE(result.upcoming.at(2).timeTBD);
    EXPECT_EQ(result.upcoming.at(3).scheduledTime, QStringLiteral("8:15")) << "from the start instant";
    EXPECT_TRUE(result.upcoming.at(4).neutral);
    EXPECT_EQ(result.upcoming.at(4).boardPriority, 500);
}

TEST_F(BoardReaderTest, FootballWeekAndPreseason)
{
    // The id-less item carries week 9, but the week 4 comes from the first item with an id, even
    // though it is quoted. Preseason is set here by item "3", which has an id and "stp" 1, while
    // the id-less item with "stp" 1 does not count.
    const char *items = R"({"i": "x", "s": "in", "wk": "4"}, {"s": "pre", "wk": 9, "stp": 1},
        {"i": "1", "s": "bogus", "wk": 5, "stp": 2}, {"i": "2", "s": "post", "wk": 6},
        {"i": "3", "s": "pre", "stp": 1})";
    struct Case
    {
        Sport sport;
        std::optional<int> week;
        bool preseason;
    };
    // Week and preseason are read only for nfl and cfb. For nba the same items give no week and no
    // preseason.
    for (const Case &c : {Case{Sport::nfl, 4, true}, Case{Sport::cfb, 4, true}, Case{Sport::nba, std::nullopt, false}}) {
        const BoardReadResult result = board(items, c.sport);
        EXPECT_EQ(result.week, c.week) << c.sport.rawValue().toStdString();
        EXPECT_EQ(result.isPreseason, c.preseason) << c.sport.rawValue().toStdString();
    }

    // The first item that has a week wins, whatever its state; an item
    // without an id counts for neither.
    const BoardReadResult later = board(R"({"i": "1", "s": "pre"}, {"i": "2", "s": "zzz", "wk": 5},
        {"i": "3", "s": "in", "wk": 6}, {"s": "in", "stp": 1})");
    EXPECT_EQ(later.week, 5);
    EXPECT_FALSE(later.isPreseason);
}

TEST_F(BoardReaderTest, ParsedBoardsReadAsTheirText)
{
    // Fixture texts carry placeholders that the backend resolves, so both readers see the same
    // resolved bytes.
    const FixtureBackend backend{QStringLiteral(ORVANTA_FIXTURE_DIR)};
    const QStringList names = QDir(QStringLiteral(ORVANTA_FIXTURE_DIR "/v1")).entryList({QStringLiteral("board*.json")});
    qsizetype records = 0;
    for (const QString &name : names) {
        const QByteArray text = backend.resolvePlaceholders(readFixture(QStringLiteral("v1/") + name));
        const QJsonObject tree = QJsonDocument::fromJson(text).object();
        for (const Sport sport : {Sport::nfl, Sport::mlb, Sport::soccer}) {
            const QStringList fromText = described(parseBoard(text, sport));
            // This running count feeds the floor below. The floor makes the test fail if too few
            // fixture boards are found, rather than pass on an empty directory.
            records += fromText.size() - 2;
            // The byte reader and the tree reader over the same resolved text must agree for each
            // of three sports, including mlb and soccer boards read with the other sports' rules.
            EXPECT_EQ(fromText, described(tree::parseBoard(tree, sport))) << name.toStdString();
        }
    }
    EXPECT_GT(records, 100);
}

// The text is read without QJsonDocument, yet must take and refuse what it
// does: a text it cannot read is no board, one it reads is its tree. Where
// Qt's parser takes what is not JSON at all (unknown escapes, lone
// surrogates, raw control characters, numbers without digits on one side
// of the point), the reader refuses it.
TEST_F(BoardReaderTest, TextReadsAsQJsonDocumentReadsIt)
{
    const auto item = [](const QByteArray &members) {
        return QByteArray(R"({"g": [{"i": "1", "s": "in", )") + members + "}]}";
    };
    // Depth `levels` counting the top object, "g" and the item.
    const auto nested = [&item](int levels) {
        // The levels-3 opening and closing brackets add to the three levels already present. For
        // example, nested(1024) puts 1021 bracket pairs under "x", and 1025 goes one level deeper,
        // so the two texts fall on either side of the same depth.
        return item(R"("d": "x", "x": )" + QByteArray(levels - 3, '[') + QByteArray(levels - 3, ']'));
    };
    // The texts cover extra bytes before the document, trailing whitespace, bytes and text,
    // duplicate keys at item and top level, keys written with escapes, raw and escaped non-ASCII
    // bytes in strings, numbers at the limits of double and qint64, truncated literals, and stray
    // or missing commas and colons. For each, the expected result is whatever the tree reader
    // gives.
    const QList<QByteArray> texts = {
        "\xEF\xBB\xBF" + item(R"("as": "3")"),
        " \xEF\xBB\xBF" + item(R"("as": "3")"),
        "\xEF\xBB\xBF",
        item(R"("as": "3")") + " \r\n\t",
        item(R"("as": "3")") + "\f",
        item(R"("as": "3")") + QByteArray(1, '\0'),
        item(R"("as": "3")") + " x",
        item(R"("as": "3")") + "]",
        item(R"("as": "1", "as": "2", "s": "post")"),
        item(R"("\u0061s": "5", "\u0073": "post")"),
        item("\"\xEF\xBB\xBF" "as\": \"5\""),
        item("\"as\": \"\xEF\xBB\xBF" "7\", \"hs\": \"\xEF\xBB\xBF\", \"d\": \"\xEF\xBB\xBF\\n\""),
        item("\"as\": \"\xEF\xBB\xBF\xEF\xBB\xBF" "7\", \"hs\": \"\xEF\xBB\xBF\xEF\xBB\xBF\\u0037\""),
        item(R"("as": "\ufeff7", "d": "\/\b\u00e9\ud83d\ude00\"\\")"),
        item(R"("as": "3" )" "\t\r\n" R"(, "d": "x\\" , "hs": "\"" , "aa": ""  , "ha": " \\ " )" "\n"),
        item("\"s\": \"\xEF\xBB\xBFpost\", \"i\": \"\xEF\xBB\xBF\""),
        item("\"d\": \"\\\xC3\xA9\""),
        item("\"d\": \"\xED\xA0\x80\""),
        item("\"d\": \"\xC0\x80\""),
        item("\"d\": \"\xF4\x90\x80\x80\""),
        item("\"d\": \"\xEF\xBF\xBE \xF0\x9F\x8F\x88 a\""),
        item(R"("d": "\u00g9")"),
        item(R"("pr": -0, "sog": [-0.0, 4.9e-324], "wp": 1E-2, "r": [3e0, 99999999999999999999])"),
        item(R"("wp": 1e400)"),
        item(R"("wp": 1e-400)"),
        item(R"("wp": 0e-400, "pr": 0.000e5)"),
        item(R"("wp": -)"),
        item(R"("wp": 01)"),
        item(R"("wp": +1)"),
        item(R"("wp": 1e)"),
        item(R"("as": nul)"),
        item(R"("as": nullx)"),
        item(R"("as": True)"),
        item(R"("as": truex)"),
        item(R"("as": 12x)"),
        item(R"("r": [1,])"),
        item(R"("r": [1],)"),
        item(R"("r": [1 2])"),
        item(R"("x": {"y" 1})"),
        item(R"("x": {"y": 1,})"),
        item(R"("x": tru)"),
        R"({"g": [{"i": "1", "s": "in"}], "g": [{"i": "2", "s": "post"}]})",
        R"({"g": [{"i": "1", "s": "in"}], "g": 3})",
        R"({"g": [3], "g": [{"i": "2", "s": "post"}]})",
        R"({"g": [{"i": "1", "s": "in"}], "x": [})",
        nested(1024),
        nested(1025),
    };
    // A backslash at every place of texts up to two words long, and texts
    // followed closely by one written with escapes: the search for a
    // backslash reads a word at a time past a text's end.
    QList<QByteArray> escapes = texts;
    // Lengths 0 to 17 run past two 8-byte words. For each length, one item has a plain run and
    // then a key written with an escape whose value ends in an escaped backslash. This places an
    // escape right after text that the word-at-a-time search scans.
    for (int length = 0; length <= 17; ++length) {
        const QByteArray plain(length, 'x');
        escapes.append(item("\"d\": \"" + plain + "\",\"\\u0068s\": \"" + plain + "\\\\\""));
        for (int at = 0; at < length; ++at) {
            QByteArray text = plain;
            text[at] = '\\';
            // A backslash is set at one place and then rewritten as the escape \t. For length 3 at
            // place 1, the JSON string reads x\tx.
            escapes.append(item("\"d\": \"" + text.replace("\\", "\\t") + "\""));
        }
    }
    for (const QByteArray &text : escapes)
        EXPECT_EQ(described(parseBoard(text, Sport::nfl)), described(tree::parseBoard(text, Sport::nfl))) << text.toStdString();

    // Per the comment above the test, Qt's parser accepts each of these texts, but none is JSON.
    const QList<QByteArray> notJson = {
        item(R"("d": "\q")"),
        item(R"("x": "\q")"),
        item(R"("d": "\ud800")"),
        item("\"d\": \"\\\xC3\""),
        item("\"d\": \"a\x01\nb\""),
        item("\"x\x01\": 1"),
        item(R"("wp": .5)"),
        item(R"("as": 1.)"),
        item(R"("hs": 1.e1)"),
    };
    for (const QByteArray &text : notJson) {
        // This assertion makes the test fail if Qt's parser stops accepting one of these texts,
        // because then the case no longer shows the two readers diverging.
        ASSERT_FALSE(tree::parseBoard(text, Sport::nfl).games.isEmpty()) << "Qt's parser takes " << text.toStdString();
        // A refused text must give exactly the default-constructed result, not a partial board.
        EXPECT_EQ(described(parseBoard(text, Sport::nfl)), described(BoardReadResult{})) << text.toStdString();
    }
}

// Fixture boards with one member of one item, or of its situation, drive or
// line, replaced by a value of another kind or dropped; some with a key
// written with escapes, some cut short. Both readers must give the same
// records, per league and for the whole board.
TEST_F(BoardReaderTest, MutatedBoardsReadAsTheTreeReadsThem)
{
    // The fixed clock and zone make the scheduled times shown by both readers come out the same on
    // every run.
    const ScopedClock clock(QDateTime(QDate(2026, 12, 14), QTime(15, 0), QTimeZone::utc()),
                            QTimeZone("America/Chicago"));
    const FixtureBackend backend{QStringLiteral(ORVANTA_FIXTURE_DIR)};
    // Replacement values of every JSON kind: empty, numeric and state-like strings, a relative
    // logo path, an instant, escaped characters, integers, fractions, numbers past 32 bits and
    // past qint64, booleans, null, arrays of mixed kinds, and objects shaped like a name, a
    // situation or a drive.
    const QJsonValue palette[] = {
        QString(), QStringLiteral("7"), QStringLiteral("-3"), QStringLiteral("in"), QStringLiteral("pre"),
        QStringLiteral("post"), QStringLiteral(" TBD"), QStringLiteral("/logos/nfl/ne.png"), QStringLiteral("nba"),
        QStringLiteral("wc"), QStringLiteral("2026-12-14T20:00:00Z"), QString(QChar(0xFEFF)) + QStringLiteral("12"),
        QStringLiteral("Kickoff"), QStringLiteral("\u00e9\u00df \"q\" \\ \n"), 0, 1, 7, 2.5, -2.5, 1e15, 3e9, 1e300,
        true, false, QJsonValue(), QJsonArray{}, QJsonArray{"KRN", "ZSN"}, QJsonArray{3, "x"}, QJsonArray{"4", 9},
        QJsonArray{QJsonObject{{"n", "Jace Whitfield"}}, "x"}, QJsonArray{QJsonArray{1}}, QJsonObject{},
        QJsonObject{{"n", "Beau Lindgren"}}, QJsonObject{{"on", 6}, {"o", 2}, {"dd", "1st & 10"}, {"to", QJsonArray{1}}},
    };
    // These are member names the readers look at, with "zz" added as one they ignore. A key can
    // thus be drawn even when the chosen object has none.
    const QStringList knownNames = {"i", "s", "l", "wk", "stp", "aa", "ha", "a", "h", "al", "hl", "n", "nl", "r",
                                    "ml", "pr", "sit", "fb", "ln", "as", "hs", "d", "sog", "pp", "wp", "st", "prb",
                                    "qb", "sp", "ou", "nm", "nt", "on", "o", "b", "k", "pt", "bt", "dd", "p", "lp",
                                    "lt", "lteam", "to", "yl", "ds", "dn", "rz", "hits", "err", "zz"};
    // The fixed seed makes the same mutations appear on every run, since std::mt19937 produces a
    // sequence fixed by the standard.
    std::mt19937 random(20);
    // pick divides by size, so it must never get zero. The empty-items skip and the non-empty
    // check on the present keys keep that from happening.
    const auto pick = [&random](qsizetype size) { return qsizetype(random() % quint32(size)); };

    const QStringList names = QDir(QStringLiteral(ORVANTA_FIXTURE_DIR "/v1")).entryList({QStringLiteral("board*.json")});
    qsizetype compared = 0;
    for (const QString &name : names) {
        const QJsonObject original =
            QJsonDocument::fromJson(backend.resolvePlaceholders(readFixture(QStringLiteral("v1/") + name))).object();
        const QJsonArray originalItems = original.value(QLatin1String("g")).toArray();
        if (originalItems.isEmpty())
            continue;
        for (int round = 0; round < 20; ++round) {
            QJsonArray items = originalItems;
            const qsizetype at = pick(items.size());
            QJsonObject item = items.at(at).toObject();
            // The member changed sits in the item or in one of its objects.
            const QString holderName = QStringList{"", "", "sit", "fb", "ln"}.at(pick(5));
            // A missing or non-object member reads as an empty object. Inserting into it later
            // replaces that member with a new object.
            QJsonObject holder = holderName.isEmpty() ? item : item.value(holderName).toObject();
            const QStringList present = holder.keys();
            // When the holder has keys, half the rounds change one of them; otherwise a known name
            // is used, whether or not it is present.
            const QString key = !present.isEmpty() && random() % 2 ? present.at(pick(present.size()))
                                                                   : knownNames.at(pick(knownNames.size()));
            if (random() % 5 == 0)
                holder.remove(key);
            else
                holder.insert(key, palette[pick(std::size(palette))]);
            // QJsonObject and QJsonArray copies are values, so each change has to be written back
            // up through the item, the array and the root.
            if (holderName.isEmpty())
                item = holder;
            else
                item.insert(holderName, holder);
            items.replace(at, item);
            QJsonObject root = original;
            root.insert(QStringLiteral("g"), items);
            QByteArray text = QJsonDocument(root).toJson(QJsonDocument::Compact);
            // Rounds 3, 10 and 17 write every "s" key with an escape, which the readers must treat
            // as the plain key.
            if (round % 7 == 3)
                text.replace("\"s\":", "\"\\u0073\":");
            // Rounds 5 and 16 cut the text at a random length, so both readers must refuse it
            // alike or read it alike.
            if (round % 11 == 5)
                text.truncate(pick(text.size()));

            SCOPED_TRACE(name.toStdString() + " " + text.toStdString());
            for (const Sport sport : {Sport::nfl, Sport::mlb})
                EXPECT_EQ(described(parseBoard(text, sport)), described(tree::parseBoard(text, sport)));
            // Reading the board by league must agree with the tree reader on refusal, on the
            // league keys and on the description of each league's result.
            const auto byLeague = parseBoardByLeague(text);
            const auto expected = tree::parseBoardByLeague(text);
            ASSERT_EQ(byLeague.has_value(), expected.has_value());
            if (byLeague) {
                EXPECT_EQ(byLeague->keys(), expected->keys());
                for (auto it = expected->cbegin(); it != expected->cend(); ++it)
                    EXPECT_EQ(described(byLeague->value(it.key())), described(it.value())) << it.key().rawValue().toStdString();
            }
            ++compared;
        }
    }
    // This floor makes the test fail if too few fixture boards with items are found to give a real
    // comparison.
    EXPECT_GT(compared, 150);
}
