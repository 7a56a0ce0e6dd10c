#pragma once

#include "JsonDecoder.h"
#include "Sport.h"

#include <QHash>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The head coach of one team of a game.
struct GameCoach
{
    QString id;
    QString slug;
    QString name;
    std::optional<QString> shortName;
    std::optional<QString> record;
    std::optional<QString> headshot;
    std::optional<QString> title;

    // The headshot made absolute; "" without one.
    QString headshotURL() const;

    static GameCoach fromJson(const JsonDecoder &d);
};

// The head coaches of a game, keyed by upper-case team abbreviation.
struct GameCoachResponse
{
    QString league;
    QHash<QString, GameCoach> coaches;

    // The coach of the team `abbr`, looked up in upper case; an entry the
    // backend keyed in lower case is never found.
    std::optional<GameCoach> coachFor(const QString &abbr) const;

    static GameCoachResponse fromJson(const JsonDecoder &d);
};

// "/coaches/<league code>?teams=<away>,<home>", each part encoded.
QString gameCoachesPath(Sport sport, const QString &awayAbbr, const QString &homeAbbr);

// The head coaches of a game; absent when the request fails in any way.
QCoro::Task<std::optional<GameCoachResponse>> fetchGameCoaches(Sport sport, QString awayAbbr, QString homeAbbr);

} // namespace orvanta
