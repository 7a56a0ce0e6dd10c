// Snapshot views of the standings, golf and followed-players boards, each
// face with fixture data.

#include "AccentSettings.h"
#include "CachedLogo.h"
#include "Config.h"
#include "FavoritesStore.h"
#include "GolfLeaderboardReader.h"
#include "GolfLeaderboardView.h"
#include "AppGroupStore.h"
#include "FFLView.h"
#include "SnapshotRegistry.h"
#include "StandingsModel.h"
#include "StandingsView.h"

#include <QElapsedTimer>
#include <QTcpServer>

namespace orvanta {
namespace {

// Ready once every logo has its image, or after two seconds for those
// that have none to load.
std::function<bool()> logosLoaded(QWidget *view)
{
    // The clock starts when the view is built, and the lambda keeps its own copy, so every check
    // measures from that moment.
    QElapsedTimer started;
    started.start();
    return [view, started] {
        // After two seconds the view counts as ready, however many logos still lack an image.
        if (started.elapsed() > 2000)
            return true;
        // Logos are looked up afresh on each check, so ones added after the view was built count
        // too; a view with no logos is ready at once.
        for (CachedLogo *logo : view->findChildren<CachedLogo *>()) {
            if (!logo->hasImage())
                return false;
        }
        return true;
    };
}

QColor accentColor(const SnapshotContext &context)
{
    return context.accent.color();
}

SnapshotView standingsBoard(const SnapshotContext &context, Sport sport, const QStringList &open = {})
{
    auto *model = new StandingsModel;
    auto *view = new StandingsView(model, sport, accentColor(context), {});
    // Parenting the model to the view deletes it together with the view.
    model->setParent(view);
    // The conferences named in `open` are toggled before the load starts.
    for (const QString &conference : open)
        view->toggle(conference);
    model->load(sport);
    const auto logos = logosLoaded(view);
    // Ready only when the load has finished and the logo check passes.
    return {view, [model, logos] { return !model->isLoading() && logos(); }};
}

ORVANTA_SNAPSHOT_VIEW(standingsNfl, "board-standings-nfl", "NFL standings with a favourite", [](const SnapshotContext &c) {
    // A favourite team ID is stored under nfl before the board is made.
    saveFavoriteTeams({{QStringLiteral("nfl"), {QStringLiteral("2")}}});
    return standingsBoard(c, Sport::nfl);
});
ORVANTA_SNAPSHOT_VIEW(standingsNhl, "board-standings-nhl", "NHL standings", [](const SnapshotContext &c) {
    return standingsBoard(c, Sport::nhl);
});
ORVANTA_SNAPSHOT_VIEW(standingsMlb, "board-standings-mlb", "MLB standings", [](const SnapshotContext &c) {
    return standingsBoard(c, Sport::mlb);
});
ORVANTA_SNAPSHOT_VIEW(standingsMls, "board-standings-mls", "MLS standings", [](const SnapshotContext &c) {
    return standingsBoard(c, Sport::mls);
});
ORVANTA_SNAPSHOT_VIEW(standingsCfb, "board-standings-cfb", "College football conferences, two open",
                      [](const SnapshotContext &c) {
                          return standingsBoard(c, Sport::cfb, {QStringLiteral("SEC"), QStringLiteral("Big Ten")});
                      });
ORVANTA_SNAPSHOT_VIEW(standingsLoading, "board-standings-loading", "Standings while loading",
                      [](const SnapshotContext &c) {
                          auto *model = new StandingsModel;
                          auto *view = new StandingsView(model, Sport::nba, accentColor(c), {});
                          model->setParent(view);
                          // A server that accepts and never answers keeps the load running.
                          auto *silent = new QTcpServer(view);
                          // The server is a child of the view, so it keeps listening as long as
                          // the view lives; the system picks its port, and the base URL is pointed
                          // at that port.
                          silent->listen(QHostAddress::LocalHost);
                          Config::setBackendBaseUrlForTesting(QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort()));
                          model->load(Sport::nba);
                          // No readiness check is given, because this load never finishes.
                          return SnapshotView{view, {}};
                      });
ORVANTA_SNAPSHOT_VIEW(standingsFailed, "board-standings-failed", "Standings that failed to load",
                      [](const SnapshotContext &c) {
                          // No fixture for this path: the backend answers 404.
                          Config::setBackendBaseUrlForTesting(Config::backendBaseUrl() + QStringLiteral("/missing"));
                          return standingsBoard(c, Sport::nba);
                      });

GolfBoardState golfFixture(const SnapshotContext &context)
{
    QByteArray bytes = context.fixture(QStringLiteral("api/up/apis/site/v2/sports/golf/pga/scoreboard.json"));
    // The fixture's {{base}} placeholders become the test backend's base URL, so the URLs inside
    // it point at the same server.
    bytes.replace("{{base}}", Config::backendBaseUrl().toUtf8());
    const GolfLeaderboard board = parseGolfLeaderboard(bytes);
    // The state is built as not loading, so the board shows the fixture's players.
    return {board.players, board.tournamentName, false};
}

ORVANTA_SNAPSHOT_VIEW(golfBoard, "board-golf", "Golf leaderboard, the leader's rounds open", [](const SnapshotContext &c) {
    auto *view = new GolfLeaderboardView(accentColor(c));
    const GolfBoardState state = golfFixture(c);
    view->setState(state);
    GolfRow *opened = nullptr;
    // Only the first row whose player has rounds is opened; if none has any, `opened` stays null
    // and readiness rests on the logos alone.
    for (GolfRow *row : view->rows()) {
        if (!row->player().rounds.isEmpty()) {
            row->tapped();
            opened = row;
            break;
        }
    }
    // Taken once the rounds have finished opening and the flags are in.
    const auto logos = logosLoaded(view);
    return SnapshotView{view, [opened, logos] { return (!opened || opened->openness() >= 1.0) && logos(); }};
});
ORVANTA_SNAPSHOT_VIEW(golfLoading, "board-golf-loading", "Golf leaderboard while loading", [](const SnapshotContext &c) {
    auto *view = new GolfLeaderboardView(accentColor(c));
    // An empty state marked as loading gives the loading face, while the same empty state not
    // loading gives the empty face below.
    view->setState({{}, QString(), true});
    return SnapshotView{view, {}};
});
ORVANTA_SNAPSHOT_VIEW(golfEmpty, "board-golf-empty", "No tournament", [](const SnapshotContext &c) {
    auto *view = new GolfLeaderboardView(accentColor(c));
    view->setState({{}, QString(), false});
    return SnapshotView{view, {}};
});

ORVANTA_SNAPSHOT_VIEW(followedPlayers, "board-followed", "Followed players", [](const SnapshotContext &c) {
    // The fixture's players are decoded and saved to the store before the view is built.
    saveTrackedPlayers(decodeTrackedPlayers(c.fixture(QStringLiteral("boards/followed-players.json"))));
    auto *view = new FFLView(accentColor(c), Sport::nfl, {});
    return SnapshotView{view, logosLoaded(view)};
});
ORVANTA_SNAPSHOT_VIEW(followedUnreadable, "board-followed-unreadable", "Followed players that could not be read",
                      [](const SnapshotContext &c) {
                          // A JSON array cut off partway through an object is written under the
                          // tracked-players key, so reading it fails.
                          AppGroupStore::widgets().write(QLatin1String(kTrackedPlayersKey), "[{\"id\":\"4262921\",");
                          auto *view = new FFLView(accentColor(c), Sport::nfl, {});
                          return SnapshotView{view, {}};
                      });
ORVANTA_SNAPSHOT_VIEW(followedEmpty, "board-followed-empty", "No followed players", [](const SnapshotContext &c) {
    saveTrackedPlayers({});
    auto *view = new FFLView(accentColor(c), Sport::nfl, {});
    return SnapshotView{view, {}};
});

} // namespace
} // namespace orvanta
