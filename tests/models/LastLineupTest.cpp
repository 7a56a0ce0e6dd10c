/*
 * Checks how the last lineup of each side of a baseball game is fetched, parsed and captioned. The
 * fetch tests run against the BackendTest fixture backend and count outgoing requests with
 * ClientRequests. The parser tests feed hand-written JSON straight to parseLineupBatters and
 * parseLastLineup. The caption test fixes the clock with ScopedClock and repeats every case in
 * three time zones. The fixture pins the default locale to US English for each test and restores
 * the system locale afterwards.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "Json.h"
#include "LastLineup.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class LastLineupTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        // Captions contain month abbreviations such as "Apr", and these follow the default locale,
        // so the expectations only hold with the locale fixed.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        // The locale is restored before the base class tears down, the reverse of the order in
        // SetUp.
        QLocale::setDefault(QLocale::system());
        BackendTest::TearDown();
    }
};

// Builds one side against TOR. The caption cases then differ only in date, home flag, result and
// score.
LastLineup lineup(std::optional<QString> date, bool isHome, std::optional<QString> result, std::optional<QString> score)
{
    LastLineup l;
    l.date = std::move(date);
    l.opp = QStringLiteral("TOR");
    l.isHome = isHome;
    l.result = std::move(result);
    l.score = std::move(score);
    return l;
}

} // namespace

TEST_F(LastLineupTest, ReadsBothSidesOfABaseballGame)
{
    const ClientRequests requests;
    // A single request to the game endpoint fills both sides, as the request counts below confirm.
    const LastLineups lineups = runTask(fetchLastLineups(Sport::mlb, QStringLiteral("401815123")));
    ASSERT_TRUE(lineups.away.has_value());
    ASSERT_TRUE(lineups.home.has_value());
    ASSERT_EQ(lineups.away->batters.size(), 9);
    // Index 1 is the second batter in the list, so his order is 2.
    const LineupBatter &judge = lineups.away->batters.at(1);
    EXPECT_EQ(judge.order, 2);
    EXPECT_EQ(judge.name, QStringLiteral("R. Castellan"));
    EXPECT_EQ(judge.pos, QStringLiteral("RF"));
    EXPECT_EQ(judge.ab, QStringLiteral("4"));
    EXPECT_EQ(judge.rbi, QStringLiteral("3"));
    EXPECT_EQ(judge.avg, QStringLiteral(".318"));
    // The opponent is stored per side: the away side reads "@ TOR" and the home side reads "vs
    // BAL".
    EXPECT_EQ(lineups.away->summaryText(), QStringLiteral("Apr 11  \u00B7  @ TOR  \u00B7  W 6-4"));
    EXPECT_EQ(lineups.home->summaryText(), QStringLiteral("Apr 11  \u00B7  vs BAL  \u00B7  L 2-5"));
    EXPECT_EQ(requests.made(), 1);
    EXPECT_EQ(requests.made(QStringLiteral("/v1/game/mlb/401815123")), 1);
    const auto log = backend().requestLog();
    ASSERT_FALSE(log.isEmpty());
    // The fetch must not send a Cache-Control header.
    EXPECT_TRUE(log.first().header("Cache-Control").isEmpty());
}

TEST_F(LastLineupTest, CollegeBaseballSideWithoutBattersIsAbsent)
{
    const LastLineups lineups = runTask(fetchLastLineups(Sport::cbase, QStringLiteral("401850077")));
    ASSERT_TRUE(lineups.away.has_value());
    // In this fixture the home side has no batters, so it comes back as nullopt rather than as an
    // empty lineup.
    EXPECT_FALSE(lineups.home.has_value());
    EXPECT_EQ(lineups.away->summaryText(), QStringLiteral("May 9  \u00B7  vs Vanderbilt  \u00B7  W 9-3"));
    EXPECT_EQ(backend().requestLog().first().path, QStringLiteral("/v1/game/cbase/401850077"));
}

TEST_F(LastLineupTest, OtherSportsSendNothingAndErrorsGiveNothing)
{
    const ClientRequests requests;
    // Football, basketball and soccer return an empty result without touching the network; the
    // check that zero requests were made proves this.
    for (Sport sport : {Sport::nfl, Sport::nba, Sport::soccer}) {
        const LastLineups none = runTask(fetchLastLineups(sport, QStringLiteral("401815123")));
        EXPECT_FALSE(none.away || none.home);
    }
    EXPECT_EQ(requests.made(), 0);

    // Three bad answers, each of which must give an empty result: a body with an "awayLast"
    // member, an HTTP 500 HTML page, and a dropped connection.
    backend().respond(QStringLiteral("/v1/game/mlb/1"),
                      FixtureBackend::Response::json(R"({"error":false,"awayLast":{"batters":[{"name":"A"}]}})"));
    backend().respond(QStringLiteral("/v1/game/mlb/2"), FixtureBackend::Response::withStatus(500, "<html>", "text/html"));
    backend().respond(QStringLiteral("/v1/game/mlb/3"), FixtureBackend::Response::drop());
    for (const char *id : {"1", "2", "3"}) {
        const LastLineups none = runTask(fetchLastLineups(Sport::mlb, QString::fromLatin1(id)));
        EXPECT_FALSE(none.away || none.home) << id;
    }
}

TEST_F(LastLineupTest, BattersKeepTheirTextsAndSkipTheNameless)
{
    // The nameless first entry is dropped. Numbers and booleans become text: 4 becomes "4", 0.285
    // becomes "0.285", and true becomes "1". The numeric name 27 becomes "27". The fractional
    // order 3.5 becomes 0. A null or array stat becomes empty.
    const QJsonValue batters = json::parse(R"([
        {"name":"","order":1},
        {"name":"V. Arroyo","ab":4,"avg":0.285,"hr":true},
        {"name":27,"order":3.5,"pos":"SS"},
        {"name":"M. Keane","order":4,"sb":null,"r":[1]}
    ])");
    const QList<LineupBatter> list = parseLineupBatters(batters);
    ASSERT_EQ(list.size(), 3);
    // The first kept batter has no "order" member, so his order is 0.
    EXPECT_EQ(list[0].order, 0);
    EXPECT_EQ(list[0].ab, QStringLiteral("4"));
    EXPECT_EQ(list[0].avg, QStringLiteral("0.285"));
    EXPECT_EQ(list[0].hr, QStringLiteral("1"));
    EXPECT_EQ(list[1].name, QStringLiteral("27"));
    EXPECT_EQ(list[1].order, 0);
    EXPECT_EQ(list[2].order, 4);
    EXPECT_TRUE(list[2].sb.isEmpty());
    EXPECT_TRUE(list[2].r.isEmpty());
    // Each parse hands out fresh ids, so the same JSON parsed twice gives different ids.
    EXPECT_NE(parseLineupBatters(batters).first().id, list.first().id);
    // One element that is not an object ("B") empties the whole list, not just that entry.
    EXPECT_TRUE(parseLineupBatters(json::parse(R"([{"name":"A"},"B"])")).isEmpty());

    // The string "true" is not a boolean, so isHome is false. The empty date becomes a null
    // string, the empty result becomes nullopt, and the number 12 becomes "12".
    const auto side = parseLastLineup(json::parse(R"({"isHome":"true","date":"","opp":12,"result":"","score":"3-1","batters":[{"name":"A"}]})"));
    ASSERT_TRUE(side.has_value());
    EXPECT_FALSE(side->isHome);
    EXPECT_EQ(side->date, QString());
    EXPECT_EQ(side->opp, QStringLiteral("12"));
    EXPECT_FALSE(side->result.has_value());
    EXPECT_EQ(side->score, QStringLiteral("3-1"));
}

// The clock reads 03:00 UTC on Apr 12. That is still Apr 11 in Honolulu but Apr 12 afternoon in
// Kiritimati. The caption must show the date as written, so even "2026-04-11T23:05Z", which is Apr
// 12 in Kiritimati, stays "Apr 11".
TEST_F(LastLineupTest, CaptionShowsTheDayAsWrittenInEveryTimeZone)
{
    struct Case
    {
        const char *name;
        LastLineup lineup;
        QString caption;
    };
    // A score without a result shows nothing after the opponent. The eight-character "2026-4-1"
    // shows no date part. The unparseable text keeps its first ten characters, "yesterday " with
    // its trailing space, which is why three spaces come before the dot.
    const Case cases[] = {
        {"away with result and score", lineup("2026-04-11T23:05Z", false, "W", "6-4"), "Apr 11  \u00B7  @ TOR  \u00B7  W 6-4"},
        {"home, result only", lineup("2026-04-11", true, "L", std::nullopt), "Apr 11  \u00B7  vs TOR  \u00B7  L"},
        {"score without result", lineup("2026-04-11", true, std::nullopt, "2-1"), "Apr 11  \u00B7  vs TOR"},
        {"short date", lineup("2026-4-1", false, std::nullopt, std::nullopt), "@ TOR"},
        {"not a date", lineup("yesterday evening", false, std::nullopt, std::nullopt), "yesterday   \u00B7  @ TOR"},
        {"no date", lineup(std::nullopt, false, std::nullopt, std::nullopt), "@ TOR"},
    };
    for (const char *zone : {"Pacific/Honolulu", "UTC", "Pacific/Kiritimati"}) {
        const ScopedClock clock(QDateTime(QDate(2026, 4, 12), QTime(3, 0), QTimeZone::utc()), QTimeZone(zone));
        for (const Case &c : cases)
            EXPECT_EQ(c.lineup.summaryText(), c.caption) << c.name << " in " << zone;
    }
}
