#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QString>

// One competitor of a test leaderboard.
struct GolfDocPlayer
{
    QString id;          // the competitor's; the athlete carries none
    QString name;
    QString score;       // to par: equal scores are the only sign of a tie
    QList<int> rounds;   // holes played in each round, all at par
};

// A leaderboard in the shape the upstream sends: the athlete's id on the
// competitor, one line score per round holding its holes, no position.
// Competitors come in their order, numbered from 1; the competition is in
// round `period`.
inline QByteArray golfDocument(const QList<GolfDocPlayer> &players, int period = 4)
{
    QJsonArray competitors;
    for (qsizetype i = 0; i < players.size(); ++i) {
        const GolfDocPlayer &player = players[i];
        QJsonArray rounds;
        for (qsizetype r = 0; r < player.rounds.size(); ++r) {
            QJsonArray holes;
            for (int hole = 1; hole <= player.rounds[r]; ++hole)
                holes.append(QJsonObject{{"period", hole}, {"value", 4.0}, {"displayValue", "4"},
                                         {"scoreType", QJsonObject{{"displayValue", "E"}}}});
            rounds.append(QJsonObject{{"period", r + 1}, {"value", 4.0 * player.rounds[r]}, {"displayValue", "E"},
                                      {"linescores", holes}});
        }
        competitors.append(QJsonObject{{"id", player.id},
                                       {"type", "athlete"},
                                       {"order", i + 1},
                                       {"athlete", QJsonObject{{"displayName", player.name}, {"shortName", player.name}}},
                                       {"score", player.score},
                                       {"linescores", rounds}});
    }
    const QJsonObject competition{{"status", QJsonObject{{"period", period}}}, {"competitors", competitors}};
    const QJsonObject event{{"name", "Harbor Pines Championship"}, {"competitions", QJsonArray{competition}}};
    return QJsonDocument(QJsonObject{{"events", QJsonArray{event}}}).toJson(QJsonDocument::Compact);
}
