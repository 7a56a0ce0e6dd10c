/*
 * Tests for the player page's game log. The first part covers pure helpers: schedule filtering,
 * category choice, past seasons, plain columns and titles. The second part covers GameLogSection
 * widgets built from PlayerPage documents decoded from JSON. A GameLogState passed into make
 * carries the open games, open seasons and chosen category, so a section built from the next
 * document keeps them. The recap factories record each RecapRequest they are given. On screen,
 * opening and switching are animated, and the tests wait for them with qWaitFor; hidden sections
 * settle at once.
 */
#include "Clock.h"
#include "DarkTheme.h"
#include "GameLogSection.h"
#include "JsonDecoder.h"
#include "TeamPageTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QTimeZone>
#include <QTest>

#include <gtest/gtest.h>

#include <limits>

using namespace orvanta;
using namespace orvanta::playerpage;

namespace {

// Builds a logged game with only an id, a season and a date; the date is the fallback for a
// missing season.
PlayerLogGame logGame(const char *id, std::optional<qint64> season, std::optional<QString> date = {})
{
    PlayerLogGame game;
    game.id = QString::fromLatin1(id);
    game.season = season;
    game.date = date;
    return game;
}

// logSchedule keeps games whose seasonType is 2 or unset and drops type 3. It sorts the rest by
// date with an undated game first, and an input holding only bowls, or no input, gives an empty
// list.
TEST(GameLogSectionParts, ScheduleKeepsTheRegularSeasonByDate)
{
    TeamGame bowl;
    bowl.id = "bowl";
    bowl.seasonType = 3;
    bowl.date = "2026-12-28T20:00Z";
    TeamGame late;
    late.id = "late";
    late.seasonType = 2;
    late.date = "2026-11-01T18:00Z";
    TeamGame early;
    early.id = "early";
    early.date = "2026-09-05T18:00Z";
    TeamGame undated;
    undated.id = "undated";
    undated.seasonType = 2;

    QStringList ids;
    for (const TeamGame &game : logSchedule(QList<TeamGame>{bowl, late, early, undated}))
        ids << game.id;
    EXPECT_EQ(ids, (QStringList{"undated", "early", "late"}));
    EXPECT_TRUE(logSchedule(QList<TeamGame>{bowl}).isEmpty());
    EXPECT_TRUE(logSchedule(std::nullopt).isEmpty());
}

TEST(GameLogSectionParts, ChosenCategoryFallsToTheLast)
{
    struct Case
    {
        int logGroup;
        qsizetype count;
        int chosen;
    };
    // An index inside the range is kept, one at or past the count falls to the last category ({2,
    // 2} gives 1), and a negative index or a count of zero gives 0.
    const Case cases[] = {{0, 0, 0}, {2, 0, 0}, {0, 3, 0}, {2, 3, 2}, {2, 2, 1}, {7, 1, 0}, {-1, 3, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.logGroup) + " of " + std::to_string(c.count));
        EXPECT_EQ(chosenLogGroup(c.logGroup, c.count), c.chosen);
    }
}

TEST(GameLogSectionParts, PastSeasonsNewestFirst)
{
    const QList<PlayerLogGame> games{logGame("1", 2026), logGame("2", 2024), logGame("3", {}, "2025-10-12T17:00Z"),
                                     logGame("4", 2024), logGame("5", {}, "2026-01-04T17:00Z"),
                                     logGame("6", {}, "soon")};
    // A game without a season takes it from its date, and January counts with the season before
    // it: both 2025-10-12 and 2026-01-04 give 2025. "soon" is skipped, the current season 2026 is
    // left out, and the rest is de-duplicated and listed newest first.
    EXPECT_EQ(pastLogSeasons(games, 2026), (QList<qint64>{2025, 2024}));
    EXPECT_TRUE(pastLogSeasons(games, 2024).isEmpty());
}

TEST(GameLogSectionParts, PlainColumnsReadInsideTheList)
{
    PlayerGameLog log;
    log.headers = QList<QString>{"CMP", "ATT", "YDS", "TD", "INT", "CAR", "YDS", "TD"};
    PlayerLogGroup rushing;
    rushing.title = "Rushing";
    rushing.headers = QList<QString>{"CAR", "YDS", "TD"};
    rushing.from = 5;
    PlayerLogGroup bare = rushing;
    bare.headers.reset();
    PlayerLogGroup before = rushing;
    before.from = -2;
    PlayerLogGroup beyond = rushing;
    beyond.from = std::numeric_limits<qint64>::max() - 1;

    PlayerLogGame game;
    game.cols = QList<QString>{"22", "31", "281", "2", "", "4", "18", "0"};

    struct Case
    {
        const char *what;
        std::optional<PlayerLogGroup> category;
        QStringList labels;
        QStringList cells;
    };
    // Rushing reads indexes 5, 6 and 7, which hold "4", "18" and "0". A category without headers
    // takes the log's first five, so indexes 5 to 9 read, and 8 and 9 lie past the eight cells. An
    // empty cell, like INT's, also shows as an en dash.
    const Case cases[] = {
        {"the category's headers from its offset", rushing, {"CAR", "YDS", "TD"}, {"4", "18", "0"}},
        {"the log's first five headers when the category has none",
         bare,
         {"CMP", "ATT", "YDS", "TD", "INT"},
         {"4", "18", "0", "\u2013", "\u2013"}},
        {"no category reads from the start", std::nullopt, {"CMP", "ATT", "YDS", "TD", "INT"},
         {"22", "31", "281", "2", "\u2013"}},
        {"a negative offset reads only what lies inside", before, {"CAR", "YDS", "TD"}, {"\u2013", "\u2013", "22"}},
        {"an offset past any list reads nothing", beyond, {"CAR", "YDS", "TD"}, {"\u2013", "\u2013", "\u2013"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PlainColumns columns = plainLogColumns(log, c.category);
        EXPECT_EQ(columns.labels, c.labels);
        QStringList cells;
        for (const qint64 index : columns.indexes)
            cells << plainCellText(game, index);
        EXPECT_EQ(cells, c.cells);
    }
}

TEST(GameLogSectionParts, Titles)
{
    // Only a count of one takes the singular. The recent title adds "LAST n" only when fewer games
    // are shown than were logged.
    EXPECT_EQ(seasonGamesText(25), u"25 GAMES");
    EXPECT_EQ(seasonGamesText(1), u"1 GAME");
    EXPECT_EQ(seasonGamesText(0), u"0 GAMES");
    EXPECT_EQ(recentGamesTitle(10, 15), u"GAMES \u00b7 LAST 10");
    EXPECT_EQ(recentGamesTitle(8, 8), u"GAMES");
}

// A player document: `games` logged games in `league`, with the given
// categories and club schedule.
PlayerPage document(const char *league, int games, const QJsonArray &groups, const QJsonArray &season = {},
                    int firstSeason = 2026)
{
    // Each logged game gets the id 900 + i, the same date, and the cells 27, 12, 5 and 34:10. atVs
    // alternates, starting with "vs" for game 900.
    QJsonArray logged;
    for (int i = 0; i < games; ++i) {
        logged.append(QJsonObject{{"id", QString::number(900 + i)},
                                  {"season", firstSeason},
                                  {"date", "2026-10-01T18:00Z"},
                                  {"atVs", i % 2 ? "@" : "vs"},
                                  {"opp", "MIN"},
                                  {"result", "W"},
                                  {"cols", QJsonArray{"27", "12", "5", "34:10"}}});
    }
    QJsonObject log{{"headers", QJsonArray{"PTS", "REB", "AST", "MIN"}}, {"games", logged}};
    // Groups and season are inserted only when they are not empty, so an empty array stands for a
    // log with no categories or a player with no club schedule.
    if (!groups.isEmpty())
        log.insert("groups", groups);
    QJsonObject page{{"league", league},
                     {"id", "7"},
                     {"player", QJsonObject{{"id", "7"},
                                            {"name", "Milan Varsic"},
                                            {"position", "C"},
                                            {"team", QJsonObject{{"id", "7"}, {"abbr", "DEN"}}}}},
                     {"gameLog", log}};
    if (!season.isEmpty())
        page.insert("season", season);
    return decodeDocument<PlayerPage>(QJsonDocument(page).toJson());
}

QJsonArray oneGroup()
{
    // One category spanning all four columns, from 0 to 4, so a row's cells equal the logged
    // cells.
    return {QJsonObject{{"title", "Box Score"}, {"headers", QJsonArray{"PTS", "REB", "AST", "MIN"}}, {"from", 0}, {"to", 4}}};
}

// The log's season title and its earlier seasons follow the app's clock: the
// view tests run in the 2026 season whatever the machine's date.
class GameLogSectionView : public ::testing::Test
{
    // Pins the app's clock to mid-November 2026 in UTC, which makes 2026 the current season for
    // every test in the fixture.
    ScopedClock m_clock{QDateTime(QDate(2026, 11, 15), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc()};
};

TEST_F(GameLogSectionView, OtherLeaguesListTheLastTenGames)
{
    struct Case
    {
        int games;
        qsizetype rows;
    };
    // An nba log lists its last ten games: 15 logged games give 10 rows, and 8 give 8.
    for (const Case c : {Case{15, 10}, Case{8, 8}}) {
        GameLogState state;
        std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nba", c.games, oneGroup()), state, {}));
        ASSERT_TRUE(section);
        EXPECT_EQ(section->gameRows().size(), c.rows);
        EXPECT_EQ(section->gameRows().first()->content().cells, (QStringList{"27", "12", "5", "34:10"}));
    }
    GameLogState state;
    // No section is made from a log without categories or from one without games.
    EXPECT_FALSE(GameLogSection::make(document("nba", 15, {}), state, {}));
    EXPECT_FALSE(GameLogSection::make(document("nba", 0, oneGroup()), state, {}));
}

TEST_F(GameLogSectionView, AnOpenedRowHostsItsRecapUntilClickedAgain)
{
    GameLogState state;
    QList<RecapRequest> asked;
    // Records each request, and gives every panel a fixed height of 120 so an open row grows by
    // exactly that much.
    const RecapPanelFactory panels = [&](const RecapRequest &request, QWidget *parent) {
        asked.append(request);
        auto *panel = new QWidget(parent);
        panel->setFixedHeight(120);
        return panel;
    };
    std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nba", 3, oneGroup()), state, panels));
    section->resize(900, 600);
    section->show();
    // Row 1 holds game 901. A non-football league has no schedule, so its request has no
    // scheduleGame, and it carries the four columns of the only category.
    LogGameRow *row = section->gameRows().at(1);
    const int closedHeight = row->heightForWidth(900);

    QTest::mouseClick(row, Qt::LeftButton);
    ASSERT_EQ(asked.size(), 1);
    EXPECT_EQ(asked.first().gameID, u"901");
    EXPECT_EQ(asked.first().league, u"nba");
    EXPECT_FALSE(asked.first().scheduleGame);
    EXPECT_EQ(asked.first().columns.size(), 4);
    EXPECT_TRUE(state.openGames.contains("901"));
    ASSERT_TRUE(row->panel());
    EXPECT_TRUE(QTest::qWaitFor([&] { return row->heightForWidth(900) == closedHeight + 120; }, 30000));

    // A click on the panel that it does not take closes the game.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->height() == closedHeight + 120; }, 30000));
    // The bare QWidget panel does not take the click, which then reaches the row and closes the
    // game.
    QTest::mouseClick(row->panel(), Qt::LeftButton);
    EXPECT_FALSE(state.openGames.contains("901"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !row->panel(); }, 30000));
    EXPECT_EQ(row->heightForWidth(900), closedHeight);

    // Opened games stay open in a section built from the next document.
    state.openGames.insert("902");
    // The new section opens game 902 at once from the shared state, and leaves game 900, which the
    // click closed, without a panel.
    std::unique_ptr<GameLogSection> next(GameLogSection::make(document("nba", 3, oneGroup()), state, panels));
    EXPECT_TRUE(next->gameRows().at(2)->panel());
    EXPECT_FALSE(next->gameRows().at(0)->panel());
}

// A regular-season schedule entry with DEN (id 7, the document player's club) away at MIN.
QJsonObject scheduled(const char *id, const char *date, int seasonType)
{
    return QJsonObject{{"id", id},
                       {"date", date},
                       {"seasonType", seasonType},
                       {"away", QJsonObject{{"id", "7"}, {"abbr", "DEN"}}},
                       {"home", QJsonObject{{"id", "16"}, {"abbr", "MIN"}}}};
}

TEST_F(GameLogSectionView, FootballScheduleOpensOnlyPlayedGames)
{
    const QJsonArray groups{QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}}};
    GameLogState state;
    QList<RecapRequest> asked;
    const RecapPanelFactory panels = [&](const RecapRequest &request, QWidget *parent) {
        asked.append(request);
        return new QWidget(parent);
    };
    const QJsonArray season{scheduled("900", "2026-09-10T17:00Z", 2), scheduled("555", "2026-12-20T18:25Z", 2)};
    std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nfl", 1, groups, season), state, panels));
    ASSERT_TRUE(section);
    const QList<LogGameRow *> rows = section->gameRows();
    // Games 900 and 555 are both in the schedule, but only 900 has a log line, so gameRows holds
    // one row.
    ASSERT_EQ(rows.size(), 1) << "only the logged game opens";
    // "@" and the MIN badge come from the schedule entry, where DEN is away; the log line for game
    // 900 says "vs".
    EXPECT_EQ(rows.first()->content().atVs, u"@");
    EXPECT_EQ(rows.first()->content().badgeText, u"MIN");
    EXPECT_EQ(rows.first()->content().cells, (QStringList{"27", "12"}));
    // The recap request for a football game carries the schedule entry that matches the row.
    section->toggleGame("900");
    ASSERT_EQ(asked.size(), 1);
    ASSERT_TRUE(asked.first().scheduleGame);
    EXPECT_EQ(asked.first().scheduleGame->id, u"900");

    // Bowl games only: the games as logged, none of which opens.
    const QJsonArray bowls{scheduled("900", "2026-12-28T17:00Z", 3)};
    // With the schedule filtered to nothing, a section is still made from the two logged cfb
    // games, but gameRows is empty. With no logged games there is no section.
    std::unique_ptr<GameLogSection> bowlsOnly(GameLogSection::make(document("cfb", 2, groups, bowls), state, panels));
    ASSERT_TRUE(bowlsOnly);
    EXPECT_TRUE(bowlsOnly->gameRows().isEmpty());
    EXPECT_FALSE(GameLogSection::make(document("cfb", 0, groups, bowls), state, panels));
}

// A schedule game the log has no line for (the player sat it out, or the
// log lags behind) reads as the team page has it once it is played or under
// way: the result's letter in its colour and the score from the player's
// side. Only a game still to come shows its kick-off time.
TEST_F(GameLogSectionView, ScheduleGamesWithoutALogLineShowTheirResultOnceOver)
{
    // The player's club is DEN (id 7).
    const auto game = [](const char *id, const char *date, const char *state, const char *away, const char *home,
                         bool denHome) {
        QJsonObject den{{"id", "7"}, {"abbr", "DEN"}};
        QJsonObject other{{"id", "16"}, {"abbr", "MIN"}};
        // The game counts as completed only in the "post" state; the scores are set only when both
        // are given, so game 804 has none.
        QJsonObject entry{{"id", id},     {"date", date}, {"seasonType", 2}, {"state", state},
                          {"completed", QLatin1String(state) == QLatin1String("post")}};
        QJsonObject awaySide = denHome ? other : den;
        QJsonObject homeSide = denHome ? den : other;
        if (away && home) {
            awaySide.insert("score", away);
            homeSide.insert("score", home);
        }
        entry.insert("away", awaySide);
        entry.insert("home", homeSide);
        return entry;
    };
    const QJsonArray groups{QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}}};
    // Score from DEN's side: in 801, DEN is away and wins 30-17. In 802, DEN is at home, and 24-10
    // for the visitors reads as "10-24", a loss. In 803, DEN leads 7-3 at home with the game under
    // way. Game 804, under the UTC clock, shows 18:25 as "6:25".
    const QJsonArray season{
        game("801", "2026-10-04T17:00Z", "post", "30", "17", false),
        game("802", "2026-10-11T17:00Z", "post", "24", "10", true),
        game("803", "2026-11-15T11:30Z", "in", "3", "7", true),
        game("804", "2026-12-20T18:25Z", "pre", nullptr, nullptr, false),
    };
    const struct
    {
        const char *what;
        const char *mark;
        QColor markColor;
        const char *score;
        bool live;
        const char *time;
        QColor ring;
    } cases[] = {
        {"won away", "W", teampage::resultLetterColor(teampage::GameRowContent::Result::win), "30-17", false, "",
         resultColor(QStringLiteral("W"))},
        {"lost at home", "L", teampage::resultLetterColor(teampage::GameRowContent::Result::loss), "10-24", false, "",
         resultColor(QStringLiteral("L"))},
        {"under way", "", teampage::resultLetterColor(teampage::GameRowContent::Result::none), "7-3", true, "",
         DarkTheme::white(0.14)},
        {"still to come", "", QColor(), "", false, "6:25", DarkTheme::white(0.14)},
    };
    GameLogState state;
    // The log has a line for an earlier game only.
    std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nfl", 1, groups, season), state, {}));
    ASSERT_TRUE(section);
    // findChildren also returns the disabled schedule rows, which gameRows leaves out; the test
    // relies on them coming back in schedule order.
    const QList<LogGameRow *> rows = section->findChildren<LogGameRow *>();
    ASSERT_EQ(rows.size(), std::size(cases));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.what);
        const LogGameRow::Content &content = rows.at(i)->content();
        EXPECT_TRUE(content.cells.isEmpty());
        EXPECT_EQ(content.mark, QLatin1String(c.mark));
        EXPECT_EQ(content.markColor, c.markColor);
        EXPECT_EQ(content.score, QLatin1String(c.score));
        EXPECT_EQ(content.live, c.live);
        EXPECT_EQ(content.time, QLatin1String(c.time));
        EXPECT_EQ(content.ring, c.ring);
        EXPECT_FALSE(rows.at(i)->isEnabled()) << "without a log line there is no recap to open";
    }
}

TEST_F(GameLogSectionView, PastSeasonShowsAtMostTwentyFiveGames)
{
    const QJsonArray groups{QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}}};
    const QJsonArray season{scheduled("1", "2026-09-10T17:00Z", 2)};
    GameLogState state;
    // Thirty logged games in 2019, plus a 2026 schedule, give one earlier-season header, whose
    // count stops at 25.
    std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nfl", 30, groups, season, 2019), state, {}));
    ASSERT_TRUE(section);
    QStringList headers;
    for (const QAbstractButton *button : section->findChildren<QAbstractButton *>()) {
        if (button->accessibleName().contains(u"season"))
            headers << button->accessibleName();
    }
    EXPECT_EQ(headers, (QStringList{"2019 season, 25 games"}));
}

TEST_F(GameLogSectionView, SeasonOpensInPlace)
{
    const QJsonArray groups{QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}}};
    const QJsonArray season{scheduled("1", "2026-09-10T17:00Z", 2)};
    GameLogState state;
    std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nfl", 3, groups, season, 2021), state, {}));
    section->resize(900, 400);
    section->show();
    // A QPointer turns null if the section rebuilds and deletes the header, and the check after
    // the click relies on that.
    QPointer<QAbstractButton> header;
    for (QAbstractButton *button : section->findChildren<QAbstractButton *>()) {
        if (button->accessibleName().startsWith(u"2021 season"))
            header = button;
    }
    ASSERT_TRUE(header);
    const int closed = section->sizeHint().height();
    EXPECT_EQ(header->accessibleDescription(), u"Expands the season");

    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_TRUE(state.openSeasons.contains(2021));
    ASSERT_TRUE(header) << "the section is not rebuilt";
    EXPECT_EQ(header->accessibleDescription(), u"Collapses the season");
    // Three games opening give a growth of more than 100 pixels, which the test waits for while
    // the season eases open.
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->sizeHint().height() > closed + 100; }, 30000));

    QTest::mouseClick(header, Qt::LeftButton);
    EXPECT_FALSE(state.openSeasons.contains(2021));
    EXPECT_TRUE(QTest::qWaitFor([&] { return section->sizeHint().height() == closed; }, 30000));
}

TEST_F(GameLogSectionView, GamesEaseOpenAndShutKeepingTheirPanel)
{
    GameLogState state;
    int made = 0;
    // Counts the panels made, to prove that a panel is reused and not rebuilt.
    const RecapPanelFactory panels = [&](const RecapRequest &, QWidget *parent) {
        ++made;
        auto *panel = new QWidget(parent);
        panel->setFixedHeight(120);
        return panel;
    };
    std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nba", 3, oneGroup()), state, panels));
    section->resize(900, 600);
    section->show();
    LogGameRow *row = section->gameRows().at(0);
    const int closed = row->heightForWidth(900);

    // On screen the row grows to its panel over the opening.
    section->toggleGame("900");
    ASSERT_TRUE(row->panelPart());
    EXPECT_TRUE(row->panelPart()->openness().isRunning());
    // Right after toggleGame the opening is still running, so the row is shorter than closed +
    // 120.
    EXPECT_LT(row->heightForWidth(900), closed + 120);
    const QPointer<QWidget> panel = row->panel();
    ASSERT_TRUE(panel);

    // Closed midway and opened again: the same panel, never made twice.
    ASSERT_TRUE(QTest::qWaitFor([&] { return row->panelPart()->openness().progress() > 0; }, 30000));
    // Closing only once the opening has made progress tests a reversal partway through, not from
    // the start.
    section->toggleGame("900");
    EXPECT_FALSE(state.openGames.contains("900"));
    EXPECT_FALSE(row->isOpen());
    EXPECT_EQ(row->panel(), panel) << "the panel stays while it closes";
    section->toggleGame("900");
    EXPECT_TRUE(row->isOpen());
    EXPECT_EQ(row->panel(), panel);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !row->panelPart()->openness().isRunning(); }, 30000));
    EXPECT_EQ(row->heightForWidth(900), closed + 120);
    EXPECT_EQ(made, 1);

    // Another game opening leaves this one alone.
    section->toggleGame("901");
    EXPECT_EQ(row->panel(), panel);

    // A closing caught by the page going away ends at once, panel gone.
    section->toggleGame("900");
    EXPECT_TRUE(row->panelPart()->openness().isRunning());
    // Hiding the section settles every running openness at once, this row's closing as well as row
    // 1's opening. The closing row drops its panel and goes back to its closed height.
    section->hide();
    EXPECT_FALSE(row->panelPart()->openness().isRunning());
    EXPECT_FALSE(section->gameRows().at(1)->panelPart()->openness().isRunning());
    EXPECT_FALSE(row->panel());
    EXPECT_EQ(row->heightForWidth(900), closed);

    // Off screen a game opens without moving.
    LogGameRow *third = section->gameRows().at(2);
    const int thirdClosed = third->heightForWidth(900);
    // Off screen the row takes its full height at once; made is 3, one panel each for games 900,
    // 901 and 902.
    section->toggleGame("902");
    EXPECT_FALSE(third->panelPart()->openness().isRunning());
    EXPECT_EQ(third->heightForWidth(900), thirdClosed + 120);
    EXPECT_EQ(made, 3);
}

TEST_F(GameLogSectionView, CategorySwitchChangesCellsInPlace)
{
    const QJsonArray groups{
        QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}},
        QJsonObject{{"title", "Receiving"}, {"headers", QJsonArray{"REC", "YDS"}}, {"from", 2}, {"to", 4}}};
    const QJsonArray season{scheduled("900", "2026-09-10T17:00Z", 2), scheduled("901", "2026-09-17T17:00Z", 2)};
    GameLogState state;
    // Game 900 starts open. Season 2025 is marked open, though all the logged games are in 2026.
    state.openGames.insert("900");
    state.openSeasons.insert(2025);
    QList<RecapRequest> asked;
    const RecapPanelFactory panels = [&](const RecapRequest &request, QWidget *parent) {
        asked.append(request);
        return new QWidget(parent);
    };
    std::unique_ptr<GameLogSection> section(
        GameLogSection::make(document("nfl", 2, groups, season, 2026), state, panels));
    section->resize(900, 600);
    section->show();
    const QList<LogGameRow *> rows = section->gameRows();
    ASSERT_EQ(rows.size(), 2);
    const QPointer<QWidget> panel = rows.first()->panel();
    ASSERT_TRUE(panel);
    EXPECT_EQ(rows.first()->content().cells, (QStringList{"27", "12"}));

    section->chooseCategory(1);
    EXPECT_EQ(state.logGroup, 1);
    EXPECT_EQ(section->gameRows(), rows) << "the rows are not rebuilt";
    EXPECT_EQ(rows.first()->panel(), panel) << "nor the open recap";
    // Receiving spans columns 2 to 4, so the cells become "5" and "34:10". The rows and the recap
    // panel are kept, and categorySwitch eases up to a progress of 1.0.
    EXPECT_EQ(rows.first()->content().cells, (QStringList{"5", "34:10"}));
    EXPECT_TRUE(section->categorySwitch().isRunning());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !section->categorySwitch().isRunning(); }, 30000));
    EXPECT_EQ(section->categorySwitch().progress(), 1.0);

    // A game opened after the switch gets the chosen category's columns.
    section->toggleGame("901");
    ASSERT_EQ(asked.size(), 2);
    ASSERT_EQ(asked.last().columns.size(), 2);
    // A recap opened after the switch gets the current category's columns, REC first.
    EXPECT_EQ(asked.last().columns.first().label, u"REC");

    // A switch caught by the page going away settles at once; off screen
    // nothing moves.
    section->chooseCategory(0);
    EXPECT_TRUE(section->categorySwitch().isRunning());
    section->hide();
    EXPECT_FALSE(section->categorySwitch().isRunning());
    EXPECT_EQ(section->categorySwitch().progress(), 1.0);
    // Once the section is hidden, a switch completes without running, yet still updates the cells
    // and keeps the panel.
    section->chooseCategory(1);
    EXPECT_FALSE(section->categorySwitch().isRunning());
    EXPECT_EQ(rows.first()->content().cells, (QStringList{"5", "34:10"}));
    EXPECT_EQ(rows.first()->panel(), panel);
}

TEST_F(GameLogSectionView, CategorySwitchReachesAnOpenEarlierSeason)
{
    const QJsonArray groups{
        QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}},
        QJsonObject{{"title", "Receiving"}, {"headers", QJsonArray{"REC", "YDS"}}, {"from", 2}, {"to", 4}}};
    const QJsonArray season{scheduled("900", "2026-09-10T17:00Z", 2), scheduled("901", "2026-09-17T17:00Z", 2)};
    // Both sections show the open 2025 season of three logged games, resized but never shown; one
    // starts on Rushing and the other on Receiving.
    const auto make = [&](GameLogState &state) {
        state.openSeasons.insert(2025);
        std::unique_ptr<GameLogSection> section(
            GameLogSection::make(document("nfl", 3, groups, season, 2025), state, {}));
        section->resize(900, 700);
        return section;
    };
    GameLogState switchedState;
    GameLogState chosenState;
    chosenState.logGroup = 1;
    const std::unique_ptr<GameLogSection> switched = make(switchedState);
    const std::unique_ptr<GameLogSection> chosen = make(chosenState);
    const QImage before = switched->grab().toImage();
    ASSERT_NE(before, chosen->grab().toImage());

    // Off screen the switch is at once; the season's labels and cells end
    // as on a page opened on the category.
    switched->chooseCategory(1);
    // The two sections differ before the switch, so equal grabs after it show that the earlier
    // season's labels and cells were switched too, not only the current season's rows.
    EXPECT_EQ(switched->grab().toImage(), chosen->grab().toImage());
}

} // namespace

// Outside the fixture, each case pins its own clock with ScopedClock. The season title and the
// list of earlier seasons follow the clock rather than the logged season.
TEST(GameLogSectionClock, SeasonTitleAndEarlierSeasonsFollowTheClock)
{
    struct Case
    {
        const char *name;
        QDateTime now;
        QTimeZone zone;
        QString title;
        QStringList earlier;
    };
    const QTimeZone newYork("America/New_York");
    const QList<Case> cases{
        {"in the logged season", QDateTime(QDate(2026, 11, 15), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc(),
         "2026 SEASON", {}},
        {"a season later", QDateTime(QDate(2027, 9, 10), QTime(12, 0), QTimeZone::utc()), QTimeZone::utc(),
         "2027 SEASON", {"2026 season, 3 games"}},
        // Already August in UTC, still July 31 in the user's zone.
        {"by the user's day", QDateTime(QDate(2027, 8, 1), QTime(2, 0), QTimeZone::utc()), newYork, "2026 SEASON", {}},
    };
    const QJsonArray groups{QJsonObject{{"title", "Rushing"}, {"headers", QJsonArray{"CAR", "YDS"}}, {"from", 0}, {"to", 2}}};
    const QJsonArray season{scheduled("1", "2026-09-10T17:00Z", 2)};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedClock clock(c.now, c.zone);
        GameLogState state;
        std::unique_ptr<GameLogSection> section(GameLogSection::make(document("nfl", 3, groups, season, 2026), state, {}));
        ASSERT_TRUE(section);
        QStringList titles;
        QStringList earlier;
        // A current-season title ends in " SEASON", and an earlier-season header reads like "2026
        // season, 3 games"; the accessible names tell the two apart.
        for (const QWidget *widget : section->findChildren<QWidget *>()) {
            if (widget->accessibleName().endsWith(u" SEASON"))
                titles << widget->accessibleName();
            else if (widget->accessibleName().contains(u" season, "))
                earlier << widget->accessibleName();
        }
        EXPECT_EQ(titles, QStringList{c.title});
        EXPECT_EQ(earlier, c.earlier);
    }
}
