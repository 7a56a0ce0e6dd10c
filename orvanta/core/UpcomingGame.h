#pragma once

#include "Sport.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace orvanta {

// What one side's odds column of an upcoming card shows.
struct OddsLine
{
    std::optional<QString> text;
    bool isTotal = false;
};

// One scheduled game.
struct UpcomingGame
{
    QString id;
    QString awayAbbr;
    QString homeAbbr;
    QString awayID;
    QString homeID;
    QString awayLogoURL;
    QString homeLogoURL;
    QString scheduledTime;                  // "TBD" when unknown
    std::optional<QDateTime> scheduledDate;
    QString network;
    std::optional<QString> networkLogoURL;
    std::optional<qint64> awayRank;
    std::optional<qint64> homeRank;
    qint64 boardPriority = 500;
    std::optional<QString> awayMoneyline;
    std::optional<QString> homeMoneyline;
    std::optional<QString> spread;          // "NE -3.5", "EVEN", "PK", "PICK"
    std::optional<QString> overUnder;
    std::optional<QString> awayProbable;
    std::optional<QString> homeProbable;
    std::optional<QString> note;
    bool neutral = false;
    bool timeTBD = false;
    std::optional<QString> awayQB;
    std::optional<QString> homeQB;

    // "TODAY", "TOMORROW" or e.g. "SAT MAR 8"; absent without a date.
    std::optional<QString> dayLabel() const;
    OddsLine oddsLine(bool away, Sport sport) const;

    friend bool operator==(const UpcomingGame &, const UpcomingGame &) = default;
};

} // namespace orvanta
