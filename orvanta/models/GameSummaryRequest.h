#pragma once

#include "Sport.h"

#include <QJsonObject>
#include <QString>
#include <QUrl>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The upstream game summary of one event, sent identically by the live
// summary, the football statistics and the pregame fetches.
// An invalid URL when no address can be made.
QUrl gameSummaryUrl(Sport sport, const QString &eventId);

// The summary's top-level object; absent when the address is unusable,
// the transfer fails, or the body is not a JSON object. The HTTP status
// is not looked at: an error page that is a JSON object is read like any
// other summary.
QCoro::Task<std::optional<QJsonObject>> fetchGameSummary(Sport sport, QString eventId);

} // namespace orvanta
