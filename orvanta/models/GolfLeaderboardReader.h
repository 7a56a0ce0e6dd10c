#pragma once

#include "GolfPlayer.h"

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvanta {

struct GolfLeaderboard
{
    QString tournamentName;
    QList<GolfPlayer> players;   // ordered by position
};

// Reads the upstream golf scoreboard. Never fails: an unreadable document
// gives "No active tournament" and no players.
GolfLeaderboard parseGolfLeaderboard(const QByteArray &bytes);

// The text rules of one leaderboard row, over the document's own objects.
QString golfRoundText(const QJsonObject &competition);
QString golfScoreText(const QJsonObject &competitor);
// `currentRound` is the competition's round, when it gives one.
QString golfThruText(const QJsonObject &competitor, const QJsonObject &status,
                     std::optional<qint64> currentRound = std::nullopt);
QString golfPositionText(const QJsonObject &competitor, qint64 order);
// The digits of a position text as a number ("T5" -> 5); 999 without any.
qint64 golfPositionKey(QStringView position);

} // namespace orvanta
