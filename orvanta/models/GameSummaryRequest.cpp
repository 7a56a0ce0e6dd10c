#include "GameSummaryRequest.h"

#include "Config.h"
#include "Json.h"
#include "Network.h"

#include <chrono>

namespace orvanta {

QUrl gameSummaryUrl(Sport sport, const QString &eventId)
{
    // The id is encoded so that a stray "&" or "#" cannot change the query.
    return strictUrl(Config::backendBaseUrl() + QStringLiteral("/api/up/apis/site/v2/sports/")
                     + sport.upstreamPath() + QStringLiteral("/summary?event=") + encodeComponent(eventId));
}

QCoro::Task<std::optional<QJsonObject>> fetchGameSummary(Sport sport, QString eventId)
{
    const QUrl url = gameSummaryUrl(sport, eventId);
    if (!url.isValid())
        co_return std::nullopt;
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
    if (result.transportFailed)
        co_return std::nullopt;
    co_return json::parseObject(result.body);
}

} // namespace orvanta
