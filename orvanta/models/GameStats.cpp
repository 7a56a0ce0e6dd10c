/*
 * Reads a game summary into display data. The result holds per-player stat tables for the given
 * team and for the other team, team-stat rows for away and home, and the penalty list.
 * fetchGameStats awaits the summary answer, runs readGameStats on the background pool and awaits
 * that future. readGameStats combines three readers. parseStatGroups builds tables for the
 * categories in playerStatCategories, parseTeamStats picks the rows listed in teamStatLines, and
 * parsePenalties reads the fouls. Both lists are function-local statics that fix the row and
 * column order.
 */
#include "GameStats.h"

#include "BackgroundPool.h"
#include "GameSummaryRequest.h"
#include "Json.h"
#include "SummaryValues.h"

#include <QCoroFuture>
#include <QtConcurrent>

#include <cmath>

namespace orvanta {

namespace {
// An en dash marks a value that one side does not have.
const QString kMissing = QStringLiteral("\u2013");

QString stringMember(const QJsonObject &object, QLatin1StringView key)
{
    // A missing or non-string member gives an empty string.
    return json::string(object.value(key)).value_or(QString());
}
} // namespace

const std::array<TeamStatLine, 8> &teamStatLines()
{
    // Each entry pairs a box-score statistic name with its shown label. The array order is the row
    // order.
    static constexpr std::array<TeamStatLine, 8> lines{{
        {"firstDowns", "First Downs"},
        {"totalYards", "Total Yards"},
        {"netPassingYards", "Passing Yds"},
        {"rushingYards", "Rushing Yds"},
        {"thirdDownEff", "3rd Down"},
        {"totalPenaltiesYards", "Penalties"},
        {"turnovers", "Turnovers"},
        {"possessionTime", "Possession"},
    }};
    return lines;
}

const QList<PlayerStatCategory> &playerStatCategories()
{
    // Each category gives the name matched against the box score, the shown title, and the column
    // headers looked up in the element's labels.
    static const QList<PlayerStatCategory> categories{
        {"passing", "PASSING", {QStringLiteral("C/ATT"), QStringLiteral("YDS"), QStringLiteral("TD"), QStringLiteral("INT")}},
        {"rushing", "RUSHING", {QStringLiteral("CAR"), QStringLiteral("YDS"), QStringLiteral("TD")}},
        {"receiving", "RECEIVING", {QStringLiteral("REC"), QStringLiteral("YDS"), QStringLiteral("TD")}},
        {"kicking", "KICKING", {QStringLiteral("FG"), QStringLiteral("XP"), QStringLiteral("LONG"), QStringLiteral("PTS")}},
        {"defensive", "DEFENSE", {QStringLiteral("TOT"), QStringLiteral("SOLO"), QStringLiteral("SACKS"), QStringLiteral("TFL")}},
        {"interceptions", "INTERCEPTIONS", {QStringLiteral("INT"), QStringLiteral("YDS"), QStringLiteral("TD")}},
        {"fumbles", "FUMBLES", {QStringLiteral("FUM"), QStringLiteral("LOST"), QStringLiteral("REC")}},
    };
    return categories;
}

QHash<QString, QString> teamStatValues(const QJsonObject &teamEntry)
{
    QHash<QString, QString> values;
    for (const QJsonObject &stat : recordArray(teamEntry.value(QLatin1String("statistics")))) {
        const auto name = json::string(stat.value(QLatin1String("name")));
        if (name)
            values.insert(*name, stringMember(stat, QLatin1String("displayValue")));
    }
    return values;
}

QList<TeamStatRow> parseTeamStats(const QJsonObject &summary)
{
    const QJsonObject boxscore = objectOf(summary.value(QLatin1String("boxscore")));
    const QList<QJsonObject> teams = recordArray(boxscore.value(QLatin1String("teams")));
    QHash<QString, QString> away;
    QHash<QString, QString> home;
    for (qsizetype i = 0; i < teams.size(); ++i) {
        const auto side = json::string(teams[i].value(QLatin1String("homeAway")));
        // Without homeAway, the first team is away and any later team is home. A later entry for a
        // side replaces an earlier one.
        const bool isHome = side ? *side == QLatin1String("home") : i > 0;
        (isHome ? home : away) = teamStatValues(teams[i]);
    }

    QList<TeamStatRow> rows;
    for (const TeamStatLine &line : teamStatLines()) {
        const QString name = QLatin1String(line.name);
        const auto awayValue = away.constFind(name);
        const auto homeValue = home.constFind(name);
        const bool hasAway = awayValue != away.constEnd();
        const bool hasHome = homeValue != home.constEnd();
        // A row is kept when either side has a non-empty value. A side lacking the stat shows the
        // dash, for example away "18" with home missing gives 18 and the dash.
        if (!(hasAway && !awayValue->isEmpty()) && !(hasHome && !homeValue->isEmpty()))
            continue;
        TeamStatRow row;
        row.label = QLatin1String(line.label);
        row.away = hasAway ? *awayValue : kMissing;
        row.home = hasHome ? *homeValue : kMissing;
        rows.append(row);
    }
    return rows;
}

QList<FBStatGroup> buildStatGroups(const QJsonObject &playersEntry, const QList<PlayerStatCategory> &categories)
{
    QList<FBStatGroup> groups;
    const QList<QJsonObject> stats = recordArray(playersEntry.value(QLatin1String("statistics")));
    for (const PlayerStatCategory &category : categories) {
        const QJsonObject *element = nullptr;
        for (const QJsonObject &candidate : stats) {
            // Only the first element whose lower-cased name equals the category name is used.
            if (stringMember(candidate, QLatin1String("name")).toLower() == QLatin1String(category.name)) {
                element = &candidate;
                break;
            }
        }
        if (!element)
            continue;
        const QStringList labels = stringArray(element->value(QLatin1String("labels")));
        QList<qsizetype> columns;
        for (const QString &header : category.headers)
            columns.append(labels.indexOf(header));

        FBStatGroup group;
        group.title = QLatin1String(category.title);
        group.headers = category.headers;
        for (const QJsonObject &entry : recordArray(element->value(QLatin1String("athletes")))) {
            const QJsonObject athlete = objectOf(entry.value(QLatin1String("athlete")));
            const QString name = stringMember(athlete, QLatin1String("displayName"));
            if (name.isEmpty())
                continue;
            const QStringList values = stringArray(entry.value(QLatin1String("stats")));
            FBStatLine line;
            line.name = name;
            line.num = stringMember(athlete, QLatin1String("jersey"));
            const QJsonValue id = athlete.value(QLatin1String("id"));
            // A string id is kept as it is. A numeric id is truncated and written out only when
            // its size stays below 9.2e18, keeping the cast within qint64. Any other id sets no
            // playerID.
            if (id.isString())
                line.playerID = id.toString();
            else if (const auto number = json::number(id); number && std::fabs(*number) < 9.2e18)
                line.playerID = QString::number(static_cast<qint64>(std::trunc(*number)));
            for (const qsizetype column : columns)
                line.cols.append(column >= 0 && column < values.size() ? values[column] : kMissing);
            group.rows.append(line);
        }
        // Categories without listed athletes are left out, so the groups keep category order but
        // may skip some.
        if (!group.rows.isEmpty())
            groups.append(group);
    }
    return groups;
}

StatGroupSides parseStatGroups(const QJsonObject &summary, const QString &teamId)
{
    StatGroupSides sides;
    const QJsonObject boxscore = objectOf(summary.value(QLatin1String("boxscore")));
    const QList<QJsonObject> players = recordArray(boxscore.value(QLatin1String("players")));
    for (qsizetype i = 0; i < players.size(); ++i) {
        const QString entryTeam = stringMember(objectOf(players[i].value(QLatin1String("team"))), QLatin1String("id"));
        // With an empty teamId, the first players entry is the given side. Otherwise it is the
        // entry whose team id equals teamId, and a later such entry replaces an earlier one.
        const bool given = teamId.isEmpty() ? i == 0 : teamId == entryTeam;
        (given ? sides.given : sides.other) = buildStatGroups(players[i], playerStatCategories());
    }
    return sides;
}

GameStats readGameStats(const QJsonObject &summary, const QString &teamId)
{
    GameStats result;
    StatGroupSides sides = parseStatGroups(summary, teamId);
    result.teamGroups = std::move(sides.given);
    result.otherGroups = std::move(sides.other);
    result.teamRows = parseTeamStats(summary);
    result.penalties = parsePenalties(summary);
    return result;
}

QCoro::Task<GameStats> fetchGameStats(Sport sport, QString eventId, QString teamId)
{
    const HttpResult answer = co_await fetchGameSummaryAnswer(sport, eventId);
    // answer and teamId are copied into the task. A summary that does not decode gives a default
    // GameStats.
    QFuture<GameStats> reading = QtConcurrent::run(&backgroundPool(), [answer, teamId] {
        const auto summary = summaryObject(answer);
        return summary ? readGameStats(*summary, teamId) : GameStats();
    });
    // The coroutine resumes with the result once the background read finishes.
    co_return co_await reading;
}

} // namespace orvanta
