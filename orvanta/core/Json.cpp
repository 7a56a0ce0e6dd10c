/*
 * Implements the lenient JSON readers: each checks a value's kind and returns an empty optional,
 * an undefined value or an empty object instead of throwing. parse and parseObject turn bytes into
 * values, and parseObject reports each input size to an optional test hook first. The numeric
 * readers build on number() and then check range or exactness; the 64-bit ones read QJsonValue's
 * integer form directly so large integers keep their precision. The text parsers accept only
 * strict numeric syntax, and the converters at the end turn doubles into text or clamped ints.
 */
#include "Json.h"

#include <QJsonDocument>
#include <QJsonParseError>
#include <QLocale>

#include <atomic>
#include <cmath>
#include <limits>

namespace orvanta::json {

namespace {
// Atomic so a test can set the hook on one thread while other threads parse; readers load it with
// relaxed ordering.
std::atomic<ParseWatch> parseWatch{nullptr};
} // namespace

void setParseWatchForTesting(ParseWatch watch)
{
    parseWatch.store(watch);
}

QJsonValue parse(const QByteArray &bytes)
{
    // QJsonDocument only takes an object or an array at the top; wrapping
    // the text in a list reads scalars and null too. A leading byte-order
    // mark, which QJsonDocument skips, would sit inside the list: drop it.
    const QByteArrayView text = bytes.startsWith("\xEF\xBB\xBF") ? QByteArrayView(bytes).sliced(3) : QByteArrayView(bytes);
    QByteArray wrapped;
    wrapped.reserve(text.size() + 2);
    // For example, "42" becomes "[42]", which parses as a one-element array whose element is
    // returned.
    wrapped.append('[').append(text).append(']');
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(wrapped, &error);
    if (error.error != QJsonParseError::NoError || !document.isArray())
        return QJsonValue(QJsonValue::Undefined);
    const QJsonArray list = document.array();
    // Text such as "1,2" becomes "[1,2]", which parses but holds two values, and empty text
    // becomes "[]"; both give undefined.
    if (list.size() != 1)
        return QJsonValue(QJsonValue::Undefined);
    return list.first();
}

std::optional<QJsonObject> parseObject(const QByteArray &bytes)
{
    // The hook runs before parsing, so unreadable bodies are counted too.
    if (const ParseWatch watch = parseWatch.load(std::memory_order_relaxed))
        watch(bytes.size());
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return document.object();
}

std::optional<QJsonObject> object(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return value.toObject();
}

std::optional<QJsonArray> array(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    return value.toArray();
}

std::optional<QJsonArray> objectArray(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    QJsonArray list = value.toArray();
    for (const QJsonValue &item : list) {
        if (!item.isObject())
            return std::nullopt;
    }
    return list;
}

std::optional<QList<QJsonObject>> objectList(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray list = value.toArray();
    QList<QJsonObject> objects;
    objects.reserve(list.size());
    for (const QJsonValue &item : list) {
        if (!item.isObject())
            return std::nullopt;
        objects.append(item.toObject());
    }
    return objects;
}

QJsonObject objectAt(const QJsonObject &object, QLatin1StringView key)
{
    const QJsonValue value = object.value(key);
    return value.isObject() ? value.toObject() : QJsonObject();
}

std::optional<QString> textAt(const QJsonObject &object, QLatin1StringView key)
{
    return string(object.value(key));
}

QJsonValue member(const std::optional<QJsonObject> &object, QLatin1StringView key)
{
    if (!object)
        return QJsonValue(QJsonValue::Undefined);
    return object->value(key);
}

QJsonValue element(const QJsonValue &list, qsizetype index)
{
    // A negative index gives undefined instead of reaching QJsonArray::at.
    if (!list.isArray() || index < 0)
        return QJsonValue(QJsonValue::Undefined);
    const QJsonArray items = list.toArray();
    if (index >= items.size())
        return QJsonValue(QJsonValue::Undefined);
    return items.at(index);
}

std::optional<QString> string(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    return value.toString();
}

std::optional<QString> nonEmptyString(const QJsonValue &value)
{
    if (!value.isString())
        return std::nullopt;
    QString text = value.toString();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<double> number(const QJsonValue &value, Bools bools)
{
    if (value.isDouble())
        return value.toDouble();
    if (bools == Bools::AsNumbers && value.isBool())
        return value.toBool() ? 1.0 : 0.0;
    return std::nullopt;
}

namespace {
bool fitsInt(double value)
{
    // The ±1 offsets make INT_MIN and INT_MAX themselves pass while 2147483648.0 fails. NaN and
    // infinities fail through isfinite.
    return std::isfinite(value)
        && value > static_cast<double>(std::numeric_limits<int>::min()) - 1.0
        && value < static_cast<double>(std::numeric_limits<int>::max()) + 1.0;
}
} // namespace

std::optional<int> truncatedInt(const QJsonValue &value, Bools bools)
{
    const auto n = number(value, bools);
    if (!n)
        return std::nullopt;
    // Truncating before the range check lets 2147483647.9 pass as 2147483647; -3.7 gives -3.
    const double cut = std::trunc(*n);
    if (!fitsInt(cut))
        return std::nullopt;
    return static_cast<int>(cut);
}

std::optional<int> exactInt(const QJsonValue &value, Bools bools)
{
    const auto n = number(value, bools);
    if (!n || std::trunc(*n) != *n || !fitsInt(*n))
        return std::nullopt;
    return static_cast<int>(*n);
}

namespace {
// The value's exact integer when it holds one: QJsonValue keeps integer
// literals as 64-bit integers, which a trip through double would round.
std::optional<qint64> integral(const QJsonValue &value)
{
    // QJsonValue::toInteger returns its default unless the value is a whole number that fits
    // qint64. Two different defaults agree only when the real integer came back, so a single
    // default value cannot be mistaken for a result.
    const qint64 a = value.toInteger(1);
    if (a != value.toInteger(2))
        return std::nullopt;
    return a;
}

// 2^63 is the first double past the qint64 range.
bool fitsInt64(double value)
{
    // The lower bound is inclusive because -2^63 is itself a qint64; the upper bound is exclusive.
    return std::isfinite(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}
} // namespace

std::optional<qint64> truncatedInt64(const QJsonValue &value, Bools bools)
{
    if (value.isDouble()) {
        // Whole values are read exactly. Fractional or out-of-range doubles fall through to
        // truncation via double, and booleans are not doubles, so they go to number().
        if (const auto exact = integral(value))
            return exact;
    }
    const auto n = number(value, bools);
    if (!n)
        return std::nullopt;
    const double cut = std::trunc(*n);
    if (!fitsInt64(cut))
        return std::nullopt;
    return static_cast<qint64>(cut);
}

std::optional<qint64> exactInt64(const QJsonValue &value, Bools bools)
{
    // A fractional or out-of-range double gives absent here. number() accepts a non-double only as
    // a boolean under AsNumbers, so the cast below only ever sees 0.0 or 1.0.
    if (value.isDouble())
        return integral(value);
    const auto n = number(value, bools);
    if (!n)
        return std::nullopt;
    return static_cast<qint64>(*n);
}

std::optional<qint64> int64Text(QStringView text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    // A lone sign or empty text has no digits and is rejected.
    if (i == text.size())
        return std::nullopt;
    // Accumulate as a negative number so that the minimum fits.
    qint64 result = 0;
    constexpr qint64 lowest = std::numeric_limits<qint64>::min();
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c - u'0';
        // Checks that result * 10 - digit stays at or above the minimum, using C++ division that
        // truncates toward zero. With result -922337203685477580, digit 8 passes and reaches
        // exactly the minimum, while digit 9 gives a bound of -922337203685477579 and is rejected.
        if (result < (lowest + digit) / 10)
            return std::nullopt;
        result = result * 10 - digit;
    }
    if (!negative) {
        // "9223372036854775808" accumulates to the minimum, which has no positive counterpart, so
        // it fails; "-9223372036854775808" is kept.
        if (result == lowest)
            return std::nullopt;
        result = -result;
    }
    return result;
}

std::optional<int> intText(QStringView text)
{
    const auto value = int64Text(text);
    // For example, "2147483648" parses as a 64-bit value but is rejected here.
    if (!value || *value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(*value);
}

std::optional<double> numberText(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    // Advances the shared index over a digit run and returns how many digits it passed.
    const auto digits = [&] {
        const qsizetype start = i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9')
            ++i;
        return i - start;
    };
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype mantissaDigits = digits();
    if (i < n && text[i] == u'.') {
        ++i;
        mantissaDigits += digits();
    }
    // At least one digit is needed before or after the point, so "." and "-" fail while ".5"
    // passes the syntax check.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        // An exponent needs digits after its optional sign, so "1e" and "1e+" fail.
        if (digits() == 0)
            return std::nullopt;
    }
    // Anything left over, such as a blank or "1.5x", rejects the text.
    if (i != n)
        return std::nullopt;
    bool ok = false;
    const double value = text.toString().toDouble(&ok);
    // Text like "1e999" passes the syntax check but overflows; the ok flag or the finiteness check
    // rejects it.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

QString numberToText(double value)
{
    // Whole values below 1e15 print as integers, so 3.0 gives "3" rather than an exponent form.
    // Everything else uses the shortest form that reads back to the same double.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

int clampToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // Clamping first avoids converting an out-of-range double to int, which is undefined
    // behaviour; infinities clamp to the nearest bound.
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

int roundToInt(double value)
{
    if (std::isnan(value))
        return 0;
    // std::round rounds halves away from zero, so 2.5 gives 3 and -2.5 gives -3, before clamping.
    return clampToInt(std::round(value));
}

} // namespace orvanta::json
