#include "TappableCard.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class Card : public TappableCard
{
public:
    explicit Card(std::function<void()> onTap, QWidget *parent = nullptr) : TappableCard(std::move(onTap), parent)
    {
        setMinimumSize(200, 80);
        resize(200, 80);
        show();
    }
};

} // namespace

TEST(TappableCard, TapsOnALeftPressReleasedInsideTheCard)
{
    struct Case
    {
        const char *name;
        std::optional<Qt::MouseButton> press;
        Qt::MouseButton release;
        QPoint releaseAt;
        int taps;
    };
    const QPoint inside(100, 40);
    const Case cases[] = {
        {"click", Qt::LeftButton, Qt::LeftButton, inside, 1},
        {"dragged out", Qt::LeftButton, Qt::LeftButton, QPoint(260, 40), 0},
        {"right button", Qt::RightButton, Qt::RightButton, inside, 0},
        {"release without a press", std::nullopt, Qt::LeftButton, inside, 0},
    };
    for (const Case &c : cases) {
        int taps = 0;
        Card card([&] { ++taps; });
        if (c.press)
            QTest::mousePress(&card, *c.press, {}, inside);
        QTest::mouseRelease(&card, c.release, {}, c.releaseAt);
        EXPECT_EQ(taps, c.taps) << c.name;
    }
}

// A board may hand the card a new action while the old one runs.
TEST(TappableCard, ActionMayReplaceItselfWhileItRuns)
{
    QString opened;
    Card *target = nullptr;
    const QString game = QStringLiteral("401547417");
    Card card([&, game] {
        target->setOnTap({});
        opened = game;
    });
    target = &card;
    QTest::mouseClick(&card, Qt::LeftButton, {}, QPoint(100, 40));
    EXPECT_EQ(opened, game);
}

// A card is a button to the keyboard as well: Tab reaches it, it rings
// itself while it has the keyboard, and Enter, Return or Space opens it as
// a click does. A card without an action is no stop.
TEST(TappableCard, TheKeyboardReachesShowsAndOpensACard)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    int firstTaps = 0;
    int secondTaps = 0;
    auto *inert = new Card({}, &window);
    auto *first = new Card([&] { ++firstTaps; }, &window);
    auto *second = new Card([&] { ++secondTaps; }, &window);
    for (Card *card : {inert, first, second})
        layout->addWidget(card);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const auto tab = [] {
        QWidget *at = QApplication::focusWidget();
        QTest::keyClick(at ? at : QApplication::activeWindow(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };

    QList<QWidget *> reached;
    for (int i = 0; i < 4; ++i)
        reached << tab();
    EXPECT_TRUE(reached.contains(first));
    EXPECT_TRUE(reached.contains(second));
    EXPECT_FALSE(reached.contains(inert)) << "a card without an action is no stop";

    while (QApplication::focusWidget() != first)
        tab();
    const QImage unfocused = second->grab().toImage();
    ASSERT_EQ(tab(), second);
    EXPECT_NE(second->grab().toImage(), unfocused) << "the card shows that it has the keyboard";

    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
        QTest::keyClick(second, key);
    EXPECT_EQ(secondTaps, 3);
    EXPECT_EQ(firstTaps, 0);
}

// A card the keyboard reaches is scrolled into view; one given the keyboard
// back as its window comes forward again leaves the list where the user
// scrolled it.
TEST(TappableCard, OnlyTheKeyboardScrollsACardIntoView)
{
    QWidget window;
    window.resize(240, 200);
    auto *area = new QScrollArea(&window);
    area->resize(240, 200);
    auto *list = new QWidget;
    auto *layout = new QVBoxLayout(list);
    QList<Card *> cards;
    for (int i = 0; i < 12; ++i) {
        cards << new Card([] {}, list);
        layout->addWidget(cards.last());
    }
    area->setWidget(list);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QScrollBar *bar = area->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);

    cards.last()->setFocus(Qt::TabFocusReason);
    EXPECT_GT(bar->value(), 0) << "Tab brings the last card into view";

    bar->setValue(0);
    cards.last()->clearFocus();
    cards.last()->setFocus(Qt::ActiveWindowFocusReason);
    ASSERT_TRUE(cards.last()->hasFocus());
    EXPECT_EQ(bar->value(), 0);
}
