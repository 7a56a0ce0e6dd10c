#include "DetailController.h"
#include "FootballTabs.h"

#include <QApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

TEST(ShortPlayerName, InitialAndLastNameSkippingSuffixes)
{
    const struct
    {
        const char *name;
        const char *expected;
    } cases[] = {
        {"Grady Whitlock", "G. Whitlock"},
        {"Calvin Brennan Jr.", "C. Brennan"},
        {"Cal Vance sr", "C. Vance"},
        {"Marcus Delray III", "M. Delray"},
        {"  Owen   St. Clair ", "O. Clair"},
        {"Tyrell", "T. Tyrell"},
        {"", ""},
        {"   ", "   "},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FootballTabsSection::shortPlayerName(QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST(PlayerLineClickable, NeedsAnIdAndALeagueWithPlayerPages)
{
    for (const Sport sport : Sport::allCases()) {
        const bool hasPages = sport == Sport::nfl || sport == Sport::cfb || sport == Sport::mlb
            || sport == Sport::nba || sport == Sport::nhl;
        EXPECT_EQ(playerLineClickable(QStringLiteral("4420411"), sport), hasPages) << sport.rawValue().toStdString();
        EXPECT_FALSE(playerLineClickable(QString(), sport));
    }
}

TEST(FootballTabFor, UnknownChoicesShowThePlayers)
{
    EXPECT_EQ(footballTabFor(0), FootballTab::teamStats);
    EXPECT_EQ(footballTabFor(1), FootballTab::players);
    EXPECT_EQ(footballTabFor(2), FootballTab::penalties);
    EXPECT_EQ(footballTabFor(3), FootballTab::players);
    EXPECT_EQ(footballTabFor(-1), FootballTab::players);
}

FBStatLine line(const QString &id, const QString &name)
{
    FBStatLine l;
    l.playerID = id;
    l.name = name;
    l.num = QStringLiteral("17");
    l.cols = {QStringLiteral("17/26"), QStringLiteral("198"), QString(), QStringLiteral("1")};
    return l;
}

class FootballTabsWidget : public testing::Test
{
protected:
    FootballTabsWidget()
        : controller(target())
        , section(controller, QColor(Qt::green))
    {
        state = controller.state();
        FBStatGroup passing;
        passing.title = QStringLiteral("PASSING");
        passing.headers = {QStringLiteral("C/ATT"), QStringLiteral("YDS"), QStringLiteral("TD"), QStringLiteral("INT")};
        passing.rows = {line(QStringLiteral("4420411"), QStringLiteral("Grady Whitlock")),
                        line(QString(), QStringLiteral("Team"))};
        state.fbAwayPlayers = {passing};
        state.fbMode = 1;
        section.resize(460, 600);
        section.setState(state);
    }

    static FocusTarget target()
    {
        Game g;
        g.id = QStringLiteral("401772601");
        g.awayAbbr = QStringLiteral("BUF");
        g.homeAbbr = QStringLiteral("NE");
        g.detail = QStringLiteral("4:12 - 3rd Quarter");
        return FocusTarget::forGame(g, Sport::nfl);
    }

    void send(QEvent::Type type, QPointF at)
    {
        QMouseEvent event(type, at, section.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&section, &event);
    }

    DetailController controller;
    FootballTabsSection section;
    DetailState state;
};

TEST_F(FootballTabsWidget, ClickingAPlayerWithAnIdOpensHisPageUnderTheFullName)
{
    const auto &lines = section.hits().lines;
    ASSERT_EQ(lines.size(), 2);
    send(QEvent::MouseButtonPress, lines[0].rect.center());
    ASSERT_TRUE(controller.state().playerSheet);
    EXPECT_EQ(*controller.state().playerSheet,
              PlayerTarget::make(Sport::nfl, QStringLiteral("4420411"), QStringLiteral("Grady Whitlock")));
}

TEST_F(FootballTabsWidget, ALineWithoutAnIdTakesNoClickAndKeepsThePointer)
{
    const QPointF teamLine = section.hits().lines[1].rect.center();
    send(QEvent::MouseMove, teamLine);
    EXPECT_NE(section.cursor().shape(), Qt::PointingHandCursor);
    send(QEvent::MouseButtonPress, teamLine);
    EXPECT_FALSE(controller.state().playerSheet);
}

TEST_F(FootballTabsWidget, PointerIsAHandOnlyOverAClickableLine)
{
    send(QEvent::MouseMove, section.hits().lines[0].rect.center());
    EXPECT_EQ(section.cursor().shape(), Qt::PointingHandCursor);

    send(QEvent::MouseMove, section.hits().tabs[0].center());
    EXPECT_NE(section.cursor().shape(), Qt::PointingHandCursor);

    send(QEvent::MouseMove, section.hits().lines[0].rect.center());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&section, &leave);
    EXPECT_NE(section.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FootballTabsWidget, TabsAndChipsWriteTheSheetsChoices)
{
    send(QEvent::MouseButtonPress, section.hits().chips[1].center());
    EXPECT_EQ(controller.state().boxTeam, 1);
    send(QEvent::MouseButtonPress, section.hits().tabs[2].center());
    EXPECT_EQ(controller.state().fbMode, 2);
    send(QEvent::MouseButtonPress, section.hits().tabs[0].center());
    EXPECT_EQ(controller.state().fbMode, 0);
}

TEST_F(FootballTabsWidget, TheHomeSideWithoutTablesKeepsBothChipsAndHasNoLines)
{
    state.boxTeam = 1;
    section.setState(state);
    EXPECT_EQ(section.hits().chips.size(), 2);
    EXPECT_TRUE(section.hits().lines.isEmpty());
    // Clicking where the away side's first line stood opens nothing.
    state.boxTeam = 0;
    section.setState(state);
    const QPointF awayLine = section.hits().lines[0].rect.center();
    state.boxTeam = 1;
    section.setState(state);
    send(QEvent::MouseButtonPress, awayLine);
    EXPECT_FALSE(controller.state().playerSheet);
}

TEST_F(FootballTabsWidget, TakesNoRoomWithoutStatistics)
{
    EXPECT_GT(section.heightForWidth(460), 0);
    DetailState empty = controller.state();
    section.setState(empty);
    EXPECT_EQ(section.heightForWidth(460), 0);
    // Penalties alone are enough.
    empty.penalties = {GamePenalty{}};
    section.setState(empty);
    EXPECT_GT(section.heightForWidth(460), 0);
}

} // namespace
