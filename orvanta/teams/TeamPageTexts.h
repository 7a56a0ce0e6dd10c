#pragma once

#include "CoachTarget.h"
#include "PlayerTarget.h"
#include "Sport.h"
#include "TeamRoster.h"
#include "TeamGame.h"
#include "TeamPage.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta::teampage {

// A record tile of the header: value over label.
struct HeaderTile
{
    QString label;
    QString value;
    enum class Tint { white, win, loss, accent } tint = Tint::white;
};

// ".625" for "0.625"; anything else unchanged.
QString trimmedPct(const QString &pct);
// RECORD, PCT, STREAK, then SEED or RANK, as far as the document has them.
QList<HeaderTile> headerTiles(const TeamPage &page);
// "AFC EAST 1ST  ·  2.5 GB"; nothing when the standing gives no part.
std::optional<QString> standingCaption(const TeamPage &page);
// An address of the document made absolute: a path gets the backend in front.
QString absoluteAddress(const std::optional<QString> &primary, const std::optional<QString> &fallback);

// One game from the page team's side, as its row shows it.
struct GameRowContent
{
    enum class Result { none, win, loss, tie };
    Result result = Result::none;
    QString dateText;            // shown when there is no result letter
    QString homeAway;            // "vs" or "@"
    QString opponentLogo;
    QString opponentAbbr;
    bool final = false;
    bool live = false;
    // The favourite of a line still to play, and the line ("-3.5", "PK").
    std::optional<QString> favoriteLogo;
    QString favoriteAbbr;
    std::optional<QString> line;
    QString rightText;
};
GameRowContent gameRowContent(const TeamGame &game, const QString &teamID);
// "W", "L", "T" or "".
QString resultLetter(GameRowContent::Result result);
// The colour of the result's letter: green for a win, red for a loss.
QColor resultLetterColor(GameRowContent::Result result);

// "2025 NFL SEASON"; parts that are empty are left out.
QString scheduleHeading(std::optional<qint64> seasonType, const std::optional<QString> &season, Sport sport);

// One line of the schedule: a heading or a game.
struct ScheduleLine
{
    std::optional<QString> heading;
    std::optional<TeamGame> game;
};
// The recent top three and the upcoming games with their headings; empty
// without upcoming games.
QList<ScheduleLine> scheduleLines(const TeamPage &page, Sport sport);
// The recent games of the expandable list: the first fifteen.
QList<TeamGame> lastGames(const TeamPage &page);
// "1 GAME", "12 GAMES".
QString gameCount(qsizetype n);
// The title of the recent games' list: "LAST GAME", "LAST 15 GAMES".
QString lastGamesTitle(qsizetype n);

// A figure of the penalties row: value over label, with an optional sub-line.
struct PenaltyTile
{
    QString value;
    QString label;
    std::optional<QString> subLine;
};
// "PENALTIES  ·  2025 SEASON".
QString penaltiesTitle(const TeamPenalties &penalties);
// Flags and yards a game, then the most called penalty when there is one.
QList<PenaltyTile> penaltyTiles(const TeamPenalties &penalties);
// "12 in 2024" for the previous season's rank.
std::optional<QString> penaltiesPrevLine(const TeamPenalties &penalties);

// "MAR 2025" from a date text such as "2025-03-14"; nothing when the month
// is unreadable.
std::optional<QString> ownerAsOf(const std::optional<QString> &updated);
// "OWNER  ·  AS OF MAR 2025", else "OWNER".
QString ownerTitle(const TeamOwner &owner);

// The unit title above a roster group: "OFFENSE", "DEPTH CHART", ...
QString groupTitle(const std::optional<QString> &unit, Sport sport);
// The title above each group, where the unit changes; none above a first
// group without a unit.
QList<std::optional<QString>> rosterTitles(const QList<RosterGroup> &groups, Sport sport);
// "$45.0M", "$1.25B", "$750K", "$950".
QString shortMoneyText(double amount);
// "1 YR", "3 YRS"; nothing for no years left.
std::optional<QString> yearsLeftText(const std::optional<qint64> &years);
// "#7", or "–" without a jersey.
QString jerseyText(const std::optional<QString> &jersey);

// What a roster row opens: a coach page, a player page, or nothing.
struct RosterOpening
{
    std::optional<CoachTarget> coach;
    std::optional<PlayerTarget> player;
    bool openable() const { return coach || player; }
};
RosterOpening rosterOpening(const RosterGroup &group, const RosterPlayer &person, Sport sport);

} // namespace orvanta::teampage
