#pragma once

#include "Game.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// Readers of the sub-objects of an upstream scoreboard event. Every key is
// optional and a value of another kind counts as absent; none fails.

struct Moneylines
{
    std::optional<QString> away;
    std::optional<QString> home;
};

struct SpreadAndTotal
{
    std::optional<QString> spread;
    std::optional<QString> overUnder;
};

// Absent exactly when no situation object is given.
std::optional<Situation> parseSituation(const std::optional<QJsonObject> &situation);
// object -> key -> "athlete" -> "displayName".
std::optional<QString> athleteDisplayName(const QJsonObject &object, QLatin1StringView key);

// The banner of a football special play: "KICKOFF", "FIELD GOAL", "PAT",
// "SAFETY"; absent while a regular down is in progress.
std::optional<QString> parseStatusNote(const QJsonObject &situation);
// The same rule over the three texts themselves (absent texts as empty).
std::optional<QString> specialPlayBanner(const QString &downDistanceText, const QString &lastPlayType,
                                         const QString &lastPlayText);

// A whole number, any other number cut toward zero, or strict numeric text.
std::optional<int> lenientInt(const QJsonValue &value);
std::optional<QString> parseLastPlayTeamID(const QJsonObject &situation);
std::optional<QString> parsePowerPlayTeam(const std::optional<QJsonObject> &situation);
// The home win probability as a fraction 0...1; percentages are scaled.
std::optional<double> scoreboardHomeWinPct(const QJsonObject &competition);

Moneylines parseMoneylines(const QJsonObject &competition);
std::optional<QString> moneylineOdds(QLatin1StringView side, const QJsonObject &moneyline);
std::optional<QString> teamOddsMoneyline(QLatin1StringView key, const QJsonObject &oddsEntry);
SpreadAndTotal parseSpreadAndTotal(const QJsonObject &competition);
// Empty, "nil" and "<null>" stand for nothing.
std::optional<QString> cleanOddsText(const QString &text);

std::optional<int> parseShotsOnGoal(const QJsonObject &competitor);
QList<QString> parseLineScores(const QJsonObject &competitor);
std::optional<int> competitorInt(const QJsonObject &competitor, QLatin1StringView key);
// A poll rank from 1 to 25.
std::optional<int> parseRank(const QJsonObject &competitor);
// The probable pitcher's family name.
std::optional<QString> parseProbable(const QJsonObject &competitor);
// The first note headline that does more than restate the pairing.
std::optional<QString> parseNoteHeadline(const QJsonObject &competition);

} // namespace orvanta
