#pragma once

#include "JsonDecoder.h"
#include "Sport.h"

#include <QList>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The crew chief of a game; the crew's page is filed under the chief's slug.
struct CrewChief
{
    QString name;
    QString slug;

    static CrewChief fromJson(const JsonDecoder &d);
};

struct CrewOfficial
{
    QString name;
    std::optional<QString> pos;

    static CrewOfficial fromJson(const JsonDecoder &d);
};

// The officials of one game.
struct GameCrew
{
    std::optional<QList<CrewOfficial>> crew;
    std::optional<CrewChief> chief;

    static GameCrew fromJson(const JsonDecoder &d);
};

// "/officials/<league key>/game/<game id>", the id encoded.
QString gameCrewPath(Sport sport, const QString &gameID);

// The crew of an NFL or college football game. Absent for every other
// league (without a request), for any failure and for a crew without a chief.
QCoro::Task<std::optional<GameCrew>> fetchGameCrew(Sport sport, QString gameID);

} // namespace orvanta
