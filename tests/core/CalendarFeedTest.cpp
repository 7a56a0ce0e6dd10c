/*
 * Checks the calendar feed against a fixture backend. Each test registers a canned JSON answer for
 * a request path, runs a fetch task to its result, and compares three things with what it expects:
 * the decoded games, the request paths the client sent, and the request headers. The fixture, the
 * request counter and the UTC helper are shared by every test. Parsing is also run directly on
 * bytes, without the backend. A failed fetch is kept apart from a season that simply has no games.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "CalendarFeed.h"
#include "Clock.h"
#include "Config.h"

#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Fixture on top of the backend test; the only thing it adds is the request counter below.
class CalendarFeedTest : public BackendTest
{
protected:
    // Counts the requests the code under test sends. madeExactly matches a whole path with its
    // query. In the world-cup test, made with a path counts a range request under its path without
    // the query string.
    const ClientRequests client;
};

// Builds an instant in UTC, so expected dates do not depend on the machine's zone.
QDateTime utc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

} // namespace

TEST_F(CalendarFeedTest, ReadsATeamSeasonInDocumentOrder)
{
    // The first game carries a full set of fields. The second omits logos and scores, which must
    // come back empty rather than filled in.
    backend().respond(QStringLiteral("/v1/calendar/team/nfl/17"), Response::json(R"({"games": [
        {"date": 1789318800000, "awayAbbr": "NE", "homeAbbr": "MIA", "awayId": "17", "homeId": "15",
         "awayLogo": "/img/i/teamlogos/nfl/500/ne.png", "homeLogo": "/img/i/teamlogos/nfl/500/mia.png",
         "awayScore": "24", "homeScore": "17", "state": "post", "detail": "Final"},
        {"date": 1798221600000, "awayAbbr": "NE", "homeAbbr": "BUF", "awayId": "17", "homeId": "2", "state": "pre"}]})"));
    // runTask drives the asynchronous fetch until it yields its list of games.
    const QList<CalendarGame> games = runTask(fetchTeamCalendar(Sport::nfl, QStringLiteral("17")));
    ASSERT_EQ(games.size(), 2);
    const CalendarGame &opener = games.first();
    // The millisecond timestamp of the first entry must decode to 17:00 UTC on that day.
    EXPECT_EQ(opener.date, utc(2026, 9, 13, 17, 0));
    EXPECT_EQ(opener.sport, Sport::nfl);
    EXPECT_EQ(opener.awayAbbr, QStringLiteral("NE"));
    EXPECT_EQ(opener.homeID, QStringLiteral("15"));
    // A relative logo path is joined to the fixture backend's base URL.
    EXPECT_EQ(opener.awayLogoURL, baseUrl() + QStringLiteral("/img/i/teamlogos/nfl/500/ne.png"));
    EXPECT_EQ(opener.awayScore, QStringLiteral("24"));
    EXPECT_EQ(opener.state, QStringLiteral("post"));
    EXPECT_EQ(games.last().state, QStringLiteral("pre"));
    // A missing score reads as an empty string, not as zero.
    EXPECT_TRUE(games.last().awayScore.isEmpty());

    EXPECT_EQ(client.made(), 1);
    EXPECT_EQ(client.madeExactly(QStringLiteral("/v1/calendar/team/nfl/17")), 1);
    const auto log = backend().requestLog();
    ASSERT_FALSE(log.isEmpty());
    // The first logged request must carry no Cache-Control header.
    EXPECT_TRUE(log.first().header("Cache-Control").isEmpty());
}

TEST_F(CalendarFeedTest, RangeAsksForLocalDays)
{
    // 21:30 on 17 December in Los Angeles is already the 18th in UTC.
    const ScopedClock clock(utc(2026, 12, 14, 12, 0), QTimeZone("America/Los_Angeles"));
    // The fixture backend is put on the same instant and zone as the client clock.
    backend().setNow(utc(2026, 12, 14, 12, 0));
    backend().setTimeZone(QTimeZone("America/Los_Angeles"));
    // 05:30 UTC on the 18th is 21:30 on the 17th in Los Angeles. 20:00 UTC on the 23rd is noon on
    // the 23rd there. So the request must ask for from=20261217 and to=20261223.
    const QList<CalendarGame> games =
        runTask(fetchCalendarRange(Sport::nfl, utc(2026, 12, 18, 5, 30), utc(2026, 12, 23, 20, 0)));
    ASSERT_FALSE(games.isEmpty());
    // Every returned game must fall, in Los Angeles time, within the asked local days.
    for (const CalendarGame &game : games) {
        const QDate day = game.date.toTimeZone(QTimeZone("America/Los_Angeles")).date();
        EXPECT_TRUE(day >= QDate(2026, 12, 17) && day <= QDate(2026, 12, 23)) << game.awayAbbr.toStdString();
    }
    EXPECT_EQ(client.made(), 1);
    EXPECT_EQ(client.madeExactly(QStringLiteral("/v1/calendar/range/nfl?from=20261217&to=20261223")), 1);
}

TEST_F(CalendarFeedTest, WorldCupUsesItsBackendCodeAndIdsAreEncoded)
{
    // Sport::soccer goes into the path as "wc".
    backend().respond(QStringLiteral("/v1/calendar/team/wc/203"), Response::json(R"({"games":[]})"));
    runTask(fetchTeamCalendar(Sport::soccer, QStringLiteral("203")));
    // No answer is registered for the range call; the test checks only that the request was sent.
    runTask(fetchCalendarRange(Sport::soccer, utc(2026, 6, 11, 12, 0), utc(2026, 6, 14, 12, 0)));
    EXPECT_EQ(client.made(), 2);
    EXPECT_EQ(client.made(QStringLiteral("/v1/calendar/team/wc/203")), 1);
    EXPECT_EQ(client.made(QStringLiteral("/v1/calendar/range/wc")), 1);
    EXPECT_EQ(teamCalendarPath(Sport::nfl, QStringLiteral("17")), QStringLiteral("/v1/calendar/team/nfl/17"));
    // A team id is percent-encoded as a single path segment. Slash becomes %2F and ? becomes %3F,
    // and even dots become %2E, so ".." cannot act as a parent segment.
    EXPECT_EQ(teamCalendarPath(Sport::nfl, QStringLiteral("1/2?x")), QStringLiteral("/v1/calendar/team/nfl/1%2F2%3Fx"));
    EXPECT_EQ(teamCalendarPath(Sport::nfl, QStringLiteral("..")), QStringLiteral("/v1/calendar/team/nfl/%2E%2E"));
}

TEST_F(CalendarFeedTest, MapsEachEntry)
{
    // The first entry has no date, no state and an absolute logo URL. The second has a fractional
    // millisecond date, a relative logo and a null spread.
    const QByteArray body = R"({"games":[
        {"homeAbbr":"BOS","awayLogo":"https://img.example.org/nyy.png","homeLogo":""},
        {"date":1797556500123.6,"awayLogo":"/img/i/teamlogos/mlb/500/nyy.png","state":"in","spread":null}
    ]})";
    const auto games = parseCalendar(body, Sport::mlb);
    ASSERT_TRUE(games.has_value());
    ASSERT_EQ(games->size(), 2);
    const CalendarGame &first = games->at(0);
    // A missing date maps to the distant-past sentinel, and a missing state defaults to "pre".
    EXPECT_TRUE(isDistantPast(first.date));
    EXPECT_EQ(first.state, QStringLiteral("pre"));
    EXPECT_EQ(first.homeAbbr, QStringLiteral("BOS"));
    EXPECT_TRUE(first.awayAbbr.isEmpty());
    // An absolute logo URL is kept as is. An empty one stays empty rather than becoming the bare
    // base URL.
    EXPECT_EQ(first.awayLogoURL, QStringLiteral("https://img.example.org/nyy.png"));
    EXPECT_TRUE(first.homeLogoURL.isEmpty());
    const CalendarGame &second = games->at(1);
    // 1797556500123.6 ms comes back as ...124, so the fraction is rounded to the nearest
    // millisecond, not truncated.
    EXPECT_EQ(second.date.toMSecsSinceEpoch(), 1797556500124);
    EXPECT_EQ(second.awayLogoURL, Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/mlb/500/nyy.png"));
    EXPECT_EQ(second.state, QStringLiteral("in"));
    // A null spread reads as an empty string.
    EXPECT_TRUE(second.spread.isEmpty());

    const auto again = parseCalendar(body, Sport::mlb);
    // Parsing the same bytes twice gives different ids, so the id is not derived from the entry's
    // content.
    EXPECT_NE(again->at(0).id, first.id);
}

TEST_F(CalendarFeedTest, AFailedFetchIsNotAnEmptyCalendar)
{
    // Each case pairs a backend answer with whether tryFetchTeamCalendar must report failure. Only
    // the empty games array counts as success.
    struct Case
    {
        const char *name;
        Response response;
        bool failed;
    };
    // A score sent as a number, or a null entry, fails the whole answer, not just that entry.
    const Case cases[] = {
        {"empty season", Response::json(R"({"games":[]})"), false},
        {"error answer", Response::json(R"({"error":"unknown team"})", 500), true},
        {"no games key", Response::json(R"({"team":"17"})"), true},
        {"score as a number", Response::json(R"({"games":[{"awayScore":21}]})"), true},
        {"a null entry", Response::json(R"({"games":[null]})"), true},
        {"null body", Response::json("null"), true},
        {"HTML", Response::withStatus(502, "<html>bad gateway</html>", "text/html"), true},
        {"dropped", Response::drop(), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        backend().respond(QStringLiteral("/v1/calendar/team/nfl/99"), c.response);
        const auto tried = runTask(tryFetchTeamCalendar(Sport::nfl, QStringLiteral("99")));
        // Failure is nullopt. Success with no games is an empty list.
        EXPECT_EQ(!tried.has_value(), c.failed);
        if (tried) {
            EXPECT_TRUE(tried->isEmpty());
        }
        // fetchTeamCalendar turns every one of these outcomes into an empty list. Callers that
        // must tell failure from an empty season need the try variant.
        EXPECT_TRUE(runTask(fetchTeamCalendar(Sport::nfl, QStringLiteral("99"))).isEmpty());
    }
}
