#pragma once

#include "JsonDecoder.h"

#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace orvanta {

struct StarterStat
{
    QString label;
    QString value;

    static StarterStat fromJson(const JsonDecoder &decoder);
};

struct LeagueStarter
{
    std::optional<QString> id;
    QString name;
    std::optional<QString> shortName;
    std::optional<QString> jersey;
    std::optional<qint64> rank;
    std::optional<QString> headshot;      // absolute, or a path beginning with "/"
    std::optional<QList<StarterStat>> stats;
    std::optional<QString> statsTitle;
    std::optional<QString> status;
    std::optional<bool> steppingIn;       // stands in for the regular starter

    static LeagueStarter fromJson(const JsonDecoder &decoder);

    // The headshot as an absolute address; empty without one.
    QString headshotURL() const;
};

// The starters document: one starter per team abbreviation.
struct LeagueStarters
{
    QString league;
    QString pos;
    QMap<QString, LeagueStarter> players;

    static LeagueStarters fromJson(const JsonDecoder &decoder);
};

} // namespace orvanta
