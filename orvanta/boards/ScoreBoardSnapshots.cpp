// Snapshot views of the all-leagues, league and rankings boards over the
// fixture backend.

#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "BoardView.h"
#include "CachedLogo.h"
#include "RankingsModel.h"
#include "RankingsView.h"
#include "RemoteImage.h"
#include "ScoresModel.h"
#include "SnapshotRegistry.h"

#include "Config.h"

#include <QElapsedTimer>
#include <QTcpServer>

#include <functional>

namespace orvanta {
namespace {

// Ready once `loaded` holds and the logos are in (the cards' own images
// loaded or failed; those of cards off the picture never start), or after
// three seconds for logos that have nothing to load.
std::function<bool()> readyWhen(QWidget *view, std::function<bool()> loaded)
{
    // The clock starts when readyWhen is called, not at the first check, so the three seconds
    // count from building the view.
    QElapsedTimer started;
    started.start();
    return [view, loaded, started] {
        // Checked first, so a model that is still loading is never ready, even after three
        // seconds.
        if (!loaded())
            return false;
        // Past 3000 ms the image checks are skipped, so a logo with nothing to load cannot hold
        // the snapshot forever.
        if (started.elapsed() > 3000)
            return true;
        for (CachedLogo *logo : view->findChildren<CachedLogo *>()) {
            if (!logo->hasImage())
                return false;
        }
        for (RemoteImage *image : view->findChildren<RemoteImage *>()) {
            // An image waiting for a paint with nothing visible never starts loading, so waiting
            // on it would never end.
            const bool offPicture = image->isWaitingForPaint() && image->visibleRegion().isEmpty();
            // Only an image that is visible and still loading holds readiness; both loaded and
            // failed images pass.
            if (image->phase() == RemoteImage::Phase::loading && !offPicture)
                return false;
        }
        return true;
    };
}

// Points the backend at a server that accepts and never answers, so loads
// stay running while the picture is taken.
void silentBackend(QWidget *owner)
{
    // Parented to the owner so it keeps listening as long as the view lives; nothing ever reads
    // from the connections it accepts.
    auto *silent = new QTcpServer(owner);
    // With no port given, listen picks a free one, and serverPort reads it back.
    silent->listen(QHostAddress::LocalHost);
    // Set before the caller starts its model, so that model's first load goes to the silent
    // server.
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort()));
}

SnapshotView leagueBoard(const SnapshotContext &c, Sport sport)
{
    auto *model = new ScoresModel;
    auto *view = new BoardView(model, sport, c.accent.color(), false, {}, {});
    // The view takes the model as a child, so both are freed together.
    model->setParent(view);
    model->start(sport);
    // Ready once the model stops loading and then, through readyWhen, once the logos are in.
    return {view, readyWhen(view, [model] { return !model->isLoading(); })};
}

// A board whose first load failed: the backend at `address`.
SnapshotView failedBoard(const SnapshotContext &c, const std::function<QString(QWidget *)> &address)
{
    auto *model = new ScoresModel;
    auto *view = new BoardView(model, Sport::nhl, c.accent.color(), false, {}, {});
    model->setParent(view);
    // The address is built with the view as owner so any server it makes lives with the view; it
    // is set before start so the first fetch goes there.
    Config::setBackendBaseUrlForTesting(address(view));
    model->start(Sport::nhl);
    // Both conditions are needed, because fetchFailed can hold while another load is still
    // running. No logos are awaited here.
    return {view, [model] { return model->fetchFailed() && !model->isLoading(); }};
}

ORVANTA_SNAPSHOT_VIEW(boardUnreachable, "board-league-unreachable", "A board whose first load got no answer",
                      [](const SnapshotContext &c) {
                          return failedBoard(c, [](QWidget *owner) {
                              // Listening, then closed: the connection is refused.
                              QTcpServer closed(owner);
                              // The server is destroyed when the lambda returns, after its port is
                              // read, so the URL names a port nothing listens on.
                              closed.listen(QHostAddress::LocalHost);
                              return QStringLiteral("http://127.0.0.1:%1").arg(closed.serverPort());
                          });
                      });
ORVANTA_SNAPSHOT_VIEW(boardUnreadable, "board-league-unreadable", "A board whose first answer could not be read",
                      [](const SnapshotContext &c) {
                          return failedBoard(c, [](QWidget *owner) { return unreadableServer(owner); });
                      });

ORVANTA_SNAPSHOT_VIEW(boardNfl, "board-league-nfl", "NFL board: live games, then upcoming by day",
                      [](const SnapshotContext &c) { return leagueBoard(c, Sport::nfl); });
ORVANTA_SNAPSHOT_VIEW(boardCfb, "board-league-cfb", "College football board", [](const SnapshotContext &c) {
    return leagueBoard(c, Sport::cfb);
});
ORVANTA_SNAPSHOT_VIEW(boardNba, "board-league-nba", "NBA board: one upcoming list", [](const SnapshotContext &c) {
    return leagueBoard(c, Sport::nba);
});
ORVANTA_SNAPSHOT_VIEW(boardNhl, "board-league-nhl", "NHL board", [](const SnapshotContext &c) {
    return leagueBoard(c, Sport::nhl);
});
ORVANTA_SNAPSHOT_VIEW(boardMlb, "board-league-mlb", "MLB board: bases, counts, a rain delay, probables",
                      [](const SnapshotContext &c) { return leagueBoard(c, Sport::mlb); });
ORVANTA_SNAPSHOT_VIEW(boardCbase, "board-league-cbase", "College baseball: live games, then seven days",
                      [](const SnapshotContext &c) { return leagueBoard(c, Sport::cbase); });
ORVANTA_SNAPSHOT_VIEW(boardWc, "board-league-wc", "World Cup match day: live matches, kick-offs by day",
                      [](const SnapshotContext &c) { return leagueBoard(c, Sport::soccer); });
ORVANTA_SNAPSHOT_VIEW(boardEmpty, "board-league-empty", "A league with nothing to show", [](const SnapshotContext &c) {
    auto *model = new ScoresModel;
    auto *view = new BoardView(model, Sport::ncaaw, c.accent.color(), false, {}, {});
    model->setParent(view);
    // The model is never started, so the board shows what it has with no games.
    return SnapshotView{view, {}};
});
ORVANTA_SNAPSHOT_VIEW(boardWcEmpty, "board-league-wc-empty", "World Cup with no matches", [](const SnapshotContext &c) {
    auto *model = new ScoresModel;
    auto *view = new BoardView(model, Sport::soccer, c.accent.color(), false, {}, {});
    model->setParent(view);
    return SnapshotView{view, {}};
});
ORVANTA_SNAPSHOT_VIEW(boardLoading, "board-league-loading", "League board while loading", [](const SnapshotContext &c) {
    auto *model = new ScoresModel;
    auto *view = new BoardView(model, Sport::nba, c.accent.color(), false, {}, {});
    model->setParent(view);
    // Set before start, so the load never finishes and the loading state stays in the picture.
    silentBackend(view);
    model->start(Sport::nba);
    return SnapshotView{view, {}};
});

ORVANTA_SNAPSHOT_VIEW(allBoard, "board-all", "Today: live, upcoming and final scores", [](const SnapshotContext &c) {
    auto *model = new AllSportsModel;
    auto *view = new AllBoardView(model, c.accent.color(), false, {}, {});
    model->setParent(view);
    model->start();
    // Beyond the model finishing, the view must have built at least one finals grid.
    return SnapshotView{view, readyWhen(view, [model, view] { return !model->isLoading() && !view->finalsGrids().isEmpty(); })};
});
ORVANTA_SNAPSHOT_VIEW(allLoading, "board-all-loading", "Today while loading", [](const SnapshotContext &c) {
    auto *model = new AllSportsModel;
    auto *view = new AllBoardView(model, c.accent.color(), false, {}, {});
    model->setParent(view);
    silentBackend(view);
    model->start();
    return SnapshotView{view, {}};
});
ORVANTA_SNAPSHOT_VIEW(allEmpty, "board-all-empty", "Today with no games", [](const SnapshotContext &c) {
    auto *model = new AllSportsModel;
    auto *view = new AllBoardView(model, c.accent.color(), false, {}, {});
    model->setParent(view);
    return SnapshotView{view, {}};
});

SnapshotView rankingsBoard(const SnapshotContext &c, bool openRows)
{
    auto *rankings = new RankingsModel;
    auto *league = new ScoresModel;
    auto *view = new RankingsView(rankings, Sport::cfb, c.accent.color(), league, {}, {});
    rankings->setParent(view);
    league->setParent(view);
    league->start(Sport::cfb);
    rankings->load(false);
    // Lives in the mutable lambda's own copy, so rows are tapped on the first passing check only;
    // a second tap would close them again.
    bool opened = false;
    return {view, readyWhen(view, [=]() mutable {
                // With no teams there are no rows to open, so the check keeps waiting.
                if (rankings->isLoading() || league->isLoading() || rankings->teams().isEmpty())
                    return false;
                if (openRows && !opened) {
                    opened = true;
                    // Open the first two rows that have a game.
                    int open = 0;
                    for (const TeamRanking &team : rankings->teams()) {
                        // Rows are found by team id in poll order; a team without a row is passed
                        // over.
                        RankingRow *row = view->row(team.id);
                        // The loop runs over every team but opens at most two. For example, if
                        // team 1 has no game and teams 2, 3 and 4 have one, rows 2 and 3 open and
                        // row 4 stays closed.
                        if (row && row->canOpen() && open < 2) {
                            row->tapped();
                            ++open;
                        }
                    }
                }
                // Returned as loaded(), so readyWhen then waits on the logos and images of the
                // cards just opened.
                return true;
            })};
}

ORVANTA_SNAPSHOT_VIEW(rankingsList, "board-rankings", "College football poll, two rows open",
                      [](const SnapshotContext &c) { return rankingsBoard(c, true); });
ORVANTA_SNAPSHOT_VIEW(rankingsLoading, "board-rankings-loading", "Rankings while loading", [](const SnapshotContext &c) {
    auto *rankings = new RankingsModel;
    auto *view = new RankingsView(rankings, Sport::cfb, c.accent.color(), nullptr, {}, {});
    rankings->setParent(view);
    silentBackend(view);
    rankings->load(false);
    return SnapshotView{view, {}};
});
ORVANTA_SNAPSHOT_VIEW(rankingsFailed, "board-rankings-unavailable", "Rankings that failed to load",
                      [](const SnapshotContext &c) {
                          auto *rankings = new RankingsModel;
                          auto *view = new RankingsView(rankings, Sport::cfb, c.accent.color(), nullptr, {}, {});
                          rankings->setParent(view);
                          // The base URL gains an extra path, so the rankings load fails, and the
                          // check passes once it stops loading.
                          Config::setBackendBaseUrlForTesting(Config::backendBaseUrl() + QStringLiteral("/missing"));
                          rankings->load(false);
                          return SnapshotView{view, [rankings] { return !rankings->isLoading(); }};
                      });

} // namespace
} // namespace orvanta
