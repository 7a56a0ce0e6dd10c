#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvanta::json {

// Readers for hand-walked documents. A value of another kind than the
// one asked for counts as absent; nothing here throws.

// Parses any JSON text, including a bare scalar or null at the top.
// Unreadable bytes give an undefined value.
QJsonValue parse(const QByteArray &bytes);
// The top-level object of a document, or absent.
std::optional<QJsonObject> parseObject(const QByteArray &bytes);
// Called with the size of every text parseObject reads, on the thread that
// reads it (tests: how often and where large documents are parsed). Null
// turns it off.
using ParseWatch = void (*)(qsizetype bytes);
void setParseWatchForTesting(ParseWatch watch);

std::optional<QJsonObject> object(const QJsonValue &value);
std::optional<QJsonArray> array(const QJsonValue &value);
// A list whose every element is an object (an empty list counts).
std::optional<QJsonArray> objectArray(const QJsonValue &value);
// The same list as its objects.
std::optional<QList<QJsonObject>> objectList(const QJsonValue &value);
// The object's member, an undefined value when the object is absent.
QJsonValue member(const std::optional<QJsonObject> &object, QLatin1StringView key);
// The member object; an empty object when the member is absent or no object.
QJsonObject objectAt(const QJsonObject &object, QLatin1StringView key);
// The member string, empty or not.
std::optional<QString> textAt(const QJsonObject &object, QLatin1StringView key);
// Element `index` of a list value; undefined when the value is no list or too short.
QJsonValue element(const QJsonValue &list, qsizetype index);

// A JSON string, empty or not.
std::optional<QString> string(const QJsonValue &value);
// A JSON string that is not empty.
std::optional<QString> nonEmptyString(const QJsonValue &value);

enum class Bools { Rejected, AsNumbers };

// A JSON number; with Bools::AsNumbers true and false read as 1 and 0.
std::optional<double> number(const QJsonValue &value, Bools bools = Bools::Rejected);
// A JSON number's integer part (cut toward zero). Non-finite numbers and
// numbers outside the int range are absent, never undefined behaviour.
std::optional<int> truncatedInt(const QJsonValue &value, Bools bools = Bools::Rejected);
// A number that is a whole number exactly (3.0 yes, 3.5 no).
std::optional<int> exactInt(const QJsonValue &value, Bools bools = Bools::Rejected);
// The same over the 64-bit range the documents' whole numbers use; integers
// past 2^53 keep every digit.
std::optional<qint64> truncatedInt64(const QJsonValue &value, Bools bools = Bools::Rejected);
std::optional<qint64> exactInt64(const QJsonValue &value, Bools bools = Bools::Rejected);

// Strict numeric texts: no blanks, no other characters.
// "[+-]?digits", absent on overflow of int.
std::optional<int> intText(QStringView text);
std::optional<qint64> int64Text(QStringView text);
// "[+-]?digits[.digits][e[+-]digits]" or "[+-]?.digits...", finite.
std::optional<double> numberText(QStringView text);

// A number as text the way a JSON writer shows it: 3 -> "3", 2.5 -> "2.5".
QString numberToText(double value);

// Rounds half away from zero and clamps to the int range; NaN gives 0.
int roundToInt(double value);
// Clamps to the int range before converting; NaN gives 0.
int clampToInt(double value);

} // namespace orvanta::json
