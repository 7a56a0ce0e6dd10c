/*
 * Tests the pregame matchup block of a scheduled game, in two layers. The first is the pure
 * helpers that parse the spread, decide which parts appear and in what order, and pick coach
 * headings. The second is the widgets that draw those parts and turn clicks into controller state.
 * Each test builds a DetailState from a FocusTarget for an upcoming game, fills its pre, coaches
 * and line-up fields, and checks either a helper's result or a section after setState. Widget
 * tests size the section from its sizeHint before clicking, because card and chip rectangles are
 * only read from the laid-out section.
 */
#include "DetailController.h"
#include "InjuryLeadersSection.h"
#include "LinesSeriesSection.h"
#include "MatchupTexts.h"
#include "PregameSection.h"
#include "TextRecorder.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds an upcoming game with a fixed event id and the given abbreviations; every other field
// keeps its default.
UpcomingGame upcoming(const QString &away, const QString &home)
{
    UpcomingGame g;
    g.id = QStringLiteral("401772610");
    g.awayAbbr = away;
    g.homeAbbr = home;
    return g;
}

// A state for a scheduled game, KC at DEN in the NFL unless told otherwise; each test then adds
// only the data it checks.
DetailState scheduled(const QString &away = QStringLiteral("KC"), const QString &home = QStringLiteral("DEN"),
                      Sport sport = Sport::nfl)
{
    return DetailState::forTarget(FocusTarget::forUpcoming(upcoming(away, home), sport));
}

// Title and record stay unset unless passed, which lets the heading cases tell a missing title
// from an empty one.
GameCoach coach(const char *slug, const char *name, std::optional<QString> title = std::nullopt,
                std::optional<QString> record = std::nullopt)
{
    GameCoach c;
    c.slug = QString::fromUtf8(slug);
    c.name = QString::fromUtf8(name);
    c.title = std::move(title);
    c.record = std::move(record);
    return c;
}

// Every injury made here has the status Out; only the team key and the name vary between cases.
InjuryItem injury(const char *team, const char *name)
{
    InjuryItem item;
    item.teamAbbr = QString::fromUtf8(team);
    item.name = QString::fromUtf8(name);
    item.status = QStringLiteral("Out");
    return item;
}

LeaderItem leader(const char *name)
{
    LeaderItem item;
    item.name = QString::fromUtf8(name);
    item.category = QStringLiteral("Pass");
    return item;
}

// Collects the row names in display order, so a whole row list compares as one string list.
QStringList names(const QList<TeamListSection::Row> &rows)
{
    QStringList out;
    for (const auto &row : rows)
        out << row.name;
    return out;
}

} // namespace

TEST(SpreadLine, NamedTeamGivesTheMinusSideWhateverSignIsWritten)
{
    // Each case is a raw spread text and the texts expected for the away and home sides; an empty
    // pair means spreadLine yields nothing for that input.
    struct Case
    {
        const char *spread;
        const char *away;
        const char *home;
    };
    // The named team always gets the minus side, whatever sign is written: "KC +3.5" gives KC -3.5
    // and DEN +3.5. The name matches regardless of case and surrounding spaces. Trailing zeros and
    // a bare dot are dropped, and zero has no sign. Extra words, a tab, an exponent, a non-number,
    // a lone sign or a second dot give nothing. -59.5 passes while -60 and +72.5 give nothing.
    const Case cases[] = {
        {"KC -3.5", "-3.5", "+3.5"},
        {"KC -3", "-3", "+3"},
        {"KC +3.5", "-3.5", "+3.5"},
        {"DEN -7", "+7", "-7"},
        {"kc -2.5", "-2.5", "+2.5"},
        {"  KC   -2.50  ", "-2.5", "+2.5"},
        {"KC -59.5", "-59.5", "+59.5"},
        {"KC 0", "0", "0"},
        {"KC -0.0", "0", "0"},
        {"KC 3.", "-3", "+3"},
        // A team matching neither side: both get the positive value.
        {"NYJ -6", "+6", "+6"},
        {"Kansas City -3", "+3", "+3"},
        {"EVEN", "", ""},
        {" even\t", "", ""},
        {"", "", ""},
        {"KC", "", ""},
        {"KC -3 (-110)", "", ""},
        {"KC -60", "", ""},
        {"KC +72.5", "", ""},
        // A tab does not separate words.
        {"KC\t-3", "", ""},
        {"KC -1e1", "", ""},
        {"KC nan", "", ""},
        {"KC -", "", ""},
        {"KC 3.5.1", "", ""},
    };
    // A fresh state per case keeps one spread from leaking into the next, and the streamed spread
    // text names any failing case.
    for (const Case &c : cases) {
        DetailState s = scheduled();
        s.pre.spread = QString::fromUtf8(c.spread);
        EXPECT_EQ(spreadLine(s, true), QString::fromUtf8(c.away)) << c.spread;
        EXPECT_EQ(spreadLine(s, false), QString::fromUtf8(c.home)) << c.spread;
    }
}

TEST(MatchupParts, LinesNeedATotalOrAMoneylineNotJustASpread)
{
    struct Case
    {
        // lines says whether matchupParts should hold the lines part for that mix of spread, total
        // and moneylines.
        const char *spread;
        const char *total;
        const char *awayML;
        const char *homeML;
        bool lines;
    };
    // A spread alone does not bring the lines part; a total does, and so does either moneyline on
    // its own without the other.
    const Case cases[] = {
        {"KC -1.5", "", "", "", false},
        {"KC -1.5", "44.5", "", "", true},
        {"", "", "-125", "", true},
        {"", "", "", "+105", true},
    };
    for (const Case &c : cases) {
        DetailState s = scheduled();
        s.pre.spread = QString::fromUtf8(c.spread);
        s.pre.overUnder = QString::fromUtf8(c.total);
        s.pre.awayML = QString::fromUtf8(c.awayML);
        s.pre.homeML = QString::fromUtf8(c.homeML);
        EXPECT_EQ(matchupParts(s).contains(MatchupPart::lines), c.lines) << c.spread << c.total << c.awayML;
    }
    // The spread alone still counts as pregame data, so the block stands with its other sections.
    DetailState onlySpread = scheduled();
    onlySpread.pre.spread = QStringLiteral("KC -1.5");
    onlySpread.pre.series = QStringLiteral("KC leads series 1-0");
    EXPECT_TRUE(planSlots(onlySpread).contains(DetailSlot::pregame));
    // Only the series part shows: the spread keeps the pregame slot in the plan but adds no part
    // of its own.
    EXPECT_EQ(matchupParts(onlySpread), QList<MatchupPart>{MatchupPart::series});
}

TEST(MatchupParts, FollowTheBlockOrderAndTheLastGameNeedsThePregameState)
{
    // The data for every part is set in an order unlike the expected one, so the comparison checks
    // matchupParts' own ordering rather than insertion order.
    DetailState s = scheduled();
    s.pre.awayLeaders = {leader("T. Alvarado")};
    s.pre.injuries = {injury("KC", "Rashon Pike")};
    s.coaches.insert(QStringLiteral("KC"), coach("harold-vance-jr", "Harold Vance Jr."));
    s.pre.series = QStringLiteral("KC leads series 1-0");
    s.pre.homeML = QStringLiteral("+105");
    // An empty LastLineup is enough to bring the last-game part while no live game is set.
    s.awayLast = LastLineup{};
    EXPECT_EQ(matchupParts(s), (QList<MatchupPart>{MatchupPart::lastGame, MatchupPart::lines, MatchupPart::series,
                                                   MatchupPart::coaches, MatchupPart::injuries,
                                                   MatchupPart::leaders}));

    // A game under way: its previous line-ups are no longer shown.
    Game live;
    live.id = QStringLiteral("401772610");
    live.detail = QStringLiteral("4:12 - 1st");
    live.situation = Situation{};
    // The live game, with a clock detail and a down, ends the pregame state, and with it the
    // last-game part.
    live.situation->down = 1;
    s.live = live;
    EXPECT_FALSE(matchupParts(s).contains(MatchupPart::lastGame));
}

TEST(PregameLines, MissingTextsShowADashAndTheArrowsOnlyWithATotal)
{
    // With only a total set, both moneylines read as a dash and the over/under arrows show.
    DetailState s = scheduled();
    s.pre.overUnder = QStringLiteral("44.5");
    auto t = PregameLinesSection::texts(s);
    EXPECT_EQ(t.awayML, QStringLiteral("\u2013"));
    EXPECT_TRUE(t.totalSymbol);
    EXPECT_EQ(t.total, QStringLiteral("44.5"));
    EXPECT_EQ(t.homeML, QStringLiteral("\u2013"));

    // Clearing the total hides the arrows and dashes the total. EVEN leaves both spread texts
    // empty rather than dashed.
    s.pre.overUnder.clear();
    s.pre.awayML = QStringLiteral("-125");
    s.pre.spread = QStringLiteral("EVEN");
    t = PregameLinesSection::texts(s);
    EXPECT_FALSE(t.totalSymbol);
    EXPECT_EQ(t.total, QStringLiteral("\u2013"));
    EXPECT_TRUE(t.awaySpread.isEmpty());
    EXPECT_TRUE(t.homeSpread.isEmpty());

    // A spread naming the home team puts the minus on the home side and the plus on the away side.
    s.pre.spread = QStringLiteral("DEN -2.5");
    t = PregameLinesSection::texts(s);
    EXPECT_EQ(t.awaySpread, QStringLiteral("+2.5"));
    EXPECT_EQ(t.homeSpread, QStringLiteral("-2.5"));
}

TEST(HeadCoaches, HeadingPrefersTheAwayTitleAndMissingCoachesAreDashes)
{
    struct Case
    {
        // Each case gives the coach map and expects the heading and which sides found a coach.
        const char *label;
        QHash<QString, GameCoach> coaches;
        QString heading;
        bool away;
        bool home;
    };
    // The state's abbreviations are "kc" and "Den". The keys "KC" and "DEN" find their coaches,
    // but a "kc" key does not. With no coach found the heading is HEAD COACH. Otherwise the away
    // coach's title wins when it is set and non-empty, then the home coach's title, shown
    // upper-cased.
    const Case cases[] = {
        {"neither team's key", {{"NYJ", coach("a", "Al Bee", "Manager")}, {"kc", coach("b", "Bo Cee", "Manager")}},
         "HEAD COACH", false, false},
        {"only home, titled", {{"DEN", coach("glen-whitacre", "Glen Whitacre", "Interim Head Coach")}},
         "INTERIM HEAD COACH", false, true},
        {"away untitled, home titled",
         {{"KC", coach("harold-vance-jr", "Harold Vance Jr.")}, {"DEN", coach("g", "Glen Whitacre", "Manager")}},
         "MANAGER", true, true},
        {"away empty title, home titled",
         {{"KC", coach("h", "Harold Vance Jr.", QString())}, {"DEN", coach("g", "Glen Whitacre", "Manager")}},
         "MANAGER", true, true},
        {"both titled", {{"KC", coach("h", "Harold Vance Jr.", "Head Coach")}, {"DEN", coach("g", "G W", "Manager")}},
         "HEAD COACH", true, true},
    };
    for (const Case &c : cases) {
        // Mixed-case abbreviations exercise the key matching described in the cases.
        DetailState s = scheduled(QStringLiteral("kc"), QStringLiteral("Den"));
        s.coaches = c.coaches;
        const HeadCoaches found = headCoaches(s);
        EXPECT_EQ(found.heading, c.heading) << c.label;
        EXPECT_EQ(found.away.has_value(), c.away) << c.label;
        EXPECT_EQ(found.home.has_value(), c.home) << c.label;
    }
}

TEST(HeadCoaches, CardsOpenTheCoachPageWithTheLeagueCodeAndDashesDoNothing)
{
    // The coach target must carry the league code, "wc" for soccer and "nfl" for the NFL, so the
    // same clicks run once per league.
    for (const auto &[sport, league] : {std::pair{Sport(Sport::soccer), "wc"}, std::pair{Sport(Sport::nfl), "nfl"}}) {
        DetailController controller(FocusTarget::forUpcoming(upcoming("USA", "MEX"), sport));
        HeadCoachesSection section(controller, Qt::green);
        DetailState s = scheduled(QStringLiteral("USA"), QStringLiteral("MEX"), sport);
        // Only the away side has a coach, so the home card is a dash.
        s.coaches.insert(QStringLiteral("USA"), coach("gregor-hale", "Gregor Hale", std::nullopt, QStringLiteral("")));
        section.setState(s);
        // Card rectangles come from the laid-out width, so the section is sized before any click.
        section.resize(700, section.sizeHint().height());

        // Clicking the home dash leaves coachSheet unset. The away card then sets it to the league
        // code, slug and full name.
        QTest::mouseClick(&section, Qt::LeftButton, {}, section.cardRect(false).center().toPoint());
        EXPECT_FALSE(controller.state().coachSheet) << league;
        QTest::mouseClick(&section, Qt::LeftButton, {}, section.cardRect(true).center().toPoint());
        ASSERT_TRUE(controller.state().coachSheet) << league;
        EXPECT_EQ(*controller.state().coachSheet,
                  (CoachTarget{QString::fromLatin1(league), QStringLiteral("gregor-hale"), QStringLiteral("Gregor Hale")}));
    }
}

// The pregame sheet's coach card keeps a generational suffix with the
// surname, as the coach page does.
TEST(HeadCoaches, ACardKeepsTheSurnameWithItsSuffix)
{
    DetailController controller(FocusTarget::forUpcoming(upcoming("KC", "DEN"), Sport::nfl));
    HeadCoachesSection section(controller, Qt::green);
    DetailState s = scheduled();
    // Only the away coach carries a record; neither coach has a title.
    s.coaches.insert(QStringLiteral("KC"), coach("harold-vance-jr", "Harold Vance Jr.", std::nullopt, "71-45"));
    s.coaches.insert(QStringLiteral("DEN"), coach("glen-whitacre", "Glen Whitacre"));
    section.setState(s);
    section.resize(700, section.sizeHint().height());
    // TextRecorder captures the strings the section paints, so the shortened names are checked as
    // drawn rather than through a helper.
    TextRecorder recorder(section.size());
    section.render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);
    QStringList drawn;
    for (const TextRecorder::Text &t : recorder.texts())
        drawn.append(t.text);
    // The first name shortens to an initial while the suffix stays after the surname.
    EXPECT_TRUE(drawn.contains(QStringLiteral("H. Vance Jr."))) << drawn.join(u'|').toStdString();
    EXPECT_TRUE(drawn.contains(QStringLiteral("G. Whitacre"))) << drawn.join(u'|').toStdString();
}

TEST(InjuryReport, ShowsTheHomeTeamWhileTheAwayListIsEmptyAndCountsEachTeam)
{
    struct Case
    {
        // irTeam is the chosen team, 0 away and 1 home. shown is the team the section actually
        // displays, the counts are per team, and rows are the names listed.
        const char *label;
        QList<InjuryItem> injuries;
        int irTeam;
        int shown;
        int awayCount;
        int homeCount;
        QStringList rows;
    };
    // Team keys match regardless of case ("den" counts for DEN), but a full team name matches
    // neither side. With no away injuries the home list shows even when away is chosen. The
    // reverse does not hold: home chosen but empty stays on home with no rows.
    const Case cases[] = {
        {"both teams, away chosen",
         {injury("KC", "Rashon Pike"), injury("DEN", "Eli Mancuso"), injury("KC", "Hollis Brown")}, 0, 0, 2, 1,
         {"Rashon Pike", "Hollis Brown"}},
        {"both teams, home chosen", {injury("KC", "Rashon Pike"), injury("DEN", "Eli Mancuso")}, 1, 1, 1, 1,
         {"Eli Mancuso"}},
        {"only home, away chosen", {injury("DEN", "Eli Mancuso"), injury("den", "Darnell Quaye")}, 0, 1, 0, 2,
         {"Eli Mancuso", "Darnell Quaye"}},
        {"home chosen but empty", {injury("KC", "Rashon Pike")}, 1, 1, 1, 0, {}},
        {"neither team matches", {injury("NYJ", "Al Bee"), injury("Kansas City Chiefs", "Bo Cee")}, 0, 0, 0, 0, {}},
    };
    // One controller serves every case, because each case builds a fresh section and passes its
    // choice through the state's irTeam.
    DetailController controller(FocusTarget::forUpcoming(upcoming("KC", "DEN"), Sport::nfl));
    for (const Case &c : cases) {
        TeamListSection section(TeamListSection::Kind::injuries, controller, Qt::green);
        DetailState s = scheduled();
        s.pre.injuries = c.injuries;
        s.irTeam = c.irTeam;
        section.setState(s);
        EXPECT_EQ(section.shownTeam(), c.shown) << c.label;
        EXPECT_EQ(section.count(true), c.awayCount) << c.label;
        EXPECT_EQ(section.count(false), c.homeCount) << c.label;
        EXPECT_EQ(names(section.rows()), c.rows) << c.label;
    }
}

TEST(TeamLeaders, ShowTheHomeTeamWhileTheAwayTeamHasNone)
{
    DetailController controller(FocusTarget::forUpcoming(upcoming("KC", "DEN"), Sport::nfl));
    TeamListSection section(TeamListSection::Kind::leaders, controller, Qt::green);
    DetailState s = scheduled();
    s.pre.homeLeaders = {leader("J. Corliss")};
    section.setState(s);
    // The away team has no leaders and leadTeam is left as built, yet the home team is shown.
    EXPECT_EQ(section.shownTeam(), 1);
    EXPECT_EQ(names(section.rows()), QStringList{"J. Corliss"});

    s.pre.homeLeaders.clear();
    s.pre.awayLeaders = {leader("T. Alvarado")};
    // With home chosen and its list now empty, the section stays on home with no rows rather than
    // falling back to the away leaders.
    s.leadTeam = 1;
    section.setState(s);
    EXPECT_EQ(section.shownTeam(), 1);
    EXPECT_TRUE(section.rows().isEmpty());
}

TEST(InjuryReport, ChipsSetTheChosenTeam)
{
    DetailController controller(FocusTarget::forUpcoming(upcoming("KC", "DEN"), Sport::nfl));
    TeamListSection section(TeamListSection::Kind::injuries, controller, Qt::green);
    DetailState s = scheduled();
    s.pre.injuries = {injury("DEN", "Eli Mancuso")};
    section.setState(s);
    // The chips are only hit at their laid-out rectangles, so the section is sized first.
    section.resize(700, section.sizeHint().height());

    // The chips write the choice back through the controller: the home chip sets irTeam to 1 and
    // the away chip to 0. The result is read from controller.state(), not from the section.
    QTest::mouseClick(&section, Qt::LeftButton, {}, section.chipRect(false).center().toPoint());
    EXPECT_EQ(controller.state().irTeam, 1);
    QTest::mouseClick(&section, Qt::LeftButton, {}, section.chipRect(true).center().toPoint());
    EXPECT_EQ(controller.state().irTeam, 0);
}

TEST(PregameSection, KeepsOneWidgetPerSectionAsSectionsComeAndGo)
{
    DetailController controller(FocusTarget::forUpcoming(upcoming("KC", "DEN"), Sport::nfl));
    PregameSection block(controller, Qt::green);
    DetailState s = scheduled();
    s.pre.overUnder = QStringLiteral("44.5");
    s.pre.injuries = {injury("KC", "Rashon Pike")};
    block.setState(s);
    // Parts appear in block order, lines before injuries.
    EXPECT_EQ(block.shownParts(), (QList<MatchupPart>{MatchupPart::lines, MatchupPart::injuries}));
    // The lines widget is kept so later steps can check that a refresh hides and reuses it rather
    // than building another.
    DetailSection *lines = block.part(MatchupPart::lines);
    ASSERT_NE(lines, nullptr);

    // A refresh that loses the lines and brings the series, then the lines again.
    DetailState next = s;
    next.pre.overUnder.clear();
    next.pre.series = QStringLiteral("KC leads series 1-0");
    block.setState(next);
    EXPECT_EQ(block.shownParts(), (QList<MatchupPart>{MatchupPart::series, MatchupPart::injuries}));
    EXPECT_TRUE(lines->isHidden());
    // Restoring the first state shows the very same lines widget again and hides the series
    // widget, which stays in the block.
    block.setState(s);
    EXPECT_EQ(block.part(MatchupPart::lines), lines);
    EXPECT_FALSE(lines->isHidden());
    EXPECT_TRUE(block.part(MatchupPart::series)->isHidden());
}
