/*
 * Integration tests of a game sheet following its game over repeated passes against a fixture
 * backend. Each test scripts the backend's scoreboard and summary responses, either by editing
 * fixture JSON through EventEdit functions or by queueing response sequences. It then runs
 * DetailController passes by hand with runTask, or lets the poll run on a short interval. After
 * each pass the checks read the controller's DetailState and the view's child widgets, such as the
 * seven-segment clock or the status label, to see the sheet move between scheduled, live and
 * final. backend().clearOverrides() at the end of each case keeps one case's scripted responses
 * from reaching the next.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "DetailController.h"
#include "FieldPanel.h"
#include "FocusedScoreView.h"
#include "ScoreHeader.h"
#include "SevenSegClock.h"
#include "VenueSection.h"

#include <QDialog>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVBoxLayout>

#include <functional>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Request paths the fixture backend answers; overrides, sequences and request counts are all keyed
// by these paths.
const QString kNflScoreboard = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/scoreboard");
const QString kNflSummary = QStringLiteral("/api/up/apis/site/v2/sports/football/nfl/summary");
const QString kWcScoreboard = QStringLiteral("/api/up/apis/site/v2/sports/soccer/fifa.world/scoreboard");
const QString kWcSummary = QStringLiteral("/api/up/apis/site/v2/sports/soccer/fifa.world/summary");

// The fixture's live Bills game (BUF at NE) and its scheduled Chiefs game (KC at DEN).
const QString kLiveId = QStringLiteral("401772601");
const QString kScheduledId = QStringLiteral("401772610");

using EventEdit = std::function<void(QJsonObject &event)>;

// A scoreboard with one event changed, as the next poll finds it.
QByteArray edited(const QByteArray &scoreboard, const QString &id, const EventEdit &edit)
{
    // Qt's JSON values are copies, so the edited event, the events array and the root are each
    // written back into their parent. An id found nowhere leaves the scoreboard's events as they
    // were.
    QJsonObject root = QJsonDocument::fromJson(scoreboard).object();
    QJsonArray events = root.value(QLatin1String("events")).toArray();
    for (qsizetype i = 0; i < events.size(); ++i) {
        QJsonObject event = events.at(i).toObject();
        if (event.value(QLatin1String("id")).toString() == id) {
            edit(event);
            events.replace(i, event);
        }
    }
    root.insert(QLatin1String("events"), events);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// The fixture NFL scoreboard with one event changed.
QByteArray scoreboardWith(const QString &id, const EventEdit &edit)
{
    // Starts from the NFL scoreboard fixture file, so every other event stays as the fixture has
    // it.
    return edited(readFixture(QStringLiteral("api/up/apis/site/v2/sports/football/nfl/scoreboard.json")), id, edit);
}

// Sets the state and status texts, and the away and home scores when given.
EventEdit status(const char *state, const char *shortDetail, const char *away = nullptr, const char *home = nullptr,
                 std::optional<QJsonObject> situation = std::nullopt)
{
    // The returned edit rewrites state, shortDetail, detail and completed in both the event's
    // status and its first competition's status. completed is true only for "post".
    return [=](QJsonObject &event) {
        const auto retype = [&](QJsonObject &holder) {
            QJsonObject s = holder.value(QLatin1String("status")).toObject();
            QJsonObject type = s.value(QLatin1String("type")).toObject();
            type.insert(QLatin1String("state"), QLatin1String(state));
            type.insert(QLatin1String("shortDetail"), QLatin1String(shortDetail));
            type.insert(QLatin1String("detail"), QLatin1String(shortDetail));
            type.insert(QLatin1String("completed"), QLatin1String(state) == QLatin1String("post"));
            s.insert(QLatin1String("type"), type);
            holder.insert(QLatin1String("status"), s);
        };
        retype(event);
        QJsonArray competitions = event.value(QLatin1String("competitions")).toArray();
        QJsonObject competition = competitions.first().toObject();
        retype(competition);
        // Without a situation the competition's situation is removed, so a game made final carries
        // no down, distance or ball.
        if (situation)
            competition.insert(QLatin1String("situation"), *situation);
        else
            competition.remove(QLatin1String("situation"));
        QJsonArray competitors = competition.value(QLatin1String("competitors")).toArray();
        // Scores change only when both are given; each competitor takes the home or away score
        // according to its homeAway field.
        for (qsizetype i = 0; i < competitors.size() && away && home; ++i) {
            QJsonObject c = competitors.at(i).toObject();
            const bool isHome = c.value(QLatin1String("homeAway")).toString() == QLatin1String("home");
            c.insert(QLatin1String("score"), QLatin1String(isHome ? home : away));
            competitors.replace(i, c);
        }
        competition.insert(QLatin1String("competitors"), competitors);
        // The edited competition replaces the first entry, then the array goes back into the
        // event.
        competitions.replace(0, competition);
        event.insert(QLatin1String("competitions"), competitions);
    };
}

// A game's summary as the backend serves it, its header's status and
// scores set as a later moment of the game has them.
QByteArray summaryAt(FixtureBackend &backend, const QString &path, const QString &id, const char *state,
                     const char *shortDetail, const char *away, const char *home)
{
    // Starts from the summary the backend would serve for this event, or an empty document if none
    // is served. The header's competitions are wrapped in a bare event object so status() can edit
    // them, then copied back; only the header changes.
    const std::optional<QByteArray> served = backend.servedDocument(path, QStringLiteral("event=") + id);
    QJsonObject root = QJsonDocument::fromJson(served.value_or(QByteArray())).object();
    QJsonObject header = root.value(QLatin1String("header")).toObject();
    QJsonArray competitions = header.value(QLatin1String("competitions")).toArray();
    QJsonObject event;
    event.insert(QLatin1String("competitions"), competitions);
    status(state, shortDetail, away, home)(event);
    header.insert(QLatin1String("competitions"), event.value(QLatin1String("competitions")));
    root.insert(QLatin1String("header"), header);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// A child of a class without its own meta-object.
template<class T>
T *childOf(QWidget *view)
{
    // findChildren cannot filter by these classes, so every child widget is tried with
    // dynamic_cast. The first match in findChildren order wins, and null means none was found.
    for (QWidget *w : view->findChildren<QWidget *>()) {
        if (auto *found = dynamic_cast<T *>(w))
            return found;
    }
    return nullptr;
}

FocusTarget liveTarget(const QString &id, const QString &detail, Sport sport)
{
    // A live target showing BUF at NE, 17 to 20, with the given status detail; the id and sport
    // choose which backend game the passes follow.
    Game g;
    g.id = id;
    g.detail = detail;
    g.awayAbbr = QStringLiteral("BUF");
    g.homeAbbr = QStringLiteral("NE");
    g.awayID = QStringLiteral("2");
    g.homeID = QStringLiteral("17");
    g.awayScore = QStringLiteral("17");
    g.homeScore = QStringLiteral("20");
    return FocusTarget::forGame(g, sport);
}

FocusTarget scheduledTarget()
{
    // A scheduled KC at DEN NFL target, with team ids the kickoff situation refers to.
    UpcomingGame g;
    g.id = kScheduledId;
    g.awayAbbr = QStringLiteral("KC");
    g.homeAbbr = QStringLiteral("DEN");
    g.awayID = QStringLiteral("12");
    g.homeID = QStringLiteral("7");
    return FocusTarget::forUpcoming(g, Sport::nfl);
}

class SheetFollowsGameTest : public BackendTest
{
protected:
    FocusedScoreView *open(const FocusTarget &target)
    {
        // Each call replaces the dialog, deleting the previous one and its view, so a test can
        // open a fresh sheet per case.
        m_dialog = std::make_unique<QDialog>();
        auto *layout = new QVBoxLayout(m_dialog.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The view is parented to the dialog, so the returned pointer stays valid until the next
        // open or the fixture's teardown.
        auto *view = new FocusedScoreView(target, QColor(Qt::green), m_dialog.get());
        layout->addWidget(view);
        // Not shown: the test runs the passes one by one.
        return view;
    }

    // Text of the seven-segment clock, or empty when the sheet has none; an empty result is how
    // tests see the clock gone.
    static QString clockShown(FocusedScoreView *view)
    {
        auto *clock = childOf<SevenSegClock>(view);
        return clock ? clock->text() : QString();
    }

    std::unique_ptr<QDialog> m_dialog;
};

} // namespace

// The sheet follows its game through the scoreboard: a live game that ends
// turns final (header, the field's final call, no clock) and a scheduled
// one that kicks off turns live, each at the next pass, without reopening.
TEST_F(SheetFollowsGameTest, TheSheetTurnsWithItsGameAtTheNextPass)
{
    // A first-and-ten situation for the kickoff edit; possession "12" is the away team id given in
    // scheduledTarget.
    QJsonObject kickoff{{QStringLiteral("down"), 1},
                        {QStringLiteral("distance"), 10},
                        {QStringLiteral("yardLine"), 25},
                        {QStringLiteral("possession"), QStringLiteral("12")},
                        {QStringLiteral("downDistanceText"), QStringLiteral("1st & 10 at KC 25")},
                        {QStringLiteral("possessionText"), QStringLiteral("KC 25")}};
    // Each case gives the target, the scoreboards served to the two passes in order, and the
    // checks run after the first and after the second pass.
    const struct
    {
        const char *name;
        FocusTarget target;
        QList<QByteArray> scoreboards;
        std::function<void(FocusedScoreView *)> before;
        std::function<void(FocusedScoreView *)> after;
    } cases[] = {
        {"live to final", liveTarget(kLiveId, QStringLiteral("4:12 - 3rd"), Sport::nfl),
         {scoreboardWith(kLiveId, [](QJsonObject &) {}), scoreboardWith(kLiveId, status("post", "Final", "24", "27"))},
         [](FocusedScoreView *view) {
             // The first pass serves the unchanged fixture, so the clock still reads the live
             // game's 4:12.
             EXPECT_EQ(clockShown(view), QStringLiteral("4:12"));
             EXPECT_FALSE(view->state().isFinal());
         },
         [](FocusedScoreView *view) {
             const DetailState &s = view->state();
             ASSERT_TRUE(s.live);
             EXPECT_EQ(s.live->detail, QStringLiteral("Final"));
             EXPECT_EQ(s.live->awayScore, QStringLiteral("24"));
             EXPECT_EQ(s.live->homeScore, QStringLiteral("27"));
             EXPECT_FALSE(s.live->situation) << "no down, distance or ball after the game";
             EXPECT_TRUE(s.isFinal());
             EXPECT_TRUE(clockShown(view).isEmpty()) << "the clock stops";
             // The field panel is planned from the state alone. Case 1 is the final-call layout,
             // naming NE, the home side at 27 to 24.
             const FieldPanelPlan plan = planFieldPanel(s, Qt::green);
             EXPECT_EQ(plan.fieldCase, 1) << "the field shows its final call";
             ASSERT_TRUE(plan.field && plan.field->finalCall);
             EXPECT_EQ(plan.field->finalCall->abbr, QStringLiteral("NE"));
             EXPECT_TRUE(plan.downDistance.isEmpty());
             EXPECT_TRUE(view->showsFootballLayout());
         }},
        {"scheduled to live", scheduledTarget(),
         {scoreboardWith(kLiveId, [](QJsonObject &) {}),
          scoreboardWith(kScheduledId, status("in", "14:55 - 1st", "0", "3", kickoff))},
         [](FocusedScoreView *view) {
             // The scheduled case's first scoreboard is the unedited fixture, so after one pass
             // the sheet is still upcoming; its second scoreboard turns the game in progress with
             // the kickoff situation.
             EXPECT_TRUE(view->state().upcoming);
             EXPECT_FALSE(view->showsFootballLayout());
         },
         [](FocusedScoreView *view) {
             const DetailState &s = view->state();
             ASSERT_TRUE(s.live);
             EXPECT_FALSE(s.upcoming);
             EXPECT_EQ(s.live->homeScore, QStringLiteral("3"));
             EXPECT_TRUE(view->showsFootballLayout());
             EXPECT_EQ(clockShown(view), QStringLiteral("14:55"));
             EXPECT_EQ(planFieldPanel(s, Qt::green).fieldCase, 2) << "the ball on its spot";
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // respondWithSequence hands the listed scoreboards to successive requests, one per
        // refresh.
        backend().respondWithSequence(kNflScoreboard, c.scoreboards);
        FocusedScoreView *view = open(c.target);
        DetailController &controller = view->controller();
        // Refreshes are run by hand with no poll timer, so before and after each see exactly one
        // pass.
        runTask(controller.refresh());
        c.before(view);
        runTask(controller.refresh());
        c.after(view);
        backend().clearOverrides();
    }
}

// A game found finished by a good pass is left alone from then on: that
// pass is the last, whatever its status reads ("Final", "FT", "Postponed").
// A pass that fails on a finished game is not the last.
TEST_F(SheetFollowsGameTest, ThePollEndsWithThePassThatFindsTheGameFinished)
{
    // The soccer scoreboard is taken from what the backend serves, so the edited soccer cases
    // start from the fixture's own content; the case list cannot be built without it.
    const QByteArray live = scoreboardWith(kLiveId, [](QJsonObject &) {});
    const QByteArray final = scoreboardWith(kLiveId, status("post", "Final", "24", "27"));
    const QByteArray worldCup = backend().servedDocument(kWcScoreboard).value_or(QByteArray());
    ASSERT_FALSE(worldCup.isEmpty());
    const struct
    {
        const char *name;
        FocusTarget target;
        QString scoreboard;
        QList<QByteArray> scoreboards;   // none: the fixture's
        QString summary;
        int failedSummaries;
        int passes;
        const char *status;
    } cases[] = {
        {"turned final", liveTarget(kLiveId, QStringLiteral("4:12 - 3rd"), Sport::nfl), kNflScoreboard, {live, final},
         kNflSummary, 0, 2, "Final"},
        {"final, its summary failing once", liveTarget(kLiveId, QStringLiteral("4:12 - 3rd"), Sport::nfl),
         kNflScoreboard, {final}, kNflSummary, 1, 2, "Final"},
        {"opened from the finals", liveTarget(QStringLiteral("401772598"), QStringLiteral("Final"), Sport::nfl),
         kNflScoreboard, {live}, kNflSummary, 0, 1, "Final"},
        {"soccer opened from the finals", liveTarget(QStringLiteral("633795"), QStringLiteral("FT"), Sport::soccer),
         kWcScoreboard, {}, kWcSummary, 0, 1, "FT"},
        {"soccer turned final", liveTarget(QStringLiteral("633801"), QStringLiteral("58'"), Sport::soccer),
         kWcScoreboard, {worldCup, edited(worldCup, QStringLiteral("633801"), status("post", "FT", "2", "1"))},
         kWcSummary, 0, 2, "FT"},
        {"soccer postponed, never played",
         liveTarget(QStringLiteral("633802"), QStringLiteral("Postponed"), Sport::soccer), kWcScoreboard,
         {edited(worldCup, QStringLiteral("633802"), status("post", "Postponed"))}, kWcSummary, 0, 1, "Postponed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // ClientRequests counts the requests made per path from here on, so each case sees only
        // its own.
        const ClientRequests requests;
        if (!c.scoreboards.isEmpty())
            backend().respondWithSequence(c.scoreboard, c.scoreboards);
        if (c.failedSummaries > 0)
            backend().respond(c.summary, FixtureBackend::Response::withStatus(500, "oops"), c.failedSummaries);
        DetailController controller(c.target);
        // A poll that went on would start its next pass at once.
        controller.setPollInterval(std::chrono::milliseconds(1));
        controller.start();
        ASSERT_TRUE(controller.isPolling());
        // waitUntil returns false if the passes never reach the expected count, which stops the
        // case instead of hanging.
        ASSERT_TRUE(waitUntil([&] { return controller.passesCompleted() >= c.passes; }));
        // The poll ends with the pass that finds the game finished: no next
        // pass is due, and none has asked by the time a timer started now
        // fires, many intervals later.
        EXPECT_FALSE(controller.isPolling());
        // Each pass fetches one scoreboard and one summary, so both counts must equal passes
        // exactly, with no extra request made after the last pass.
        EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(50), [&] {
            return requests.made(c.scoreboard) == c.passes && requests.made(c.summary) == c.passes;
        })) << requests.made(c.scoreboard) << " scoreboards, " << requests.made(c.summary) << " summaries";
        EXPECT_EQ(controller.passesCompleted(), c.passes);
        ASSERT_TRUE(controller.state().live);
        EXPECT_EQ(controller.state().live->detail, QLatin1String(c.status));
        // The last pass must be a good one: a failing pass never ends the poll.
        EXPECT_FALSE(controller.state().passFailed());
        backend().clearOverrides();
    }
}

// A live game none of the scoreboard's lists holds (a World Cup game past
// local midnight, when the scoreboard's read starts at today; a college
// game off the default list) follows its summary's header instead: its
// score and clock at every pass, then its end.
TEST_F(SheetFollowsGameTest, ALiveGameOnNoListFollowsItsSummary)
{
    const struct
    {
        const char *name;
        FocusTarget target;
        QString scoreboard;
        QString summary;
        const char *running;
        const char *shownRunning;
        const char *ended;
        const char *shownEnded;
    } cases[] = {
        {"football", liveTarget(kLiveId, QStringLiteral("4:12 - 3rd"), Sport::nfl), kNflScoreboard, kNflSummary,
         "1:02 - 4th", "1:02", "Final", ""},
        {"world cup", liveTarget(QStringLiteral("633801"), QStringLiteral("58'"), Sport::soccer), kWcScoreboard,
         kWcSummary, "81'", "81'", "FT", "FT"},
    };
    // The clock, or the status line of a sheet without one.
    const auto statusShown = [](FocusedScoreView *view) {
        // Sheets with a status label report its text; the others report the clock.
        auto *label = childOf<StatusLabelSection>(view);
        return label ? label->text() : clockShown(view);
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString id = c.target.id;
        // An empty events list leaves the game on no scoreboard list, so the sheet can only take
        // its status and scores from the summary header.
        backend().respond(c.scoreboard, FixtureBackend::Response::json(R"({"events": []})"));
        // Both summaries are built before the first pass from the served fixture, one in progress
        // at 21 to 20 and one ended at 24 to 20.
        backend().respondWithSequence(c.summary, {summaryAt(backend(), c.summary, id, "in", c.running, "21", "20"),
                                                  summaryAt(backend(), c.summary, id, "post", c.ended, "24", "20")});
        FocusedScoreView *view = open(c.target);
        DetailController &controller = view->controller();

        runTask(controller.refresh());
        ASSERT_FALSE(controller.state().passFailed());
        ASSERT_TRUE(controller.state().live);
        EXPECT_EQ(controller.state().live->detail, QLatin1String(c.running));
        EXPECT_EQ(teamColumn(view->state(), true).score, QStringLiteral("21"));
        EXPECT_EQ(teamColumn(view->state(), false).score, QStringLiteral("20"));
        // Football shows the clock's time without the period; soccer shows the minute as written.
        EXPECT_EQ(statusShown(view), QLatin1String(c.shownRunning));
        EXPECT_FALSE(controller.state().isFinal());

        runTask(controller.refresh());
        ASSERT_TRUE(controller.state().live);
        EXPECT_EQ(controller.state().live->detail, QLatin1String(c.ended));
        EXPECT_EQ(teamColumn(view->state(), true).score, QStringLiteral("24"));
        EXPECT_FALSE(controller.state().live->situation) << "no down, distance or ball after the game";
        // After the end the football clock is gone, leaving empty text, while the soccer status
        // label reads FT.
        EXPECT_EQ(statusShown(view), QLatin1String(c.shownEnded));
        backend().clearOverrides();
    }
}

// While the passes fail the clock stands still, and says so by its grey as
// the boards' do; the next good pass lights it again.
TEST_F(SheetFollowsGameTest, TheClockGreysDuringAnOutageAndRecovers)
{
    const struct
    {
        const char *name;
        FocusTarget target;
        std::function<QColor(FocusedScoreView *)> clockColor;
        QColor lit;
    } cases[] = {
        {"football seven-segment clock", liveTarget(kLiveId, QStringLiteral("4:12 - 3rd"), Sport::nfl),
         [](FocusedScoreView *view) {
             auto *clock = childOf<SevenSegClock>(view);
             return clock ? clock->color() : QColor();
         },
         ledRed()},
        {"hockey status clock", liveTarget(QStringLiteral("401687401"), QStringLiteral("8:13 - 2nd"), Sport::nhl),
         [](FocusedScoreView *view) {
             auto *label = childOf<StatusLabelSection>(view);
             return label ? label->color() : QColor();
         },
         QColor(Qt::green)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        FocusedScoreView *view = open(c.target);
        DetailController &controller = view->controller();
        controller.setRequestTimeout(std::chrono::seconds(12));
        runTask(controller.refresh());
        ASSERT_FALSE(controller.state().passFailed());
        // After a good pass the clock is lit: LED red for football's seven-segment clock, the
        // sheet's green for the hockey status label.
        EXPECT_EQ(c.clockColor(view), c.lit);

        // Every request now gets a 503, so the next pass fails.
        backend().failEverything(FixtureBackend::Response::withStatus(503, "down"));
        runTask(controller.refresh());
        ASSERT_TRUE(controller.state().passFailed());
        const QColor grey = c.clockColor(view);
        // The outage colour must be valid, differ from the lit one, and have equal red, green and
        // blue.
        EXPECT_TRUE(grey.isValid() && grey != c.lit);
        EXPECT_EQ(grey.red(), grey.green()) << "grey, not a tint";
        EXPECT_EQ(grey.green(), grey.blue());

        // clearFault ends the outage, and the next good pass restores the exact lit colour.
        backend().clearFault();
        runTask(controller.refresh());
        ASSERT_FALSE(controller.state().passFailed());
        EXPECT_EQ(c.clockColor(view), c.lit);
    }
}
