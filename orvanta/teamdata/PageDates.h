#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// Date texts of the team, player and crew pages. They live in their own
// namespace because the data core's strict timestamp reader shares the
// name parseISODate but not the behaviour: this one is tolerant (seconds
// and fractions optional, several zone forms) and says "no date" as an
// empty optional instead of a sentinel instant.
namespace orvanta::pagedates {

// The instant of an ISO 8601 date-time with a zone: seconds with an
// optional fraction and a zone of "Z" or "+hh:mm", or minutes only with a
// zone of "Z", "+hh:mm", "+hh" or "+hhmm". Date-only and zone-less texts
// give no date.
std::optional<QDateTime> parseISODate(const QString &text);

// The instant of `text` in the user's time zone, written with a Qt date
// format in the user's locale; "" when the text holds no date. Unlike
// Qt's own, "h" and "hh" give the 12-hour clock when the format has no
// AM/PM marker, which is what the pages' patterns mean.
QString formatISODate(const QString &text, const QString &format);

// "M/d": 9/7.
QString shortDate(const QString &text);
// "h:mm" on the 12-hour clock without a marker: 1:00 for 13:00.
QString shortTime(const QString &text);

} // namespace orvanta::pagedates
