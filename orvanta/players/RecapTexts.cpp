/*
 * Derives what the recap panel draws from the page, the schedule game and the log row: both sides'
 * labels and logos, a colour for the result, period labels, which score row is dimmed, and the log
 * figures the table does not already show. Each function reads only its arguments.
 */
#include "RecapTexts.h"

#include "Config.h"
#include "DarkTheme.h"

#include <QSet>

#include <algorithm>

namespace orvanta::playerpage {

namespace {

QString sideLogo(const TeamGameSide &side)
{
    // Uses the side's own logo when set, else the remote one, passed through
    // Config::completeBackendAddress.
    return Config::completeBackendAddress(side.logo ? side.logo : side.logoRemote);
}

// A plain decimal whole number; anything else (blanks included) is 0.
qint64 wholeNumber(const QString &text)
{
    // The sign is split off so only the digits are checked. At most 18 digits keeps the value
    // inside qint64. "-" alone or "+5" gives 0.
    const QStringView digits = text.startsWith(u'-') ? QStringView(text).mid(1) : QStringView(text);
    if (digits.isEmpty() || digits.size() > 18
        || !std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return 0;
    const qint64 value = digits.toLongLong();
    return text.startsWith(u'-') ? -value : value;
}

} // namespace

RecapSides recapSides(const PlayerPage &page, const std::optional<TeamGame> &scheduleGame, const PlayerLogGame &game)
{
    if (scheduleGame) {
        return {scheduleGame->away.abbr.value_or(QString()), sideLogo(scheduleGame->away),
                scheduleGame->home.abbr.value_or(QString()), sideLogo(scheduleGame->home)};
    }
    // Without a schedule game, the club's side comes from the player's team, and is empty when the
    // player has none.
    const QString clubAbbr = page.player.team ? page.player.team->abbr : QString();
    const QString clubLogo = page.player.team ? page.player.team->logoURL() : QString();
    const QString oppAbbr = game.opp.value_or(QString());
    const QString oppLogo = game.oppLogoURL();
    // An "@" row puts the club away; any other value, blank included, puts the club at home.
    if (game.atVs == u"@")
        return {clubAbbr, clubLogo, oppAbbr, oppLogo};
    return {oppAbbr, oppLogo, clubAbbr, clubLogo};
}

QColor recapResultColor(const std::optional<QString> &result)
{
    const QString text = result.value_or(QString()).toUpper();
    // Only the first letter counts, in either case: "w 24-17" is green, while a tie or a blank
    // gets the faint white.
    if (text.startsWith(u'W'))
        return DarkTheme::srgb(0.2, 0.9, 0.35);
    if (text.startsWith(u'L'))
        return DarkTheme::srgb(1.0, 0.35, 0.32);
    return DarkTheme::white(0.14);
}

int regularPeriods(const QString &league)
{
    // Each league's own count, so a basketball fourth quarter is not "OT".
    static const QHash<QString, int> periods{
        {"nfl", 4}, {"cfb", 4}, {"nba", 4}, {"ncaaw", 4},
        {"ncaam", 2}, {"mls", 2}, {"soccer", 2}, {"wc", 2},
        {"nhl", 3},
        {"mlb", 9}, {"cbase", 9},
    };
    // Leagues not listed get 3.
    return periods.value(league, 3);
}

QString periodLabel(const QString &league, qsizetype index)
{
    // Example for "nba" (4 periods): index 3 gives "4", index 4 gives "OT" and index 5 gives
    // "2OT".
    const qsizetype regular = regularPeriods(league);
    if (index < regular)
        return QString::number(index + 1);
    if (index == regular)
        return QStringLiteral("OT");
    return QString::number(index - regular + 1) + QStringLiteral("OT");
}

RecapDimming recapDimming(const GameRecap &recap)
{
    const qint64 away = wholeNumber(recap.awayScore);
    const qint64 home = wholeNumber(recap.homeScore);
    // On a tie, home >= away dims the away row only. A score of "12" against "x" compares 12 with
    // 0.
    return {home >= away, home < away};
}

QList<StatTileGroup> gameStatGroups(const PlayerLogGame &game, const QList<PlayerLogGroup> &groups,
                                    const QList<LogColumn> &columns, const QStringList &headers)
{
    // A row without values leaves the limit at 0, so no range yields a pair and no groups come
    // back.
    const QList<QString> values = game.cols.value_or(QList<QString>());
    // Header indexes the table already shows, both halves of a pair cell included, are kept out of
    // the tiles.
    QSet<qint64> shown;
    for (const LogColumn &column : columns) {
        shown.insert(column.cell.first);
        if (column.cell.kind == LogCell::Kind::pair)
            shown.insert(column.cell.second);
    }

    struct Range
    {
        QString title;
        qint64 from;
        qint64 to;
    };
    QList<Range> ranges;
    // Without categories, one untitled range spans all headers.
    if (groups.isEmpty()) {
        ranges.append({QString(), 0, headers.size()});
    } else {
        for (const PlayerLogGroup &group : groups) {
            // A negative start becomes 0, and an end before the start becomes the start, which
            // gives an empty range.
            const qint64 from = std::max<qint64>(group.from, 0);
            ranges.append({group.title.value_or(QString()).toUpper(), from, std::max(group.to, from)});
        }
    }

    // Example: 6 headers and 4 values give a limit of 4, so a category from 2 to 10 reads indexes
    // 2 and 3.
    const qint64 limit = std::min<qint64>(headers.size(), values.size());
    QList<StatTileGroup> result;
    for (const Range &range : std::as_const(ranges)) {
        // An untitled category is shown as "HIS LINE".
        StatTileGroup group{range.title.isEmpty() ? QStringLiteral("HIS LINE") : range.title, {}};
        // Indexes past the values never count, so a huge range ends early.
        for (qint64 i = range.from; i < std::min(range.to, limit); ++i) {
            if (shown.contains(i))
                continue;
            const QString label = headers.at(i).toUpper();
            const QString &value = values.at(i);
            // Blank labels, blank values and the hyphen and en-dash placeholders are skipped.
            if (label.isEmpty() || value.isEmpty() || value == u"-" || value == u"\u2013")
                continue;
            group.pairs.append({label, value});
        }
        if (!group.pairs.isEmpty())
            result.append(group);
    }
    return result;
}

} // namespace orvanta::playerpage
