/*
 * Replays a scripted timeline of games onto recorded backend and upstream JSON documents, so a
 * fixture server can serve them as they would stand a given number of minutes into the demo. load
 * reads a file and caches what fold builds from it: each game's steps sorted by time, turned into
 * cumulative moments, one per step. fold also indexes games by id, by league and abbreviations,
 * and, for finished games, by team. apply picks an editor by request path; each editor looks up
 * the moment at `minutes` with at(). Records, streaks and standings advance by the results that
 * resultsOf counts from games already final. A document that is unknown, unparseable or unchanged
 * is returned byte for byte.
 */
#include "DemoTimeline.h"

#include <QDateTime>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <cmath>

namespace {

// A text or a number as text: ids and scores come either way.
QString text(const QJsonValue &value)
{
    // Numbers go through QVariant, so 7 gives "7". Booleans, null, objects and arrays give an
    // empty string.
    return value.isString() || value.isDouble() ? value.toVariant().toString() : QString();
}

// Edits a nested object or array in place; Qt's JSON values are copies.
template <typename Change>
void editObject(QJsonObject &parent, QLatin1StringView key, Change &&change)
{
    // A missing or non-object key starts from an empty object. The key is always written back, so
    // the call can create it.
    QJsonObject child = parent.value(key).toObject();
    change(child);
    parent.insert(key, child);
}

template <typename Change>
void editArray(QJsonObject &parent, QLatin1StringView key, Change &&change)
{
    // Like editObject: a missing or non-array key starts empty and is always written back.
    QJsonArray child = parent.value(key).toArray();
    change(child);
    parent.insert(key, child);
}

// `change` returns whether it changed the element; only those are written back.
template <typename Change>
void editEach(QJsonArray &array, Change &&change)
{
    // A non-object element reaches `change` as an empty object. It is written back only if
    // `change` returns true; otherwise the element stays exactly as it was.
    for (qsizetype i = 0; i < array.size(); ++i) {
        QJsonObject element = array.at(i).toObject();
        if (change(element))
            array.replace(i, element);
    }
}

bool isFinal(const QJsonObject &item)
{
    // Only "post" counts as over. A missing "s" is not final.
    return item.value(QLatin1String("s")).toString() == QLatin1String("post");
}

// Pages and calendars know only "in" and "post"; a game stopped by weather
// is "in" there until it ends.
QString pageState(const QJsonObject &item)
{
    // Any other state, missing ones included, becomes "in".
    return isFinal(item) ? QStringLiteral("post") : QStringLiteral("in");
}

// The upstream's long status text beside its short one: "4:12 - 3rd" is
// "4:12 - 3rd Quarter", "Bot 7th" is "Bottom 7th".
QString longDetail(const QString &league, const QString &detail)
{
    // Matches a clock or "End of", then a number with its ordinal suffix, and nothing after. With
    // league "ncaam", "End of 2nd" becomes "End of 2nd Half"; "Halftime" passes unchanged.
    static const QRegularExpression period(QStringLiteral(R"(^(\d+:\d\d - |End of )\d+(st|nd|rd|th)$)"));
    if (period.match(detail).hasMatch()) {
        const QString unit = league == QLatin1String("nhl")   ? QStringLiteral("Period")
            : league == QLatin1String("ncaam")                ? QStringLiteral("Half")
                                                              : QStringLiteral("Quarter");
        return detail + QLatin1Char(' ') + unit;
    }
    if (detail.startsWith(QLatin1String("Bot ")))
        return QStringLiteral("Bottom ") + detail.mid(4);
    if (detail.startsWith(QLatin1String("Mid ")))
        return QStringLiteral("Middle ") + detail.mid(4);
    return detail;
}

void applyStatus(QJsonObject &status, const QJsonObject &item, const QString &league)
{
    // The details are written whenever the item has "d", even for a state that returns early
    // below.
    editObject(status, QLatin1String("type"), [&](QJsonObject &type) {
        if (item.contains(QLatin1String("d"))) {
            const QString detail = item.value(QLatin1String("d")).toString();
            type.insert(QLatin1String("shortDetail"), detail);
            type.insert(QLatin1String("detail"), longDetail(league, detail));
        }
        const QString state = item.value(QLatin1String("s")).toString();
        // A delay the upstream tells its own way stays as it is told.
        if (state != QLatin1String("in") && state != QLatin1String("post"))
            return;
        const bool final = state == QLatin1String("post");
        type.insert(QLatin1String("state"), state);
        type.insert(QLatin1String("completed"), final);
        // Name and description are rewritten only where the recorded type already has them. A type
        // without them stays without.
        if (type.contains(QLatin1String("name")))
            type.insert(QLatin1String("name"), final ? QStringLiteral("STATUS_FINAL") : QStringLiteral("STATUS_IN_PROGRESS"));
        if (type.contains(QLatin1String("description")))
            type.insert(QLatin1String("description"), final ? QStringLiteral("Final") : QStringLiteral("In Progress"));
    });
}

// Numbers the periods from 1. For ["7", "3"] it gives value 7, displayValue "7", period 1, then
// value 3, period 2. A text that is not a number gives value 0.
QJsonArray upstreamLines(const QJsonArray &periods)
{
    QJsonArray lines;
    for (qsizetype i = 0; i < periods.size(); ++i) {
        const QString points = text(periods.at(i));
        lines.append(QJsonObject{{QStringLiteral("value"), points.toDouble()},
                                 {QStringLiteral("displayValue"), points},
                                 {QStringLiteral("period"), int(i + 1)}});
    }
    return lines;
}

// Scores and line scores of both sides, and hits, errors and shots where the
// document already carries them: a game begun tells its periods wherever
// it is told, since its sheet shows them from its scoreboard and summary.
void applyCompetitors(QJsonObject &competition, const DemoTimeline::Moment &moment)
{
    const QJsonObject &item = moment.item;
    // The item's own "ln" sides win; the step's lines fill only a side the item lacks.
    QJsonObject lines = item.value(QLatin1String("ln")).toObject();
    // Football quarters are told by the upstream only.
    for (const QString &side : {QStringLiteral("a"), QStringLiteral("h")}) {
        if (!lines.contains(side) && moment.lines.contains(side))
            lines.insert(side, moment.lines.value(side));
    }
    editArray(competition, QLatin1String("competitors"), [&](QJsonArray &competitors) {
        editEach(competitors, [&](QJsonObject &competitor) {
            const bool home = competitor.value(QLatin1String("homeAway")).toString() == QLatin1String("home");
            const QString side = home ? QStringLiteral("h") : QStringLiteral("a");
            // Away is 0 and home is 1, the order of the two-element "hits", "err" and "sog"
            // arrays.
            const int index = home ? 1 : 0;
            // The score keys are the side plus 's': "as" for away, "hs" for home.
            if (item.contains(side + QLatin1Char('s')))
                competitor.insert(QLatin1String("score"), text(item.value(side + QLatin1Char('s'))));
            if (lines.contains(side))
                competitor.insert(QLatin1String("linescores"), upstreamLines(lines.value(side).toArray()));
            // Hits and errors replace values the competitor already has; none are added.
            if (lines.contains(QLatin1String("hits")) && competitor.contains(QLatin1String("hits")))
                competitor.insert(QLatin1String("hits"), lines.value(QLatin1String("hits")).toArray().at(index));
            if (lines.contains(QLatin1String("err")) && competitor.contains(QLatin1String("errors")))
                competitor.insert(QLatin1String("errors"), lines.value(QLatin1String("err")).toArray().at(index));
            // Shots go only into an existing "shotsTotal" statistic. Other statistics, and
            // competitors without "statistics", are left alone.
            if (item.value(QLatin1String("sog")).isArray() && competitor.contains(QLatin1String("statistics"))) {
                const int shots = item.value(QLatin1String("sog")).toArray().at(index).toInt();
                editArray(competitor, QLatin1String("statistics"), [&](QJsonArray &statistics) {
                    editEach(statistics, [&](QJsonObject &statistic) {
                        if (statistic.value(QLatin1String("name")).toString() == QLatin1String("shotsTotal")) {
                            statistic.insert(QLatin1String("value"), shots);
                            statistic.insert(QLatin1String("displayValue"), QString::number(shots));
                            return true;
                        }
                        return false;
                    });
                });
            }
            // Every competitor is written back, whether or not anything matched.
            return true;
        });
    });
}

void footballSituation(QJsonObject &situation, const QJsonObject &fb, const QJsonObject &lastPlay)
{
    // All down-and-distance keys and the last play are cleared first. A value the step no longer
    // carries cannot then linger from the recorded document.
    for (const char *key : {"down", "distance", "yardLine", "downDistanceText", "shortDownDistanceText", "possessionText",
                            "isRedZone", "possession", "homeTimeouts", "awayTimeouts", "lastPlay"})
        situation.remove(QLatin1String(key));
    const auto copy = [&](const char *from, const char *to) {
        if (fb.contains(QLatin1String(from)))
            situation.insert(QLatin1String(to), fb.value(QLatin1String(from)));
    };
    copy("dd", "downDistanceText");
    copy("p", "possession");
    copy("yl", "yardLine");
    copy("pt", "possessionText");
    copy("ds", "distance");
    copy("dn", "down");
    // The short text is what comes before " at ": "3rd & 7 at BUF 35" gives "3rd & 7". Without "
    // at " it is the whole text.
    if (fb.contains(QLatin1String("dd")))
        situation.insert(QLatin1String("shortDownDistanceText"),
                         fb.value(QLatin1String("dd")).toString().section(QLatin1String(" at "), 0, 0));
    // False when "rz" is missing or anything but 1.
    situation.insert(QLatin1String("isRedZone"), fb.value(QLatin1String("rz")).toInt() == 1);
    // Timeouts are written only when there are exactly two, away first.
    if (const QJsonArray timeouts = fb.value(QLatin1String("to")).toArray(); timeouts.size() == 2) {
        situation.insert(QLatin1String("awayTimeouts"), timeouts.at(0));
        situation.insert(QLatin1String("homeTimeouts"), timeouts.at(1));
    }
    // Without "lp" the situation keeps no last play, since it was removed above.
    if (!fb.contains(QLatin1String("lp")))
        return;
    // "lt" and "lteam" are copied as they are, null if absent. "scoring" comes from the moment's
    // last play, which fold takes from the step that last set "fb".
    QJsonObject play{{QStringLiteral("text"), fb.value(QLatin1String("lp"))},
                     {QStringLiteral("type"), QJsonObject{{QStringLiteral("text"), fb.value(QLatin1String("lt"))}}},
                     {QStringLiteral("team"), QJsonObject{{QStringLiteral("id"), fb.value(QLatin1String("lteam"))}}},
                     {QStringLiteral("scoringPlay"), lastPlay.value(QLatin1String("scoring")).toBool()}};
    if (lastPlay.contains(QLatin1String("from")))
        play.insert(QLatin1String("start"), QJsonObject{{QStringLiteral("yardsToEndzone"), lastPlay.value(QLatin1String("from"))}});
    if (lastPlay.contains(QLatin1String("to")))
        play.insert(QLatin1String("end"), QJsonObject{{QStringLiteral("yardsToEndzone"), lastPlay.value(QLatin1String("to"))}});
    situation.insert(QLatin1String("lastPlay"), play);
}

void baseballSituation(QJsonObject &situation, const QJsonObject &sit)
{
    // "on" is a bit set of runners: 1 first, 2 second, 4 third. So 5 means first and third.
    // Missing counts below read as 0.
    const int on = sit.value(QLatin1String("on")).toInt();
    situation.insert(QLatin1String("onFirst"), bool(on & 1));
    situation.insert(QLatin1String("onSecond"), bool(on & 2));
    situation.insert(QLatin1String("onThird"), bool(on & 4));
    situation.insert(QLatin1String("outs"), sit.value(QLatin1String("o")).toInt());
    situation.insert(QLatin1String("balls"), sit.value(QLatin1String("b")).toInt());
    situation.insert(QLatin1String("strikes"), sit.value(QLatin1String("k")).toInt());
    // The last pitch told by the fixture is long past.
    situation.remove(QLatin1String("lastPlay"));
    // Pitcher and batter are set from the names given, and removed when the item lacks them.
    for (const auto &[key, role] : {std::pair{"pt", "pitcher"}, std::pair{"bt", "batter"}}) {
        if (sit.contains(QLatin1String(key)))
            situation.insert(QLatin1String(role),
                             QJsonObject{{QStringLiteral("athlete"),
                                          QJsonObject{{QStringLiteral("displayName"), sit.value(QLatin1String(key))}}}});
        else
            situation.remove(QLatin1String(role));
    }
}

void applySituation(QJsonObject &competition, const DemoTimeline::Moment &moment)
{
    const QJsonObject &item = moment.item;
    // A finished game has no situation at all.
    if (isFinal(item)) {
        competition.remove(QLatin1String("situation"));
        return;
    }
    // Only these keys touch the situation. Without any of them the recorded situation stays as it
    // is.
    const bool changes = item.value(QLatin1String("fb")).isObject() || item.value(QLatin1String("sit")).isObject()
        || item.contains(QLatin1String("pp")) || item.value(QLatin1String("wp")).isDouble();
    if (!changes)
        return;
    editObject(competition, QLatin1String("situation"), [&](QJsonObject &situation) {
        if (item.value(QLatin1String("fb")).isObject())
            footballSituation(situation, item.value(QLatin1String("fb")).toObject(), moment.lastPlay);
        if (item.value(QLatin1String("sit")).isObject())
            baseballSituation(situation, item.value(QLatin1String("sit")).toObject());
        if (item.contains(QLatin1String("pp"))) {
            const QString team = text(item.value(QLatin1String("pp")));
            // An empty or non-text "pp" ends the power play and drops its team.
            situation.insert(QLatin1String("powerPlay"), !team.isEmpty());
            if (team.isEmpty())
                situation.remove(QLatin1String("team"));
            else
                situation.insert(QLatin1String("team"), QJsonObject{{QStringLiteral("id"), team}});
        }
        // The chance is also copied into the last play's probability, but only when a last play
        // object exists; none is created for it.
        if (const QJsonValue wp = item.value(QLatin1String("wp")); wp.isDouble()) {
            situation.insert(QLatin1String("homeWinPercentage"), wp);
            if (situation.value(QLatin1String("lastPlay")).isObject()) {
                editObject(situation, QLatin1String("lastPlay"), [&](QJsonObject &play) {
                    editObject(play, QLatin1String("probability"), [&](QJsonObject &probability) {
                        probability.insert(QLatin1String("homeWinPercentage"), wp);
                    });
                });
            }
        }
    });
}

// The line of one athlete: the values and, for one the group does not list
// yet, who he is.
QJsonObject athleteLine(const QString &id, const QJsonObject &line)
{
    // "n" and "j" are copied as they are, null if the line lacks them.
    return {{QStringLiteral("athlete"), QJsonObject{{QStringLiteral("id"), id},
                                                    {QStringLiteral("displayName"), line.value(QLatin1String("n"))},
                                                    {QStringLiteral("jersey"), line.value(QLatin1String("j"))}}},
            {QStringLiteral("stats"), line.value(QLatin1String("s"))}};
}

// One side's player groups: each listed athlete's line is replaced, an
// athlete new to a group is added at its end, and a group new to the side
// is added with its keys and labels from `schema`.
void applyPlayerLines(QJsonArray &statistics, const QHash<QString, QHash<QString, QJsonObject>> &lines,
                      const QJsonObject &schema)
{
    QSet<QString> seenGroups;
    editEach(statistics, [&](QJsonObject &group) {
        // Football groups carry "name" and baseball groups "type", so one of them identifies each
        // group.
        const QString name = group.contains(QLatin1String("name")) ? group.value(QLatin1String("name")).toString()
                                                                     : group.value(QLatin1String("type")).toString();
        seenGroups.insert(name);
        const auto wanted = lines.constFind(name);
        if (wanted == lines.cend())
            return false;
        // A group told under other keys, a lineup posted before the game
        // with its season's numbers, becomes the box score's: its men in
        // their order, with their lines of the game.
        const QJsonObject boxGroup = schema.value(name).toObject();
        // A group counts as posted when the schema has a group of that name with different keys.
        // The schema's fields then overwrite the group's, and athletes without a line in the game
        // are dropped.
        const bool posted = !boxGroup.isEmpty() && group.value(QLatin1String("keys")) != boxGroup.value(QLatin1String("keys"));
        if (posted) {
            for (auto it = boxGroup.constBegin(); it != boxGroup.constEnd(); ++it)
                group.insert(it.key(), it.value());
        }
        QSet<QString> seen;
        editArray(group, QLatin1String("athletes"), [&](QJsonArray &athletes) {
            QJsonArray kept;
            for (const QJsonValue &value : std::as_const(athletes)) {
                QJsonObject athlete = value.toObject();
                const QString id = text(athlete.value(QLatin1String("athlete")).toObject().value(QLatin1String("id")));
                // A listed athlete with a line keeps his entry and gets new stats. One without a
                // line is kept only in a group that is not posted.
                const auto line = wanted->constFind(id);
                if (line != wanted->cend()) {
                    seen.insert(id);
                    athlete.insert(QLatin1String("stats"), line->value(QLatin1String("s")));
                } else if (posted) {
                    continue;
                }
                kept.append(athlete);
            }
            // Athletes first seen now go at the end, in the iteration order of the QHash, which
            // has no set order.
            for (auto line = wanted->cbegin(); line != wanted->cend(); ++line) {
                if (!seen.contains(line.key()))
                    kept.append(athleteLine(line.key(), *line));
            }
            athletes = kept;
        });
        return true;
    });
    for (auto group = lines.cbegin(); group != lines.cend(); ++group) {
        // A group already handled above, or one the schema lacks, is not added. A line for a group
        // the schema does not know is dropped.
        if (seenGroups.contains(group.key()) || !schema.value(group.key()).isObject())
            continue;
        QJsonObject added = schema.value(group.key()).toObject();
        // Football groups are known by their name, baseball's by their type.
        if (!added.contains(QLatin1String("type")))
            added.insert(QLatin1String("name"), group.key());
        QJsonArray athletes;
        for (auto line = group->cbegin(); line != group->cend(); ++line)
            athletes.append(athleteLine(line.key(), *line));
        added.insert(QLatin1String("athletes"), athletes);
        statistics.append(added);
    }
}

// The box score lines that changed, by their keys ("a/team/firstDowns",
// "h/passing/<athlete id>"), into the summary's box score. Team totals sit
// in its "teams" entries, directly or a level down (baseball's "batting");
// player lines in the "players" entry of the side's team.
void applyBox(QJsonObject &document, const QJsonObject &box, const QJsonObject &schema)
{
    // Keys run side/group/rest: "h/passing/123" puts a line under players["h"]["passing"]["123"].
    // Keys with group "team" are team totals, matched by name below.
    if (box.isEmpty())
        return;
    QHash<QString, QString> sideOfTeam;
    QHash<QString, QJsonObject> teamOfSide;
    const QJsonObject competition =
        document.value(QLatin1String("header")).toObject().value(QLatin1String("competitions")).toArray().first().toObject();
    for (const QJsonValue &competitor : competition.value(QLatin1String("competitors")).toArray()) {
        const QJsonObject entry = competitor.toObject();
        const bool home = entry.value(QLatin1String("homeAway")).toString() == QLatin1String("home");
        const QJsonObject team = entry.value(QLatin1String("team")).toObject();
        // Maps each team id to "a" or "h", so a "players" entry can be matched by its team;
        // teamOfSide gives a new entry its team.
        sideOfTeam.insert(text(team.value(QLatin1String("id"))), home ? QStringLiteral("h") : QStringLiteral("a"));
        teamOfSide.insert(home ? QStringLiteral("h") : QStringLiteral("a"),
                          QJsonObject{{QStringLiteral("id"), team.value(QLatin1String("id"))},
                                      {QStringLiteral("abbreviation"), team.value(QLatin1String("abbreviation"))},
                                      {QStringLiteral("displayName"), team.value(QLatin1String("displayName"))}});
    }
    QHash<QString, QHash<QString, QHash<QString, QJsonObject>>> players;   // side -> group -> athlete id -> line
    for (auto it = box.constBegin(); it != box.constEnd(); ++it) {
        const QString group = it.key().section(QLatin1Char('/'), 1, 1);
        if (group != QLatin1String("team"))
            players[it.key().section(QLatin1Char('/'), 0, 0)][group].insert(it.key().section(QLatin1Char('/'), 2),
                                                                            it.value().toObject());
    }
    editObject(document, QLatin1String("boxscore"), [&](QJsonObject &boxscore) {
        editArray(boxscore, QLatin1String("teams"), [&](QJsonArray &teams) {
            editEach(teams, [&](QJsonObject &team) {
                // The prefix plus a statistic's name makes the box key, such as
                // "a/team/firstDowns".
                const QString prefix = (team.value(QLatin1String("homeAway")).toString() == QLatin1String("home")
                                            ? QStringLiteral("h")
                                            : QStringLiteral("a"))
                    + QStringLiteral("/team/");
                const auto total = [&](QJsonObject &statistic) {
                    const QJsonValue value = box.value(prefix + statistic.value(QLatin1String("name")).toString());
                    // Only a string value is taken. The statistic keeps its recorded value
                    // otherwise.
                    if (!value.isString())
                        return false;
                    statistic.insert(QLatin1String("displayValue"), value);
                    return true;
                };
                editArray(team, QLatin1String("statistics"), [&](QJsonArray &statistics) {
                    editEach(statistics, [&](QJsonObject &statistic) {
                        // A statistic with a nested "stats" array is a level of totals; each entry
                        // in it is matched instead, and the outer entry is always written back.
                        if (!statistic.value(QLatin1String("stats")).isArray())
                            return total(statistic);
                        editArray(statistic, QLatin1String("stats"), [&](QJsonArray &stats) { editEach(stats, total); });
                        return true;
                    });
                });
                return true;
            });
        });
        editArray(boxscore, QLatin1String("players"), [&](QJsonArray &entries) {
            QSet<QString> listed;
            editEach(entries, [&](QJsonObject &entry) {
                // An entry whose team id is unknown gets an empty side, which matches no lines.
                const QString side =
                    sideOfTeam.value(text(entry.value(QLatin1String("team")).toObject().value(QLatin1String("id"))));
                listed.insert(side);
                if (!players.contains(side))
                    return false;
                editArray(entry, QLatin1String("statistics"),
                          [&](QJsonArray &statistics) { applyPlayerLines(statistics, players.value(side), schema); });
                return true;
            });
            // A side the box score does not list yet, away first.
            for (const QString &side : {QStringLiteral("a"), QStringLiteral("h")}) {
                // A new side needs the schema, for the keys and labels of its groups.
                if (listed.contains(side) || !players.contains(side) || schema.isEmpty())
                    continue;
                QJsonArray statistics;
                applyPlayerLines(statistics, players.value(side), schema);
                entries.append(QJsonObject{{QStringLiteral("team"), teamOfSide.value(side)}, {QStringLiteral("statistics"), statistics}});
            }
        });
    });
}

// The scores of a team page, player page or calendar entry, each under its
// own key; `away` and `home` may be the same object.
void applyScores(QJsonObject &away, const char *awayKey, QJsonObject &home, const char *homeKey, const QJsonObject &item)
{
    // Only scores the item carries are written. The other keys stay as recorded.
    if (item.contains(QLatin1String("as")))
        away.insert(QLatin1String(awayKey), text(item.value(QLatin1String("as"))));
    if (item.contains(QLatin1String("hs")))
        home.insert(QLatin1String(homeKey), text(item.value(QLatin1String("hs"))));
}

// The league of an upstream document's path ("api/up/.../sports/hockey/nhl/summary"), in the timeline's codes.
QString upstreamLeague(const QString &relative)
{
    static const QHash<QString, QString> leagues{
        {QStringLiteral("football/nfl"), QStringLiteral("nfl")},
        {QStringLiteral("football/college-football"), QStringLiteral("cfb")},
        {QStringLiteral("baseball/mlb"), QStringLiteral("mlb")},
        {QStringLiteral("baseball/college-baseball"), QStringLiteral("cbase")},
        {QStringLiteral("basketball/nba"), QStringLiteral("nba")},
        {QStringLiteral("basketball/mens-college-basketball"), QStringLiteral("ncaam")},
        {QStringLiteral("basketball/womens-college-basketball"), QStringLiteral("ncaaw")},
        {QStringLiteral("hockey/nhl"), QStringLiteral("nhl")},
        {QStringLiteral("soccer/usa.1"), QStringLiteral("mls")},
        {QStringLiteral("soccer/fifa.world"), QStringLiteral("wc")},
    };
    const QStringList parts = relative.split(QLatin1Char('/'));
    // Takes the two parts before the last: ".../hockey/nhl/summary" gives "hockey/nhl", then
    // "nhl". An unknown pair, or fewer than three parts, gives an empty string.
    return parts.size() >= 3 ? leagues.value(parts.at(parts.size() - 3) + QLatin1Char('/') + parts.at(parts.size() - 2)) : QString();
}

using Results = QList<DemoTimeline::Result>;

// The numbers of a record text: "10-3", or "10-3-1" with ties, draws or
// hockey losses past regulation in the third place.
struct RecordNumbers
{
    int won = 0, lost = 0, third = 0;
    bool withThird = false;
};

std::optional<RecordNumbers> recordNumbers(const QString &record)
{
    static const QRegularExpression shape(QStringLiteral(R"(^(\d+)-(\d+)(?:-(\d+))?$)"));
    const QRegularExpressionMatch match = shape.match(record);
    if (!match.hasMatch())
        return std::nullopt;
    // "10-3-1" gives 10, 3, 1 with a third place; "10-3" gives third 0 without one. Text of any
    // other shape gives nullopt.
    return RecordNumbers{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt(),
                         match.hasCaptured(3)};
}

// "10-3" after `results`: a win or a loss each, a tie, draw or hockey loss
// past regulation in the third place ("10-3-1"). A text of another shape
// stays as it is.
QString advancedRecord(const QString &record, const Results &results)
{
    // Results of kinds other than "W" and "L" ("T", "D" or "OT") all go in the third place. For
    // example, "10-3" after W and T gives "11-3-1".
    std::optional<RecordNumbers> numbers = recordNumbers(record);
    if (!numbers || results.isEmpty())
        return record;
    for (const DemoTimeline::Result &result : results) {
        if (result.kind == QLatin1String("W")) {
            ++numbers->won;
        } else if (result.kind == QLatin1String("L")) {
            ++numbers->lost;
        } else {
            ++numbers->third;
            numbers->withThird = true;
        }
    }
    return QStringLiteral("%1-%2").arg(numbers->won).arg(numbers->lost)
        + (numbers->withThird ? QStringLiteral("-%1").arg(numbers->third) : QString());
}

// "W3" after `results`: a result of the same kind makes it longer, another
// begins a new one.
QString advancedStreak(const QString &streak, const Results &results)
{
    static const QRegularExpression shape(QStringLiteral(R"(^([A-Z]+)(\d+)$)"));
    const QRegularExpressionMatch match = shape.match(streak);
    // For text that does not match, the kind is empty and the length is 0, so the first result
    // starts a new streak of 1.
    QString kind = match.captured(1);
    int length = match.captured(2).toInt();
    for (const DemoTimeline::Result &result : results) {
        // For example, "W3" after W then L gives "W4", then "L1".
        length = result.kind == kind ? length + 1 : 1;
        kind = result.kind;
    }
    return kind + QString::number(length);
}

// The share of games won, a tie counting half: ".769", "1.000".
QString pctText(int won, int lost, int tied)
{
    // With 10-3 and no ties, 10 / 13 is 0.769, printed as ".769"; 13-0 gives "1.000". max(1, …)
    // makes 0-0-0 come out ".000" instead of dividing by zero.
    const QString pct = QString::number((won + tied / 2.0) / std::max(1, won + lost + tied), 'f', 3);
    return pct.startsWith(QLatin1String("0.")) ? pct.mid(1) : pct;
}

int count(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toInt();
}

// "19-9-3": wins, losses and the ties or overtime losses a row counts.
QString rowRecord(const QJsonObject &row)
{
    // Ties and overtime losses share the third place and are printed only when their sum is not
    // zero. For example, 19 wins, 9 losses and 3 overtime losses give "19-9-3".
    const int extra = count(row, "t") + count(row, "otl");
    return QStringLiteral("%1-%2").arg(count(row, "w")).arg(count(row, "l")) + (extra ? QStringLiteral("-%1").arg(extra) : QString());
}

// Games behind the first row of the group, as wins and losses apart.
double gamesBehind(const QJsonObject &row, const QJsonObject &leader)
{
    // For a leader at 20-5 and a row at 17-8: (3 + 3) / 2 = 3.0.
    return ((count(leader, "w") - count(row, "w")) + (count(row, "l") - count(leader, "l"))) / 2.0;
}

// "-" for the leader, else "6.5"; whole games as "6.0", or "6" where the
// document writes them so.
QString gamesBehindText(double behind, bool wholeWithDecimal)
{
    // 3.0 prints "3.0", or "3" without the decimal; 6.5 prints "6.5" either way.
    if (behind == 0)
        return QStringLiteral("-");
    QString text = QString::number(behind, 'f', 1);
    if (!wholeWithDecimal && text.endsWith(QLatin1String(".0")))
        text.chop(2);
    return text;
}

// What puts a row above another: points where the standings count them,
// else the share of games won.
double standingOf(const QJsonObject &row)
{
    // Points are read as numbers and pct as text: ".769" gives 0.769.
    return row.contains(QLatin1String("pts")) ? row.value(QLatin1String("pts")).toDouble()
                                              : row.value(QLatin1String("pct")).toString().toDouble();
}

// A conference's seven NFL seeds: its division leaders first, then the
// best of the rest, each by pct; of two alike the one seeded higher before
// stays ahead.
void nflSeeds(QJsonArray &groups)
{
    struct Entry
    {
        // `group` and `place` point back to the row in `groups`. Place 0 is the division leader.
        qsizetype group = 0, place = 0;
        double pct = 0;
        int seed = 0;   // before, 0 when none
    };
    QHash<QString, QList<Entry>> conferences;
    for (qsizetype g = 0; g < groups.size(); ++g) {
        const QJsonObject group = groups.at(g).toObject();
        const QJsonArray rows = group.value(QLatin1String("teams")).toArray();
        for (qsizetype place = 0; place < rows.size(); ++place) {
            const QJsonObject row = rows.at(place).toObject();
            // The conference is the first word of the group's name: "AFC East" gives "AFC".
            conferences[group.value(QLatin1String("name")).toString().section(QLatin1Char(' '), 0, 0)].append(
                {g, place, standingOf(row), count(row, "seed")});
        }
    }
    for (QList<Entry> &entries : conferences) {
        // The count of seeded rows is kept as it was. Only which rows hold the seeds changes.
        const qsizetype seeds = std::count_if(entries.cbegin(), entries.cend(), [](const Entry &e) { return e.seed > 0; });
        std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) {
            if ((a.place == 0) != (b.place == 0))
                return a.place == 0;
            if (a.pct != b.pct)
                return a.pct > b.pct;
            // Among leaders, or among the rest, with equal pct, the lower earlier seed goes first.
            // An unseeded row counts as 99, so it falls behind any seeded one.
            return (a.seed ? a.seed : 99) < (b.seed ? b.seed : 99);
        });
        for (qsizetype n = 0; n < entries.size(); ++n) {
            // The group and row are read from `groups` again for each entry, so writes made for
            // earlier entries of the same group are kept.
            QJsonObject group = groups.at(entries.at(n).group).toObject();
            QJsonArray rows = group.value(QLatin1String("teams")).toArray();
            QJsonObject row = rows.at(entries.at(n).place).toObject();
            if (n < seeds)
                row.insert(QLatin1String("seed"), int(n + 1));
            else
                row.remove(QLatin1String("seed"));
            rows.replace(entries.at(n).place, row);
            group.insert(QLatin1String("teams"), rows);
            groups.replace(entries.at(n).group, group);
        }
    }
}

// The records of a summary or scoreboard competitor ("record" or "records"
// entries) after `results`: the season's, and those at home or on the road
// with the games played there.
bool advanceRecordEntries(QJsonArray &entries, const Results &results)
{
    bool changed = false;
    editEach(entries, [&](QJsonObject &entry) {
        const QString type = entry.value(QLatin1String("type")).toString();
        Results counted;
        for (const DemoTimeline::Result &result : results) {
            // "total" counts every result, "home" only home games, and "road" or "away" only the
            // others. Any other type counts none, so its summary is left unchanged.
            if (type == QLatin1String("total") || (type == QLatin1String("home") && result.home)
                || ((type == QLatin1String("road") || type == QLatin1String("away")) && !result.home))
                counted.append(result);
        }
        const QString before = entry.value(QLatin1String("summary")).toString();
        const QString after = advancedRecord(before, counted);
        if (after == before)
            return false;
        entry.insert(QLatin1String("summary"), after);
        if (entry.contains(QLatin1String("displayValue")))
            entry.insert(QLatin1String("displayValue"), after);
        changed = true;
        return true;
    });
    return changed;
}

} // namespace

std::optional<DemoTimeline> DemoTimeline::load(const QString &fileName)
{
    QFile file(fileName);
    // A file that cannot be opened gives nullopt and leaves the cache as it is.
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = file.readAll();
    // The last timeline read is kept with the bytes it was read from: a
    // backend started again in the same process (a test's) reads the file
    // again but folds its steps only when they have changed. A timeline is
    // never changed once read, so its copies share it.
    static QMutex lastLock;
    static QByteArray lastBytes;
    static std::optional<DemoTimeline> lastTimeline;
    const QMutexLocker locker(&lastLock);
    // The file is folded again when its bytes differ or the last fold failed. After a failure the
    // stored bytes are cleared.
    if (bytes != lastBytes || !lastTimeline) {
        lastTimeline = fold(bytes);
        lastBytes = lastTimeline ? bytes : QByteArray();
    }
    return lastTimeline;
}

std::optional<DemoTimeline> DemoTimeline::fold(const QByteArray &bytes)
{
    DemoTimeline timeline;
    // Invalid JSON gives an empty object, so no games, and fold returns nullopt below.
    const QJsonObject root = QJsonDocument::fromJson(bytes).object();
    // "begins" is read as "H:mm", such as "19:30". Anything else leaves m_clockBegins as it was.
    const QTime begins = QTime::fromString(root.value(QLatin1String("begins")).toString(), QStringLiteral("H:mm"));
    if (begins.isValid())
        timeline.m_clockBegins = begins;
    const QJsonArray games = root.value(QLatin1String("games")).toArray();
    for (const QJsonValue &value : games) {
        const QJsonObject entry = value.toObject();
        const QString id = text(entry.value(QLatin1String("i")));
        // A game without an id is skipped entirely.
        if (id.isEmpty())
            continue;
        QList<QJsonObject> steps;
        for (const QJsonValue &step : entry.value(QLatin1String("steps")).toArray())
            steps.append(step.toObject());
        // Steps are ordered by their "at" minutes. Equal ones keep their order in the file, and a
        // missing "at" counts as 0.
        std::stable_sort(steps.begin(), steps.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value(QLatin1String("at")).toDouble() < b.value(QLatin1String("at")).toDouble();
        });
        // Each step's moment is folded once here, so a request finds any
        // moment without going through the steps before it.
        Game game{entry.value(QLatin1String("l")).toString(),
                  entry.value(QLatin1String("aa")).toString(),
                  entry.value(QLatin1String("ha")).toString(),
                  text(entry.value(QLatin1String("a"))),
                  text(entry.value(QLatin1String("h"))),
                  {},
                  {},
                  entry.value(QLatin1String("groups")).toObject()};
        // The moment carries over from step to step. Each "set" key overrides the same key, and a
        // null stays in the item, so applyBoard can remove that key. The last play changes only
        // with a step that sets "fb". Each numeric "wp" is added to the win chances, "lines"
        // replaces the lines whole, and "box" merges key by key.
        Moment moment;
        for (const QJsonObject &step : steps) {
            const QJsonObject set = step.value(QLatin1String("set")).toObject();
            for (auto it = set.constBegin(); it != set.constEnd(); ++it)
                moment.item.insert(it.key(), it.value());
            if (set.contains(QLatin1String("fb")))
                moment.lastPlay = step.value(QLatin1String("lastPlay")).toObject();
            if (const QJsonValue wp = set.value(QLatin1String("wp")); wp.isDouble())
                moment.winProbabilities.append(wp.toDouble());
            if (step.value(QLatin1String("lines")).isObject())
                moment.lines = step.value(QLatin1String("lines")).toObject();
            const QJsonObject box = step.value(QLatin1String("box")).toObject();
            for (auto it = box.constBegin(); it != box.constEnd(); ++it)
                moment.box.insert(it.key(), it.value());
            game.times.append(step.value(QLatin1String("at")).toDouble());
            game.moments.append(moment);
            // Only the first step whose state is "post" sets finalAt.
            if (game.finalAt < 0 && isFinal(moment.item))
                game.finalAt = game.times.last();
        }
        // Keyed by league, away and home abbreviations. A later game between the same teams in the
        // same order replaces the earlier id.
        timeline.m_byTeams.insert(game.league + QLatin1Char(' ') + game.away + QLatin1Char(' ') + game.home, id);
        timeline.m_games.insert(id, game);
        if (game.finalAt >= 0) {
            // Only finished games are listed by team, and empty team ids are skipped.
            for (const QString &team : {game.awayId, game.homeId}) {
                if (!team.isEmpty())
                    timeline.m_ofTeam[game.league + QLatin1Char(' ') + team].append(id);
            }
        }
    }
    // Each team's games are ordered by when they ended, so resultsOf can stop at the first one not
    // yet final.
    for (QStringList &ids : timeline.m_ofTeam) {
        std::stable_sort(ids.begin(), ids.end(), [&](const QString &a, const QString &b) {
            return timeline.m_games.value(a).finalAt < timeline.m_games.value(b).finalAt;
        });
    }
    // A file without any game with an id gives no timeline.
    if (timeline.m_games.isEmpty())
        return std::nullopt;
    return timeline;
}

std::optional<DemoTimeline::Moment> DemoTimeline::at(const QString &id, double minutes) const
{
    const auto game = m_games.constFind(id);
    if (game == m_games.cend())
        return std::nullopt;
    // upper_bound finds the first step later than `minutes`; the moment before it is the latest
    // step at or before `minutes`. With steps at 0, 5 and 12, minutes 7 gives the moment of the
    // step at 5. Before the first step there is none: the game has not begun.
    const auto next = std::upper_bound(game->times.cbegin(), game->times.cend(), minutes);
    if (next == game->times.cbegin())
        return std::nullopt;
    return game->moments.at(next - game->times.cbegin() - 1);
}

bool DemoTimeline::hasResults(const QString &league, double minutes) const
{
    for (const Game &game : m_games) {
        // True once any game of the league has become final by `minutes`.
        if (game.league == league && game.finalAt >= 0 && game.finalAt <= minutes)
            return true;
    }
    return false;
}

QList<DemoTimeline::Result> DemoTimeline::resultsOf(const QString &league, const QString &team, double minutes) const
{
    QList<Result> results;
    for (const QString &id : m_ofTeam.value(league + QLatin1Char(' ') + team)) {
        // `id` comes from m_ofTeam, which lists only ids present in m_games.
        const Game &game = *m_games.constFind(id);
        // The ids are ordered by finalAt, so the first game not yet over ends the loop.
        if (game.finalAt > minutes)
            break;
        // finalAt is a step's own time, so at() always finds a moment there.
        const QJsonObject item = at(id, game.finalAt)->item;
        const bool home = game.homeId == team;
        const int away = text(item.value(QLatin1String("as"))).toInt(), homeScore = text(item.value(QLatin1String("hs"))).toInt();
        const int own = home ? homeScore : away, other = home ? away : homeScore;
        const QString detail = item.value(QLatin1String("d")).toString();
        QString kind = QStringLiteral("W");
        // An equal score is a draw "D" in "wc" and "mls" and a tie "T" elsewhere. An NHL loss
        // whose detail contains "OT" or "SO", such as "Final/OT", is "OT" instead of "L".
        if (own == other)
            kind = league == QLatin1String("wc") || league == QLatin1String("mls") ? QStringLiteral("D") : QStringLiteral("T");
        else if (own < other)
            kind = league == QLatin1String("nhl") && (detail.contains(QLatin1String("OT")) || detail.contains(QLatin1String("SO")))
                ? QStringLiteral("OT")
                : QStringLiteral("L");
        results.append({kind, home});
    }
    return results;
}

QByteArray DemoTimeline::apply(const QString &relative, const QByteArray &document, double minutes,
                               const QDateTime &start, const Standings &standings) const
{
    static const QRegularExpression calendar(QStringLiteral("^v1/calendar/(?:range|team)/([^/]+)"));
    static const QRegularExpression standingsPath(QStringLiteral("^v1/standings/([^/]+)$"));
    const bool upstream = relative.startsWith(QLatin1String("api/up/"));
    const QRegularExpressionMatch calendarMatch = calendar.match(relative);
    const QRegularExpressionMatch standingsMatch = standingsPath.match(relative);
    // Paths are relative, without a leading slash. Any path not listed is returned untouched,
    // unparsed.
    const bool known = relative == QLatin1String("v1/board") || (upstream && relative.endsWith(QLatin1String("/scoreboard")))
        || (upstream && relative.endsWith(QLatin1String("/summary"))) || relative.startsWith(QLatin1String("v1/team/"))
        || relative.startsWith(QLatin1String("v1/player/")) || relative.startsWith(QLatin1String("v1/game/"))
        || calendarMatch.hasMatch() || standingsMatch.hasMatch();
    if (!known)
        return document;
    QJsonParseError error{};
    QJsonDocument parsed = QJsonDocument::fromJson(document, &error);
    // Text that is not JSON, or JSON that is not an object, is passed through unchanged.
    if (error.error != QJsonParseError::NoError || !parsed.isObject())
        return document;
    QJsonObject root = parsed.object();

    bool changed = false;
    // The order matters. A known upstream path that is not a scoreboard ends in "/summary", and
    // the calendar takes what is left.
    if (relative == QLatin1String("v1/board"))
        changed = applyBoard(root, minutes);
    else if (upstream && relative.endsWith(QLatin1String("/scoreboard")))
        changed = applyScoreboard(root, upstreamLeague(relative), minutes);
    else if (upstream)
        changed = applySummary(root, upstreamLeague(relative), minutes);
    else if (relative.startsWith(QLatin1String("v1/team/")))
        changed = applyTeamPage(root, minutes, standings);
    else if (standingsMatch.hasMatch())
        changed = applyStandings(root, standingsMatch.captured(1), minutes);
    else if (relative.startsWith(QLatin1String("v1/player/")))
        changed = applyPlayerPage(root, minutes);
    else if (relative.startsWith(QLatin1String("v1/game/")))
        changed = applyRecap(root, minutes);
    else
        changed = applyCalendar(root, calendarMatch.captured(1), minutes, start);
    // Unchanged documents keep their original bytes and formatting; changed ones are written
    // compact.
    return changed ? QJsonDocument(root).toJson(QJsonDocument::Compact) : document;
}

bool DemoTimeline::applyBoard(QJsonObject &document, double minutes) const
{
    bool changed = false;
    editArray(document, QLatin1String("g"), [&](QJsonArray &games) {
        editEach(games, [&](QJsonObject &game) {
            const std::optional<Moment> moment = at(text(game.value(QLatin1String("i"))), minutes);
            if (!moment)
                return false;
            for (auto it = moment->item.constBegin(); it != moment->item.constEnd(); ++it) {
                // A key set to null in the timeline removes that key from the game.
                if (it.value().isNull())
                    game.remove(it.key());
                else
                    game.insert(it.key(), it.value());
            }
            changed = true;
            return true;
        });
    });
    if (!changed)
        return false;
    // The counts follow the games.
    int live = 0, finals = 0;
    for (const QJsonValue &game : document.value(QLatin1String("g")).toArray()) {
        const QString state = game.toObject().value(QLatin1String("s")).toString();
        // "delayed" and "halted" count as live together with "in".
        live += state == QLatin1String("in") || state == QLatin1String("delayed") || state == QLatin1String("halted");
        finals += state == QLatin1String("post");
    }
    // The counts are rewritten only where the document already has them.
    if (document.contains(QLatin1String("live")))
        document.insert(QLatin1String("live"), live);
    if (document.contains(QLatin1String("finals")))
        document.insert(QLatin1String("finals"), finals);
    return true;
}

bool DemoTimeline::applyScoreboard(QJsonObject &document, const QString &league, double minutes) const
{
    bool changed = false;
    editArray(document, QLatin1String("events"), [&](QJsonArray &events) {
        editEach(events, [&](QJsonObject &event) {
            const QString id = text(event.value(QLatin1String("id")));
            const std::optional<Moment> moment = at(id, minutes);
            bool moved = false;
            if (moment) {
                // The event's own status and each competition's status are moved alike.
                if (event.value(QLatin1String("status")).isObject())
                    editObject(event, QLatin1String("status"), [&](QJsonObject &status) { applyStatus(status, moment->item, league); });
                moved = true;
            }
            // The records of a game to come, or of the game that moved them.
            const bool counts = m_games.contains(id)
                || event.value(QLatin1String("status")).toObject().value(QLatin1String("type")).toObject().value(QLatin1String("state"))
                    == QLatin1String("pre");
            editArray(event, QLatin1String("competitions"), [&](QJsonArray &competitions) {
                editEach(competitions, [&](QJsonObject &competition) {
                    bool edited = false;
                    if (moment) {
                        if (competition.value(QLatin1String("status")).isObject()) {
                            editObject(competition, QLatin1String("status"),
                                       [&](QJsonObject &status) { applyStatus(status, moment->item, league); });
                        }
                        applyCompetitors(competition, *moment);
                        applySituation(competition, *moment);
                        edited = true;
                    }
                    if (counts)
                        edited |= applyRecords(competition, league, minutes);
                    moved |= edited;
                    return edited;
                });
            });
            changed |= moved;
            // An event is written back only when its status or one of its competitions changed.
            return moved;
        });
    });
    return changed;
}

bool DemoTimeline::applySummary(QJsonObject &document, const QString &league, double minutes) const
{
    const QString id = text(document.value(QLatin1String("header")).toObject().value(QLatin1String("id")));
    const std::optional<Moment> moment = at(id, minutes);
    bool changed = false;
    editObject(document, QLatin1String("header"), [&](QJsonObject &header) {
        editArray(header, QLatin1String("competitions"), [&](QJsonArray &competitions) {
            editEach(competitions, [&](QJsonObject &competition) {
                bool edited = false;
                if (moment) {
                    if (competition.value(QLatin1String("status")).isObject())
                        editObject(competition, QLatin1String("status"), [&](QJsonObject &status) { applyStatus(status, moment->item, league); });
                    applyCompetitors(competition, *moment);
                    edited = true;
                }
                // The records of a game to come, or of the game that moved them.
                const QString state =
                    competition.value(QLatin1String("status")).toObject().value(QLatin1String("type")).toObject().value(QLatin1String("state")).toString();
                // As on the scoreboard, records advance for a timeline game or one still to come.
                if (m_games.contains(id) || state == QLatin1String("pre"))
                    edited |= applyRecords(competition, league, minutes);
                changed |= edited;
                return edited;
            });
        });
    });
    // Without a moment the game has not begun, and the win chances and box score stay as recorded.
    if (!moment)
        return changed;
    if (document.value(QLatin1String("winprobability")).isArray()) {
        editArray(document, QLatin1String("winprobability"), [&](QJsonArray &points) {
            // The timeline's chances are appended after the recorded points, which stay.
            QList<double> shown = moment->winProbabilities;
            // A game over is won or lost for certain.
            if (isFinal(moment->item) && !shown.isEmpty()) {
                // The scores are read from the header that applyCompetitors just rewrote. A tie
                // adds no closing point, and neither does a game without any chance in the
                // timeline.
                int away = 0, home = 0;
                const QJsonObject competition = document.value(QLatin1String("header")).toObject()
                                                    .value(QLatin1String("competitions")).toArray().first().toObject();
                for (const QJsonValue &competitor : competition.value(QLatin1String("competitors")).toArray()) {
                    const QJsonObject entry = competitor.toObject();
                    (entry.value(QLatin1String("homeAway")).toString() == QLatin1String("home") ? home : away) =
                        text(entry.value(QLatin1String("score"))).toInt();
                }
                if (away != home)
                    shown.append(home > away ? 1.0 : 0.0);
            }
            // Play ids run "<id>-demo-1", "<id>-demo-2" and so on, in the order of the steps.
            for (qsizetype i = 0; i < shown.size(); ++i)
                points.append(QJsonObject{{QStringLiteral("homeWinPercentage"), shown.at(i)},
                                          {QStringLiteral("playId"), QStringLiteral("%1-demo-%2").arg(id).arg(i + 1)}});
        });
    }
    // The game's "groups" object serves as the schema of box groups and player lines not yet in
    // the summary.
    applyBox(document, moment->box, m_games.value(id).groups);
    return true;
}

bool DemoTimeline::applyTeamPage(QJsonObject &document, double minutes, const Standings &standings) const
{
    bool changed = false;
    QJsonArray stillLive, finished, stillToCome;
    // A game to come that has begun is told with those in progress.
    QJsonArray begun = document.value(QLatin1String("live")).toArray();
    // A game to come that has a moment has begun, so it moves to the live list.
    for (const QJsonValue &value : document.value(QLatin1String("upcoming")).toArray()) {
        if (at(text(value.toObject().value(QLatin1String("id"))), minutes)) {
            begun.append(value);
            changed = true;
        } else {
            stillToCome.append(value);
        }
    }
    if (changed)
        document.insert(QLatin1String("upcoming"), stillToCome);
    for (const QJsonValue &value : begun) {
        QJsonObject game = value.toObject();
        const std::optional<Moment> moment = at(text(game.value(QLatin1String("id"))), minutes);
        // A live game the timeline does not know stays as it was.
        if (!moment) {
            stillLive.append(game);
            continue;
        }
        changed = true;
        const QJsonObject &item = moment->item;
        QJsonObject away = game.value(QLatin1String("away")).toObject(), home = game.value(QLatin1String("home")).toObject();
        applyScores(away, "score", home, "score", item);
        // Odds are dropped once a game has begun.
        game.remove(QLatin1String("odds"));
        if (item.contains(QLatin1String("d")))
            game.insert(QLatin1String("detail"), item.value(QLatin1String("d")));
        if (item.contains(QLatin1String("s"))) {
            game.insert(QLatin1String("state"), pageState(item));
            game.insert(QLatin1String("completed"), isFinal(item));
        }
        if (!isFinal(item)) {
            game.insert(QLatin1String("away"), away);
            game.insert(QLatin1String("home"), home);
            stillLive.append(game);
            continue;
        }
        // Over: the game joins the team's recent results.
        const int awayScore = text(away.value(QLatin1String("score"))).toInt();
        const int homeScore = text(home.value(QLatin1String("score"))).toInt();
        away.insert(QLatin1String("winner"), awayScore > homeScore);
        home.insert(QLatin1String("winner"), homeScore > awayScore);
        game.insert(QLatin1String("away"), away);
        game.insert(QLatin1String("home"), home);
        const bool isHome = game.value(QLatin1String("isHome")).toBool();
        const int own = isHome ? homeScore : awayScore, other = isHome ? awayScore : homeScore;
        // The result is from the page team's side, picked by "isHome": "W", "L" or "T".
        game.insert(QLatin1String("result"), own > other ? QStringLiteral("W") : own < other ? QStringLiteral("L") : QStringLiteral("T"));
        finished.append(game);
    }
    if (changed)
        document.insert(QLatin1String("live"), stillLive);
    // A result joins those before it, which all stay.
    if (!finished.isEmpty()) {
        editArray(document, QLatin1String("recent"), [&](QJsonArray &recent) {
            // Each prepend puts its game first, so of several games finished in one call the last
            // one handled ends up first.
            for (const QJsonValue &game : finished)
                recent.prepend(game);
        });
    }

    // The team's record and place are its row's in the standings as they
    // stand now, which a game of another team of its group moves too; a
    // league without standings counts the results on the page's own record.
    const QString league = document.value(QLatin1String("league")).toString();
    const QString team = text(document.value(QLatin1String("id")));
    const QList<Result> results = resultsOf(league, team, minutes);
    QJsonObject row, leader;
    qsizetype place = -1;
    // The standings are asked for only when a callback is given and the league already has a
    // final. Otherwise `table` is empty and no row is found.
    const QJsonObject table = standings && hasResults(league, minutes) ? standings(league) : QJsonObject();
    for (const QJsonValue &group : table.value(QLatin1String("d")).toArray()) {
        const QJsonArray rows = group.toObject().value(QLatin1String("teams")).toArray();
        // `place` stops the search at the first match across all groups. The leader is the first
        // row of that group.
        for (qsizetype i = 0; i < rows.size() && place < 0; ++i) {
            if (text(rows.at(i).toObject().value(QLatin1String("id"))) == team) {
                row = rows.at(i).toObject();
                leader = rows.first().toObject();
                place = i;
            }
        }
    }
    if ((!row.isEmpty() || !results.isEmpty()) && document.value(QLatin1String("record")).isObject()) {
        editObject(document, QLatin1String("record"), [&](QJsonObject &record) {
            // With a row the record is the row's "w-l" plus ties and overtime losses. Without one
            // it is the page's own summary advanced by the team's results.
            const QString summary = row.isEmpty() ? advancedRecord(record.value(QLatin1String("summary")).toString(), results)
                                                  : rowRecord(row);
            const std::optional<RecordNumbers> numbers = recordNumbers(summary);
            if (!numbers)
                return;
            const QJsonObject before = record;
            const int w = numbers->won, l = numbers->lost, t = numbers->third;
            record.insert(QLatin1String("summary"), summary);
            record.insert(QLatin1String("w"), w);
            record.insert(QLatin1String("l"), l);
            // "t" is written where the record already has it or the summary has a third number.
            if (record.contains(QLatin1String("t")) || numbers->withThird)
                record.insert(QLatin1String("t"), t);
            if (record.contains(QLatin1String("pct")))
                record.insert(QLatin1String("pct"), row.contains(QLatin1String("pct")) ? row.value(QLatin1String("pct")).toString()
                                                                                    : pctText(w, l, t));
            changed |= record != before;
        });
    }
    if ((!row.isEmpty() || !results.isEmpty()) && document.value(QLatin1String("standing")).isObject()) {
        editObject(document, QLatin1String("standing"), [&](QJsonObject &standing) {
            const QJsonObject before = standing;
            // Without a standings row only the streak can move.
            if (row.isEmpty()) {
                if (standing.contains(QLatin1String("streak")))
                    standing.insert(QLatin1String("streak"), advancedStreak(standing.value(QLatin1String("streak")).toString(), results));
                changed |= standing != before;
                return;
            }
            standing.insert(QLatin1String("w"), count(row, "w"));
            standing.insert(QLatin1String("l"), count(row, "l"));
            if (row.contains(QLatin1String("pct")))
                standing.insert(QLatin1String("pct"), row.value(QLatin1String("pct")));
            if (row.contains(QLatin1String("strk")))
                standing.insert(QLatin1String("streak"), row.value(QLatin1String("strk")));
            // Rank is the place in the group counted from 1. Games behind are the row's own, or
            // are computed from the leader and written without ".0".
            if (standing.contains(QLatin1String("rank")))
                standing.insert(QLatin1String("rank"), int(place + 1));
            if (standing.contains(QLatin1String("gb")))
                standing.insert(QLatin1String("gb"), row.contains(QLatin1String("gb"))
                                                         ? row.value(QLatin1String("gb"))
                                                         : QJsonValue(gamesBehindText(gamesBehind(row, leader), false)));
            // A seed the row no longer holds is removed from the page too.
            if (row.contains(QLatin1String("seed")))
                standing.insert(QLatin1String("seed"), row.value(QLatin1String("seed")));
            else
                standing.remove(QLatin1String("seed"));
            changed |= standing != before;
        });
    }

    // Every game's sides carry their records as they stand now.
    for (const char *list : {"recent", "live", "upcoming"}) {
        if (!document.value(QLatin1String(list)).isArray())
            continue;
        editArray(document, QLatin1String(list), [&](QJsonArray &games) {
            editEach(games, [&](QJsonObject &game) {
                // Each game's two sides are advanced by their own teams' results.
                const bool edited = applyEntryRecords(game, league, minutes);
                changed |= edited;
                return edited;
            });
        });
    }
    return changed;
}

bool DemoTimeline::applyEntryRecords(QJsonObject &game, const QString &league, double minutes) const
{
    bool changed = false;
    for (const char *key : {"away", "home"}) {
        QJsonObject side = game.value(QLatin1String(key)).toObject();
        const QString record = side.value(QLatin1String("record")).toString();
        if (record.isEmpty())
            continue;
        // The side's record text advances by the results of the side's own team id. Text of
        // another shape stays as it is.
        const QString after = advancedRecord(record, resultsOf(league, text(side.value(QLatin1String("id"))), minutes));
        if (after == record)
            continue;
        side.insert(QLatin1String("record"), after);
        game.insert(QLatin1String(key), side);
        changed = true;
    }
    return changed;
}

bool DemoTimeline::applyRecords(QJsonObject &competition, const QString &league, double minutes) const
{
    bool changed = false;
    editArray(competition, QLatin1String("competitors"), [&](QJsonArray &competitors) {
        editEach(competitors, [&](QJsonObject &competitor) {
            // The team id is read from the nested team, falling back to the competitor's own id.
            QString team = text(competitor.value(QLatin1String("team")).toObject().value(QLatin1String("id")));
            if (team.isEmpty())
                team = text(competitor.value(QLatin1String("id")));
            const QList<Result> results = resultsOf(league, team, minutes);
            if (results.isEmpty())
                return false;
            bool edited = false;
            // Both "records" and "record" arrays are advanced when present.
            for (const char *key : {"records", "record"}) {
                if (competitor.value(QLatin1String(key)).isArray())
                    editArray(competitor, QLatin1String(key), [&](QJsonArray &entries) { edited |= advanceRecordEntries(entries, results); });
            }
            changed |= edited;
            return edited;
        });
    });
    return changed;
}

bool DemoTimeline::applyStandings(QJsonObject &document, const QString &league, double minutes) const
{
    bool changed = false;
    editArray(document, QLatin1String("d"), [&](QJsonArray &groups) {
        editEach(groups, [&](QJsonObject &group) {
            QList<QJsonObject> rows;
            bool moved = false;
            for (const QJsonValue &value : group.value(QLatin1String("teams")).toArray()) {
                QJsonObject row = value.toObject();
                // Each row gets its results on top of the recorded counts: "W" to "w", "L" to "l",
                // "OT" to "otl", and any other kind to "t".
                const QList<Result> results = resultsOf(league, text(row.value(QLatin1String("id"))), minutes);
                if (!results.isEmpty()) {
                    moved = true;
                    for (const Result &result : results) {
                        const char *key = result.kind == QLatin1String("W")    ? "w"
                            : result.kind == QLatin1String("L")                ? "l"
                            : result.kind == QLatin1String("OT")               ? "otl"
                                                                               : "t";
                        row.insert(QLatin1String(key), count(row, key) + 1);
                    }
                    // For example, a streak of "L2" after one win becomes "W1".
                    if (row.contains(QLatin1String("strk")))
                        row.insert(QLatin1String("strk"), advancedStreak(row.value(QLatin1String("strk")).toString(), results));
                    const int w = count(row, "w"), l = count(row, "l"), t = count(row, "t");
                    if (row.contains(QLatin1String("pct")))
                        row.insert(QLatin1String("pct"), pctText(w, l, t));
                    if (row.contains(QLatin1String("pts")))
                        row.insert(QLatin1String("pts"), league == QLatin1String("nhl") ? 2 * w + count(row, "otl") : 3 * w + t);
                }
                rows.append(row);
            }
            // A group whose teams have no results is left in its recorded order.
            if (!moved)
                return false;
            // The group in its new order, its games back and seeds with it.
            std::stable_sort(rows.begin(), rows.end(),
                             [](const QJsonObject &a, const QJsonObject &b) { return standingOf(a) > standingOf(b); });
            // The number of seeds in a group is kept. Outside the NFL they go to its top rows by
            // place.
            const qsizetype seeds = std::count_if(rows.cbegin(), rows.cend(),
                                                  [](const QJsonObject &row) { return row.contains(QLatin1String("seed")); });
            QJsonArray teams;
            for (qsizetype place = 0; place < rows.size(); ++place) {
                QJsonObject row = rows.at(place);
                if (row.contains(QLatin1String("gb")))
                    row.insert(QLatin1String("gb"), gamesBehindText(gamesBehind(row, rows.first()), true));
                if (league != QLatin1String("nfl")) {
                    if (place < seeds)
                        row.insert(QLatin1String("seed"), int(place + 1));
                    else
                        row.remove(QLatin1String("seed"));
                }
                teams.append(row);
            }
            group.insert(QLatin1String("teams"), teams);
            changed = true;
            return true;
        });
        // NFL seeds are set across whole conferences, so they wait until every group has moved.
        // The call runs inside editArray, so its changes are written back with the groups.
        if (changed && league == QLatin1String("nfl"))
            nflSeeds(groups);
    });
    return changed;
}

bool DemoTimeline::applyPlayerPage(QJsonObject &document, double minutes) const
{
    bool changed = false;
    // His club's season tells its games as the team page does.
    editArray(document, QLatin1String("season"), [&](QJsonArray &season) {
        // Season games get the team page's score, detail and state. They are not moved between
        // lists and get no results.
        editEach(season, [&](QJsonObject &game) {
            const std::optional<Moment> moment = at(text(game.value(QLatin1String("id"))), minutes);
            if (!moment)
                return false;
            const QJsonObject &item = moment->item;
            QJsonObject away = game.value(QLatin1String("away")).toObject(), home = game.value(QLatin1String("home")).toObject();
            applyScores(away, "score", home, "score", item);
            game.insert(QLatin1String("away"), away);
            game.insert(QLatin1String("home"), home);
            game.remove(QLatin1String("odds"));
            if (item.contains(QLatin1String("d")))
                game.insert(QLatin1String("detail"), item.value(QLatin1String("d")));
            if (item.contains(QLatin1String("s"))) {
                game.insert(QLatin1String("state"), pageState(item));
                game.insert(QLatin1String("completed"), isFinal(item));
            }
            changed = true;
            return true;
        });
    });
    QJsonObject live = document.value(QLatin1String("live")).toObject();
    const std::optional<Moment> moment = at(text(live.value(QLatin1String("gameId"))), minutes);
    if (!moment)
        return changed;
    const QJsonObject &item = moment->item;
    // The live score holds both sides in one object, under "away" and "home".
    editObject(live, QLatin1String("score"), [&](QJsonObject &score) { applyScores(score, "away", score, "home", item); });
    if (item.contains(QLatin1String("d")))
        live.insert(QLatin1String("detail"), item.value(QLatin1String("d")));
    if (item.contains(QLatin1String("s")))
        live.insert(QLatin1String("state"), pageState(item));
    document.insert(QLatin1String("live"), live);
    return true;
}

bool DemoTimeline::applyRecap(QJsonObject &document, double minutes) const
{
    const std::optional<Moment> moment = at(text(document.value(QLatin1String("id"))), minutes);
    if (!moment)
        return false;
    const QJsonObject &item = moment->item;
    // The recap's status takes the page form, "in" or "post".
    if (item.contains(QLatin1String("s")))
        document.insert(QLatin1String("status"), pageState(item));
    for (const auto &[side, key] : {std::pair{"away", "as"}, std::pair{"home", "hs"}}) {
        // A score is written only into a side object the recap already has.
        if (document.value(QLatin1String(side)).isObject() && item.contains(QLatin1String(key)))
            editObject(document, QLatin1String(side),
                       [&](QJsonObject &entry) { entry.insert(QLatin1String("score"), text(item.value(QLatin1String(key)))); });
    }
    return true;
}

bool DemoTimeline::applyCalendar(QJsonObject &document, const QString &league, double minutes,
                                 const QDateTime &start) const
{
    bool changed = false;
    editArray(document, QLatin1String("games"), [&](QJsonArray &games) {
        editEach(games, [&](QJsonObject &game) {
            // Calendar games are matched by league and abbreviations through m_byTeams.
            const QString id = m_byTeams.value(league + QLatin1Char(' ') + game.value(QLatin1String("awayAbbr")).toString()
                                               + QLatin1Char(' ') + game.value(QLatin1String("homeAbbr")).toString());
            if (id.isEmpty())
                return false;
            // The same teams meet on other days too; this meeting starts
            // within hours of the game's first step.
            const double begins = (game.value(QLatin1String("date")).toDouble() - double(start.toMSecsSinceEpoch())) / 60000.0;
            const double first = m_games.value(id).times.value(0);
            // 16 × 60 is the 960-minute window; a meeting further from the first step is treated
            // as another day's.
            const std::optional<Moment> moment = std::abs(begins - first) < 16 * 60 ? at(id, minutes) : std::nullopt;
            if (!moment)
                return false;
            const QJsonObject &item = moment->item;
            applyScores(game, "awayScore", game, "homeScore", item);
            if (item.contains(QLatin1String("d")))
                game.insert(QLatin1String("detail"), item.value(QLatin1String("d")));
            if (item.contains(QLatin1String("s")))
                game.insert(QLatin1String("state"), pageState(item));
            changed = true;
            return true;
        });
    });
    return changed;
}
