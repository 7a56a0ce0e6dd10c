/*
 * Checks how the baseball box score picks and formats its batter columns, finds the batter at the
 * plate, and how the box score and last-game sections follow the detail state and chip clicks. The
 * first tests feed hand-built rows to the plain functions batterColumns, batterValues, averageText
 * and isAtBat. The widget tests pass a DetailState to setState, and where a section is wired to
 * DetailController::changed, a chip click goes through the controller and its new state returns to
 * the section. The last three tests run a DetailController refresh against the backend's fixture
 * files.
 */
#include "BackendTest.h"
#include "BoardReader.h"
#include "BoxScore.h"
#include "BoxScoreSection.h"
#include "DetailController.h"
#include "TeamSwitch.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds a lineup row from UTF-8 strings. Any stat left out stays an empty string, which the
// column tests read as having no value.
LineupBatter batter(const char *name, const char *ab = "", const char *avg = "", const char *hr = "",
                    const char *rbi = "", const char *sb = "")
{
    LineupBatter b;
    b.name = QString::fromUtf8(name);
    b.ab = QString::fromUtf8(ab);
    b.avg = QString::fromUtf8(avg);
    b.hr = QString::fromUtf8(hr);
    b.rbi = QString::fromUtf8(rbi);
    b.sb = QString::fromUtf8(sb);
    return b;
}

// Makes a live BOS at NYY game. A situation naming a batter is added only when a name is given, so
// nullopt leaves nobody at the plate.
Game liveGame(std::optional<QString> batterName)
{
    Game g;
    g.id = QStringLiteral("401581204");
    g.awayAbbr = QStringLiteral("BOS");
    g.homeAbbr = QStringLiteral("NYY");
    g.detail = QStringLiteral("Bot 7th");
    if (batterName) {
        g.situation = Situation{};
        g.situation->batter = PlayerSitRef{AthleteRef{*batterName}};
    }
    return g;
}

// Wraps liveGame in the DetailState of an MLB game target, which is what isAtBat and the sections
// read.
DetailState liveState(std::optional<QString> batterName)
{
    return DetailState::forTarget(FocusTarget::forGame(liveGame(std::move(batterName)), Sport::mlb));
}

} // namespace

// Each case pairs the rows with whether a live record exists, and the table gives the rule.
// At-bats count only when live is true, and then they switch the whole table to boxScore.
// Otherwise any average, home runs or runs batted in give season columns. Names alone, steals
// alone, or at-bats alone without a live record give none.
TEST(BoxScore, ColumnsFollowLiveAtBatsThenSeasonNumbers)
{
    struct Case
    {
        const char *what;
        QList<LineupBatter> batters;
        bool live;
        BatterColumns expected;
    };
    // As an example, in the "one at-bat" case a single "2" in the second row's at-bats, with live
    // true, gives boxScore even though the first row has only a season average.
    const Case cases[] = {
        {"an empty list", {}, true, BatterColumns::none},
        {"names and positions only", {batter("A. Doe"), batter("B. Roe")}, true, BatterColumns::none},
        {"only steals", {batter("A. Doe", "", "", "", "", "3")}, false, BatterColumns::none},
        {"an average before the game", {batter("A. Doe", "", ".287")}, false, BatterColumns::season},
        {"home runs alone", {batter("A. Doe"), batter("B. Roe", "", "", "12")}, false, BatterColumns::season},
        {"runs batted in alone", {batter("A. Doe", "", "", "", "40")}, true, BatterColumns::season},
        {"one at-bat switches the whole table", {batter("A. Doe", "", ".287"), batter("B. Roe", "2")}, true,
         BatterColumns::boxScore},
        {"at-bats without a live record", {batter("A. Doe", "4", ".287")}, false, BatterColumns::season},
        {"at-bats alone without a live record", {batter("A. Doe", "4")}, false, BatterColumns::none},
    };
    // The case's name is streamed after the expectation so that a failure names the row that
    // broke.
    for (const Case &c : cases)
        EXPECT_EQ(batterColumns(c.batters, c.live), c.expected) << c.what;
}

// The boxScore set shows six columns at width 48 and the season set four at width 64. Values
// follow the label order, so the row's hr "1" comes last in the box score but second in the season
// row, and its average "0.312" is shown as ".312".
TEST(BoxScore, ColumnSetsHaveTheirLabelsWidthsAndValues)
{
    LineupBatter b = batter("A. Doe", "4", "0.312", "1", "2", "0");
    b.r = QStringLiteral("1");
    b.h = QStringLiteral("2");
    b.bb = QStringLiteral("0");
    EXPECT_EQ(batterColumnLabels(BatterColumns::boxScore), QStringList({"AB", "R", "H", "BB", "RBI", "HR"}));
    EXPECT_EQ(batterColumnWidth(BatterColumns::boxScore), 48);
    EXPECT_EQ(batterValues(b, BatterColumns::boxScore), QStringList({"4", "1", "2", "0", "2", "1"}));
    EXPECT_EQ(batterColumnLabels(BatterColumns::season), QStringList({"AVG", "HR", "SB", "RBI"}));
    EXPECT_EQ(batterColumnWidth(BatterColumns::season), 64);
    EXPECT_EQ(batterValues(b, BatterColumns::season), QStringList({".312", "1", "0", "2"}));
    EXPECT_TRUE(batterColumnLabels(BatterColumns::none).isEmpty());
    EXPECT_TRUE(batterValues(b, BatterColumns::none).isEmpty());
}

// A single leading "0" before the point is dropped: "0.287" becomes ".287" and "0." becomes ".".
// "00.5" and "1.000" stay as they are, and an empty average shows an en dash.
TEST(BoxScore, AverageText)
{
    const struct
    {
        const char *avg;
        const char *shown;
    } cases[] = {
        {"0.287", ".287"}, {".287", ".287"}, {"1.000", "1.000"}, {"", "\u2013"}, {"0.", "."}, {"00.5", "00.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(averageText(QString::fromUtf8(c.avg)), QString::fromUtf8(c.shown)) << c.avg;
}

// A row matches the name at the plate by last name, in any case, with a suffix such as Jr. or III
// set aside. So "Alex Doe Jr." matches "A. Doe" and "ALEX DOE", and "Felix Moreau III" matches "F.
// Moreau Jr.". "Jr. Smith" and "A. Dow" do not match, and an empty, blank or absent name matches
// no row.
TEST(BoxScore, AtBatMatchesTheLastNameWithoutSuffixInAnyCase)
{
    struct Case
    {
        std::optional<QString> atPlate;
        const char *row;
        bool expected;
    };
    const Case cases[] = {
        {QStringLiteral("Alex Doe Jr."), "A. Doe", true},
        {QStringLiteral("Alex Doe Jr."), "ALEX DOE", true},
        {QStringLiteral("Alex Doe Jr."), "Alex Doe Jr.", true},
        {QStringLiteral("Alex Doe Jr."), "Jr. Smith", false},
        {QStringLiteral("Felix Moreau III"), "F. Moreau Jr.", true},
        {QStringLiteral("Alex Doe"), "A. Dow", false},
        {QStringLiteral(""), "A. Doe", false},
        {QStringLiteral("   "), "   ", false},
        {std::nullopt, "A. Doe", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(isAtBat(liveState(c.atPlate), QString::fromUtf8(c.row)), c.expected)
            << c.atPlate.value_or(QStringLiteral("<none>")).toStdString() << " / " << c.row;
    }
    // Without a live record nobody is at the plate.
    UpcomingGame scheduled;
    scheduled.id = QStringLiteral("401815123");
    // A scheduled target has no live record, so a row that would match by name still is not at
    // bat.
    EXPECT_FALSE(isAtBat(DetailState::forTarget(FocusTarget::forUpcoming(scheduled, Sport::mlb)),
                         QStringLiteral("A. Doe")));
}

// With boxTeam left at its default the section shows the away side. That lineup has only an
// average, so it gets season columns, and the away side has no pitchers.
TEST(BoxScoreSection, TitlePitchingAndTeamFollowTheState)
{
    DetailState s = liveState(QStringLiteral("Sam Roe"));
    s.awayLineup = {batter("A. Doe", "", ".250")};
    s.homeLineup = {batter("B. Roe", "3", ".301"), batter("C. Poe", "3")};
    LineupPitcher p;
    p.name = QStringLiteral("D. Hale");
    s.homePitchers = {p};
    DetailController controller(s.target);
    BoxScoreSection section(controller, Qt::green, 30);

    section.setState(s);
    EXPECT_EQ(section.title(), QStringLiteral("BOX SCORE"));
    EXPECT_EQ(section.columns(), BatterColumns::season);
    EXPECT_FALSE(section.showsPitching()) << "the away side has no pitchers";

    s.boxTeam = 7; // any value but 0 is the home side, with neither chip selected
    section.setState(s);
    // The home side has at-bats and the state is live, so its table switches to boxScore and its
    // pitchers' table appears.
    EXPECT_EQ(section.batters().size(), 2);
    EXPECT_EQ(section.columns(), BatterColumns::boxScore);
    EXPECT_TRUE(section.showsPitching());
    // An out-of-range boxTeam selects neither chip: selection reports 0 for both.
    EXPECT_EQ(section.teamSwitch()->selection(0), 0);
    EXPECT_EQ(section.teamSwitch()->selection(1), 0);
    // The height with pitching shown is kept so it can be compared once the pitching table goes
    // away.
    const int withPitching = section.sizeHint().height();

    // Removing the live record turns the section into the pregame lineup. homePitchers stays
    // filled, so only the loss of the live record hides the pitching table.
    s.live.reset();
    section.setState(s);
    EXPECT_EQ(section.title(), QStringLiteral("TODAY'S LINEUP"));
    EXPECT_FALSE(section.showsPitching()) << "no pitching table before the game, even with pitchers known";
    EXPECT_LT(section.sizeHint().height(), withPitching);
}

TEST(BoxScoreSection, ChipClicksChooseTheTeamAndEaseOnlyWhileShown)
{
    DetailState s = liveState(std::nullopt);
    s.awayLineup = {batter("A. Doe")};
    s.homeLineup = {batter("B. Roe")};
    DetailController controller(s.target);
    BoxScoreSection section(controller, Qt::green, 0);
    // The section changes only through this loop: a click calls the controller, and its changed
    // signal passes the new state back to setState.
    QObject::connect(&controller, &DetailController::changed, &section,
                     [&] { section.setState(controller.state()); });
    section.resize(600, section.sizeHint().height());
    section.setState(controller.state());
    section.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&section, 30000));
    TeamSwitch *chips = section.teamSwitch();
    // boxTeam starts at 0, so the away chip (index 0) is fully selected before any click.
    EXPECT_EQ(chips->selection(0), 1);

    // Clicking the home chip's centre sets boxTeam to 1 through the controller, and because the
    // section is shown the switch eases over time.
    QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(1).center().toPoint());
    EXPECT_EQ(controller.state().boxTeam, 1);
    EXPECT_TRUE(chips->isAnimating());
    // Waits up to 30 s for the ease to end, after which the selections have swapped.
    EXPECT_TRUE(waitUntil([&] { return !chips->isAnimating(); }, std::chrono::seconds(30)));
    EXPECT_EQ(chips->selection(1), 1);
    EXPECT_EQ(chips->selection(0), 0);

    // Hidden, a change lands at once and nothing keeps running.
    section.hide();
    // With the section hidden, the change back to 0 lands at once with no animation left running.
    controller.setBoxTeam(0);
    EXPECT_FALSE(chips->isAnimating());
    EXPECT_EQ(chips->selection(0), 1);
}

// The away side has a last-game card and the home side does not. lastTeam 0 shows the away card,
// and lastTeam 1 leaves lineup() empty and makes the section shorter.
TEST(LastGameSection, ShowsTheChosenSideAndDimsASideWithoutACard)
{
    DetailState s = liveState(QStringLiteral("Alex Doe Jr."));
    LastLineup away;
    away.opp = QStringLiteral("TOR");
    away.batters = {batter("A. Doe"), batter("B. Roe")};
    s.awayLast = away;
    DetailController controller(s.target);
    LastGameSection section(controller, Qt::green);

    section.setState(s);
    ASSERT_TRUE(section.lineup().has_value());
    EXPECT_EQ(section.lineup()->opp, QStringLiteral("TOR"));
    const int withCard = section.sizeHint().height();

    s.lastTeam = 1;
    section.setState(s);
    EXPECT_FALSE(section.lineup().has_value());
    EXPECT_LT(section.sizeHint().height(), withCard);

    // The faint home chip still answers.
    section.resize(600, section.sizeHint().height());
    // The home chip is faint because its side has no card, but clicks on either chip still set
    // lastTeam in the controller.
    TeamSwitch *chips = section.teamSwitch();
    QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(0).center().toPoint());
    EXPECT_EQ(controller.state().lastTeam, 0);
    QTest::mouseClick(chips, Qt::LeftButton, {}, chips->chipRect(1).center().toPoint());
    EXPECT_EQ(controller.state().lastTeam, 1);
}

// Uses BackendTest's fixture backend as it stands, with nothing added.
class BaseballSheetData : public BackendTest
{
};

// The sheet's own refresh of a live game reads the league's scoreboard for
// yesterday and today: every live game of the backend's board is there.
TEST_F(BaseballSheetData, EveryLiveBoardGameIsOnTheDaysScoreboard)
{
    // Parses the same board fixture the backend serves. Requiring four or more games keeps the
    // loop from passing on an almost empty board.
    const QList<Game> board = parseBoard(readFixture(QStringLiteral("v1/board@league=mlb.json")), Sport::mlb).games;
    ASSERT_GE(board.size(), 4);
    for (const Game &game : board) {
        // The seed carries only the id, so the teams and score checked below must come from the
        // refresh.
        Game seed;
        seed.id = game.id;
        DetailController c(FocusTarget::forGame(seed, Sport::mlb));
        runTask(c.refresh());
        ASSERT_TRUE(c.state().live) << game.id.toStdString();
        EXPECT_EQ(c.state().awayAbbr(), game.awayAbbr) << game.id.toStdString();
        EXPECT_EQ(c.state().homeAbbr(), game.homeAbbr) << game.id.toStdString();
        EXPECT_EQ(c.state().live->homeScore, game.homeScore) << game.id.toStdString();
    }
}

TEST_F(BaseballSheetData, LiveGameFindsItsBoxScore)
{
    Game seed;
    seed.id = QStringLiteral("401581204");
    seed.detail = QStringLiteral("Bot 7th");
    DetailController c(FocusTarget::forGame(seed, Sport::mlb));
    runTask(c.refresh());
    const DetailState &s = c.state();
    ASSERT_TRUE(s.live);
    EXPECT_EQ(s.awayAbbr(), QStringLiteral("BOS"));
    // The fixture gives six entries in the home line, and the home lineup has at-bats, so boxScore
    // is chosen.
    EXPECT_EQ(s.live->homeLine.size(), 6);
    EXPECT_EQ(batterColumns(s.homeLineup, true), BatterColumns::boxScore);
    EXPECT_FALSE(s.homePitchers.isEmpty());
    // Exactly one home row should match the situation's batter.
    const auto atBat = std::count_if(s.homeLineup.cbegin(), s.homeLineup.cend(),
                                     [&](const LineupBatter &b) { return isAtBat(s, b.name); });
    EXPECT_EQ(atBat, 1);
}

// A scheduled game needs refresh for its lineups and a separate loadLastLineups for both last
// games.
TEST_F(BaseballSheetData, ScheduledGameHasLineupsAndLastGames)
{
    UpcomingGame seed;
    seed.id = QStringLiteral("401815123");
    DetailController c(FocusTarget::forUpcoming(seed, Sport::mlb));
    runTask(c.refresh());
    runTask(c.loadLastLineups());
    const DetailState &s = c.state();
    ASSERT_TRUE(s.upcoming);
    EXPECT_EQ(s.awayAbbr(), QStringLiteral("TB"));
    EXPECT_EQ(s.homeAbbr(), QStringLiteral("NYM"));
    // The fixture's away lineup has season numbers and its home lineup has none, so the two sides
    // get different column sets.
    EXPECT_EQ(batterColumns(s.awayLineup, false), BatterColumns::season);
    EXPECT_EQ(batterColumns(s.homeLineup, false), BatterColumns::none);
    EXPECT_TRUE(s.awayLast && s.homeLast);
}
