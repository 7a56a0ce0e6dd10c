#pragma once

#include "Sport.h"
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

} // namespace orvanta::teampage
