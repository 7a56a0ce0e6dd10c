/*
 * Runs the placed widgets of the bundle through four kinds of backend failure: a refused
 * connection, an HTTP 500, an HTML body sent with status 200, and an answer slower than the
 * request time-out. For each fault it checks that every widget shows a failure and plans its
 * reload within two minutes. It then restores the backend and moves the scheduler's clock past the
 * latest reload, and every widget must then show loaded content. The fixture stores one favourite
 * NBA team for the test and clears it afterwards.
 */
#include "CalendarWidgets.h"
#include "Config.h"
#include "FavoritesStore.h"
#include "LogoStore.h"
#include "OrvantaEntry.h"
#include "OrvantaWidgetBundle.h"
#include "TimelineScheduler.h"

#include "BackendTest.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace orvanta;
using namespace orvanta::widgets;
using namespace orvanta::widgetkit;

namespace {

using Response = FixtureBackend::Response;

// Every document the placed widgets below ask for.
const QStringList kPaths{"/v1/board", "/v1/calendar/range/nfl", "/v1/calendar/range/cfb", "/v1/calendar/team/nba/2"};

// An address where nothing listens: the port is free again once the
// probe closes.
QString refusingAddress()
{
    // Port 0 lets the system pick a free port. The probe is destroyed on return, so the port is
    // closed by the time a widget connects.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return QStringLiteral("http://127.0.0.1:%1").arg(probe.serverPort());
}

// What a widget shows: nothing yet, the failure, or something loaded.
enum class Face { none, failure, loaded };

// Only OrvantaEntry and CalEntry are recognised; any other entry counts as none. An error flag
// wins over any games or rows the entry may still carry.
Face faceOf(const AnyEntry &entry)
{
    if (const auto *scores = entry.as<OrvantaEntry>()) {
        if (scores->error)
            return Face::failure;
        // A scores entry counts as loaded if either its games or its upcoming games have
        // something.
        return scores->games.isEmpty() && scores->upcomingGames.isEmpty() ? Face::none : Face::loaded;
    }
    if (const auto *calendar = entry.as<CalEntry>()) {
        if (calendar->error)
            return Face::failure;
        return calendar->rows.isEmpty() ? Face::none : Face::loaded;
    }
    return Face::none;
}

class WidgetOutages : public BackendTest
{
protected:
    void SetUp() override
    {
        BackendTest::SetUp();
        LogoStore::shared().clearForTesting();
        // Team "2" of "nba" matches the "/v1/calendar/team/nba/2" path in kPaths.
        saveFavoriteTeams({{"nba", {"2"}}});
    }
    void TearDown() override
    {
        // Empties the favourites so later tests start without them.
        saveFavoriteTeams({});
        BackendTest::TearDown();
    }
};

} // namespace

// Each widget shows a failed load as a failure (never as "no games"), asks
// for a new timeline within two minutes, and shows the backend's good
// answer at that reload without anyone asking for one.
TEST_F(WidgetOutages, AFailedLoadShowsTheFailureAndRecoversAtItsReloadWithinTwoMinutes)
{
    const struct
    {
        const char *name;
        // Called on the shared backend before a fresh bundle and scheduler are built for the
        // fault.
        std::function<void(FixtureBackend &)> fail;
    } faults[] = {
        {"connection refused", [](FixtureBackend &) { Config::setBackendBaseUrlForTesting(refusingAddress()); }},
        {"500",
         [](FixtureBackend &backend) {
             // Every path gets the same 500, so no widget can fall back on a document that still
             // answers.
             for (const QString &path : kPaths)
                 backend.respond(path, Response::withStatus(500, R"({"error":"upstream unavailable"})"));
         }},
        {"200 with HTML",
         [](FixtureBackend &backend) {
             // The status says success, so only the shape of the body can reveal the failure.
             for (const QString &path : kPaths)
                 backend.respond(path, Response::withStatus(200, "<html><body>Bad gateway</body></html>", "text/html"));
         }},
        {"time-out",
         [](FixtureBackend &backend) {
             // Past the widgets' 12-second request time-out.
             for (const QString &path : kPaths)
                 backend.respond(path, Response::json(R"({"games":[],"g":[]})").delayed(14000));
         }},
    };
    const QList<WidgetInstance> placed{
        {"scores", "OrvantaWidget", WidgetFamily::systemLarge, {}, {}},
        {"scores-nba", "OrvantaWidget", WidgetFamily::systemLarge, {{"sport", "nba"}}, {}},
        {"football", "OrvantaFootballWeek", WidgetFamily::systemLarge, {}, {}},
        {"teams", "OrvantaMyTeams", WidgetFamily::systemLarge, {}, {}},
    };
    for (const auto &fault : faults) {
        SCOPED_TRACE(fault.name);
        // Overrides left by the previous fault were cleared at the end of its pass, so each fault
        // starts from a backend that answers normally.
        fault.fail(backend());
        OrvantaWidgetBundle bundle;
        TimelineScheduler scheduler(bundle.widgets());
        qint64 skipped = 0;
        // The clock reads `skipped` by reference. Raising it later moves the scheduler's now
        // forward without sleeping.
        scheduler.setClock([&skipped] { return QDateTime::currentDateTimeUtc().addSecs(skipped); });
        for (const WidgetInstance &instance : placed)
            ASSERT_TRUE(scheduler.addInstance(instance));
        // Holds only when every placed instance has a timeline and shows `face`. An instance
        // without a timeline fails it.
        const auto all = [&](Face face) {
            return std::all_of(placed.begin(), placed.end(), [&](const WidgetInstance &instance) {
                return scheduler.hasTimeline(instance.id) && faceOf(scheduler.currentEntry(instance.id)) == face;
            });
        };
        // Thirty seconds leaves room for the 14-second delayed answers to run into the 12-second
        // time-out.
        ASSERT_TRUE(waitUntil([&] { return all(Face::failure); }, std::chrono::seconds(30)));
        QDateTime latestReload;
        for (const WidgetInstance &instance : placed) {
            const QDateTime reload = scheduler.reloadDate(instance.id);
            // Each reload must come within 120 seconds of the scheduler's now. The latest one is
            // kept, so one jump of the clock covers all four.
            EXPECT_LE(scheduler.now().secsTo(reload), 120) << instance.id.toStdString();
            if (!latestReload.isValid() || reload > latestReload)
                latestReload = reload;
        }

        backend().clearOverrides();
        // Points the widgets back at the working fixture, which the refused-connection fault had
        // replaced.
        Config::setBackendBaseUrlForTesting(baseUrl());
        // With now at 10:00:00 and the latest reload at 10:01:50, `skipped` becomes 111 and the
        // clock reads 10:01:51, past every reload.
        skipped = scheduler.now().secsTo(latestReload) + 1;
        // The test only ticks the scheduler here; the widgets must then load again on their own.
        scheduler.tick();
        EXPECT_TRUE(waitUntil([&] { return all(Face::loaded); }));
    }
}
