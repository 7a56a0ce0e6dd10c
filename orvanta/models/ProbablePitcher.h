#pragma once

#include "Sport.h"

#include <QByteArray>
#include <QHash>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// A baseball team's probable starter with his season line; "" where unknown.
struct ProbablePitcher
{
    QString name;
    QString shortName;
    QString athleteID;
    QString headshot;
    QString record;
    QString era;
    QString strikeouts;
    QString whip;
};

// Lower-cased statistic key -> value text.
using StatMap = QHash<QString, QString>;

// One entry of a competitor's "probables"; absent when it names nobody.
std::optional<ProbablePitcher> parseProbablePitcher(const QJsonObject &entry);

// Fills the pitcher's empty statistics from his season statistics.
// Never fails: on any failure the pitcher comes back unchanged.
QCoro::Task<ProbablePitcher> withSeasonStats(ProbablePitcher pitcher, Sport sport);

// The latest season's statistics of one category; empty on any failure.
// No request is sent for an empty athlete id.
QCoro::Task<StatMap> fetchSeasonStats(Sport sport, QString athleteID, QString category);
StatMap parseSeasonStats(const QByteArray &body, const QString &category);
// A statistics row's season year; 0 when it has none that reads.
qint64 seasonYear(const QJsonObject &row);

// The first key's value that is not empty.
QString firstStatValue(const QStringList &keys, const StatMap &stats);
// The same, but "-" counts as missing too.
QString firstSeasonStatValue(const QStringList &keys, const StatMap &stats);

} // namespace orvanta
