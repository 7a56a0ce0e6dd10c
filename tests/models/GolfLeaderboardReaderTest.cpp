/*
 * Pins down how a golf scoreboard document becomes a GolfLeaderboard. That means the tournament
 * name and one GolfPlayer per competitor, with its id, name, flag, position, score, thru and round
 * cards. golfPositionKey, golfScoreText and golfThruText are tested directly through their
 * fallback chains. parseGolfLeaderboard is tested on hand-built documents from board and
 * golfDocument and on a third-round fixture. Positions the document gives decide the order.
 * Without them, players are ranked by score, tied players share a T position, and those behind in
 * rounds come last.
 */
#include "GolfLeaderboardReader.h"

#include "BackendTest.h"
#include "GolfDocs.h"
#include "Json.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Anything unparsable becomes an empty object, so a case still runs and fails on its expectation.
QJsonObject object(const char *json)
{
    return json::parseObject(QByteArray(json)).value_or(QJsonObject());
}

// A one-event, one-competition document around the given competitors.
QByteArray board(const QByteArray &competitors, const QByteArray &status = R"({"period": 3})")
{
    // status is spliced in as raw JSON, so a case can put any value there, even an array.
    return R"({"events": [{"name": "Harbor Pines Championship", "competitions": [{"status": )" + status
        + R"(, "competitors": )" + competitors + "}]}]}";
}

// Renders each player as position/id so order and positions are checked together.
QStringList positions(const GolfLeaderboard &leaderboard)
{
    QStringList result;
    for (const GolfPlayer &player : leaderboard.players)
        result.append(player.position + QLatin1Char('/') + player.id);
    return result;
}

} // namespace

TEST(GolfLeaderboardReader, UnreadableDocumentsGiveNoActiveTournament)
{
    // Empty or non-JSON bytes, a non-object root, missing or non-array events, and an events list
    // holding a non-object all count as unreadable. The last case fails even though a valid event
    // comes first.
    for (const char *bytes : {"", "not json", "[]", "{}", R"({"events": []})", R"({"events": {}})",
                              R"({"events": [1]})", R"({"events": [{"name": "A"}, 2]})"}) {
        const GolfLeaderboard result = parseGolfLeaderboard(QByteArray(bytes));
        // The reader then falls back to its fixed placeholder name.
        EXPECT_EQ(result.tournamentName, QStringLiteral("No active tournament")) << bytes;
        EXPECT_TRUE(result.players.isEmpty()) << bytes;
    }
}

TEST(GolfLeaderboardReader, EventWithoutPlayersKeepsItsName)
{
    struct Case
    {
        const char *bytes;
        const char *name;
    };
    // A missing or non-string event name gives the fallback name, while a string name is kept even
    // with nothing to list. A competitors list with any non-object entry gives no players at all,
    // though a list of empty objects alone does give players.
    const Case cases[] = {
        {R"({"events": [{}]})", "PGA Tour"},
        {R"({"events": [{"name": 7, "competitions": [{"competitors": []}]}]})", "PGA Tour"},
        {R"({"events": [{"name": "Harbor Pines Championship", "competitions": []}]})", "Harbor Pines Championship"},
        {R"({"events": [{"name": "Harbor Pines Championship", "competitions": [{}]}]})", "Harbor Pines Championship"},
        {R"({"events": [{"name": "Harbor Pines Championship", "competitions": [{"competitors": [{}, 1]}]}]})",
         "Harbor Pines Championship"},
    };
    for (const Case &c : cases) {
        const GolfLeaderboard result = parseGolfLeaderboard(QByteArray(c.bytes));
        EXPECT_EQ(result.tournamentName, QLatin1String(c.name)) << c.bytes;
        EXPECT_TRUE(result.players.isEmpty()) << c.bytes;
    }
}

TEST(GolfLeaderboardReader, SortsByPositionDigitsAndKeepsTiesInDocumentOrder)
{
    const GolfLeaderboard result = parseGolfLeaderboard(board(R"([
        {"athlete": {"id": "a"}, "position": {"displayName": "T3"}},
        {"athlete": {"id": "b"}, "position": {"displayName": "1"}},
        {"athlete": {"id": "c"}, "position": {"displayName": "T3"}},
        {"athlete": {"id": "d"}, "position": {"displayName": "-"}},
        {"athlete": {"id": "e"}},
        {"athlete": {"id": "f"}, "position": {"displayName": ""}, "order": 2}
    ])"));
    // Players sort by the number in their position, and ties keep document order, so a and c both
    // read 3. d's dash and e's missing position both sort as 999, d first because it is listed
    // first. e shows "999" as its position, while f, with an empty position and order 2, shows
    // "2".
    EXPECT_EQ(positions(result), QStringList({"1/b", "2/f", "T3/a", "T3/c", "-/d", "999/e"}));
}

TEST(GolfLeaderboardReader, PositionKeyReadsTheDigits)
{
    // Leading letters are skipped and leading zeros do not count. Text with no digits, or digits
    // beyond qint64, gives 999. The largest qint64 still reads exactly.
    const std::pair<const char *, qint64> cases[] = {
        {"1", 1}, {"T5", 5}, {"T05", 5}, {"-", 999}, {"CUT", 999}, {"", 999},
        {"9223372036854775807", 9223372036854775807LL}, {"T99999999999999999999", 999},
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(golfPositionKey(QString::fromLatin1(text)), key) << text;
}

TEST(GolfLeaderboardReader, ScoreTextRulesInOrder)
{
    // A non-empty score string is used as is. A score object's displayValue wins over its value,
    // and an empty one falls back to the value. A value of zero reads E, negatives read as they
    // are, and positives get a plus and are cut toward zero, so 2.6 reads +2. A top-level
    // scoreToPar wins over the score object's value.
    const std::pair<const char *, const char *> cases[] = {
        {R"({"score": "-12"})", "-12"},
        {R"({"score": {"value": 0}})", "E"},
        {R"({"score": {"value": -7}})", "-7"},
        {R"({"score": {"value": 2.6}})", "+2"},
        {R"({"score": {"displayValue": "+2", "value": 5}})", "+2"},
        {R"({"score": {"displayValue": "", "value": -3}})", "-3"},
        {R"({"score": {"value": 999}, "scoreToPar": -3})", "-3"},
        {R"({"score": {"value": "-4"}, "scoreToPar": "-5"})", "-5"},
        {R"({"score": "", "statistics": [{"name": "scoreToPar", "displayValue": "-4"}], "scoreToPar": "-9"})", "-4"},
        {R"({"score": "", "statistics": [{"name": "rounds", "displayValue": "2"}, {"name": "totalScore", "displayValue": ""},
             {"name": "TOTAL", "displayValue": "140"}]})", "140"},
        {R"({"statistics": [{"name": "scoreToPar", "displayValue": "-4"}, 3], "scoreToPar": "-5"})", "-5"},
        {R"({"score": -6, "scoreToPar": 0})", "E"},
        {R"({"scoreToPar": 3})", "+3"},
        {R"({"scoreToPar": -2})", "-2"},
        {R"({"scoreToPar": ""})", "E"},
        {R"({"score": -6})", "E"},
        {R"({})", "E"},
    };
    for (const auto &[competitor, expected] : cases)
        EXPECT_EQ(golfScoreText(object(competitor)), QLatin1String(expected)) << competitor;

    // Far outside any real score: shown, not undefined.
    EXPECT_TRUE(golfScoreText(object(R"({"score": {"value": 1e300}})")).startsWith(QLatin1Char('+')));
}

TEST(GolfLeaderboardReader, ThruTextRulesInOrder)
{
    // An array of eighteen empty objects: seventeen "{}," and a closing "{}".
    const QByteArray eighteen = "[" + QByteArray("{},").repeated(17) + "{}]";
    // A top-level thru wins over the status one, 18 reads F, text is kept as given, and numeric
    // zero shows "0", while a "0" string falls back to the status thru. A status thru of zero
    // yields to shortDetail, and a dash in shortDetail yields to detail. Both empty or dashes fall
    // back to the status thru. Then the status period is shown, with 18 as F. Last comes a count
    // of the linescores objects, with eighteen as F. Anything else reads as a dash.
    const std::pair<QByteArray, const char *> cases[] = {
        {R"({"thru": 18})", "F"},
        {R"({"thru": 12, "status": {"thru": 14}})", "12"},
        {R"({"thru": "F*"})", "F*"},
        {R"({"thru": 0})", "0"},
        {R"({"thru": "0", "status": {"thru": 7}})", "7"},
        {R"({"status": {"thru": 0, "type": {"shortDetail": "12:30 PM"}}})", "12:30 PM"},
        {R"({"status": {"type": {"shortDetail": "-", "detail": "Round 3"}}})", "Round 3"},
        {R"({"status": {"thru": 18, "type": {"shortDetail": "", "detail": "-"}}})", "F"},
        {R"({"status": {"thru": "9*"}})", "9*"},
        {R"({"status": {"period": 2}})", "2"},
        {R"({"status": {"period": 18}})", "F"},
        {R"({"status": {"period": 0}, "linescores": [{}, {}, {}]})", "3"},
        {R"({"status": {"type": {"shortDetail": "-"}}, "linescores": )" + eighteen + "}", "F"},
        {R"({"status": {"type": {"shortDetail": "-"}}, "linescores": []})", "-"},
        {R"({"linescores": [1, 2]})", "-"},
        {R"({})", "-"},
    };
    // The status object is passed separately, taken from the same competitor.
    for (const auto &[competitor, expected] : cases) {
        const QJsonObject parsed = json::parseObject(competitor).value_or(QJsonObject());
        EXPECT_EQ(golfThruText(parsed, parsed.value(QLatin1String("status")).toObject()), QLatin1String(expected))
            << competitor.constData();
    }
}

TEST(GolfLeaderboardReader, PlayerFieldsFallBackOneByOne)
{
    // The first athlete has an empty shortName and a flag object. The second has a numeric id and
    // a flag given as text. The third has no athlete, and the fourth has an athlete that is not an
    // object.
    const GolfLeaderboard result = parseGolfLeaderboard(board(R"([
        {"athlete": {"id": "1", "shortName": "", "displayName": "Tyler Vance",
                     "flag": {"href": "{{base}}/img/i/teamlogos/countries/500/usa.png"}}, "score": "-2", "order": 1},
        {"athlete": {"id": 2, "displayName": "Lars Ekdahl", "flag": "swe"}, "order": 2},
        {"order": 3},
        {"athlete": "nobody", "order": 4}
    ])"));
    ASSERT_EQ(result.players.size(), 4);
    const GolfPlayer &vance = result.players[0];
    EXPECT_EQ(vance.id, QStringLiteral("1"));
    // An empty shortName is taken as the name; it does not fall back to displayName.
    EXPECT_EQ(vance.name, QString());
    EXPECT_EQ(vance.flagURL, QStringLiteral("{{base}}/img/i/teamlogos/countries/500/usa.png"));
    // The document gives no positions, so the only real score ranks first.
    EXPECT_EQ(vance.position, QStringLiteral("1"));
    // Round text comes from the competition status period 3 that board supplies.
    EXPECT_EQ(vance.round, QStringLiteral("R3"));

    const GolfPlayer &ekdahl = result.players[1];
    EXPECT_EQ(ekdahl.name, QStringLiteral("Lars Ekdahl"));
    EXPECT_EQ(ekdahl.flagURL, QString());
    // A numeric athlete id is not used, so a UUID is generated. A flag given as plain text gives
    // no URL.
    EXPECT_FALSE(QUuid::fromString(ekdahl.id).isNull()) << ekdahl.id.toStdString();

    // A missing athlete and a non-object athlete both read as Unknown with a generated id.
    for (const GolfPlayer &unknown : {result.players[2], result.players[3]}) {
        EXPECT_EQ(unknown.name, QStringLiteral("Unknown"));
        EXPECT_EQ(unknown.flagURL, QString());
        EXPECT_FALSE(QUuid::fromString(unknown.id).isNull());
    }
    // Generated ids differ between players within one reading.
    EXPECT_NE(result.players[2].id, result.players[3].id);
    // A player without an athlete id gets a new identity on every reading.
    EXPECT_NE(parseGolfLeaderboard(board(R"([{}])")).players[0].id, parseGolfLeaderboard(board(R"([{}])")).players[0].id);
}

TEST(GolfLeaderboardReader, PlayersKeepTheCompetitorsIdFromReadToRead)
{
    // golfDocument entries give an id, a name, a score and the holes played in each round.
    const QByteArray document = golfDocument({{"9478", "T. Vance", "-4", {18}}, {"9502", "L. Ekdahl", "-3", {18}}});
    const auto ids = [&] {
        QStringList list;
        for (const GolfPlayer &player : parseGolfLeaderboard(document).players)
            list.append(player.id);
        return list;
    };
    // Two reads of the same bytes give the same ids, which generated ones would not.
    EXPECT_EQ(ids(), QStringList({"9478", "9502"}));
    EXPECT_EQ(ids(), QStringList({"9478", "9502"}));

    // The athlete's own id still comes first; an empty one is no id.
    const GolfLeaderboard both = parseGolfLeaderboard(board(R"([
        {"id": "c1", "athlete": {"id": "a1"}, "order": 1},
        {"id": "c2", "athlete": {"id": ""}, "order": 2},
        {"id": 3, "order": 3}
    ])"));
    ASSERT_EQ(both.players.size(), 3);
    // The athlete's id wins over the competitor's. An empty athlete id falls back to the
    // competitor's string id, while a numeric competitor id is not used and a UUID is generated.
    EXPECT_EQ(both.players[0].id, QStringLiteral("a1"));
    EXPECT_EQ(both.players[1].id, QStringLiteral("c2"));
    EXPECT_FALSE(QUuid::fromString(both.players[2].id).isNull());
}

TEST(GolfLeaderboardReader, ThruCountsTheHolesOfTheLatestRoundPlayed)
{
    struct Case
    {
        const char *name;
        QList<int> rounds;
        const char *thru;
    };
    // Thru is F once the last round with holes played is complete. A trailing round with zero
    // holes does not count, so {18, 18, 0} reads as the finished second round. A lone unplayed
    // round shows the dash.
    const Case cases[] = {
        {"four rounds", {18, 18, 18, 18}, "F"},
        {"fourth round under way", {18, 18, 18, 7}, "7"},
        {"third round not started", {18, 18, 0}, "F"},
        {"missed the cut", {18, 18}, "F"},
        {"first round not started", {0}, "-"},
        {"first hole", {1}, "1"},
    };
    for (const Case &c : cases) {
        const GolfLeaderboard result = parseGolfLeaderboard(golfDocument({{"1", "A. Player", "E", c.rounds}}));
        ASSERT_EQ(result.players.size(), 1);
        EXPECT_EQ(result.players[0].thru, QLatin1String(c.thru)) << c.name;
    }

    // Holes listed before they are played carry no strokes and do not count;
    // a flat list of holes is still counted as holes.
    QByteArray holes;
    // Eighteen holes of one round, numbered by period. Only the first seven carry strokes; the
    // rest have an empty displayValue.
    for (int hole = 1; hole <= 18; ++hole)
        holes += (hole > 1 ? "," : "") + QByteArrayLiteral(R"({"period": )") + QByteArray::number(hole)
            + (hole <= 7 ? R"(, "displayValue": "4"})" : R"(, "displayValue": ""})");
    // Twelve hole entries sit directly under the competitor, with no round around them, and are
    // counted as holes.
    const QByteArray flat = "[" + QByteArray(R"({"period": 1},)").repeated(11) + R"({"period": 12}])";
    const std::pair<QByteArray, const char *> listed[] = {
        {R"({"linescores": [{"period": 1, "linescores": [)" + holes + "]}]}", "7"},
        {R"({"linescores": )" + flat + "}", "12"},
    };
    for (const auto &[competitor, thru] : listed) {
        const QJsonObject parsed = object(competitor.constData());
        // No status is passed, so thru comes from the linescores alone.
        EXPECT_EQ(golfThruText(parsed, QJsonObject()), QLatin1String(thru)) << competitor.constData();
    }
}

// The feed lists the current round for every player still in the field,
// without holes for those who tee off later.
TEST(GolfLeaderboardReader, ThruOfAPlayerYetToStartTheCurrentRoundIsNone)
{
    // Appends round `round` as the feed lists it before the player starts.
    const auto notStarted = [](const QByteArray &document, int round) {
        // QJsonObject and QJsonArray hand out copies, so each level is taken out, changed and
        // written back from the competitor up to the root.
        QJsonObject root = QJsonDocument::fromJson(document).object();
        QJsonArray events = root.value(QLatin1String("events")).toArray();
        QJsonObject event = events.first().toObject();
        QJsonArray competitions = event.value(QLatin1String("competitions")).toArray();
        QJsonObject competition = competitions.first().toObject();
        QJsonArray competitors = competition.value(QLatin1String("competitors")).toArray();
        QJsonObject competitor = competitors.first().toObject();
        QJsonArray rounds = competitor.value(QLatin1String("linescores")).toArray();
        // The unstarted round has a zero value, a dash and no hole list.
        rounds.append(QJsonObject{{"period", round}, {"value", 0}, {"displayValue", "-"}});
        competitor.insert(QLatin1String("linescores"), rounds);
        competitors.replace(0, competitor);
        competition.insert(QLatin1String("competitors"), competitors);
        competitions.replace(0, competition);
        event.insert(QLatin1String("competitions"), competitions);
        events.replace(0, event);
        root.insert(QLatin1String("events"), events);
        return QJsonDocument(root).toJson(QJsonDocument::Compact);
    };
    const auto player = [](QList<int> rounds) { return QList<GolfDocPlayer>{{"1", "A. Player", "-6", rounds}}; };
    struct Case
    {
        const char *name;
        QByteArray document;
        const char *thru;
    };
    // The second golfDocument argument is the document's round. A listed round with no holes shows
    // the dash only when it is that round. With the document at round 3, the unstarted round 4
    // leaves the finished third showing F. A player who missed the cut shows F even in round 4.
    const Case cases[] = {
        {"round 4 listed, not started", notStarted(golfDocument(player({18, 18, 18}), 4), 4), "-"},
        {"round 4 with an empty hole list", golfDocument(player({18, 18, 18, 0}), 4), "-"},
        {"seven holes of round 4", golfDocument(player({18, 18, 18, 7}), 4), "7"},
        {"round 4 finished", golfDocument(player({18, 18, 18, 18}), 4), "F"},
        {"missed the cut", golfDocument(player({18, 18}), 4), "F"},
        {"between rounds 3 and 4", notStarted(golfDocument(player({18, 18, 18}), 3), 4), "F"},
    };
    for (const Case &c : cases) {
        const GolfLeaderboard result = parseGolfLeaderboard(c.document);
        ASSERT_EQ(result.players.size(), 1) << c.name;
        EXPECT_EQ(result.players[0].thru, QLatin1String(c.thru)) << c.name;
    }
}

TEST(GolfLeaderboardReader, EqualScoresWithoutPositionsReadAsTies)
{
    const auto positions = [](const QByteArray &document) {
        QStringList list;
        for (const GolfPlayer &player : parseGolfLeaderboard(document).players)
            list.append(player.id + QLatin1Char(' ') + player.position);
        return list;
    };
    // Ranks skip after a tie: two players at -2 share T2 and the next player is 4, not 3.
    EXPECT_EQ(positions(golfDocument({{"a", "A", "-10", {18}}, {"b", "B", "-2", {18}}, {"c", "C", "-2", {18}},
                                      {"d", "D", "-1", {18}}})),
              QStringList({"a 1", "b T2", "c T2", "d 4"}));
    // Tied players keep the upstream's order, not the document's.
    EXPECT_EQ(positions(board(R"([
        {"id": "c", "score": "-2", "order": 3}, {"id": "a", "score": "-10", "order": 1},
        {"id": "b", "score": "-2", "order": 2}, {"id": "d", "score": "-2", "order": 4}
    ])")),
              QStringList({"a 1", "b T2", "c T2", "d T2"}));
    // Even a tie for first gets the T prefix, and b, listed first, follows a by order.
    EXPECT_EQ(positions(board(R"([{"id": "b", "score": "-4", "order": 2}, {"id": "a", "score": "-4", "order": 1}])")),
              QStringList({"a T1", "b T1"}));
    // Positions the document gives stand; players without an order are not tied.
    EXPECT_EQ(positions(board(R"([
        {"id": "a", "score": "-2", "order": 1, "position": {"displayName": "1"}},
        {"id": "b", "score": "-2", "order": 2, "position": {"displayName": "2"}},
        {"id": "c", "score": "+1"}, {"id": "d", "score": "+1"}
    ])")),
              QStringList({"a 1", "b 2", "c 999", "d 999"}));
}

// While a round is played the upstream's order is not the standing.
TEST(GolfLeaderboardReader, WithoutPositionsPlayersRankByScoreAndThoseBehindInRoundsComeLast)
{
    const auto rows = [](const QByteArray &document) {
        QStringList list;
        for (const GolfPlayer &player : parseGolfLeaderboard(document).players)
            list.append(player.id + QLatin1Char(' ') + player.position);
        return list;
    };
    // Orders 1-4; the third missed the cut with the best score.
    EXPECT_EQ(rows(golfDocument({{"o1", "A", "-10", {18, 18, 18, 9}},
                                 {"o2", "B", "-2", {18, 18, 18, 18}},
                                 {"o3", "C", "-12", {18, 18}},
                                 {"o4", "D", "-11", {18, 18, 18, 4}}})),
              QStringList({"o4 1", "o1 2", "o2 3", "o3 4"}));

    struct Case
    {
        const char *name;
        QByteArray competitors;
        QStringList rows;
    };
    // Two rounds with a played hole each, against one round for a player who missed the cut.
    const QByteArray played = R"([{"linescores": [{"displayValue": "4"}]}, {"linescores": [{"displayValue": "4"}]}])";
    const QByteArray cut = R"([{"linescores": [{"displayValue": "4"}]}])";
    // Scores that are not numbers each take their own place after the numbered ones, in
    // order-field order, so WD and the dash do not tie. Across the cut, b and d rank ahead of a
    // and c despite d's worse score. Among those behind, c's order 2 puts it before a's 3. In the
    // last case a has no order but still ties with b, and goes after it.
    const Case cases[] = {
        {"E is par, scores that are no number come after the others",
         R"([{"id": "a", "score": "WD", "order": 1}, {"id": "b", "score": "+3", "order": 2},
             {"id": "c", "score": "E", "order": 3}, {"id": "d", "score": "-", "order": 4},
             {"id": "e", "score": "-1", "order": 5}])",
         {"e 1", "c 2", "b 3", "a 4", "d 5"}},
        {"ties among those who missed the cut, none across the cut",
         "[{\"id\": \"a\", \"score\": \"-3\", \"order\": 3, \"linescores\": " + cut + "},"
         "{\"id\": \"b\", \"score\": \"-3\", \"order\": 1, \"linescores\": " + played + "},"
         "{\"id\": \"c\", \"score\": \"-3\", \"order\": 2, \"linescores\": " + cut + "},"
         "{\"id\": \"d\", \"score\": \"+1\", \"order\": 4, \"linescores\": " + played + "}]",
         {"b 1", "d 2", "c T3", "a T3"}},
        {"no order: after the tied players that have one",
         R"([{"id": "a", "score": "-1"}, {"id": "b", "score": "-1", "order": 7}])",
         {"b T1", "a T1"}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(rows(board(c.competitors)), c.rows) << c.name;
}

TEST(GolfLeaderboardReader, PositionsTheDocumentGivesStillDecideTheOrder)
{
    const GolfLeaderboard result = parseGolfLeaderboard(board(R"([
        {"id": "a", "score": "-12", "order": 3, "position": {"displayName": "CUT"},
         "linescores": [{"linescores": [{"displayValue": "4"}]}]},
        {"id": "b", "score": "-2", "order": 2, "position": {"displayName": "2"},
         "linescores": [{"linescores": [{"displayValue": "4"}]}, {"linescores": [{"displayValue": "4"}]}]},
        {"id": "c", "score": "-1", "order": 1, "position": {"displayName": "1"},
         "linescores": [{"linescores": [{"displayValue": "4"}]}, {"linescores": [{"displayValue": "4"}]}]}
    ])"));
    // Document positions decide even against score and rounds: a has the best score, but its CUT
    // sorts as 999 and goes last.
    EXPECT_EQ(positions(result), QStringList({"1/c", "2/b", "CUT/a"}));
}

// In team events the competitors are pairs without an athlete.
TEST(GolfLeaderboardReader, TeamsReadAsTheirPairsNames)
{
    const GolfLeaderboard result = parseGolfLeaderboard(board(R"([
        {"id": "t1", "type": "team", "order": 1, "score": "-20",
         "team": {"displayName": "Okafor/Lindqvist", "shortDisplayName": "Okafor/Lindqvist S."}},
        {"id": "t2", "type": "team", "order": 2, "score": "-19", "team": {"displayName": "Brandt/Castellano"}},
        {"id": "t3", "type": "team", "order": 3, "score": "-18", "team": {"displayName": "", "shortDisplayName": 4}},
        {"id": "t4", "order": 4, "score": "-17", "athlete": {"displayName": "P. Duval"},
         "team": {"displayName": "Duval/Feld"}}
    ])"));
    QStringList names;
    for (const GolfPlayer &pair : result.players) {
        names.append(pair.name);
        EXPECT_EQ(pair.flagURL, QString());
    }
    // A team name prefers shortDisplayName, then displayName. An empty displayName with a
    // non-string shortDisplayName reads Unknown. An athlete's name, when present, wins over the
    // team's, and no team gets a flag.
    EXPECT_EQ(names, QStringList({"Okafor/Lindqvist S.", "Brandt/Castellano", "Unknown", "P. Duval"}));
}

TEST(GolfLeaderboardReader, RoundTextIsTheCompetitionPeriod)
{
    // Only a numeric period gives R plus the number. A string period, a missing one, or a status
    // that is not an object gives empty text, the same for every player.
    for (const auto &[status, text] : {std::pair{"{\"period\": 3}", "R3"}, {"{\"period\": \"3\"}", ""}, {"{}", ""},
                                       {"[]", ""}}) {
        const GolfLeaderboard result = parseGolfLeaderboard(board(R"([{}, {}])", status));
        ASSERT_EQ(result.players.size(), 2);
        EXPECT_EQ(result.players[0].round, QLatin1String(text)) << status;
        EXPECT_EQ(result.players[1].round, QLatin1String(text)) << status;
    }
}

TEST(GolfLeaderboardReader, RoundCardsKeepPlayedHolesOnly)
{
    const GolfLeaderboard result = parseGolfLeaderboard(board(R"([{"athlete": {"id": "7"}, "linescores": [
        {"period": 1, "value": 68.0, "displayValue": "-4", "linescores": [
            {"period": 1, "value": 4.0, "displayValue": "4", "scoreType": {"displayValue": "E"}},
            {"period": 2, "value": 4.0, "displayValue": "", "scoreType": {"displayValue": "-1"}},
            {"value": 3.0, "scoreType": {"displayValue": "-1"}},
            {"period": 4.0},
            {"period": 5.7, "value": 6, "displayValue": 6, "scoreType": "bogey"}
        ]},
        {"period": 2.0, "value": "70", "linescores": [{"period": 1, "displayValue": "5"}]},
        {"period": 3, "linescores": []},
        {"period": 4},
        {"period": "5", "linescores": [{"period": 1, "displayValue": "4"}]}
    ]}])"));
    ASSERT_EQ(result.players.size(), 1);
    const QList<GolfRoundCard> &rounds = result.players[0].rounds;
    // Round 3 has an empty hole list and round 4 none, so both are dropped; the round with period
    // "5" is kept.
    ASSERT_EQ(rounds.size(), 3);

    EXPECT_EQ(rounds[0].round, 1);
    EXPECT_EQ(rounds[0].toPar, QStringLiteral("-4"));
    EXPECT_EQ(rounds[0].strokes, QStringLiteral("68"));
    // Of five hole entries, the one with an empty displayValue and the one with only a period
    // count as unplayed, leaving three.
    ASSERT_EQ(rounds[0].holes.size(), 3);
    EXPECT_EQ(rounds[0].holes[0].hole, 1);
    EXPECT_EQ(rounds[0].holes[0].strokes, QStringLiteral("4"));
    EXPECT_EQ(rounds[0].holes[0].toPar, QStringLiteral("E"));
    // Without a period the hole is numbered by its place in the list.
    EXPECT_EQ(rounds[0].holes[1].hole, 3);
    // A hole without displayValue takes its strokes from value.
    EXPECT_EQ(rounds[0].holes[1].strokes, QStringLiteral("3"));
    // The fractional period 5.7 numbers the hole 5, and a scoreType that is not an object gives no
    // to-par text.
    EXPECT_EQ(rounds[0].holes[2].hole, 5);
    EXPECT_EQ(rounds[0].holes[2].strokes, QStringLiteral("6"));
    EXPECT_EQ(rounds[0].holes[2].toPar, QString());

    EXPECT_EQ(rounds[1].round, 2);
    // A string round value gives no strokes, and without displayValue there is no to-par text.
    EXPECT_EQ(rounds[1].toPar, QString());
    EXPECT_EQ(rounds[1].strokes, QString());
    // A period given as a string numbers the round 0.
    EXPECT_EQ(rounds[2].round, 0);

    QSet<QUuid> ids;
    for (const GolfRoundCard &card : rounds) {
        ids.insert(card.id);
        for (const GolfHole &hole : card.holes)
            ids.insert(hole.id);
    }
    // Every card and hole gets its own non-null id: three cards and five holes.
    EXPECT_EQ(ids.size(), 3 + 5);
    EXPECT_FALSE(ids.contains(QUuid()));
}

TEST(GolfLeaderboardReader, ReadsTheThirdRoundFixture)
{
    const GolfLeaderboard result =
        parseGolfLeaderboard(readFixture(QStringLiteral("api/up/apis/site/v2/sports/golf/pga/scoreboard.json")));
    EXPECT_EQ(result.tournamentName, QStringLiteral("Harbor Pines Championship"));
    QStringList rows;
    for (const GolfPlayer &p : result.players)
        rows.append(QStringList{p.position, p.name, p.score, p.thru, QString::number(p.rounds.size())}.join(u' '));
    // Each row is position, name, score, thru and the number of round cards.
    const QStringList expected = {
        "1 C. Reddick -11 5 3",      // leaders tee off last
        "T2 M. Arrieta -10 6 3",
        "T2 T. Vance -10 7 3",
        "T2 J. Whitcombe -10 14 3",
        "T5 H. Morisawa -8 12 3",
        "T5 L. Ekdahl -8 11 3",
        "T5 R. Castellano -8 9 3",
        "8 D. Moore -7 16 3",
        "T9 B. Halvorsen -5 F 3",
        "T9 A. Kilbride -5 F 3",
        "T9 S. Oyelaran -5 F 3",
        "12 G. Tuttle -2 F 3",
        "13 P. Duval -1 F 3",
        "14 K. Ashworth +1 F 3",
        "15 N. Brandt +5 F 2",     // missed the cut: finished after two rounds
        "16 M. Feld +6 F 2",
    };
    EXPECT_EQ(rows, expected);
    for (const GolfPlayer &p : result.players)
        EXPECT_EQ(p.round, QStringLiteral("R3")) << p.name.toStdString();

    // The fourth row, tied at T2, has fourteen holes in its third round and a full first round
    // numbered up to 18.
    const GolfPlayer &whitcombe = result.players[3];
    EXPECT_EQ(whitcombe.id, QStringLiteral("4375569"));
    EXPECT_EQ(whitcombe.flagURL, QStringLiteral("{{base}}/img/i/teamlogos/countries/500/usa.png"));
    ASSERT_EQ(whitcombe.rounds.size(), 3);
    EXPECT_EQ(whitcombe.rounds[2].round, 3);
    EXPECT_EQ(whitcombe.rounds[2].holes.size(), 14);
    EXPECT_EQ(whitcombe.rounds[0].holes.size(), 18);
    EXPECT_EQ(whitcombe.rounds[0].holes.last().hole, 18);
}
