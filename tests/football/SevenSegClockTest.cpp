#include "SevenSegClock.h"

#include "PaintCounter.h"

#include <QApplication>
#include <QHash>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

TEST(SevenSegClock, ClockTextTakesTheFirstWordWhenItIsAClock)
{
    struct Case
    {
        const char *status;
        std::optional<QString> clock;
    };
    const Case cases[] = {
        {"12:34 - 3rd", QStringLiteral("12:34")},
        {"0:07 - 4th", QStringLiteral("0:07")},
        {"15:00", QStringLiteral("15:00")},
        {"  99:59  OT", QStringLiteral("99:59")},
        {"Halftime", std::nullopt},
        {"End of 3rd", std::nullopt},
        {"Final", std::nullopt},
        {"1:5 - 2nd", std::nullopt},
        {"100:00", std::nullopt},
        {"12:60", std::nullopt},
        {"1:02:03", std::nullopt},
        {"12:3a", std::nullopt},
        {"a2:30", std::nullopt},
        {"", std::nullopt},
        {"4th 2:14", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SevenSegClock::clockText(QString::fromLatin1(c.status)), c.clock) << c.status;
}

TEST(SevenSegClock, SegmentsOfEachDigit)
{
    const auto lit = [](std::initializer_list<int> segments) {
        SegmentSet set{};
        for (const int s : segments)
            set[size_t(s)] = true;
        return set;
    };
    EXPECT_EQ(litSegments(6), lit({0, 2, 3, 4, 5, 6}));  // top bar
    EXPECT_EQ(litSegments(7), lit({0, 1, 2}));           // no upper left
    EXPECT_EQ(litSegments(9), lit({0, 1, 2, 3, 5, 6}));  // bottom bar
    EXPECT_EQ(litSegments(1), lit({1, 2}));
    EXPECT_EQ(litSegments(8), lit({0, 1, 2, 3, 4, 5, 6}));
    for (const std::optional<int> dark : {std::optional<int>(10), std::optional<int>(-1), std::optional<int>()})
        EXPECT_EQ(litSegments(dark), SegmentSet{});
}

TEST(SevenSegClock, WidthsAtTheScoreHeadersHeight)
{
    EXPECT_NEAR(SevenSegDigit::width(34), 19.04, 1e-9);
    EXPECT_NEAR(SevenSegClock::colonWidth(34), 5.44, 1e-9);
    EXPECT_NEAR(SevenSegClock::spacing(34), 2.72, 1e-9);
    EXPECT_NEAR(SevenSegClock::rowWidth(QStringLiteral("12:34"), 34), 92.48, 1e-9);
    // Segments stay inside the digit's box.
    const QRectF box(0, 0, SevenSegDigit::width(34), 34);
    for (int segment = 0; segment < 7; ++segment)
        EXPECT_TRUE(box.contains(SevenSegDigit::segmentRect(segment, 34).adjusted(0.01, 0.01, -0.01, -0.01))) << segment;
}

TEST(SevenSegClock, GlowRisesThenFallsOverTheCycle)
{
    EXPECT_DOUBLE_EQ(SevenSegClock::glowLevel(0), 0);
    EXPECT_NEAR(SevenSegClock::glowLevel(0.325), 0.25, 1e-9);
    EXPECT_NEAR(SevenSegClock::glowLevel(0.65), 1, 1e-9);
    EXPECT_NEAR(SevenSegClock::glowLevel(0.65 + 1.4), 0.25, 1e-9);
    EXPECT_NEAR(SevenSegClock::glowLevel(3.4499), 0, 1e-6);
    EXPECT_NEAR(SevenSegClock::glowLevel(3.45 * 1000 + 0.65), 1, 1e-6);
    EXPECT_NEAR(SevenSegClock::glowLevel(-3.45 + 0.65), 1, 1e-9);
}

// Frames follow the glow's steps: each one shows a new step, none is held
// back past a change once the frame interval is over, and a whole cycle
// takes no more frames than it has changes of step.
TEST(SevenSegClock, FramesComeWhenTheGlowChangesStep)
{
    const auto level = &SevenSegClock::glowStepAt;
    const qint64 cycleStart = 978307200000LL + 3450LL * 1000;
    for (const qint64 offset : {0LL, 37LL, 640LL, 1234LL, 3440LL}) {
        SCOPED_TRACE(offset);
        qint64 at = cycleStart + offset;
        int frames = 0;
        while (at < cycleStart + offset + 3450) {
            const qint64 delay = SevenSegClock::nextFrameDelay(at);
            ASSERT_GE(delay, SevenSegClock::frameIntervalMs);
            EXPECT_NE(level(at + delay), level(at)) << "a frame shows a new step";
            if (delay > SevenSegClock::frameIntervalMs) {
                EXPECT_EQ(level(at + delay - 10), level(at)) << "the change is not held back";
            }
            at += delay;
            ++frames;
        }
        EXPECT_LE(frames, 2 * SevenSegClock::glowSteps + 1);
        EXPECT_GE(frames, SevenSegClock::glowSteps);
    }
}

namespace {

// A container that paints itself, the way the score header lies under the clock.
class Under : public QWidget
{
public:
    Under()
    {
        resize(300, 160);
        clock.move(60, 30);
        clock.resize(clock.sizeHint());
    }
    SevenSegClock clock{QStringLiteral("4:12"), ledRed(), 48, true, this};

protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(12, 14, 18)); }
};

} // namespace

// The pulsing clock's frames repaint the clock alone, at most ten a second,
// and never what lies under it.
TEST(SevenSegClock, APulseFrameRepaintsTheClockAlone)
{
    Under window;
    PaintCounter counter;
    qApp->installEventFilter(&counter);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, 30000));
    // The window settles on the screen (it may be painted again as it is
    // exposed) while the clock shows its first frames.
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window) > 0; }, 30000)) << "the first paint";
    counter.paints.clear();
    ASSERT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window.clock) >= 3; }, 30000));
    ASSERT_TRUE(window.clock.isPulsing());

    counter.paints.clear();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(QTest::qWaitFor([&] { return counter.paints.value(&window.clock) >= 10; }, 30000)) << "the glow moves";
    qApp->removeEventFilter(&counter);
    // A busy machine delivers fewer frames, never more; the frame timer may
    // fire a few per cent early.
    EXPECT_LE(counter.paints.value(&window.clock), clock.elapsed() / (SevenSegClock::frameIntervalMs * 9 / 10) + 1);
    EXPECT_EQ(counter.paints.value(&window), 0) << "the container under the clock is not repainted";
}
