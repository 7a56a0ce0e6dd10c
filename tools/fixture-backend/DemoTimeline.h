#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// The demo day in motion. For each game in progress on the board, the
// timeline file (written by make-demo-timeline.py) lists the board keys
// that change at given minutes since the demo began, up to the step that
// makes the game final. Folding the steps up to a minute gives the game as
// it stands then, and apply() writes that into whatever served document
// shows the game, in that document's own shape: the boards, the upstream
// scoreboards and summaries, team and player pages, recaps and the
// calendars all tell the same moment, and a later minute never shows less
// of a game. A game still to come when the demo begins has its first step
// at its start.
//
// A game that ends moves what depends on it: the standings rows of both
// teams (record, streak, pct, points, games back, place and seed), their
// pages, which list it first among their results and repeat their rows,
// and the records every page, summary and scoreboard gives them for a game
// of today or to come.
class DemoTimeline
{
public:
    // One game at one minute: only the board keys its steps have changed so
    // far (a null value removes the key), what the upstream documents also
    // say of the last football play, every home win probability shown since
    // the demo began, and what only the summary and the scoreboard show: the
    // points of each football quarter and the box score lines that changed.
    struct Moment
    {
        QJsonObject item;
        QJsonObject lastPlay;   // "from" and "to" in yards to the end zone, "scoring"
        QList<double> winProbabilities;
        QJsonObject lines;      // "a" and "h": points by period, as texts
        // "a/team/firstDowns" -> its display value; "h/passing/<athlete id>" ->
        // {"n": name, "j": jersey, "s": the line's values in the group's order}.
        QJsonObject box;
    };

    // Nothing when the file cannot be read or holds no games.
    static std::optional<DemoTimeline> load(const QString &fileName);

    // The time of the card's day at which the demo begins: a time of today
    // is told that long after (or before) the demo's start, so the games
    // still to come start after it, at the minute their steps begin.
    QTime clockBegins() const { return m_clockBegins; }

    // The game `minutes` into the demo; nothing before its first step.
    std::optional<Moment> at(const QString &id, double minutes) const;

    // `document`, with its placeholders resolved, as served for the fixture
    // path `relative` ("v1/board", "api/up/apis/site/v2/sports/.../summary",
    // "v1/team/nfl/21", "v1/game/mlb/401815123", ...) with the timeline's
    // games as they stand `minutes` into the demo, which began at `start`.
    // Calendars find a game by its league, its teams and a start near the
    // game's first step, having no ids. The bytes come back unchanged when
    // the document shows no game that has moved yet. A team page repeats
    // its team's row of `standings`, which gives the league's standings
    // ("v1/standings/<league>") as served at the same moment, or nothing
    // where the league has none.
    using Standings = std::function<QJsonObject(const QString &league)>;
    QByteArray apply(const QString &relative, const QByteArray &document, double minutes, const QDateTime &start,
                     const Standings &standings = {}) const;

    // A team's result in a game the demo has ended: "W", "L", "T", a draw
    // "D" or a hockey loss past regulation "OT", as standings write streaks.
    struct Result
    {
        QString kind;
        bool home = false;
    };

    // The results of the team `team` (its id) of `league` in the games over
    // `minutes` into the demo, in the order they ended.
    QList<Result> resultsOf(const QString &league, const QString &team, double minutes) const;

private:
    // The timeline the file's bytes hold, each step's moment folded.
    static std::optional<DemoTimeline> fold(const QByteArray &bytes);

    struct Game
    {
        QString league, away, home;
        QString awayId, homeId;   // the teams' ids, as the standings and pages know them
        QList<double> times;      // the minutes of the steps, in order
        QList<Moment> moments;    // the game as each step leaves it
        QJsonObject groups;       // box score group -> its "keys" and "labels", for a group a summary lacks
        double finalAt = -1;      // the minute it ends; -1 when it never does
    };

    // Whether a game of `league` is over `minutes` into the demo.
    bool hasResults(const QString &league, double minutes) const;

    bool applyBoard(QJsonObject &document, double minutes) const;
    bool applyScoreboard(QJsonObject &document, const QString &league, double minutes) const;
    bool applySummary(QJsonObject &document, const QString &league, double minutes) const;
    bool applyTeamPage(QJsonObject &document, double minutes, const Standings &standings) const;
    bool applyStandings(QJsonObject &document, const QString &league, double minutes) const;
    bool applyRecords(QJsonObject &competition, const QString &league, double minutes) const;
    bool applyEntryRecords(QJsonObject &game, const QString &league, double minutes) const;
    bool applyPlayerPage(QJsonObject &document, double minutes) const;
    bool applyRecap(QJsonObject &document, double minutes) const;
    bool applyCalendar(QJsonObject &document, const QString &league, double minutes, const QDateTime &start) const;

    QTime m_clockBegins{14, 30};
    QHash<QString, Game> m_games;
    QHash<QString, QString> m_byTeams;   // "league away home" -> game id, for calendars
    QHash<QString, QStringList> m_ofTeam;   // "league id" -> the ids of its games that end, in the order they do
};
