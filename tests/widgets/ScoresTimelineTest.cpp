/*
 * Tests how OrvantaProvider::makeTimeline splits a loaded entry into pages for a widget family.
 * Each page is shown for 30 seconds, pages take games first and then scheduled games, and a reload
 * is scheduled after the last entry. The same file checks orvantaEntryDrawsSame, which decides
 * whether a reloaded page looks different, and the grid helpers that lay one page out in columns.
 * Every input is built by `loaded` with ids g1.. for games and u1.. for scheduled games, all dated
 * at kNow. A PageRotation says which page is showing and since when.
 */
#include "OrvantaProvider.h"
#include "ScoresWidgetViews.h"

#include <gtest/gtest.h>

#include <functional>

using namespace orvanta;
using namespace orvanta::widgets;
using widgetkit::WidgetFamily;

namespace {

// A fixed "now", so every expected date can be given as an offset from it.
const QDateTime kNow = QDateTime::fromString(QStringLiteral("2026-12-14T18:00:00Z"), Qt::ISODate);

OrvantaEntry loaded(int games, int upcoming, SportParam param = SportParam::nfl)
{
    OrvantaEntry entry;
    entry.date = kNow;
    entry.param = param;
    for (int i = 0; i < games; ++i)
        entry.games.append(WidgetGame{QStringLiteral("g%1").arg(i + 1), Sport::nfl, {}, {}, {}});
    for (int i = 0; i < upcoming; ++i)
        entry.upcomingGames.append(WidgetUpcomingGame{QStringLiteral("u%1").arg(i + 1), Sport::nfl, {}, {}, {}});
    return entry;
}

QList<int> pagesOf(const widgetkit::Timeline<OrvantaEntry> &timeline)
{
    QList<int> pages;
    for (const OrvantaEntry &entry : timeline.entries)
        pages.append(entry.page);
    return pages;
}

QStringList idsOf(const OrvantaEntry &entry)
{
    QStringList ids;
    for (const auto &game : entry.games)
        ids.append(game.id);
    for (const auto &game : entry.upcomingGames)
        ids.append(game.id);
    return ids;
}

// A rotation that starts now, on the given page (from 0).
PageRotation startingOn(int page, const QDateTime &now = kNow)
{
    // Puts the given page as already showing since one second before `now`. That is why the
    // timelines below start at now - 1.
    return PageRotation{1, page, now.addSecs(-1), 0};
}

} // namespace

TEST(ScoresTimeline, PagesRotateEvery30SecondsAndReloadAfterTheLast)
{
    // Worked counts: a large page holds 8 items, so 5 + 6 gives 2 pages, 100 gives 13 and 200
    // gives 25. An extra-large page holds 12, so 30 gives 3. A medium page holds 4, so 1 + 7 gives
    // 2. The entry counts (10, 24, 13, 24, 24) and the first pages are what makeTimeline yields
    // for these inputs; an empty load is still one page.
    const struct
    {
        const char *name;
        WidgetFamily family;
        int games;
        int upcoming;
        int page;
        int totalPages;
        QList<int> firstPages;
        int entries;
    } cases[] = {
        {"large, live games", WidgetFamily::systemLarge, 5, 6, 0, 2, {1, 2, 1, 2}, 10},
        {"extra large, scheduled only", WidgetFamily::systemExtraLarge, 0, 30, 0, 3, {1, 2, 3, 1}, 24},
        {"more pages than 10", WidgetFamily::systemLarge, 100, 0, 0, 13, {1, 2, 3, 4}, 13},
        {"never more than 24", WidgetFamily::systemLarge, 200, 0, 0, 25, {1, 2, 3, 4}, 24},
        {"nothing at all", WidgetFamily::systemLarge, 0, 0, 0, 1, {1, 1, 1, 1}, 24},
        {"rotation on its second page", WidgetFamily::systemLarge, 5, 6, 1, 2, {2, 1, 2, 1}, 10},
        {"medium pages by 4", WidgetFamily::systemMedium, 1, 7, 0, 2, {1, 2, 1, 2}, 10},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const auto timeline =
            OrvantaProvider::makeTimeline(loaded(c.games, c.upcoming), c.family, startingOn(c.page), kNow);
        ASSERT_EQ(timeline.entries.size(), c.entries);
        EXPECT_EQ(pagesOf(timeline).mid(0, 4), c.firstPages);
        for (int n = 0; n < c.entries; ++n) {
            // Entry n is dated at the rotation start plus 30 s times n, whichever page it shows.
            EXPECT_EQ(timeline.entries[n].date, kNow.addSecs(-1 + 30 * n));
            EXPECT_EQ(timeline.entries[n].totalPages, c.totalPages);
        }
        // The reload comes right when the last entry's 30 seconds end; for 10 entries that is now
        // - 1 + 300.
        EXPECT_EQ(timeline.policy.date, kNow.addSecs(-1 + 30 * c.entries));
    }
}

// A reload in the middle of a page: the page keeps the time it has left.
TEST(ScoresTimeline, APageShownSinceEarlierTurnsWhenItsTimeIsUp)
{
    // Page index 1 (shown as 2) has been on screen for 12 s, so the first entry keeps that start
    // and the turn to page 1 comes 18 s after now.
    const PageRotation rotation{2, 1, kNow.addSecs(-12), 0};
    const auto timeline = OrvantaProvider::makeTimeline(loaded(5, 6), WidgetFamily::systemLarge, rotation, kNow);
    ASSERT_EQ(timeline.entries.size(), 10);
    EXPECT_EQ(pagesOf(timeline).mid(0, 3), (QList<int>{2, 1, 2}));
    EXPECT_EQ(timeline.entries[0].date, kNow.addSecs(-12));
    EXPECT_EQ(timeline.entries[1].date, kNow.addSecs(18));
    // The reload is 300 s after the rotation start, not after now: ten 30-second entries counted
    // from kNow - 12.
    EXPECT_EQ(timeline.policy.date, kNow.addSecs(-12 + 300));
}

TEST(ScoresTimeline, APageTakesGamesFirstThenScheduledGames)
{
    const auto timeline = OrvantaProvider::makeTimeline(loaded(5, 6), WidgetFamily::systemLarge, startingOn(0), kNow);
    // The five games fill the first page before scheduled games take its three remaining places.
    EXPECT_EQ(idsOf(timeline.entries[0]), (QStringList{"g1", "g2", "g3", "g4", "g5", "u1", "u2", "u3"}));
    EXPECT_EQ(idsOf(timeline.entries[1]), (QStringList{"u4", "u5", "u6"}));
    // The large example reloads 299 seconds after the timeline was made.
    EXPECT_EQ(kNow.secsTo(timeline.policy.date), 299);
    const auto xl = OrvantaProvider::makeTimeline(loaded(0, 30), WidgetFamily::systemExtraLarge, startingOn(0), kNow);
    // Thirty scheduled games on extra large make 24 entries, and 24 × 30 − 1 gives 719 s. The
    // third page holds what remains after two pages of 12, which is 6.
    EXPECT_EQ(kNow.secsTo(xl.policy.date), 719);
    EXPECT_EQ(idsOf(xl.entries[2]).size(), 6);
}

TEST(ScoresTimeline, GolfIsOneEntryReloadedAfter15Minutes)
{
    OrvantaEntry golf = loaded(0, 0, SportParam::pga);
    golf.tournamentName = QStringLiteral("Harbor Pines Championship");
    golf.golfPlayers = {GolfPlayer{QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("C. Reddick"), "-11", "F", {}, {}, {}}};
    for (WidgetFamily family : {WidgetFamily::systemLarge, WidgetFamily::systemExtraLarge}) {
        // The rotation asks for page index 3, yet golf is a single entry, so the requested page is
        // ignored.
        const auto timeline = OrvantaProvider::makeTimeline(golf, family, startingOn(3), kNow.addSecs(5));
        ASSERT_EQ(timeline.entries.size(), 1);
        EXPECT_EQ(timeline.entries[0].date, kNow) << "the loaded entry unchanged";
        EXPECT_EQ(timeline.entries[0].golfPlayers.size(), 1);
        EXPECT_EQ(timeline.entries[0].page, 1);
        // The reload is 15 minutes after the `now` passed in (kNow + 5), not after the entry's own
        // date.
        EXPECT_EQ(timeline.policy.date, kNow.addSecs(5 + 15 * 60));
    }
}

TEST(ScoresTimeline, AFailedLoadStaysAFailureOnEveryEntry)
{
    OrvantaEntry failed = loaded(0, 0, SportParam::nba);
    failed.error = true;
    const auto timeline = OrvantaProvider::makeTimeline(failed, WidgetFamily::systemLarge, startingOn(0), kNow);
    // Even a failed load must give entries; otherwise the widget would have nothing to draw.
    ASSERT_FALSE(timeline.entries.isEmpty());
    for (const OrvantaEntry &entry : timeline.entries)
        EXPECT_TRUE(entry.error);
}

// The host draws a reloaded entry only when it draws differently.
TEST(ScoresTimeline, AReloadedPageDrawsAlikeUntilItsGamesThePageOrTheMinuteChange)
{
    // A page of 5 games and 6 scheduled ones (two pages), loaded `at`
    // seconds on and changed by `change`.
    const auto page = [](int at, int index, const std::function<void(OrvantaEntry &)> &change) {
        // Five games and six scheduled ones make two large pages.
        OrvantaEntry load = loaded(5, 6);
        load.loadedAt = kNow.addSecs(at);
        change(load);
        // The rotation starts at the load itself, so the first entry is the page given by `index`.
        const QDateTime now = load.loadedAt;
        return OrvantaProvider::makeTimeline(load, WidgetFamily::systemLarge, startingOn(index, now), now)
            .entries.first();
    };
    const auto same = [](OrvantaEntry &) {};
    // The page every case is compared with: page index 0, loaded 5 s after kNow.
    const OrvantaEntry shown = page(5, 0, same);
    const struct
    {
        const char *name;
        OrvantaEntry next;
        bool alike;
    } cases[] = {
        {"loaded again within the minute", page(20, 0, same), true},
        {"loaded a minute later", page(60, 0, same), false},
        {"the next page", page(20, 1, same), false},
        {"a score", page(20, 0, [](OrvantaEntry &e) { e.games[2].game.homeScore = QStringLiteral("7"); }), false},
        {"a logo", page(20, 0, [](OrvantaEntry &e) { e.upcomingGames[0].awayLogoData = QByteArray("png"); }), false},
        {"a game on the other page", page(20, 0, [](OrvantaEntry &e) { e.upcomingGames[5].id = QStringLiteral("x"); }),
         true},
        {"more pages", page(20, 0, [](OrvantaEntry &e) { e.upcomingGames += loaded(0, 8).upcomingGames; }), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(orvantaEntryDrawsSame(shown, c.next), c.alike) << c.name;
}

namespace {
// Turns grid columns into lists of ids, so whole layouts can be compared in one assertion.
QList<QStringList> columnIds(const QList<QList<GridItem>> &columns)
{
    QList<QStringList> ids;
    for (const auto &column : columns) {
        QStringList list;
        for (const GridItem &item : column)
            list.append(item.id);
        ids.append(list);
    }
    return ids;
}
} // namespace

// The large grid is two columns of four, filled top to bottom with games first. Three games leave
// the second column empty rather than absent, and anything past eight is not shown.
TEST(ScoresGrids, LargeColumnsOfFour)
{
    const struct
    {
        int games;
        int upcoming;
        QList<QStringList> columns;
    } cases[] = {
        {3, 10, {{"g1", "g2", "g3", "u1"}, {"u2", "u3", "u4", "u5"}}},
        {5, 0, {{"g1", "g2", "g3", "g4"}, {"g5"}}},
        {3, 0, {{"g1", "g2", "g3"}, {}}},
        {20, 5, {{"g1", "g2", "g3", "g4"}, {"g5", "g6", "g7", "g8"}}},
        {0, 8, {{"u1", "u2", "u3", "u4"}, {"u5", "u6", "u7", "u8"}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(columnIds(largeGridColumns(loaded(c.games, c.upcoming))), c.columns) << c.games << "+" << c.upcoming;
}

// The column height is ceil(n / 3), capped at 4. So 5 items give 2, 2, 1; 4 give 2, 2, 0; 7 give
// 3, 3, 1; and 30 stop at 4, 4, 4.
TEST(ScoresGrids, ExtraLargeInUpToThreeColumns)
{
    const struct
    {
        int items;
        QList<int> sizes;
    } cases[] = {{12, {4, 4, 4}}, {5, {2, 2, 1}}, {4, {2, 2, 0}}, {7, {3, 3, 1}}, {1, {1, 0, 0}}, {30, {4, 4, 4}}};
    for (const auto &c : cases) {
        QList<int> sizes;
        for (const auto &column : xlGridColumns(loaded(c.items, 0)))
            sizes.append(int(column.size()));
        EXPECT_EQ(sizes, c.sizes) << c.items;
    }
    // Games and scheduled games share the columns in order: with a height of 2, "u1" follows the
    // games into the second column.
    EXPECT_EQ(columnIds(xlGridColumns(loaded(2, 3))), (QList<QStringList>{{"g1", "g2"}, {"u1", "u2"}, {"u3"}}));
}

TEST(ScoresGrids, MediumShowsGamesOrElseScheduledGames)
{
    auto ids = [](const QList<GridItem> &items) {
        QStringList list;
        for (const GridItem &item : items)
            list.append(item.id);
        return list;
    };
    // With any game present, the medium row shows games only, at most two, and does not fill the
    // space with scheduled games.
    EXPECT_EQ(ids(mediumRowItems(loaded(1, 3))), QStringList{"g1"});
    EXPECT_EQ(ids(mediumRowItems(loaded(0, 3))), (QStringList{"u1", "u2"}));
    EXPECT_EQ(ids(mediumRowItems(loaded(4, 0))), (QStringList{"g1", "g2"}));
}
