#include "BackendTest.h"
#include "Config.h"
#include "FavoritesStore.h"
#include "GolfLeaderboardView.h"
#include "MacFFLView.h"
#include "SharedDefaults.h"
#include "StandingsModel.h"
#include "StandingsView.h"

#include "AdaptiveGrid.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

class SharedDefaultsScope
{
public:
    SharedDefaultsScope() { setSharedDefaultsPathForTesting(m_dir.filePath(QStringLiteral("widgets.ini"))); }
    ~SharedDefaultsScope() { setSharedDefaultsPathForTesting(QString()); }

private:
    QTemporaryDir m_dir;
};

class StandingsBoard : public BackendTest
{
protected:
    SharedDefaultsScope defaults;
};

template<typename W>
QList<W *> visibleChildren(QWidget *root)
{
    QList<W *> out;
    for (W *w : root->findChildren<W *>())
        out.append(w);
    return out;
}

} // namespace

TEST(StandingsFaces, LoadingWinsThenFailureThenGrid)
{
    using F = StandingsView::Face;
    EXPECT_EQ(StandingsView::faceFor(true, true, false), F::loading);
    EXPECT_EQ(StandingsView::faceFor(false, true, false), F::failure);
    EXPECT_EQ(StandingsView::faceFor(true, false, true), F::grid);   // a reload keeps the rows
    EXPECT_EQ(StandingsView::faceFor(false, true, true), F::grid);
    EXPECT_EQ(StandingsView::faceFor(false, false, false), F::grid);
}

TEST_F(StandingsBoard, ConferencesStayOpenAcrossReloadsAndRowsOpenTeams)
{
    saveFavoriteTeams({{QStringLiteral("cfb"), {QStringLiteral("61")}}});
    StandingsModel model;
    QList<QString> opened;
    StandingsView view(&model, Sport::cfb, Qt::green, [&](const TeamStanding &team) { opened.append(team.teamID); });
    view.resize(900, 700);
    model.load(Sport::cfb);
    EXPECT_EQ(view.face(), StandingsView::Face::loading);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    ASSERT_EQ(view.face(), StandingsView::Face::grid);
    ASSERT_GT(view.grid()->count(), 1);
    // Every conference starts closed: no team rows.
    EXPECT_TRUE(view.findChildren<StandingRow *>().isEmpty());

    view.toggle(QStringLiteral("SEC"));
    view.toggle(QStringLiteral("Big Ten"));
    EXPECT_EQ(view.expanded(), (QSet<QString>{QStringLiteral("SEC"), QStringLiteral("Big Ten")}));
    QCoreApplication::processEvents();
    QList<StandingRow *> rows = view.findChildren<StandingRow *>();
    ASSERT_FALSE(rows.isEmpty());

    model.load(Sport::cfb, true);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    QCoreApplication::processEvents();
    EXPECT_TRUE(view.isExpanded(QStringLiteral("SEC")));
    rows = view.findChildren<StandingRow *>();
    StandingRow *georgia = nullptr;
    for (StandingRow *row : rows) {
        if (row->team().teamID == QStringLiteral("61"))
            georgia = row;
    }
    ASSERT_NE(georgia, nullptr);
    EXPECT_TRUE(georgia->isFavorite());
    georgia->tap();
    EXPECT_EQ(opened, QList<QString>{QStringLiteral("61")});

    view.toggle(QStringLiteral("SEC"));
    EXPECT_FALSE(view.isExpanded(QStringLiteral("SEC")));
    EXPECT_TRUE(view.isExpanded(QStringLiteral("Big Ten")));
}

TEST_F(StandingsBoard, FailedLoadShowsTheFailureFace)
{
    backend().respond(QStringLiteral("/v1/standings/nba"), FixtureBackend::Response::withStatus(500, "{}"));
    StandingsModel model;
    StandingsView view(&model, Sport::nba, Qt::green, {});
    model.load(Sport::nba);
    ASSERT_TRUE(waitUntil([&] { return !model.isLoading(); }));
    EXPECT_EQ(view.face(), StandingsView::Face::failure);
}

namespace {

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
    view.setState({{}, QString(), true});
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::loading);

    QList<GolfPlayer> forty;
    for (int i = 0; i < 40; ++i)
        forty.append(golfer(i));
    view.setState({forty, QStringLiteral("The Lakeshore Classic"), true});   // loading with players: the list
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::list);
    EXPECT_EQ(view.rows().size(), 25);
    EXPECT_EQ(view.dividerCount(), 24);

    view.setState({{golfer(0)}, QString(), false});
    EXPECT_EQ(view.rows().size(), 1);
    EXPECT_EQ(view.dividerCount(), 0);
    view.setState({{}, QString(), false});
    EXPECT_EQ(view.face(), GolfLeaderboardView::Face::empty);
}

TEST(GolfBoard, OpenRowsSurviveAPollAndPlayersWithoutRoundsNeverOpen)
{
    GolfLeaderboardView view(Qt::green);
    view.setState({{golfer(0, true), golfer(1)}, QStringLiteral("Open"), false});
    GolfRow *leader = view.row(QStringLiteral("g0"));
    ASSERT_NE(leader, nullptr);
    leader->tapped();
    EXPECT_TRUE(leader->isExpanded());
    view.row(QStringLiteral("g1"))->tapped();
    EXPECT_FALSE(view.row(QStringLiteral("g1"))->isExpanded());

    // The next poll brings new round ids and a reordered list.
    view.setState({{golfer(1), golfer(0, true)}, QStringLiteral("Open"), false});
    EXPECT_EQ(view.row(QStringLiteral("g0")), leader);
    EXPECT_TRUE(leader->isExpanded());
    EXPECT_EQ(view.rows().first()->player().id, QStringLiteral("g1"));
    leader->tapped();
    EXPECT_FALSE(leader->isExpanded());
}

TEST(FollowedPlayersBoard, ReadsTheStoreWhenShownAndOpensPlayerPages)
{
    SharedDefaultsScope defaults;
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:9"));
    QList<PlayerTarget> opened;
    MacFFLView view(Qt::green, Sport::nfl, [&](const PlayerTarget &target) { opened.append(target); });
    view.loadPlayers();
    EXPECT_FALSE(view.showsList());

    saveTrackedPlayers({{QStringLiteral("11"), QStringLiteral("Adams"), QStringLiteral("RB"), QStringLiteral("KC"),
                         QStringLiteral("12"), std::nullopt},
                        {QStringLiteral("22"), QStringLiteral("Allen"), QStringLiteral("qb"), QStringLiteral("BUF"),
                         QStringLiteral("2"), std::nullopt}});
    EXPECT_FALSE(view.showsList());   // nothing changes until the board is shown again
    view.loadPlayers();
    ASSERT_EQ(view.rows().size(), 2);
    EXPECT_EQ(view.rows()[0]->player().name, QStringLiteral("Allen"));
    EXPECT_EQ(view.rows()[0]->teamLogoURL(), QStringLiteral("http://127.0.0.1:9/logos/nfl/buf.png"));
    view.rows()[0]->tap();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].id, QStringLiteral("nfl:22"));
    EXPECT_EQ(opened[0].name, QStringLiteral("Allen"));
    Config::resetForTesting();
}
