#pragma once

#include "Sport.h"
#include "UpcomingGame.h"

#include <QList>
#include <QString>
#include <QTimeZone>

#include <QCoroTask>

namespace orvanta {

// New York time, which decides when the next day's games are shown; the
// user's own zone when the system lacks New York.
QTimeZone easternTimeZone();
// From 22:45:00 until midnight New York time.
bool isAfterEasternCutoff();
// Tomorrow in New York as "yyyyMMdd".
QString tomorrowDayKeyEastern();

// The scheduled games of New York's tomorrow that fall on the user's own
// tomorrow. Every failure gives an empty list.
QCoro::Task<QList<UpcomingGame>> fetchTomorrowSlate(Sport sport);

} // namespace orvanta
