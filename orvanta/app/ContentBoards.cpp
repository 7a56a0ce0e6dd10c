/*
 * Builds the widget that fills the main window's content area for a tab and the mode it shows. The
 * Today tab gets the all-leagues board, and the PGA tab always gets a golf leaderboard whatever
 * the mode. Other leagues get a scores, rankings, standings or FFL board. Each board is handed the
 * current accent colour and callbacks that pass game, team or player opens to the controller,
 * which owns the models the boards read.
 */
#include "ContentBoards.h"

#include "AccentSettings.h"
#include "AllBoardView.h"
#include "BoardView.h"
#include "GolfLeaderboardView.h"
#include "FFLView.h"
#include "MainWindowController.h"
#include "RankingsModel.h"
#include "RankingsView.h"
#include "ScoresModel.h"
#include "StandingsModel.h"
#include "StandingsView.h"

namespace orvanta {
namespace {

// The golf board reads the league model's leaderboard at every publish.
QWidget *makeGolfBoard(ScoresModel &model, const QColor &accent, QWidget *parent)
{
    // The lambda holds the model by reference, so the model must outlive the view. Each of the
    // four signals republishes the whole state at once.
    auto *view = new GolfLeaderboardView(accent, parent);
    const auto update = [view, &model] {
        view->setState({model.golfPlayers(), model.tournamentName(), model.isLoading(), model.fetchFailure()});
    };
    QObject::connect(&model, &ScoresModel::golfPlayersChanged, view, update);
    QObject::connect(&model, &ScoresModel::tournamentNameChanged, view, update);
    QObject::connect(&model, &ScoresModel::isLoadingChanged, view, update);
    QObject::connect(&model, &ScoresModel::fetchFailedChanged, view, update);
    // Called once so the board shows the model's current state before any signal fires.
    update();
    return view;
}

} // namespace

QWidget *makeContentBoard(MainWindowController &controller, const AppTab &tab, BoardMode shownMode,
                          QWidget *parent)
{
    const QColor accent = AccentSettings::instance().accent().color();
    // Both open callbacks wrap the picked game and its league in a focus target and hand it to the
    // controller.
    const auto openGame = [&controller](const Game &game, Sport sport) {
        controller.openGame(FocusTarget::forGame(game, sport));
    };
    const auto openUpcoming = [&controller](const UpcomingGame &game, Sport sport) {
        controller.openGame(FocusTarget::forUpcoming(game, sport));
    };
    if (tab.isLive())
        return new AllBoardView(&controller.allModel(), accent, false, openGame, openUpcoming, parent);
    const Sport league = tab.league();
    // Checked before the mode, so the PGA tab ignores shownMode entirely.
    if (league == Sport::pga)
        return makeGolfBoard(controller.model(), accent, parent);

    switch (shownMode) {
    case BoardMode::scores:
        return new BoardView(&controller.model(), league, accent, false, openGame, openUpcoming, parent);
    case BoardMode::rankings:
        // The rankings and standings boards load their models whenever they are shown.
        controller.rankingsModel().load(false);
        return new RankingsView(&controller.rankingsModel(), league, accent, &controller.model(), openGame,
                                openUpcoming, parent);
    case BoardMode::standings:
        controller.standingsModel().load(league, false);
        return new StandingsView(&controller.standingsModel(), league, accent,
                                 [&controller](const TeamStanding &row) { controller.openTeamFromStanding(row); },
                                 parent);
    case BoardMode::ffl:
        return new FFLView(accent, league,
                              [&controller](const PlayerTarget &target) { controller.openPlayer(target); }, parent);
    }
    // Reached only for a mode outside the enum, and falls back to the scores board.
    return new BoardView(&controller.model(), league, accent, false, openGame, openUpcoming, parent);
}

} // namespace orvanta
