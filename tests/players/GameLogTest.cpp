/*
 * Tests the game-log helpers that turn a category's headers into labelled columns, choose and
 * order categories for a position, read cells out of a game's column list, and pick result
 * colours, season years and one game per id. Most tests walk a table of cases, each under
 * SCOPED_TRACE so a failing row names itself. Groups are built by the local `group` helper, which
 * places the headers at an offset. So every index in an expected column is a position in a game's
 * full column list, not a position among the group's headers.
 */
#include "GameLog.h"

#include <QTimeZone>

#include <limits>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::playerpage;

namespace {

PlayerLogGroup group(const char *title, QList<QString> headers, qint64 from = 0)
{
    PlayerLogGroup g;
    g.title = QString::fromLatin1(title);
    // `to` is formed from headers.size() here, before the next line moves the list out of
    // `headers`. After the move the size could no longer be read from it.
    g.to = offsetIndex(from, headers.size() - 1);
    g.headers = std::move(headers);
    g.from = from;
    return g;
}

// A column that reads a single index from the game's list, labelled as given.
LogColumn one(const char *label, qint64 index)
{
    return {QString::fromLatin1(label), LogCell::one(index)};
}

TEST(GameLog, ColumnsOfACategory)
{
    struct Case
    {
        const char *what;
        PlayerLogGroup group;
        QList<LogColumn> columns;
    };
    // Known titles map their headers to fixed keys, in key order rather than header order, and
    // rename some of them: SACKS becomes SACK, QBR becomes RTG and SO becomes K. Each title has a
    // cap: six columns for passing and five for batting. Unknown titles take the first four
    // headers as written. In "passing pair in header order" the group starts at 3, so att is 3,
    // cmp is 4, yds is 5 and qbr is 6. The pair is therefore pair(4, 3), completions first,
    // whatever order the headers come in.
    const Case cases[] = {
        {"defensive reads SACK from SACKS and drops QB HTS",
         group("Defensive", {"TOT", "SOLO", "SACKS", "TFL", "PD", "QB HTS"}),
         {one("TOT", 0), one("SOLO", 1), one("SACK", 2), one("TFL", 3), one("PD", 4)}},
        {"passing without ATT has no pair",
         group("Passing", {"CMP", "YDS", "TD", "INT"}),
         {one("YDS", 1), one("TD", 2), one("INT", 3)}},
        {"passing stops at six columns",
         group("Passing", {"CMP", "ATT", "YDS", "AVG", "TD", "INT", "SACK", "LNG", "RTG"}),
         {{"C/ATT", LogCell::pair(0, 1)}, one("YDS", 2), one("AVG", 3), one("TD", 4), one("INT", 5), one("SACK", 6)}},
        {"passing pair in header order, QBR as RTG",
         group("Passing Yards", {"att", "cmp", "yds", "qbr"}, 3),
         {{"C/ATT", LogCell::pair(4, 3)}, one("YDS", 5), one("RTG", 6)}},
        {"pitching in key order, SO labelled K",
         group("Pitching", {"IP", "H", "R", "ER", "BB", "SO", "HR"}),
         {one("IP", 0), one("H", 1), one("R", 2), one("ER", 3), one("K", 5), one("BB", 4)}},
        {"batting stops at five",
         group("Batting", {"AB", "R", "H", "RBI", "SO", "K", "AVG"}, 2),
         {one("AB", 2), one("R", 3), one("H", 4), one("RBI", 5), one("K", 6)}},
        {"unknown title: the first four headers as written",
         group("Faceoffs", {"fow", "fol", "Pct", "TOI", "PIM"}),
         {one("fow", 0), one("fol", 1), one("Pct", 2), one("TOI", 3)}},
        {"a table title without its keys falls to the first headers",
         group("Kicking", {"A", "B"}),
         {one("A", 0), one("B", 1)}},
        {"rushing from 12", group("Rushing", {"CAR", "YDS"}, 12), {one("CAR", 12), one("YDS", 13)}},
        {"no headers", group("Rushing", {}), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(logColumns(c.group), c.columns);
    }
    // A default group, with no title and no headers, yields no columns at all.
    PlayerLogGroup untitled;
    EXPECT_TRUE(logColumns(untitled).isEmpty());
}

QStringList titles(const QList<PlayerLogGroup> &groups)
{
    QStringList out;
    // "?" stands in for a missing title, so a nullopt still shows up in a compared list.
    for (const PlayerLogGroup &g : groups)
        out.append(g.title.value_or("?"));
    return out;
}

TEST(GameLog, CategoriesInThePositionsOrder)
{
    const PlayerLogGroup rushing = group("Rushing", {"CAR", "YDS"});
    const PlayerLogGroup receiving = group("Receiving", {"REC", "YDS"});
    const PlayerLogGroup returns = group("Kick Returns", {"RET", "YDS"});
    const PlayerLogGroup passing = group("Passing", {"CMP", "ATT"});
    const PlayerLogGroup fumbles = group("Fumbles", {"FUM", "LOST"});
    const PlayerLogGroup empty = group("Defense", {});
    struct Case
    {
        const char *what;
        QList<PlayerLogGroup> groups;
        std::optional<QString> position;
        QStringList order;
    };
    // The position picks a preferred order: receiving first for "te", passing first for "QB".
    // Titles the position does not rank keep the document's order. Fumbles and groups with no
    // headers are dropped. When nothing is left, quarterbacks and kickers get upper-case fallback
    // categories, and a linebacker gets none. Positions match regardless of case ("te", "pk").
    const Case cases[] = {
        {"tight end", {rushing, receiving, returns}, "te", {"Receiving", "Rushing", "Kick Returns"}},
        {"quarterback", {returns, rushing, passing}, "QB", {"Passing", "Rushing", "Kick Returns"}},
        {"no preference keeps the document order", {passing, rushing}, "LB", {"Passing", "Rushing"}},
        {"no position", {receiving, rushing}, std::nullopt, {"Receiving", "Rushing"}},
        {"fumbles and column-less left out", {fumbles, empty, rushing}, "RB", {"Rushing"}},
        {"only fumbles: the quarterback falls back", {fumbles}, "QB", {"PASSING", "RUSHING"}},
        {"kicker falls back", {}, "pk", {"KICKING"}},
        {"no fallback for a linebacker", {fumbles}, "LB", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(titles(orderedLogGroups(c.groups, c.position)), c.order);
    }

    // The quarterback fallback starts at 0 with eleven headers and reports `to` as 11. Its first
    // column pairs CMP and ATT as C/ATT, the same way a real passing group does.
    const QList<PlayerLogGroup> fallback = fallbackLogGroups("QB");
    ASSERT_EQ(fallback.size(), 2);
    EXPECT_EQ(fallback[0].headers, (QList<QString>{"CMP", "ATT", "YDS", "AVG", "TD", "INT", "SACK", "SACKS", "LNG",
                                                   "RTG", "QBR"}));
    EXPECT_EQ(fallback[0].from, 0);
    EXPECT_EQ(fallback[0].to, 11);
    EXPECT_EQ(logColumns(fallback[0]).first(), (LogColumn{"C/ATT", LogCell::pair(0, 1)}));
    EXPECT_TRUE(fallbackLogGroups("LB").isEmpty());
    // "Rushing Yards" ranks 1 against the keys even though its case differs and it has an extra
    // word. A missing title ranks 2, the length of the key list, so it sorts behind every key.
    EXPECT_EQ(logGroupRank("Rushing Yards", {"PASSING", "RUSHING"}), 1);
    EXPECT_EQ(logGroupRank(std::nullopt, {"PASSING", "RUSHING"}), 2);
}

TEST(GameLog, CellTextsReadInsideTheList)
{
    PlayerLogGame game;
    // Index 1 holds an empty string, so the cases can tell an empty cell apart from one past the
    // end.
    game.cols = QList<QString>{"7", "", "281", "2"};
    struct Case
    {
        LogCell cell;
        const char *text;
    };
    // A single cell shows an en dash when it is empty, past the end or negative. In a pair, an
    // empty side, or one before the start, reads as 0: pair(0, 1) gives "7/0" and pair(-5, 3)
    // gives "0/2". A side past the end, as in pair(1, 9), turns the whole cell into a dash.
    const Case cases[] = {
        {LogCell::one(2), "281"},
        {LogCell::one(1), "\u2013"},
        {LogCell::one(4), "\u2013"},
        {LogCell::one(-1), "\u2013"},
        {LogCell::pair(0, 1), "7/0"},
        {LogCell::pair(1, 0), "0/7"},
        {LogCell::pair(1, 9), "\u2013"},
        {LogCell::pair(2, 3), "281/2"},
        {LogCell::pair(-5, 3), "0/2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(logCellText(c.cell, game), QString::fromUtf8(c.text));
    }
    // With no column list at all, even index 0 reads as a dash.
    game.cols.reset();
    EXPECT_EQ(logCellText(LogCell::one(0), game), u"\u2013");
}

TEST(GameLog, CategoryOffsetsOutsideTheListReadNothing)
{
    PlayerLogGame game;
    game.cols = QList<QString>{"22", "31", "281"};
    struct Case
    {
        const char *what;
        qint64 from;
        QStringList cells;
    };
    // The three headers give C/ATT at from and from+1 and YDS at from+2. At -1 the pair reads
    // indexes -1 and 0, giving "0/22", and YDS reads index 1, giving "31". At -40 no index lands
    // in the list, so both cells are dashes. Near the qint64 maximum the offsets cannot be added,
    // so both cells are dashes too.
    const Case cases[] = {
        {"inside", 0, {"22/31", "281"}},
        {"partly before the list", -1, {"0/22", "31"}},
        {"far before the list", -40, {"\u2013", "\u2013"}},
        {"past the list", 3, {"\u2013", "\u2013"}},
        {"so large the index cannot be formed", std::numeric_limits<qint64>::max() - 1, {"\u2013", "\u2013"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        QStringList cells;
        for (const LogColumn &column : logColumns(group("Passing", {"CMP", "ATT", "YDS"}, c.from)))
            cells << logCellText(column.cell, game);
        EXPECT_EQ(cells, c.cells);
    }
    // The maximum plus 1 cannot be formed without overflow, so the result is -1, which no list
    // index matches.
    EXPECT_EQ(offsetIndex(std::numeric_limits<qint64>::max(), 1), -1);
    EXPECT_EQ(offsetIndex(-3, 2), -1);
}

TEST(GameLog, ResultColours)
{
    // Any result starting with W, in either case, is the same opaque green. L and "loss" share a
    // second colour. A tie and no result share a third colour, which is mostly transparent.
    const QColor green = resultColor("W 24-17");
    EXPECT_EQ(resultColor("w"), green);
    EXPECT_EQ(resultColor("L"), resultColor("loss"));
    EXPECT_NE(resultColor("L"), green);
    EXPECT_EQ(resultColor("T"), resultColor(std::nullopt));
    EXPECT_LT(resultColor("T").alphaF(), 0.5);
    EXPECT_EQ(green.alphaF(), 1.0);
}

TEST(GameLog, SeasonsTurnBetweenJulyAndAugust)
{
    struct Case
    {
        std::optional<qint64> season;
        std::optional<QString> date;
        std::optional<qint64> expected;
    };
    // A stored season wins over the date. Otherwise August through December count as that year's
    // season and January through July as the year before: 2025-07-31 gives 2024 and 2025-08-01
    // gives 2025. A one-digit day, month 00 and a non-numeric year all give no season.
    const Case cases[] = {
        {2022, "2024-09-08T17:00Z", 2022},
        {{}, "2024-09-08T17:00Z", 2024},
        {{}, "2025-01-12T17:00Z", 2024},
        {{}, "2025-07-31", 2024},
        {{}, "2025-08-01", 2025},
        {{}, "2025-12-1", std::nullopt},
        {{}, "2025-00-10", std::nullopt},
        {{}, "year-09-10", std::nullopt},
        {{}, std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.value_or("none").toStdString());
        PlayerLogGame game;
        game.season = c.season;
        game.date = c.date;
        EXPECT_EQ(logSeason(game), c.expected);
    }
    // seasonYear applies the same July/August turn to a QDateTime: July 31, 2026 is the 2025
    // season.
    EXPECT_EQ(seasonYear(QDateTime(QDate(2026, 7, 31), QTime(12, 0))), 2025);
    EXPECT_EQ(seasonYear(QDateTime(QDate(2026, 8, 1), QTime(12, 0))), 2026);
}

TEST(GameLog, FirstGameOfAnIdWins)
{
    PlayerLogGame a;
    a.id = "1";
    a.opp = "GB";
    PlayerLogGame b = a;
    b.opp = "DET";
    PlayerLogGame c;
    c.id = "2";
    // a and b share id "1". Only the first one listed is kept, so the opponent stays GB, and the
    // map holds two ids.
    const auto byID = gamesByID({a, b, c});
    EXPECT_EQ(byID.size(), 2);
    EXPECT_EQ(byID.value("1").opp, u"GB");
}

} // namespace
