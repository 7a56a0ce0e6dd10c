#pragma once

#include "Sport.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orvanta {

// The strict timestamp: "yyyy-MM-ddTHH:mm[:ss[.fraction]]" followed by
// "Z", "+HH", "+HHMM" or "+HH:MM" (or "-"). Anything else, including a
// date alone or a time without a zone, is absent. The result is in UTC.
std::optional<QDateTime> parseTimestamp(QStringView text);

// A strict timestamp, else (text of at least 10 characters) its first ten
// characters as "yyyy-MM-dd" at midnight UTC.
std::optional<QDateTime> parseFlexibleDate(const QString &text);

// A strict timestamp; distantPast() when the text is empty or unreadable.
QDateTime parseISODate(const QString &text);

// The start of a scheduled game: the first readable candidate timestamp,
// else a month and day ("12/14 - 8:15 PM EST"), else a month-name date
// ("Dec 14, 2026", "December 14") from the status texts.
std::optional<QDateTime> parseScheduledDate(const QStringList &candidates, const QString &shortDetail,
                                            const QString &detail);

// The start instant among the candidates: the first full timestamp. A
// date alone names a day, not the time the game starts.
std::optional<QDateTime> parseStartInstant(const QStringList &candidates);

// The short start-time text of an upcoming card; never empty of meaning:
// "TBD" when nothing tells the time. A known start instant (a full
// timestamp, never a day alone) is written in the user's zone ("M/d - h:mm"
// for football and college baseball, "h:mm" elsewhere, "MMM d · h:mm AP"
// for soccer), with "TBD" for the time while the status text says so;
// without one the status text is trimmed.
QString scheduledTimeText(Sport sport, const std::optional<QDateTime> &start, const QString &shortDetail,
                          const QString &detail);

// The earliest instant (the first of equal ones); absent for an empty list.
std::optional<QDateTime> earliestDate(const QList<QDateTime> &dates);

struct DateWindow
{
    QDateTime start;
    QDateTime end;   // exclusive
};

// The week of the scoreboard's league calendar that contains `date`.
std::optional<DateWindow> calendarWeekWindow(const QJsonObject &root, const QDateTime &date);

} // namespace orvanta
