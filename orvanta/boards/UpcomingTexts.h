#pragma once

#include "LeagueStarters.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace orvanta {

// The header's time text: with a date, the date part is drawn in the
// accent, then a grey " - ", then the rest in white.
struct TimeTextParts
{
    std::optional<QString> date;
    QString rest;

    bool operator==(const TimeTextParts &) const = default;
};

// `scheduledTime` as the header shows it: without `showDate` only what
// follows the first " - " ("SAT 3/8 - 7:30 PM" -> "7:30 PM").
TimeTextParts upcomingTimeText(const QString &scheduledTime, bool showDate);

// The day a game in a single upcoming list shows before its time when it
// is not on `today` ("Tue"): the local day, or for a game whose time is to
// be decided the day in UTC it is filed under. None for today's games and
// for games without a date.
std::optional<QString> upcomingDayLabel(const std::optional<QDateTime> &scheduledDate, bool timeTBD,
                                        const QDate &today);

// The last word of a name that is not a generational suffix ("Sam Doe Jr."
// -> "Doe"). Suffixes match in any letter case; the name is returned
// unchanged when it has no words.
QString lastName(const QString &name);

// The name at the end of an upcoming card's team row: the probable
// pitcher, else the starting quarterback the store knows (`nflStarter`,
// looked up for NFL cards only), else the game's own quarterback; each as
// its last name.
std::optional<QString> starterName(const std::optional<QString> &probable, const std::optional<QString> &quarterback,
                                   const std::optional<LeagueStarter> &nflStarter);

} // namespace orvanta
