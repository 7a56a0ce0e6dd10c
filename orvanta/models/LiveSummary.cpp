/*
 * Reads a game summary JSON into a LiveSummary: the home win probability, whether the header says
 * the game is over, the header's game and, for baseball only, both sides' batters and pitchers.
 * parseLineups finds the home and away team ids in the header's first competition. It then reads
 * each box-score team entry through findGroup and parseBoxRows, and gives a side with no box-score
 * batters its roster's starters instead. fetchLiveSummary awaits the HTTP answer, then runs the
 * whole reading on the background pool, so every reader here works only on its JSON arguments.
 */
#include "LiveSummary.h"

#include "BackgroundPool.h"
#include "GameSummaryRequest.h"
#include "Json.h"
#include "ScoreboardReader.h"
#include "SummaryValues.h"

#include <QMap>
#include <QCoroFuture>
#include <QtConcurrent>

#include <algorithm>

namespace orvanta {

namespace {

// Nine batters and six pitchers per side at most.
constexpr int kMaxBatters = 9;
constexpr int kMaxPitchers = 6;
// Marks a player without a readable batting order. orderedBoxBatters skips any order of 99 or
// more, and parseRosterBatters keeps only orders up to 98.
constexpr qint64 kNoBattingOrder = 99;

// Gives "" whenever json::string yields no text for the key.
QString stringMember(const QJsonObject &object, QLatin1StringView key)
{
    return json::string(object.value(key)).value_or(QString());
}

// A text "name" wins even when it is empty; "type" is read only when "name" is not text.
QString groupLabel(const QJsonObject &group)
{
    if (const auto name = json::string(group.value(QLatin1String("name"))))
        return *name;
    return stringMember(group, QLatin1String("type"));
}

// The short name when the athlete has one as text (even empty, which
// leaves the athlete out), else the display name.
QString athleteName(const QJsonObject &entry)
{
    const QJsonObject athlete = objectOf(entry.value(QLatin1String("athlete")));
    if (const auto shortName = json::string(athlete.value(QLatin1String("shortName"))))
        return *shortName;
    return stringMember(athlete, QLatin1String("displayName"));
}

QString positionOf(const QJsonObject &object)
{
    return stringMember(objectOf(object.value(QLatin1String("position"))), QLatin1String("abbreviation"));
}

// The entry's own position abbreviation wins; the athlete's position is read only when the entry's
// is empty.
QString athletePosition(const QJsonObject &entry)
{
    const QString own = positionOf(entry);
    if (!own.isEmpty())
        return own;
    return positionOf(objectOf(entry.value(QLatin1String("athlete"))));
}

QString teamIdOf(const QJsonObject &entry)
{
    return stringMember(objectOf(entry.value(QLatin1String("team"))), QLatin1String("id"));
}

struct StatGroup
{
    QList<QJsonObject> athletes;
    QStringList keys;
};

// The athletes of the first group whose label has `labelPart`; with
// `firstAsFallback`, the first group when none has.
std::optional<StatGroup> findGroup(const QJsonObject &teamEntry, QLatin1StringView labelPart, bool firstAsFallback)
{
    // Only the label is lowered, so `labelPart` must be given in lower case: the label "Batting"
    // becomes "batting", which matches "bat".
    const QList<QJsonObject> groups = recordArray(teamEntry.value(QLatin1String("statistics")));
    if (groups.isEmpty())
        return std::nullopt;
    const QJsonObject *chosen = nullptr;
    for (const QJsonObject &group : groups) {
        if (groupLabel(group).toLower().contains(labelPart)) {
            // The pointer refers into `groups`, which outlives every use of it below.
            chosen = &group;
            break;
        }
    }
    if (!chosen && firstAsFallback)
        chosen = &groups.first();
    if (!chosen)
        return std::nullopt;
    // A chosen group with no "athletes" array gives nothing; no later group is tried, even with
    // `firstAsFallback`.
    const QJsonValue athletes = chosen->value(QLatin1String("athletes"));
    if (!athletes.isArray())
        return std::nullopt;
    return StatGroup{recordArray(athletes), stringArray(chosen->value(QLatin1String("keys")))};
}

} // namespace

std::optional<double> parseHomeWinPct(const QJsonObject &summary)
{
    std::optional<double> raw;
    // The sources are tried in order until one reads: the last point of the series, the home
    // side's projection, the away side's chance of losing, then the away side's projection turned
    // around.
    const QList<QJsonObject> series = recordArray(summary.value(QLatin1String("winprobability")));
    if (!series.isEmpty())
        raw = json::number(series.last().value(QLatin1String("homeWinPercentage")));
    if (!raw) {
        const QJsonObject predictor = objectOf(summary.value(QLatin1String("predictor")));
        const QJsonObject home = objectOf(predictor.value(QLatin1String("homeTeam")));
        if (const auto projection = json::string(home.value(QLatin1String("gameProjection"))))
            raw = json::numberText(*projection);
        if (!raw) {
            // A pregame projection may be given for the away side only: the
            // home side's chance is the away side's chance of losing.
            const QJsonObject away = objectOf(predictor.value(QLatin1String("awayTeam")));
            if (const auto loss = json::string(away.value(QLatin1String("teamChanceLoss"))))
                raw = json::numberText(*loss);
            if (!raw) {
                if (const auto projection = json::string(away.value(QLatin1String("gameProjection")))) {
                    if (const auto awayRaw = json::numberText(*projection))
                        raw = *awayRaw > 1 ? 100 - *awayRaw : 1 - *awayRaw;
                }
            }
        }
    }
    if (!raw)
        return std::nullopt;
    double v = *raw;
    // Values above 1 are read as percentages: 55 becomes 0.55, while exactly 1 stays at 1.
    if (v > 1)
        v /= 100;
    // Zero or below gives 0; a value over 100 is still above 1 after scaling (150 gives 1.5) and
    // is clamped to 1.
    if (v <= 0)
        return 0.0;
    if (v > 1)
        return 1.0;
    return v;
}

QString statValue(const QStringList &stats, const QString &key, const QStringList &keys)
{
    // `keys` and `stats` run in parallel: with keys ["atBats","runs"] and stats ["4","1"], "runs"
    // gives "1", while stats of just ["4"] give "".
    const qsizetype index = keys.indexOf(key);
    if (index < 0 || index >= stats.size())
        return QString();
    return stats.at(index);
}

qint64 battingOrderKey(const QJsonObject &player)
{
    // The upstream's own documents call it "batOrder".
    QJsonValue order = player.value(QLatin1String("battingOrder"));
    // "batOrder" is read only when "battingOrder" is absent; a null "battingOrder" is not
    // undefined and so gives 99.
    if (order.isUndefined())
        order = player.value(QLatin1String("batOrder"));
    // A number goes through wholeNumber and text through int64Text; when either fails to read, and
    // for any other JSON type, the key is 99.
    if (order.isDouble())
        return wholeNumber(order).value_or(kNoBattingOrder);
    if (order.isString())
        return json::int64Text(order.toString()).value_or(kNoBattingOrder);
    return kNoBattingOrder;
}

namespace {

// One row per named athlete of the group, at most `limit`; `makeRow`
// builds a row from the name, the athlete's entry and a reader of its stats
// by key.
template<typename Row, typename MakeRow>
QList<Row> parseBoxRows(const QJsonObject &teamEntry, QLatin1StringView labelPart, bool firstAsFallback,
                        qsizetype limit, MakeRow makeRow)
{
    QList<Row> rows;
    const auto group = findGroup(teamEntry, labelPart, firstAsFallback);
    if (!group)
        return rows;
    for (const QJsonObject &athlete : group->athletes) {
        const QString name = athleteName(athlete);
        // An athlete without a name is skipped and does not count toward `limit`.
        if (name.isEmpty())
            continue;
        const QStringList stats = stringArray(athlete.value(QLatin1String("stats")));
        // The reader captures `stats` and `group` by reference, so `makeRow` may use it only
        // during this call.
        const auto stat = [&](const char *key) { return statValue(stats, QLatin1String(key), group->keys); };
        rows.append(makeRow(name, athlete, stat));
        if (rows.size() == limit)
            break;
    }
    return rows;
}

} // namespace

namespace {

// `stat` is any callable that takes a key of the group's "keys" and returns that statistic's text.
template<typename Stat>
LineupBatter boxBatter(int order, const QString &name, const QJsonObject &athlete, const Stat &stat)
{
    LineupBatter batter;
    batter.order = order;
    batter.name = name;
    batter.pos = athletePosition(athlete);
    batter.ab = stat("atBats");
    batter.r = stat("runs");
    batter.h = stat("hits");
    batter.bb = stat("walks");
    batter.rbi = stat("RBIs");
    batter.hr = stat("homeRuns");
    batter.avg = stat("avg");
    batter.sb = stat("stolenBases");
    return batter;
}

// A batting group whose athletes carry their batting order lists each
// substitute right after the player replaced, under the same order: one
// batter per order, the starter of the slot (the athlete marked starter,
// else the first of that order), numbered by the order itself.
std::optional<QList<LineupBatter>> orderedBoxBatters(const QJsonObject &teamEntry)
{
    const auto group = findGroup(teamEntry, QLatin1String("bat"), true);
    if (!group)
        return std::nullopt;
    QMap<qint64, QJsonObject> bySlot;
    bool numbered = false;
    for (const QJsonObject &athlete : group->athletes) {
        // `numbered` becomes true for any order below 99, even one below 1 or an athlete without a
        // name. Only a group where no athlete has an order falls back to plain numbering.
        const qint64 order = battingOrderKey(athlete);
        if (order >= kNoBattingOrder)
            continue;
        numbered = true;
        if (order < 1 || athleteName(athlete).isEmpty())
            continue;
        const bool starter = athlete.value(QLatin1String("starter")).toBool(false);
        const auto slot = bySlot.constFind(order);
        // A later athlete takes a slot only from a holder that is not marked starter. With order 3
        // held by A (not starter), then B (starter), then C (starter), B keeps the slot.
        if (slot == bySlot.constEnd() || (starter && !slot->value(QLatin1String("starter")).toBool(false)))
            bySlot.insert(order, athlete);
    }
    // No batting orders at all: parseBoxBatters then numbers the group's athletes in list order.
    if (!numbered)
        return std::nullopt;
    QList<LineupBatter> batters;
    // QMap walks the slots in ascending order, and gaps stay as they are: slots 1, 2 and 4 give
    // batters numbered 1, 2 and 4.
    for (auto it = bySlot.cbegin(); it != bySlot.cend() && batters.size() < kMaxBatters; ++it) {
        const QStringList stats = stringArray(it->value(QLatin1String("stats")));
        const auto stat = [&](const char *key) { return statValue(stats, QLatin1String(key), group->keys); };
        batters.append(boxBatter(static_cast<int>(it.key()), athleteName(*it), *it, stat));
    }
    return batters;
}

} // namespace

QList<LineupBatter> parseBoxBatters(const QJsonObject &teamEntry)
{
    if (auto ordered = orderedBoxBatters(teamEntry))
        return *ordered;
    int order = 0;
    // `order` is raised only when a row is built, so skipped athletes leave no gap in the
    // numbering: 1, 2, 3 and so on.
    const auto makeBatter = [&order](const QString &name, const QJsonObject &athlete, const auto &stat) {
        return boxBatter(++order, name, athlete, stat);
    };
    return parseBoxRows<LineupBatter>(teamEntry, QLatin1String("bat"), true, kMaxBatters, makeBatter);
}

QList<LineupPitcher> parseBoxPitchers(const QJsonObject &teamEntry)
{
    // No fallback group for pitchers: an entry without a group labelled with "pitch" gives no
    // pitchers.
    const auto makePitcher = [](const QString &name, const QJsonObject &, const auto &stat) {
        LineupPitcher pitcher;
        pitcher.name = name;
        pitcher.ip = stat("inningsPitched");
        // The upstream's own key for innings pitched ("5.1", "0.2").
        if (pitcher.ip.isEmpty())
            pitcher.ip = stat("fullInnings.partInnings");
        pitcher.h = stat("hits");
        pitcher.er = stat("earnedRuns");
        pitcher.bb = stat("walks");
        pitcher.so = stat("strikeouts");
        return pitcher;
    };
    return parseBoxRows<LineupPitcher>(teamEntry, QLatin1String("pitch"), false, kMaxPitchers, makePitcher);
}

QList<LineupBatter> parseRosterBatters(const QJsonObject &rosterEntry)
{
    QList<LineupBatter> batters;
    QList<QJsonObject> starters;
    for (const QJsonObject &player : recordArray(rosterEntry.value(QLatin1String("roster")))) {
        // Any order up to 98 qualifies, including zero or negative ones, as long as the player is
        // marked starter.
        if (player.value(QLatin1String("starter")).toBool(false) && battingOrderKey(player) <= kNoBattingOrder - 1)
            starters.append(player);
    }
    // stable_sort keeps roster order among equal batting orders; numbering below follows the
    // sorted position, not the order value.
    std::stable_sort(starters.begin(), starters.end(), [](const QJsonObject &a, const QJsonObject &b) {
        return battingOrderKey(a) < battingOrderKey(b);
    });
    for (const QJsonObject &player : starters) {
        const QString name = athleteName(player);
        if (name.isEmpty())
            continue;
        LineupBatter batter;
        batter.order = static_cast<int>(batters.size()) + 1;
        batter.name = name;
        batter.pos = athletePosition(player);
        batters.append(batter);
        if (batters.size() == kMaxBatters)
            break;
    }
    return batters;
}

Lineups parseLineups(const QJsonObject &summary)
{
    QString homeId;
    QString awayId;
    const QList<QJsonObject> competitions =
        recordArray(objectOf(summary.value(QLatin1String("header"))).value(QLatin1String("competitions")));
    if (!competitions.isEmpty()) {
        // Only the header's first competition is read; a competitor's own "id" text wins over its
        // team's id. A side that is never found keeps an empty id.
        for (const QJsonObject &competitor : recordArray(competitions.first().value(QLatin1String("competitors")))) {
            QString id;
            if (const auto own = json::string(competitor.value(QLatin1String("id"))))
                id = *own;
            else
                id = teamIdOf(competitor);
            const QString side = stringMember(competitor, QLatin1String("homeAway"));
            if (side == QLatin1String("home"))
                homeId = id;
            else if (side == QLatin1String("away"))
                awayId = id;
        }
    }

    // An entry without a team id belongs to no side, even when a side's id
    // is unknown too.
    Lineups lineups;
    const QJsonObject boxscore = objectOf(summary.value(QLatin1String("boxscore")));
    // When two entries share a team id, the later entry's batters and pitchers replace the earlier
    // ones.
    for (const QJsonObject &entry : recordArray(boxscore.value(QLatin1String("players")))) {
        const QString id = teamIdOf(entry);
        if (id.isEmpty())
            continue;
        if (id == homeId) {
            lineups.homeBatters = parseBoxBatters(entry);
            lineups.homePitchers = parseBoxPitchers(entry);
        } else if (id == awayId) {
            lineups.awayBatters = parseBoxBatters(entry);
            lineups.awayPitchers = parseBoxPitchers(entry);
        }
    }

    // The roster fallback fills only a side still without batters. Pitchers never come from
    // rosters.
    if (lineups.awayBatters.isEmpty() || lineups.homeBatters.isEmpty()) {
        for (const QJsonObject &entry : recordArray(summary.value(QLatin1String("rosters")))) {
            const QString id = teamIdOf(entry);
            if (id.isEmpty())
                continue;
            if (id == homeId && lineups.homeBatters.isEmpty())
                lineups.homeBatters = parseRosterBatters(entry);
            else if (id == awayId && lineups.awayBatters.isEmpty())
                lineups.awayBatters = parseRosterBatters(entry);
        }
    }
    return lineups;
}

namespace {

// Whether the summary's header gives the game's state as "post".
bool summarySaysGameOver(const QJsonObject &summary)
{
    // Missing header, competitions, status or type all read as not over.
    const QList<QJsonObject> competitions =
        recordArray(objectOf(summary.value(QLatin1String("header"))).value(QLatin1String("competitions")));
    if (competitions.isEmpty())
        return false;
    const QJsonObject status = objectOf(competitions.first().value(QLatin1String("status")));
    return stringMember(objectOf(status.value(QLatin1String("type"))), QLatin1String("state")) == QLatin1String("post");
}

} // namespace

LiveSummary readLiveSummary(const QJsonObject &summary, Sport sport)
{
    LiveSummary result;
    result.homeWinPct = parseHomeWinPct(summary);
    result.gameOver = summarySaysGameOver(summary);
    // Every league's periods, as the game sheet shows them beside its clock.
    result.game = readSummaryGame(summary, sport, PeriodLines::everyLeague);
    // Other sports leave all four lists empty.
    if (sport.isBaseball()) {
        Lineups lineups = parseLineups(summary);
        result.awayBatters = std::move(lineups.awayBatters);
        result.homeBatters = std::move(lineups.homeBatters);
        result.awayPitchers = std::move(lineups.awayPitchers);
        result.homePitchers = std::move(lineups.homePitchers);
    }
    return result;
}

QCoro::Task<LiveSummary> fetchLiveSummary(Sport sport, QString eventId)
{
    const HttpResult answer = co_await fetchGameSummaryAnswer(sport, eventId);
    // `answer` and `sport` are captured by value for the pool thread. A summary that cannot be
    // read gives a default LiveSummary: no probability, empty lists, not over and no game.
    QFuture<LiveSummary> reading = QtConcurrent::run(&backgroundPool(), [answer, sport] {
        const auto summary = summaryObject(answer);
        return summary ? readLiveSummary(*summary, sport) : LiveSummary();
    });
    co_return co_await reading;
}

} // namespace orvanta
