/*
 * Unit tests pin down how a detail sheet's state answers its questions about one game: whether it
 * is still awaiting its start, whether it lacks in-game data, which layout and slots it plans, how
 * large its sheet opens, and how score-header pieces are read. Each test builds a DetailState
 * through DetailState::forTarget from a hand-made Game or an empty upcoming game, adjusts a few
 * fields, then checks the query or planner. Most tests walk a table of cases so each row names one
 * boundary. The StarterStats and ScoreHeaderParts tests check the parsing and formatting helpers
 * the header and quarterback rows rely on.
 */
#include "DetailState.h"
#include "QuarterbackFallback.h"
#include "ScoreHeaderParts.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds a game with a fixed id and fixed teams, so each case differs only in its status text and
// the two score strings.
Game liveGame(const QString &detail, const QString &away, const QString &home)
{
    Game g;
    g.id = QStringLiteral("401772601");
    g.awayAbbr = QStringLiteral("NE");
    g.homeAbbr = QStringLiteral("BUF");
    g.awayID = QStringLiteral("17");
    g.homeID = QStringLiteral("2");
    g.detail = detail;
    g.awayScore = away;
    g.homeScore = home;
    return g;
}

// Wraps a game in a focus target for the given sport; without a live game the target gets an empty
// upcoming game, so the state describes a scheduled game.
DetailState stateFor(Sport sport, std::optional<Game> live)
{
    FocusTarget target{QStringLiteral("401772601"), sport, live, std::nullopt};
    if (!live)
        target.upcoming = UpcomingGame{};
    return DetailState::forTarget(target);
}

} // namespace

// The delay word is matched whatever its case ("DELAY", "Delay", "delay"), and a non-delay detail
// is never awaiting start. A delayed game counts as begun once either score is a nonzero number or
// the situation shows play, such as down 1 or a runner on second. Empty or non-numeric scores with
// no situation still count as not begun.
TEST(DetailState, AwaitingStartOnlyForDelayedGamesThatHaveNotBegun)
{
    Situation played;
    played.down = 1;
    Situation empty;
    Situation runner;
    runner.onSecond = true;
    struct Case
    {
        const char *detail;
        const char *away;
        const char *home;
        std::optional<Situation> situation;
        bool expected;
    };
    const Case cases[] = {
        {"Weather DELAY - 6:02 - 2nd", "0", "", empty, true},
        {"Postponed", "", "", std::nullopt, true},
        {"Weather Delay", "3", "0", empty, false},
        {"Weather Delay", "0", "0", played, false},
        {"Rain delay", "0", "0", runner, false},
        {"Rain delay", "–", "x", std::nullopt, true},
        {"4:12 - 3rd Quarter", "0", "0", std::nullopt, false},
    };
    for (const Case &c : cases) {
        Game g = liveGame(QString::fromUtf8(c.detail), QString::fromUtf8(c.away), QString::fromUtf8(c.home));
        g.situation = c.situation;
        EXPECT_EQ(stateFor(Sport::nfl, g).awaitingStart(), c.expected) << c.detail << " " << c.away;
    }
    // A target with no live game at all is always awaiting its start.
    EXPECT_TRUE(stateFor(Sport::nfl, std::nullopt).awaitingStart());
}

// Only a missing situation or one with down 0 and nothing else set counts as idle. A possession, a
// last-play text, any penalty or any lineup batter is enough in-game data.
TEST(DetailState, NoInGameDataNeedsAnIdleSituationAndNoStatisticsOrLineups)
{
    Situation possession;
    possession.possession = QStringLiteral("2");
    Situation lastPlay;
    lastPlay.lastPlayText = QStringLiteral("Kickoff");
    Situation idle;
    idle.down = 0;
    struct Case
    {
        std::optional<Situation> situation;
        bool stats;
        bool lineup;
        bool expected;
    };
    const Case cases[] = {
        {std::nullopt, false, false, true}, {idle, false, false, true},      {possession, false, false, false},
        {lastPlay, false, false, false},    {std::nullopt, true, false, false}, {std::nullopt, false, true, false},
    };
    for (const Case &c : cases) {
        Game g = liveGame(QStringLiteral("Halftime"), QStringLiteral("7"), QStringLiteral("3"));
        g.situation = c.situation;
        DetailState s = stateFor(Sport::nfl, g);
        if (c.stats)
            s.penalties.append(GamePenalty{});
        if (c.lineup)
            s.homeLineup.append(LineupBatter{});
        EXPECT_EQ(s.hasNoInGameData(), c.expected);
    }
    // A scheduled game is never said to lack in-game data, because that question only arises for a
    // live game.
    EXPECT_FALSE(stateFor(Sport::nfl, std::nullopt).hasNoInGameData());
}

// Only football and baseball summaries carry collections a live game can
// still be waiting for; a live game of any other sport keeps its live face.
TEST(DetailState, OnlyFootballAndBaseballCanLackInGameData)
{
    const struct
    {
        Sport sport;
        bool waitsForData;
    } cases[] = {
        {Sport::nfl, true},    {Sport::cfb, true},   {Sport::mlb, true},   {Sport::cbase, true},
        {Sport::nhl, false},   {Sport::soccer, false}, {Sport::mls, false}, {Sport::ncaam, false},
        {Sport::ncaaw, false}, {Sport::nba, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sport.rawValue().toStdString());
        // Live, no situation, nothing read yet, and a venue from an earlier pregame.
        DetailState s = stateFor(c.sport, liveGame(QStringLiteral("8:13 - 2nd"), QStringLiteral("2"), QStringLiteral("1")));
        // Marking the body as read is what turns "nothing read yet" into "nothing there"; the
        // venue is left over from a pregame.
        s.bodyResolved = true;
        s.pre.venueName = QStringLiteral("Florida Arena");
        EXPECT_EQ(s.hasNoInGameData(), c.waitsForData);
        EXPECT_EQ(s.showsPregame(), c.waitsForData);
        const QList<DetailSlot> plan = planSlots(s);
        EXPECT_EQ(plan.contains(DetailSlot::venue), c.waitsForData);
        // Football is left out because its live layout never shows the status label, whatever the
        // data. For the other sports the label shows exactly when the pregame face does not.
        if (!c.sport.isFootball()) {
            EXPECT_NE(plan.contains(DetailSlot::statusLabel), c.waitsForData);
        }
    }
}

// Before the summary body is read, a live football game is assumed to have data and shows the
// field layout. Once the body is read with nothing in it, the pregame face takes over, and a
// single football stat row brings the field layout back.
TEST(DetailState, FootballLayoutUntilACompletedPassFindsNothing)
{
    DetailState s = stateFor(Sport::nfl, liveGame(QStringLiteral("Halftime"), QStringLiteral("7"), QStringLiteral("3")));
    EXPECT_TRUE(s.showsLiveFootballLayout());
    EXPECT_FALSE(s.showsPregame());
    s.bodyResolved = true;
    EXPECT_FALSE(s.showsLiveFootballLayout());
    EXPECT_TRUE(s.showsPregame());
    s.footballStats.append(TeamStatRow{});
    EXPECT_TRUE(s.showsLiveFootballLayout());
    // Not for other sports, nor for a delayed game that has not begun.
    EXPECT_FALSE(stateFor(Sport::nba, liveGame(QStringLiteral("Q2"), "1", "2")).showsLiveFootballLayout());
    // "Delayed" with both scores at "0" and no situation is awaiting its start, so it keeps the
    // pregame face rather than the field layout.
    EXPECT_FALSE(stateFor(Sport::nfl, liveGame(QStringLiteral("Delayed"), "0", "0")).showsLiveFootballLayout());
}

TEST(DetailState, SlotsFollowSportAndState)
{
    using S = DetailSlot;
    // A live NBA game with a win probability: status label and the bar.
    Game nba = liveGame(QStringLiteral("5:21 - 4th Quarter"), QStringLiteral("98"), QStringLiteral("101"));
    // The win probability is set only here; the baseball and football copies below inherit it,
    // which shows that those sports drop the bar even when a value exists.
    nba.homeWinPct = 0.7;
    EXPECT_EQ(planSlots(stateFor(Sport::nba, nba)),
              (QList<S>{S::topStrip, S::statusLabel, S::fieldPanel, S::scoreHeader, S::winProbability, S::watermark}));
    // Never the bar for football or baseball; baseball gets its line score.
    Game mlb = nba;
    mlb.awayLine = {QStringLiteral("0"), QStringLiteral("2")};
    DetailState baseball = stateFor(Sport::mlb, mlb);
    baseball.homeLineup.append(LineupBatter{});
    // The away line score adds the line score slot, and the single lineup batter adds the box
    // score slot.
    EXPECT_EQ(planSlots(baseball), (QList<S>{S::topStrip, S::statusLabel, S::fieldPanel, S::scoreHeader, S::lineScore,
                                             S::boxScore, S::watermark}));
    DetailState football = stateFor(Sport::nfl, nba);
    football.bodyResolved = true;
    // A football game with its body read and no data loses both the status label and the
    // win-probability bar and keeps only the field and header.
    EXPECT_EQ(planSlots(football), (QList<S>{S::topStrip, S::fieldPanel, S::scoreHeader, S::watermark}));
    // A scheduled game with a venue and pregame data, and quarterbacks.
    DetailState pregame = stateFor(Sport::nfl, std::nullopt);
    pregame.pre.venueName = QStringLiteral("Highmark Stadium");
    pregame.qbHome = LeagueStarter{};
    // Giving the crew a chief is what adds the crew row, and setting one starting quarterback is
    // enough for the quarterbacks slot.
    pregame.crew = GameCrew{std::nullopt, CrewChief{QStringLiteral("Ann Gilchrist"), QStringLiteral("ann-gilchrist")}};
    EXPECT_EQ(planSlots(pregame), (QList<S>{S::topStrip, S::venue, S::fieldPanel, S::scoreHeader, S::crewRow,
                                            S::quarterbacks, S::pregame, S::watermark}));
}

// The column count is the longer of the two line scores with nine as the floor: seven entries give
// 9, and eleven on the home side give 11.
TEST(DetailState, LineScoreHasAtLeastNineColumns)
{
    Game g;
    g.awayLine = QList<QString>(7, QStringLiteral("0"));
    EXPECT_EQ(lineScoreColumns(g), 9);
    g.homeLine = QList<QString>(11, QStringLiteral("0"));
    EXPECT_EQ(lineScoreColumns(g), 11);
}

// The football layout always reports a fixed size. A large screen and an unknown screen both give
// 1221x790; at 1200x700 the expected size is 40 wide and 60 high below the screen.
TEST(DetailState, SheetSizeFollowsTheScreenInTheFootballLayout)
{
    const DetailState football
        = stateFor(Sport::nfl, liveGame(QStringLiteral("4:12 - 3rd"), QStringLiteral("7"), QStringLiteral("3")));
    struct Case
    {
        std::optional<QSize> screen;
        QSize expected;
    };
    const Case cases[] = {
        {QSize(900, 500), QSize(860, 520)},
        {QSize(3000, 2000), QSize(1221, 790)},
        {std::nullopt, QSize(1221, 790)},
        {QSize(1200, 700), QSize(1160, 640)},
    };
    for (const Case &c : cases) {
        const SheetSize size = sheetSize(c.screen, football);
        EXPECT_TRUE(size.fixed);
        EXPECT_EQ(size.size, c.expected);
    }
}

// Like the other large sheets, the single column never opens larger than
// the screen: its close button must stay reachable.
TEST(DetailState, SheetSizeOfTheSingleColumnIsCappedToTheScreen)
{
    // With no live game an NBA target uses the single-column sheet, which is never fixed in size.
    const DetailState column = stateFor(Sport::nba, std::nullopt);
    const struct
    {
        std::optional<QSize> screen;
        QSize size;
        QSize minimum;
    } cases[] = {
        {QSize(3000, 2000), QSize(1000, 940), QSize(720, 660)},
        {std::nullopt, QSize(1000, 940), QSize(720, 660)},
        {QSize(1024, 768), QSize(1000, 768), QSize(720, 660)},
        {QSize(900, 500), QSize(900, 500), QSize(720, 500)},
    };
    for (const auto &c : cases) {
        // At 1024x768 only the width is cut to 1000 while the height keeps 768. At 900x500 both
        // dimensions take the screen's, and the minimum height falls from 660 to 500.
        const SheetSize size = sheetSize(c.screen, column);
        EXPECT_FALSE(size.fixed);
        EXPECT_EQ(size.size, c.size);
        EXPECT_EQ(size.minimum, c.minimum);
    }
}

// A short single column (a live game's header and win probability) is no
// taller than what it shows, and may be made no taller either; a long one
// keeps its ideal height within the screen.
TEST(DetailState, SheetSizeOfTheSingleColumnFollowsItsContent)
{
    // A live NHL game has no field layout, so it uses the single column, whose height here depends
    // on the content height passed in.
    const DetailState column = stateFor(Sport::nhl, liveGame(QStringLiteral("8:13 - 2nd"), QStringLiteral("2"), QStringLiteral("1")));
    const struct
    {
        std::optional<QSize> screen;
        int content;
        QSize size;
        QSize minimum;
    } cases[] = {
        {QSize(1440, 900), 512, QSize(1000, 512), QSize(720, 512)},
        {QSize(1440, 900), 700, QSize(1000, 700), QSize(720, 660)},
        {QSize(1440, 900), 2400, QSize(1000, 900), QSize(720, 660)},
        {std::nullopt, 512, QSize(1000, 512), QSize(720, 512)},
        {QSize(1024, 600), 700, QSize(1000, 600), QSize(720, 600)},
        {QSize(1024, 600), 0, QSize(1000, 600), QSize(720, 600)},
    };
    for (const auto &c : cases) {
        // Content of 512 gives a height and a minimum of 512, since it is below the usual 660
        // minimum. 700 keeps 700 with a minimum of 660, and 2400 is cut to the 900 screen height.
        // On a 600-high screen the height and minimum are both 600, even for a content height of
        // 0.
        const SheetSize size = sheetSize(c.screen, column, c.content);
        EXPECT_EQ(size.size, c.size) << c.content;
        EXPECT_EQ(size.minimum, c.minimum) << c.content;
    }
    // The football layout keeps its fixed size whatever its content.
    const DetailState football = stateFor(Sport::nfl, liveGame(QStringLiteral("4:12 - 3rd"), QStringLiteral("7"), QStringLiteral("3")));
    // The content height of 300 is ignored here: at 1280x720 the result is the fixed 1221x660.
    EXPECT_EQ(sheetSize(QSize(1280, 720), football, 300).size, QSize(1221, 660));
}
// Pieces of a leader's detail text are split at commas and trimmed, and each keeps its trailing
// word, upper-cased, as the label. An unlabeled "18-25" or "14/25" becomes C/ATT, while a comma
// inside "2,845" stays part of the number. Empty pieces, spaces and tabs are dropped. A bare
// number or a label run into digits, as in "TD3", gives an empty list rather than a partial one.
TEST(StarterStats, ReadsLeaderDetailPieces)
{
    struct Case
    {
        const char *detail;
        QList<std::pair<QString, QString>> expected;
    };
    const Case cases[] = {
        {"18-25, 245 YDS, 2 TD, 1 INT",
         {{"C/ATT", "18-25"}, {"YDS", "245"}, {"TD", "2"}, {"INT", "1"}}},
        // The upstream writes completions with a slash.
        {"14/25, 151 YDS, 3 TD", {{"C/ATT", "14/25"}, {"YDS", "151"}, {"TD", "3"}}},
        // A thousands separator is not a cut.
        {"2,845 YDS, 24 TD", {{"YDS", "2,845"}, {"TD", "24"}}},
        {"  , 12 yds,\t3 td ,", {{"YDS", "12"}, {"TD", "3"}}},
        {"245, 2 TD3", {}},
        {"", {}},
    };
    for (const Case &c : cases) {
        QList<std::pair<QString, QString>> got;
        for (const StarterStat &stat : starterStats(QString::fromUtf8(c.detail)))
            got.append({stat.label, stat.value});
        EXPECT_EQ(got, c.expected) << c.detail;
    }
}

TEST(StarterStats, QuarterbackFromThePassingLeader)
{
    LeaderItem rusher{{}, QStringLiteral("Rushing Yards"), QStringLiteral("R. Back"), QStringLiteral("90"), {}, {}, {}, {}};
    LeaderItem passer{{}, QStringLiteral("Passing Yards"), QStringLiteral("Q. Back"), QStringLiteral("245"), {},
                      QStringLiteral("4431"), {}, QStringLiteral("n/a")};
    // Only the "Passing Yards" leader yields a quarterback; the rusher is skipped and the leader's
    // value becomes a single YDS stat.
    const auto qb = quarterbackFromLeaders({rusher, passer});
    ASSERT_TRUE(qb);
    EXPECT_EQ(qb->name, QStringLiteral("Q. Back"));
    EXPECT_EQ(qb->id, QStringLiteral("4431"));
    EXPECT_FALSE(qb->headshot);
    EXPECT_EQ(qb->statsTitle, QStringLiteral("PASSING LEADERS"));
    ASSERT_EQ(qb->stats->size(), 1);
    EXPECT_EQ(qb->stats->first().label, QStringLiteral("YDS"));
    EXPECT_EQ(qb->stats->first().value, QStringLiteral("245"));
    // With no passing leader among the items the result is empty.
    EXPECT_FALSE(quarterbackFromLeaders({rusher}));
}

// A side leads only when both scores read as whole numbers and its score is the larger. A leading
// "+" or "-" is accepted, but a trailing space, a dash character or an empty string makes neither
// side lead. Equal scores also give no leader.
TEST(ScoreHeaderParts, LeadingSideComparesWholeNumbers)
{
    struct Case
    {
        const char *away;
        const char *home;
        bool awayLeads;
        bool homeLeads;
    };
    const Case cases[] = {
        {"10", "9", true, false}, {"3", "3", false, false}, {"", "2", false, false},
        {"2", "–", false, false},  {"+4", "-1", true, false}, {"7 ", "3", false, false},
    };
    for (const Case &c : cases) {
        const DetailState s = stateFor(Sport::nba, liveGame("Q1", QString::fromUtf8(c.away), QString::fromUtf8(c.home)));
        EXPECT_EQ(isLeading(s, true), c.awayLeads) << c.away << "-" << c.home;
        EXPECT_EQ(isLeading(s, false), c.homeLeads) << c.away << "-" << c.home;
    }
}

// Indexes 0 to 3 give the period number, 4 gives "OT", and later ones prefix the overtime count,
// as in "2OT" and "3OT".
TEST(ScoreHeaderParts, PeriodLabelsAndStartTime)
{
    const QStringList labels{"1", "2", "3", "4", "OT", "2OT", "3OT"};
    for (int i = 0; i < labels.size(); ++i)
        EXPECT_EQ(periodLabel(i), labels[i]);
    // The date part before " - " is dropped; a text without that separator comes back unchanged.
    EXPECT_EQ(startTimeText(QStringLiteral("12/14 - 7:05 PM EST")), QStringLiteral("7:05 PM EST"));
    EXPECT_EQ(startTimeText(QStringLiteral("TBD")), QStringLiteral("TBD"));
}

// With no probable pitchers there are no rows. Giving only the away pitcher a record and an ERA
// yields two rows, and the ERA row keeps its offset of 1 and an empty home value.
TEST(ScoreHeaderParts, PitcherComparisonDropsRowsEmptyOnBothSides)
{
    DetailState s = stateFor(Sport::mlb, std::nullopt);
    EXPECT_TRUE(pitcherComparison(s).isEmpty());
    ProbablePitcher away;
    away.record = QStringLiteral("12-6");
    away.era = QStringLiteral("3.12");
    s.pre.awayProbable = away;
    const auto rows = pitcherComparison(s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].offset, 1);
    EXPECT_EQ(rows[1].label, QStringLiteral("ERA"));
    EXPECT_EQ(rows[1].home, QString());
}
