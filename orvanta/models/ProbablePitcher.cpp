/*
 * Builds a team's probable starting pitcher from one summary entry, then fills gaps in his numbers
 * from a separate season-statistics request. parseProbablePitcher gathers every statistics list
 * the entry or its athlete may carry into one map of lower-cased keys, reads ERA, strikeouts, WHIP
 * and record from it, and falls back to the entry's comma-separated summary text. withSeasonStats
 * runs afterwards: it asks fetchSeasonStats for the "pitching" category, which downloads the
 * athlete's stats document and hands it to parseSeasonStats. Only fields still empty are filled,
 * and any failure yields an empty map, so the pitcher comes back as parsed.
 */
#include "ProbablePitcher.h"

#include "Config.h"
#include "Json.h"
#include "Network.h"
#include "SummaryValues.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <chrono>

namespace orvanta {

namespace {

QString textMember(const QJsonObject &object, QLatin1StringView key)
{
    return textOf(object.value(key));
}

// Takes the first grapheme cluster so that a letter built from several code points stays whole;
// when the finder reports no boundary past 0, as for an empty word, left(1) is used, which gives
// "" for an empty word.
QString firstCharacter(const QString &word)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    const qsizetype end = finder.toNextBoundary();
    return end > 0 ? word.left(end) : word.left(1);
}

// Keeps the initial of the first word and the whole last word, dropping any middle words: "Sam Lee
// Ortiz" gives "S. Ortiz".
QString shortNameOf(const QString &name)
{
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    // A name made only of spaces splits into no words and is returned unchanged.
    if (words.isEmpty())
        return name;
    if (words.size() == 1)
        return words.first();
    return firstCharacter(words.first()) + QStringLiteral(". ") + words.last();
}

bool hasLetter(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isLetter(); });
}

// Every key here is written in lower case because both stat maps store lower-cased keys.
QStringList keys(std::initializer_list<const char *> names)
{
    QStringList list;
    for (const char *name : names)
        list.append(QLatin1String(name));
    return list;
}

} // namespace

// The order of keyList is the priority: with {"era", "earnedrunaverage"} a value under "era" wins
// even when both are present.
QString firstStatValue(const QStringList &keyList, const StatMap &stats)
{
    for (const QString &key : keyList) {
        const QString value = stats.value(key);
        if (!value.isEmpty())
            return value;
    }
    return QString();
}

// "-" is treated as missing, so a later key, or the caller's own fallback, can still supply a
// value.
QString firstSeasonStatValue(const QStringList &keyList, const StatMap &stats)
{
    for (const QString &key : keyList) {
        const QString value = stats.value(key);
        if (!value.isEmpty() && value != QLatin1String("-"))
            return value;
    }
    return QString();
}

// The name comes from athlete.displayName, then entry.displayName; with neither the entry is
// dropped, so the caller treats it as naming nobody.
std::optional<ProbablePitcher> parseProbablePitcher(const QJsonObject &entry)
{
    const QJsonObject athlete = objectOf(entry.value(QLatin1String("athlete")));
    ProbablePitcher pitcher;
    pitcher.name = textMember(athlete, QLatin1String("displayName"));
    if (pitcher.name.isEmpty())
        pitcher.name = textMember(entry, QLatin1String("displayName"));
    if (pitcher.name.isEmpty())
        return std::nullopt;
    pitcher.shortName = textMember(athlete, QLatin1String("shortName"));
    if (pitcher.shortName.isEmpty())
        pitcher.shortName = shortNameOf(pitcher.name);
    pitcher.athleteID = textMember(athlete, QLatin1String("id"));
    if (pitcher.athleteID.isEmpty())
        pitcher.athleteID = textMember(entry, QLatin1String("playerId"));
    // The headshot may be an object carrying "href" or a plain string on the athlete; both forms
    // are tried.
    pitcher.headshot = textMember(objectOf(athlete.value(QLatin1String("headshot"))), QLatin1String("href"));
    if (pitcher.headshot.isEmpty())
        pitcher.headshot = textMember(athlete, QLatin1String("headshot"));

    // Because the first statistic to claim a key keeps it, the order of this list is the priority:
    // entry lists, then athlete lists, then nested group lists, then the splits categories.
    QList<QList<QJsonObject>> lists{
        recordArray(entry.value(QLatin1String("statistics"))),
        recordArray(entry.value(QLatin1String("stats"))),
        recordArray(athlete.value(QLatin1String("statistics"))),
        recordArray(athlete.value(QLatin1String("stats"))),
    };
    // Statistics may be grouped, each group holding its own "stats" array, which is added after
    // the flat lists.
    for (const QJsonObject &group : recordArray(entry.value(QLatin1String("statistics"))))
        lists.append(recordArray(group.value(QLatin1String("stats"))));
    for (const QJsonObject &group : recordArray(athlete.value(QLatin1String("statistics"))))
        lists.append(recordArray(group.value(QLatin1String("stats"))));
    // In the upstream's summary the season line is an object:
    // {"splits": {"categories": [{"abbreviation": "W", "displayValue": "7"}, …]}}.
    for (const QJsonObject &owner : {entry, athlete}) {
        const QJsonObject splits = objectOf(objectOf(owner.value(QLatin1String("statistics"))).value(QLatin1String("splits")));
        lists.append(recordArray(splits.value(QLatin1String("categories"))));
    }

    // The first statistic to claim a key keeps it.
    StatMap stats;
    for (const QList<QJsonObject> &list : lists) {
        for (const QJsonObject &stat : list) {
            // The formatted displayValue is preferred over the raw value; a statistic with neither
            // is skipped, so it claims no key.
            QString value = textMember(stat, QLatin1String("displayValue"));
            if (value.isEmpty())
                value = textMember(stat, QLatin1String("value"));
            if (value.isEmpty())
                continue;
            // One statistic is stored under each of its labels, so {name: "earnedRunAverage",
            // abbreviation: "ERA", displayValue: "3.12"} answers both "earnedrunaverage" and "era"
            // with "3.12".
            for (const char *field : {"name", "abbreviation", "shortDisplayName", "displayName"}) {
                const QString key = textMember(stat, QLatin1String(field)).toLower();
                if (!key.isEmpty() && !stats.contains(key))
                    stats.insert(key, value);
            }
        }
    }

    pitcher.era = firstStatValue(keys({"era", "earnedrunaverage"}), stats);
    pitcher.strikeouts = firstStatValue(keys({"strikeouts", "so", "k"}), stats);
    pitcher.whip = firstStatValue(keys({"whip"}), stats);
    const QString wins = firstStatValue(keys({"wins", "w"}), stats);
    const QString losses = firstStatValue(keys({"losses", "l"}), stats);
    // Wins "7" and losses "4" make "7-4"; if either is missing, a ready-made record statistic is
    // used, then the entry's own "record" text.
    if (!wins.isEmpty() && !losses.isEmpty())
        pitcher.record = wins + u'-' + losses;
    else
        pitcher.record = firstStatValue(keys({"record", "wins-losses", "w-l"}), stats);
    if (pitcher.record.isEmpty())
        pitcher.record = textMember(entry, QLatin1String("record"));

    QString summary = textMember(entry, QLatin1String("summary"));
    if (summary.isEmpty())
        summary = textMember(athlete, QLatin1String("summary"));
    // For a summary such as "7-4, 3.12 ERA", "7-4" has a dash and no letters, so it becomes the
    // record if none was found, and "3.12 ERA" has "ERA" removed and is trimmed to "3.12".
    for (const QString &part : splitTrimmed(summary, u',')) {
        if (pitcher.record.isEmpty() && part.contains(u'-') && !hasLetter(part))
            pitcher.record = part;
        if (pitcher.era.isEmpty() && part.toUpper().contains(QLatin1String("ERA"))) {
            QString era = part;
            era.remove(QLatin1String("ERA"));
            era.remove(QLatin1String("era"));
            pitcher.era = trimBlanks(era);
        }
    }
    return pitcher;
}

qint64 seasonYear(const QJsonObject &row)
{
    const QJsonValue year = objectOf(row.value(QLatin1String("season"))).value(QLatin1String("year"));
    // The year may come as a JSON number or as numeric text; a row with neither scores 0 and so
    // loses to any row with a readable year.
    if (const auto whole = wholeNumber(year))
        return *whole;
    if (year.isString())
        return json::int64Text(year.toString()).value_or(0);
    return 0;
}

StatMap parseSeasonStats(const QByteArray &body, const QString &category)
{
    const auto root = json::parseObject(body);
    if (!root)
        return {};
    const QList<QJsonObject> categories = recordArray(root->value(QLatin1String("categories")));
    if (categories.isEmpty())
        return {};
    // Documents name their categories "career-pitching" as well as "pitching".
    const QString wanted = category.toLower();
    const QString suffixed = QLatin1Char('-') + wanted;
    const auto named = [&](auto matches) {
        return std::find_if(categories.begin(), categories.end(), [&](const QJsonObject &candidate) {
            return matches(textMember(candidate, QLatin1String("name")).toLower());
        });
    };
    // The category is matched by exact name first, then by a "-pitching"-style suffix.
    auto found = named([&](const QString &name) { return name == wanted; });
    if (found == categories.end())
        found = named([&](const QString &name) { return name.endsWith(suffixed); });
    // With no matching name the first category is used rather than giving up.
    const QJsonObject *cat = found != categories.end() ? &*found : &categories.first();
    const QList<QJsonObject> rows = recordArray(cat->value(QLatin1String("statistics")));
    if (rows.isEmpty())
        return {};
    // The row with the highest season year wins; ties keep the earlier row, so with no readable
    // years the first row is used.
    const QJsonObject *best = &rows.first();
    qint64 bestYear = seasonYear(*best);
    for (const QJsonObject &row : rows) {
        const qint64 year = seasonYear(row);
        if (year > bestYear) {
            best = &row;
            bestYear = year;
        }
    }
    const QStringList stats = stringArray(best->value(QLatin1String("stats")));
    if (stats.isEmpty())
        return {};

    StatMap map;
    const QStringList names = stringArray(cat->value(QLatin1String("names")));
    // "names" and "labels" are read as arrays parallel to the stats and are used only when their
    // length matches; otherwise values could land under the wrong key.
    if (names.size() == stats.size()) {
        for (qsizetype i = 0; i < names.size(); ++i) {
            if (!names[i].isEmpty())
                map.insert(names[i].toLower(), stats[i]);
        }
    }
    const QStringList labels = stringArray(cat->value(QLatin1String("labels")));
    if (labels.size() == stats.size()) {
        for (qsizetype i = 0; i < labels.size(); ++i) {
            const QString key = labels[i].toLower();
            // Labels only fill keys the names left free, so a label lower-cased to "era" adds
            // nothing when a name already gave "era".
            if (!key.isEmpty() && !map.contains(key))
                map.insert(key, stats[i]);
        }
    }
    return map;
}

QCoro::Task<StatMap> fetchSeasonStats(Sport sport, QString athleteID, QString category)
{
    if (athleteID.isEmpty())
        co_return StatMap();
    const QUrl url = strictUrl(Config::backendBaseUrl() + QStringLiteral("/api/upweb/apis/common/v3/sports/")
                               + sport.upstreamPath() + QStringLiteral("/athletes/") + encodePathSegment(athleteID)
                               + QStringLiteral("/stats"));
    if (!url.isValid())
        co_return StatMap();
    // The request waits at most 10 seconds and bypasses the local cache; only a transport failure
    // stops here, and any received body goes to the parser, which returns an empty map unless it
    // finds categories with stats.
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(10), CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
    if (result.transportFailed)
        co_return StatMap();
    co_return parseSeasonStats(result.body, category);
}

QCoro::Task<ProbablePitcher> withSeasonStats(ProbablePitcher pitcher, Sport sport)
{
    // Season figures never overwrite values taken from the summary; the record is built here only
    // from separate wins and losses.
    const StatMap season = co_await fetchSeasonStats(sport, pitcher.athleteID, QStringLiteral("pitching"));
    if (season.isEmpty())
        co_return pitcher;
    if (pitcher.era.isEmpty())
        pitcher.era = firstSeasonStatValue(keys({"era", "earned run average", "earnedrunaverage"}), season);
    if (pitcher.strikeouts.isEmpty())
        pitcher.strikeouts = firstSeasonStatValue(keys({"strikeouts", "so", "k"}), season);
    if (pitcher.whip.isEmpty())
        pitcher.whip = firstSeasonStatValue(keys({"whip", "walks and hits per inning pitched"}), season);
    if (pitcher.record.isEmpty()) {
        const QString wins = firstSeasonStatValue(keys({"wins", "w"}), season);
        const QString losses = firstSeasonStatValue(keys({"losses", "l"}), season);
        if (!wins.isEmpty() && !losses.isEmpty())
            pitcher.record = wins + u'-' + losses;
    }
    co_return pitcher;
}

} // namespace orvanta
