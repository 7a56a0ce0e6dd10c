#include "LiveCounter.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "Sport.h"

#include <QSet>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

QString scoreboardPath(Sport sport)
{
    return QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath() + QStringLiteral("/scoreboard");
}

QByteArray event(const QByteArray &status)
{
    return R"({"id": "1", "status": )" + status + "}";
}

QByteArray inState(const char *state)
{
    return event(R"({"type": {"state": ")" + QByteArray(state) + R"("}})");
}

QByteArray events(const QList<QByteArray> &list)
{
    QByteArray joined;
    for (const QByteArray &entry : list)
        joined += (joined.isEmpty() ? "" : ", ") + entry;
    return R"({"events": [)" + joined + "]}";
}

// A sleep under the test's control: records what was asked and wakes on demand.
struct VirtualSleep
{
    QList<std::chrono::milliseconds> requested;
    std::function<void()> pending;

    LiveCounter::Sleep function()
    {
        return [this](std::chrono::milliseconds duration, QObject *, std::function<void()> wake) {
            requested.append(duration);
            pending = std::move(wake);
        };
    }
    void wake()
    {
        auto run = std::move(pending);
        pending = nullptr;
        run();
    }
};

class LiveCounterTest : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        for (const Sport sport : Sport::allCases())
            backend().respond(scoreboardPath(sport), Response::json(events({})));
    }

    std::unique_ptr<LiveCounter> startCounter()
    {
        return std::make_unique<LiveCounter>(sleep.function());
    }
    bool waitForSweeps(qsizetype count)
    {
        return waitUntil([&] { return sleep.requested.size() >= count; });
    }

    VirtualSleep sleep;
};

} // namespace

TEST(LiveCounterCount, CountsOnlyWellFormedEventsInProgress)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        qint64 expected;
    };
    const QList<Case> cases{
        {"three in progress among others", events({inState("in"), inState("pre"), inState("in"), inState("post"),
                                                   inState("in")}),
         3},
        {"no events", events({}), 0},
        {"not JSON", "<html>Bad gateway</html>", 0},
        {"empty body", "", 0},
        {"top level is a list", "[" + inState("in") + "]", 0},
        {"top level is null", "null", 0},
        {"no events key", R"({"leagues": []})", 0},
        {"events is an object", R"({"events": {"a": )" + inState("in") + "}}", 0},
        {"events is null", R"({"events": null})", 0},
        {"a null element spoils the whole list", events({inState("in"), "null", inState("in")}), 0},
        {"a number element spoils the whole list", events({inState("in"), "7"}), 0},
        {"state compared exactly", events({inState("IN"), inState("In"), inState("in "), inState("delayed")}), 0},
        {"status is a text", events({event(R"("in")"), inState("in")}), 1},
        {"type is a text", events({event(R"({"type": "in"})"), inState("in")}), 1},
        {"type without state", events({event(R"({"type": {"name": "STATUS_IN_PROGRESS"}})"), inState("in")}), 1},
        {"state is no text", events({event(R"({"type": {"state": 1}})"), inState("in")}), 1},
        {"no status", events({R"({"id": "2"})", inState("in")}), 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LiveCounter::countLive(c.body), c.expected) << c.name;
}

TEST(LiveCounterCount, AddressIsTheUpstreamScoreboardWithoutQuery)
{
    const QUrl url = LiveCounter::scoreboardUrl(Sport::mls);
    EXPECT_TRUE(url.path().endsWith(QStringLiteral("/api/up/apis/site/v2/sports/soccer/usa.1/scoreboard")));
    EXPECT_FALSE(url.hasQuery());
}

TEST_F(LiveCounterTest, SweepsEveryLeagueInOrderThenRestsAMinute)
{
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in"), inState("in")})));
    backend().respond(scoreboardPath(Sport::pga), Response::json(events({inState("in")})));
    const ClientRequests requests;
    auto counter = startCounter();
    QSignalSpy published(counter.get(), &LiveCounter::liveCountChanged);

    ASSERT_TRUE(waitForSweeps(1));
    QStringList paths;
    for (const auto &request : backend().requestLog()) {
        paths.append(request.path);
        EXPECT_TRUE(request.query.isEmpty()) << request.path.toStdString();
    }
    QStringList expected;
    for (const Sport sport : Sport::allCases())
        expected.append(scoreboardPath(sport));
    EXPECT_EQ(paths, expected);
    EXPECT_EQ(sleep.requested, QList<std::chrono::milliseconds>{LiveCounter::restBetweenSweeps});
    EXPECT_EQ(counter->liveCount(), 3);
    EXPECT_EQ(published.size(), 1);

    // Nothing is asked while the counter rests: what the sweep's end set
    // going, at once or queued, has asked before a timer started now fires.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 11; }))
        << requests.made();

    // The next sweep's sum is its own: nothing of the first is carried over.
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({})));
    sleep.wake();
    ASSERT_TRUE(waitForSweeps(2));
    EXPECT_EQ(requests.made(), 22);
    EXPECT_EQ(counter->liveCount(), 1);
    EXPECT_EQ(published.size(), 2);
}

TEST_F(LiveCounterTest, FailedLeaguesCountZeroAndErrorPagesWithEventsCount)
{
    backend().respond(scoreboardPath(Sport::nfl), Response::withStatus(500, events({inState("in"), inState("in")})));
    backend().respond(scoreboardPath(Sport::nba), Response::drop());
    backend().respond(scoreboardPath(Sport::nhl), Response::malformedJson());
    backend().respond(scoreboardPath(Sport::mlb), Response::json(events({inState("in"), "null"})));
    backend().respond(scoreboardPath(Sport::cbase), Response::json(events({inState("in")})));
    const ClientRequests requests;
    auto counter = startCounter();

    ASSERT_TRUE(waitForSweeps(1));
    for (const Sport sport : Sport::allCases())
        EXPECT_EQ(requests.made(scoreboardPath(sport)), 1) << sport.rawValue().toStdString();
    EXPECT_EQ(counter->liveCount(), 3);
}

TEST_F(LiveCounterTest, AsksOneLeagueAtATime)
{
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in")})).delayed(300));
    const ClientRequests requests;
    auto counter = startCounter();

    ASSERT_TRUE(waitForSweeps(1));
    ASSERT_EQ(requests.made(), 11);
    const auto log = backend().requestLog();
    EXPECT_GE(log[0].receivedAt.msecsTo(log[1].receivedAt), 250);
    EXPECT_EQ(counter->liveCount(), 1);
}

TEST_F(LiveCounterTest, DestroyedMidSweepAsksNothingMore)
{
    backend().respond(scoreboardPath(Sport::cfb), Response::json(events({})).delayed(200));
    const ClientRequests requests;
    auto counter = startCounter();
    ASSERT_TRUE(waitUntil([&] { return requests.made() == 2; }));
    counter.reset();

    // The answer in flight resumes into a counter that is gone.
    ASSERT_TRUE(requests.waitForAnswers(scoreboardPath(Sport::cfb)));
    EXPECT_EQ(requests.made(), 2);
    EXPECT_TRUE(sleep.requested.isEmpty());
}
