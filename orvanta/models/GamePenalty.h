#pragma once

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUuid>

#include <optional>

namespace orvanta {

// One penalty cut out of a football play's text.
struct GamePenalty
{
    QUuid id = QUuid::createUuid();
    QString team;       // capitals; the game's abbreviation once reconciled
    QString player;
    QString type;
    std::optional<int> yards;   // never set for an offsetting penalty
    std::optional<int> quarter;
    std::optional<QString> clock;
    std::optional<qint64> secs;
    bool declined = false;
    bool offsetting = false;
};

// Codes that play texts write differently from the game's abbreviations.
const QHash<QString, QString> &penaltyTeamAliases();

// Every penalty in the summary's drives, teams reconciled with the game's
// two abbreviations, later quarters first.
QList<GamePenalty> parsePenalties(const QJsonObject &summary);
// Rewrites team codes to the game's abbreviations where one fits; order kept.
QList<GamePenalty> reconcilePenaltyTeams(const QList<GamePenalty> &penalties, const QJsonObject &summary);
// Later quarter first, then fewer seconds left; no quarter or clock sorts last.
bool penaltyOrder(const GamePenalty &a, const GamePenalty &b);
// "m:ss" in seconds; absent when the text is not two integers around a colon.
std::optional<qint64> clockSeconds(const std::optional<QString> &clock);
// The header's first competition.
std::optional<QJsonObject> firstCompetition(const QJsonObject &header);

} // namespace orvanta
