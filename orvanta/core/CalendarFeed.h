#pragma once

#include "CalendarGame.h"
#include "FetchFailure.h"
#include "Sport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The backend's calendars: one team's season or one league over a span of
// days, in document order. The plain fetchers give an empty list on any
// failure; the try- forms give no list, so that a cache can tell a failed
// fetch from an empty calendar and never store a failure as "no games".

QCoro::Task<QList<CalendarGame>> fetchTeamCalendar(Sport sport, QString teamID);
QCoro::Task<QList<CalendarGame>> fetchCalendarRange(Sport sport, QDateTime from, QDateTime to);
QCoro::Task<QList<CalendarGame>> fetchCalendarGames(QString path, Sport sport);

// What one calendar fetch brought: its games, or none and then why (no
// answer, an error status, or an answer that could not be read).
struct CalendarAnswer
{
    std::optional<QList<CalendarGame>> games;
    FetchFailure failure = {};
};
QCoro::Task<CalendarAnswer> fetchCalendarAnswer(QString path, Sport sport);

QCoro::Task<std::optional<QList<CalendarGame>>> tryFetchTeamCalendar(Sport sport, QString teamID);
QCoro::Task<std::optional<QList<CalendarGame>>> tryFetchCalendarRange(Sport sport, QDateTime from, QDateTime to);
// Absent when the address is bad, the transfer fails, the body is not a
// calendar document or it carries no "games" (an error answer).
QCoro::Task<std::optional<QList<CalendarGame>>> tryFetchCalendarGames(QString path, Sport sport);

QString teamCalendarPath(Sport sport, const QString &teamID);
QString calendarRangePath(Sport sport, const QDateTime &from, const QDateTime &to);
// "yyyyMMdd" of the instant's day in the user's time zone.
QString compactDayKey(const QDateTime &instant);

// The games of a calendar document; absent when it does not decode or has
// no "games" list.
std::optional<QList<CalendarGame>> parseCalendar(const QByteArray &body, Sport sport);

} // namespace orvanta
