/*
 * Tests how a Situation reads the last play. It covers yards to the end zone, the special-play
 * kind and the kicking side, field-goal result and distance, the headline callout, turnover kind,
 * penalty detection and the timeout team. Each test fills Situation fields directly, mostly
 * through the play helper, and walks a table of cases. A failing row prints its type and text
 * beside the expectation, so it points at the rule that changed.
 */
#include "Game.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The last-play team "17" and the possession "2" are fixed and differ. A kicking-team or
// receiving-side result therefore shows which of the two fields it came from.
Situation play(std::optional<QString> type, std::optional<QString> text = std::nullopt)
{
    Situation s;
    s.lastPlayType = std::move(type);
    s.lastPlayText = std::move(text);
    s.lastPlayTeamID = QStringLiteral("17");
    s.possession = QStringLiteral("2");
    return s;
}

} // namespace

// The own side is always "NE". A valid endYardsToEndzone is used as it stands. Rows 0 and 100 show
// that both ends of the range count, while 101 and -3 fall through to the position text. In the
// text, the own team's code gives 100 minus the yard (NE 20 gives 80), and another team's code
// gives the yard itself (BUF 20 gives 20). A bare number gives 50, whatever the number is.
TEST(PlayText, YardsToEndzone)
{
    struct Case
    {
        std::optional<int> end;
        std::optional<QString> position;
        std::optional<int> expected;
    };
    // These rows show the position text is read leniently: the team code ignores case, surrounding
    // and doubled whitespace are trimmed, and a leading plus is accepted. Yards above 50, negative
    // yards, words or a unit suffix give no value, as does blank or absent text.
    const std::optional<int> none;
    const std::optional<QString> noText;
    const Case cases[] = {
        {35, QStringLiteral("NE 20"), 35},
        {0, noText, 0},
        {100, noText, 100},
        {101, QStringLiteral("NE 20"), 80},
        {-3, QStringLiteral("BUF 20"), 20},
        {none, QStringLiteral("ne 20"), 80},
        {none, QStringLiteral("\t NE  20 "), 80},
        {none, QStringLiteral("BUF 20"), 20},
        {none, QStringLiteral("50"), 50},
        {none, QStringLiteral("12"), 50},
        {none, QStringLiteral("NE +20"), 80},
        {none, QStringLiteral("NE 51"), none},
        {none, QStringLiteral("NE -1"), none},
        {none, QStringLiteral("NE twenty"), none},
        {none, QStringLiteral("NE 20yd"), none},
        {none, QStringLiteral("  "), none},
        {none, noText, none},
    };
    for (const Case &c : cases) {
        Situation s;
        s.endYardsToEndzone = c.end;
        s.possessionText = c.position;
        EXPECT_EQ(s.yardsToEndzone(QStringLiteral("NE")), c.expected) << c.position.value_or(QStringLiteral("-")).toStdString();
    }
}

// The rows check three rules together. A plain Kickoff has no known kicker, but it receives on the
// possession side. A kickoff after a score has the last-play team as kicker and no receiving side.
// "kicks off" in the text makes even a Rush a kickoff. Text alone never makes a PAT.
TEST(PlayText, SpecialPlaysAndKickers)
{
    struct Case
    {
        const char *type;
        const char *text;
        std::optional<SpecialPlayKind> kind;
        std::optional<QString> kicker;
        std::optional<QString> receiverSide;   // kickoffPossessionID
    };
    const std::optional<QString> none;
    const QString team = QStringLiteral("17");
    const QString possession = QStringLiteral("2");
    const Case cases[] = {
        {"Kickoff", "", SpecialPlayKind::kickoff, none, possession},
        {"Kickoff After Touchdown", "", SpecialPlayKind::kickoff, team, none},
        {"Rush", "Sandoval kicks off 65 yards", SpecialPlayKind::kickoff, none, none},
        {"Extra Point Good", "", SpecialPlayKind::kickoff, team, none},
        {"Two-Point Pass", "", SpecialPlayKind::kickoff, team, none},
        {"Field Goal Good", "", SpecialPlayKind::fieldGoal, none, none},
        {"Rush", "tackled for a SAFETY", SpecialPlayKind::safety, none, none},
        {"Kickoff", "safety kick", SpecialPlayKind::safety, none, none},
        {"Pass", "extra point is good", std::nullopt, none, none},
    };
    for (const Case &c : cases) {
        const Situation s = play(QString::fromUtf8(c.type), QString::fromUtf8(c.text));
        EXPECT_EQ(s.specialPlayKind(), c.kind) << c.type << " / " << c.text;
        EXPECT_EQ(s.kickingTeamID(), c.kicker) << c.type << " / " << c.text;
        EXPECT_EQ(s.kickoffPossessionID(), c.receiverSide) << c.type << " / " << c.text;
    }

    // A down-and-distance text means the drive is under way, so the kickoff is no longer reported;
    // clearing the text brings it back.
    Situation drive = play(QStringLiteral("Kickoff"));
    drive.downDistanceText = QStringLiteral("1st & 10 at NE 25");
    EXPECT_EQ(drive.specialPlayKind(), std::nullopt);
    drive.downDistanceText = QString();
    EXPECT_EQ(drive.specialPlayKind(), SpecialPlayKind::kickoff);
}

// Good or not good comes from the play type only, and a blocked kick counts as not good. Plays
// that are not field goals give no result and no distance, even when the text says "field goal" or
// "45 yard".
TEST(PlayText, FieldGoalOutcomeAndDistance)
{
    struct Case
    {
        const char *type;
        const char *text;
        std::optional<bool> good;
        std::optional<int> yards;
    };
    const Case cases[] = {
        {"Field Goal Good", "C. Mendoza 45 yard field goal is GOOD", true, 45},
        {"Field Goal Missed", "R. Petrakis 52yard field goal is No Good, wide right", false, 52},
        {"Blocked Field Goal", "Mendoza 145 yard field goal", false, 45},
        {"Field Goal Good", "field goal attempt", true, std::nullopt},
        {"Kickoff", "field goal unit comes on", std::nullopt, std::nullopt},
        {"Rush", "45 yard run", std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const Situation s = play(QString::fromUtf8(c.type), QString::fromUtf8(c.text));
        EXPECT_EQ(s.fieldGoalGood(), c.good) << c.text;
        EXPECT_EQ(s.fieldGoalYards(), c.yards) << c.text;
    }
    // With no text at all there is no distance, even for a good kick.
    EXPECT_EQ(play(QStringLiteral("Field Goal Good")).fieldGoalYards(), std::nullopt);
}

// The callout rules are tried in order, and the first match wins. A touchdown beats the extra
// point in its text, a good field goal beats "penalty" in its text, and "PAT" can come from the
// text of a generic Kick.
TEST(PlayText, CalloutTableInOrder)
{
    struct Case
    {
        const char *type;
        const char *text;
        const char *detail;
        bool twoMinuteWarning;
        std::optional<QString> headline;
    };
    const auto h = [](const char *text) { return std::optional<QString>(QString::fromUtf8(text)); };
    const Case cases[] = {
        {"Passing Touchdown", "Whitlock pass to Odom, extra point good", "", false, h("TOUCHDOWN")},
        {"Safety", "", "", false, h("SAFETY")},
        {"Field Goal Missed", "", "", false, h("NO GOOD")},
        {"Blocked Field Goal", "", "", false, h("BLOCKED")},
        {"Field Goal Good", "penalty declined", "", false, h("FIELD GOAL")},
        {"Extra Point Good", "", "", false, h("PAT")},
        {"Kick", "Mendoza PAT good", "", false, h("PAT")},
        {"Two-Point Conversion", "", "", false, h("TWO-POINT TRY")},
        {"Timeout", "Timeout #1 by BUF", "8:14 - 3rd", true, h("TIMEOUT")},
        {"Timeout", "", "2:00 - 4th", true, h("TWO-MINUTE TIMEOUT")},
        {"Timeout", "", "2:00 - 4th", false, h("TIMEOUT")},
        {"Timeout", "", "2:00 - 3rd", true, h("TIMEOUT")},
        {"Official Timeout", "Two-minute warning clock 02:00", "0:00 - 2nd", true, h("TWO-MINUTE TIMEOUT")},
        {"Official Timeout", "clock 2:00", "0:00 - 2nd", true, h("TWO-MINUTE TIMEOUT")},
        {"Penalty", "False start on NE", "", false, h("FLAG")},
        {"Rush", "flag thrown", "", false, h("FLAG")},
        {"End Period", "", "Halftime", false, h("HALFTIME")},
        {"End Period", "", "End of 3rd", false, h("END OF PERIOD")},
        {"End Period", "", "End of OT", false, h("END OF PERIOD")},
        {"End of Half", "end of 2nd", "", false, h("HALFTIME")},
        {"End Quarter", "quarter 2", "", false, h("HALFTIME")},
        {"Kickoff", "", "", false, h("KICKOFF")},
        {"Kick", "Sandoval kicks off", "", false, h("KICKOFF")},
        {"Pass Interception Return", "", "", false, h("INTERCEPTION")},
        {"Fumble Recovery (Opponent)", "", "", false, h("FUMBLE")},
        {"Sack", "", "", false, h("SACK")},
        {"Punt", "punt return for 12 yards", "", false, h("PUNT")},
        {"Turnover On Downs", "", "", false, h("TURNOVER ON DOWNS")},
        {"Pass Incompletion", "incomplete pass deep right", "", false, h("INCOMPLETE")},
        {"Play", "no play", "", false, h("NO PLAY")},
        {"Pass Reception", "", "", false, h("PASS")},
        {"Rushing", "", "", false, h("RUSH")},
        {"Scramble", "Holloway runs for 8", "", false, h("RUSH")},
        {"Kneel Down", "", "", false, h("KNEEL")},
        {"Spike", "", "", false, h("SPIKE")},
        {"Coin Toss", "", "", false, h("COIN TOSS")},
        {"Extremely Long Play Type", "", "", false, std::nullopt},
        {"", "", "", false, std::nullopt},
    };
    for (const Case &c : cases) {
        const Situation s = play(QString::fromUtf8(c.type), QString::fromUtf8(c.text));
        EXPECT_EQ(s.playCallout(QString::fromUtf8(c.detail), c.twoMinuteWarning), c.headline)
            << c.type << " / " << c.text << " / " << c.detail;
    }

    // A status note takes precedence over the table. An empty note falls back to the table, and a
    // default Situation has nothing to show.
    Situation banner = play(QStringLiteral("Passing Touchdown"));
    banner.statusNote = QStringLiteral("PAT");
    EXPECT_EQ(banner.playCallout({}, false), QStringLiteral("PAT"));
    banner.statusNote = QString();
    EXPECT_EQ(banner.playCallout({}, false), QStringLiteral("TOUCHDOWN"));
    EXPECT_EQ(Situation().playCallout({}, false), std::nullopt);
}

// An interception is found by type or by "INTERCEPTED" in the text. Only opponent recoveries or
// returns count as a fumble turnover, so a bare Fumble is none. "turnover on downs" counts in
// either field, but "two downs later" does not.
TEST(PlayText, TurnoversPenaltiesAndTimeoutTeams)
{
    struct Case
    {
        std::optional<QString> type;
        std::optional<QString> text;
        std::optional<TurnoverKind> turnover;
        bool penalty;
    };
    const std::optional<QString> none;
    const Case cases[] = {
        {QStringLiteral("Pass Interception Return"), none, TurnoverKind::interception, false},
        {QStringLiteral("Pass"), QStringLiteral("INTERCEPTED by Gonzalez"), TurnoverKind::interception, false},
        {QStringLiteral("Fumble Recovery (Opponent)"), none, TurnoverKind::fumbleRecovery, false},
        {QStringLiteral("Fumble Return Touchdown"), none, TurnoverKind::fumbleRecovery, false},
        {QStringLiteral("Fumble"), none, std::nullopt, false},
        {QStringLiteral("Turnover on Downs"), QStringLiteral("turnover on downs"), TurnoverKind::downs, false},
        {QStringLiteral("Rush"), QStringLiteral("short of the line, turnover on downs"), TurnoverKind::downs, false},
        {QStringLiteral("Rush"), QStringLiteral("moves the chains, two downs later"), std::nullopt, false},
        {QStringLiteral("PENALTY"), none, std::nullopt, true},
        {none, QStringLiteral("Penalty on BUF, holding"), std::nullopt, true},
        {QStringLiteral("Pass"), QStringLiteral("Penalty on BUF, holding"), std::nullopt, false},
    };
    for (const Case &c : cases) {
        const Situation s = play(c.type, c.text);
        EXPECT_EQ(s.turnoverKind(), c.turnover) << c.type.value_or(QString()).toStdString();
        EXPECT_EQ(s.isPenalty(), c.penalty) << c.type.value_or(QString()).toStdString();
    }

    // The timeout team is the last-play team "17", except at the two-minute warning in the 4th,
    // which belongs to neither side. A play that is not a timeout has no timeout team.
    const Situation timeout = play(QStringLiteral("Timeout"), QStringLiteral("Timeout #2 by NE"));
    EXPECT_EQ(timeout.timeoutTeamID(QStringLiteral("2:00 - 4th"), true), std::nullopt);
    EXPECT_EQ(timeout.timeoutTeamID(QStringLiteral("2:00 - 4th"), false), QStringLiteral("17"));
    EXPECT_EQ(timeout.timeoutTeamID(QStringLiteral("2:00 - 3rd"), true), QStringLiteral("17"));
    EXPECT_EQ(play(QStringLiteral("Rush")).timeoutTeamID(QStringLiteral("9:00 - 1st"), false), std::nullopt);
}
