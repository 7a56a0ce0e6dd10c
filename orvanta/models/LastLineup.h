#pragma once

#include "LineupBatter.h"
#include "Sport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The batting order a team used in its previous game, with that game's
// date, opponent and result as the backend gives them.
struct LastLineup
{
    std::optional<QString> date;   // "yyyy-MM-dd..." as given
    QString opp;
    bool isHome = false;
    std::optional<QString> result;
    std::optional<QString> score;
    QList<LineupBatter> batters;   // never empty

    // "Apr 11  ·  @ BOS  ·  W 5-3": date, opponent, result and score.
    QString summaryText() const;
};

struct LastLineups
{
    std::optional<LastLineup> away;
    std::optional<LastLineup> home;
};

// Only the two baseball leagues have line-ups; every other sport gives
// nothing without a request. Failures give nothing, silently.
QCoro::Task<LastLineups> fetchLastLineups(Sport sport, QString gameID);

// The two sides of a last line-up document; nothing for an "error" document.
LastLineups parseLastLineups(const QByteArray &body);
std::optional<LastLineup> parseLastLineup(const QJsonValue &value);
QList<LineupBatter> parseLineupBatters(const QJsonValue &value);
// Strings as they are, numbers (booleans as 1 or 0) as plain text, else "".
QString lineupText(const QJsonObject &object, QLatin1StringView key);
// "Apr 11" for a text beginning "2026-04-11": the day as written, whatever
// the user's time zone; the first ten characters when they are no date.
QString lastLineupDateText(const QString &text);

} // namespace orvanta
