/*
 * Tests loading through a fixture backend, covering how OrvantaProvider::loadEntry turns the
 * "/v1/board" feed or the golf scoreboard into an OrvantaEntry, and how LogoStore fetches, shrinks
 * and caches team logos. Each test first sets the backend's response for a path with
 * backend().respond, then drives the asynchronous call to completion with runTask and checks the
 * entry. It also checks how many requests `client` saw, which shows when a result came from
 * LogoStore's cache. LogoStore::shared() is one store for the whole process, so the fixture
 * empties it before every test, and a remembered logo or failure cannot leak from one test into
 * another.
 */
#include "Clock.h"
#include "LogoStore.h"
#include "OrvantaProvider.h"
#include "ScoresWidgetViews.h"
#include "WidgetPaint.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "TextRecorder.h"

#include <QBuffer>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::widgets;

namespace {

QJsonObject liveItem(const QString &league, const QString &id)
{
    // Builds an in-progress item with fixed teams and scores; the status "in" is what puts it
    // among entry.games in the tests below.
    return QJsonObject{{"i", id}, {"l", league}, {"s", "in"}, {"aa", "AWY"}, {"ha", "HOM"}, {"as", "1"}, {"hs", "2"},
                       {"d", "1st"}};
}

QJsonObject scheduledItem(const QString &league, const QString &id, const QString &start)
{
    // The status "pre" sends the item to upcomingGames. Leaving out "st" when start is empty makes
    // an undated game, which the tests expect to sort after every dated one.
    QJsonObject item{{"i", id}, {"l", league}, {"s", "pre"}, {"aa", "AWY"}, {"ha", "HOM"}, {"d", "TBD"}};
    if (!start.isEmpty())
        item.insert("st", start);
    return item;
}

QByteArray board(const QJsonArray &items)
{
    // Puts the items under "g", the one shape the loader accepts as a board; the cases below show
    // that any other top-level shape is an error.
    return QJsonDocument(QJsonObject{{"g", items}}).toJson(QJsonDocument::Compact);
}

QStringList gameIds(const OrvantaEntry &entry)
{
    QStringList ids;
    for (const WidgetGame &game : entry.games)
        ids.append(game.id);
    return ids;
}

QStringList upcomingIds(const OrvantaEntry &entry)
{
    QStringList ids;
    for (const WidgetUpcomingGame &game : entry.upcomingGames)
        ids.append(game.id);
    return ids;
}

// Every test here talks to the fixture backend, and the shared logo store is emptied after the
// backend is set up.
class ScoresLoading : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        LogoStore::shared().clearForTesting();
    }

    // Records the requests made, so client.made(path) can tell a network fetch from a cache hit.
    const ClientRequests client;
};

} // namespace

TEST_F(ScoresLoading, AllLeaguesGroupsItemsByLeagueAndABodyThatIsNoBoardFails)
{
    // Items 1 and 2 use the keys "wc" and "soccer", and both end up with a "soccer-" id. "NFL" in
    // capitals, a numeric league, a missing league and an empty object are all dropped. Items 6
    // and 7 show that ids from the all-leagues board are prefixed with their league.
    backend().respond("/v1/board", FixtureBackend::Response::json(board(
                                       {liveItem("wc", "1"), liveItem("soccer", "2"), liveItem("NFL", "3"),
                                        QJsonObject{{"i", "4"}, {"l", 7}}, QJsonObject{{"i", "5"}}, QJsonObject{},
                                        liveItem("nfl", "6"), liveItem("pga", "7")})));
    const OrvantaEntry grouped = runTask(OrvantaProvider::loadEntry(SportParam::live));
    EXPECT_FALSE(grouped.error);
    // "wc" and "soccer" are both the World Cup; what names no league is left out.
    EXPECT_EQ(gameIds(grouped), (QStringList{"nfl-6", "pga-7", "soccer-1", "soccer-2"}));

    // Only a JSON object whose "g" is an array counts as a board. An array that holds a non-object
    // fails as a whole, even though one of its elements names a league.
    const struct
    {
        QByteArray body;
        bool board;
    } cases[] = {
        {"not json", false}, {"[]", false}, {"{}", false}, {R"({"x": []})", false}, {R"({"g": {}})", false},
        {R"({"g": [1, {"l": "nfl"}]})", false}, {R"({"g": []})", true},
    };
    for (const auto &c : cases) {
        // Each case starts again from the fixture's default responses before it sets its own body.
        backend().clearOverrides();
        backend().respond("/v1/board", FixtureBackend::Response::json(c.body));
        const OrvantaEntry entry = runTask(OrvantaProvider::loadEntry(SportParam::live));
        EXPECT_EQ(entry.error, !c.board) << c.body.toStdString();
        // Even the one valid board, being empty, gives no games, so a case can pass only through
        // the error flag.
        EXPECT_TRUE(entry.games.isEmpty() && entry.upcomingGames.isEmpty()) << c.body.toStdString();
    }
}

TEST_F(ScoresLoading, AllLeaguesOrderedByLabelWithTheEarliest24ScheduledGames)
{
    // Seven live items across six leagues, a dated golf item, an undated NBA item and the earliest
    // dated item (NHL at 01:00).
    QJsonArray items{liveItem("wc", "w1"),   liveItem("nfl", "n1"),     liveItem("cbase", "b1"),
                     liveItem("cfb", "c1"),  liveItem("pga", "p1"),     liveItem("nfl", "n2"),
                     liveItem("mlb", "m1"),  scheduledItem("pga", "px", "2026-12-14T12:00:00Z"),
                     scheduledItem("nba", "late", ""), scheduledItem("nhl", "first", "2026-12-14T01:00:00Z")};
    // Adds 28 NBA games at hours 02 to 21, with i = 20..27 wrapping back to 02..09. Together with
    // the NHL game that makes 29 dated candidates for 24 places, so the cut is really tested.
    for (int i = 0; i < 28; ++i)
        items.append(scheduledItem("nba", QStringLiteral("s%1").arg(i), QStringLiteral("2026-12-14T%1:00:00Z").arg(2 + i % 20, 2, 10, QLatin1Char('0'))));
    backend().respond("/v1/board", FixtureBackend::Response::json(board(items)));

    const OrvantaEntry entry = runTask(OrvantaProvider::loadEntry(SportParam::live));
    EXPECT_FALSE(entry.error);
    EXPECT_EQ(entry.param, SportParam::live);
    // CFB, College Baseball, MLB, NFL (feed order), PGA, World Cup.
    EXPECT_EQ(gameIds(entry), (QStringList{"cfb-c1", "cbase-b1", "mlb-m1", "nfl-n1", "nfl-n2", "pga-p1", "soccer-w1"}));
    const QStringList upcoming = upcomingIds(entry);
    // The all-leagues view keeps at most 24 scheduled games, while a single league keeps 36 (see
    // below).
    ASSERT_EQ(upcoming.size(), 24);
    EXPECT_EQ(upcoming.first(), QStringLiteral("up-nhl-first"));
    EXPECT_FALSE(upcoming.contains("up-pga-px")) << "golf's scheduled games are never listed";
    EXPECT_FALSE(upcoming.contains("up-nba-late")) << "an undated game goes last and is cut";
    // A freshly loaded entry is one page; paging only happens in makeTimeline.
    EXPECT_EQ(entry.page, 1);
    EXPECT_EQ(entry.totalPages, 1);
}

// The pages of one load follow each other every 30 seconds, but all of them
// show that load's scores: each says the time of the load, not its own.
TEST_F(ScoresLoading, EveryPageSaysWhenItsGamesWereLoaded)
{
    const QDateTime loadTime = QDateTime::fromString("2026-12-14T18:00:00Z", Qt::ISODate);
    // Fixing both the clock and the UTC zone makes shortTime give the same text on any machine.
    ScopedClock clock(loadTime, QTimeZone::utc());
    QJsonArray items;
    for (int i = 0; i < 11; ++i)
        items.append(liveItem("nfl", QStringLiteral("n%1").arg(i)));
    backend().respond("/v1/board", FixtureBackend::Response::json(board(items)));
    const OrvantaEntry loaded = runTask(OrvantaProvider::loadEntry(SportParam::live));

    const auto family = widgetkit::WidgetFamily::systemLarge;
    // Eleven games do not fit on one large page of eight, so there are two pages, and the timeline
    // gives 10 entries 30 s apart, starting one second before the make time.
    const auto timeline = OrvantaProvider::makeTimeline(loaded, family, PageRotation{}, loadTime.addSecs(2));
    ASSERT_EQ(timeline.entries.size(), 10);
    // Four and a half minutes on, the last page's own time reads 18:04.
    ASSERT_NE(widgetpaint::shortTime(timeline.entries.last().date), widgetpaint::shortTime(loadTime));
    // The reload arrow followed by the load time; every page must draw this string, whatever its
    // own date.
    const QString loadStamp = QStringLiteral("\u21BB ") + widgetpaint::shortTime(loadTime);
    const QSize size = widgetkit::familySize(family);
    widgetkit::WidgetEnvironment environment;
    environment.family = family;
    for (const OrvantaEntry &entry : timeline.entries) {
        // TextRecorder is a paint device that records the strings drawn on it. The painter is
        // closed in its own scope before recorder.find is called.
        TextRecorder recorder(size);
        {
            QPainter painter(&recorder);
            paintOrvantaEntry(painter, size, environment, entry);
        }
        EXPECT_TRUE(recorder.find(loadStamp)) << entry.date.toString(Qt::ISODate).toStdString();
    }
}

TEST_F(ScoresLoading, AnUndatedScheduledGameComesAfterTheDatedOnes)
{
    // The undated game comes first in the feed, so the expected order proves that sorting, not
    // feed order, puts it last.
    backend().respond("/v1/board", FixtureBackend::Response::json(board(
                                       {scheduledItem("nba", "undated", ""),
                                        scheduledItem("nhl", "dated", "2026-12-14T23:00:00Z")})));
    const OrvantaEntry entry = runTask(OrvantaProvider::loadEntry(SportParam::live));
    EXPECT_EQ(upcomingIds(entry), (QStringList{"up-nhl-dated", "up-nba-undated"}));
}

TEST_F(ScoresLoading, OneLeagueKeepsFeedOrderAndAtMost36ScheduledGames)
{
    // The ids "z", "a" and "m" are out of alphabetical order, so a single league is shown to keep
    // the feed's order rather than sort.
    QJsonArray items{liveItem("soccer", "z"), liveItem("soccer", "a"), liveItem("soccer", "m")};
    for (int i = 0; i < 40; ++i)
        items.append(scheduledItem("soccer", QStringLiteral("s%1").arg(i), "2026-12-14T20:00:00Z"));
    // Choosing soccer requests the board with league=wc. The ids then come back without a league
    // prefix, unlike in the all-leagues board.
    backend().respond("/v1/board?league=wc", FixtureBackend::Response::json(board(items)));

    const OrvantaEntry entry = runTask(OrvantaProvider::loadEntry(SportParam::soccer));
    EXPECT_FALSE(entry.error);
    EXPECT_EQ(gameIds(entry), (QStringList{"z", "a", "m"}));
    const QStringList upcoming = upcomingIds(entry);
    ASSERT_EQ(upcoming.size(), 36);
    EXPECT_EQ(upcoming.first(), QStringLiteral("up-s0"));
    EXPECT_EQ(upcoming.last(), QStringLiteral("up-s35"));
    // The single-league load is one request, and it is the one with the league query.
    EXPECT_EQ(client.made("/v1/board"), 1);
    EXPECT_EQ(client.made("/v1/board?league=wc"), 1);
}

TEST_F(ScoresLoading, GolfReadsTheLeaderboard)
{
    // No response is set, so the fixture's default golf scoreboard is served.
    const OrvantaEntry entry = runTask(OrvantaProvider::loadEntry(SportParam::pga));
    EXPECT_FALSE(entry.error);
    EXPECT_EQ(entry.param, SportParam::pga);
    EXPECT_FALSE(entry.tournamentName.isEmpty());
    EXPECT_FALSE(entry.golfPlayers.isEmpty());
    EXPECT_TRUE(entry.games.isEmpty());
    EXPECT_EQ(client.made("/api/up/apis/site/v2/sports/golf/pga/scoreboard"), 1);
}

TEST_F(ScoresLoading, TransportFailuresAndErrorStatusesGiveTheErrorEntry)
{
    // Each case pairs a path and a failing response with the sport whose load should request that
    // path.
    const struct
    {
        const char *name;
        QString path;
        FixtureBackend::Response response;
        SportParam param;
    } cases[] = {
        {"all leagues dropped", "/v1/board", FixtureBackend::Response::drop(), SportParam::live},
        {"all leagues not a board", "/v1/board", FixtureBackend::Response::json("[1]"), SportParam::live},
        {"all leagues error page", "/v1/board", FixtureBackend::Response::withStatus(503, "{\"g\": []}"), SportParam::live},
        {"league error page", "/v1/board", FixtureBackend::Response::withStatus(500, "oops"), SportParam::nfl},
        {"league dropped", "/v1/board", FixtureBackend::Response::drop(), SportParam::nba},
        {"golf error page", "/api/up/apis/site/v2/sports/golf/pga/scoreboard",
         FixtureBackend::Response::withStatus(404, "{}"), SportParam::pga},
        {"league body not JSON", "/v1/board", FixtureBackend::Response::malformedJson(), SportParam::nfl},
        {"golf HTML page", "/api/up/apis/site/v2/sports/golf/pga/scoreboard",
         FixtureBackend::Response::withStatus(200, "<html>Bad gateway</html>", "text/html"), SportParam::pga},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        backend().clearOverrides();
        backend().respond(c.path, c.response);
        const OrvantaEntry entry = runTask(OrvantaProvider::loadEntry(c.param));
        // A failed load still carries the requested param, so the view can say which league
        // failed.
        EXPECT_TRUE(entry.error);
        EXPECT_EQ(entry.param, c.param);
        EXPECT_TRUE(entry.games.isEmpty() && entry.upcomingGames.isEmpty() && entry.golfPlayers.isEmpty());
    }
    // A league board without games is no failure.
    backend().clearOverrides();
    // The same body that failed with a 503 is accepted when it comes with a success status.
    backend().respond("/v1/board", FixtureBackend::Response::json(R"({"g":[]})"));
    EXPECT_FALSE(runTask(OrvantaProvider::loadEntry(SportParam::nfl)).error);
}

TEST_F(ScoresLoading, LogoStoreFetchesEachAddressOnceAndOnlyOverHttp)
{
    // baseUrl() points at the fixture server. The second call must be answered from the store,
    // which leaves the request count at one.
    const QString logo = baseUrl() + "/img/i/teamlogos/nfl/500/buf.png";
    auto first = runTask(LogoStore::shared().logoData(logo));
    ASSERT_TRUE(first);
    EXPECT_FALSE(first->isEmpty());
    EXPECT_TRUE(runTask(LogoStore::shared().logoData(logo)));
    EXPECT_EQ(client.made("/img/i/teamlogos/nfl/500/buf.png"), 1);

    // An empty address, a file address, an ftp address and text that is no address are each
    // refused, and none of them makes a request; the total stays at the single logo fetch above.
    for (const QString &address : {QString(), QStringLiteral("file:///etc/passwd"), QStringLiteral("ftp://x/y.png"),
                                   QStringLiteral("not an address")})
        EXPECT_FALSE(runTask(LogoStore::shared().logoData(address))) << address.toStdString();
    EXPECT_EQ(client.made(), 1);
}

// Widgets paint on the host's window thread: what the store hands them is a
// thumbnail, and an image of an absurd size is refused like an error page.
TEST_F(ScoresLoading, LogoStoreKeepsAThumbnailAndRefusesWhatIsNoLogo)
{
    // Encodes a solid image of the given size as a PNG, so each case below controls the size of
    // the real image.
    const auto png = [](const QSize &size) {
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::darkRed);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return bytes;
    };
    QByteArray absurd = png({1, 1});
    // Declares 4000 x 4000 in its header (the checksum no decoder gets to).
    absurd.replace(16, 8, QByteArray::fromHex("00000fa000000fa0"));
    const struct
    {
        const char *path;
        QByteArray body;
        std::optional<QSize> thumbnail;
    } cases[] = {
        {"/img/large.png", png({1500, 1000}), QSize(120, 80)},
        {"/img/small.png", png({40, 40}), QSize(40, 40)},
        {"/img/absurd.png", absurd, std::nullopt},
        {"/img/page.png", "<html>Not Found</html>", std::nullopt},
    };
    for (const auto &c : cases) {
        backend().respond(c.path, FixtureBackend::Response::withStatus(200, c.body, "image/png"));
        const std::optional<QByteArray> bytes = runTask(LogoStore::shared().logoData(baseUrl() + c.path));
        ASSERT_EQ(bytes.has_value(), c.thumbnail.has_value()) << c.path;
        if (bytes) {
            EXPECT_EQ(QImage::fromData(*bytes).size(), *c.thumbnail) << c.path;
        }
    }
}

TEST_F(ScoresLoading, LogoStoreForgetsAFailureAfter15Minutes)
{
    const QDateTime start = QDateTime::fromString("2026-12-14T18:00:00Z", Qt::ISODate);
    ScopedClock clock(start);
    const QString path = "/img/i/teamlogos/nfl/500/ne.png";
    // The first fetch fails because the connection is dropped. Clearing the override means any
    // later request would succeed, so a failed result after that can only come from the remembered
    // failure.
    backend().respond(path, FixtureBackend::Response::drop());
    EXPECT_FALSE(runTask(LogoStore::shared().logoData(baseUrl() + path)));
    EXPECT_EQ(client.made(path), 1);
    backend().clearOverrides();
    // At 14 min 59 s the failure is still remembered; at exactly 15 min it is forgotten, and the
    // retry makes the second request.
    clock.set(start.addSecs(14 * 60 + 59));
    EXPECT_FALSE(runTask(LogoStore::shared().logoData(baseUrl() + path)));
    EXPECT_EQ(client.made(path), 1) << "a remembered failure costs no request";
    clock.set(start.addSecs(15 * 60));
    EXPECT_TRUE(runTask(LogoStore::shared().logoData(baseUrl() + path)));
    EXPECT_EQ(client.made(path), 2);
}
