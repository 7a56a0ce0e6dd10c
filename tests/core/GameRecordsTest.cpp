/*
 * Tests the records shown for games, players and teams. It checks how an upcoming game picks the
 * odds text for each side, how its day label is worded against a fixed clock, how a player's
 * headshot path falls back, and how team records compare, hash and round-trip through JSON. The
 * table-driven tests run every case under SCOPED_TRACE, so a failure names its case. The day-label
 * test changes the process's default locale and puts the earlier one back at its end, so later
 * tests keep their locale.
 */
#include "Clock.h"
#include "JsonDecoder.h"
#include "TeamRef.h"
#include "TrackedPlayer.h"
#include "UpcomingGame.h"

#include <QJsonDocument>
#include <QSet>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Builds a game with fixed moneylines, away +150 and home -170, so the moneyline sports in the
// table can expect exactly those texts. Spread and total are passed through as given, including
// absent or blank values.
UpcomingGame game(const char *away, const char *home, std::optional<QString> spread, std::optional<QString> total)
{
    UpcomingGame g;
    g.awayAbbr = QLatin1String(away);
    g.homeAbbr = QLatin1String(home);
    g.spread = std::move(spread);
    g.overUnder = std::move(total);
    g.awayMoneyline = QStringLiteral("+150");
    g.homeMoneyline = QStringLiteral("-170");
    return g;
}

} // namespace

TEST(UpcomingGameOddsLine, EveryBranch)
{
    // Each case holds the expected line under the away team and under the home team. A braced
    // empty OddsLine marks a side that shows no text.
    struct Case
    {
        const char *name;
        UpcomingGame game;
        Sport sport;
        OddsLine away;
        OddsLine home;
    };
    const std::optional<QString> none;
    // Traced example: spread "NE -3.5" names the away team NE, so away shows "-3.5" as a spread
    // and home shows total "47.5" flagged isTotal. When neither team matches, both sides show the
    // total. A spread with no team part leaves home empty. Pick'em words in any case or padding
    // become "PK" on the home side. With three parts, everything after the team is the line. For
    // cbase and mls, spread and total are ignored and each side shows its own moneyline.
    const Case cases[] = {
        {"favourite away", game("NE", "NYJ", "NE -3.5", "47.5"), Sport::nfl, {"-3.5", false}, {"47.5", true}},
        {"favourite home", game("NYJ", "NE", "NE -3.5", "47.5"), Sport::nfl, {"47.5", true}, {"-3.5", false}},
        {"team matched case-blind", game("ne", "NYJ", "Ne -3.5", "47.5"), Sport::nfl, {"-3.5", false}, {"47.5", true}},
        {"neither team matches", game("BUF", "MIA", "NE -3.5", "47.5"), Sport::nfl, {"47.5", true}, {"47.5", true}},
        {"no spread", game("BUF", "MIA", none, "44"), Sport::nba, {"44", true}, {}},
        {"blank spread, blank total", game("BUF", "MIA", "  ", " "), Sport::nba, {}, {}},
        {"pick'em lower case, no total", game("BUF", "MIA", "pk", none), Sport::nfl, {}, {"PK", false}},
        {"EVEN with total", game("BUF", "MIA", "EVEN", "51"), Sport::cfb, {"51", true}, {"PK", false}},
        {"PICK", game("BUF", "MIA", " Pick ", none), Sport::nhl, {}, {"PK", false}},
        {"one part", game("BUF", "MIA", "-3.5", "44"), Sport::nfl, {"44", true}, {}},
        {"three parts keep the rest as line", game("BUF", "MIA", "BUF -3.5 alt", "44"), Sport::nfl, {"-3.5 alt", false}, {"44", true}},
        {"total trimmed", game("NE", "NYJ", "NE -3.5", " 47.5 "), Sport::nfl, {"-3.5", false}, {"47.5", true}},
        {"college baseball uses moneylines", game("NE", "NYJ", "NE -3.5", "47.5"), Sport::cbase, {"+150", false}, {"-170", false}},
        {"MLS uses moneylines", game("NE", "NYJ", none, none), Sport::mls, {"+150", false}, {"-170", false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The first argument is true for the away side and false for the home side, matching the
        // away and home fields of each case.
        const OddsLine away = c.game.oddsLine(true, c.sport);
        const OddsLine home = c.game.oddsLine(false, c.sport);
        EXPECT_EQ(away.text, c.away.text);
        EXPECT_EQ(away.isTotal, c.away.isTotal);
        EXPECT_EQ(home.text, c.home.text);
        EXPECT_EQ(home.isTotal, c.home.isTotal);
    }
}

// A default game has no moneylines, so the moneyline sports give no text at all rather than an
// empty string.
TEST(UpcomingGameOddsLine, MoneylinesAbsentStayAbsent)
{
    UpcomingGame g;
    EXPECT_FALSE(g.oddsLine(true, Sport::mls).text.has_value());
    EXPECT_FALSE(g.oddsLine(false, Sport::cbase).text.has_value());
}

TEST(UpcomingGameDayLabel, TodayTomorrowOrUpperCaseDate)
{
    const QTimeZone zone(QByteArrayLiteral("America/Chicago"));
    // 20:00 local on Friday 6 March 2026.
    ScopedClock clock(QDateTime(QDate(2026, 3, 6), QTime(20, 0), zone), zone);
    // A default-constructed QLocale copies the current default so it can be restored. English/US
    // fixes the weekday and month abbreviations that the upper-case label is compared against.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    UpcomingGame g;
    // With no scheduled date there is no label.
    EXPECT_FALSE(g.dayLabel().has_value());
    // 23:59 on the clock's own local day is TODAY, and 00:30 the next day is TOMORROW. Two days
    // ahead, the label is weekday, month and day in capitals, with no leading zero on the day.
    g.scheduledDate = QDateTime(QDate(2026, 3, 6), QTime(23, 59), zone);
    EXPECT_EQ(g.dayLabel(), QStringLiteral("TODAY"));
    g.scheduledDate = QDateTime(QDate(2026, 3, 7), QTime(0, 30), zone);
    EXPECT_EQ(g.dayLabel(), QStringLiteral("TOMORROW"));
    g.scheduledDate = QDateTime(QDate(2026, 3, 8), QTime(13, 0), zone);
    EXPECT_EQ(g.dayLabel(), QStringLiteral("SUN MAR 8"));
    // 01:00 UTC on the 7th is still the 6th in Chicago.
    g.scheduledDate = QDateTime(QDate(2026, 3, 7), QTime(1, 0), QTimeZone::utc());
    EXPECT_EQ(g.dayLabel(), QStringLiteral("TODAY"));

    // Restores the locale saved above. EXPECT failures do not abort the test, so this line always
    // runs.
    QLocale::setDefault(previous);
}

TEST(TrackedPlayerRecord, HeadshotPathAndEquality)
{
    // The sixth field is the optional headshot. Absent and empty both fall back to the league path
    // built from the player id, and only a non-empty value is used as given.
    TrackedPlayer player{"4420777", "Jonah Ashby", "QB", "BUF", "2", std::nullopt};
    EXPECT_EQ(player.headshotPath(), QStringLiteral("/img/i/headshots/nfl/players/full/4420777.png"));
    player.headshot = QString();
    EXPECT_EQ(player.headshotPath(), QStringLiteral("/img/i/headshots/nfl/players/full/4420777.png"));
    player.headshot = QStringLiteral("/img/custom.png");
    EXPECT_EQ(player.headshotPath(), QStringLiteral("/img/custom.png"));

    TrackedPlayer absent{"1", "A", "QB", "BUF", "2", std::nullopt};
    TrackedPlayer empty{"1", "A", "QB", "BUF", "2", QString()};
    // An absent headshot and an empty one compare unequal and hash apart, so the set built from
    // absent, empty, absent keeps two members.
    EXPECT_NE(absent, empty);
    EXPECT_EQ(absent, (TrackedPlayer{"1", "A", "QB", "BUF", "2", std::nullopt}));
    EXPECT_EQ(QSet<TrackedPlayer>({absent, empty, absent}).size(), 2);
}

TEST(TeamRefRecord, EqualityAndHashCoverEveryFieldInOrder)
{
    // Equal records must hash equal under the same seed. Each entry below differs from a in one
    // field, except the last, which swaps the id and abbreviation texts, so the hash must depend
    // on which field holds which text.
    const TeamRef a{"17", "NE", "New England Patriots", "http://x/ne.png"};
    EXPECT_EQ(a, (TeamRef{"17", "NE", "New England Patriots", "http://x/ne.png"}));
    EXPECT_EQ(qHash(a, 7), qHash(TeamRef{"17", "NE", "New England Patriots", "http://x/ne.png"}, 7));
    const TeamRef oneFieldApart[] = {
        {"18", "NE", "New England Patriots", "http://x/ne.png"},
        {"17", "NYJ", "New England Patriots", "http://x/ne.png"},
        {"17", "NE", "New York Jets", "http://x/ne.png"},
        {"17", "NE", "New England Patriots", "http://x/ne2.png"},
        // The same texts in other fields.
        {"NE", "17", "New England Patriots", "http://x/ne.png"},
    };
    for (const TeamRef &b : oneFieldApart) {
        EXPECT_NE(a, b) << b.id.toStdString() << ' ' << b.abbr.toStdString();
        EXPECT_NE(qHash(a, 7), qHash(b, 7)) << b.id.toStdString() << ' ' << b.abbr.toStdString();
    }
    // The duplicate a collapses, and the record differing only in its logo address stays, giving
    // two members.
    EXPECT_EQ(QSet<TeamRef>({a, oneFieldApart[3], a}).size(), 2);
}

TEST(TeamRefRecord, CodesItsFourRequiredKeys)
{
    const TeamRef bills{"2", "BUF", "Buffalo Bills", "http://127.0.0.1:8765/img/i/teamlogos/nfl/500/buf.png"};
    const QJsonObject coded = bills.toJson();
    // QJsonObject::keys returns keys sorted, which is why the expected list is alphabetical rather
    // than in field order.
    EXPECT_EQ(coded.keys(), (QStringList{"abbr", "id", "logoURL", "name"}));
    EXPECT_EQ(coded.value(QLatin1String("logoURL")).toString(), bills.logoURL);
    // Serialising the object and decoding it back must give an equal record.
    EXPECT_EQ(decodeDocument<TeamRef>(QJsonDocument(coded).toJson()), bills);

    // Each message names the field and the reason: missing key, null value or wrong kind. An empty
    // logoURL string is accepted, so only a missing logoURL key fails.
    const std::pair<const char *, const char *> failures[] = {
        {R"({"abbr": "BUF", "name": "Buffalo Bills", "logoURL": ""})", "id: required key is missing"},
        {R"({"id": "2", "abbr": null, "name": "Buffalo Bills", "logoURL": ""})", "abbr: required value is null"},
        {R"({"id": "2", "abbr": "BUF", "logoURL": ""})", "name: required key is missing"},
        {R"({"id": 2, "abbr": "BUF", "name": "Buffalo Bills", "logoURL": ""})", "id: expected a string"},
        {R"({"id": "2", "abbr": "BUF", "name": "Buffalo Bills"})", "logoURL: required key is missing"},
    };
    for (const auto &[json, message] : failures) {
        try {
            decodeDocument<TeamRef>(QByteArray(json));
            // Reached only when decoding did not throw.
            ADD_FAILURE() << "decoded " << json;
        } catch (const DecodeError &error) {
            EXPECT_EQ(error.message(), QLatin1String(message)) << json;
        }
    }
}
