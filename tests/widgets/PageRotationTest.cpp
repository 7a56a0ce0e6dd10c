/*
 * Tests how the scores widget's page rotation carries on across timeline reloads. First
 * continueRotation is checked alone, given the last rotation record, the last page tap, the page
 * count and now. Then ScoresRotation runs the real bundle in a TimelineScheduler at two sizes on a
 * virtual clock, with 20 live games served on the board. pagesAt only ticks the scheduler.
 * reloadAt asks for a reload through WidgetCenter and waits until both widgets have loaded at the
 * new time. continueRotation counts pages from 0, while the widget entries count them from 1.
 */
#include "Clock.h"
#include "OrvantaEntry.h"
#include "OrvantaWidgetBundle.h"
#include "PageRotation.h"
#include "TimelineScheduler.h"
#include "WidgetCenter.h"
#include "WidgetIntents.h"

#include "BackendTest.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;
using namespace orvanta::widgetkit;

namespace {
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-12-14T18:00:00Z"), Qt::ISODate);
// Compared only as a key: a newer tap carries a larger one, such as kTap + 19'000.
constexpr qint64 kTap = 1'765'735'190'000;  // a tap's stored time, as a key

QDateTime at(int seconds)
{
    return kNow.addSecs(seconds);
}
} // namespace

// Each page lasts 30 seconds. A rotation holds the page count, the page (from 0), when that page
// went up, and the key of the last tap followed (0 for none). A tap holds its page counted from 1,
// its time and its key.
TEST(PageRotation, AReloadGoesOnWithTheRotationWhereItStands)
{
    const struct
    {
        const char *name;
        std::optional<PageRotation> last;
        std::optional<PageTap> tap;
        int pages;
        PageRotation expected;
    } cases[] = {
        {"nothing to go on: the first page, at once", std::nullopt, std::nullopt, 3, {3, 0, at(-1), 0}},
        {"within a page's time: the same page, turning when it would have", PageRotation{3, 1, at(-10), 0},
         std::nullopt, 3, {3, 1, at(-10), 0}},
        {"past its time: the next page, since it turned", PageRotation{3, 1, at(-40), 0}, std::nullopt, 3,
         {3, 2, at(-10), 0}},
        {"from the last page to the first", PageRotation{3, 2, at(-35), 0}, std::nullopt, 3, {3, 0, at(-5), 0}},
        {"several turns while no reload came", PageRotation{3, 0, at(-95), 0}, std::nullopt, 3, {3, 0, at(-5), 0}},
        {"more pages: the same page", PageRotation{3, 1, at(-10), 0}, std::nullopt, 5, {5, 1, at(-10), 0}},
        {"fewer pages, the page still there", PageRotation{5, 1, at(-10), 0}, std::nullopt, 2, {2, 1, at(-10), 0}},
        {"fewer pages, the page gone: the first, for its full time", PageRotation{5, 3, at(-10), 0}, std::nullopt, 2,
         {2, 0, at(-1), 0}},
        {"a rotation long over starts again", PageRotation{3, 1, at(-16 * 60), 0}, std::nullopt, 3,
         {3, 0, at(-1), 0}},
        {"the clock went back: the same page, for its full time", PageRotation{3, 2, at(3600), 0}, std::nullopt, 3,
         {3, 2, at(-1), 0}},
        {"a tap: the tapped page, from the tap", PageRotation{3, 0, at(-10), 0}, PageTap{3, at(-2), kTap}, 3,
         {3, 2, at(-2), kTap}},
        {"a tap already followed keeps its 30 seconds", PageRotation{3, 2, at(-2), kTap}, PageTap{3, at(-2), kTap},
         3, {3, 2, at(-2), kTap}},
        {"a tap already followed, its time up: the rotation goes on", PageRotation{3, 2, at(-32), kTap},
         PageTap{3, at(-32), kTap}, 3, {3, 0, at(-2), kTap}},
        {"a newer tap is followed", PageRotation{3, 2, at(-20), kTap}, PageTap{2, at(-1), kTap + 19'000}, 3,
         {3, 1, at(-1), kTap + 19'000}},
        {"a tap past the last page wraps to the first", PageRotation{3, 2, at(-10), 0}, PageTap{4, at(-2), kTap}, 3,
         {3, 0, at(-2), kTap}},
        {"a tap a minute old has turned twice since", std::nullopt, PageTap{1, at(-65), kTap}, 3,
         {3, 2, at(-5), kTap}},
        {"a tap stored later than now (the clock went back) starts now", std::nullopt, PageTap{2, at(600), kTap}, 3,
         {3, 1, at(-1), kTap}},
        {"that tap, once followed, is not followed again", PageRotation{3, 1, at(-40), kTap},
         PageTap{2, at(600), kTap}, 3, {3, 2, at(-10), kTap}},
        {"a damaged record is no rotation", PageRotation{2, 5, at(-10), 0}, std::nullopt, 3, {3, 0, at(-1), 0}},
    };
    for (const auto &c : cases) {
        // Worked cases: page 1 put up 40 seconds ago turned 10 seconds ago, giving page 2 since
        // -10. Page 0 put up 95 seconds ago has turned three times, 0 to 1 to 2 to 0, with page 0
        // since -5. A fresh start is dated a second before now. A tap 65 seconds old on page 1
        // gives page 0, which turned at -35 and -5, so page 2 since -5. A since or tap time later
        // than now is treated as now.
        const PageRotation next = continueRotation(c.last, c.tap, c.pages, kNow);
        EXPECT_EQ(next.pages, c.expected.pages) << c.name;
        EXPECT_EQ(next.page, c.expected.page) << c.name;
        EXPECT_EQ(next.since, c.expected.since) << c.name;
        EXPECT_EQ(next.tapFollowed, c.expected.tapFollowed) << c.name;
    }
}

namespace {

// One live game in the board's short-key form. Only the "i" value differs, so each of the 20 items
// is a distinct game.
QJsonObject liveItem(int n)
{
    return QJsonObject{{"i", QStringLiteral("n%1").arg(n)}, {"l", "nfl"}, {"s", "in"}, {"aa", "AWY"}, {"ha", "HOM"},
                       {"as", "1"}, {"hs", "2"}, {"d", "1st"}};
}

// The widget host's scheduler with the scores widget placed at two sizes,
// on a clock the test moves.
class ScoresRotation : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Clears the settings stored under the extension's name, so every test starts from the
        // same stored state.
        QSettings(QStringLiteral("Orvanta"), QStringLiteral("OrvantaWidgetExtension")).clear();
        // 20 games live: three pages of 8 at the large size, two of 12 at
        // the extra large one.
        QJsonArray items;
        for (int n = 0; n < 20; ++n)
            items.append(liveItem(n));
        backend().respond("/v1/board",
                          FixtureBackend::Response::json(QJsonDocument(QJsonObject{{"g", items}}).toJson()));
        // The clock is pinned before the instances are added, so the first loads stamp loadedAt
        // with kNow, which waitForLoadsOfNow compares against.
        Clock::setNowForTesting(kNow);
        scheduler.setClock([] { return Clock::now(); });
        scheduler.setCoalescingDelay(std::chrono::milliseconds(1));
        // The app's reload request is routed to this scheduler. TearDown removes the handler
        // because WidgetCenter is shared.
        WidgetCenter::shared().setReloadHandler([this] { scheduler.reloadAllTimelines(); });
        ASSERT_TRUE(scheduler.addInstance(WidgetInstance{"large", "OrvantaWidget", WidgetFamily::systemLarge, {}, {}}));
        ASSERT_TRUE(
            scheduler.addInstance(WidgetInstance{"xl", "OrvantaWidget", WidgetFamily::systemExtraLarge, {}, {}}));
        ASSERT_TRUE(waitForLoadsOfNow());
    }
    void TearDown() override
    {
        WidgetCenter::shared().setReloadHandler({});
        Clock::setNowForTesting(std::nullopt);
        BackendTest::TearDown();
    }

    OrvantaEntry shown(const QString &id) const
    {
        const AnyEntry entry = scheduler.currentEntry(id);
        return entry.as<OrvantaEntry>() ? *entry.as<OrvantaEntry>() : OrvantaEntry();
    }
    // Both widgets show a timeline loaded at the present (virtual) time.
    bool waitForLoadsOfNow()
    {
        const auto loadedNow = [this](const QString &id) {
            // A widget counts as loaded only when its entry was loaded at the virtual now. A
            // reload is thus waited out instead of the earlier timeline being read.
            return scheduler.hasTimeline(id) && shown(id).loadedAt == Clock::now();
        };
        return waitUntil([&] { return loadedNow("large") && loadedNow("xl"); });
    }
    // The app asks for a reload at `seconds`.
    bool reloadAt(int seconds)
    {
        Clock::setNowForTesting(at(seconds));
        WidgetCenter::shared().reloadAllTimelines();
        return waitForLoadsOfNow();
    }
    // The pages on show at `seconds`, with no reload.
    std::pair<int, int> pagesAt(int seconds)
    {
        Clock::setNowForTesting(at(seconds));
        // The scheduler moves to the entry for the new time without a reload, so this shows the
        // pages as they stand.
        scheduler.tick();
        return {shown("large").page, shown("xl").page};
    }

    // The bundle is declared before the scheduler so it is built first; the scheduler is made from
    // the bundle's widgets.
    OrvantaWidgetBundle bundle;
    TimelineScheduler scheduler{bundle.widgets()};
};

} // namespace

TEST_F(ScoresRotation, ReloadsWithinAPagesTimeKeepThePageAndItTurnsOnSchedule)
{
    using Pages = std::pair<int, int>;
    // The first pages went up at -1, so each 30-second page turns at 29, 59 and 89. Large has
    // three pages and extra large two. At 59 large reaches page 3 while extra large wraps to 1,
    // and at 89 large wraps to 1 while extra large shows 2.
    EXPECT_EQ(pagesAt(0), Pages(1, 1));
    for (int seconds : {10, 20, 28}) {
        ASSERT_TRUE(reloadAt(seconds));
        EXPECT_EQ(pagesAt(seconds), Pages(1, 1)) << seconds;
    }
    // The first pages went up a second before the first load.
    EXPECT_EQ(pagesAt(29), Pages(2, 2));
    for (int seconds : {35, 45, 58}) {
        ASSERT_TRUE(reloadAt(seconds));
        EXPECT_EQ(pagesAt(seconds), Pages(2, 2)) << seconds;
    }
    // Each size keeps a rotation of its own: three pages and two.
    EXPECT_EQ(pagesAt(59), Pages(3, 1));
    ASSERT_TRUE(reloadAt(65));
    EXPECT_EQ(pagesAt(65), Pages(3, 1));
    EXPECT_EQ(pagesAt(89), Pages(1, 2));
}

TEST_F(ScoresRotation, ATappedPageKeepsItsFullTimeAcrossReloads)
{
    // At 40, large shows page 2, up since 29.
    ASSERT_TRUE(reloadAt(40));
    ASSERT_EQ(shown("large").page, 2);
    // The page button of the large widget asks for the page after its own.
    Clock::setNowForTesting(at(41));
    const ActionIntentType nextPage = actionIntentType<NextPageIntent>();
    // The tap at 41 asks for page 3. Its 30 seconds then run from 41, so reloads at 50, 60 and 70
    // keep page 3.
    runTask(nextPage.perform(invocation(NextPageIntent(shown("large").page + 1)).values));
    ASSERT_TRUE(waitForLoadsOfNow());
    EXPECT_EQ(shown("large").page, 3);
    for (int seconds : {50, 60, 70}) {
        ASSERT_TRUE(reloadAt(seconds));
        EXPECT_EQ(pagesAt(seconds).first, 3) << seconds;
    }
    EXPECT_EQ(pagesAt(71).first, 1) << "30 seconds after the tap";
    // Once the tap is forgotten, reloads still go on with the rotation.
    ASSERT_TRUE(reloadAt(131));
    // The rotation restarted at page 1 at 71 and turns at 101 and 131, so page 3 shows at 131 and
    // page 1 returns at 161.
    EXPECT_EQ(pagesAt(131).first, 3);
    EXPECT_EQ(pagesAt(161).first, 1);
}
