#pragma once

#include "Sport.h"

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace orvanta {

struct TeamStanding
{
    QString id;          // sport raw value + "-" + division + "-" + teamID
    QString teamID;
    QString abbr;
    QString name;
    QString logoURL;
    int wins = 0;
    int losses = 0;
    int ties = 0;
    int otLosses = 0;
    std::optional<int> points;   // absent where the league keeps none
    QString winPct;              // preformatted by the backend
    QString gamesBehind;
    QString streak;
    std::optional<int> seed;
};

// One division or conference. Every reading makes a new id.
struct DivisionStanding
{
    QUuid id;
    QString name;
    QList<TeamStanding> teams;   // never empty
    QString logoURL;
};

// The divisions of a standings document, in document order; empty when
// the document is unreadable or has no group with teams.
QList<DivisionStanding> parseStandings(const QByteArray &bytes, Sport sport);
// Absent when the group has no teams.
std::optional<DivisionStanding> parseStandingsGroup(const QJsonObject &group, Sport sport);
TeamStanding parseTeamStanding(const QJsonObject &team, Sport sport, const QString &division);

// Lenient integer: a number or boolean cut toward zero, a text of
// "[+-]digits", anything else (missing, null, other text) 0.
int standingsInt(const QJsonValue &value);

} // namespace orvanta
