#include "ContentBoards.h"

#include "MainWindowController.h"
#include "PlaceholderPage.h"
#include "RankingsModel.h"
#include "StandingsModel.h"

namespace orvanta {

QWidget *makeContentBoard(MainWindowController &controller, const AppTab &tab, BoardMode shownMode,
                          QWidget *parent)
{
    if (tab.isLive())
        return new PlaceholderPage(QStringLiteral("Today"), false, parent);
    const Sport league = tab.league();
    if (league == Sport::pga)
        return new PlaceholderPage(QStringLiteral("PGA Leaderboard"), false, parent);

    switch (shownMode) {
    case BoardMode::scores:
        return new PlaceholderPage(league.displayLabel() + QStringLiteral(" Scores"), false, parent);
    case BoardMode::rankings:
        // The rankings and standings boards load their models whenever they are shown.
        controller.rankingsModel().load(false);
        return new PlaceholderPage(QStringLiteral("Rankings"), false, parent);
    case BoardMode::standings:
        controller.standingsModel().load(league, false);
        return new PlaceholderPage(league.displayLabel() + QStringLiteral(" Standings"), false, parent);
    case BoardMode::ffl:
        return new PlaceholderPage(QStringLiteral("Followed Players"), false, parent);
    }
    return new PlaceholderPage(QString(), false, parent);
}

} // namespace orvanta
