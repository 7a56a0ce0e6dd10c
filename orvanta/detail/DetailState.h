#pragma once

#include "CoachTarget.h"
#include "CrewTarget.h"
#include "FetchFailure.h"
#include "FocusTarget.h"
#include "GameCoach.h"
#include "GameCrew.h"
#include "GamePenalty.h"
#include "GameStats.h"
#include "LastLineup.h"
#include "LeagueStarters.h"
#include "LineupBatter.h"
#include "PlayerTarget.h"
#include "PregameExtras.h"
#include "TeamTarget.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSize>
#include <QString>

#include <optional>

namespace orvanta {

// Everything the game detail sheet knows about its game. The refresh and
// the loaders fill it; the sections read it and write their own team and
// tab choices. Team switches: 0 is the away team (or the first tab), 1 home.
struct DetailState
{
    FocusTarget target;

    std::optional<Game> live;
    std::optional<UpcomingGame> upcoming;
    std::optional<double> winPct;
    QList<LineupBatter> awayLineup;
    QList<LineupBatter> homeLineup;
    QList<LineupPitcher> awayPitchers;
    QList<LineupPitcher> homePitchers;
    int boxTeam = 0;
    int irTeam = 0;
    int leadTeam = 0;
    QList<TeamStatRow> footballStats;
    QList<FBStatGroup> fbAwayPlayers;
    QList<FBStatGroup> fbHomePlayers;
    int fbMode = 0;
    QList<GamePenalty> penalties;
    bool bodyResolved = false;
    PregameExtras pre;
    std::optional<GameCrew> crew;
    QHash<QString, GameCoach> coaches;
    std::optional<CrewTarget> crewTarget;
    std::optional<CoachTarget> coachSheet;
    std::optional<TeamTarget> teamSheet;
    std::optional<LeagueStarter> qbAway;
    std::optional<LeagueStarter> qbHome;
    std::optional<PlayerTarget> playerSheet;
    std::optional<FocusTarget> focusFromTeam;
    std::optional<LastLineup> awayLast;
    std::optional<LastLineup> homeLast;
    std::optional<Situation> heldSpot;
    int lastTeam = 0;
    // The newest pass got no document from the scoreboard or the summary;
    // everything shown is from the last good pass, which ended at
    // `updatedAt` (invalid before the first).
    bool passFailed() const { return passFailure.failed(); }
    // Why: the worst of its requests' failures (no answer, then an error
    // status, then an answer that could not be read).
    FetchFailure passFailure = {};
    QDateTime updatedAt;
    // The newest pass got no summary document, and why; what the summary
    // feeds is from the last good one.
    bool summaryFailed() const { return summaryFailure.failed(); }
    FetchFailure summaryFailure = {};
    // A pass found the game over, among the finished games or by its own
    // summary, whatever its status reads ("Final", "FT"); it stays over.
    bool ended = false;

    // Seeds the live and scheduled records and the win probability from the target.
    static DetailState forTarget(const FocusTarget &target);

    Sport sport() const { return target.sport; }
    QString awayTeamID() const;
    QString homeTeamID() const;
    QString awayAbbr() const;
    QString homeAbbr() const;
    QString awayLogoURL() const;
    QString homeLogoURL() const;
    // The network, else the league's label, in capitals.
    QString gameLabel() const;
    bool isFinal() const;
    // Over: its status reads final, or a pass found it ended.
    bool hasEnded() const;
    // The home win probability the bar shows. A game over is decided: the
    // winner at 100 % from the final score, and no bar after a draw or a
    // score that does not read; never the last in-game value or the
    // summary's pre-game projection held from before the end.
    std::optional<double> shownWinPct() const;
    // A delayed or postponed game that has not really begun counts as not started.
    bool awaitingStart() const;
    // Football and baseball only, the sports whose summaries carry
    // statistics or line-ups to wait for: a live game of any other sport
    // always counts as under way.
    bool hasNoInGameData() const;
    bool showsLiveFootballLayout() const;
    bool showsPregame() const;
};

// A base-10 whole number: an optional sign and digits, nothing else.
std::optional<qint64> wholeNumber(const QString &text);

// The blocks of the single-column layout, in the order they stack.
enum class DetailSlot {
    topStrip,
    venue,
    statusLabel,
    fieldPanel,
    scoreHeader,
    lineScore,
    winProbability,
    crewRow,
    footballTabs,
    quarterbacks,
    pregame,
    boxScore,
    watermark,
};

// The slots the single column shows for a state, in order.
QList<DetailSlot> planSlots(const DetailState &state);
// Inning columns of the baseball line score: at least nine.
int lineScoreColumns(const Game &game);

struct SheetSize
{
    // The football layout is fixed at `size`; the single column takes
    // `size` as its ideal and may grow, never below `minimum`.
    bool fixed = false;
    QSize size;
    QSize minimum;
};
// `screen` is the available area of the screen the sheet opens on; none
// when there is no screen. The single column, like the other large
// sheets, never opens larger than that area, and is no taller than its
// content (`contentHeight`, top bar included, when known): a live game
// with a header and a win probability is not shown in a tall empty sheet.
SheetSize sheetSize(const std::optional<QSize> &screen, const DetailState &state,
                    std::optional<int> contentHeight = std::nullopt);

// The football layout's score column and statistics column beside their
// 1-point divider, sharing the sheet's width so that neither covers the
// other: 760 and 460 points in a sheet 1221 wide. In a narrower sheet the
// statistics column keeps its 460 while the score column has as much, and
// below that the two split the width evenly.
struct FootballColumns
{
    int score = 0;
    int statistics = 0;
};
FootballColumns footballColumns(int width);

} // namespace orvanta
