#pragma once

#include "JsonDecoder.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace orvanta {

// A venue of the team page document (the team's home, or a game's site).
struct TeamVenue
{
    std::optional<QString> name;
    std::optional<QString> city;
    std::optional<QString> state;
    std::optional<QString> country;
    std::optional<bool> indoor;
    std::optional<bool> grass;
    std::optional<QString> image;

    // "Green Bay, WI": city and state, each left out when empty.
    QString place() const;

    static TeamVenue fromJson(const JsonDecoder &d);
};

struct TeamGameSide
{
    QString id;
    std::optional<QString> abbr;
    std::optional<QString> name;
    std::optional<QString> short_;   // key "short"
    std::optional<qint64> rank;
    std::optional<QString> record;
    std::optional<QString> score;
    std::optional<bool> winner;
    std::optional<QString> logo;
    std::optional<QString> logoRemote;

    static TeamGameSide fromJson(const JsonDecoder &d);
};

struct TeamGameOdds
{
    std::optional<QString> spread;   // "DAL -3.5", or "EVEN" / "PK" / "PICK"
    std::optional<double> overUnder;

    static TeamGameOdds fromJson(const JsonDecoder &d);
};

// One game of a team's schedule; also the games of a player's season.
struct TeamGame
{
    QString id;
    std::optional<QString> date;     // ISO 8601
    std::optional<QString> league;
    std::optional<QString> name;
    TeamGameSide away;
    TeamGameSide home;
    std::optional<TeamVenue> venue;
    std::optional<bool> neutral;
    std::optional<QList<QString>> networks;
    std::optional<QString> state;    // "in", "post", ...
    std::optional<QString> detail;
    std::optional<bool> completed;
    std::optional<QString> note;
    std::optional<qint64> week;
    std::optional<qint64> seasonType;
    std::optional<bool> isHome;
    std::optional<QString> result;
    std::optional<TeamGameOdds> odds;

    // The score from the given team's side ("24-17"), "" unless both
    // scores are there. `isHome` decides the side when present, else the
    // team is home only when its id is the home side's.
    QString scoreText(const QString &teamID) const;
    // The line split into favourite and number ("DAL", "-3.5"); a pick'em
    // line gives ("", "PK"); nothing for a missing or unreadable line.
    std::optional<std::pair<QString, QString>> spreadParts() const;

    static TeamGame fromJson(const JsonDecoder &d);
};

} // namespace orvanta
