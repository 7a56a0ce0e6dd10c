#pragma once

#include "GamePenalty.h"
#include "Sport.h"

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <QCoroTask>

#include <array>

namespace orvanta {

// One line of the football team statistics table; "–" for a side without the statistic.
struct TeamStatRow
{
    QUuid id = QUuid::createUuid();
    QString label;
    QString away;
    QString home;
};

struct FBStatLine
{
    QUuid id = QUuid::createUuid();
    QString playerID;
    QString name;
    QString num;
    QStringList cols;   // one per header; "–" where the feed has none
};

// One player statistics table of one team; never built without rows.
struct FBStatGroup
{
    QUuid id = QUuid::createUuid();
    QString title;
    QStringList headers;
    QList<FBStatLine> rows;
};

struct TeamStatLine
{
    const char *name;
    const char *label;
};

struct PlayerStatCategory
{
    const char *name;
    const char *title;
    QStringList headers;
};

// The team statistics shown, in display order.
const std::array<TeamStatLine, 8> &teamStatLines();
// The player statistics categories shown, in display order.
const QList<PlayerStatCategory> &playerStatCategories();

struct GameStats
{
    QList<TeamStatRow> teamRows;
    QList<FBStatGroup> teamGroups;    // the given team's tables
    QList<FBStatGroup> otherGroups;   // the other team's tables
    QList<GamePenalty> penalties;
};

struct StatGroupSides
{
    QList<FBStatGroup> given;
    QList<FBStatGroup> other;
};

// A football game's box score and penalties. Never fails: any failure
// gives four empty lists. An empty team id puts the first box-score team first.
QCoro::Task<GameStats> fetchGameStats(Sport sport, QString eventId, QString teamId);
// The same from a summary already fetched and parsed.
GameStats readGameStats(const QJsonObject &summary, const QString &teamId);

QList<TeamStatRow> parseTeamStats(const QJsonObject &summary);
// Statistic name -> display text of one "boxscore" "teams" entry.
QHash<QString, QString> teamStatValues(const QJsonObject &teamEntry);
StatGroupSides parseStatGroups(const QJsonObject &summary, const QString &teamId);
QList<FBStatGroup> buildStatGroups(const QJsonObject &playersEntry, const QList<PlayerStatCategory> &categories);

} // namespace orvanta
