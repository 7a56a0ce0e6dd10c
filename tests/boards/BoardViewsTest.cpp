/*
 * Tests for the standings, golf leaderboard and followed-players boards, each built on a real
 * model or state and driven the way the app drives it. Any test that uses shared defaults holds a
 * SharedDefaultsScope, which points AppGroupStore at a throwaway folder for the scope's lifetime.
 * The standings tests run on the BackendTest fixture. They load through its backend, wait with
 * waitUntil, and then read the view's face, expanded conferences, retry state and card heights.
 * The golf tests feed GolfBoardState values to setState as successive polls. They check that a row
 * matched by player id keeps its object, its open state and its animation across those polls.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "Config.h"
#include "FavoritesStore.h"
#include "GolfDocs.h"
#include "GolfLeaderboardReader.h"
#include "GolfLeaderboardView.h"
#include "FFLView.h"
#include "AppGroupStore.h"
#include "Outages.h"
#include "QuickRetries.h"
#include "StandingsModel.h"
#include "StandingsView.h"
#include "StatusSlot.h"

#include "AdaptiveGrid.h"
#include "ToggleAnimation.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Redirects the shared store while it lives. m_dir is built before the constructor body runs, so
// its path exists when it is handed over. The destructor body runs before m_dir is destroyed, so
// the root is cleared before the folder is removed.
class SharedDefaultsScope
{
public:
    SharedDefaultsScope() { AppGroupStore::setRootForTesting(m_dir.path()); }
    ~SharedDefaultsScope() { AppGroupStore::setRootForTesting(QString()); }

private:
    QTemporaryDir m_dir;
};

// Each test gets its own store folder. The member is built after the BackendTest base, so
// favorites saved in a test body land in that folder.
class StandingsBoard : public BackendTest
{
protected:
    SharedDefaultsScope defaults;
};

// Collects every descendant of type W in the order findChildren returns them.
template<typename W>
QList<W *> visibleChildren(QWidget *root)
{
    QList<W *> out;
    for (W *w : root->findChildren<W *>())
        out.append(w);
    return out;
}

} // namespace

// The arguments read as loading, failed and holding rows. Rows win over everything else, and a
// failure wins over loading.
TEST(StandingsFaces, FailureThenLoadingThenGrid)
{
    using F = StandingsView::Face;
    EXPECT_EQ(StandingsView::faceFor(true, false, false), F::loading);
    EXPECT_EQ(StandingsView::faceFor(false, true, false), F::failure);
    // The retry does not swap the failure for a spinner.
    EXPECT_EQ(StandingsView::faceFor(true, true, false), F::failure);
    EXPECT_EQ(StandingsView::faceFor(true, false, true), F::grid);   // a reload keeps the rows
    EXPECT_EQ(StandingsView::faceFor(false, true, true), F::grid);
    EXPECT_EQ(StandingsView::faceFor(false, false, false), F::grid);
}

TEST_F(StandingsBoard, ConferencesStayOpenAcrossReloadsAndRowsOpenTeams)
{
    // Saved before the model and view exist, so the Georgia row finds itself marked as a favorite
    // when it is built.
    saveFavoriteTeams({{QStringLiteral("cfb"), {QStringLiteral("61")}}});
    StandingsModel model;
    QList<QString> opened;
    StandingsView view(&model, Sport::cfb, Qt::green, [&](const TeamStanding &team) { opened.append(team.teamID); });
    view.resize(900, 700);
    model.load(Sport::cfb);
    // The load is still in flight here, and no rows are held yet, so the view shows the spinner.
    EXPECT_EQ(view.face(), StandingsView::Face::loading);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    ASSERT_EQ(view.face(), StandingsView::Face::grid);
    ASSERT_GT(view.grid()->count(), 1);
    // Every conference starts closed: no team rows.
    EXPECT_TRUE(view.findChildren<StandingRow *>().isEmpty());

    // Conferences are opened by name, so the expanded set can outlive the cards built for one
    // load.
    view.toggle(QStringLiteral("SEC"));
    view.toggle(QStringLiteral("Big Ten"));
    EXPECT_EQ(view.expanded(), (QSet<QString>{QStringLiteral("SEC"), QStringLiteral("Big Ten")}));
    // Lets the view build the team rows for the two conferences just opened.
    QCoreApplication::processEvents();
    QList<StandingRow *> rows = view.findChildren<StandingRow *>();
    ASSERT_FALSE(rows.isEmpty());

    // The second argument forces a reload of the same sport. The expanded names must carry over to
    // the new cards.
    model.load(Sport::cfb, true);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.isExpanded(QStringLiteral("SEC")));
    rows = view.findChildren<StandingRow *>();
    // Searches the rebuilt rows, because the rows built before the reload are no longer the ones
    // on screen.
    StandingRow *georgia = nullptr;
    for (StandingRow *row : rows) {
        if (row->team().teamID == QStringLiteral("61"))
            georgia = row;
    }
    ASSERT_NE(georgia, nullptr);
    EXPECT_TRUE(georgia->isFavorite());
    // Tapping calls the callback handed to the view, with the row's team.
    georgia->tap();
    EXPECT_EQ(opened, QList<QString>{QStringLiteral("61")});

    // Closing one conference leaves any other open one untouched.
    view.toggle(QStringLiteral("SEC"));
    EXPECT_FALSE(view.isExpanded(QStringLiteral("SEC")));
    EXPECT_TRUE(view.isExpanded(QStringLiteral("Big Ten")));
}

TEST_F(StandingsBoard, FailedLoadShowsTheFailureFace)
{
    // A 500 with a body, and no standings held from before, gives the failure face rather than an
    // empty grid.
    backend().respond(QStringLiteral("/v1/standings/nba"), FixtureBackend::Response::withStatus(500, "{}"));
    StandingsModel model;
    StandingsView view(&model, Sport::nba, Qt::green, {});
    model.load(Sport::nba);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(view.face(), StandingsView::Face::failure);
}

// Whatever the fault, standings that could not be loaded say so with the
// transport's text under them, stay on screen through their retries and
// come back by themselves once the backend answers; an answer without
// standings is the board's note and is not asked for again.
TEST_F(StandingsBoard, AFailedLoadSaysWhyAndComesBackByItself)
{
    const QuickRetries quick;
    // Each outage gets a fresh model and view, so nothing kept from the previous outage can fill
    // the grid.
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        outage.begin(backend());
        StandingsModel model;
        StandingsView view(&model, Sport::nba, Qt::green, {});
        view.show();
        model.load(Sport::nba);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
        ASSERT_EQ(view.face(), StandingsView::Face::failure);
        // The first line is fixed text. The second must match the model's transport text exactly
        // and must not be empty.
        EXPECT_EQ(view.failureLines().value(0), QStringLiteral("Couldn't load the standings"));
        EXPECT_EQ(view.failureLines().value(1), model.failureText());
        EXPECT_FALSE(model.failureText().isEmpty());
        // The retry is armed while the standings are failing and stays armed until they load.
        EXPECT_TRUE(view.retry()->isArmed());

        endOutage(backend());
        // Records whether the loading face showed at any poll between failure and grid. The
        // failure must hand straight over to the grid.
        bool spinner = false;
        ASSERT_TRUE(waitUntil([&] {
            spinner = spinner || view.face() == StandingsView::Face::loading;
            return view.face() == StandingsView::Face::grid;
        }));
        EXPECT_FALSE(spinner);
        EXPECT_FALSE(view.retry()->isArmed());
    }

    // A successful answer with no standings in it gets its own wording, and the retry stays
    // disarmed because asking again would bring the same answer.
    backend().respond(QStringLiteral("/v1/standings/nba"), FixtureBackend::Response::json("{}"));
    StandingsModel model;
    StandingsView view(&model, Sport::nba, Qt::green, {});
    view.show();
    model.load(Sport::nba);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(view.face(), StandingsView::Face::failure);
    EXPECT_EQ(view.failureLines(),
              QStringList({QStringLiteral("Standings unavailable"), QStringLiteral("Try again in a moment")}));
    EXPECT_FALSE(view.retry()->isArmed());
}

// Standings kept from an earlier visit whose reload fails stay on screen
// saying how old they are, as the boards' kept scores do, and are asked for
// again until the backend answers.
TEST_F(StandingsBoard, KeptStandingsWhoseReloadFailsSayHowOldTheyAreAndRecover)
{
    const QuickRetries quick;
    // One model is shared across outages, so standings loaded in an earlier pass are still kept
    // when the next outage begins.
    StandingsModel model;
    for (const Outage &outage : outages()) {
        SCOPED_TRACE(outage.name);
        // nfl is loaded and then nhl, so nfl becomes standings kept from an earlier visit rather
        // than the ones currently shown.
        model.load(Sport::nfl);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading() && model.loadedSport() == Sport::nfl; }));
        model.load(Sport::nhl);
        ASSERT_TRUE(waitUntil([&] { return !model.isLoading() && !model.divisions().isEmpty(); }));

        outage.begin(backend());
        // This reload of the kept nfl standings runs into the outage. The view is built only after
        // it starts.
        model.load(Sport::nfl);
        StandingsView view(&model, Sport::nfl, Qt::green, {});
        view.resize(900, 700);
        view.show();
        ASSERT_TRUE(waitUntil([&] { return !view.offlineNote().isEmpty(); }));
        // " · updated 7:42 PM", after the outage's name.
        const QString age = offlineText(model.updatedAt()).mid(QStringLiteral("Offline").size());
        ASSERT_TRUE(age.startsWith(QStringLiteral(" \u00B7 updated ")));
        EXPECT_EQ(view.offlineNote(), QString::fromUtf8(outage.named) + age);
        EXPECT_EQ(view.face(), StandingsView::Face::grid);
        // The kept rows stay in the grid under the note instead of giving way to the failure face.
        EXPECT_FALSE(view.grid()->ids().isEmpty());
        EXPECT_TRUE(view.retry()->isArmed());

        // Built just before the outage ends, so the count checked below is taken against requests
        // made from here on.
        const ClientRequests retried;
        endOutage(backend());
        ASSERT_TRUE(waitUntil([&] { return view.offlineNote().isEmpty(); }));
        EXPECT_GT(retried.made(QStringLiteral("/v1/standings/nfl")), 0);
        EXPECT_FALSE(model.isOffline());
        EXPECT_EQ(view.face(), StandingsView::Face::grid);
        EXPECT_FALSE(view.retry()->isArmed());
    }
}

TEST_F(StandingsBoard, ConferenceCardsGrowAndShrinkOverTheirAnimation)
{
    StandingsModel model;
    StandingsView view(&model, Sport::cfb, Qt::green, {});
    view.resize(900, 700);
    view.show();
    model.load(Sport::cfb);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    // Cards are keyed in the grid by division id without braces. The lookup is redone after a
    // reload, because the reloaded divisions bring new cards.
    const auto secCard = [&]() -> QWidget * {
        for (const DivisionStanding &division : model.divisions()) {
            if (division.name == QStringLiteral("SEC"))
                return view.grid()->widget(division.id.toString(QUuid::WithoutBraces));
        }
        return nullptr;
    };
    QWidget *card = secCard();
    ASSERT_NE(card, nullptr);
    // Closed card: 10 above, a 22-tall header, 10 below.
    constexpr int closed = 10 + 22 + 10;
    // Waits for the first layout to settle the card at its closed height.
    ASSERT_TRUE(waitUntil([&] { return card->height() == closed; }));
    qsizetype teams = 0;
    for (const DivisionStanding &division : model.divisions()) {
        if (division.name == QStringLiteral("SEC"))
            teams = division.teams.size();
    }
    ASSERT_GT(teams, 1);
    // Header, divider, column headers, rows with a rule between them, end strip.
    const int open = int(closed + 1 + (7 + 11 + 3) + teams * 38 + (teams - 1) + 5);

    view.toggle(QStringLiteral("SEC"));
    EXPECT_TRUE(view.isExpanded(QStringLiteral("SEC")));   // the state does not wait for the animation
    // The height has not moved yet, because the animation has not had a frame.
    EXPECT_EQ(card->height(), closed);
    EXPECT_TRUE(waitUntil([&] { return card->height() == open; }));

    // Toggled twice in quick succession, it ends closed.
    view.toggle(QStringLiteral("SEC"));
    // Partway into the closing animation. The next two toggles reopen the card and then close it
    // again, so three toggles from open end closed.
    QTest::qWait(60);
    view.toggle(QStringLiteral("SEC"));
    view.toggle(QStringLiteral("SEC"));
    EXPECT_FALSE(view.isExpanded(QStringLiteral("SEC")));
    EXPECT_TRUE(waitUntil([&] { return card->height() == closed; }));
    // Whatever the toggles set going was due within an animation's length
    // of them; once that has run, and the animation it started has ended
    // and been laid out, the card is still closed.
    runUntilDue(std::chrono::milliseconds(ToggleAnimation::durationMs + 50));
    // The part inside the card carries the openness animation, which is waited on until it stops.
    const auto *part = card->findChild<ExpandingPart *>();
    ASSERT_NE(part, nullptr);
    ASSERT_TRUE(waitUntil([&] { return !part->openness().isRunning(); }));
    // Flushes pending layout requests so the height read next is the one laid out after the
    // animation ended.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    EXPECT_EQ(card->height(), closed);

    // A reload arriving while the card opens leaves it open, in new cards.
    view.toggle(QStringLiteral("SEC"));
    model.load(Sport::cfb, true);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_TRUE(view.isExpanded(QStringLiteral("SEC")));
    QWidget *reloaded = secCard();
    ASSERT_NE(reloaded, nullptr);
    EXPECT_TRUE(waitUntil([&] { return reloaded->height() == open; }));
}

namespace {

// For player i the id is "g<i>", the position is i + 1 and the score is -(20 - i). For example, i
// = 3 gives "g3", "4", "-17". Each call makes new uuids for its one round and one hole, so
// repeated calls act as a later poll with fresh round ids.
GolfPlayer golfer(int i, bool withRounds = false)
{
    GolfPlayer p;
    p.id = QStringLiteral("g%1").arg(i);
    p.position = QString::number(i + 1);
    p.name = QStringLiteral("Player %1").arg(i);
    p.score = QStringLiteral("-%1").arg(20 - i);
    if (withRounds)
        p.rounds.append({QUuid::createUuid(), 1, QStringLiteral("-3"), QStringLiteral("69"),
                         {{QUuid::createUuid(), 1, QStringLiteral("3"), QStringLiteral("-1")}}});
    return p;
}

} // namespace

TEST(GolfBoard, FacesRowsAndDividers)
{
    GolfLeaderboardView view(Qt::green);
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::empty);
    // The fields are players, tournament name and loading. Loading with no players shows the
    // spinner.
    view.setState({{}, QString(), true});
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::loading);

    QList<GolfPlayer> forty;
    for (int i = 0; i < 40; ++i)
        forty.append(golfer(i));
    view.setState({forty, QStringLiteral("The Lakeshore Classic"), true});   // loading with players: the list
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::list);
    // Only the first 25 of the 40 players get rows, with one divider between each pair of
    // neighboring rows.
    EXPECT_EQ(view.rows().size(), 25);
    EXPECT_EQ(view.dividerCount(), 24);

    view.setState({{golfer(0)}, QString(), false});
    EXPECT_EQ(view.rows().size(), 1);
    // A single row has no neighbor, so no divider.
    EXPECT_EQ(view.dividerCount(), 0);
    view.setState({{}, QString(), false});
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::empty);
}

TEST(GolfBoard, OpenRowsSurviveAPollAndPlayersWithoutRoundsNeverOpen)
{
    GolfLeaderboardView view(Qt::green);
    view.setState({{golfer(0, true), golfer(1)}, QStringLiteral("Open"), false});
    // Only g0 has rounds, so only its row can open when tapped.
    GolfRow *leader = view.row(QStringLiteral("g0"));
    ASSERT_NE(leader, nullptr);
    leader->tapped();
    EXPECT_TRUE(leader->isExpanded());
    view.row(QStringLiteral("g1"))->tapped();
    EXPECT_FALSE(view.row(QStringLiteral("g1"))->isExpanded());

    // The next poll brings new round ids and a reordered list.
    view.setState({{golfer(1), golfer(0, true)}, QStringLiteral("Open"), false});
    // The row is matched by player id across the reorder, so it is the same object and keeps its
    // open state.
    EXPECT_EQ(view.row(QStringLiteral("g0")), leader);
    EXPECT_TRUE(leader->isExpanded());
    EXPECT_EQ(view.rows().first()->player().id, QStringLiteral("g1"));
    leader->tapped();
    EXPECT_FALSE(leader->isExpanded());
}

TEST(GolfBoard, ARowOpenedBeforeAPollOfTheFeedStaysOpen)
{
    // The feed carries the players' ids on the competitors only.
    const QByteArray document =
        golfDocument({{"9478", "T. Vance", "-4", {18, 18, 6}}, {"9502", "L. Ekdahl", "-3", {18, 18, 5}}});
    const auto poll = [&] { return GolfBoardState{parseGolfLeaderboard(document).players, QStringLiteral("Open"), false}; };
    GolfLeaderboardView view(Qt::green);
    view.setState(poll());
    ASSERT_EQ(view.rows().size(), 2);
    view.rows()[1]->tapped();

    view.setState(poll());
    ASSERT_EQ(view.rows().size(), 2);
    // The open row stays at its index, and the closed one is not opened by the poll.
    EXPECT_TRUE(view.rows()[1]->isExpanded());
    EXPECT_FALSE(view.rows()[0]->isExpanded());
}

TEST(GolfBoard, APollNeverShortensAnOpenRowForAMoment)
{
    // A layout pass that met an open row without its round cards in the middle
    // of a poll clamped the list's scroll position: scrolled below an open
    // score card, the user was thrown back up at every poll.
    GolfLeaderboardView view(Qt::green);
    view.resize(600, 400);
    view.show();
    view.setState({{golfer(0, true), golfer(1, true)}, QStringLiteral("Open"), false});
    GolfRow *row = view.rows().first();
    row->tapped();
    ASSERT_TRUE(waitUntil([&] { return row->openness() == 1.0; }));
    // Asks the rounds part for its open height at the row's current width, independent of how far
    // the animation has run.
    const auto openHeight = [&] { return row->roundsPart()->openHeight(row->width()); };
    const int oneRound = openHeight();

    // The same rounds with new ids, then one round more.
    view.setState({{golfer(0, true), golfer(1, true)}, QStringLiteral("Open"), false});
    // New round ids for the same single round must not change the open height, even for a moment.
    EXPECT_EQ(openHeight(), oneRound);
    GolfPlayer twoRounds = golfer(0, true);
    // Appends a second round taken from another call, so g0 now has two rounds.
    twoRounds.rounds.append(golfer(0, true).rounds);
    view.setState({{twoRounds, golfer(1, true)}, QStringLiteral("Open"), false});
    EXPECT_GT(openHeight(), oneRound);
    EXPECT_TRUE(row->isExpanded());
}

TEST(GolfBoard, RowsOpenAndCloseOverTheirAnimationThroughPolls)
{
    GolfLeaderboardView view(Qt::green);
    view.resize(600, 800);
    view.show();
    const GolfBoardState state{{golfer(0, true), golfer(1, true)}, QStringLiteral("Open"), false};
    view.setState(state);
    GolfRow *leader = view.row(QStringLiteral("g0"));
    ASSERT_NE(leader, nullptr);
    constexpr int line = 44;
    // One round of one hole: a card of 10 + 18 + 5 + 37 + 10, padded 2 above and 12 below.
    constexpr int open = line + 2 + 80 + 12;
    ASSERT_TRUE(waitUntil([&] { return leader->height() == line; }));

    leader->tapped();
    EXPECT_TRUE(leader->isExpanded());
    // The expanded flag flips at once, while openness starts at zero and grows over the animation.
    EXPECT_EQ(leader->openness(), 0.0);
    // A poll in the middle of the animation neither stops nor reverses it.
    QTest::qWait(60);
    // The same state arrives as a poll 60 ms into the opening animation.
    view.setState(state);
    EXPECT_TRUE(leader->isExpanded());
    EXPECT_TRUE(waitUntil([&] { return leader->height() == open && leader->openness() == 1.0; }));

    leader->tapped();
    view.setState(state);
    EXPECT_FALSE(leader->isExpanded());
    // Once closed, the rounds part is hidden as well as shrunk back to the line height.
    EXPECT_TRUE(waitUntil([&] { return leader->height() == line && leader->roundsPart()->isHidden(); }));
    EXPECT_EQ(leader->openness(), 0.0);

    // Two clicks in quick succession leave the row closed.
    GolfRow *second = view.row(QStringLiteral("g1"));
    second->tapped();
    // The second tap lands mid-animation and reverses it, so the row ends closed.
    QTest::qWait(60);
    second->tapped();
    EXPECT_FALSE(second->isExpanded());
    EXPECT_TRUE(waitUntil([&] { return second->height() == line && second->roundsPart()->isHidden(); }));
}

TEST(FollowedPlayersBoard, ReadsTheStoreWhenShownAndOpensPlayerPages)
{
    SharedDefaultsScope defaults;
    // Logo addresses are built from the backend base, which is pinned here and reset at the end of
    // the test.
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9"));
    QList<PlayerTarget> opened;
    FFLView view(Qt::green, Sport::nfl, [&](const PlayerTarget &target) { opened.append(target); });
    // Nothing has been saved yet, so there is no list.
    view.loadPlayers();
    EXPECT_FALSE(view.showsList());

    saveTrackedPlayers({{QStringLiteral("11"), QStringLiteral("Adams"), QStringLiteral("RB"), QStringLiteral("KC"),
                         QStringLiteral("12"), std::nullopt},
                        {QStringLiteral("22"), QStringLiteral("Whitlock"), QStringLiteral("qb"), QStringLiteral("BUF"),
                         QStringLiteral("2"), std::nullopt}});
    EXPECT_FALSE(view.showsList());   // nothing changes until the board is shown again
    view.loadPlayers();
    ASSERT_EQ(view.rows().size(), 2);
    // The lower-case "qb" still sorts the QB ahead of the RB.
    EXPECT_EQ(view.rows()[0]->player().name, QStringLiteral("Whitlock"));
    // The logo file name is the team abbreviation in lower case.
    EXPECT_EQ(view.rows()[0]->teamLogoURL(), QStringLiteral("http://127.0.0.1:9/logos/nfl/buf.png"));
    view.rows()[0]->tap();
    ASSERT_EQ(opened.size(), 1);
    // The target id is the sport joined to the player's id.
    EXPECT_EQ(opened[0].id, QStringLiteral("nfl:22"));
    EXPECT_EQ(opened[0].name, QStringLiteral("Whitlock"));
    Config::resetForTesting();
}

// Unreadable followed players are not "No players yet".
TEST(FollowedPlayersBoard, SaysWhenTheFollowedPlayersCouldNotBeRead)
{
    SharedDefaultsScope defaults;
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9"));
    const QString path = AppGroupStore::widgets().filePath(QLatin1String(kTrackedPlayersKey));
    ASSERT_TRUE(QDir().mkpath(AppGroupStore::widgets().folder()));
    const struct
    {
        const char *name;
        QByteArray stored;
        int rows;
    } cases[] = {
        {"garbled", "[{\"id\":\"11\",\"name\":\"Adams\"\x01", 0},
        {"one bad entry",
         R"([{"id":"11","name":"Adams","position":"RB","teamAbbr":"KC","teamID":"12"},{"id":"22"}])", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder before each case, so a damaged copy set aside by the previous case
        // cannot match the notice check.
        for (const QString &name : QDir(AppGroupStore::widgets().folder()).entryList(QDir::Files))
            QFile::remove(AppGroupStore::widgets().folder() + QLatin1Char('/') + name);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(c.stored);
        file.close();

        FFLView view(Qt::green, Sport::nfl, {});
        view.loadPlayers();
        EXPECT_EQ(view.rows().size(), c.rows);
        // In both cases the notice names the set-aside copy of the unreadable file.
        EXPECT_TRUE(view.notice().startsWith(QStringLiteral("Your followed players could not be read.")));
        EXPECT_TRUE(view.notice().contains(QStringLiteral("trackedPlayers.v1.damaged-")));
        // The face replaced by the notice goes on the next turn of the loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (const QLabel *label : view.findChildren<QLabel *>())
            EXPECT_NE(label->text(), QStringLiteral("No players yet"));
    }
    Config::resetForTesting();
}
