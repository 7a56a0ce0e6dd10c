/*
 * Turns a rankings JSON document into one poll's ordered list of teams. parseRankings scores every
 * poll with pollPreference, keeps the best one, and converts each of its ranks into a TeamRanking
 * whose name, logo and movement come from the local helpers. Missing text fields become empty
 * strings instead of dropping the entry; only a rank without a team object is skipped.
 */
#include "Rankings.h"

#include "Json.h"

namespace orvanta {

namespace {
QString text(const QJsonObject &object, QLatin1StringView key)
{
    // Any value that is not a JSON string gives "".
    return json::string(object.value(key)).value_or(QString());
}

// The short name when it is text, else the full name.
std::optional<QString> pollLabel(const QJsonObject &poll)
{
    if (auto shortName = json::string(poll.value(QLatin1String("shortName"))))
        return shortName;
    return json::string(poll.value(QLatin1String("name")));
}

// A number cut toward zero (clamped to the int range); anything else 0.
int rankNumber(const QJsonValue &value)
{
    return json::clampToInt(json::number(value).value_or(0.0));
}

QString teamName(const QJsonObject &team, const QString &abbr)
{
    // The nickname is preferred, then shortDisplayName, then name; when none is a string the
    // abbreviation stands in.
    for (const char *key : {"nickname", "shortDisplayName", "name"}) {
        if (auto name = json::string(team.value(QLatin1String(key))))
            return *name;
    }
    return abbr;
}

QString teamLogo(const QJsonObject &team)
{
    // A "logo" string wins; otherwise the "href" of the first "logos" element is used, and "" when
    // that is missing.
    if (auto logo = json::string(team.value(QLatin1String("logo"))))
        return *logo;
    const auto first = json::object(json::element(team.value(QLatin1String("logos")), 0));
    return json::string(json::member(first, QLatin1String("href"))).value_or(QString());
}

RankTrend trendOf(int current, int previous)
{
    // A previous rank of 0, which is also what a missing "previous" reads as, marks a team new to
    // the poll.
    if (previous == 0)
        return RankTrend::newEntry;
    // A lower number is a better rank, so moving from 8 to 5 is up.
    if (current < previous)
        return RankTrend::up;
    if (current > previous)
        return RankTrend::down;
    return RankTrend::same;
}
} // namespace

int pollPreference(const QJsonObject &poll)
{
    const QString type = text(poll, QLatin1String("type")).toLower();
    const QString label = pollLabel(poll).value_or(QString()).toLower();
    // The playoff test comes first, so a poll whose label holds both "playoff" and "ap" still
    // scores 0.
    if (type.contains(QLatin1String("cfp")) || label.contains(QLatin1String("playoff")))
        return 0;
    // Any label with the letters "ap" in a row counts as the AP poll.
    if (type == QLatin1String("ap") || label.contains(QLatin1String("ap")))
        return 1;
    if (type.contains(QLatin1String("coach")))
        return 2;
    return 3;
}

ParsedRankings parseRankings(const QByteArray &bytes)
{
    ParsedRankings result;
    const auto document = json::parseObject(bytes);
    if (!document)
        return result;
    const auto polls = json::objectList(document->value(QLatin1String("rankings")));
    if (!polls || polls->isEmpty())
        return result;

    // A later poll wins only with a strictly better preference.
    const QJsonObject *chosen = &polls->first();
    int chosenPreference = pollPreference(*chosen);
    // The loop starts at 1 because the first poll is already the initial choice; on equal
    // preference the earlier poll stays.
    for (qsizetype i = 1; i < polls->size(); ++i) {
        const int preference = pollPreference(polls->at(i));
        if (preference < chosenPreference) {
            chosen = &polls->at(i);
            chosenPreference = preference;
        }
    }

    // "Top 25" is used only when the chosen poll has neither a short nor a full name as text.
    result.pollName = pollLabel(*chosen).value_or(QStringLiteral("Top 25"));
    // A poll without a usable "ranks" array keeps its name and gives an empty team list.
    const QList<QJsonObject> ranks = json::objectList(chosen->value(QLatin1String("ranks"))).value_or(QList<QJsonObject>());
    for (const QJsonObject &entry : ranks) {
        const auto team = json::object(entry.value(QLatin1String("team")));
        if (!team)
            continue;
        TeamRanking ranking;
        ranking.id = text(*team, QLatin1String("id"));
        ranking.rank = rankNumber(entry.value(QLatin1String("current")));
        ranking.abbr = text(*team, QLatin1String("abbreviation"));
        ranking.name = teamName(*team, ranking.abbr);
        ranking.logoURL = teamLogo(*team);
        ranking.record = text(entry, QLatin1String("recordSummary"));
        ranking.trend = trendOf(ranking.rank, rankNumber(entry.value(QLatin1String("previous"))));
        result.teams.append(ranking);
    }
    return result;
}

} // namespace orvanta
