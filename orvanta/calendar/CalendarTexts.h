#pragma once

#include "CalendarGame.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta::calendar {

// The first instant of the instant's month in the user's time zone.
QDateTime startOfMonth(const QDateTime &instant);
// The month `months` later (earlier when negative), from a month start.
QDateTime addMonths(const QDateTime &monthStart, int months);
// "2026-7": the year and month number without leading zeros.
QString monthKey(const QDateTime &monthStart);
// The cache key of one league's month ("mlb-2026-7"; the World Cup is "soccer").
QString leagueMonthKey(const QString &leagueRawValue, const QDateTime &monthStart);
// The month's first day at 00:00 and its last day at 00:00.
struct MonthRange
{
    QDateTime from;
    QDateTime to;
};
MonthRange monthRange(const QDateTime &monthStart);

// The month's days as rows of seven cells, Sunday to Saturday; empty cells
// before the first and after the last day. Four to six rows.
QList<QList<std::optional<QDate>>> monthWeeks(const QDateTime &monthStart);

// Row sizing of the month grid for the height available to it.
struct GridSizing
{
    qreal cellHeight = 92;
    bool scrolls = false;
};
GridSizing gridSizing(qreal availableHeight, int rows);
struct DayCellSizes
{
    qreal dayFont = 0;
    qreal chip = 0;
};
DayCellSizes dayCellSizes(qreal cellHeight);
// The address every calendar view draws a logo from. They draw logos 24
// points or smaller, all from one sized copy, so the warm-up fetches
// exactly the copies the views will ask for.
QString calendarLogoURL(const QString &address);

// The status of a calendar game: the final score, the live score and clock
// ("7–3 · Q3 5:12"), or its start formatted with `timeFormat` in the user's
// locale and zone (as the clock part).
StatusParts gameStatus(const CalendarGame &game, const QString &timeFormat);
// The day sheet's status: a start time as "7:05 PM".
StatusParts dayStatus(const CalendarGame &game);
// The football week's status: a start time as "Thu 8:15 PM".
StatusParts weekStatus(const CalendarGame &game);

// The day sheet's title for a day key: "Sunday, Sep 13", or the key itself
// when it is not a date.
QString daySheetTitle(const QString &dayKey);
// A football-week section title: "TODAY · Tuesday · Sep 8" for today,
// else "WEDNESDAY · SEP 9".
QString weekDayTitle(const QDateTime &day);
// "Sep 8 – Sep 14" for the week starting at `weekStart`.
QString weekRangeText(const QDateTime &weekStart);
// "September 2026".
QString monthTitle(const QDateTime &monthStart);

// The team favoured by a scheduled game's point spread ("PHI -3.5"), with
// the logo to show (empty for a team that plays in neither side) and the line.
struct SpreadFavorite
{
    QString logoURL;
    QString abbr;
    QString line;
};
std::optional<SpreadFavorite> spreadFavorite(const CalendarGame &game);

} // namespace orvanta::calendar
