/*
 * Turns the box score in a game's summary into one player's line, with one LineGroup for each
 * statistics group he is listed in. From those lines it builds the live card's groups, a game log,
 * and a log with one game placed in front. The log keeps a single flat list of headers, and each
 * category is a slice of that list marked by from and to. Every game's cols runs along the same
 * list. logHeaders maps box score labels to log headers, and logValues cuts a split value to
 * match, so gameLog and withGame line values up the same way.
 */
#include "PlayerGames.h"

#include <QVariant>

#include <algorithm>

namespace playergames {

namespace {

// Ids and scores come as texts or as numbers.
QString text(const QJsonValue &value)
{
    // Anything else, such as null, an object or a missing key, gives an empty text, so a missing
    // id or score reads as empty.
    return value.isString() || value.isDouble() ? value.toVariant().toString() : QString();
}

// A box score and a game log name a few columns apart: the log has
// completions and attempts in columns of their own, and calls the longest
// gain LNG. Each box score label gives one or more log headers.
QStringList logHeaders(const QString &label)
{
    if (label == QLatin1String("C/ATT"))
        return {QStringLiteral("CMP"), QStringLiteral("ATT")};
    if (label == QLatin1String("LONG"))
        return {QStringLiteral("LNG")};
    return {label};
}

QStringList logValues(const QString &label, const QString &value)
{
    const qsizetype columns = logHeaders(label).size();
    // A single-header label keeps its value whole, even if the value holds a slash.
    if (columns == 1)
        return {value};
    // "18/27" under C/ATT gives CMP 18 and ATT 27. resize pads a short value with empty texts or
    // drops extra parts, so the result always has exactly as many entries as logHeaders gives,
    // which keeps the columns aligned.
    QStringList parts = value.split(QLatin1Char('/'));
    parts.resize(columns);
    return parts;
}

} // namespace

// A player listed in several groups, or on both sides, gets one entry per listing in box score
// order. The title is the key with its first letter raised, so "passing" gives "Passing".
QList<LineGroup> boxLine(const QJsonObject &summary, const QString &playerId)
{
    QList<LineGroup> line;
    const QJsonArray sides = summary.value(QLatin1String("boxscore")).toObject().value(QLatin1String("players")).toArray();
    for (const QJsonValue &side : sides) {
        for (const QJsonValue &value : side.toObject().value(QLatin1String("statistics")).toArray()) {
            const QJsonObject group = value.toObject();
            for (const QJsonValue &athlete : group.value(QLatin1String("athletes")).toArray()) {
                // Ids are compared as text, so a numeric id and the same digits as a string match.
                if (text(athlete.toObject().value(QLatin1String("athlete")).toObject().value(QLatin1String("id"))) != playerId)
                    continue;
                // Football and hockey name their groups, baseball gives their type.
                const QString key = group.contains(QLatin1String("name")) ? group.value(QLatin1String("name")).toString()
                                                                           : group.value(QLatin1String("type")).toString();
                line.append({key, key.left(1).toUpper() + key.mid(1), group.value(QLatin1String("labels")).toArray(),
                             athlete.toObject().value(QLatin1String("stats")).toArray()});
            }
        }
    }
    return line;
}

QJsonArray liveGroups(const QList<LineGroup> &line)
{
    QJsonArray groups;
    // Labels go out unchanged under headers and values under cols, one object per group.
    for (const LineGroup &group : line)
        groups.append(QJsonObject{{QStringLiteral("key"), group.key},
                                  {QStringLiteral("title"), group.title},
                                  {QStringLiteral("headers"), group.labels},
                                  {QStringLiteral("cols"), group.values}});
    return groups;
}

QJsonObject gameLog(const QList<LoggedGame> &games, const QString &teamId)
{
    // One log category per box score group he has a line in, in the order
    // they first come.
    struct Category
    {
        QString key;
        QString title;
        QJsonArray labels;
        int from = 0;
        int columns = 0;
    };
    QList<Category> categories;
    QStringList headers;
    // Categories follow first appearance across all games. A key seen again is skipped even if its
    // labels differ. For example, passing labels C/ATT, YDS and LONG give headers CMP, ATT, YDS
    // and LNG, with from 0 and columns 4, and a rushing group after it starts at 4.
    for (const LoggedGame &logged : games) {
        for (const LineGroup &group : logged.line) {
            if (std::any_of(categories.cbegin(), categories.cend(), [&](const Category &c) { return c.key == group.key; }))
                continue;
            Category category{group.key, group.title, group.labels, int(headers.size()), 0};
            for (const QJsonValue &label : group.labels)
                headers += logHeaders(label.toString());
            category.columns = int(headers.size()) - category.from;
            categories.append(category);
        }
    }

    QJsonArray groups;
    // "to" is exclusive: from 0 with 4 columns gives to 4, which matches headers.mid.
    for (const Category &category : categories)
        groups.append(QJsonObject{{QStringLiteral("title"), category.title},
                                  {QStringLiteral("headers"), QJsonArray::fromStringList(headers.mid(category.from, category.columns))},
                                  {QStringLiteral("from"), category.from},
                                  {QStringLiteral("to"), category.from + category.columns}});

    QJsonArray entries;
    for (const LoggedGame &logged : games) {
        const QJsonObject &game = logged.game;
        const QJsonObject away = game.value(QLatin1String("away")).toObject();
        const QJsonObject home = game.value(QLatin1String("home")).toObject();
        // Only the home id decides the side. A teamId that matches neither team is treated as
        // away, with "@" and the home team as opponent.
        const bool atHome = text(home.value(QLatin1String("id"))) == teamId;
        const QJsonObject own = atHome ? home : away, opponent = atHome ? away : home;
        QStringList cols;
        for (const Category &category : categories) {
            const auto group = std::find_if(logged.line.cbegin(), logged.line.cend(),
                                            [&](const LineGroup &g) { return g.key == category.key; });
            // A game without this category gets one empty text per column, so every entry's cols
            // is as long as headers.
            if (group == logged.line.cend()) {
                cols += QStringList(category.columns, QString());
                continue;
            }
            // Values are read by position under the labels of the category's first occurrence.
            for (qsizetype i = 0; i < category.labels.size(); ++i)
                cols += logValues(category.labels.at(i).toString(), text(group->values.at(i)));
        }
        QJsonObject entry{{QStringLiteral("id"), text(game.value(QLatin1String("id")))},
                          {QStringLiteral("atVs"), atHome ? QStringLiteral("vs") : QStringLiteral("@")},
                          {QStringLiteral("opp"), opponent.value(QLatin1String("abbr"))},
                          {QStringLiteral("oppLogo"), opponent.value(QLatin1String("logo"))},
                          {QStringLiteral("cols"), QJsonArray::fromStringList(cols)}};
        // These keys are copied only when present, so an absent key stays absent rather than
        // becoming null.
        for (const char *key : {"date", "week", "result"}) {
            if (game.contains(QLatin1String(key)))
                entry.insert(QLatin1String(key), game.value(QLatin1String(key)));
        }
        // "24-17", his team's score first.
        if (own.contains(QLatin1String("score")) && opponent.contains(QLatin1String("score")))
            entry.insert(QLatin1String("score"),
                         text(own.value(QLatin1String("score"))) + QLatin1Char('-') + text(opponent.value(QLatin1String("score"))));
        entries.append(entry);
    }
    // Games keep the order of `games`.
    return {{QStringLiteral("headers"), QJsonArray::fromStringList(headers)},
            {QStringLiteral("groups"), groups},
            {QStringLiteral("games"), entries}};
}

// log and game are taken by value and returned changed; the caller's objects are left as they
// were.
QJsonObject withGame(QJsonObject log, QJsonObject game, const QList<LineGroup> &line)
{
    // The log's header of each of his values.
    const auto valuesOf = [](const LineGroup &group) {
        // Pairs come out in label order, so C/ATT "18/27" gives (CMP, 18) then (ATT, 27).
        QList<QPair<QString, QString>> values;
        for (qsizetype i = 0; i < group.labels.size(); ++i) {
            const QString label = group.labels.at(i).toString();
            const QStringList headers = logHeaders(label), parts = logValues(label, text(group.values.at(i)));
            for (qsizetype k = 0; k < headers.size(); ++k)
                values.append({headers.at(k), parts.at(k)});
        }
        return values;
    };
    const QJsonArray headers = log.value(QLatin1String("headers")).toArray();
    QStringList cols(headers.size(), QString());
    // For each header index in range, the first group in the list with a pair under that header
    // fills the cell. A cell already filled is never overwritten, so earlier categories and
    // earlier groups win. The min keeps a range that runs past the headers inside them.
    const auto fill = [&](qsizetype from, qsizetype count, const QList<const LineGroup *> &groups) {
        for (qsizetype i = from; i < std::min(from + count, headers.size()); ++i) {
            for (const LineGroup *group : groups) {
                const auto values = valuesOf(*group);
                const auto found = std::find_if(values.cbegin(), values.cend(),
                                                [&](const auto &v) { return v.first == headers.at(i).toString(); });
                if (found != values.cend() && cols[i].isEmpty())
                    cols[i] = found->second;
            }
        }
    };
    QList<const LineGroup *> all;
    for (const LineGroup &group : line)
        all.append(&group);
    // A category is filled from the groups whose title equals its own, ignoring case, or from
    // every group when none match.
    for (const QJsonValue &value : log.value(QLatin1String("groups")).toArray()) {
        const QJsonObject category = value.toObject();
        QList<const LineGroup *> named;
        for (const LineGroup *group : all) {
            if (group->title.compare(category.value(QLatin1String("title")).toString(), Qt::CaseInsensitive) == 0)
                named.append(group);
        }
        fill(category.value(QLatin1String("from")).toInt(), category.value(QLatin1String("headers")).toArray().size(),
             named.isEmpty() ? all : named);
    }
    // A last pass over the whole header list fills any cell still empty from any group that has
    // that header.
    fill(0, headers.size(), all);
    game.insert(QLatin1String("cols"), QJsonArray::fromStringList(cols));

    // The new game comes first, followed by the other entries in their old order; an entry with
    // the same id is dropped, so the id appears once.
    QJsonArray games{game};
    for (const QJsonValue &other : log.value(QLatin1String("games")).toArray()) {
        if (text(other.toObject().value(QLatin1String("id"))) != text(game.value(QLatin1String("id"))))
            games.append(other);
    }
    log.insert(QLatin1String("games"), games);
    return log;
}

} // namespace playergames
