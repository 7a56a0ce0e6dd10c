#pragma once

#include "ProbablePitcher.h"
#include "Sport.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// One of a team's last games.
struct FormGame
{
    QUuid id = QUuid::createUuid();
    QString result;   // "W", "L", ... or "-"
    QString score;
    QString opp;      // "@ NYY" or "vs BOS"; empty when the opponent is unknown
};

struct InjuryItem
{
    QUuid id = QUuid::createUuid();
    QString teamAbbr;
    QString name;
    QString pos;
    QString status;
};

// A team's leader in one statistical category.
struct LeaderItem
{
    QUuid id = QUuid::createUuid();
    QString category;
    QString name;
    QString value;
    QString pos;
    QString athleteID;
    QString headshot;
    QString detail;
};

// Everything pregame about one game. Texts the feed lacks are "".
struct PregameExtras
{
    QString venueName;
    QString venueCity;
    bool indoor = false;
    QString weather;
    QString weatherTemp;
    QString weatherCond;
    std::optional<int> weatherPrecip;
    std::optional<int> weatherTempF;
    std::optional<double> predictorHomePct;
    QString spread;
    QString overUnder;
    QString awayML;
    QString homeML;
    QString awaySpreadOdds;
    QString homeSpreadOdds;
    QString oddsProvider;
    QString awayRecord;
    QString homeRecord;
    QString awayATS;
    QString homeATS;
    std::optional<ProbablePitcher> awayProbable;
    std::optional<ProbablePitcher> homeProbable;
    QList<FormGame> awayForm;
    QList<FormGame> homeForm;
    QString series;
    QList<InjuryItem> injuries;
    QList<LeaderItem> awayLeaders;
    QList<LeaderItem> homeLeaders;

    // Nothing worth a pregame section: weather, the home line, spread
    // odds, records against the spread and the prediction alone do not count.
    bool isEmpty() const;
    // "40% RAIN" or "45% SNOW" when there is no condition text and the chance is 30% or more.
    std::optional<QString> precipitationLabel() const;
    // The symbol name drawn beside the weather text.
    std::optional<QString> weatherSymbol() const;
};

// Never fails: any failure gives the empty value. The probable pitchers
// are completed from their season statistics, both requests at once.
QCoro::Task<PregameExtras> fetchPregame(Sport sport, QString eventId, QString awayID, QString homeID);
// The probable pitchers of extras read from a summary, completed as above.
QCoro::Task<PregameExtras> completeProbables(PregameExtras extras, Sport sport);

// The pitchers it returns are as the summary gives them.
PregameExtras parsePregame(const QJsonObject &summary, const QString &awayID, const QString &homeID);
// The leader's figure for the category: "PTS: 25, REB: 10" under "PTS" gives "25".
QString leaderValue(const QJsonObject &leader, const QString &category);

} // namespace orvanta
