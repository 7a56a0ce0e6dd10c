#pragma once

#include "JsonDecoder.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// A player's current injury, on the roster and on the player page.
struct PlayerInjury
{
    std::optional<QString> status;
    std::optional<QString> abbr;     // O, Q, IR, ...
    std::optional<QString> detail;
    std::optional<QString> note;

    // "Q · Knee": the code (or, only without one, the status) and the detail.
    QString shortText() const;

    static PlayerInjury fromJson(const JsonDecoder &d);
};

struct RosterPay
{
    std::optional<double> salary;
    std::optional<double> remaining;
    std::optional<qint64> yearsRemaining;
    std::optional<qint64> signedThrough;
    std::optional<QString> source;

    static RosterPay fromJson(const JsonDecoder &d);
};

struct RosterPlayer
{
    QString id;
    QString name;
    std::optional<QString> shortName;
    std::optional<QString> jersey;
    std::optional<qint64> rank;
    std::optional<QString> headshot;
    std::optional<PlayerInjury> injury;
    std::optional<bool> available;
    std::optional<QString> rosterStatus;
    std::optional<RosterPay> pay;

    static RosterPlayer fromJson(const JsonDecoder &d);
};

struct RosterGroup
{
    QString label;
    std::optional<QString> name;
    std::optional<QString> unit;     // "offense", "defense", "special", "staff"
    std::optional<QString> kind;
    QList<RosterPlayer> players;

    // Groups are keyed by their label; two groups of one label share it.
    QString id() const { return label; }

    static RosterGroup fromJson(const JsonDecoder &d);
};

struct TeamRoster
{
    std::optional<QString> source;
    std::optional<QString> updated;
    std::optional<qint64> rosterSize;
    std::optional<QList<RosterGroup>> groups;

    static TeamRoster fromJson(const JsonDecoder &d);
};

struct TeamLineupBatter
{
    std::optional<qint64> order;
    QString name;
    std::optional<QString> pos;
    std::optional<QString> ab;
    std::optional<QString> r;
    std::optional<QString> h;
    std::optional<QString> bb;
    std::optional<QString> rbi;
    std::optional<QString> hr;

    // "3-Name"; "0-Name" without an order.
    QString id() const;

    static TeamLineupBatter fromJson(const JsonDecoder &d);
};

// The batting order of the team's previous game.
struct TeamLastLineup
{
    std::optional<QString> gameId;
    std::optional<QString> date;
    std::optional<QString> opp;
    std::optional<bool> isHome;
    std::optional<QString> result;
    std::optional<QString> score;
    QList<TeamLineupBatter> batters;

    static TeamLastLineup fromJson(const JsonDecoder &d);
};

} // namespace orvanta
