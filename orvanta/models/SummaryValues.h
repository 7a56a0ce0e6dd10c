#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace orvanta {

// Readers shared by everything that walks the upstream game summary.
// Like the json:: readers, a value of another kind counts as absent.

// A string unchanged; a whole number as integer text ("12", never "12.0");
// any other number as its shortest round-tripping text ("12.5").
std::optional<QString> valueText(const QJsonValue &value);
// valueText, with an absent value read as "".
QString textOf(const QJsonValue &value);

// The list's objects; empty unless the value is a list of objects only.
QList<QJsonObject> recordArray(const QJsonValue &value);
// The list's strings; empty unless the value is a list of strings only.
QStringList stringArray(const QJsonValue &value);
// The value when it is an object, else an empty object.
QJsonObject objectOf(const QJsonValue &value);

// A betting line as shown: "EVEN", a signed text, or a number's integer
// part with "+" in front when positive.
QString oddsText(const QJsonValue &value);

// A JSON number that is a whole number within the 64-bit range.
std::optional<qint64> wholeNumber(const QJsonValue &value);

// Strips spaces and tabs at both ends (not other white space).
QString trimBlanks(QStringView text);
// Splits at `separator`, drops empty pieces, trims each piece of spaces and tabs.
QStringList splitTrimmed(const QString &text, QChar separator);

} // namespace orvanta
