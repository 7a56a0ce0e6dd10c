#include "BackendTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

// The demo day's start is kept in a state file, so that stopping and
// starting the backend while the application runs goes on with the same
// day instead of playing it over, which would take every score back.

namespace {

const QTimeZone kZone("America/New_York");
// 1:30 PM in New York.
const QDateTime kStart(QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc());

class DemoStart : public ::testing::Test
{
protected:
    // A backend as a fresh process would be, at `now`.
    std::unique_ptr<FixtureBackend> backendAt(const QDateTime &now)
    {
        auto backend = std::make_unique<FixtureBackend>(QStringLiteral(ORVANTA_FIXTURE_DIR));
        backend->setNow(now);
        backend->setTimeZone(kZone);
        return backend;
    }

    static QString dallasAtPhiladelphia(FixtureBackend &backend)
    {
        const std::optional<QByteArray> board = backend.servedDocument(QStringLiteral("/v1/board"));
        for (const QJsonValue &game : QJsonDocument::fromJson(board.value_or(QByteArray())).object().value("g").toArray()) {
            const QJsonObject item = game.toObject();
            if (item.value("i").toString() == QLatin1String("401772602"))
                return item.value("d").toString() + QLatin1Char(' ') + item.value("as").toString() + QLatin1Char('-')
                    + item.value("hs").toString();
        }
        return {};
    }

    void writeState(const QByteArray &content)
    {
        QFile file(m_stateFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    static QByteArray stateAt(const QDateTime &start)
    {
        return QByteArray("{\"startMs\": ") + QByteArray::number(start.toMSecsSinceEpoch()) + '}';
    }

    QTemporaryDir m_dir;
    const QString m_stateFile = m_dir.filePath(QStringLiteral("state/demo-start.json"));
};

} // namespace

TEST_F(DemoStart, ABackendStartedAgainGoesOnWithTheSameDay)
{
    auto first = backendAt(kStart);
    const FixtureBackend::DemoStart begun = first->startDemo(m_stateFile);
    ASSERT_TRUE(begun.started);
    EXPECT_FALSE(begun.resumed);
    EXPECT_EQ(begun.start, kStart);
    EXPECT_EQ(begun.problem, QString());

    // Stopped and started again 25 minutes in: the same moment of the same
    // day, not the board as written.
    const QDateTime later = kStart.addSecs(25 * 60);
    first->setNow(later);
    auto second = backendAt(later);
    const FixtureBackend::DemoStart resumed = second->startDemo(m_stateFile);
    ASSERT_TRUE(resumed.started);
    EXPECT_TRUE(resumed.resumed);
    EXPECT_EQ(resumed.start, kStart);
    EXPECT_EQ(second->servedDocument(QStringLiteral("/v1/board")), first->servedDocument(QStringLiteral("/v1/board")));
    EXPECT_NE(dallasAtPhiladelphia(*second), dallasAtPhiladelphia(*backendAt(kStart)));
    EXPECT_NE(dallasAtPhiladelphia(*second), QString());
}

TEST_F(DemoStart, AStateThatIsDamagedOrOfAnotherDayStartsTheDayAfresh)
{
    struct Case
    {
        const char *name;
        QByteArray content;
        QDateTime now;
        bool damaged;
        // The kept start lay on an earlier local day, which the program says.
        bool earlierDay = false;
    };
    const QDateTime justAfterMidnight(QDate(2026, 12, 14), QTime(5, 20), QTimeZone::utc());   // 0:20 AM local
    const QList<Case> cases{
        {"not JSON", "{\"startMs\": 17", kStart, true},
        {"empty", "", kStart, true},
        {"a text for the instant", "{\"startMs\": \"1765650600000\"}", kStart, true},
        {"a fraction of a millisecond", "{\"startMs\": 1765650600000.5}", kStart, true},
        {"negative", "{\"startMs\": -5}", kStart, true},
        {"too large to be ours", QByteArray(64 * 1024, ' ') + stateAt(kStart), kStart, true},
        {"begun thirteen hours ago", stateAt(kStart.addSecs(-13 * 3600)), kStart, false},
        {"begun before midnight", stateAt(justAfterMidnight.addSecs(-40 * 60)), justAfterMidnight, false, true},
        {"begun in the future", stateAt(kStart.addSecs(600)), kStart, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(m_stateFile).absolutePath()));
        writeState(c.content);
        const FixtureBackend::DemoStart demo = backendAt(c.now)->startDemo(m_stateFile);
        EXPECT_TRUE(demo.started);
        EXPECT_FALSE(demo.resumed);
        EXPECT_EQ(demo.start, c.now);
        EXPECT_EQ(!demo.problem.isEmpty(), c.damaged) << demo.problem.toStdString();
        EXPECT_EQ(demo.earlierDay.has_value(), c.earlierDay);
        // The file now holds the new start, for the next backend.
        EXPECT_TRUE(backendAt(c.now.addSecs(60))->startDemo(m_stateFile).resumed);
    }
}

TEST_F(DemoStart, AStateThatCannotBeKeptIsToldAndTheDemoRunsAllTheSame)
{
    // A folder where the file should be, and a file where its folder should be.
    ASSERT_TRUE(QDir().mkpath(m_stateFile));
    const QString underAFile = m_dir.filePath(QStringLiteral("plain"));
    QFile plain(underAFile);
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    for (const QString &stateFile : {m_stateFile, underAFile + QStringLiteral("/demo-start.json")}) {
        SCOPED_TRACE(stateFile.toStdString());
        auto backend = backendAt(kStart);
        const FixtureBackend::DemoStart demo = backend->startDemo(stateFile);
        EXPECT_TRUE(demo.started);
        EXPECT_FALSE(demo.resumed);
        EXPECT_NE(demo.problem, QString());
        backend->setNow(kStart.addSecs(25 * 60));
        EXPECT_NE(dallasAtPhiladelphia(*backend), dallasAtPhiladelphia(*backendAt(kStart)));
    }
}
