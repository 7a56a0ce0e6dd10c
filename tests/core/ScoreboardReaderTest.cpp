/*
 * Tests the live, upcoming and final scoreboard readers on JSON bodies assembled by the helpers
 * below. The event state picks the reader. Home and away sides are found by homeAway, and missing
 * ids, abbreviations and logos get defaults. Broadcast, baseball, odds and start-time fields are
 * filled in, and football weeks are filtered. The fixture sets the backend base URL before each
 * test and resets it after, because fallback logo URLs are built on it. ScopedClock pins the
 * current time and zone for the date-dependent cases.
 */
#include "Clock.h"
#include "Config.h"
#include "ScoreboardReader.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// One event with the given state, competitors and extra competition keys.
QByteArray event(const char *id, const char *state, const char *competitors, const char *competition = "",
                 const char *eventExtra = "")
{
    // A null id leaves the key out, so the reader must invent one. eventExtra lands before status
    // and so must end with a comma. competition is appended after the competitors array and so
    // must start with one. The shortDetail "3rd 4:12" is a marker that tests overwrite with
    // replace.
    return QByteArray("{") + (id ? QByteArray(R"("id": ")") + id + "\", " : QByteArray()) + eventExtra
        + R"("status": {"type": {"state": ")" + state + R"(", "shortDetail": "3rd 4:12"}},
        "competitions": [{"competitors": [)" + competitors + "]" + competition + "}]}";
}

QByteArray scoreboard(const QList<QByteArray> &events, const char *rootExtra = "")
{
    // rootExtra comes before "events" and so must end with a comma.
    QByteArray body = QByteArray("{") + rootExtra + R"("events": [)";
    for (qsizetype i = 0; i < events.size(); ++i)
        body += (i ? "," : "") + events[i];
    return body + "]}";
}

// Only the away side has a logo, so the home logo URL is built from its abbreviation in lower case
// ("ne.png").
const char *const kPair = R"({"homeAway": "away", "id": "2", "score": "17", "team": {"abbreviation": "BUF", "logo": "https://img.test/buf.png", "id": "t2"}},
                             {"homeAway": "home", "id": "17", "score": "20", "team": {"abbreviation": "NE", "id": "t17"}})";

class ScoreboardReaderTest : public ::testing::Test
{
protected:
    void SetUp() override { Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test")); }
    void TearDown() override { Config::resetForTesting(); }
};

} // namespace

// "in", "delayed" and "halted" go to the live reader, "pre" to upcoming and "post" to final, in
// body order. State matching is case-sensitive, so "IN" appears nowhere. An empty event object is
// dropped.
TEST_F(ScoreboardReaderTest, StatesSelectTheReader)
{
    const QByteArray body = scoreboard({event("in", "in", kPair), event("delayed", "delayed", kPair),
                                        event("halted", "halted", kPair), event("pre", "pre", kPair),
                                        event("post", "post", kPair), event("IN", "IN", kPair), QByteArray("{}")});
    QStringList live;
    for (const Game &g : parseLiveScoreboard(body, Sport::nba))
        live << g.id;
    QStringList upcoming;
    for (const UpcomingGame &g : parseUpcomingScoreboard(body, Sport::nba))
        upcoming << g.id;
    QStringList finals;
    for (const Game &g : parseFinalScoreboard(body, Sport::nba))
        finals << g.id;
    EXPECT_EQ(live, QStringList({"in", "delayed", "halted"}));
    EXPECT_EQ(upcoming, QStringList({"pre"}));
    EXPECT_EQ(finals, QStringList({"post"}));
}

// A finished game keeps its final score and status but no situation: no
// down, ball or power play is left to show.
TEST_F(ScoreboardReaderTest, AFinalIsReadWithoutItsLastSituation)
{
    // The same situation is dropped for a finished game and kept for a live one.
    const char *situation = R"(, "situation": {"down": 2, "downDistanceText": "2nd & 1 at NE 41", "possession": "2"})";
    const QList<Game> finals = parseFinalScoreboard(scoreboard({event("9", "post", kPair, situation)}), Sport::nfl);
    ASSERT_EQ(finals.size(), 1);
    EXPECT_EQ(finals[0].awayScore, QStringLiteral("17"));
    EXPECT_EQ(finals[0].homeScore, QStringLiteral("20"));
    EXPECT_EQ(finals[0].detail, QStringLiteral("3rd 4:12"));
    EXPECT_FALSE(finals[0].situation);
    EXPECT_FALSE(finals[0].powerPlayTeamId);
    ASSERT_EQ(parseLiveScoreboard(scoreboard({event("9", "in", kPair, situation)}), Sport::nfl).size(), 1);
    EXPECT_TRUE(parseLiveScoreboard(scoreboard({event("9", "in", kPair, situation)}), Sport::nfl)[0].situation);
}

TEST_F(ScoreboardReaderTest, UnreadableBodiesGiveNothing)
{
    // The bodies cover empty input, a non-object root, a missing or non-array events key, a number
    // entry, an event without status or competitions, truncated JSON and null. All three readers
    // must return nothing for each.
    for (const char *body : {"", "[]", "{}", R"({"events": []})", R"({"events": {}})",
                             R"({"events": [1, {"id": "1"}]})", "{\"events\": [", "null"}) {
        EXPECT_TRUE(parseLiveScoreboard(QByteArray(body), Sport::nfl).isEmpty()) << body;
        EXPECT_TRUE(parseUpcomingScoreboard(QByteArray(body), Sport::nfl).isEmpty()) << body;
        EXPECT_TRUE(parseFinalScoreboard(QByteArray(body), Sport::nfl).isEmpty()) << body;
    }
}

// The first away entry is used even when it comes second, and the extra away entry is ignored.
// Events with two homes, one side only, or a non-object competitor are dropped.
TEST_F(ScoreboardReaderTest, SidesAreFoundByHomeAway)
{
    const QByteArray body = scoreboard({
        event("swapped", "in", R"({"homeAway": "home", "id": "17", "team": {"abbreviation": "NE"}},
                                  {"homeAway": "away", "id": "2", "team": {"abbreviation": "BUF"}},
                                  {"homeAway": "away", "id": "99", "team": {"abbreviation": "XXX"}})"),
        event("twoHomes", "in", R"({"homeAway": "home", "id": "1"}, {"homeAway": "home", "id": "2"})"),
        event("oneSide", "in", R"({"homeAway": "away", "id": "1"})"),
        event("junk", "in", R"({"homeAway": "away"}, 5)"),
    });
    const QList<Game> games = parseLiveScoreboard(body, Sport::nfl);
    ASSERT_EQ(games.size(), 1);
    EXPECT_EQ(games[0].id, QStringLiteral("swapped"));
    EXPECT_EQ(games[0].awayAbbr, QStringLiteral("BUF"));
    EXPECT_EQ(games[0].awayID, QStringLiteral("2"));
    EXPECT_EQ(games[0].homeAbbr, QStringLiteral("NE"));
    EXPECT_EQ(games[0].homeID, QStringLiteral("17"));
}

TEST_F(ScoreboardReaderTest, DefaultsIdsAndFallbackLogos)
{
    const char *bare = R"({"homeAway": "away", "score": 3, "team": {"id": "t2", "logo": 7}}, {"homeAway": "home"})";
    const QByteArray body = scoreboard({event(nullptr, "in", bare), event(nullptr, "pre", bare)});

    const QList<Game> first = parseLiveScoreboard(body, Sport::mls);
    const QList<Game> second = parseLiveScoreboard(body, Sport::mls);
    ASSERT_EQ(first.size(), 1);
    const Game &g = first[0];
    EXPECT_FALSE(g.id.isEmpty());
    EXPECT_NE(g.id, second[0].id) << "an event without id gets a new one at every reading";
    EXPECT_EQ(g.awayAbbr, QStringLiteral("???"));
    EXPECT_EQ(g.awayScore, QStringLiteral("0"));
    EXPECT_EQ(g.awayID, QString()) << "the live reader does not consult the team id";
    EXPECT_EQ(g.awayLogoURL, QStringLiteral("http://backend.test/img/i/teamlogos/ncaa/500/%3F%3F%3F.png"));
    EXPECT_EQ(QUrl(g.awayLogoURL).fileName(), QStringLiteral("???.png"));
    EXPECT_EQ(g.boardPriority, 500);
    EXPECT_FALSE(g.situation.has_value());

    const QList<UpcomingGame> upcoming = parseUpcomingScoreboard(body, Sport::mls);
    ASSERT_EQ(upcoming.size(), 1);
    EXPECT_EQ(upcoming[0].awayID, QStringLiteral("t2")) << "the upcoming reader falls back to the team id";
    EXPECT_EQ(upcoming[0].homeID, QString());

    const struct
    {
        Sport sport;
        const char *segment;
    } segments[] = {{Sport::nfl, "nfl"}, {Sport::cfb, "ncaa"}, {Sport::mlb, "mlb"},      {Sport::nba, "nba"},
                    {Sport::nhl, "nhl"}, {Sport::soccer, "soccer"}, {Sport::ncaaw, "ncaa"}, {Sport::cbase, "ncaa"}};
    const QByteArray named = scoreboard({event("1", "in", kPair)});
    for (const auto &c : segments) {
        EXPECT_EQ(logoLeaguePath(c.sport), QLatin1String(c.segment));
        const QList<Game> games = parseLiveScoreboard(named, c.sport);
        ASSERT_EQ(games.size(), 1);
        EXPECT_EQ(games[0].homeLogoURL, QStringLiteral("http://backend.test/img/i/teamlogos/%1/500/ne.png").arg(QLatin1String(c.segment)));
        EXPECT_EQ(games[0].awayLogoURL, QStringLiteral("https://img.test/buf.png"));
    }
}

// The network comes from one broadcast's media object, and its logo comes from the first logos
// href, or else the media logo string. The first row shows an entry with an empty shortName losing
// to a later one. A numeric shortName lets callLetters name the network. No usable entry, or
// geoBroadcasts given as an object, gives an empty network and no logo.
TEST_F(ScoreboardReaderTest, BroadcastRule)
{
    const struct
    {
        const char *broadcasts;
        const char *network;
        std::optional<QString> logo;
    } cases[] = {
        {R"([{"media": {"shortName": "", "callLetters": "KRN"}},
             {"media": {"callLetters": "LNC", "logos": [{"href": "https://img.test/lnc.png"}], "logo": "https://img.test/x.png"}}])",
         "LNC", QStringLiteral("https://img.test/lnc.png")},
        {R"([{}, {"media": "WAVE"}, {"media": {"shortName": "WAVE", "logos": [{"width": 1}], "logo": "https://img.test/wave.png"}}])",
         "WAVE", QStringLiteral("https://img.test/wave.png")},
        {R"([{"media": {"shortName": "TRV", "logos": []}}])", "TRV", std::nullopt},
        {R"([{"media": {"shortName": 5, "callLetters": "VTX"}}])", "VTX", std::nullopt},
        {R"([{"media": {}}])", "", std::nullopt},
        {R"({"media": {"shortName": "QBN"}})", "", std::nullopt},
    };
    for (const auto &c : cases) {
        const QByteArray body = scoreboard(
            {event("1", "in", kPair, (QByteArray(R"(, "geoBroadcasts": )") + c.broadcasts).constData())});
        const QList<Game> games = parseLiveScoreboard(body, Sport::nfl);
        ASSERT_EQ(games.size(), 1) << c.broadcasts;
        EXPECT_EQ(games[0].network, QLatin1String(c.network)) << c.broadcasts;
        EXPECT_EQ(games[0].networkLogoURL, c.logo) << c.broadcasts;
    }
}

// Hits, errors and line scores are read only for the two baseball sports, with errors parsed
// leniently from "1". value(0) returns a default Game on an empty list, so a dropped event would
// fail the field checks rather than crash.
TEST_F(ScoreboardReaderTest, BaseballFieldsOnlyForBaseball)
{
    const char *sides = R"({"homeAway": "away", "hits": 7, "errors": "1", "linescores": [{"value": 0}, {"value": 2}]},
                           {"homeAway": "home", "hits": 9, "errors": 0, "linescores": [{"value": 1}]})";
    const QByteArray body = scoreboard({event("1", "in", sides)});
    for (const Sport sport : {Sport::mlb, Sport::cbase}) {
        const Game g = parseLiveScoreboard(body, sport).value(0);
        EXPECT_EQ(g.awayLine, QList<QString>({"0", "2"}));
        EXPECT_EQ(g.homeLine, QList<QString>({"1"}));
        EXPECT_EQ(g.awayHits, 7);
        EXPECT_EQ(g.homeHits, 9);
        EXPECT_EQ(g.awayErrors, 1);
        EXPECT_EQ(g.homeErrors, 0);
    }
    const Game nba = parseLiveScoreboard(body, Sport::nba).value(0);
    EXPECT_TRUE(nba.awayLine.isEmpty() && nba.homeLine.isEmpty());
    EXPECT_FALSE(nba.awayHits || nba.homeHits || nba.awayErrors || nba.homeErrors);
    const Game noLines = parseLiveScoreboard(scoreboard({event("1", "in", kPair)}), Sport::mlb).value(0);
    EXPECT_TRUE(noLines.awayLine.isEmpty());
}

// The clock is pinned to New York so the start instant converts to a local time. Ranks, probable
// starter, neutral site, note and odds are taken from the competitor and competition keys shown.
TEST_F(ScoreboardReaderTest, UpcomingFields)
{
    const ScopedClock clock(QDateTime(QDate(2026, 12, 14), QTime(15, 0), QTimeZone::utc()),
                            QTimeZone("America/New_York"));
    const QByteArray body = scoreboard({
        event("tbd", "pre",
              R"({"homeAway": "away", "team": {"abbreviation": "OSU"}, "curatedRank": {"current": 5},
                  "probables": [{"athlete": {"shortName": "J. Doe"}}]},
                 {"homeAway": "home", "team": {"abbreviation": "ORE"}, "rank": 2})",
              R"(, "neutralSite": true, "notes": [{"headline": "CFP Quarterfinal"}],
                 "odds": [{"details": "ORE -2.5", "overUnder": 55.5, "moneyline": {"away": {"close": {"odds": "+110"}}}}])",
              R"("date": "2026-12-20T01:00Z", )"),
    });
    const QList<UpcomingGame> games = parseUpcomingScoreboard(body, Sport::ncaam);
    ASSERT_EQ(games.size(), 1);
    const UpcomingGame &g = games[0];
    EXPECT_EQ(g.scheduledDate, QDateTime(QDate(2026, 12, 20), QTime(1, 0), QTimeZone::utc()));
    // 8:00 PM on 12/19 in New York: the start instant wins over the status text.
    EXPECT_EQ(g.scheduledTime, QStringLiteral("8:00"));
    EXPECT_EQ(g.awayRank, 5);
    EXPECT_EQ(g.homeRank, 2);
    EXPECT_EQ(g.awayProbable, QStringLiteral("Doe"));
    EXPECT_TRUE(g.neutral);
    EXPECT_EQ(g.note, QStringLiteral("CFP Quarterfinal"));
    EXPECT_EQ(g.spread, QStringLiteral("ORE -2.5"));
    EXPECT_EQ(g.overUnder, QStringLiteral("55.5"));
    EXPECT_EQ(g.awayMoneyline, QStringLiteral("+110"));
    EXPECT_EQ(g.homeMoneyline, std::nullopt);
    EXPECT_FALSE(g.awayQB || g.homeQB);

    // After trimming, the detail must be exactly "TBD"; lower case or extra words do not mark the
    // time unknown.
    const struct
    {
        const char *shortDetail;
        bool tbd;
    } tbdCases[] = {{" TBD\t", true}, {"tbd", false}, {"TBD PM", false}};
    for (const auto &c : tbdCases) {
        QByteArray doc = scoreboard({event("1", "pre", kPair)});
        doc.replace("3rd 4:12", c.shortDetail);
        EXPECT_EQ(parseUpcomingScoreboard(doc, Sport::nba).value(0).timeTBD, c.tbd) << c.shortDetail;
    }
}

// Only a full timestamp says when a game starts. A date alone, or a day
// read from the status text, names the day and leaves the time to the
// status text.
TEST_F(ScoreboardReaderTest, StartTimeComesFromAFullTimestampOrElseTheStatusText)
{
    const ScopedClock clock(QDateTime(QDate(2026, 3, 18), QTime(15, 0), QTimeZone::utc()),
                            QTimeZone("America/New_York"));
    struct Case
    {
        Sport sport;
        const char *eventDates;
        const char *competitionDates;
        const char *shortDetail;
        const char *expected;
    };
    // Without a full timestamp the time comes from the status text with AM/PM and the zone
    // removed. Sport::nba drops the day prefix, while the other sports listed keep it. With a full
    // timestamp, 23:30 UTC becomes 7:30 in New York, whichever of the two keys holds it.
    const Case cases[] = {
        {Sport::nba, R"("date": "2026-03-19", )", "", "3/19 - 7:00 PM EDT", "7:00"},
        {Sport::nfl, R"("date": "2026-03-19", )", "", "3/19 - 7:00 PM EDT", "3/19 - 7:00"},
        {Sport::nba, "", "", "1/3 - 8:00 PM EST", "8:00"},
        {Sport::cbase, "", "", "1/3 - 8:00 PM EST", "1/3 - 8:00"},
        {Sport::soccer, "", "", "6/13 - 3:00 PM EDT", "6/13 - 3:00"},
        {Sport::nba, R"("date": "2026-03-19", )", "", "TBD", "TBD"},
        // A full timestamp anywhere among the candidates is the start.
        {Sport::nba, R"("date": "2026-03-19", )", R"(, "startDate": "2026-03-19T23:30Z")", "3/19 - 7:00 PM EDT", "7:30"},
        {Sport::nba, R"("date": "2026-03-19T23:30Z", )", "", "3/19 - 7:00 PM EDT", "7:30"},
    };
    for (const Case &c : cases) {
        QByteArray doc = scoreboard({event("1", "pre", kPair, c.competitionDates, c.eventDates)});
        doc.replace("3rd 4:12", c.shortDetail);
        const QList<UpcomingGame> games = parseUpcomingScoreboard(doc, c.sport);
        ASSERT_EQ(games.size(), 1) << c.shortDetail;
        EXPECT_EQ(games[0].scheduledTime, QString::fromUtf8(c.expected))
            << c.sport.rawValue().toStdString() << ' ' << c.eventDates << c.competitionDates << c.shortDetail;
        EXPECT_TRUE(games[0].scheduledDate.has_value()) << "the day is still known";
    }
}

// Calendar entries define weeks. For the two football sports, only games in the week of the
// earliest dated game are kept, plus undated ones, in body order. "mon" falls before the first
// entry's end, while "thu" and "late" fall after it.
TEST_F(ScoreboardReaderTest, FootballKeepsTheEarliestGamesWeek)
{
    const char *calendar = R"("leagues": [{"calendar": [{"entries": [
        {"startDate": "2026-12-09T08:00Z", "endDate": "2026-12-16T07:59Z"},
        {"startDate": "2026-12-16T08:00Z", "endDate": "2026-12-23T07:59Z"}]}]}], )";
    const auto dated = [](const char *id, const char *date) {
        return event(id, "pre", kPair, "", (QByteArray(R"("date": ")") + date + "\", ").constData());
    };
    const QByteArray body = scoreboard({dated("late", "2026-12-21T18:00Z"), dated("sun", "2026-12-14T18:00Z"),
                                        event("undated", "pre", kPair), dated("mon", "2026-12-15T01:15Z"),
                                        dated("thu", "2026-12-18T01:15Z")},
                                       calendar);
    const auto ids = [](const QList<UpcomingGame> &games) {
        QStringList list;
        for (const UpcomingGame &g : games)
            list << g.id;
        return list;
    };
    EXPECT_EQ(ids(parseUpcomingScoreboard(body, Sport::nfl)), QStringList({"sun", "undated", "mon"}));
    EXPECT_EQ(ids(parseUpcomingScoreboard(body, Sport::cfb)), QStringList({"sun", "undated", "mon"}));
    EXPECT_EQ(ids(parseUpcomingScoreboard(body, Sport::nba)).size(), 5);

    // A lone late game is itself the earliest and is kept; without a calendar nothing is filtered.
    const QByteArray single = scoreboard({dated("late", "2026-12-21T18:00Z")}, calendar);
    EXPECT_EQ(ids(parseUpcomingScoreboard(single, Sport::nfl)), QStringList({"late"}));
    const QByteArray noCalendar = scoreboard({dated("late", "2026-12-21T18:00Z"), dated("sun", "2026-12-14T18:00Z")});
    EXPECT_EQ(ids(parseUpcomingScoreboard(noCalendar, Sport::nfl)).size(), 2);
}
