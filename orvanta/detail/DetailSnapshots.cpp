/*
 * Registers snapshot views of the game sheet, each a widget plus a readiness check. Most build a
 * FocusedScoreView through sheet() from a game found in a fixture scoreboard, or from a Game
 * filled in by hand, and call it ready once the controller has finished one refresh pass and a
 * further 1.5 seconds have gone by. Helpers wrap that check to write section choices, to wait for
 * a one-shot load, or to push a later pass onto a switched backend. Each check keeps its timer or
 * counter in a shared pointer captured by value, so it can be called repeatedly and copied.
 */
#include "Config.h"
#include "FocusedScoreView.h"
#include "LogoImages.h"
#include "QuarterbackSection.h"
#include "ScoreboardReader.h"
#include "SnapshotRegistry.h"

#include <QElapsedTimer>

#include <memory>

namespace orvanta {

namespace {

// The fixture scoreboards name the backend as a placeholder.
QByteArray scoreboard(const SnapshotContext &context, const QString &path)
{
    // The path is joined to a fixed API prefix; replace() edits body in place and returns it, so
    // every placeholder in the fixture becomes the configured backend base URL before it is
    // parsed.
    QByteArray body = context.fixture(QStringLiteral("api/up/apis/site/v2/sports/") + path);
    return body.replace("{{base}}", Config::backendBaseUrl().toUtf8());
}

// Live games are searched before upcoming ones and the first id match wins; an id on neither list
// yields nullopt.
std::optional<FocusTarget> findGame(const QByteArray &body, Sport sport, const QString &id)
{
    // Both parsers read the same body, so one fixture serves live and scheduled games alike.
    for (const Game &game : parseLiveScoreboard(body, sport)) {
        if (game.id == id)
            return FocusTarget::forGame(game, sport);
    }
    for (const UpcomingGame &game : parseUpcomingScoreboard(body, sport)) {
        if (game.id == id)
            return FocusTarget::forUpcoming(game, sport);
    }
    return std::nullopt;
}

// The sheet for one game of a fixture scoreboard, after its first refresh
// and a moment for the logos.
SnapshotView sheet(const SnapshotContext &context, const QString &path, Sport sport, const QString &id)
{
    const auto target = findGame(scoreboard(context, path), sport, id);
    // A game missing from the scoreboard still gets a sheet: the target carries only its id and
    // sport, and the controller then takes score, clock and state from the game's summary.
    auto *view = new FocusedScoreView(target.value_or(FocusTarget{id, sport, {}, {}}), context.accent.color());
    view->startLoading();
    // Stays invalid until the first check that sees a finished pass, so the 1.5 second wait counts
    // from then, not from construction; shared so every copy of the check reads one clock.
    auto settled = std::make_shared<QElapsedTimer>();
    return {view, [view, settled] {
                if (view->controller().passesCompleted() < 1)
                    return false;
                // Example: if the first pass ends 0.8 s after start-up and the check runs often,
                // it first returns true just after 2.3 s.
                if (!settled->isValid())
                    settled->start();
                return settled->elapsed() > 1500;
            }};
}

// The live game's statistics column on each of its three tabs.
SnapshotView nflLiveTab(const SnapshotContext &context, int tab, int team = 0)
{
    SnapshotView view = sheet(context, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                              QStringLiteral("401772601"));
    auto *sheetView = static_cast<FocusedScoreView *>(view.widget);
    // The choices are written only once a pass has completed, and again on every later call;
    // readiness is still the wrapped sheet check. Tab 0 is team statistics, 1 players and 2
    // penalties, and team 1 is the home side, as the captions below show.
    return {view.widget, [sheetView, tab, team, ready = view.isReady] {
                if (sheetView->controller().passesCompleted() >= 1) {
                    sheetView->controller().setFbMode(tab);
                    sheetView->controller().setBoxTeam(team);
                }
                return ready();
            }};
}

} // namespace

// Each registration gives a snapshot id, a caption and a factory that builds the view from the
// context.
ORVANTA_SNAPSHOT_VIEW(detailNflLive, "detail-nfl-live", "Game sheet: a live NFL game in the two-column layout",
                      [](const SnapshotContext &c) {
                          return sheet(c, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                                       QStringLiteral("401772601"));
                      });

// A finished game no longer on the scoreboard, whose summary has the statistics.
ORVANTA_SNAPSHOT_VIEW(detailNflLiveTeamStats, "detail-nfl-live-team-stats",
                      "Game sheet: a live NFL game's team statistics tab",
                      [](const SnapshotContext &c) { return nflLiveTab(c, 0); });
ORVANTA_SNAPSHOT_VIEW(detailNflLivePlayers, "detail-nfl-live-players", "Game sheet: a live NFL game's players tab",
                      [](const SnapshotContext &c) { return nflLiveTab(c, 1); });
ORVANTA_SNAPSHOT_VIEW(detailNflLivePlayersHome, "detail-nfl-live-players-home",
                      "Game sheet: a live NFL game's players tab on the home team, a line without a player id",
                      [](const SnapshotContext &c) { return nflLiveTab(c, 1, 1); });
ORVANTA_SNAPSHOT_VIEW(detailNflLivePenalties, "detail-nfl-live-penalties",
                      "Game sheet: a live NFL game's penalties tab",
                      [](const SnapshotContext &c) { return nflLiveTab(c, 2); });

ORVANTA_SNAPSHOT_VIEW(detailNflFinal, "detail-nfl-final", "Game sheet: a final NFL game with its final call",
                      [](const SnapshotContext &c) {
                          // A hand-made final game whose quarter lines add up to its scores:
                          // 7+10+0+7 = 24 for the away side and 3+7+14+3 = 27 for the home side.
                          Game g;
                          g.id = QStringLiteral("401547665");
                          g.awayAbbr = QStringLiteral("KC");
                          g.homeAbbr = QStringLiteral("BUF");
                          g.awayID = QStringLiteral("12");
                          g.homeID = QStringLiteral("2");
                          g.awayScore = QStringLiteral("24");
                          g.homeScore = QStringLiteral("27");
                          g.detail = QStringLiteral("Final");
                          g.network = QStringLiteral("KRN");
                          // Logo links are built on the configured backend base URL, like the
                          // fixture bodies after their placeholder swap.
                          const QString logos = Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/nfl/500/");
                          g.awayLogoURL = logos + QStringLiteral("kc.png");
                          g.homeLogoURL = logos + QStringLiteral("buf.png");
                          g.awayLine = {"7", "10", "0", "7"};
                          g.homeLine = {"3", "7", "14", "3"};
                          // Readiness repeats sheet()'s check: one completed pass, then 1.5 s from
                          // the first call that sees it.
                          auto *view = new FocusedScoreView(FocusTarget::forGame(g, Sport::nfl), c.accent.color());
                          view->startLoading();
                          auto settled = std::make_shared<QElapsedTimer>();
                          return SnapshotView{view, [view, settled] {
                                                  if (view->controller().passesCompleted() < 1)
                                                      return false;
                                                  if (!settled->isValid())
                                                      settled->start();
                                                  return settled->elapsed() > 1500;
                                              }};
                      });

// Opened while the game was live; the scoreboard now lists it final.
ORVANTA_SNAPSHOT_VIEW(detailNflTurnedFinal, "detail-nfl-turned-final",
                      "Game sheet: a live NFL game's sheet after the game has ended",
                      [](const SnapshotContext &c) {
                          // The target still shows a game in play, clock 0:00 in the fourth with a
                          // down and distance, so whatever final face the sheet shows comes from
                          // its first refresh pass.
                          Game g;
                          g.id = QStringLiteral("401772598");
                          g.awayAbbr = QStringLiteral("LAR");
                          g.homeAbbr = QStringLiteral("SEA");
                          g.awayID = QStringLiteral("14");
                          g.homeID = QStringLiteral("26");
                          g.awayScore = QStringLiteral("12");
                          g.homeScore = QStringLiteral("16");
                          g.detail = QStringLiteral("0:00 - 4th");
                          Situation s;
                          s.down = 1;
                          s.downDistanceText = QStringLiteral("1st & 10 at SEA 43");
                          g.situation = s;
                          auto *view = new FocusedScoreView(FocusTarget::forGame(g, Sport::nfl), c.accent.color());
                          view->startLoading();
                          auto settled = std::make_shared<QElapsedTimer>();
                          return SnapshotView{view, [view, settled] {
                                                  if (view->controller().passesCompleted() < 1)
                                                      return false;
                                                  if (!settled->isValid())
                                                      settled->start();
                                                  return settled->elapsed() > 1500;
                                              }};
                      });

ORVANTA_SNAPSHOT_VIEW(detailNflScheduled, "detail-nfl-scheduled", "Game sheet: a scheduled NFL game",
                      [](const SnapshotContext &c) {
                          return sheet(c, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                                       QStringLiteral("401772610"));
                      });

// The same game with the home team picked in the injury report and the
// leaders: a row without a position, a long name and a status from the
// injury's type.
ORVANTA_SNAPSHOT_VIEW(detailNflPregameHome, "detail-nfl-pregame-home",
                      "Game sheet: a scheduled NFL game's injuries and leaders with the home team picked",
                      [](const SnapshotContext &c) {
                          // Unlike nflLiveTab, the injury and leader choices are written once,
                          // right after construction and before any pass has completed.
                          SnapshotView shot = sheet(c, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                                                    QStringLiteral("401772610"));
                          auto *view = static_cast<FocusedScoreView *>(shot.widget);
                          view->controller().setIrTeam(1);
                          view->controller().setLeadTeam(1);
                          return shot;
                      });

ORVANTA_SNAPSHOT_VIEW(detailNbaLive, "detail-nba-live", "Game sheet: a live NBA game with its win probability",
                      [](const SnapshotContext &c) {
                          return sheet(c, QStringLiteral("basketball/nba/scoreboard.json"), Sport::nba,
                                       QStringLiteral("401585690"));
                      });

// Live games whose scoreboards carry no last play: the sheet keeps its
// live face after its first pass.
ORVANTA_SNAPSHOT_VIEW(detailNhlLive, "detail-nhl-live", "Game sheet: a live NHL game without a last play",
                      [](const SnapshotContext &c) {
                          // The same sheet() path as the other live games; nothing here waits for
                          // a last play, only for the first pass.
                          return sheet(c, QStringLiteral("hockey/nhl/scoreboard.json"), Sport::nhl,
                                       QStringLiteral("401687401"));
                      });
ORVANTA_SNAPSHOT_VIEW(detailSoccerLive, "detail-soccer-live", "Game sheet: a live World Cup game",
                      [](const SnapshotContext &c) {
                          return sheet(c, QStringLiteral("soccer/fifa.world/scoreboard@dates=20300615.json"),
                                       Sport::soccer, QStringLiteral("633801"));
                      });

// The live NFL game once its good first pass is followed by a failed one:
// the statistics stay and the top bar gives their age.
ORVANTA_SNAPSHOT_VIEW(detailNflFailedPass, "detail-nfl-failed-pass",
                      "Game sheet: a live NFL game after a failed refresh", [](const SnapshotContext &c) {
                          // Starts as the normal live sheet; its stored readiness check is reused
                          // as the first stage below.
                          SnapshotView shot = sheet(c, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                                                    QStringLiteral("401772601"));
                          auto *view = static_cast<FocusedScoreView *>(shot.widget);
                          // Passes then follow each other every 300 ms instead of every 15 s, so
                          // the pass after the switch comes quickly.
                          view->controller().setPollInterval(std::chrono::milliseconds(300));
                          // -1 means the backend has not been switched yet; afterwards it holds
                          // the pass count at the moment of the switch.
                          auto failedFrom = std::make_shared<int>(-1);
                          auto settled = std::make_shared<QElapsedTimer>();
                          return SnapshotView{view, [view, failedFrom, settled, ready = shot.isReady] {
                                                  if (*failedFrom < 0) {
                                                      if (!ready())
                                                          return false;
                                                      // The switch happens on the first call that finds
                                                      // the sheet ready, and that call still returns
                                                      // false, so a later pass must finish first. Example:
                                                      // ready with one pass done sets failedFrom to 1; the
                                                      // check then waits for the count to reach 2, then
                                                      // 500 ms more.
                                                      useStubBackend(true);
                                                      *failedFrom = view->controller().passesCompleted();
                                                      return false;
                                                  }
                                                  // Passes are only counted here, not checked for
                                                  // failure; any pass completing after the switch ends
                                                  // this stage.
                                                  if (view->controller().passesCompleted() <= *failedFrom)
                                                      return false;
                                                  if (!settled->isValid())
                                                      settled->start();
                                                  // The 500 ms runs from the first call after that
                                                  // pass, shorter than sheet()'s 1.5 s wait, which was
                                                  // already spent before the switch.
                                                  return settled->elapsed() > 500;
                                              }};
                      });

ORVANTA_SNAPSHOT_VIEW(detailMlbLive, "detail-mlb-live", "Game sheet: a live MLB game with bases and count",
                      [](const SnapshotContext &c) {
                          // The same dated MLB fixture serves this live game and the scheduled one
                          // below, picked by id.
                          return sheet(c, QStringLiteral("baseball/mlb/scoreboard@dates=20300615.json"), Sport::mlb,
                                       QStringLiteral("401581204"));
                      });

ORVANTA_SNAPSHOT_VIEW(detailMlbScheduled, "detail-mlb-scheduled",
                      "Game sheet: a scheduled MLB game with its probable pitchers", [](const SnapshotContext &c) {
                          return sheet(c, QStringLiteral("baseball/mlb/scoreboard@dates=20300615.json"), Sport::mlb,
                                       QStringLiteral("401581230"));
                      });

namespace {

// A sheet that also waits for one of the one-shot loads to land.
SnapshotView sheetAfter(const SnapshotContext &context, const QString &path, Sport sport, const QString &id,
                        std::function<bool(const DetailState &)> loaded)
{
    SnapshotView view = sheet(context, path, sport, id);
    auto *sheetView = static_cast<FocusedScoreView *>(view.widget);
    // Both must hold: the loaded test runs first and && short-circuits, so sheet()'s 1.5 s clock
    // starts only on a call where the load has already landed.
    return {view.widget, [sheetView, loaded, ready = view.isReady] {
                return loaded(sheetView->state()) && ready();
            }};
}

} // namespace

ORVANTA_SNAPSHOT_VIEW(detailNflLiveCrew, "detail-nfl-live-crew",
                      "Game sheet: a live NFL game without statistics yet: the crew line and the waiting text",
                      [](const SnapshotContext &c) {
                          return sheetAfter(c, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                                            QStringLiteral("401772602"),
                                            [](const DetailState &s) { return s.crew.has_value(); });
                      });

ORVANTA_SNAPSHOT_VIEW(detailNflQuarterbacks, "detail-nfl-quarterbacks",
                      "Game sheet: a scheduled NFL game's venue and starting quarterbacks",
                      [](const SnapshotContext &c) {
                          // Either quarterback is enough, so a game with only one known starter
                          // still counts as loaded.
                          return sheetAfter(c, QStringLiteral("football/nfl/scoreboard.json"), Sport::nfl,
                                            QStringLiteral("401772611"),
                                            [](const DetailState &s) { return s.qbAway || s.qbHome; });
                      });

// An extra-inning game the scoreboard no longer lists, without hits or
// errors in its record: eleven columns and dashes.
ORVANTA_SNAPSHOT_VIEW(detailMlbLineScore, "detail-mlb-line-score",
                      "Game sheet: a live MLB game in extra innings with its line score",
                      [](const SnapshotContext &c) {
                          // An extra-inning game built by hand: the away line has eleven innings
                          // and the home line ten, as the home side has not batted in the top of
                          // the 11th; each adds up to 4, matching both scores.
                          Game g;
                          g.id = QStringLiteral("401581291");
                          g.awayAbbr = QStringLiteral("SEA");
                          g.homeAbbr = QStringLiteral("HOU");
                          g.awayID = QStringLiteral("12");
                          g.homeID = QStringLiteral("18");
                          g.awayScore = QStringLiteral("4");
                          g.homeScore = QStringLiteral("4");
                          g.detail = QStringLiteral("Top 11th");
                          g.network = QStringLiteral("MLB.TV");
                          const QString logos = Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/mlb/500/");
                          g.awayLogoURL = logos + QStringLiteral("sea.png");
                          g.homeLogoURL = logos + QStringLiteral("hou.png");
                          g.awayLine = {"0", "1", "0", "0", "2", "0", "0", "1", "0", "0", "0"};
                          g.homeLine = {"1", "0", "0", "0", "0", "3", "0", "0", "0", "0"};
                          // One out, a 1-2 count and a runner on second only.
                          Situation s;
                          s.outs = 1;
                          s.balls = 1;
                          s.strikes = 2;
                          s.onSecond = true;
                          g.situation = s;
                          auto *view = new FocusedScoreView(FocusTarget::forGame(g, Sport::mlb), c.accent.color());
                          view->startLoading();
                          auto settled = std::make_shared<QElapsedTimer>();
                          return SnapshotView{view, [view, settled] {
                                                  if (view->controller().passesCompleted() < 1)
                                                      return false;
                                                  if (!settled->isValid())
                                                      settled->start();
                                                  return settled->elapsed() > 1500;
                                              }};
                      });

} // namespace orvanta

namespace orvanta {

// The home side is chosen: its batter at the plate is marked and its pitchers listed.
ORVANTA_SNAPSHOT_VIEW(detailMlbBoxScore, "detail-mlb-boxscore", "Game sheet: a live MLB game's box score",
                      [](const SnapshotContext &c) {
                          SnapshotView view = sheet(c, QStringLiteral("baseball/mlb/scoreboard@dates=20300615.json"),
                                                    Sport::mlb, QStringLiteral("401581204"));
                          // Box team 1 picks the home side, written once before the first pass.
                          static_cast<FocusedScoreView *>(view.widget)->controller().setBoxTeam(1);
                          return view;
                      });

ORVANTA_SNAPSHOT_VIEW(detailMlbLineups, "detail-mlb-lineups",
                      "Game sheet: a scheduled MLB game with today's line-ups and last games",
                      [](const SnapshotContext &c) {
                          return sheet(c, QStringLiteral("baseball/mlb/scoreboard.json"), Sport::mlb,
                                       QStringLiteral("401815123"));
                      });

// The section alone: the away starter unknown, the home one stepping in.
ORVANTA_SNAPSHOT_VIEW(detailQuarterbacksHomeOnly, "detail-quarterbacks-home-only",
                      "Game sheet: starting quarterbacks with only the home starter known",
                      [](const SnapshotContext &c) {
                          // No scoreboard or refresh here: the state is built directly and only
                          // qbHome is assigned.
                          UpcomingGame game;
                          game.id = QStringLiteral("401772611");
                          game.awayAbbr = QStringLiteral("CIN");
                          game.homeAbbr = QStringLiteral("CLE");
                          // The upcoming game has only its id and abbreviations set; its other
                          // fields keep their defaults.
                          DetailState state =
                              DetailState::forTarget(FocusTarget::forUpcoming(game, Sport::nfl));
                          LeagueStarter home;
                          home.id = QStringLiteral("4420959");
                          home.name = QStringLiteral("Dashiell Moss");
                          home.shortName = QStringLiteral("D. Moss");
                          home.headshot = Config::backendBaseUrl()
                              + QStringLiteral("/img/i/headshots/nfl/players/full/4420959.png");
                          home.steppingIn = true;
                          // Stats are label and value pairs, the values kept as display strings
                          // with their separators.
                          home.stats = QList<StarterStat>{{"CMP%", "68.1"}, {"YDS", "2,548"}, {"TD", "26"}};
                          state.qbHome = home;
                          auto *box = new QWidget;
                          // The controller exists only because the section needs one; parented to
                          // box, it goes with it, and nothing here calls start(), so no poll or
                          // load runs for it.
                          auto *controller = new DetailController(state.target, box);
                          auto *section = new QuarterbackSection(*controller, c.accent.color(), box);
                          // The state is handed over once, as the sheet would on each change.
                          section->setState(state);
                          // box has no layout, so the section is placed by hand: 600 wide and as
                          // tall as its size hint.
                          section->setGeometry(0, 0, 600, section->sizeHint().height());
                          // With no pass to wait for, readiness rests on logosSettled alone.
                          return SnapshotView{box, [box] { return logosSettled(box); }};
                      });

} // namespace orvanta
