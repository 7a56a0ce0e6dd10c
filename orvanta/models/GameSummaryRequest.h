#pragma once

#include "Network.h"
#include "Sport.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace orvanta {

// The upstream game summary of one event, sent identically by the live
// summary, the football statistics and the pregame fetches.
// An invalid URL when no address can be made.
QUrl gameSummaryUrl(Sport sport, const QString &eventId);

// One request for the summary, answered as it came. An unusable address
// counts as a transport failure.
QCoro::Task<HttpResult> fetchGameSummaryAnswer(Sport sport, QString eventId,
                                               std::chrono::milliseconds timeout = std::chrono::seconds(12));

// The answer's top-level object; absent when the transfer failed or the
// body is not a JSON object. The HTTP status is not looked at: an error
// page that is a JSON object is read like any other summary. A summary
// is large: call this off the UI thread.
std::optional<QJsonObject> summaryObject(const HttpResult &answer);

} // namespace orvanta
