#pragma once

#include "Game.h"
#include "Sport.h"

#include <QString>

#include <optional>

namespace orvanta {

// The badge and name of a baseball row: "AB" for the batter, "P" for the
// pitcher.
struct AtBatLine
{
    QString label;
    QString name;   // already shortened for display
    bool batting = false;

    bool operator==(const AtBatLine &) const = default;
};

struct PossessionMarker
{
    bool redZone = false;
    // Down and distance or the status note; empty shows the ball alone.
    QString text;

    bool operator==(const PossessionMarker &) const = default;
};

struct BasesMarker
{
    bool onFirst = false;
    bool onSecond = false;
    bool onThird = false;

    bool operator==(const BasesMarker &) const = default;
};

struct OutsAndCount
{
    int outs = 0;
    // "3-2"; absent unless both balls and strikes are known.
    std::optional<QString> count;

    // Of the two out dots, how many are lit.
    int litDots() const { return std::clamp(outs, 0, 2); }
    bool operator==(const OutsAndCount &) const = default;
};

// What one team row of a score card shows between its identity and its
// score. Every field is absent when its marker is not shown.
struct RowMarkers
{
    std::optional<int> remainingTimeouts;
    bool battingIcon = false;
    std::optional<AtBatLine> atBat;
    std::optional<PossessionMarker> possession;
    bool powerPlay = false;
    std::optional<BasesMarker> bases;          // away row only
    std::optional<OutsAndCount> outsAndCount;  // home row only
    std::optional<int> shotsOnGoal;

    bool operator==(const RowMarkers &) const = default;
};

RowMarkers rowMarkers(const Game &game, Sport sport, bool away);

// The at-bat line's name: the last name with any generational suffixes
// that follow it ("Luis Marte Jr." -> "Marte Jr."). Suffixes match
// case-sensitively; blanks are the only separator.
QString shortPlayerName(const QString &displayName);

} // namespace orvanta
