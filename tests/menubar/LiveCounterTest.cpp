/*
 * Tests the counter of live games behind the menu bar icon. countLive and scoreboardUrl are
 * checked on their own; the fixture then serves every league's scoreboard from a fixture backend
 * and gives the counter a sleep the test controls. A sweep asks each league in turn, adds the
 * games in progress, records the leagues it could not count, and asks for one rest; the test wakes
 * that rest to start the next sweep, setting the clock in between to fix each sweep's age. The
 * tests cover partial failures, whole outages, the tooltip text and teardown in the middle of a
 * sweep.
 */
#include "LiveCounter.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "Clock.h"
#include "MenuBarIcon.h"
#include "Outages.h"
#include "Sport.h"

#include <QSet>
#include <QSignalSpy>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using namespace orvanta;
using Response = FixtureBackend::Response;

namespace {

QString scoreboardPath(Sport sport)
{
    // The counter asks the upstream path through the backend's proxy prefix; the fixture matches
    // answers on this exact path.
    return QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath() + QStringLiteral("/scoreboard");
}

QByteArray event(const QByteArray &status)
{
    // A minimal event with id "1" and the given status, written in as raw JSON so tests can pass
    // malformed statuses too.
    return R"({"id": "1", "status": )" + status + "}";
}

QByteArray inState(const char *state)
{
    // For example, "in" gives {"id": "1", "status": {"type": {"state": "in"}}}.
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
    // Every duration the counter asked for, one per rest, so its size counts the sweeps that have
    // finished.
    QList<std::chrono::milliseconds> requested;
    // Only the latest wake callback is held; a later rest replaces it.
    std::function<void()> pending;

    LiveCounter::Sleep function()
    {
        // The QObject is ignored; the callback is only stored, so the counter sleeps until the
        // test calls wake.
        return [this](std::chrono::milliseconds duration, QObject *, std::function<void()> wake) {
            requested.append(duration);
            pending = std::move(wake);
        };
    }
    void wake()
    {
        // The callback is moved out and cleared before it runs, so a new rest requested while it
        // runs is kept rather than wiped.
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
        // Every league answers with no events by default, so each sweep can finish; tests override
        // only the leagues they need.
        for (const Sport sport : Sport::allCases())
            backend().respond(scoreboardPath(sport), Response::json(events({})));
    }

    std::unique_ptr<LiveCounter> startCounter()
    {
        // Each counter gets the fixture's sleep, so tests read the sweeps through sleep.requested.
        return std::make_unique<LiveCounter>(sleep.function());
    }
    bool waitForSweeps(qsizetype count)
    {
        // A sweep is done when its rest is asked for, so count rests reach count once count sweeps
        // have finished.
        return waitUntil([&] { return sleep.requested.size() >= count; });
    }

    // Tests that make several counters reset this before each one, so requested counts only the
    // new counter's rests.
    VirtualSleep sleep;
};

} // namespace

// A body that is no scoreboard counts nothing at all, not 0 live games.
TEST(LiveCounterCount, CountsOnlyWellFormedEventsInProgress)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        // nullopt means the body could not be counted at all, as opposed to 0, a scoreboard
        // without games in progress.
        std::optional<qint64> expected;
    };
    const QList<Case> cases{
        {"three in progress among others", events({inState("in"), inState("pre"), inState("in"), inState("post"),
                                                   inState("in")}),
         3},
        {"no events", events({}), 0},
        {"not JSON", "<html>Bad gateway</html>", std::nullopt},
        {"empty body", "", std::nullopt},
        {"top level is a list", "[" + inState("in") + "]", std::nullopt},
        {"top level is null", "null", std::nullopt},
        {"no events key", R"({"leagues": []})", std::nullopt},
        {"events is an object", R"({"events": {"a": )" + inState("in") + "}}", std::nullopt},
        {"events is null", R"({"events": null})", std::nullopt},
        {"a null element spoils the whole list", events({inState("in"), "null", inState("in")}), std::nullopt},
        {"a number element spoils the whole list", events({inState("in"), "7"}), std::nullopt},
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
    // Only the path's end is checked, so the host and prefix may vary; the counter must not add a
    // query.
    EXPECT_TRUE(url.path().endsWith(QStringLiteral("/api/up/apis/site/v2/sports/soccer/usa.1/scoreboard")));
    EXPECT_FALSE(url.hasQuery());
}

TEST_F(LiveCounterTest, SweepsEveryLeagueInOrderThenRestsAMinute)
{
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in"), inState("in")})));
    // The test default of no events still answers for the other leagues, so the expected total is
    // 2 plus 1.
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
    // One request per league, in the order of Sport::allCases, with nothing else asked in between.
    EXPECT_EQ(paths, expected);
    // A single rest of restBetweenSweeps marks the end of the first and only sweep.
    EXPECT_EQ(sleep.requested, QList<std::chrono::milliseconds>{LiveCounter::restBetweenSweeps});
    EXPECT_EQ(counter->liveCount(), 3);
    // The count is published once per sweep here, because its value changed from before the sweep.
    EXPECT_EQ(published.size(), 1);

    // Nothing is asked while the counter rests: what the sweep's end set
    // going, at once or queued, has asked before a timer started now fires.
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made() == 11; }))
        << requests.made();

    // The next sweep's sum is its own: nothing of the first is carried over.
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({})));
    // Football now answers with no events, so the second sweep counts only the single live event
    // of the other league.
    sleep.wake();
    ASSERT_TRUE(waitForSweeps(2));
    // Two sweeps of eleven leagues make 22 requests, which also shows no league was asked twice.
    EXPECT_EQ(requests.made(), 22);
    EXPECT_EQ(counter->liveCount(), 1);
    EXPECT_EQ(published.size(), 2);
}

// A league that cannot be counted adds nothing, and the sweep names it
// with why; the count of the others is current.
TEST_F(LiveCounterTest, AFirstSweepCountsWhatItCanAndErrorPagesWithEventsCount)
{
    // A 500 answer still counts when its body holds events: football adds 2 here.
    backend().respond(scoreboardPath(Sport::nfl), Response::withStatus(500, events({inState("in"), inState("in")})));
    backend().respond(scoreboardPath(Sport::nba), Response::drop());
    backend().respond(scoreboardPath(Sport::nhl), Response::malformedJson());
    // A null element makes the whole list uncountable, so this league adds nothing, not 1, despite
    // its live event.
    backend().respond(scoreboardPath(Sport::mlb), Response::json(events({inState("in"), "null"})));
    backend().respond(scoreboardPath(Sport::cbase), Response::json(events({inState("in")})));
    const ClientRequests requests;
    const QDateTime counted(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc());
    ScopedClock clock(counted);
    auto counter = startCounter();

    ASSERT_TRUE(waitForSweeps(1));
    for (const Sport sport : Sport::allCases())
        EXPECT_EQ(requests.made(scoreboardPath(sport)), 1) << sport.rawValue().toStdString();
    // 2 from the 500 page plus 1 from the last league; a sweep that reaches some leagues is not a
    // failure.
    EXPECT_EQ(counter->liveCount(), 3);
    EXPECT_FALSE(counter->failure().failed());
    // Dropped answers are named as no answer, and both malformed JSON and a spoiled list as
    // unreadable; this is the order the test expects.
    EXPECT_EQ(counter->uncounted(), (QList<LiveCounter::Uncounted>{{Sport::mlb, FetchFailure::unreadable()},
                                                                   {Sport::nba, FetchFailure::noAnswer()},
                                                                   {Sport::nhl, FetchFailure::unreadable()}}));
    // Even a partial sweep is current, so its time is the clock at the sweep.
    EXPECT_EQ(counter->lastUpdated(), counted);
}

// One league whose scoreboard keeps failing while the others answer: the
// count is theirs, current at every sweep (not greyed, its age the
// sweep's), and the tooltip names the league left out and why, an error
// status by its number; the league counts again once it answers.
TEST_F(LiveCounterTest, ALeagueThatKeepsFailingLeavesTheOthersCountedAndIsNamed)
{
    const struct
    {
        const char *name;
        Response response;
        LiveCounter::Uncounted uncounted;
        const char *named;
    } cases[] = {
        {"status 404", Response::withStatus(404, R"({"error":"not found"})"),
         {Sport::pga, FetchFailure::errorStatus(404)}, "PGA (HTTP 404)"},
        {"dropped", Response::drop(), {Sport::pga, FetchFailure::noAnswer()}, "PGA (no answer)"},
        {"damaged gzip", Response::json(events({inState("in")})).gzippedAndDamaged(),
         {Sport::pga, FetchFailure::unreadable()}, "PGA (can't read scores)"},
    };
    const QTimeZone newYork("America/New_York");
    const QDateTime start(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc());
    // Each case sets its own clock, backend answers and counter, so state from one case does not
    // carry into the next.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedClock clock(start, newYork);
        backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in"), inState("in")})));
        backend().respond(scoreboardPath(Sport::pga), c.response);
        sleep = VirtualSleep();
        auto counter = startCounter();
        for (int sweep = 1; sweep <= 2; ++sweep) {
            ASSERT_TRUE(waitForSweeps(sweep));
            // Football serves 2 in the first sweep and 3 from the second on, after the answer is
            // changed below.
            EXPECT_EQ(counter->liveCount(), sweep == 1 ? 2 : 3);
            EXPECT_FALSE(counter->failure().failed());
            EXPECT_EQ(counter->uncounted(), QList<LiveCounter::Uncounted>{c.uncounted});
            // The clock moves 60 seconds before each wake, so sweep n is stamped start plus 60
            // times (n - 1).
            EXPECT_EQ(counter->lastUpdated(), start.addSecs(60 * (sweep - 1)));
            EXPECT_EQ(menuBarToolTip(counter->liveCount(), counter->failure(), counter->lastUpdated(),
                                     counter->uncounted()),
                      QStringLiteral("Orvanta: %1 live games \u00B7 not counted: %2")
                          .arg(counter->liveCount())
                          .arg(QLatin1String(c.named)));
            // The others move on while the league keeps failing.
            backend().respond(scoreboardPath(Sport::nfl),
                              Response::json(events({inState("in"), inState("in"), inState("in")})));
            // Set before the wake, so the next sweep reads the later time.
            clock.set(start.addSecs(60 * sweep));
            sleep.wake();
        }
        // The third sweep, under way, asks for golf last.
        backend().respond(scoreboardPath(Sport::pga), Response::json(events({inState("in")})));
        ASSERT_TRUE(waitForSweeps(3));
        // Football's 3 plus the recovered league's 1.
        EXPECT_EQ(counter->liveCount(), 4);
        EXPECT_TRUE(counter->uncounted().isEmpty());
        EXPECT_EQ(menuBarToolTip(counter->liveCount(), counter->failure(), counter->lastUpdated(),
                                 counter->uncounted()),
                  QStringLiteral("Orvanta: 4 live games"));
    }
}

// The tray meets every outage of the backend as the other faces do: the
// count it had stays, greyed, named as they name the same failure, with
// the count's age, until the backend answers again.
TEST_F(LiveCounterTest, AWholeOutageKeepsTheCountAndNamesItAsEveryFaceDoes)
{
    const QTimeZone newYork("America/New_York");
    const QDateTime counted(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc());
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in"), inState("in")})));
    // outages() supplies each kind of backend failure with the name every other face shows for it.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        ScopedClock clock(counted, newYork);
        sleep = VirtualSleep();
        auto counter = startCounter();
        ASSERT_TRUE(waitForSweeps(1));
        ASSERT_EQ(counter->liveCount(), 2);

        outage.begin(backend());
        // The failed sweep runs 120 seconds later, but the shown age must stay at the last good
        // count.
        clock.set(counted.addSecs(120));
        sleep.wake();
        ASSERT_TRUE(waitForSweeps(2));
        EXPECT_EQ(counter->liveCount(), 2);
        EXPECT_TRUE(counter->failure().failed());
        EXPECT_EQ(counter->lastUpdated(), counted);
        EXPECT_EQ(menuBarToolTip(counter->liveCount(), counter->failure(), counter->lastUpdated(),
                                 counter->uncounted()),
                  QStringLiteral("Orvanta: 2 live games \u00B7 %1 \u00B7 updated 6:42 PM")
                      .arg(QString::fromUtf8(outage.named)));

        endOutage(backend());
        sleep.wake();
        ASSERT_TRUE(waitForSweeps(3));
        EXPECT_FALSE(counter->failure().failed());
        // The good sweep takes the clock's current time, which is still the 120 seconds set before
        // the outage sweep.
        EXPECT_EQ(counter->lastUpdated(), counted.addSecs(120));
    }
}

// When the scoreboards cannot be had, the tray keeps the count it had,
// greyed, with what failed and when it was last current in its tooltip,
// rather than the face of a day without live games; the next good sweep
// brings the normal face back.
TEST_F(LiveCounterTest, AFailedSweepKeepsTheLastCountMarkedWithItsAgeUntilAGoodOne)
{
    const QByteArray html = "<html><body>Service Unavailable</body></html>";
    // Two live events, kept as one body so the gzip cases damage the same content that counted
    // before.
    const QByteArray twoLive = events({inState("in"), inState("in")});
    const struct
    {
        const char *name;
        std::function<void(FixtureBackend &)> begin;
        FetchFailure failure;
        const char *named;
    } cases[] = {
        {"connection refused", [](FixtureBackend &b) { b.refuseConnections(); }, FetchFailure::noAnswer(), "Offline"},
        {"status 500", [&](FixtureBackend &b) { b.failEverything(Response::withStatus(500, html, "text/html")); },
         FetchFailure::errorStatus(500), "Server error (HTTP 500)"},
        {"200 with HTML", [&](FixtureBackend &b) { b.failEverything(Response::withStatus(200, html, "text/html")); },
         FetchFailure::unreadable(), "Can't read scores"},
        {"damaged gzip", [&](FixtureBackend &b) { b.failEverything(Response::json(twoLive).gzippedAndDamaged()); },
         FetchFailure::unreadable(), "Can't read scores"},
        {"labelled gzip, not compressed",
         [&](FixtureBackend &b) { b.failEverything(Response::json(twoLive).labelledGzipNotCompressed()); },
         FetchFailure::unreadable(), "Can't read scores"},
    };
    const QTimeZone newYork("America/New_York");
    const QDateTime counted(QDate(2026, 11, 8), QTime(23, 42), QTimeZone::utc());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ScopedClock clock(counted, newYork);
        backend().respond(scoreboardPath(Sport::nfl), Response::json(twoLive));
        backend().respond(scoreboardPath(Sport::pga), Response::json(events({inState("in")})));
        sleep = VirtualSleep();
        auto counter = startCounter();
        ASSERT_TRUE(waitForSweeps(1));
        // Football's 2 plus the other league's 1.
        ASSERT_EQ(counter->liveCount(), 3);
        ASSERT_FALSE(counter->failure().failed());
        EXPECT_EQ(counter->lastUpdated(), counted);

        c.begin(backend());
        clock.set(counted.addSecs(120));
        sleep.wake();
        ASSERT_TRUE(waitForSweeps(2));
        EXPECT_EQ(counter->liveCount(), 3);
        // The whole sweep failed, so the failure is the one given for that case, while the count
        // and its time stay those of the last good sweep.
        EXPECT_EQ(counter->failure(), c.failure);
        EXPECT_EQ(counter->lastUpdated(), counted);
        EXPECT_EQ(menuBarToolTip(counter->liveCount(), counter->failure(), counter->lastUpdated()),
                  QStringLiteral("Orvanta: 3 live games \u00B7 %1 \u00B7 updated 6:42 PM").arg(QLatin1String(c.named)));

        // The fault is cleared and both answers are replaced, so the third count of 1 can only
        // come from the new sweep.
        backend().clearFault();
        backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in")})));
        backend().respond(scoreboardPath(Sport::pga), Response::json(events({})));
        clock.set(counted.addSecs(240));
        sleep.wake();
        ASSERT_TRUE(waitForSweeps(3));
        EXPECT_EQ(counter->liveCount(), 1);
        EXPECT_FALSE(counter->failure().failed());
        EXPECT_EQ(counter->lastUpdated(), counted.addSecs(240));
        EXPECT_EQ(menuBarToolTip(counter->liveCount(), counter->failure(), counter->lastUpdated()),
                  QStringLiteral("Orvanta: 1 live game"));
    }
}

TEST_F(LiveCounterTest, AsksOneLeagueAtATime)
{
    // Only the first league is slowed; if leagues were asked at once, the second request would not
    // wait for it.
    backend().respond(scoreboardPath(Sport::nfl), Response::json(events({inState("in")})).delayed(300));
    const ClientRequests requests;
    auto counter = startCounter();

    ASSERT_TRUE(waitForSweeps(1));
    ASSERT_EQ(requests.made(), 11);
    const auto log = backend().requestLog();
    // Under a 300 ms delay a 250 ms gap allows for timing slack while still showing that the
    // second request waited for the first answer.
    EXPECT_GE(log[0].receivedAt.msecsTo(log[1].receivedAt), 250);
    EXPECT_EQ(counter->liveCount(), 1);
}

TEST_F(LiveCounterTest, DestroyedMidSweepAsksNothingMore)
{
    // The second league asked in a sweep is slowed, so the counter is destroyed while that request
    // is in flight.
    backend().respond(scoreboardPath(Sport::cfb), Response::json(events({})).delayed(200));
    const ClientRequests requests;
    auto counter = startCounter();
    // Two requests means the first league has answered and the slow one is waiting.
    ASSERT_TRUE(waitUntil([&] { return requests.made() == 2; }));
    counter.reset();

    // The answer in flight resumes into a counter that is gone.
    ASSERT_TRUE(requests.waitForAnswers(scoreboardPath(Sport::cfb)));
    // After the late answer arrives, no third league is asked and no rest is requested.
    EXPECT_EQ(requests.made(), 2);
    EXPECT_TRUE(sleep.requested.isEmpty());
}
