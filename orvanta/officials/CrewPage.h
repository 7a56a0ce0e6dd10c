/*
 * Holds the plain value types of the crew page document, each decoded by its own fromJson.
 * CrewPage ties together the league, an optional basis, the league baseline, the crew's own
 * figures and its games. Most measures are optional, so an absent key leaves a field empty instead
 * of failing the decode, and the page omits the rows and cards whose data is empty.
 */
#pragma once

#include "JsonDecoder.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// League-wide values of the crew measures; each may be missing.
struct CrewBaseline
{
    std::optional<double> flagsPerGame;
    std::optional<double> yardsPerGame;
    std::optional<double> judgmentShare;
    // The tendencies card labels this ratio against thresholds: 0.85 or below reads as
    // late-averse, and 1.15 or above reads as late-eager.
    std::optional<double> lateWhistle;
    std::optional<double> homeShare;
    std::optional<double> spread;

    static CrewBaseline fromJson(const JsonDecoder &d);
};

struct CrewTypeCount
{
    QString type;
    // fromJson requires this key, so the default of 0 only applies to values built directly.
    qint64 n = 0;

    static CrewTypeCount fromJson(const JsonDecoder &d);
};

struct CrewMate
{
    QString name;
    QString slug;
    qint64 games = 0;

    static CrewMate fromJson(const JsonDecoder &d);
};

// A crew's own figures. Every flag of a game is filed under the crew
// chief, so these are crew totals.
struct CrewDetail
{
    QString slug;
    QString name;
    std::optional<qint64> games;
    std::optional<double> flagsPerGame;
    std::optional<double> yardsPerGame;
    std::optional<double> lateWhistle;
    std::optional<double> judgmentShare;
    std::optional<double> homeShare;
    std::optional<double> spread;
    std::optional<double> clutchPerGame;
    // The page draws the quarters card only when there are exactly four values.
    std::optional<QList<double>> byQuarterPerGame;
    // An empty or missing list hides the most-called card.
    std::optional<QList<CrewTypeCount>> topTypes;
    std::optional<QList<CrewMate>> crewmates;

    static CrewDetail fromJson(const JsonDecoder &d);
};

struct CrewGame
{
    QString id;
    std::optional<QString> date;
    std::optional<qint64> week;
    std::optional<QString> away;
    std::optional<QString> home;
    std::optional<qint64> flags;
    std::optional<qint64> yards;
    // When either side is missing, flagSplitText shows 0 for that side.
    std::optional<qint64> awayFlags;
    std::optional<qint64> homeFlags;

    static CrewGame fromJson(const JsonDecoder &d);
};

// The crew document.
struct CrewPage
{
    QString league;
    std::optional<QString> basis;
    // Without a baseline, no tendency row carries a league value.
    std::optional<CrewBaseline> baseline;
    CrewDetail crew;
    // The games list is shown only when this holds at least one game.
    std::optional<QList<CrewGame>> games;

    static CrewPage fromJson(const JsonDecoder &d);
};

} // namespace orvanta
