/*
 * Builds the summary address for one event, sends a single GET for it, and turns the answer into
 * its top-level JSON object. gameSummaryUrl feeds fetchGameSummaryAnswer, and the caller then
 * hands the HttpResult to summaryObject.
 */
#include "GameSummaryRequest.h"

#include "Config.h"
#include "Json.h"

namespace orvanta {

QUrl gameSummaryUrl(Sport sport, const QString &eventId)
{
    // The id is encoded so that a stray "&" or "#" cannot change the query.
    return strictUrl(Config::backendBaseUrl() + QStringLiteral("/api/up/apis/site/v2/sports/")
                     + sport.upstreamPath() + QStringLiteral("/summary?event=") + encodeComponent(eventId));
}

QCoro::Task<HttpResult> fetchGameSummaryAnswer(Sport sport, QString eventId, std::chrono::milliseconds timeout)
{
    const QUrl url = gameSummaryUrl(sport, eventId);
    // An address that strictUrl rejects is reported as a transport failure, so summaryObject then
    // gives nothing and no request is sent.
    if (!url.isValid()) {
        HttpResult unusable;
        unusable.transportFailed = true;
        unusable.errorText = QStringLiteral("No address for the game summary");
        co_return unusable;
    }
    // The local cache is ignored on every call, and the body is capped by the largeDocument byte
    // limit.
    co_return co_await httpGet(url, {timeout, CachePolicy::IgnoreLocalCache, ByteLimit::largeDocument});
}

std::optional<QJsonObject> summaryObject(const HttpResult &answer)
{
    if (answer.transportFailed)
        return std::nullopt;
    return json::parseObject(answer.body);
}

} // namespace orvanta
