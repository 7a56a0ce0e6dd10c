/*
 * Builds the backend address of a league's team list, fetches it and reads it into TeamRefs. The
 * reader walks from the root to the first sports object, its first league and then its teams,
 * returning an empty list if any level is missing or malformed. It skips entries without a usable
 * id, fills fallbacks for the other fields and sorts by name.
 */
#include "TeamList.h"

#include "Config.h"
#include "Json.h"
#include "Network.h"
#include "ScoreboardReader.h"
#include "TextBounds.h"

#include <algorithm>

namespace orvanta {

namespace {

// The first element of a non-empty list of objects.
std::optional<QJsonObject> firstObjectOf(const QJsonValue &value)
{
    // A single non-object anywhere in the list rejects it whole, not just that item.
    const auto list = json::array(value);
    if (!list || list->isEmpty())
        return std::nullopt;
    for (const QJsonValue &item : *list) {
        if (!item.isObject())
            return std::nullopt;
    }
    return list->first().toObject();
}

} // namespace

QString teamsURL(Sport sport)
{
    return Config::backendBaseUrl() + QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath()
        + QStringLiteral("/teams?limit=1000");
}

QList<TeamRef> parseTeamList(const QByteArray &body, Sport sport)
{
    QList<TeamRef> teams;
    const auto root = json::parseObject(body);
    if (!root)
        return teams;
    const auto sportObject = firstObjectOf(root->value(QLatin1String("sports")));
    if (!sportObject)
        return teams;
    const auto league = firstObjectOf(sportObject->value(QLatin1String("leagues")));
    if (!league)
        return teams;
    const auto entries = json::array(league->value(QLatin1String("teams")));
    // One non-object entry drops every team, while an entry lacking a team object is skipped
    // alone.
    if (!entries || !std::all_of(entries->begin(), entries->end(), [](const QJsonValue &v) { return v.isObject(); }))
        return teams;

    for (const QJsonValue &entry : *entries) {
        const auto team = json::object(entry.toObject().value(QLatin1String("team")));
        if (!team)
            continue;
        // The id is what a favourite stores: an overlong one is damage.
        const auto id = json::string(team->value(QLatin1String("id")));
        if (!id || id->size() > kMaxIdLength)
            continue;
        TeamRef ref;
        ref.id = *id;
        // Missing names fall back from displayName to name to the abbreviation, which itself
        // defaults to "?".
        ref.abbr = json::string(team->value(QLatin1String("abbreviation"))).value_or(QStringLiteral("?"));
        ref.name = json::string(team->value(QLatin1String("displayName")))
                       .value_or(json::string(team->value(QLatin1String("name"))).value_or(ref.abbr));
        std::optional<QString> logo;
        // The logo comes from the first "logos" object's href, then a flat "logo" string, then an
        // address built from the league path and the lower-cased abbreviation.
        if (const auto first = firstObjectOf(team->value(QLatin1String("logos"))))
            logo = json::string(first->value(QLatin1String("href")));
        if (!logo)
            logo = json::string(team->value(QLatin1String("logo")));
        // The abbreviation is encoded: "?" or "/" must stay inside the file name.
        ref.logoURL = logo.value_or(Config::backendBaseUrl() + QStringLiteral("/img/i/teamlogos/") + logoLeaguePath(sport)
                                    + QStringLiteral("/500/") + encodeComponent(ref.abbr.toLower())
                                    + QStringLiteral(".png"));
        teams.append(ref);
    }
    // Compares UTF-16 code units, so "Zebras" sorts before "ants", and equal names keep document
    // order.
    std::stable_sort(teams.begin(), teams.end(), [](const TeamRef &a, const TeamRef &b) {
        return QStringView(a.name).compare(QStringView(b.name), Qt::CaseSensitive) < 0;
    });
    return teams;
}

QCoro::Task<QList<TeamRef>> fetchTeamList(Sport sport)
{
    const QUrl url = strictUrl(teamsURL(sport));
    if (!url.isValid())
        co_return QList<TeamRef>();
    // Only a transport failure short-cuts to empty; any body that arrives goes to the parser.
    const HttpResult result = co_await httpGet(url, {.maxBytes = ByteLimit::largeDocument});
    if (result.transportFailed)
        co_return QList<TeamRef>();
    co_return parseTeamList(result.body, sport);
}

} // namespace orvanta
