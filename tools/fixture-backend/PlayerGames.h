#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

// A player's games as their summaries tell them, for the player pages the
// fixture backend makes: his line in a game's box score, the live card's
// groups of it, and a game log over several games.
namespace playergames {

// One group of his line ("rushing", "batting", ...), as the box score has it.
struct LineGroup
{
    QString key;
    QString title;
    QJsonArray labels;
    QJsonArray values;
};

// His groups in the box score of `summary`; none when it does not list him.
QList<LineGroup> boxLine(const QJsonObject &summary, const QString &playerId);

// The live card's statistics groups of a line.
QJsonArray liveGroups(const QList<LineGroup> &line);

// One game of his log: the game as his team's page tells it, and his line.
struct LoggedGame
{
    QJsonObject game;
    QList<LineGroup> line;
};

// The game log of `games`, newest first, for a player of the team `teamId`.
QJsonObject gameLog(const QList<LoggedGame> &games, const QString &teamId);

// `log` with `game` (a log game without its columns) first, in place of an
// entry of the same id, and his `line` under the log's own columns: those
// of the category of the same title, else those of the same name.
QJsonObject withGame(QJsonObject log, QJsonObject game, const QList<LineGroup> &line);

} // namespace playergames
