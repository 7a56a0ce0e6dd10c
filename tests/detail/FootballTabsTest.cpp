/*
 * Checks how the football statistics section shortens names, decides which lines open a page and
 * maps stored choices to tabs, then drives a live section through its hit areas and keys. The
 * fixture builds a DetailController for a live NFL game and a FootballTabsSection bound to it. It
 * shows the section a copy of the controller's state whose away side holds one passing group: a
 * player line with an id and a team line without one. Clicks and key presses go to the rectangles
 * the section reports in hits(), and each test reads the resulting choice back from the
 * controller's state, not from the section.
 */
#include "DetailController.h"
#include "FootballTabs.h"
#include "TextRecorder.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// The rule the table pins down is the first initial plus the last word, after dropping trailing
// suffixes in any case. A one-word name repeats as both parts, and blank or whitespace-only input
// comes back unchanged.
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
    // Only these five leagues have player pages, and an empty id makes no line clickable in any
    // league.
    for (const Sport sport : Sport::allCases()) {
        const bool hasPages = sport == Sport::nfl || sport == Sport::cfb || sport == Sport::mlb
            || sport == Sport::nba || sport == Sport::nhl;
        EXPECT_EQ(playerLineClickable(QStringLiteral("4420411"), sport), hasPages) << sport.rawValue().toStdString();
        EXPECT_FALSE(playerLineClickable(QString(), sport));
    }
}

TEST(FootballTabFor, UnknownChoicesShowThePlayers)
{
    // Only 0, 1 and 2 have tabs of their own; any other value, negative or past the end, falls
    // back to the players tab.
    EXPECT_EQ(footballTabFor(0), FootballTab::teamStats);
    EXPECT_EQ(footballTabFor(1), FootballTab::players);
    EXPECT_EQ(footballTabFor(2), FootballTab::penalties);
    EXPECT_EQ(footballTabFor(3), FootballTab::players);
    EXPECT_EQ(footballTabFor(-1), FootballTab::players);
}

// Builds a passing row whose four values line up with the group's four headers, with the touchdown
// column left empty; its first value, "17/26", is the one the name-width test must not overlap.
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
    // The fixture's state starts as a copy of the controller's and is changed only here and by
    // each test, so tests can switch sides without the controller seeing it. fbMode 1 puts the
    // players tab up, and setState after the resize lets hits() report rectangles for a 460 px
    // wide section.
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

    // A move carries no held button and a press carries the left one. sendEvent delivers the event
    // synchronously, so its effect on the controller can be checked on the next line.
    void send(QEvent::Type type, QPointF at)
    {
        QMouseEvent event(type, at, section.mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&section, &event);
    }

    // The section keeps the controller it is given, so the controller must be declared, and
    // therefore constructed, before the section.
    DetailController controller;
    FootballTabsSection section;
    DetailState state;
};

TEST_F(FootballTabsWidget, ClickingAPlayerWithAnIdOpensHisPageUnderTheFullName)
{
    // The first line is the player with an id; his page opens under his full name, not the
    // shortened one drawn in the table.
    const auto &lines = section.hits().lines;
    ASSERT_EQ(lines.size(), 2);
    send(QEvent::MouseButtonPress, lines[0].rect.center());
    ASSERT_TRUE(controller.state().playerSheet);
    EXPECT_EQ(*controller.state().playerSheet,
              PlayerTarget::make(Sport::nfl, QStringLiteral("4420411"), QStringLiteral("Grady Whitlock")));
}

TEST_F(FootballTabsWidget, ALineWithoutAnIdTakesNoClickAndKeepsThePointer)
{
    // The team line has no player id, so it gets neither the hand pointer nor a player sheet.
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

    // The hand is set again first so that the check after Leave shows Leave resets it.
    send(QEvent::MouseMove, section.hits().lines[0].rect.center());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&section, &leave);
    EXPECT_NE(section.cursor().shape(), Qt::PointingHandCursor);
}

TEST_F(FootballTabsWidget, TabsAndChipsWriteTheSheetsChoices)
{
    // Chip 1 is the home side, and tab 2 is penalties.
    send(QEvent::MouseButtonPress, section.hits().chips[1].center());
    EXPECT_EQ(controller.state().boxTeam, 1);
    send(QEvent::MouseButtonPress, section.hits().tabs[2].center());
    EXPECT_EQ(controller.state().fbMode, 2);
    send(QEvent::MouseButtonPress, section.hits().tabs[0].center());
    EXPECT_EQ(controller.state().fbMode, 0);
}

TEST_F(FootballTabsWidget, TheHomeSideWithoutTablesKeepsBothChipsAndHasNoLines)
{
    // The fixture's home side has no tables, yet both chips stay so the user can switch back.
    state.boxTeam = 1;
    section.setState(state);
    EXPECT_EQ(section.hits().chips.size(), 2);
    EXPECT_TRUE(section.hits().lines.isEmpty());
    // Clicking where the away side's first line stood opens nothing.
    state.boxTeam = 0;
    section.setState(state);
    // The point is taken from the away layout and used after switching to home, so a stale
    // rectangle must not open a page.
    const QPointF awayLine = section.hits().lines[0].rect.center();
    state.boxTeam = 1;
    section.setState(state);
    send(QEvent::MouseButtonPress, awayLine);
    EXPECT_FALSE(controller.state().playerSheet);
}

TEST_F(FootballTabsWidget, TakesNoRoomWithoutStatistics)
{
    EXPECT_GT(section.heightForWidth(460), 0);
    // A fresh controller state has no statistics groups, so the section asks for no height at all.
    DetailState empty = controller.state();
    section.setState(empty);
    EXPECT_EQ(section.heightForWidth(460), 0);
    // Penalties alone are enough.
    empty.penalties = {GamePenalty{}};
    section.setState(empty);
    EXPECT_GT(section.heightForWidth(460), 0);
}

// A name too long for the room before the first value shrinks to 75 % of
// its size, and only then is cut; it never runs into the value beside it.
TEST_F(FootballTabsWidget, ANameShrinksBeforeItIsCutAndStopsShortOfTheValues)
{
    // Shrunk means drawn below 19 px, and 14 px is the lowest size allowed. At 450 px "G.
    // Whitlock" fits only at the smaller size, while at 470 px it fits at full size.
    const struct
    {
        int width;
        const char *name;
        const char *shown;   // as drawn; nullptr when it must be cut
        bool shrunk;
    } cases[] = {
        {450, "Grady Whitlock", "G. Whitlock", true},
        {470, "Grady Whitlock", "G. Whitlock", false},
        {460, "Tyrell Odom", "T. Odom", false},
        {420, "Bartholomew Featherstonehaugh", nullptr, true},
    };
    for (const auto &c : cases) {
        state.fbAwayPlayers[0].rows = {line(QStringLiteral("1"), QString::fromUtf8(c.name))};
        section.setState(state);
        section.resize(c.width, section.heightForWidth(c.width));
        // The recorder captures each drawn string with its font, position and baseline, so the
        // name and the values can be found in it.
        TextRecorder recorder(section.size());
        section.QWidget::render(&recorder, QPoint(), QRegion(), QWidget::DrawChildren);

        const TextRecorder::Text *name = nullptr;
        // A name is drawn as its initial and a period, so the drawn text is found by that prefix.
        const QString initial = QString::fromUtf8(c.name).left(1) + QStringLiteral(". ");
        for (const TextRecorder::Text &t : recorder.texts()) {
            if (t.text.startsWith(initial))
                name = &t;
        }
        ASSERT_TRUE(name) << c.name;
        if (c.shown)
            EXPECT_EQ(name->text, QString::fromUtf8(c.shown)) << c.width;
        else
            EXPECT_TRUE(name->text.endsWith(QChar(0x2026))) << name->text.toStdString();
        EXPECT_EQ(name->font.pixelSize() < 19, c.shrunk) << c.name << " at " << c.width;
        EXPECT_GE(name->font.pixelSize(), 14) << "never below 75 %";

        // The first value ("17/26") is drawn a character at a time on the
        // same line, to the right of the name.
        qreal firstValue = c.width;
        // Texts to the right on the same baseline, within 6 px, are the row's values; the leftmost
        // of them bounds the name. With no value found, the bound is the section's right edge.
        for (const TextRecorder::Text &t : recorder.texts()) {
            if (t.left() > name->left() && std::abs(t.baseline.y() - name->baseline.y()) < 6 && t.text != name->text)
                firstValue = std::min(firstValue, t.left());
        }
        // At least 6 px must separate the end of the name from the first value.
        EXPECT_LE(name->right() + 6, firstValue) << c.name << " at " << c.width;
    }
}

// The tabs, the team chips and the lines that open a page are buttons to
// the keyboard too: Tab steps through them in reading order and then on,
// Enter, Return or Space presses one, Left and Right choose the tab or team
// beside, and the part the keyboard is on is ringed.
TEST_F(FootballTabsWidget, TheKeyboardSwitchesTabsAndTeamsAndOpensAPlayer)
{
    // A button placed before the section gives Tab a place to start from and a place to land on
    // leaving the section.
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QPushButton(QStringLiteral("before"), &window);
    auto *tabs = new FootballTabsSection(controller, QColor(Qt::green), &window);
    layout->addWidget(before);
    layout->addWidget(tabs);
    // The sheet hands every choice back as a new state.
    QObject::connect(&controller, &DetailController::changed, tabs, [&] {
        state.fbMode = controller.state().fbMode;
        state.boxTeam = controller.state().boxTeam;
        tabs->setState(state);
    });
    // This puts the controller on the players tab, so the first Return visibly changes fbMode.
    controller.setFbMode(state.fbMode);
    window.resize(460, 700);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus(Qt::OtherFocusReason);
    const auto press = [](Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    };

    // The section is grabbed unfocused so that the focus ring shows up as a pixel difference.
    const QImage unfocused = tabs->grab().toImage();
    press(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), tabs);
    EXPECT_NE(tabs->grab().toImage(), unfocused) << "the keyboard's tab is ringed";
    EXPECT_EQ(controller.state().fbMode, 1) << "reaching a tab chooses nothing";
    press(Qt::Key_Return);
    EXPECT_EQ(controller.state().fbMode, 0) << "Return chooses TEAM STATS";
    press(Qt::Key_Right);
    EXPECT_EQ(controller.state().fbMode, 1);
    press(Qt::Key_Right);
    EXPECT_EQ(controller.state().fbMode, 2);
    press(Qt::Key_Right);
    EXPECT_EQ(controller.state().fbMode, 2) << "the last tab stays chosen";
    press(Qt::Key_Left);
    EXPECT_EQ(controller.state().fbMode, 1) << "back to PLAYERS";

    // From PLAYERS on: PENALTIES, the away chip, the home chip.
    for (int i = 0; i < 3; ++i)
        press(Qt::Key_Tab);
    // The section keeps the focus while Tab steps through its own parts.
    EXPECT_EQ(QApplication::focusWidget(), tabs);
    press(Qt::Key_Enter);
    EXPECT_EQ(controller.state().boxTeam, 1) << "Enter chooses the home chip";
    // Shift+Tab steps back from the home chip to the away chip.
    press(Qt::Key_Tab, Qt::ShiftModifier);
    press(Qt::Key_Space);
    EXPECT_EQ(controller.state().boxTeam, 0) << "Space the away chip";
    // Past the home chip, the away side's line with a page.
    press(Qt::Key_Tab);
    press(Qt::Key_Tab);
    EXPECT_FALSE(controller.state().playerSheet);
    press(Qt::Key_Return);
    ASSERT_TRUE(controller.state().playerSheet) << "Return on the line opens the player's page";
    EXPECT_EQ(controller.state().playerSheet->playerID, QStringLiteral("4420411"));

    // The team line has no page: Tab leaves the section.
    press(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), before);
}

} // namespace
