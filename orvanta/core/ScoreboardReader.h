#pragma once

#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// Which games keep their scores by period. The boards read them for
// baseball only (the line score); a game sheet shows every league's
// periods beside its clock, so it asks for them everywhere.
enum class PeriodLines { baseballOnly, everyLeague };

// The games in progress ("in", "delayed", "halted") of an upstream
// scoreboard, in document order. An unreadable body gives an empty list.
QList<Game> parseLiveScoreboard(const QByteArray &body, Sport sport,
                                PeriodLines lines = PeriodLines::baseballOnly);
// The same games, read in one pass over the body, or absent when the body is
// no scoreboard (not an object with an "events" list): a proxy's "{}" or an
// error page must not read as a day without games.
std::optional<QList<Game>> readLiveScoreboard(const QByteArray &body, Sport sport,
                                              PeriodLines lines = PeriodLines::baseballOnly);

// The finished games ("post"), in document order, read as the live ones
// are, without a situation.
QList<Game> parseFinalScoreboard(const QByteArray &body, Sport sport,
                                 PeriodLines lines = PeriodLines::baseballOnly);

// The game a summary's "header" tells, read as a scoreboard's game is
// (the status sits in the header's competition rather than beside it):
// its teams, score, clock and periods. Absent unless the game is in
// progress or over; a game over has no situation, as in the finals.
std::optional<Game> readSummaryGame(const QJsonObject &summary, Sport sport,
                                    PeriodLines lines = PeriodLines::baseballOnly);

// The scheduled games ("pre"), in document order; for the two football
// leagues only the calendar week of the earliest game is kept.
QList<UpcomingGame> parseUpcomingScoreboard(const QByteArray &body, Sport sport);

// The league segment of the fallback team-logo address.
QString logoLeaguePath(Sport sport);

} // namespace orvanta
