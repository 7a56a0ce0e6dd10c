/*
 * Checks that the bundled fixture documents agree with each other and with the readers that parse
 * them, all on one pinned game day. Tests read files through the fixture helpers. When a parser
 * needs the text, they pass it through the FixtureBackend to resolve placeholders, then hand it to
 * the scoreboard, board or strict record decoders. Other tests read raw JSON directly to compare
 * per-league slices, baseball line scores, image paths and team ids across files. The fixture pins
 * the clock through a member constructed before the backend, gives the backend the same instant
 * and zone in SetUp, and undoes the Config override in TearDown.
 */
#include "BackendTest.h"
#include "BoardReader.h"
#include "BoardV1.h"
#include "Clock.h"
#include "Config.h"
#include "FixtureBackend.h"
#include "JsonDecoder.h"
#include "ScoreboardReader.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Prefix shared by every upstream scoreboard and team-list fixture path; a sport path such as
// football/nfl/scoreboard.json is appended to it.
const QString kScoreboards = QStringLiteral("api/up/apis/site/v2/sports/");

// The demo's game day: a Sunday in December, 1:30 PM in New York.
class GameDayFixtures : public ::testing::Test
{
protected:
    // The backend gets the same instant and zone as m_clock, so placeholder resolution and the
    // parsers' notion of today agree.
    void SetUp() override
    {
        m_backend.setNow(m_now);
        m_backend.setTimeZone(m_zone);
        Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test"));
    }
    // Config keeps the base URL beyond this fixture, so every test-only override is reset here to
    // keep it from leaking into later tests.
    void TearDown() override { Config::resetForTesting(); }

    // An empty read records a non-fatal failure naming the path but still returns the resolved
    // bytes, so the caller's parser sees empty input and its own assertions fail next.
    QByteArray document(const QString &relative) const
    {
        const QByteArray raw = readFixture(relative);
        EXPECT_FALSE(raw.isEmpty()) << relative.toStdString();
        return m_backend.resolvePlaceholders(raw);
    }

    // 18:30 UTC minus New York's five-hour December offset gives 13:30 local time on the 13th.
    const QDateTime m_now{QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc()};
    const QTimeZone m_zone{"America/New_York"};
    // Members are built in declaration order, so the scoped clock exists before m_backend and
    // lasts for the whole test.
    const ScopedClock m_clock{m_now, m_zone};
    // Serves files from the fixture directory fixed at compile time.
    FixtureBackend m_backend{QStringLiteral(ORVANTA_FIXTURE_DIR)};
};

// Keeps the order of the records, so comparing two id lists checks both membership and ordering;
// it accepts any iterable whose elements have an id member.
QStringList ids(const auto &records)
{
    QStringList list;
    for (const auto &record : records)
        list << record.id;
    return list;
}

} // namespace

TEST_F(GameDayFixtures, NflScoreboardKeepsThisWeek)
{
    const QByteArray body = document(kScoreboards + QStringLiteral("football/nfl/scoreboard.json"));
    // The live parse keeps all seven games on the board, while the upcoming parse below keeps only
    // four ids.
    const QList<Game> live = parseLiveScoreboard(body, Sport::nfl);
    EXPECT_EQ(live.size(), 7);
    const QList<UpcomingGame> upcoming = parseUpcomingScoreboard(body, Sport::nfl);
    EXPECT_EQ(ids(upcoming), QStringList({"401772608", "401772609", "401772610", "401772611"}))
        << "next week's games are left out";

    // The first live game carries a drive situation: 41 yards to the end zone counted for the away
    // team, and a PASS callout read from its detail text.
    const Game &drive = live.first();
    ASSERT_TRUE(drive.situation);
    EXPECT_EQ(drive.situation->yardsToEndzone(drive.awayAbbr), 41);
    EXPECT_EQ(drive.situation->playCallout(drive.detail, false), QStringLiteral("PASS"));
    // One banner per live game: its status note, an empty string when the situation has no note,
    // or "-" when there is no situation at all. The expected list therefore says every game has a
    // situation and only the fourth and seventh carry notes.
    const auto banners = [&] {
        QStringList list;
        for (const Game &g : live)
            list << (g.situation ? g.situation->statusNote.value_or(QString()) : QStringLiteral("-"));
        return list;
    }();
    EXPECT_EQ(banners, QStringList({"", "", "", "KICKOFF", "", "", "FIELD GOAL"}));
}

TEST_F(GameDayFixtures, BoardAgreesWithTheScoreboards)
{
    const BoardReadResult nfl = parseBoard(document(QStringLiteral("v1/board@league=nfl.json")), Sport::nfl);
    EXPECT_EQ(nfl.week, 15);
    EXPECT_FALSE(nfl.isPreseason);
    // The league board must list the same live games, in the same order, as the upstream
    // scoreboard for that league.
    EXPECT_EQ(ids(nfl.games), ids(parseLiveScoreboard(document(kScoreboards + QStringLiteral("football/nfl/scoreboard.json")), Sport::nfl)));
    EXPECT_EQ(nfl.finals.size(), 3);
    ASSERT_EQ(nfl.upcoming.size(), 4);
    // With the clock pinned at 13:30 local time, the first upcoming game falls later that Sunday
    // and the last on the following day.
    EXPECT_EQ(nfl.upcoming.first().dayLabel(), QStringLiteral("TODAY"));
    EXPECT_EQ(nfl.upcoming.last().dayLabel(), QStringLiteral("TOMORROW"));
    EXPECT_EQ(nfl.upcoming.first().scheduledTime, QStringLiteral("12/13 - 4:05"));
    // The starters list's quarterback, which the sheet names too.
    EXPECT_EQ(nfl.upcoming.first().awayQB, QStringLiteral("Hayes Merriman"));

    const BoardReadResult nhl = parseBoard(document(QStringLiteral("v1/board@league=nhl.json")), Sport::nhl);
    ASSERT_FALSE(nhl.games.isEmpty());
    // The NHL board's first game must carry the power-play team id and shots on goal for both
    // sides.
    EXPECT_EQ(nhl.games.first().powerPlayTeamId, QStringLiteral("10"));
    EXPECT_EQ(nhl.games.first().awaySog, 19);
    EXPECT_EQ(nhl.games.first().homeSog, 15);
}

TEST_F(GameDayFixtures, PerLeagueBoardsAreSlicesOfTheWholeBoard)
{
    // Rebuilds each league's slice by filtering the whole board's g array on each item's l code.
    // The per-league file must hold exactly those items in the same order. Both sides are read
    // without placeholder resolution, so unresolved text is compared with unresolved text.
    const QJsonArray all = QJsonDocument::fromJson(readFixture(QStringLiteral("v1/board.json"))).object().value(QLatin1String("g")).toArray();
    for (const Sport sport : Sport::allCases()) {
        const QString code = sport.backendLeagueCode();
        QJsonArray expected;
        for (const QJsonValue &item : all) {
            if (item.toObject().value(QLatin1String("l")).toString() == code)
                expected.append(item);
        }
        const QJsonObject slice =
            QJsonDocument::fromJson(readFixture(QStringLiteral("v1/board@league=%1.json").arg(code))).object();
        EXPECT_EQ(slice.value(QLatin1String("g")).toArray(), expected) << code.toStdString();
    }
}

TEST_F(GameDayFixtures, BoardsDecodeAsDeclaredRecords)
{
    // The finals feed reads the same documents strictly; one value of the
    // wrong type there would drop every final.
    for (const QString &name : QDir(fixturePath(QStringLiteral("v1"))).entryList({QStringLiteral("board*.json")})) {
        // A DecodeError becomes a failure naming the file instead of ending the loop, so every
        // board file is checked.
        try {
            // Documents are resolved first, as the app would receive them; a board that decodes
            // but has no g still fails.
            const BoardV1 board = decodeDocument<BoardV1>(document(QStringLiteral("v1/") + name));
            EXPECT_TRUE(board.g.has_value()) << name.toStdString();
        } catch (const DecodeError &error) {
            ADD_FAILURE() << name.toStdString() << ": " << error.message().toStdString();
        }
    }
}

TEST_F(GameDayFixtures, JuneDayBaseballAndSoccer)
{
    // One date serves the MLB scoreboard, the World Cup scoreboard and the date board below.
    const QByteArray mlb = document(kScoreboards + QStringLiteral("baseball/mlb/scoreboard@dates=20300615.json"));
    const QList<Game> games = parseLiveScoreboard(mlb, Sport::mlb);
    ASSERT_EQ(games.size(), 2);
    const Game &g = games.first();
    // The away line holds one string per inning played so far, seven here.
    EXPECT_EQ(g.awayLine, QList<QString>({"0", "1", "0", "0", "2", "0", "0"}));
    EXPECT_EQ(g.homeHits, 9);
    EXPECT_EQ(g.homeErrors, 0);
    ASSERT_TRUE(g.situation && g.situation->pitcher && g.situation->pitcher->athlete);
    EXPECT_TRUE(g.situation->onFirst && !g.situation->onSecond && g.situation->onThird);
    EXPECT_EQ(g.situation->balls, 2);
    // The win probability is compared exactly as a double, so the parser must keep 0.823
    // unchanged.
    EXPECT_EQ(g.homeWinPct, 0.823);
    const QList<UpcomingGame> slate = parseUpcomingScoreboard(mlb, Sport::mlb);
    ASSERT_EQ(slate.size(), 2);
    EXPECT_EQ(slate[0].awayProbable, QStringLiteral("Marlow"));
    // A missing probable pitcher is nullopt rather than an empty string.
    EXPECT_EQ(slate[1].homeProbable, std::nullopt);

    const QByteArray wc = document(kScoreboards + QStringLiteral("soccer/fifa.world/scoreboard@dates=20300615.json"));
    // value(0) gives a default Game when the list is empty, so the expectation below fails instead
    // of the test crashing.
    const Game match = parseLiveScoreboard(wc, Sport::soccer).value(0);
    EXPECT_EQ(match.homeSog, 5) << "shots on target come before total shots";
    const QList<UpcomingGame> fixtures = parseUpcomingScoreboard(wc, Sport::soccer);
    ASSERT_EQ(fixtures.size(), 2);
    // A fixture on a later day shows a month and day formatted with the default QLocale, built
    // here the same way so the check holds in any locale the test runs under.
    EXPECT_EQ(fixtures[1].scheduledTime, QLocale().toString(QDate(2030, 6, 16), QStringLiteral("MMM d")));
    EXPECT_EQ(fixtures[1].note, QStringLiteral("Group C"));

    const BoardReadResult june = parseBoard(document(QStringLiteral("v1/board@date=20300615.json")), Sport::mlb);
    ASSERT_FALSE(june.games.isEmpty());
    const Game &board = june.games.first();
    // Each level of batter and pitcher is optional, so each one is asserted before its display
    // name is read.
    ASSERT_TRUE(board.situation && board.situation->batter && board.situation->batter->athlete);
    EXPECT_EQ(board.situation->batter->athlete->displayName, QStringLiteral("Trey Lindqvist"));
    ASSERT_TRUE(board.situation->pitcher && board.situation->pitcher->athlete);
    EXPECT_EQ(board.situation->pitcher->athlete->displayName, QStringLiteral("Kenji Harada"));
    EXPECT_EQ(board.awayHits, 7);
}

TEST_F(GameDayFixtures, BaseballLineScoresAddUpToTheScore)
{
    // Scans every board file for baseball items (mlb or cbase) that carry an ln line score. Each
    // side's innings must sum to its score string, and hits must hold exactly two entries.
    // Example: innings "0","1","0","0","2" sum to 3, which must equal an as of "3".
    for (const QString &name : QDir(fixturePath(QStringLiteral("v1"))).entryList({QStringLiteral("board*.json")})) {
        const QJsonArray items = QJsonDocument::fromJson(readFixture(QStringLiteral("v1/") + name)).object().value(QLatin1String("g")).toArray();
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            const QString league = item.value(QLatin1String("l")).toString();
            if ((league != QLatin1String("mlb") && league != QLatin1String("cbase")) || !item.contains(QLatin1String("ln")))
                continue;
            const QJsonObject line = item.value(QLatin1String("ln")).toObject();
            const auto runs = [&line](const char *side) {
                int total = 0;
                for (const QJsonValue &inning : line.value(QLatin1String(side)).toArray())
                    total += inning.toString().toInt();
                return QString::number(total);
            };
            // Tags each failure with the file name and item id.
            const std::string where = (name + QLatin1Char(' ') + item.value(QLatin1String("i")).toString()).toStdString();
            EXPECT_EQ(runs("a"), item.value(QLatin1String("as")).toString()) << where;
            EXPECT_EQ(runs("h"), item.value(QLatin1String("hs")).toString()) << where;
            EXPECT_EQ(line.value(QLatin1String("hits")).toArray().size(), 2) << where;
        }
    }
}

TEST_F(GameDayFixtures, NamedImagesAreServed)
{
    // Without a served image the boards fall back to lettered placeholders.
    const auto missing = [](const QStringList &addresses) {
        QStringList list;
        for (QString address : addresses) {
            address.remove(QStringLiteral("{{base}}"));
            if (!QFileInfo::exists(fixturePath(address.mid(1))))
                list << address;
        }
        return list;
    };

    // Reads one key from a value taken as an object; a missing step yields an undefined value, so
    // a broken path gives an empty string rather than an error.
    const auto object = [](const QJsonValue &value, const char *key) { return value.toObject().value(QLatin1String(key)); };
    const QJsonObject golf = QJsonDocument::fromJson(readFixture(kScoreboards + QStringLiteral("golf/pga/scoreboard.json"))).object();
    const QJsonValue event = object(golf, "events").toArray().first();
    QStringList flags;
    for (const QJsonValue &player : object(object(event, "competitions").toArray().first(), "competitors").toArray())
        flags << object(object(object(player, "athlete"), "flag"), "href").toString();
    // Requires at least ten flags so that an empty or truncated competitor list cannot pass.
    ASSERT_GE(flags.size(), 10);
    EXPECT_EQ(missing(flags), QStringList());

    // Only the whole board and the per-league boards are scanned, not date boards. The nfl slice
    // must be among them, so a pattern that matched nothing cannot pass silently.
    const QStringList boards = QDir(fixturePath(QStringLiteral("v1")))
                                   .entryList({QStringLiteral("board.json"), QStringLiteral("board@league=*.json")}, QDir::Files);
    ASSERT_TRUE(boards.contains(QStringLiteral("board@league=nfl.json"))) << boards.join(u' ').toStdString();
    qsizetype named = 0;
    for (const QString &name : boards) {
        QStringList logos;
        const QByteArray board = readFixture(QStringLiteral("v1/") + name);
        for (const QJsonValue &item : object(QJsonDocument::fromJson(board).object(), "g").toArray())
            logos << object(item, "al").toString() << object(item, "hl").toString();
        // Items without a logo add empty strings, which are removed before counting. The check
        // that named is above zero below ensures at least one logo was really looked up.
        logos.removeAll(QString());
        named += logos.size();
        EXPECT_EQ(missing(logos), QStringList()) << name.toStdString();
    }
    EXPECT_GT(named, 0);
}

TEST_F(GameDayFixtures, StandingsGiveEachTeamTheIdItsLeagueListGives)
{
    // A team page or a favourite opened from the standings is found by id:
    // two teams sharing one would open the same page.
    const auto teamsOf = [](const QJsonDocument &document, const char *listKey, const char *abbrKey) {
        // Reads (abbreviation, id) pairs from either of two shapes. In the standings shape, d
        // holds groups of teams. In the upstream team list, teams sit at
        // sports[0].leagues[0].teams[].team. The abbreviation key differs between the two, so it
        // is passed in.
        QList<QPair<QString, QString>> teams;   // (abbreviation, id)
        const auto add = [&](const QJsonObject &team) {
            // An id may be a string or a number; a number becomes its decimal text, so both
            // sources compare as strings.
            const QJsonValue id = team.value(QLatin1String("id"));
            teams.append({team.value(QLatin1String(abbrKey)).toString(),
                          id.isString() ? id.toString() : QString::number(id.toInteger())});
        };
        if (QLatin1String(listKey) == QLatin1String("d")) {
            for (const QJsonValue &group : document.object().value(QLatin1String("d")).toArray())
                for (const QJsonValue &team : group.toObject().value(QLatin1String("teams")).toArray())
                    add(team.toObject());
        } else {
            const QJsonObject league = document.object().value(QLatin1String("sports")).toArray().first().toObject()
                                           .value(QLatin1String("leagues")).toArray().first().toObject();
            for (const QJsonValue &entry : league.value(QLatin1String("teams")).toArray())
                add(entry.toObject().value(QLatin1String("team")).toObject());
        }
        return teams;
    };

    const QStringList documents =
        QDir(fixturePath(QStringLiteral("v1/standings"))).entryList({QStringLiteral("*.json")}, QDir::Files);
    ASSERT_FALSE(documents.isEmpty());
    for (const QString &name : documents) {
        SCOPED_TRACE(name.toStdString());
        const QList<QPair<QString, QString>> standing =
            teamsOf(QJsonDocument::fromJson(readFixture(QStringLiteral("v1/standings/") + name)), "d", "abbr");
        ASSERT_FALSE(standing.isEmpty());
        // Maps each id seen so far to its abbreviation, so a duplicate id is reported with both
        // teams that share it.
        QHash<QString, QString> byID;
        for (const auto &[abbr, id] : standing) {
            EXPECT_FALSE(byID.contains(id)) << id.toStdString() << " is " << byID.value(id).toStdString() << " and "
                                            << abbr.toStdString();
            byID.insert(id, abbr);
        }

        // Each standings file is named after a sport's raw value; that sport's upstream path
        // locates its team list.
        const std::optional<Sport> sport = Sport::fromRawValue(QFileInfo(name).completeBaseName());
        ASSERT_TRUE(sport.has_value());
        const QByteArray list = readFixture(kScoreboards + sport->upstreamPath() + QStringLiteral("/teams@limit=1000.json"));
        QHash<QString, QString> listed;
        // Keyed by abbreviation, so a repeated abbreviation keeps the last id inserted; an
        // abbreviation that is absent reads back as an empty string and fails the comparison.
        for (const auto &[abbr, id] : teamsOf(QJsonDocument::fromJson(list), "sports", "abbreviation"))
            listed.insert(abbr, id);
        // A team missing from the list cannot be chosen as a favourite.
        for (const auto &[abbr, id] : standing)
            EXPECT_EQ(listed.value(abbr), id) << abbr.toStdString();
    }
}
