/*
 * Tests TimelineScheduler, which asks each instance's provider for a timeline of dated entries,
 * shows the latest entry not after the current time and asks again at the reload date the answer
 * gave. The fixture gives it two fake widgets, Alpha and Beta, a clock that returns `now` and a 20
 * ms coalescing delay. Time moves only when advance() changes `now` and calls tick(). Requests are
 * listed per provider in the order they were made, and answer(i, ...) replies to request i. The
 * answer is applied from the event loop, so a test calls settle() before looking at what is shown.
 */
#include "FakeWidgets.h"
#include "TimelineScheduler.h"

#include "BackendTest.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace orvanta::widgetkit;
using namespace std::chrono_literals;

namespace {

// A fixed start, so entry times and reload dates are exact offsets from it.
const QDateTime kStart = QDateTime::fromString(QStringLiteral("2026-12-14T12:00:00Z"), Qt::ISODate);

// One scheduler over two fake widgets, on virtual time that only the test
// moves.
class SchedulerTest : public ::testing::Test
{
protected:
    SchedulerTest()
        : scheduler({fakeWidget(QStringLiteral("Alpha"), alpha), fakeWidget(QStringLiteral("Beta"), beta)})
    {
        // Which entry is due and whether a reload is due are judged against `now`, not the wall
        // clock.
        scheduler.setClock([this] { return now; });
        // Calls to reloadAllTimelines within this delay merge into one reload of each instance, as
        // the burst test shows.
        scheduler.setCoalescingDelay(coalescing);
    }

    static constexpr std::chrono::milliseconds coalescing{20};

    void advance(int seconds)
    {
        now = now.addSecs(seconds);
        // tick() makes the scheduler look at the new time; changing `now` alone is not enough for
        // the checks below.
        scheduler.tick();
    }

    // Lets queued answers arrive.
    static void settle() { QCoreApplication::processEvents(); }

    QList<FakeEntry> entriesEvery30s(int count, const QString &prefix) const
    {
        QList<FakeEntry> entries;
        // Entry i is dated now - 1 + 30 i seconds: from the start, three entries fall at -1, +29
        // and +59 s, labelled prefix1 to prefix3, so the first is already due.
        for (int i = 0; i < count; ++i)
            entries.append(FakeEntry{now.addSecs(-1 + 30 * i), prefix + QString::number(i + 1)});
        return entries;
    }

    // The label of the entry on show, "placeholder" before any timeline has been applied.
    QString shown(const QString &id) const { return shownLabel(scheduler.currentEntry(id)); }

    QDateTime now = kStart;
    std::shared_ptr<FakeProvider> alpha = std::make_shared<FakeProvider>();
    std::shared_ptr<FakeProvider> beta = std::make_shared<FakeProvider>();
    TimelineScheduler scheduler;
};

WidgetInstance instance(const QString &id, const QString &kind, WidgetFamily family = WidgetFamily::systemLarge)
{
    // No configuration and no position.
    return WidgetInstance{id, kind, family, {}, {}};
}

} // namespace

TEST_F(SchedulerTest, ShowsThePlaceholderUntilTheFirstTimelineArrives)
{
    ASSERT_TRUE(scheduler.addInstance(instance(QStringLiteral("a"), QStringLiteral("Alpha"))));
    EXPECT_EQ(shown("a"), QStringLiteral("placeholder"));
    EXPECT_FALSE(scheduler.hasTimeline("a"));
    // Adding an instance makes its first request at once, carrying the instance's family.
    ASSERT_EQ(alpha->requests.size(), 1);
    EXPECT_EQ(alpha->requests[0].context.family, WidgetFamily::systemLarge);
    // The stored configuration is completed with the parameter's default.
    EXPECT_EQ(alpha->requests[0].values.value("color"), QStringLiteral("green"));

    // Reload date at +89 s, after the last entry.
    alpha->answer(0, entriesEvery30s(3, "page"), now.addSecs(89));
    EXPECT_EQ(shown("a"), QStringLiteral("placeholder")) << "answers are applied from the event loop";
    settle();
    EXPECT_EQ(shown("a"), QStringLiteral("page1"));
}

TEST_F(SchedulerTest, RefusesUnknownKindsAndFamiliesTheWidgetDoesNotOffer)
{
    EXPECT_FALSE(scheduler.addInstance(instance("x", "Gamma")));
    EXPECT_FALSE(scheduler.addInstance(instance("y", "Alpha", WidgetFamily::systemSmall)));
    EXPECT_TRUE(scheduler.addInstance(instance("z", "Alpha", WidgetFamily::systemExtraLarge)));
    EXPECT_FALSE(scheduler.addInstance(instance("z", "Beta"))) << "ids are unique";
    EXPECT_EQ(scheduler.instances().size(), 1);
}

TEST_F(SchedulerTest, ShowsTheLatestEntryNotAfterNowAndKeepsTheLastOne)
{
    scheduler.addInstance(instance("a", "Alpha"));
    alpha->answer(0, entriesEvery30s(3, "page"), now.addSecs(89));
    settle();
    QSignalSpy changes(&scheduler, &TimelineScheduler::entryChanged);

    // Entries are at +29 and +59 s: at 28 s page1 stays, at 29 s page2, at 58 s still page2, at 59
    // s page3, and at 79 s page3 is kept since no later entry exists and the reload at 89 s is not
    // reached.
    const struct
    {
        int advanceBy;
        const char *expected;
    } steps[] = {{28, "page1"}, {1, "page2"}, {29, "page2"}, {1, "page3"}, {20, "page3"}};
    for (const auto &step : steps) {
        advance(step.advanceBy);
        EXPECT_EQ(shown("a"), QString::fromLatin1(step.expected)) << "at +" << kStart.secsTo(now) << " s";
    }
    // Two changes: page1 to page2 and page2 to page3.
    EXPECT_EQ(changes.count(), 2) << "a redraw only when the entry changes";
}

TEST_F(SchedulerTest, AsksForANewTimelineAtTheReloadDateOnly)
{
    scheduler.addInstance(instance("a", "Alpha"));
    alpha->answer(0, entriesEvery30s(2, "first"), now.addSecs(60));
    settle();
    // The reload date is taken as answered.
    EXPECT_EQ(scheduler.reloadDate("a"), kStart.addSecs(60));

    advance(59);
    EXPECT_EQ(alpha->requests.size(), 1);
    // At +60 s the reload date is reached and the second request goes out.
    advance(1);
    ASSERT_EQ(alpha->requests.size(), 2);
    // At +90 s that request is still open, so no third is made.
    advance(30);
    EXPECT_EQ(alpha->requests.size(), 2) << "no second request while one is under way";

    // Index 1 answers the second request.
    alpha->answer(1, entriesEvery30s(1, "second"), now.addSecs(600));
    settle();
    EXPECT_EQ(shown("a"), QStringLiteral("second1"));
}

TEST_F(SchedulerTest, AnOverdueReloadRunsAtOnceAfterTheClockJumps)
{
    // A machine that slept through the reload date asks as soon as it wakes.
    scheduler.addInstance(instance("a", "Alpha"));
    alpha->answer(0, entriesEvery30s(1, "old"), now.addSecs(300));
    settle();
    // Three hours past the +300 s reload date, one tick makes exactly one request, not one per
    // missed interval.
    advance(3 * 3600);
    EXPECT_EQ(alpha->requests.size(), 2);
}

TEST_F(SchedulerTest, DropsTheAnswerOfASupersededRequest)
{
    scheduler.addInstance(instance("a", "Alpha"));
    // The configuration change makes request 1 while request 0 is still open; only the newer one's
    // answer may show.
    scheduler.setConfiguration("a", {{"color", "red"}});
    ASSERT_EQ(alpha->requests.size(), 2);

    alpha->answer(1, entriesEvery30s(1, "new"), now.addSecs(600));
    settle();
    alpha->answer(0, entriesEvery30s(1, "old"), now.addSecs(600));
    settle();
    EXPECT_EQ(shown("a"), QStringLiteral("new1"));

    // The same when the old answer comes first: it is never shown.
    scheduler.reloadAllTimelines();
    // reloadAllTimelines waits out the coalescing delay, hence the wait for request index 2.
    ASSERT_TRUE(waitUntil([&] { return alpha->requests.size() == 3; }));
    // This change makes request index 3, which supersedes index 2.
    scheduler.setConfiguration("a", {{"color", "blue"}});
    ASSERT_EQ(alpha->requests.size(), 4);
    QSignalSpy changes(&scheduler, &TimelineScheduler::entryChanged);
    // The superseded answer changes nothing on show and emits no entryChanged.
    alpha->answer(2, entriesEvery30s(1, "stale"), now.addSecs(600));
    settle();
    EXPECT_EQ(shown("a"), QStringLiteral("new1"));
    EXPECT_EQ(changes.count(), 0);
}

TEST_F(SchedulerTest, AConfigurationChangeReloadsThatInstanceAlone)
{
    scheduler.addInstance(instance("a1", "Alpha"));
    scheduler.addInstance(instance("a2", "Alpha"));
    scheduler.addInstance(instance("b", "Beta"));
    ASSERT_EQ(alpha->requests.size(), 2);
    ASSERT_EQ(beta->requests.size(), 1);

    // "ignored" is no parameter of Alpha: only "color" reaches the provider, and only a2 is asked
    // again.
    scheduler.setConfiguration("a2", {{"color", "blue"}, {"ignored", "x"}});
    ASSERT_EQ(alpha->requests.size(), 3);
    EXPECT_EQ(beta->requests.size(), 1);
    EXPECT_EQ(alpha->requests[2].values, (IntentValues{{"color", "blue"}}));
    EXPECT_EQ(scheduler.instance("a2")->configuration.value("color"), QStringLiteral("blue"));
    EXPECT_EQ(scheduler.instance("a1")->configuration.value("color"), QStringLiteral("green"));

    // A value that names no case falls back to the default.
    scheduler.setConfiguration("a1", {{"color", "purple"}});
    // Request index 3 carries the default "green" in place of "purple".
    EXPECT_EQ(alpha->requests[3].values.value("color"), QStringLiteral("green"));
}

TEST_F(SchedulerTest, ABurstOfReloadRequestsReloadsEveryInstanceOnce)
{
    scheduler.addInstance(instance("a", "Alpha"));
    scheduler.addInstance(instance("b", "Beta"));
    // Five calls, all within the coalescing delay.
    for (int i = 0; i < 5; ++i)
        scheduler.reloadAllTimelines();
    // Still only the first request from addInstance.
    EXPECT_EQ(alpha->requests.size(), 1) << "requests wait for the burst to end";
    ASSERT_TRUE(waitUntil([&] { return alpha->requests.size() >= 2 && beta->requests.size() >= 2; }));
    // A reload asked for now is made after any the burst still owed, and
    // whatever it would owe in turn is due before a timer started once it
    // is made.
    scheduler.reloadAllTimelines();
    ASSERT_TRUE(waitUntil([&] { return alpha->requests.size() >= 3 && beta->requests.size() >= 3; }));
    // After 4 × 20 = 80 ms the counts must still be exactly three each, so no further reload came
    // out of the burst.
    EXPECT_TRUE(lookWhenDue(4 * coalescing, [&] { return alpha->requests.size() == 3 && beta->requests.size() == 3; }))
        << alpha->requests.size() << " and " << beta->requests.size();
}

TEST_F(SchedulerTest, KeepsTheLastEntryWhenAProviderNeverAnswers)
{
    // A request left unanswered for 120 s is given up.
    scheduler.setWatchdog(120s);
    scheduler.addInstance(instance("a", "Alpha"));
    alpha->answer(0, entriesEvery30s(1, "kept"), now.addSecs(60));
    settle();
    advance(60);
    ASSERT_EQ(alpha->requests.size(), 2); // this one never answers

    // 119 s after the request it is still awaited.
    advance(119);
    EXPECT_EQ(alpha->requests.size(), 2);
    // At 120 s the request is abandoned, the last entry stays on show and no new request starts at
    // once.
    advance(1);
    EXPECT_EQ(shown("a"), QStringLiteral("kept1"));
    EXPECT_EQ(alpha->requests.size(), 2) << "the next try waits as long again";
    // A further 120 s on, the next try goes out as request index 2.
    advance(120);
    EXPECT_EQ(alpha->requests.size(), 3);

    // The abandoned request's late answer lost to the newer request.
    alpha->answer(1, entriesEvery30s(1, "late"), now.addSecs(600));
    // Request index 1 lost to index 2, so "late" is never shown.
    settle();
    EXPECT_EQ(shown("a"), QStringLiteral("kept1"));
}

TEST_F(SchedulerTest, AnAnswerForARemovedInstanceIsIgnored)
{
    scheduler.addInstance(instance("a", "Alpha"));
    // Removed while its first request is still open.
    scheduler.removeInstance("a");
    alpha->answer(0, entriesEvery30s(1, "gone"), now.addSecs(600));
    settle();
    // An id the scheduler does not hold gives an empty entry.
    EXPECT_TRUE(scheduler.currentEntry("a").isEmpty());
    EXPECT_TRUE(scheduler.instances().isEmpty());
}

TEST_F(SchedulerTest, AReloadDateInThePastWaitsAMinute)
{
    scheduler.addInstance(instance("a", "Alpha"));
    // The answer gives a reload date 10 s in the past.
    alpha->answer(0, entriesEvery30s(1, "x"), now.addSecs(-10));
    settle();
    // A past reload date becomes now + 60 s instead of being due at once.
    EXPECT_EQ(scheduler.reloadDate("a"), kStart.addSecs(60));
}
