/*
 * Turns a player's game-log categories into table columns and formats each logged game's values
 * for them. A fixed category table maps title fragments to preferred columns and to the header
 * keys that can fill them. logColumns tries that table first, then baseball pitching or batting
 * lists, then the first four headers. orderedLogGroups drops fumble and column-less groups, builds
 * groups from the table for kickers, punters and the main offensive positions when none are left,
 * and moves the position's own categories to the front. Each column is an index: a header position
 * plus the group's `from`, which logCellValue later checks against each game's values.
 */
#include "GameLog.h"

#include "Clock.h"
#include "DarkTheme.h"

#include <QStringList>

#include <algorithm>

namespace orvanta::playerpage {

namespace {

// A column of the category table: its label, the header keys that can fill it in order of
// preference, and whether two keys are shown together.
struct TableColumn
{
    const char *label;
    QStringList keys;
    // When set, `keys` holds two entries, read as made and then attempted.
    bool pair = false;
};

// A category: any of its title fragments selects it, and its columns are listed in display order.
struct TableEntry
{
    QStringList aliases;
    QList<TableColumn> columns;
};

// A column whose label is also its only key.
TableColumn col(const char *label)
{
    return {label, {QString::fromLatin1(label)}, false};
}

// Built on first call. Because logColumns takes the first entry with a matching fragment, order
// matters: a title "FUMBLE RETURNS" matches FUMBLE, which comes before RETURN.
const QList<TableEntry> &categoryTable()
{
    static const QList<TableEntry> table{
        {{"PASSING"},
         {{"C/ATT", {"CMP", "ATT"}, true}, col("YDS"), col("AVG"), col("TD"), col("INT"), {"SACK", {"SACK", "SACKS"}},
          col("LNG"), {"RTG", {"RTG", "QBR"}}}},
        {{"RUSHING"}, {col("CAR"), col("YDS"), col("AVG"), col("TD"), col("LNG")}},
        {{"RECEIVING"}, {col("REC"), col("TGTS"), col("YDS"), col("AVG"), col("TD"), col("LNG")}},
        {{"DEFENS", "TACKL"}, {col("TOT"), col("SOLO"), {"SACK", {"SACK", "SACKS"}}, col("TFL"), col("PD")}},
        {{"INTERCEPT"}, {col("INT"), col("YDS"), col("TD"), col("LNG")}},
        {{"FUMBLE"}, {col("FUM"), col("LOST"), col("REC"), col("TD")}},
        {{"KICK RETURN", "PUNT RETURN", "RETURN"}, {col("RET"), col("YDS"), col("AVG"), col("LNG"), col("TD")}},
        {{"KICKING"}, {col("FG"), col("PCT"), col("LNG"), col("XP"), col("PTS")}},
        {{"PUNTING"}, {col("PUNTS"), col("YDS"), col("AVG"), col("IN20"), col("LNG")}},
        {{"SCORING"}, {col("TD"), col("FG"), col("XP"), col("PTS")}},
    };
    return table;
}

// Cap on football table columns; the baseball lists carry their own caps.
constexpr int kMaxTableColumns = 6;

// Categories the position sees first, in rank order. For other positions the list is empty, which
// leaves the log's order untouched.
QStringList preferredOrder(const QString &position)
{
    if (position == u"QB")
        return {"PASSING", "RUSHING"};
    if (position == u"RB" || position == u"FB" || position == u"HB")
        return {"RUSHING", "RECEIVING"};
    if (position == u"WR" || position == u"TE")
        return {"RECEIVING", "RUSHING"};
    return {};
}

// Category titles to build when the log keeps none: kickers and punters get their own, and other
// positions reuse preferredOrder.
QStringList fallbackTitles(const QString &position)
{
    if (position == u"K" || position == u"PK")
        return {"KICKING"};
    if (position == u"P")
        return {"PUNTING"};
    return preferredOrder(position);
}

QStringList upper(const QList<QString> &texts)
{
    QStringList out;
    out.reserve(texts.size());
    for (const QString &text : texts)
        out.append(text.toUpper());
    return out;
}

} // namespace

QList<LogColumn> logColumns(const PlayerLogGroup &group)
{
    if (!group.headers || group.headers->isEmpty())
        return {};
    // Headers and title are upper-cased so that keys and fragments match regardless of case.
    const QStringList keys = upper(*group.headers);
    const QString title = group.title.value_or(QString()).toUpper();
    // `from` is where this group's values start within each game's `cols`.
    const qint64 from = group.from;

    // Only the first entry whose fragment appears in the title is tried; see the break below.
    for (const TableEntry &entry : categoryTable()) {
        if (std::none_of(entry.aliases.begin(), entry.aliases.end(),
                         [&](const QString &alias) { return title.contains(alias); }))
            continue;
        QList<LogColumn> columns;
        for (const TableColumn &column : entry.columns) {
            // The cap counts only columns that were found. PASSING lists eight, so LNG and RTG
            // appear only when earlier ones are missing.
            if (columns.size() >= kMaxTableColumns)
                break;
            // A pair is added only when both keys are present: CMP at 0 and ATT at 1 with `from`
            // 10 give C/ATT as pair(10, 11).
            if (column.pair) {
                const qsizetype made = keys.indexOf(column.keys.at(0));
                const qsizetype attempted = keys.indexOf(column.keys.at(1));
                if (made >= 0 && attempted >= 0)
                    columns.append({QString::fromLatin1(column.label), LogCell::pair(offsetIndex(from, made), offsetIndex(from, attempted))});
                continue;
            }
            // The first key present wins, so SACK is used over SACKS and RTG over QBR.
            for (const QString &key : column.keys) {
                const qsizetype at = keys.indexOf(key);
                if (at >= 0) {
                    columns.append({QString::fromLatin1(column.label), LogCell::one(offsetIndex(from, at))});
                    break;
                }
            }
        }
        if (!columns.isEmpty())
            return columns;
        // A matched category that finds none of its keys ends the table search and goes on to the
        // lists below, not to later entries.
        break;
    }

    // Baseball: pitching or batting, in key order.
    struct BaseballList
    {
        QStringList keys;
        int max;
    };
    std::optional<BaseballList> list;
    // IP marks a pitching line and AB a batting one; pitching is checked first.
    if (keys.contains(u"IP"))
        list = BaseballList{{"IP", "H", "R", "ER", "SO", "K", "BB", "HR", "PC"}, 6};
    else if (keys.contains(u"AB"))
        list = BaseballList{{"AB", "R", "H", "RBI", "HR", "BB", "SO", "K", "AVG"}, 5};
    if (list) {
        QList<LogColumn> columns;
        QList<qsizetype> used;
        for (const QString &key : list->keys) {
            if (columns.size() >= list->max)
                break;
            const qsizetype at = keys.indexOf(key);
            if (at < 0 || used.contains(at))
                continue;
            used.append(at);
            // Strikeouts are labelled K whether the log calls them SO or K.
            columns.append({key == u"SO" ? QStringLiteral("K") : key, LogCell::one(offsetIndex(from, at))});
        }
        if (!columns.isEmpty())
            return columns;
    }

    // Last resort: the first four headers with their own labels and case, or fewer if there are
    // fewer headers.
    QList<LogColumn> columns;
    for (qsizetype i = 0; i < std::min<qsizetype>(4, group.headers->size()); ++i)
        columns.append({group.headers->at(i), LogCell::one(offsetIndex(from, i))});
    return columns;
}

// The title is matched by substring. With order {RUSHING, RECEIVING}, "Receiving Stats" ranks 1
// and an unmatched title ranks 2, so unmatched titles sort last.
int logGroupRank(const std::optional<QString> &title, const QStringList &order)
{
    const QString upperTitle = title.value_or(QString()).toUpper();
    for (qsizetype i = 0; i < order.size(); ++i) {
        if (upperTitle.contains(order.at(i)))
            return int(i);
    }
    return int(order.size());
}

// Unlike logColumns, a title must equal a fragment exactly. Headers are every key of the entry's
// columns with repeats dropped: PASSING gives the eleven keys CMP through QBR, with `from` 0 and
// `to` 11.
QList<PlayerLogGroup> fallbackLogGroups(const QString &position)
{
    QList<PlayerLogGroup> groups;
    for (const QString &title : fallbackTitles(position.toUpper())) {
        for (const TableEntry &entry : categoryTable()) {
            if (!entry.aliases.contains(title))
                continue;
            QList<QString> headers;
            for (const TableColumn &column : entry.columns) {
                for (const QString &key : column.keys) {
                    if (!headers.contains(key))
                        headers.append(key);
                }
            }
            PlayerLogGroup group;
            group.title = title;
            group.from = 0;
            group.to = headers.size();
            group.headers = std::move(headers);
            groups.append(std::move(group));
            break;
        }
    }
    return groups;
}

QList<PlayerLogGroup> orderedLogGroups(const QList<PlayerLogGroup> &groups, const std::optional<QString> &position)
{
    QList<PlayerLogGroup> kept;
    for (const PlayerLogGroup &group : groups) {
        // Fumble groups are dropped by title, and groups for which no column can be built are
        // dropped too.
        if (!group.title.value_or(QString()).toUpper().contains(u"FUMBLE") && !logColumns(group).isEmpty())
            kept.append(group);
    }
    const QString pos = position.value_or(QString()).toUpper();
    // The fallback is used only when nothing was kept and a position is known; otherwise `kept` is
    // returned, even when it is empty.
    if (kept.isEmpty() && !pos.isEmpty()) {
        QList<PlayerLogGroup> fallback = fallbackLogGroups(pos);
        if (!fallback.isEmpty())
            return fallback;
    }
    const QStringList order = preferredOrder(pos);
    if (order.isEmpty())
        return kept;
    // stable_sort keeps the log's order among groups of equal rank.
    std::stable_sort(kept.begin(), kept.end(), [&](const PlayerLogGroup &a, const PlayerLogGroup &b) {
        return logGroupRank(a.title, order) < logGroupRank(b.title, order);
    });
    return kept;
}

qint64 offsetIndex(qint64 from, qint64 k)
{
    qint64 sum = 0;
    // The builtin returns true on overflow; the -1 returned then fails logCellValue's `index < 0`
    // check.
    if (__builtin_add_overflow(from, k, &sum))
        return -1;
    return sum;
}

std::optional<QString> logCellValue(qint64 index, const PlayerLogGame &game)
{
    // Indexes come from the document: one outside the list reads nothing.
    if (!game.cols || index < 0 || index >= game.cols->size())
        return std::nullopt;
    const QString &value = game.cols->at(index);
    // An empty value counts as missing, so it is shown as a dash.
    if (value.isEmpty())
        return std::nullopt;
    return value;
}

QString logCellText(const LogCell &cell, const PlayerLogGame &game)
{
    const QString dash = QStringLiteral("\u2013");
    if (cell.kind == LogCell::Kind::one)
        return logCellValue(cell.first, game).value_or(dash);
    const auto made = logCellValue(cell.first, game);
    const auto attempted = logCellValue(cell.second, game);
    // One missing side shows as 0, so made "7" with no attempted gives "7/0"; only when both are
    // missing is a dash shown.
    if (!made && !attempted)
        return dash;
    return made.value_or(QStringLiteral("0")) + QLatin1Char('/') + attempted.value_or(QStringLiteral("0"));
}

QColor resultColor(const std::optional<QString> &result)
{
    // Judged by the first letter: W green, L red, anything else (ties, empty) a faint white.
    const QString text = result.value_or(QString()).toUpper();
    if (text.startsWith(u'W'))
        return DarkTheme::srgb(0.2, 0.9, 0.35);
    if (text.startsWith(u'L'))
        return DarkTheme::srgb(1.0, 0.35, 0.32);
    return DarkTheme::white(0.35);
}

std::optional<qint64> logSeason(const PlayerLogGame &game)
{
    if (game.season)
        return game.season;
    const QString date = game.date.value_or(QString());
    // A date needs at least ten characters: the year comes from the first four and the month from
    // the two after the separator. Month 3 of year Y counts in Y − 1, and month 9 counts in Y.
    if (date.size() <= 9)
        return std::nullopt;
    bool yearOk = false;
    bool monthOk = false;
    const int year = date.left(4).toInt(&yearOk, 10);
    const int month = date.mid(5, 2).toInt(&monthOk, 10);
    if (!yearOk || !monthOk || year < 1 || month < 1 || month > 12)
        return std::nullopt;
    return month >= 8 ? year : year - 1;
}

int seasonYear(const QDateTime &moment)
{
    const QDate date = Clock::toLocal(moment).date();
    // Same boundary as logSeason: August onwards belongs to this year's season.
    return date.month() > 7 ? date.year() : date.year() - 1;
}

QHash<QString, PlayerLogGame> gamesByID(const QList<PlayerLogGame> &games)
{
    QHash<QString, PlayerLogGame> byID;
    for (const PlayerLogGame &game : games) {
        // When an id repeats, the first game is kept and later ones are ignored.
        if (!byID.contains(game.id))
            byID.insert(game.id, game);
    }
    return byID;
}

} // namespace orvanta::playerpage
