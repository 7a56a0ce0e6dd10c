/*
 * Reads the backend's recap of one game from JSON and fetches it over HTTP. fetchGameRecap builds
 * the path with gameRecapPath, resolves it against the backend address, sends a GET that skips the
 * local cache and passes the body to parseGameRecap. An invalid address, a transport failure or an
 * unusable body each give an empty optional. Parsing is lenient part by part: a malformed team
 * object, line or stats list is left out while the other parts still count, and only a recap with
 * nothing in it is dropped.
 */
#include "GameRecap.h"

#include "Config.h"
#include "Json.h"
#include "Network.h"

#include <algorithm>

namespace orvanta {

namespace {

// A list whose elements are all strings; one other element empties it.
QStringList stringLine(const QJsonValue &value)
{
    QStringList line;
    const auto list = json::array(value);
    if (!list)
        return line;
    for (const QJsonValue &item : *list) {
        // One non-string element empties the whole line; skipping only that element would shift
        // the later periods into the wrong columns.
        if (!item.isString())
            return {};
        line.append(item.toString());
    }
    return line;
}

} // namespace

QString jsonString(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    if (value.isString())
        return value.toString();
    // Numbers and booleans become text, so a score of 3 gives "3", 2.5 gives "2.5" and true gives
    // "1". Null, objects and arrays give an empty string.
    if (const auto number = json::number(value, json::Bools::AsNumbers))
        return json::numberToText(*number);
    return {};
}

std::optional<GameRecap> parseGameRecap(const QByteArray &body)
{
    const auto root = json::parseObject(body);
    // A top-level "error" key rejects the body whatever its value, even when recap fields sit
    // beside it.
    if (!root || root->contains(QLatin1String("error")))
        return std::nullopt;
    const auto away = json::object(root->value(QLatin1String("away")));
    const auto home = json::object(root->value(QLatin1String("home")));

    GameRecap recap;
    if (away) {
        recap.awayScore = jsonString(*away, QLatin1StringView("score"));
        recap.awayLine = stringLine(away->value(QLatin1String("line")));
    }
    if (home) {
        recap.homeScore = jsonString(*home, QLatin1StringView("score"));
        recap.homeLine = stringLine(home->value(QLatin1String("line")));
    }
    const auto stats = json::array(root->value(QLatin1String("stats")));
    // One non-object entry discards every stat rather than just that entry.
    if (stats && std::all_of(stats->begin(), stats->end(), [](const QJsonValue &v) { return v.isObject(); })) {
        for (const QJsonValue &item : *stats) {
            const QJsonObject stat = item.toObject();
            RecapStat entry{jsonString(stat, QLatin1StringView("label")), jsonString(stat, QLatin1StringView("away")),
                            jsonString(stat, QLatin1StringView("home"))};
            // A stat needs a label and at least one side's value; {"label":"Shots","away":7} is
            // kept with an empty home value.
            if (!entry.label.isEmpty() && (!entry.away.isEmpty() || !entry.home.isEmpty()))
                recap.stats.append(entry);
        }
    }
    // isEmpty checks all five fields, so a recap holding only a score is still returned.
    if (recap.isEmpty())
        return std::nullopt;
    return recap;
}

QString gameRecapPath(Sport sport, const QString &gameID)
{
    return QStringLiteral("/v1/game/") + sport.rawValue() + QLatin1Char('/') + encodePathSegment(gameID);
}

QCoro::Task<std::optional<GameRecap>> fetchGameRecap(Sport sport, QString gameID)
{
    const QUrl url = strictUrl(Config::backendAddress(gameRecapPath(sport, gameID)));
    if (!url.isValid())
        co_return std::nullopt;
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::IgnoreLocalCache});
    // Only transport failures stop here. An HTTP error status still reaches the parser, which
    // rejects a body that is not an object or that carries "error".
    if (result.transportFailed)
        co_return std::nullopt;
    co_return parseGameRecap(result.body);
}

} // namespace orvanta
