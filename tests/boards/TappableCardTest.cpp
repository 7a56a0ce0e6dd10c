#include "TappableCard.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class Card : public TappableCard
{
public:
    explicit Card(std::function<void()> onTap) : TappableCard(std::move(onTap))
    {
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
