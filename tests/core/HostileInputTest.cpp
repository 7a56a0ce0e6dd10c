/*
 * Feeds every scoreboard and board fixture, damaged in three ways, through each reader and checks
 * that parsing finishes and that the values it yields stay in range. samples() gathers the
 * fixtures afresh for each test. readAll() runs the live, upcoming and board readers for each
 * sport attached to a sample and calls every derived accessor. checkSituation() exercises the
 * play-situation helpers. The HostileInput fixture pins the clock to the same instant the backend
 * used when resolving fixture placeholders, so date-dependent code sees one moment throughout.
 */
#include "BackendTest.h"
#include "BoardReader.h"
#include "Clock.h"
#include "FixtureBackend.h"
#include "ScoreboardReader.h"

#include <QDirIterator>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <random>

using namespace orvanta;

// Every reader meets every fixture cut short, with flipped bytes, and with
// values of the wrong kind; none may crash (the sanitizer build watches for
// undefined behaviour) and the results keep their documented ranges.

namespace {

// One fixture: its path for traces, its bytes after placeholders are resolved, and the sports
// whose readers receive it.
struct Sample
{
    QString name;
    QByteArray bytes;
    QList<Sport> sports;
};

// Matches the sport's upstream path only as a whole directory segment between slashes. The first
// sport in allCases order wins, and a file under no sport's directory gives nullopt and is
// skipped.
std::optional<Sport> sportOfScoreboard(const QString &path)
{
    for (const Sport sport : Sport::allCases()) {
        if (path.contains(QLatin1Char('/') + sport.upstreamPath() + QLatin1Char('/')))
            return sport;
    }
    return std::nullopt;
}

QList<Sample> samples()
{
    FixtureBackend backend(QStringLiteral(ORVANTA_FIXTURE_DIR));
    // This backend only resolves placeholders; its clock is set to the same instant as the
    // fixture's ScopedClock.
    backend.setNow(QDateTime(QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc()));
    QList<Sample> list;
    // Scoreboards are searched in every subdirectory of api/up, boards only directly inside v1.
    QDirIterator it(fixturePath(QStringLiteral("api/up")), {QStringLiteral("scoreboard*.json")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const auto sport = sportOfScoreboard(path);
        if (!sport)
            continue;
        QList<Sport> sports{*sport};
        if (*sport != Sport::nfl)
            sports << Sport::nfl;   // runs the football week filter on every shape
        // mid() strips the fixture root, so readFixture receives a path relative to it.
        list.append({path, backend.resolvePlaceholders(readFixture(path.mid(fixturePath({}).size()))), sports});
    }
    QDirIterator boards(fixturePath(QStringLiteral("v1")), {QStringLiteral("board*.json")}, QDir::Files);
    while (boards.hasNext()) {
        const QString path = boards.next();
        list.append({path, backend.resolvePlaceholders(readFixture(path.mid(fixturePath({}).size()))),
                     {Sport::nfl, Sport::mlb, Sport::soccer}});
    }
    // Sorting by path fixes the order, so the seeded random streams below damage the same bytes of
    // the same fixture on every run.
    std::sort(list.begin(), list.end(), [](const Sample &a, const Sample &b) { return a.name < b.name; });
    return list;
}

// Only yards to the end zone has a checked range, 0 to 100. The other calls run the helpers under
// the sanitizer, and their results are discarded.
void checkSituation(const std::optional<Situation> &situation, const QString &offense, const QString &detail)
{
    if (!situation)
        return;
    if (const auto yards = situation->yardsToEndzone(offense)) {
        EXPECT_TRUE(*yards >= 0 && *yards <= 100) << *yards;
    }
    (void)situation->specialPlayKind();
    (void)situation->fieldGoalGood();
    (void)situation->fieldGoalYards();
    (void)situation->kickingTeamID();
    (void)situation->kickoffPossessionID();
    (void)situation->playCallout(detail, true);
    (void)situation->turnoverKind();
    (void)situation->isPenalty();
    (void)situation->timeoutTeamID(detail, true);
}

// Every sport in the list gets the same bytes through all three readers. A win percentage must lie
// in 0 to 1, a rank in 1 to 25, and every board game, final and upcoming game needs a non-empty
// id.
void readAll(const QByteArray &bytes, const QList<Sport> &sports)
{
    for (const Sport sport : sports) {
        for (const Game &game : parseLiveScoreboard(bytes, sport)) {
            if (game.homeWinPct) {
                EXPECT_TRUE(*game.homeWinPct >= 0.0 && *game.homeWinPct <= 1.0) << *game.homeWinPct;
            }
            for (const auto &rank : {game.awayRank, game.homeRank}) {
                if (rank) {
                    EXPECT_TRUE(*rank >= 1 && *rank <= 25) << *rank;
                }
            }
            checkSituation(game.situation, game.awayAbbr, game.detail);
        }
        for (const UpcomingGame &game : parseUpcomingScoreboard(bytes, sport)) {
            (void)game.dayLabel();
            (void)game.oddsLine(true, sport);
            (void)game.oddsLine(false, sport);
        }
        const BoardReadResult board = parseBoard(bytes, sport);
        for (const QList<Game> *list : {&board.games, &board.finals}) {
            for (const Game &game : *list) {
                EXPECT_FALSE(game.id.isEmpty());
                checkSituation(game.situation, game.homeAbbr, game.detail);
            }
        }
        for (const UpcomingGame &game : board.upcoming) {
            EXPECT_FALSE(game.id.isEmpty());
            (void)game.dayLabel();
            (void)game.oddsLine(false, sport);
        }
    }
}

// Replaces values of the tree, at random, with values of other kinds.
QJsonValue swapKinds(const QJsonValue &value, std::mt19937 &random)
{
    // Values a reader may not expect where a string, number or object belongs: null, a boolean,
    // zero, fractional, huge and hugely negative numbers, empty and non-numeric strings, a digit
    // string beyond 64-bit range, an impossible timestamp, and empty or null-holding containers.
    static const QJsonValue hostile[] = {
        QJsonValue(QJsonValue::Null), QJsonValue(true), QJsonValue(0), QJsonValue(-1.5), QJsonValue(1e300),
        QJsonValue(-9.3e18), QJsonValue(QString()), QJsonValue(QStringLiteral("x")),
        QJsonValue(QStringLiteral("99999999999999999999")), QJsonValue(QStringLiteral("2026-02-30T25:61Z")),
        QJsonValue(QJsonArray()), QJsonValue(QJsonObject()), QJsonValue(QJsonArray{QJsonValue::Null}),
    };
    // About one value in eight, the root included, is replaced outright. A replaced container is
    // not descended into.
    if (random() % 8 == 0)
        return hostile[random() % std::size(hostile)];
    if (value.isObject()) {
        QJsonObject object = value.toObject();
        // Recursing with the same generator keeps the whole mutation reproducible from the test's
        // seed.
        for (auto it = object.begin(); it != object.end(); ++it)
            it.value() = swapKinds(it.value(), random);
        return object;
    }
    if (value.isArray()) {
        QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i)
            array[i] = swapKinds(array.at(i), random);
        return array;
    }
    return value;
}

class HostileInput : public ::testing::Test
{
protected:
    const ScopedClock m_clock{QDateTime(QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc()),
                              QTimeZone("America/New_York")};
};

} // namespace

TEST_F(HostileInput, TruncatedDocuments)
{
    const QList<Sample> all = samples();
    // Requiring at least 20 samples stops a missing fixture directory from letting every loop
    // below pass with nothing read.
    ASSERT_GE(all.size(), 20);
    for (const Sample &sample : all) {
        SCOPED_TRACE(sample.name.toStdString());
        const qsizetype size = sample.bytes.size();
        // Every cut within the first 12 bytes, then 39 evenly spaced cuts. For a size of 4000
        // these fall at 100, 200, up to 3900, so the whole document is never fed here.
        for (qsizetype cut = 0; cut < std::min<qsizetype>(size, 12); ++cut)
            readAll(sample.bytes.left(cut), sample.sports);
        for (int step = 1; step < 40; ++step)
            readAll(sample.bytes.left(size * step / 40), sample.sports);
    }
}

TEST_F(HostileInput, FlippedBytes)
{
    std::mt19937 random(20261213);
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name.toStdString());
        // An empty sample has no byte to flip, and random() % 0 would be undefined.
        if (sample.bytes.isEmpty())
            continue;
        for (int round = 0; round < 40; ++round) {
            QByteArray bytes = sample.bytes;
            // One to three flips per round. XOR with a value from 1 to 255 always changes the
            // chosen byte.
            const int flips = 1 + int(random() % 3);
            for (int i = 0; i < flips; ++i)
                bytes[qsizetype(random() % bytes.size())] ^= char(1 + random() % 255);
            readAll(bytes, sample.sports);
        }
    }
}

TEST_F(HostileInput, ValuesOfTheWrongKind)
{
    std::mt19937 random(1412);
    for (const Sample &sample : samples()) {
        SCOPED_TRACE(sample.name.toStdString());
        const QJsonDocument document = QJsonDocument::fromJson(sample.bytes);
        // Each undamaged fixture must itself be a JSON object.
        ASSERT_TRUE(document.isObject());
        for (int round = 0; round < 20; ++round) {
            const QJsonValue mutated = swapKinds(document.object(), random);
            // When the root itself was swapped for a non-object, an empty array is fed instead.
            const QByteArray bytes = mutated.isObject() ? QJsonDocument(mutated.toObject()).toJson(QJsonDocument::Compact)
                                                        : QByteArray("[]");
            readAll(bytes, sample.sports);
        }
    }
}
