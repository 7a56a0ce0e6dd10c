/*
 * Registers five football-field snapshot views, each built from hand-made FootballField values for
 * one game. game() fills teams, logos, accent, height, possession and yards to the end zone; the
 * scenario functions then set situation fields, gap labels, special plays or final calls and pair
 * each field with a caption. fieldColumn stacks captions and FootballFieldView widgets on one page
 * and returns it with a readiness test that waits on a timer and on every view's logos. The
 * touchdown view swaps in a scoring field after a delay and waits for its touchdown box.
 */
#include "Config.h"
#include "DarkTheme.h"
#include "FootballFieldView.h"
#include "FootballFinal.h"
#include "Fonts.h"
#include "SnapshotRegistry.h"

#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace orvanta {

namespace {

// The abbreviation is lowercased, so "BUF" and "buf" give the same address.
QString nflLogo(const QString &abbr)
{
    return Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/nfl/500/") + abbr.toLower() +
           QStringLiteral(".png");
}

// College logos are keyed by the id string as given, not by abbreviation.
QString collegeLogo(const QString &id)
{
    return Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/ncaa/500/") + id + QStringLiteral(".png");
}

// none leaves possession unset, so hasPossession and homeHasBall are false for that field.
enum class Ball { away, home, none };

// Buffalo at Kansas City, with the ball `yards` from the end zone it attacks.
FootballField game(const SnapshotContext &context, Ball ball, std::optional<int> yards)
{
    FootballField field;
    field.awayAbbr = QStringLiteral("BUF");
    field.homeAbbr = QStringLiteral("KC");
    field.awayID = QStringLiteral("2");
    field.homeID = QStringLiteral("12");
    field.awayLogo = nflLogo(field.awayAbbr);
    field.homeLogo = nflLogo(field.homeAbbr);
    // The accent comes from the context, so every scenario follows the accent the snapshot run
    // chose.
    field.accent = context.accent.color();
    // Every scenario shares this height, so the stacked fields line up.
    field.fieldHeight = 200;
    // Possession holds the team's ID, the value FootballField compares with homeID and awayID.
    if (ball == Ball::away)
        field.situation.possession = field.awayID;
    else if (ball == Ball::home)
        field.situation.possession = field.homeID;
    // Passed through unchanged, so std::nullopt leaves the field with no end-zone distance.
    field.situation.endYardsToEndzone = yards;
    return field;
}

struct Scenario
{
    // Shown in a label above the field.
    QString caption;
    FootballField field;
};

// Ready once every field has its logos (or gave up on them).
SnapshotView fieldColumn(const QList<Scenario> &scenarios)
{
    auto *page = new QWidget;
    // Held as QPointer so a view deleted before the check reads as null instead of being touched.
    QList<QPointer<FootballFieldView>> views;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 12, 0, 12);
    column->setSpacing(6);
    for (const Scenario &scenario : scenarios) {
        auto *caption = new QLabel(scenario.caption);
        caption->setFont(Fonts::font(12, Fonts::Weight::semibold));
        DarkTheme::setTextColor(caption, DarkTheme::white(0.55));
        caption->setContentsMargins(18, 0, 0, 0);
        // Half the width of an 'x' in the caption's own font.
        caption->setIndent(caption->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2);
        column->addWidget(caption);
        auto *view = new FootballFieldView(scenario.field);
        views << view;
        column->addWidget(view);
        column->addSpacing(8);
    }
    column->addStretch();
    // Logos are asked for at the first painting, which comes after the first check.
    auto painted = std::make_shared<bool>(false);
    // Parented to the page, so the callback is dropped if the page goes first.
    QTimer::singleShot(300, page, [painted] { *painted = true; });
    // Ready only when the flag is set and every view still exists and has stopped loading logos; a
    // deleted view keeps it false, and an empty list waits on the flag alone.
    return {page, [views, painted] {
                return *painted && std::all_of(views.begin(), views.end(),
                                   [](const QPointer<FootballFieldView> &v) { return v && !v->isLoadingLogos(); });
            }};
}

QList<Scenario> liveScenarios(const SnapshotContext &c)
{
    // Away ball midway, with down, distance, down text, clock and last play all set, so every
    // phrase of the summary has something.
    auto midfield = game(c, Ball::away, 50);
    midfield.situation.distance = 10;
    midfield.situation.down = 1;
    midfield.situation.downDistanceText = QStringLiteral("1st & 10 at 50");
    midfield.clock = QStringLiteral("12:41");
    midfield.situation.lastPlayText = QStringLiteral("J.Whitlock pass short right to T.Odom to 50 for 14 yards.");

    // Distance equal to the 3 yards given is the case isGoalToGo tests (distance at least the
    // yards left); isRedZone is set as well.
    auto goalToGo = game(c, Ball::away, 3);
    goalToGo.situation.distance = 3;
    goalToGo.situation.down = 3;
    goalToGo.situation.isRedZone = true;
    goalToGo.situation.lastPlayText = QStringLiteral("D.Ransom up the middle to KC 3 for 2 yards (K.Brandt).");

    // Home ball 98 yards from the end zone it attacks, its own 2 as the caption says.
    auto own2 = game(c, Ball::home, 98);
    own2.situation.distance = 10;
    own2.situation.down = 1;
    own2.situation.lastPlayText = QStringLiteral("L.Pettibone punts 51 yards, fair catch by R.Oakes at KC 2.");

    // 18 yards is within the 20 that bannerText counts as red zone without isRedZone being set.
    auto homeRedZone = game(c, Ball::home, 18);
    homeRedZone.situation.distance = 7;
    homeRedZone.situation.down = 2;

    // Nobody has the ball and no down is set.
    auto nobody = game(c, Ball::none, 35);
    nobody.situation.distance = 10;
    return {{QStringLiteral("Away ball at midfield, 1st & 10"), midfield},
            {QStringLiteral("Away ball, 3rd & goal at the 3"), goalToGo},
            {QStringLiteral("Home ball at its own 2"), own2},
            {QStringLiteral("Home ball, 2nd & 7 at the 18 (red zone)"), homeRedZone},
            {QStringLiteral("No possession"), nobody}};
}

QList<Scenario> stateScenarios(const SnapshotContext &c)
{
    // The gap label outranks the red-zone banner in shownBanner, and gapLastPlay outranks the play
    // text in lastPlay().
    auto gap = game(c, Ball::away, 42);
    gap.situation.distance = 6;
    gap.situation.isRedZone = true;
    gap.gapLabel = QStringLiteral("END OF 1ST QUARTER");
    gap.gapLastPlay = QStringLiteral("End of 1st Quarter");

    // Down 4 is what isFourthDown tests.
    auto fourth = game(c, Ball::home, 36);
    fourth.situation.distance = 2;
    fourth.situation.down = 4;
    fourth.situation.lastPlayText = QStringLiteral("B.Okoro left end to BUF 36 for 1 yard (D.Hollis).");

    // The play carries both a penalty type and an interception in its text; bannerText asks
    // isPenalty before turnoverKind, so the penalty answer decides the banner.
    auto flagTurnover = game(c, Ball::away, 61);
    flagTurnover.situation.distance = 10;
    flagTurnover.situation.lastPlayType = QStringLiteral("Penalty");
    flagTurnover.situation.lastPlayText =
        QStringLiteral("C.Alvarado pass deep left INTERCEPTED by M.Ferrante. PENALTY on BUF-D.Hollis, Defensive Holding.");

    // Only abbreviations and logos change: the IDs stay "2" and "12", so the home side still has
    // the ball.
    auto college = game(c, Ball::home, 27);
    college.awayAbbr = QStringLiteral("MICH");
    college.homeAbbr = QStringLiteral("OSU");
    college.awayLogo = collegeLogo(QStringLiteral("130"));
    college.homeLogo = collegeLogo(QStringLiteral("194"));
    college.isCollege = true;
    college.situation.distance = 4;
    college.situation.down = 2;
    college.situation.lastPlayType = QStringLiteral("Fumble Recovery (Opponent)");
    college.situation.lastPlayText = QStringLiteral("Fumble by D.Edwards recovered by OSU at MICH 27.");

    // Neutral with a gap label: ballSpot gives 50 and windowSpan 40, and the summary reads the
    // label followed by ". Ball not yet spotted."
    auto neutral = game(c, Ball::away, 12);
    neutral.neutral = true;
    neutral.gapLabel = QStringLiteral("TIMEOUT KC");
    return {{QStringLiteral("Gap label over a red-zone state, lines dimmed"), gap},
            {QStringLiteral("4th & 2, home ball"), fourth},
            {QStringLiteral("Penalty on an interception"), flagTurnover},
            {QStringLiteral("College hashes, fumble recovered"), college},
            {QStringLiteral("Neutral field with a gap label"), neutral}};
}

QList<Scenario> specialScenarios(const SnapshotContext &c)
{
    auto good = game(c, Ball::away, 30);
    // A special play makes windowSpan 40 and lets ballSpot come from the play.
    good.special = FieldGoalPlay{true, 47, 37.0};
    good.situation.lastPlayType = QStringLiteral("Field Goal Good");
    good.situation.lastPlayText = QStringLiteral("G.Lindvall 47 yard field goal is GOOD, Center-P.Quarles.");

    auto noGood = game(c, Ball::home, 36);
    noGood.special = FieldGoalPlay{false, 54, 44.0};
    noGood.situation.lastPlayType = QStringLiteral("Penalty");
    noGood.situation.lastPlayText = QStringLiteral("E.Strand 54 yard field goal is No Good, Wide Right. PENALTY declined.");

    auto unspotted = game(c, Ball::home, 36);
    // Only the outcome is given; distance and spot are left empty.
    unspotted.special = FieldGoalPlay{true, std::nullopt, std::nullopt};

    auto kickRight = game(c, Ball::away, 35);
    // The lowercase "buf" still matches the away "BUF" in kicksRight, which upper-cases both
    // sides, so this kick goes right.
    kickRight.special = KickoffPlay{QStringLiteral("buf"), kickRight.awayLogo, QStringLiteral("KC"),
                                    kickRight.homeLogo, false};

    // No yards given; the kicker is home, not away, so kicksRight is false.
    auto freeKickLeft = game(c, Ball::home, std::nullopt);
    freeKickLeft.special = KickoffPlay{QStringLiteral("KC"), freeKickLeft.homeLogo, QStringLiteral("BUF"),
                                       freeKickLeft.awayLogo, true};
    return {{QStringLiteral("Field goal good, away kicker"), good},
            {QStringLiteral("Field goal no good with a flag, home kicker"), noGood},
            {QStringLiteral("Field goal without a spot or distance"), unspotted},
            {QStringLiteral("Kickoff by the away team (to the right)"), kickRight},
            {QStringLiteral("Free kick by the home team (to the left)"), freeKickLeft}};
}

QList<Scenario> endScenarios(const SnapshotContext &c)
{
    // A safety puts the ball at 100 with span 40: around gives hi 112.8, capped at 110, so the
    // window is 70..110.
    auto safetyAway = game(c, Ball::away, 99);
    safetyAway.special = SafetyPlay{QStringLiteral("KC"), safetyAway.homeLogo, QStringLiteral("BUF"),
                                    safetyAway.awayLogo};
    auto safetyHome = game(c, Ball::home, 99);
    safetyHome.special = SafetyPlay{QStringLiteral("BUF"), safetyHome.awayLogo, QStringLiteral("KC"),
                                    safetyHome.homeLogo};

    // A final call makes touchdownInfo empty and the summary start with "Final.".
    auto win = game(c, Ball::home, 20);
    win.finalCall = FootballFinal::make(QStringLiteral("24"), QStringLiteral("27"), win.awayAbbr, win.homeAbbr,
                                        win.awayLogo, win.homeLogo);
    // A tie with nobody in possession.
    auto tie = game(c, Ball::none, 50);
    tie.finalCall = FootballFinal::make(QStringLiteral("20"), QStringLiteral("20"), tie.awayAbbr, tie.homeAbbr,
                                        tie.awayLogo, tie.homeLogo);
    // The final's college names and logos are passed directly; the field's own teams stay BUF and
    // KC and isCollege stays false.
    auto college = game(c, Ball::away, 50);
    college.finalCall = FootballFinal::make(QStringLiteral("13"), QStringLiteral("42"), QStringLiteral("MICH"),
                                            QStringLiteral("OSU"), collegeLogo(QStringLiteral("130")),
                                            collegeLogo(QStringLiteral("194")));
    return {{QStringLiteral("Safety scored by the home team"), safetyAway},
            {QStringLiteral("Safety scored by the away team"), safetyHome},
            {QStringLiteral("Final: professional winner with its chant"), win},
            {QStringLiteral("Final: tie"), tie},
            {QStringLiteral("Final: college winner"), college}};
}

} // namespace

// Each registration builds fresh scenarios from its context when the snapshot is made.
ORVANTA_SNAPSHOT_VIEW(footballFieldLive, "football-field-live",
                      "Football field: midfield, goal to go at the 3, own 2, home red zone, no possession "
                      "(try --size 900x1400, and --accent vice for the neon turf)",
                      [](const SnapshotContext &c) { return fieldColumn(liveScenarios(c)); });

ORVANTA_SNAPSHOT_VIEW(footballFieldStates, "football-field-states",
                      "Football field: gap label, 4th down, penalty with a turnover, college hashes, neutral field",
                      [](const SnapshotContext &c) { return fieldColumn(stateScenarios(c)); });

ORVANTA_SNAPSHOT_VIEW(footballFieldSpecials, "football-field-specials",
                      "Football field: field goals good, no good and unspotted, kickoff to the right, free kick to the "
                      "left",
                      [](const SnapshotContext &c) { return fieldColumn(specialScenarios(c)); });

ORVANTA_SNAPSHOT_VIEW(footballFieldEnd, "football-field-end",
                      "Football field: safeties both ways, final calls for a professional win, a tie and a college win",
                      [](const SnapshotContext &c) { return fieldColumn(endScenarios(c)); });

ORVANTA_SNAPSHOT_VIEW(footballFieldTouchdown, "football-field-touchdown",
                      "Football field: the touchdown box a moment after a touchdown arrives",
                      [](const SnapshotContext &c) {
                          // Home ball at the 3 before the score, so the view first shows a
                          // goal-line drive with no touchdown.
                          auto before = game(c, Ball::home, 3);
                          before.situation.distance = 3;
                          before.situation.down = 2;
                          before.situation.lastPlayText = QStringLiteral("B.Okoro left guard to BUF 3 for 4 yards.");
                          auto *view = new FootballFieldView(before);
                          // A copy with a touchdown play type, which touchdownInfo looks for,
                          // credited to the home ID so the box names the home side.
                          auto scored = before;
                          scored.situation.lastPlayType = QStringLiteral("Rushing Touchdown");
                          scored.situation.lastPlayText =
                              QStringLiteral("B.Okoro 3 yd run (E.Strand kick is good).");
                          scored.situation.lastPlayTeamID = scored.homeID;
                          // The view is the timer's context, so the swap is dropped if the view is
                          // gone; the field is captured by value.
                          QTimer::singleShot(200, view, [view, scored] { view->setField(scored); });
                          // Taken once the box has popped in and settled.
                          auto settled = std::make_shared<bool>(false);
                          // 900 ms after start, 700 after the swap, for the box to pop in and
                          // settle.
                          QTimer::singleShot(900, view, [settled] { *settled = true; });
                          QPointer<FootballFieldView> watched(view);
                          // Also requires the box to be visible, so a field that never shows one
                          // never becomes ready.
                          return SnapshotView{view, [watched, settled] {
                                                  return *settled && watched && watched->isTouchdownVisible() &&
                                                         !watched->isLoadingLogos();
                                              }};
                      });

} // namespace orvanta
