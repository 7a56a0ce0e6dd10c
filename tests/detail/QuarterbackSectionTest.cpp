/*
 * Tests the starting-quarterback section of a scheduled game's sheet. Its free functions derive
 * the title, stat labels, per-side values, card names and badges, and whether a card can open a
 * player page. Its widget turns a press on a card into the controller's playerSheet. States are
 * built for DEN at KC with either starter optional, so the checks also cover a side with no
 * starter known, which shows dashes and TBD.
 */
#include "QuarterbackSection.h"

#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Stats stay unset when no list is passed; tests that need an empty list, as opposed to a missing
// one, set stats afterwards.
LeagueStarter starter(const QString &id, const QString &name, QList<StarterStat> stats = {})
{
    LeagueStarter s;
    s.id = id;
    s.name = name;
    if (!stats.isEmpty())
        s.stats = stats;
    return s;
}

// Builds the state from a FocusTarget carrying the upcoming game, with its third field left empty,
// then places the two optional starters.
DetailState scheduled(Sport sport, std::optional<LeagueStarter> away, std::optional<LeagueStarter> home)
{
    UpcomingGame game;
    game.id = QStringLiteral("401772610");
    game.awayAbbr = QStringLiteral("DEN");
    game.homeAbbr = QStringLiteral("KC");
    DetailState state = DetailState::forTarget(FocusTarget{game.id, sport, std::nullopt, game});
    state.qbAway = std::move(away);
    state.qbHome = std::move(home);
    return state;
}

// The season line shared by several tests; expected label lists follow its order.
const QList<StarterStat> kSeason{{"CMP%", "67.2"}, {"YDS", "2,845"}, {"TD", "24"}};

} // namespace

TEST(QuarterbackSection, OnlyTheHomeStarterKnown)
{
    LeagueStarter home = starter(QStringLiteral("4423151"), QStringLiteral("Garrett Lindqvist"), kSeason);
    const DetailState state = scheduled(Sport::nfl, std::nullopt, home);
    // Neither starter has a statistics title, so the default heading shows.
    EXPECT_EQ(quarterbackSectionTitle(state), QStringLiteral("STARTING QUARTERBACKS"));
    // The away starter is missing, so the labels come from the home starter's list.
    EXPECT_EQ(quarterbackStatLabels(state), QStringList({"CMP%", "YDS", "TD"}));
    for (const QString &label : quarterbackStatLabels(state))
        EXPECT_EQ(quarterbackStatValue(state.qbAway, label), QStringLiteral("\u2013")) << label.toStdString();
    EXPECT_EQ(quarterbackStatValue(state.qbHome, QStringLiteral("YDS")), QStringLiteral("2,845"));
    // A missing starter shows TBD, cannot open a page and carries no badge.
    EXPECT_EQ(quarterbackCardName(state.qbAway), QStringLiteral("TBD"));
    EXPECT_FALSE(quarterbackCanOpen(state.qbAway, Sport::nfl));
    EXPECT_FALSE(quarterbackBadge(state.qbAway));
}

TEST(QuarterbackSection, LabelsComeFromTheAwayStarterUnlessHeHasNone)
{
    struct Case
    {
        const char *name;
        std::optional<QList<StarterStat>> away;
        QList<StarterStat> home;
        QStringList labels;
        QStringList awayValues;
        QStringList homeValues;
    };
    const QString dash = QStringLiteral("\u2013");
    // Labels come from the away starter's list when it has entries; an empty or missing away list
    // falls back to the home labels. When the lists differ, home values are found by label, so
    // home shows its YDS but a dash for C/ATT.
    const Case cases[] = {
        {"away list empty", QList<StarterStat>{}, kSeason, {"CMP%", "YDS", "TD"}, {dash, dash, dash},
         {"67.2", "2,845", "24"}},
        {"away has no list", std::nullopt, kSeason, {"CMP%", "YDS", "TD"}, {dash, dash, dash},
         {"67.2", "2,845", "24"}},
        {"labels differ: only the away ones", QList<StarterStat>{{"C/ATT", "18-25"}, {"YDS", "245"}}, kSeason,
         {"C/ATT", "YDS"}, {"18-25", "245"}, {dash, "2,845"}},
    };
    for (const Case &c : cases) {
        LeagueStarter away = starter(QStringLiteral("4420685"), QStringLiteral("Rowan Pryce"));
        // stats is assigned after starter() so an empty list stays an empty list rather than being
        // left unset.
        away.stats = c.away;
        const DetailState state = scheduled(Sport::nfl, away, starter(QStringLiteral("1"), QStringLiteral("X"), c.home));
        EXPECT_EQ(quarterbackStatLabels(state), c.labels) << c.name;
        QStringList awayValues;
        QStringList homeValues;
        for (const QString &label : c.labels) {
            awayValues << quarterbackStatValue(state.qbAway, label);
            homeValues << quarterbackStatValue(state.qbHome, label);
        }
        EXPECT_EQ(awayValues, c.awayValues) << c.name;
        EXPECT_EQ(homeValues, c.homeValues) << c.name;
    }
}

TEST(QuarterbackSection, TitleTakesTheFirstStatisticsTitleEvenAnEmptyOne)
{
    LeagueStarter titled = starter(QStringLiteral("1"), QStringLiteral("A"));
    titled.statsTitle = QStringLiteral("Passing leaders");
    LeagueStarter emptyTitle = starter(QStringLiteral("2"), QStringLiteral("B"));
    emptyTitle.statsTitle = QString();
    LeagueStarter untitled = starter(QStringLiteral("3"), QStringLiteral("C"));
    // The first starter with statsTitle set decides, away before home, and it is upper-cased. An
    // away title set but empty therefore gives an empty heading, not the default.
    EXPECT_EQ(quarterbackSectionTitle(scheduled(Sport::cfb, untitled, titled)), QStringLiteral("PASSING LEADERS"));
    EXPECT_EQ(quarterbackSectionTitle(scheduled(Sport::cfb, emptyTitle, titled)), QString());
    EXPECT_EQ(quarterbackSectionTitle(scheduled(Sport::cfb, untitled, untitled)),
              QStringLiteral("STARTING QUARTERBACKS"));
}

TEST(QuarterbackSection, StatusWinsOverSteppingIn)
{
    struct Case
    {
        const char *name;
        std::optional<QString> status;
        std::optional<bool> steppingIn;
        std::optional<QString> text;
        bool orange;
    };
    // A set status wins, even an empty one, and shows upper-cased as the status badge. STEPPING IN
    // shows only when there is no status, and false or unset stepping-in gives no badge at all.
    const Case cases[] = {
        {"both", QStringLiteral("Questionable"), true, QStringLiteral("QUESTIONABLE"), true},
        {"empty status still shows", QString(), true, QString(), true},
        {"stepping in alone", std::nullopt, true, QStringLiteral("STEPPING IN"), false},
        {"not stepping in", std::nullopt, false, std::nullopt, false},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, false},
    };
    for (const Case &c : cases) {
        LeagueStarter s = starter(QStringLiteral("4420959"), QStringLiteral("Dashiell Moss"));
        s.status = c.status;
        s.steppingIn = c.steppingIn;
        const auto badge = quarterbackBadge(s);
        ASSERT_EQ(badge.has_value(), c.text.has_value()) << c.name;
        if (badge) {
            EXPECT_EQ(badge->text, *c.text) << c.name;
            EXPECT_EQ(badge->isStatus, c.orange) << c.name;
        }
    }
}

TEST(QuarterbackSection, OpensOnlyKnownIdsInLeaguesWithPlayerPages)
{
    struct Case
    {
        std::optional<QString> id;
        Sport sport;
        bool opens;
    };
    // A known id opens a page in nfl and nhl but not in mls or cbase; an empty or missing id opens
    // nothing.
    const Case cases[] = {
        {QStringLiteral("4420274"), Sport::nfl, true},  {QStringLiteral("4420274"), Sport::nhl, true},
        {QStringLiteral("4420274"), Sport::mls, false}, {QStringLiteral("4420274"), Sport::cbase, false},
        {QString(), Sport::nfl, false},                 {std::nullopt, Sport::cfb, false},
    };
    for (const Case &c : cases) {
        LeagueStarter s = starter(QString(), QStringLiteral("Tobias Quinlan"));
        s.id = c.id;
        EXPECT_EQ(quarterbackCanOpen(s, c.sport), c.opens) << c.sport.rawValue().toStdString();
    }
    // A side with no starter at all never opens a page.
    EXPECT_FALSE(quarterbackCanOpen(std::nullopt, Sport::nfl));
}

TEST(QuarterbackSection, ACardClickOpensThePlayerPageUnderTheFullName)
{
    LeagueStarter home = starter(QStringLiteral("4421233"), QStringLiteral("Garrett Lindqvist"), kSeason);
    // The short name is set so the check can show that the player page takes the full name
    // instead.
    home.shortName = QStringLiteral("G. Lindqvist");
    const DetailState state = scheduled(Sport::nfl, std::nullopt, home);
    DetailController controller(state.target);
    QuarterbackSection section(controller, Qt::green);
    // The section is sized before its state is set, and card rectangles are read only after both.
    section.resize(700, section.sizeHint().height());
    section.setState(state);

    // Only a press is sent, with no release, so the card must act on the press alone.
    const auto click = [&](bool away) {
        const QPointF at = section.cardRect(away).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, section.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(&section, &press);
    };
    click(true);
    EXPECT_FALSE(controller.state().playerSheet) << "the TBD card opens nothing";
    click(false);
    ASSERT_TRUE(controller.state().playerSheet);
    EXPECT_EQ(*controller.state().playerSheet,
              PlayerTarget::make(Sport::nfl, QStringLiteral("4421233"), QStringLiteral("Garrett Lindqvist")));
}
