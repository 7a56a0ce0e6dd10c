/*
 * Exercises FootballField's pure logic: where the ball sits, which stretch of yards is shown and
 * where a yard lands on screen. It also covers the banner, the line to gain, the spoken summary,
 * the touchdown headline and the kick direction, all derived from the game situation. Each test
 * builds a field through the local field() helper, adjusts its situation, special-play or
 * final-call members, and compares the results with tables. Away and home are drawn facing
 * opposite ways, so many rows differ only in which side has the ball.
 */
#include "AccentChoice.h"
#include "FootballField.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace orvanta;

namespace {

// Selects whose ID the possession field holds: the home team's, the away team's, or an ID that
// matches neither team.
enum class Ball { home, away, neither };

// Builds a BUF-at-KC field with fixed team IDs and a green accent. Possession is set from the Ball
// choice, and the spot stays empty unless yards are given.
FootballField field(Ball ball, std::optional<int> yardsToEndzone = std::nullopt)
{
    FootballField f;
    f.awayAbbr = QStringLiteral("BUF");
    f.homeAbbr = QStringLiteral("KC");
    f.awayID = QStringLiteral("2");
    f.homeID = QStringLiteral("12");
    f.accent = Qt::green;
    // The neither case uses an ID that no team has, "99", rather than clearing possession; a later
    // test clears possession separately.
    if (ball == Ball::home)
        f.situation.possession = f.homeID;
    else if (ball == Ball::away)
        f.situation.possession = f.awayID;
    else
        f.situation.possession = QStringLiteral("99");
    f.situation.endYardsToEndzone = yardsToEndzone;
    return f;
}

} // namespace

TEST(FootballFieldGeometry, BallSpotWindowAndScreenPosition)
{
    struct Case
    {
        const char *name;
        FootballField input;
        double ballSpot;
        double span;
        double lo;
        double hi;
        double ballFraction; // of the width, from the left
    };
    // Special plays and the neutral flag override the situation's spot. Each of these fields
    // starts at 10 or 30 yards, yet the table expects 50 when neutral, 65 for a kickoff, 80 for a
    // free kick, 100 for a safety and 38 for a field goal that carries its own spot.
    auto neutral = field(Ball::away, 10);
    neutral.neutral = true;
    auto kickoff = field(Ball::away, 10);
    kickoff.special = KickoffPlay{QStringLiteral("BUF"), {}, QStringLiteral("KC"), {}, false};
    auto freeKick = kickoff;
    freeKick.special = KickoffPlay{QStringLiteral("BUF"), {}, QStringLiteral("KC"), {}, true};
    auto safetyAway = field(Ball::away, 10);
    safetyAway.special = SafetyPlay{};
    auto safetyHome = field(Ball::home, 10);
    safetyHome.special = SafetyPlay{};
    auto goalNoSpot = field(Ball::away, 30);
    goalNoSpot.special = FieldGoalPlay{true, 48, std::nullopt};
    auto goalSpot = field(Ball::home, 30);
    goalSpot.special = FieldGoalPlay{true, 48, 38.0};
    auto unknown = field(Ball::away);

    // Near the goal line the window shrinks to 18 yards. At the 3, lo is 3 − 0.68 × 18 = −9.24,
    // but at 0 it is −10 rather than −12.24. Away draws the hi end on the left, so the ball lands
    // at (8.76 − 3) / 18 = 0.32 of the width. Home draws lo on the left, so (75 − 47.8) / 40 =
    // 0.68. The safety rows keep 70 ... 110 and put the ball at 0.25 away and 0.75 home.
    const Case cases[] = {
        {"on the goal line, away", field(Ball::away, 0), 0, 18, -10, 8, 8.0 / 18},
        {"on the goal line, home", field(Ball::home, 0), 0, 18, -10, 8, 10.0 / 18},
        {"at the 3", field(Ball::away, 3), 3, 18, -9.24, 8.76, 0.32},
        {"at the 10", field(Ball::away, 10), 10, 24, -6.32, 17.68, 0.32},
        {"at the 26", field(Ball::away, 26), 26, 40, -1.2, 38.8, 0.32},
        {"own 25, home", field(Ball::home, 75), 75, 40, 47.8, 87.8, 0.68},
        {"at 97", field(Ball::away, 97), 97, 40, 69.8, 109.8, 0.32},
        {"possession of neither team", field(Ball::neither, 40), 40, 40, 12.8, 52.8, 0.32},
        {"no spot in the situation", unknown, 50, 40, 22.8, 62.8, 0.32},
        {"neutral", neutral, 50, 40, 22.8, 62.8, 0.32},
        {"kickoff", kickoff, 65, 40, 37.8, 77.8, 0.32},
        {"free kick", freeKick, 80, 40, 52.8, 92.8, 0.32},
        {"safety, away", safetyAway, 100, 40, 70, 110, 0.25},
        {"safety, home", safetyHome, 100, 40, 70, 110, 0.75},
        {"field goal without a spot", goalNoSpot, 30, 40, 2.8, 42.8, 0.32},
        {"field goal at its spot", goalSpot, 38, 40, 10.8, 50.8, 0.68},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(c.input.ballSpot(), c.ballSpot);
        EXPECT_DOUBLE_EQ(c.input.windowSpan(), c.span);
        const FieldWindow window = c.input.window();
        EXPECT_NEAR(window.lo, c.lo, 1e-9);
        EXPECT_NEAR(window.hi, c.hi, 1e-9);
        // Dividing by the 400-point width compares the drawn position as a fraction of the width,
        // measured from the left.
        EXPECT_NEAR(c.input.screenX(c.input.ballSpot(), 400) / 400, c.ballFraction, 1e-9);
    }
}

TEST(FootballFieldGeometry, PossessionNamingNeitherTeamIsDrawnLikeTheAwayTeam)
{
    auto f = field(Ball::neither);
    f.situation.endYardsToEndzone.reset();
    // The spot text is read as if nobody attacks: "KC 30" is 30 yards out.
    f.situation.possessionText = QStringLiteral("KC 30");
    EXPECT_EQ(f.offenseAbbr(), QString());
    EXPECT_EQ(f.defenseAbbr(), QString());
    EXPECT_FALSE(f.hasPossession());
    EXPECT_DOUBLE_EQ(f.ballSpot(), 30);
    EXPECT_GT(f.screenX(20, 400), f.screenX(30, 400)); // toward the right edge

    // A missing possession behaves like one that names neither team.
    f.situation.possession.reset();
    EXPECT_FALSE(f.hasPossession());
    EXPECT_EQ(f.offenseAbbr(), QString());

    auto home = field(Ball::home, 30);
    EXPECT_EQ(home.offenseAbbr(), QStringLiteral("KC"));
    EXPECT_EQ(home.defenseAbbr(), QStringLiteral("BUF"));
    auto away = field(Ball::away, 30);
    EXPECT_EQ(away.offenseAbbr(), QStringLiteral("BUF"));
    EXPECT_EQ(away.defenseAbbr(), QStringLiteral("KC"));
}

TEST(FootballFieldGeometry, ScreenPositionStaysInsideTheDrawing)
{
    for (const Ball ball : {Ball::home, Ball::away}) {
        const auto f = field(ball, 75); // window 47.8 ... 87.8
        const double before = f.screenX(-10, 400);
        const double beyond = f.screenX(110, 400);
        // Yards outside the window clamp to the two edges. Which edge each one gets depends on the
        // side with the ball, so either pairing passes.
        EXPECT_TRUE((before == 0 && beyond == 400) || (before == 400 && beyond == 0));
        EXPECT_FALSE(f.isVisible(47.7));
        // Visibility allows a little slack below lo: 47.795 counts even though the edge is 47.8,
        // while 47.7 and 87.9 fall outside.
        EXPECT_TRUE(f.isVisible(47.795));
        EXPECT_TRUE(f.isVisible(87.8));
        EXPECT_FALSE(f.isVisible(87.9));
    }
}

TEST(FootballFieldGeometry, VisibleYards)
{
    const auto own25 = field(Ball::away, 75);
    EXPECT_EQ(own25.visibleYards(10), (QList<int>{50, 60, 70, 80}));
    EXPECT_EQ(own25.visibleYards(5), (QList<int>{50, 55, 60, 65, 70, 75, 80, 85}));
    // At the 3 the window is −9.24 ... 8.76, so the only multiple of 10 inside it is 0.
    EXPECT_EQ(field(Ball::away, 3).visibleYards(10), (QList<int>{0}));
    auto safety = field(Ball::home, 3);
    safety.special = SafetyPlay{};
    // A safety's window runs 70 ... 110, yet 100 is the last line listed.
    EXPECT_EQ(safety.visibleYards(10), (QList<int>{70, 80, 90, 100}));
    // A step of zero yields no lines.
    EXPECT_TRUE(own25.visibleYards(0).isEmpty());
}

TEST(FootballFieldGeometry, FieldColourFollowsTheTheme)
{
    struct Case
    {
        const char *raw;
        QColor expected;
    };
    // vice and cosmic map to fixed neon colours, and tieDye and blue map to their AccentChoice
    // colours. "Vice" and an empty string both fall back to lime, so name matching is
    // case-sensitive.
    const Case cases[] = {
        {"vice", QColor::fromRgbF(1.0f, 0.18f, 0.72f)},
        {"cosmic", QColor::fromRgbF(0.62f, 0.34f, 1.0f)},
        {"tieDye", AccentChoice(AccentChoice::tieDye).color()},
        {"blue", AccentChoice(AccentChoice::blue).color()},
        {"Vice", AccentChoice(AccentChoice::lime).color()},
        {"", AccentChoice(AccentChoice::lime).color()},
    };
    for (const Case &c : cases) {
        auto f = field(Ball::away, 40);
        f.fieldAccentRaw = QString::fromLatin1(c.raw);
        EXPECT_EQ(f.fieldColor(), c.expected) << c.raw;
    }
}

TEST(FootballFieldBanner, FirstRuleThatHoldsWins)
{
    struct Case
    {
        const char *name;
        std::optional<int> yards;
        std::optional<int> distance;
        bool isRedZone;
        const char *playType;
        const char *playText;
        std::optional<QString> text;
        QColor fill;
    };
    const QColor accent = Qt::green;
    // Rows show the priority order. A penalty shows FLAG even when the text says intercepted.
    // Turnovers come next, then goal to go, then red zone. Goal to go holds when the distance
    // reaches the end zone, as with 5 and 5 or 10 from the 8. Red zone holds at 20 yards or fewer,
    // when the feed flags it, and also when no distance is known.
    const Case cases[] = {
        {"midfield", 50, 10, false, "", "", std::nullopt, accent},
        {"20 yards out", 20, 10, false, "", "", QStringLiteral("RED ZONE"), markerRed()},
        {"21 yards out", 21, 10, false, "", "", std::nullopt, accent},
        {"21 yards out, feed says red zone", 21, 10, true, "", "", QStringLiteral("RED ZONE"), markerRed()},
        {"third and goal from the 5", 5, 5, false, "", "", QStringLiteral("GOAL TO GO"), goalToGoGold()},
        {"first and 10 from the 8", 8, 10, false, "", "", QStringLiteral("GOAL TO GO"), goalToGoGold()},
        {"no distance", 5, std::nullopt, false, "", "", QStringLiteral("RED ZONE"), markerRed()},
        {"penalty wins over a turnover", 5, 5, false, "Penalty", "intercepted", QStringLiteral("FLAG"),
         markerGold()},
        {"interception", 50, 10, false, "Interception Return", "", QStringLiteral("INTERCEPTION"), markerOrange()},
        {"fumble", 5, 5, false, "Fumble Recovery (Opponent)", "", QStringLiteral("FUMBLE"), markerOrange()},
        {"downs", 40, 2, false, "Turnover on Downs", "on downs", QStringLiteral("TURNOVER ON DOWNS"),
         markerOrange()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = field(Ball::away, c.yards);
        f.situation.distance = c.distance;
        f.situation.isRedZone = c.isRedZone;
        f.situation.lastPlayType = QString::fromLatin1(c.playType);
        f.situation.lastPlayText = QString::fromLatin1(c.playText);
        EXPECT_EQ(f.bannerText(), c.text);
        EXPECT_EQ(f.bannerColor(), c.fill);
        const auto shown = f.shownBanner();
        EXPECT_EQ(shown.has_value(), c.text.has_value());

        // A gap label, even an empty one, stands in for every banner.
        f.gapLabel = QStringLiteral("1ST QUARTER BREAK");
        // The replacing banner carries the label's text and is flagged isGapLabel.
        ASSERT_TRUE(f.shownBanner());
        EXPECT_EQ(f.shownBanner()->text, *f.gapLabel);
        EXPECT_TRUE(f.shownBanner()->isGapLabel);
        f.gapLabel = QString();
        ASSERT_TRUE(f.shownBanner());
        EXPECT_EQ(f.shownBanner()->text, QString());
    }
}

TEST(FootballFieldMarkers, LineToGain)
{
    struct Case
    {
        std::optional<int> yards;
        std::optional<int> distance;
        std::optional<double> line;
    };
    // The line to gain is the spot minus the distance, 40 − 10 = 30. Goal to go, where the
    // distance reaches the goal, gives none, and so does a missing spot or a missing distance.
    const Case cases[] = {
        {40, 10, 30},
        {3, 3, std::nullopt}, // goal to go
        {40, std::nullopt, std::nullopt},
        {std::nullopt, 10, std::nullopt},
    };
    for (const Case &c : cases) {
        auto f = field(Ball::home, c.yards);
        f.situation.distance = c.distance;
        EXPECT_EQ(f.lineToGain(), c.line);
    }
}

TEST(FootballFieldText, AccessibilitySummary)
{
    struct Case
    {
        const char *name;
        FootballField input;
        const char *summary;
    };
    auto redZone = field(Ball::home, 18);
    redZone.clock = QStringLiteral("7:42");
    auto goalToGo = field(Ball::away, 8);
    goalToGo.situation.distance = 10;
    goalToGo.situation.downDistanceText = QStringLiteral("1st & Goal at KC 8");
    goalToGo.situation.lastPlayText = QStringLiteral("J.Whitlock pass short right to T.Odom for 12 yards");
    auto twenty = field(Ball::away, 20);
    auto twentyOne = field(Ball::away, 21);
    auto flagTurnover = field(Ball::neither, 50);
    flagTurnover.situation.lastPlayType = QStringLiteral("Penalty");
    flagTurnover.situation.lastPlayText = QStringLiteral("pass intercepted, penalty on defense");
    auto emptyGap = field(Ball::away, 50);
    emptyGap.gapLastPlay = QString();
    emptyGap.situation.lastPlayText = QStringLiteral("Kick return");
    auto neutralLabel = field(Ball::away, 50);
    neutralLabel.neutral = true;
    neutralLabel.gapLabel = QStringLiteral("TIMEOUT");
    auto neutralBare = field(Ball::away, 50);
    neutralBare.neutral = true;
    auto goal = field(Ball::away, 30);
    goal.special = FieldGoalPlay{false, 52, 34.0};
    auto bareGoal = field(Ball::away, 30);
    bareGoal.special = FieldGoalPlay{};
    auto kick = field(Ball::away, 30);
    kick.special = KickoffPlay{QStringLiteral("KC"), {}, QStringLiteral("BUF"), {}, true};
    auto safety = field(Ball::away, 30);
    safety.special = SafetyPlay{QStringLiteral("KC"), {}, QStringLiteral("BUF"), {}};
    auto final = field(Ball::away, 30);
    final.special = safety.special;
    final.finalCall = FootballFinal{QStringLiteral("SF"), {}, QStringLiteral("49ERS WIN"), std::nullopt};

    // Summary parts join with commas in the order these rows show: ball holder, down text, yards
    // to the end zone, red zone or goal to go, turnover and flag notes, clock, then the last play.
    // When possession names neither team, the holder is dropped. Neutral fields, special plays and
    // a final call switch to short sentences instead. A final wins over a special play, and its
    // headline is title-cased.
    const Case cases[] = {
        {"red zone", redZone, "KC ball, 18 yards to the end zone, red zone, 7:42 on the clock"},
        {"goal to go", goalToGo,
         "BUF ball, 1st & Goal at KC 8, 8 yards to the end zone, goal to go, Last play: J.Whitlock pass short right to "
         "T.Odom for 12 yards"},
        {"20 yards", twenty, "BUF ball, 20 yards to the end zone, red zone"},
        {"21 yards", twentyOne, "BUF ball, 21 yards to the end zone"},
        {"flag and turnover", flagTurnover,
         "50 yards to the end zone, interception, penalty flag on the play, Last play: pass intercepted, penalty on "
         "defense"},
        {"empty gap last play", emptyGap, "BUF ball, 50 yards to the end zone"},
        {"neutral with label", neutralLabel, "TIMEOUT. Ball not yet spotted."},
        {"neutral", neutralBare, "Between plays."},
        {"field goal", goal, "52 yard field goal. No good."},
        {"bare field goal", bareGoal, "field goal."},
        {"free kick", kick, "Free kick. KC kicking to BUF."},
        {"safety", safety, "Safety. Two points KC, BUF tackled in their own endzone."},
        {"final wins over special", final, "Final. 49ers Win."},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.input.accessibilitySummary(), QString::fromUtf8(c.summary)) << c.name;
    // A gapLastPlay that is set but empty takes the place of the situation's last play, so
    // lastPlay() is empty too.
    EXPECT_EQ(emptyGap.lastPlay(), QString());
}

TEST(FootballFieldTouchdown, InfoAndFlashKey)
{
    struct Case
    {
        const char *name;
        std::optional<QString> type;
        std::optional<QString> text;
        std::optional<QString> scorer;
        bool final;
        std::optional<TouchdownInfo> info;
        const char *key;
    };
    const QString kcLogo = QStringLiteral("http://x/kc.png");
    const QString bufLogo = QStringLiteral("http://x/buf.png");
    const QString run = QStringLiteral("B.Okoro 3 yd run (E.Strand kick)");
    // When the scorer ID matches a team, the headline adds that team's nickname and carries its
    // logo and abbreviation; otherwise it is plain TOUCHDOWN. The flash key is the play text. It
    // is "td" when the text is absent and empty when the text is an empty string. Nullified plays,
    // no-play calls, a final call and non-scoring plays give no info and an empty key.
    const Case cases[] = {
        {"home scores", QStringLiteral("Rushing Touchdown"), run, QStringLiteral("12"), false,
         TouchdownInfo{QStringLiteral("TOUCHDOWN CHIEFS"), kcLogo, QStringLiteral("KC")}, "B.Okoro 3 yd run (E.Strand kick)"},
        {"away scores", QStringLiteral("Passing Touchdown"), QStringLiteral("pass for a TOUCHDOWN"),
         QStringLiteral("2"), false, TouchdownInfo{QStringLiteral("TOUCHDOWN BILLS"), bufLogo, QStringLiteral("BUF")},
         "pass for a TOUCHDOWN"},
        {"scorer names neither team", QStringLiteral("Rushing Touchdown"), run, QStringLiteral("77"), false,
         TouchdownInfo{QStringLiteral("TOUCHDOWN"), {}, {}}, "B.Okoro 3 yd run (E.Strand kick)"},
        {"no scorer", QStringLiteral("Rushing Touchdown"), run, std::nullopt, false,
         TouchdownInfo{QStringLiteral("TOUCHDOWN"), {}, {}}, "B.Okoro 3 yd run (E.Strand kick)"},
        {"only the type says so", QStringLiteral("Rushing Touchdown"), std::nullopt, QStringLiteral("12"), false,
         TouchdownInfo{QStringLiteral("TOUCHDOWN CHIEFS"), kcLogo, QStringLiteral("KC")}, "td"},
        {"empty play text", QStringLiteral("Rushing Touchdown"), QString(), QStringLiteral("12"), false,
         TouchdownInfo{QStringLiteral("TOUCHDOWN CHIEFS"), kcLogo, QStringLiteral("KC")}, ""},
        {"nullified", QStringLiteral("Penalty"), QStringLiteral("Touchdown NULLIFIED by holding"),
         QStringLiteral("12"), false, std::nullopt, ""},
        {"no play", QStringLiteral("Penalty"), QStringLiteral("TOUCHDOWN, No Play."), QStringLiteral("12"), false,
         std::nullopt, ""},
        {"after the final", QStringLiteral("Rushing Touchdown"), run, QStringLiteral("12"), true, std::nullopt, ""},
        {"not a touchdown", QStringLiteral("Rush"), QStringLiteral("B.Okoro 3 yd run"), QStringLiteral("12"), false,
         std::nullopt, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto f = field(Ball::home, 3);
        f.homeLogo = kcLogo;
        f.awayLogo = bufLogo;
        f.situation.lastPlayType = c.type;
        f.situation.lastPlayText = c.text;
        f.situation.lastPlayTeamID = c.scorer;
        if (c.final)
            f.finalCall = FootballFinal{QStringLiteral("KC"), kcLogo, QStringLiteral("CHIEFS WIN"), std::nullopt};
        EXPECT_EQ(f.touchdownInfo(), c.info);
        EXPECT_EQ(f.touchdownFlashKey(), QString::fromUtf8(c.key));
    }
}

TEST(FootballFieldTouchdown, NicknameIgnoresCaseAndCollegeTeamsKeepTheirAbbreviation)
{
    auto f = field(Ball::home, 3);
    f.homeAbbr = QStringLiteral("sf");
    f.situation.lastPlayType = QStringLiteral("Passing Touchdown");
    f.situation.lastPlayTeamID = f.homeID;
    // The nickname lookup ignores case, so "sf" still finds the 49ers.
    EXPECT_EQ(f.touchdownInfo()->headline, QStringLiteral("TOUCHDOWN 49ERS"));
    f.homeAbbr = QStringLiteral("osu");
    // An abbreviation with no nickname, such as a college team's, is used uppercased.
    EXPECT_EQ(f.touchdownInfo()->headline, QStringLiteral("TOUCHDOWN OSU"));
}

TEST(FootballFieldKickoff, KickDirectionComesFromTheKicker)
{
    const QString away = QStringLiteral("BUF");
    const auto kickBy = [](const char *abbr) {
        KickoffPlay kick;
        kick.kickAbbr = QString::fromLatin1(abbr);
        return kick;
    };
    // The kicker's abbreviation is compared with the away abbreviation, ignoring case. A match
    // gives true; any other abbreviation, known or not, gives false.
    EXPECT_TRUE(FootballField::kicksRight(kickBy("buf"), away));
    EXPECT_FALSE(FootballField::kicksRight(kickBy("KC"), away));
    EXPECT_FALSE(FootballField::kicksRight(kickBy("XYZ"), away));
}
