// Snapshot views of the menu-bar window on its tabs and in its states,
// with fixture data.

#include "AdaptiveGrid.h"
#include "Clock.h"
#include "Config.h"
#include "LogoCache.h"
#include "MBGameCard.h"
#include "MBScoreRow.h"
#include "MenuBarView.h"
#include "SnapshotRegistry.h"

#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <QSettings>
#include <QTcpServer>
#include <QVBoxLayout>

namespace orvanta {
namespace {

// How menuBar sets up the window: an optional league tab to select, plus the dark and expanded
// settings, which are written to QSettings before the view is created.
struct MenuBarSetup
{
    std::optional<Sport> sport;
    bool dark = false;
    bool expanded = false;
};

// Walks both team rows of every card in the grid. A row counts as loaded when its logo address is
// empty or already in the shared cache, so the check passes as soon as no row is still waiting on
// a download.
bool logosLoaded(const MenuBarView *view)
{
    for (const QString &id : view->grid()->ids()) {
        const auto *card = view->grid()->widgetAs<MBGameCard>(id);
        for (const MBScoreRow *row : {card->awayRow(), card->homeRow()}) {
            if (!row->logoAddress().isEmpty() && !LogoCache::shared().cached(row->logoAddress()))
                return false;
        }
    }
    return true;
}

SnapshotView menuBar(const MenuBarSetup &setup)
{
    // Both settings are stored before the MenuBarView is constructed, so the view is created with
    // them already in place.
    QSettings settings;
    settings.setValue(QStringLiteral("menuBarDark"), setup.dark);
    settings.setValue(QStringLiteral("menuBarExpanded"), setup.expanded);
    auto *view = new MenuBarView;
    // With no sport, no tab is selected here and the view opens on whatever it shows first.
    if (setup.sport)
        view->selectSport(setup.sport);
    // The window's height follows its content: it hangs from the top.
    auto *holder = new QWidget;
    auto *column = new QVBoxLayout(holder);
    column->setContentsMargins(0, 0, 0, 0);
    // Top-left alignment stops the layout from stretching the view to the holder's size, so the
    // window's own height shows in the snapshot.
    column->addWidget(view, 0, Qt::AlignTop | Qt::AlignLeft);
    QElapsedTimer started;
    started.start();
    // Ready once neither model is loading and the list has left its loading state, and then either
    // every logo is cached or 3 seconds have passed since the build, so one logo that never
    // arrives cannot hold the snapshot back.
    return {holder, [view, started] {
                const bool loading = view->model().isLoading() || view->allModel().isLoading()
                    || view->listState() == MenuBarView::ListState::loading;
                return !loading && (logosLoaded(view) || started.elapsed() > 3000);
            }};
}

ORVANTA_SNAPSHOT_VIEW(menuBarLive, "menubar-live", "Menu-bar window, LIVE tab on glass (520x640)",
                      [](const SnapshotContext &) { return menuBar({}); });
// Same LIVE tab as the snapshot above, with only the dark setting turned on.
ORVANTA_SNAPSHOT_VIEW(menuBarLiveDark, "menubar-live-dark", "Menu-bar window, LIVE tab on black (520x640)",
                      [](const SnapshotContext &) { return menuBar({std::nullopt, true}); });
ORVANTA_SNAPSHOT_VIEW(menuBarExpanded, "menubar-expanded", "Menu-bar window expanded (660x1020)",
                      [](const SnapshotContext &) { return menuBar({std::nullopt, true, true}); });
ORVANTA_SNAPSHOT_VIEW(menuBarNfl, "menubar-nfl", "Menu-bar window, NFL: red zone and a timeout (520x640)",
                      [](const SnapshotContext &) { return menuBar({Sport::nfl}); });
ORVANTA_SNAPSHOT_VIEW(menuBarMlb, "menubar-mlb", "Menu-bar window, MLB in June: bases, outs, count (520x640)",
                      [](const SnapshotContext &) {
                          // Mid-June 2026: baseball and the World Cup are in season.
                          Clock::setNowForTesting(QDateTime(QDate(2026, 6, 15), QTime(18, 0), QTimeZone::utc()));
                          return menuBar({Sport::mlb, true});
                      });
ORVANTA_SNAPSHOT_VIEW(menuBarPga, "menubar-pga", "Menu-bar window, PGA leaderboard (520x640)",
                      [](const SnapshotContext &) { return menuBar({Sport::pga}); });
ORVANTA_SNAPSHOT_VIEW(menuBarEmpty, "menubar-empty", "Menu-bar window, a league without live games",
                      [](const SnapshotContext &) { return menuBar({Sport::cfb, true}); });
ORVANTA_SNAPSHOT_VIEW(menuBarFailed, "menubar-failed", "Menu-bar window when the board cannot be had",
                      [](const SnapshotContext &) {
                          // No fixture for this path: every request is answered 404.
                          Config::setBackendBaseUrlForTesting(Config::backendBaseUrl() + QStringLiteral("/missing"));
                          // The view is built after the base URL changes, so even its first load
                          // goes to the failing path.
                          return menuBar({});
                      });
// The LIVE tab after a good load, whose next polls fail as `fail` makes
// them (by pointing the backend elsewhere): the games kept, with their age.
SnapshotView failingAfterAGoodLoad(std::function<void(QWidget *owner)> fail)
{
    // Starts like the LIVE snapshot. The readiness check below has two stages, and its lambda is
    // not mutable, so the stage flag lives behind a shared_ptr that every copy of the check
    // shares.
    SnapshotView shown = menuBar({});
    auto *view = shown.widget->findChild<MenuBarView *>();
    auto failing = std::make_shared<bool>(false);
    return SnapshotView{shown.widget, [view, loaded = shown.isReady, failing, fail, owner = shown.widget] {
                            // Stage one waits for the good load, then runs fail once and forces a
                            // poll. Later calls skip straight to stage two, which is ready once
                            // the view reports offline and the all-games model has finished
                            // loading.
                            if (!*failing) {
                                if (!loaded())
                                    return false;
                                fail(owner);
                                view->refreshNow();
                                *failing = true;
                            }
                            return view->isOffline() && !view->allModel().isLoading();
                        }};
}

ORVANTA_SNAPSHOT_VIEW(menuBarOffline, "menubar-offline",
                      "Menu-bar window whose polls fail after a good one: the games kept, marked with their age",
                      [](const SnapshotContext &) {
                          // The owner widget is ignored here; this variant only switches the
                          // backend setting.
                          return failingAfterAGoodLoad([](QWidget *) { useStubBackend(true); });
                      });
ORVANTA_SNAPSHOT_VIEW(menuBarOfflineUnreadable, "menubar-offline-unreadable",
                      "Menu-bar window whose answers cannot be read after a good one: the games kept",
                      [](const SnapshotContext &) {
                          return failingAfterAGoodLoad([](QWidget *owner) {
                              // The server is handed the owner widget, so it is tied to the
                              // snapshot's widget rather than left on its own.
                              Config::setBackendBaseUrlForTesting(unreadableServer(owner));
                          });
                      });
ORVANTA_SNAPSHOT_VIEW(menuBarUnreadable, "menubar-unreadable", "Menu-bar window whose board answers cannot be read",
                      [](const SnapshotContext &) {
                          SnapshotView shown = menuBar({});
                          auto *view = shown.widget->findChild<MenuBarView *>();
                          // The backend changes right after the view is built, and the check waits
                          // until the view reports offline and the all-games model is no longer
                          // loading.
                          Config::setBackendBaseUrlForTesting(unreadableServer(shown.widget));
                          return SnapshotView{shown.widget, [view] {
                                                  return view->isOffline() && !view->allModel().isLoading();
                                              }};
                      });
ORVANTA_SNAPSHOT_VIEW(menuBarLoading, "menubar-loading", "Menu-bar window while the first load runs",
                      [](const SnapshotContext &) {
                          // A local server that listens on a port the system picks (the default
                          // port argument 0) and never answers, so requests to it stay pending and
                          // the view stays in its first load.
                          auto *silent = new QTcpServer;
                          silent->listen(QHostAddress::LocalHost);
                          Config::setBackendBaseUrlForTesting(
                              QStringLiteral("http://127.0.0.1:%1").arg(silent->serverPort()));
                          SnapshotView view = menuBar({Sport::nba});
                          // Parenting the server to the snapshot widget keeps it listening for as
                          // long as the snapshot exists and deletes it together with the widget.
                          silent->setParent(view.widget);
                          // No readiness check is given: the snapshot is taken while the load is
                          // still pending.
                          return SnapshotView{view.widget, {}};
                      });

// A bare game with team ids 1 and 2 and a 17–20 score; callers add the situation, ranks and sport.
Game cardGame(const QString &id, const QString &away, const QString &home, const QString &detail)
{
    Game game;
    game.id = id;
    game.awayAbbr = away;
    game.homeAbbr = home;
    game.awayID = QStringLiteral("1");
    game.homeID = QStringLiteral("2");
    game.awayScore = QStringLiteral("17");
    game.homeScore = QStringLiteral("20");
    game.detail = detail;
    return game;
}

// Card variants the fixture day does not hold together.
ORVANTA_SNAPSHOT_VIEW(menuBarCards, "menubar-cards", "Menu-bar cards: red zone with a timeout, ranks, baseball",
                      [](const SnapshotContext &) {
                          auto *page = new QWidget;
                          // Cards sit in an adaptive grid with 8 px between rows, inside a page
                          // with 10 px margins whose trailing stretch keeps the grid at the top.
                          auto *grid = new AdaptiveGrid(GridColumns{220, 0, 8});
                          grid->setRowSpacing(8);
                          auto *column = new QVBoxLayout(page);
                          column->setContentsMargins(10, 10, 10, 10);
                          column->addWidget(grid);
                          column->addStretch(1);

                          QList<QPair<Game, Sport>> games;
                          Game redZone = cardGame(QStringLiteral("a"), QStringLiteral("BUF"), QStringLiteral("NE"),
                                                  QStringLiteral("1:52 - 4th"));
                          Situation football;
                          football.isRedZone = true;
                          // Possession id 2 matches homeID, so the home side, NE, has the ball.
                          football.possession = QStringLiteral("2");
                          football.downDistanceText = QStringLiteral("2nd & Goal at BUF 6");
                          // A timeout as the last play, by team id 1, which matches awayID (BUF).
                          football.lastPlayType = QStringLiteral("Timeout");
                          football.lastPlayText = QStringLiteral("Timeout #3 by BUF at 01:52.");
                          football.lastPlayTeamID = QStringLiteral("1");
                          redZone.situation = football;
                          games.append({redZone, Sport::nfl});

                          Game ranked = cardGame(QStringLiteral("b"), QStringLiteral("UGA"), QStringLiteral("ALA"),
                                                 QStringLiteral("2:00 - 2nd"));
                          // UGA is ranked 3. ALA's rank 0 is never drawn, because
                          // MBScoreRow::paint shows only ranks above 0.
                          ranked.awayRank = 3;
                          ranked.homeRank = 0;
                          // The same Situation object is reused, so the timeout fields from the
                          // first game carry over into this one.
                          football.isRedZone = false;
                          // Possession id 99 matches neither team's id.
                          football.possession = QStringLiteral("99");
                          football.downDistanceText = QStringLiteral("3rd & 7 at ALA 45");
                          ranked.situation = football;
                          games.append({ranked, Sport::cfb});

                          Game bases = cardGame(QStringLiteral("c"), QStringLiteral("SEA"), QStringLiteral("HOU"),
                                                QStringLiteral("Top 6th"));
                          Situation baseball;
                          baseball.onFirst = true;
                          baseball.onThird = true;
                          baseball.outs = 2;
                          bases.situation = baseball;
                          // Runners on first and third with two outs, on an MLB card.
                          games.append({bases, Sport::mlb});

                          Game bare = cardGame(QStringLiteral("d"), QStringLiteral("ATL"), QStringLiteral("NYM"),
                                               QStringLiteral("Delayed"));
                          // No situation is set, so this card keeps the default Situation from
                          // cardGame.
                          games.append({bare, Sport::mlb});

                          QStringList ids;
                          for (const auto &entry : games)
                              ids.append(entry.first.id);
                          // Builds a card for each id from its game and sport, with the view's
                          // accent and an empty open action. An id not found in games yields
                          // nullptr.
                          grid->setIds(ids, [&](const QString &id) -> QWidget * {
                              for (const auto &entry : games) {
                                  if (entry.first.id == id)
                                      return new MBGameCard(entry.first, entry.second, MenuBarView::accent(), {});
                              }
                              return nullptr;
                          });
                          return SnapshotView{page, {}};
                      });

} // namespace
} // namespace orvanta
