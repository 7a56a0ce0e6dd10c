#pragma once

#include "Sport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// One team statistic of a recap with both teams' values.
struct RecapStat
{
    QString label;
    QString away;
    QString home;

    friend bool operator==(const RecapStat &, const RecapStat &) = default;
};

// The backend's short recap of a finished game.
struct GameRecap
{
    QString awayScore;
    QString homeScore;
    QStringList awayLine;   // score per period
    QStringList homeLine;
    QList<RecapStat> stats;

    bool isEmpty() const
    {
        return awayLine.isEmpty() && homeLine.isEmpty() && stats.isEmpty() && awayScore.isEmpty() && homeScore.isEmpty();
    }
};

// A member as text: strings as they are, numbers (and booleans, as 1 or 0)
// in their plain form, anything else empty.
QString jsonString(const QJsonObject &object, QLatin1StringView key);

// The recap of a recap document; absent for an "error" document, an
// unreadable body or a recap with nothing in it.
std::optional<GameRecap> parseGameRecap(const QByteArray &body);

// Fetches "/v1/game/<league key>/<id>" past any local cache. Never throws.
QCoro::Task<std::optional<GameRecap>> fetchGameRecap(Sport sport, QString gameID);

// The recap and last line-up address of a game; the league is the raw key
// ("soccer" for the World Cup).
QString gameRecapPath(Sport sport, const QString &gameID);

} // namespace orvanta
