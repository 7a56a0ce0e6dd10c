/*
 * Tests ToggleAnimation, whose target flips at once while a progress value follows between 0 and
 * 1, and ExpandingPart, which grows from hidden to its content's height and back. Stack lays out a
 * fixed window, a header, the part and a stretch, so the part's position and height can be checked
 * in exact pixels. Timed checks poll with waitUntil, and durations are made ten times longer
 * wherever a test must catch an animation midway.
 */
#include "BackendTest.h"
#include "ToggleAnimation.h"

#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// A header of 20 over a part whose content is 30 + 50 high.
struct Stack
{
    QWidget window;
    ExpandingPart *part = nullptr;

    Stack()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Zero margins and spacing put the part exactly at y 20 and make its open height 30 + 50 =
        // 80.
        layout->setSpacing(0);
        auto *header = new QWidget(&window);
        header->setFixedHeight(20);
        layout->addWidget(header);
        part = new ExpandingPart(&window);
        for (int height : {30, 50}) {
            auto *block = new QWidget(part->content());
            block->setFixedHeight(height);
            part->column()->addWidget(block);
        }
        layout->addWidget(part);
        layout->addStretch(1);
        window.resize(200, 300);
        window.show();
    }
};

} // namespace

TEST(ToggleAnimation, TargetFlipsAtOnceAndProgressFollows)
{
    ToggleAnimation animation;
    QSignalSpy settled(&animation, &ToggleAnimation::settled);
    animation.setOn(true);
    EXPECT_TRUE(animation.isOn());
    // Right after setOn the target is on but progress has not moved yet.
    EXPECT_EQ(animation.progress(), 0.0);
    ASSERT_TRUE(waitUntil([&] { return settled.count() == 1; }));
    EXPECT_EQ(animation.progress(), 1.0);

    // Turned back midway, it runs back from where it stood.
    animation.setDuration(10 * ToggleAnimation::durationMs);
    animation.setOn(false);
    ASSERT_TRUE(waitUntil([&] { return animation.progress() < 1.0; }));
    // Flipped on and off again while running back, it ends at 0 once stopped, not at 1.
    animation.setOn(true);
    animation.setOn(false);
    EXPECT_FALSE(animation.isOn());
    ASSERT_TRUE(waitUntil([&] { return !animation.isRunning(); }));
    EXPECT_EQ(animation.progress(), 0.0);

    // The second argument skips the animation, so progress jumps straight to its end and nothing
    // runs.
    animation.setOn(true, false);
    EXPECT_EQ(animation.progress(), 1.0);
    EXPECT_FALSE(animation.isRunning());
}

TEST(ExpandingPart, GrowsToItsContentAndHidesOnceClosed)
{
    Stack stack;
    ExpandingPart *part = stack.part;
    EXPECT_TRUE(part->isHidden());
    EXPECT_EQ(part->openHeight(200), 80);

    part->setOpen(true);
    EXPECT_TRUE(part->isOpen());
    EXPECT_TRUE(waitUntil([&] { return part->height() == 80 && !part->openness().isRunning(); }));
    EXPECT_EQ(part->y(), 20);
    EXPECT_EQ(part->content()->height(), 80);

    // Content added while open makes the part taller.
    auto *more = new QWidget(part->content());
    more->setFixedHeight(10);
    part->column()->addWidget(more);
    // The new 10 px block makes the content 80 + 10 = 90.
    EXPECT_TRUE(waitUntil([&] { return part->height() == 90; }));

    QSignalSpy closed(part, &ExpandingPart::closed);
    // Slow enough that a busy machine still finds it midway.
    part->setDuration(10 * ToggleAnimation::durationMs);
    part->setOpen(false);
    ASSERT_TRUE(waitUntil([&] { return part->openness().progress() < 1.0; }));
    part->setOpen(true);
    part->setOpen(false);
    EXPECT_TRUE(waitUntil([&] { return part->isHidden(); }));
    // The reversals midway still give a single closed signal, once the part is hidden.
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(part->openness().progress(), 0.0);

    // Opened without animation (a row built open) it is at full height at once.
    part->setOpen(true, false);
    EXPECT_EQ(part->sizeHint().height(), 90);
}
