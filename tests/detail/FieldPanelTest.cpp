/*
 * Tests check how the football field panel is planned from a detail state: which numbered case
 * applies to the current situation, what the possession line reads, which special plays get a
 * banner, and how HeldSpotKeeper decides when a spot is new. Helpers build a KC at BUF game with
 * fixed team ids, plus situations with a spotted ball or a last play. Each plan comes from
 * planFieldPanel on a fresh DetailState, sometimes with a held spot added afterwards. The keeper
 * test feeds a sequence of plans through one keeper, so the order of its calls matters.
 */
#include "FieldPanel.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// These ids match the game's away and home ids, so a situation's possession or last-play team can
// name either side.
const QString kAway = QStringLiteral("12");
const QString kHome = QStringLiteral("2");

// A live game by default, with numeric scores and a mid-quarter detail; the cases override the
// detail and away score to reach the final or fall-through paths.
Game liveGame(std::optional<Situation> situation, const QString &detail = QStringLiteral("4:12 - 3rd Quarter"),
              const QString &away = QStringLiteral("17"), const QString &home = QStringLiteral("20"))
{
    Game g;
    g.id = QStringLiteral("401547665");
    g.awayAbbr = QStringLiteral("KC");
    g.homeAbbr = QStringLiteral("BUF");
    g.awayID = kAway;
    g.homeID = kHome;
    g.awayLogoURL = QStringLiteral("http://logos/kc.png");
    g.homeLogoURL = QStringLiteral("http://logos/buf.png");
    g.detail = detail;
    g.awayScore = away;
    g.homeScore = home;
    g.situation = std::move(situation);
    return g;
}

DetailState state(const Game &g, Sport sport = Sport::nfl)
{
    return DetailState::forTarget(FocusTarget::forGame(g, sport));
}

Situation spotted(const QString &possession, int down, int yte, const QString &text)
{
    Situation s;
    s.possession = possession;
    s.down = down;
    s.endYardsToEndzone = yte;
    s.possessionText = text;
    // The down-and-distance text always reads "2nd & 4", whatever down is passed, so tests can
    // check the text comes through unchanged.
    s.downDistanceText = QStringLiteral("2nd & 4 at ") + text;
    return s;
}

Situation lastPlay(const QString &type, const QString &text, const QString &team = QString())
{
    Situation s;
    s.lastPlayType = type;
    s.lastPlayText = text;
    // The last-play team is left unset when no team is given, so the safety case can test a play
    // without one.
    if (!team.isEmpty())
        s.lastPlayTeamID = team;
    return s;
}

} // namespace

// The expected numbers follow the order in which cases are tried: 1 for a final, 2 for a live
// spot, 3 for a special play, 4 for a held spot, 5 for a field without a spot, and 0 when there is
// nothing to draw. Each case falls through to the next when it does not apply: a final with a
// non-numeric score reaches the held spot. Down 0 or an unknown possession id loses the live spot.
// A kick status note blocks the held spot, but "FG ATTEMPT" does not.
TEST(FieldPanel, ChoosesTheFirstCaseThatApplies)
{
    const Situation spot = spotted(kHome, 2, 35, QStringLiteral("KC 35"));
    Situation kickNote;
    kickNote.statusNote = QStringLiteral("Kickoff");
    Situation fgAbbreviated;
    fgAbbreviated.statusNote = QStringLiteral("FG ATTEMPT");
    Situation noDown = spot;
    noDown.down = 0;
    Situation strangerBall = spot;
    strangerBall.possession = QStringLiteral("99");
    Situation kick = lastPlay(QStringLiteral("Kickoff"), QStringLiteral("B. Kicker kicks 65 yards"));
    kick.possession = kAway;
    struct Case
    {
        const char *name;
        std::optional<Situation> situation;
        QString detail;
        QString awayScore;
        bool held;
        int expected;
        bool neutral;
    };
    const Case cases[] = {
        {"final over the live spot", spot, "Final", "17", false, 1, false},
        {"final without a spot is neutral", std::nullopt, "Final/OT", "17", true, 1, true},
        {"final with a non-numeric score falls through", std::nullopt, "Final", "", true, 4, false},
        {"live spot", spot, "4:12 - 3rd", "17", true, 2, false},
        {"down 0 has no spot", noDown, "4:12 - 3rd", "17", false, 5, true},
        {"a stranger's ball has no spot", strangerBall, "4:12 - 3rd", "17", false, 5, true},
        {"special play", kick, "4:12 - 3rd", "17", true, 3, true},
        {"held spot between plays", Situation{}, "4:12 - 3rd", "17", true, 4, false},
        {"no situation with a held spot", std::nullopt, "4:12 - 3rd", "17", true, 4, false},
        {"a kick note blocks the held spot", kickNote, "4:12 - 3rd", "17", true, 5, true},
        {"FG is not a field goal note", fgAbbreviated, "4:12 - 3rd", "17", true, 4, false},
        {"no situation, nothing held", std::nullopt, "4:12 - 3rd", "17", false, 0, false},
    };
    for (const Case &c : cases) {
        DetailState s = state(liveGame(c.situation, c.detail, c.awayScore));
        // The held spot is added after the state is built and places the ball at KC 40 with the
        // away team, so case 4 can apply even when the live situation is empty.
        if (c.held)
            s.heldSpot = spotted(kAway, 1, 60, QStringLiteral("KC 40"));
        const FieldPanelPlan plan = planFieldPanel(s, Qt::green);
        EXPECT_TRUE(plan.visible) << c.name;
        EXPECT_EQ(plan.fieldCase, c.expected) << c.name;
        // A field is planned exactly when the case is nonzero, and every planned field has a
        // height of 250.
        ASSERT_EQ(plan.field.has_value(), c.expected != 0) << c.name;
        if (plan.field) {
            EXPECT_EQ(plan.field->neutral, c.neutral) << c.name;
            EXPECT_EQ(plan.field->fieldHeight, 250) << c.name;
        }
    }
}

// With no live situation the held spot is drawn as given, labelled as between plays and carrying
// no last play, and the possession line is hidden.
TEST(FieldPanel, HeldSpotFieldCarriesTheCalloutAndLiveLastPlay)
{
    DetailState s = state(liveGame(std::nullopt));
    s.heldSpot = spotted(kAway, 1, 60, QStringLiteral("KC 40"));
    const FieldPanelPlan plan = planFieldPanel(s, Qt::green);
    ASSERT_EQ(plan.fieldCase, 4);
    EXPECT_EQ(plan.field->gapLabel, QStringLiteral("BETWEEN PLAYS"));
    EXPECT_FALSE(plan.field->gapLastPlay);
    EXPECT_EQ(plan.field->situation, *s.heldSpot);
    EXPECT_FALSE(plan.showsPossessionLine());
}

// The possession id is matched to the game's teams, so the home id gives "BUF". An id matching
// neither team leaves the abbreviation empty, and a status note then replaces the
// down-and-distance text.
TEST(FieldPanel, PossessionLineNamesTheTeamWithTheBall)
{
    FieldPanelPlan plan = planFieldPanel(state(liveGame(spotted(kHome, 2, 35, QStringLiteral("KC 35")))), Qt::green);
    EXPECT_EQ(plan.possessionAbbr, QStringLiteral("BUF"));
    EXPECT_EQ(plan.downDistance, QStringLiteral("2nd & 4 at KC 35"));
    Situation note;
    note.possession = QStringLiteral("99");
    note.statusNote = QStringLiteral("TIMEOUT");
    plan = planFieldPanel(state(liveGame(note)), Qt::green);
    EXPECT_EQ(plan.possessionAbbr, QString());
    EXPECT_EQ(plan.downDistance, QStringLiteral("TIMEOUT"));
    // Not drawn outside the football layout.
    EXPECT_FALSE(planFieldPanel(state(liveGame(note), Sport::nba), Qt::green).visible);
}

// A kickoff credits the side without the ball as the kicker. A safety awards the two points to the
// side other than the conceding team, and with no team given there is no banner. A field goal's
// banner is replaced by the status note when one is set.
TEST(FieldPanel, SpecialPlaysAndTheirHeadlines)
{
    const Game g = liveGame(std::nullopt);
    struct Case
    {
        const char *name;
        Situation situation;
        std::optional<QString> banner;
    };
    Situation kickoffByPossession = lastPlay(QStringLiteral("Kickoff"), QStringLiteral("free kick 60 yards"));
    kickoffByPossession.possession = kAway;
    Situation goal = lastPlay(QStringLiteral("Field Goal Good"), QStringLiteral("H. Leg 44 yard field goal is GOOD"));
    Situation goalWithNote = goal;
    goalWithNote.statusNote = QStringLiteral("FIELD GOAL IS GOOD");
    const Case cases[] = {
        // The receiving side has the ball, so the other side kicks.
        {"kickoff by possession", kickoffByPossession, QStringLiteral("BUF FREE KICK TO KC")},
        {"safety conceded by home",
         lastPlay(QStringLiteral("Safety"), QStringLiteral("tackled in the end zone, SAFETY"), kHome),
         QStringLiteral("SAFETY \u00B7 KC 2 PTS")},
        {"safety without a team", lastPlay(QStringLiteral("Safety"), QStringLiteral("SAFETY")), std::nullopt},
        {"field goal", goal, QStringLiteral("FIELD GOAL")},
        {"field goal with a note", goalWithNote, QStringLiteral("FIELD GOAL IS GOOD")},
    };
    for (const Case &c : cases) {
        const auto special = fieldSpecial(c.situation, g);
        EXPECT_EQ(specialBanner(special, c.situation), c.banner) << c.name;
    }
    // With no situation there is no special play at all.
    EXPECT_FALSE(fieldSpecial(std::nullopt, g));
}

// The keeper returns a situation only when its possession text differs from the last one it
// returned, so a change of down alone is not new. A plan with no spot makes it forget the line,
// and the same line is returned again after that gap.
TEST(FieldPanel, HeldSpotFollowsNewPossessionTextsOnly)
{
    HeldSpotKeeper keeper;
    const auto planFor = [](const std::optional<Situation> &situation) {
        return planFieldPanel(state(liveGame(situation)), Qt::green);
    };
    const Situation first = spotted(kHome, 1, 35, QStringLiteral("KC 35"));
    Situation sameLine = first;
    sameLine.down = 2;
    const Situation moved = spotted(kHome, 1, 20, QStringLiteral("KC 20"));
    // Shown first: kept. Same yard line: not replaced. New yard line: replaced.
    EXPECT_EQ(keeper.next(planFor(first)), first);
    EXPECT_FALSE(keeper.next(planFor(sameLine)));
    EXPECT_EQ(keeper.next(planFor(moved)), moved);
    // Off screen between plays, then back at the same line: kept again.
    EXPECT_FALSE(keeper.next(planFor(Situation{})));
    EXPECT_EQ(keeper.next(planFor(moved)), moved);
}
