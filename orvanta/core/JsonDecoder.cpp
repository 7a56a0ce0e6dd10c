/*
 * Implements the strict decoder: each reader checks a value's kind and, on a mismatch, throws
 * DecodeError, whose message joins the key path to what was expected. JsonDecoder wraps one object
 * and its path. required and optional look up a member and pass it with its child path to the
 * JsonValueDecoder for the requested type, and a nested record gets its own decoder with the
 * longer path. detail::parseForDecoding is the entry point for whole documents and turns
 * unreadable bytes into the same exception.
 */
#include "JsonDecoder.h"

#include "Json.h"

#include <cmath>
#include <limits>

namespace orvanta {

DecodeError::DecodeError(const QString &message)
    : std::runtime_error(message.toStdString())
    , m_message(message)
{
}

JsonDecoder::JsonDecoder(QJsonObject object, QString path)
    : m_object(std::move(object))
    , m_path(std::move(path))
{
}

bool JsonDecoder::contains(QLatin1StringView key) const
{
    return m_object.contains(key);
}

bool JsonDecoder::isAbsent(QLatin1StringView key) const
{
    const QJsonValue value = m_object.value(key);
    // A key set to null counts as absent even though contains() is true for it.
    return value.isUndefined() || value.isNull();
}

QString JsonDecoder::requiredText(QLatin1StringView key, qsizetype maxLength) const
{
    QString text = required<QString>(key);
    // Length is counted in UTF-16 units, and exactly maxLength still passes.
    if (text.size() > maxLength)
        fail(key, QStringLiteral("longer than %1 characters").arg(maxLength));
    return text;
}

std::optional<QString> JsonDecoder::optionalText(QLatin1StringView key, qsizetype maxLength) const
{
    std::optional<QString> text = optional<QString>(key);
    // A missing or null value passes whatever the limit.
    if (text && text->size() > maxLength)
        fail(key, QStringLiteral("longer than %1 characters").arg(maxLength));
    return text;
}

QString JsonDecoder::childPath(QLatin1StringView key) const
{
    // At the top level the path is just the key, such as "score"; under "games[2]" it becomes
    // "games[2].score".
    return m_path.isEmpty() ? QString(key) : m_path + QLatin1Char('.') + key;
}

void JsonDecoder::fail(QLatin1StringView key, const QString &what) const
{
    failAt(childPath(key), what);
}

void JsonDecoder::failAt(const QString &path, const QString &what)
{
    // An empty path is reported as "document", giving messages like "document: value is null".
    const QString where = path.isEmpty() ? QStringLiteral("document") : path;
    throw DecodeError(where + QStringLiteral(": ") + what);
}

QString JsonValueDecoder<QString>::decode(const QJsonValue &value, const QString &path)
{
    if (!value.isString())
        JsonDecoder::failAt(path, QStringLiteral("expected a string"));
    return value.toString();
}

bool JsonValueDecoder<bool>::decode(const QJsonValue &value, const QString &path)
{
    if (!value.isBool())
        JsonDecoder::failAt(path, QStringLiteral("expected a boolean"));
    return value.toBool();
}

int JsonValueDecoder<int>::decode(const QJsonValue &value, const QString &path)
{
    // Uses the Rejected default, so booleans, 12.5 and values outside the int range all fail.
    const auto n = json::exactInt(value);
    if (!n)
        JsonDecoder::failAt(path, QStringLiteral("expected a whole number"));
    return *n;
}

qint64 JsonValueDecoder<qint64>::decode(const QJsonValue &value, const QString &path)
{
    // Whole numbers past 2^53 keep every digit through exactInt64's integer read.
    const auto n = json::exactInt64(value);
    if (!n)
        JsonDecoder::failAt(path, QStringLiteral("expected a whole number"));
    return *n;
}

double JsonValueDecoder<double>::decode(const QJsonValue &value, const QString &path)
{
    // Any JSON number is accepted, whole or not; booleans fail.
    if (!value.isDouble())
        JsonDecoder::failAt(path, QStringLiteral("expected a number"));
    return value.toDouble();
}

namespace detail {
QJsonValue parseForDecoding(const QByteArray &bytes)
{
    const QJsonValue root = json::parse(bytes);
    // Only unreadable bytes fail here. A document of JSON null is returned so that decodeDocument
    // can reject it and decodeOptionalDocument can read it as absent.
    if (root.isUndefined())
        throw DecodeError(QStringLiteral("document: not valid JSON"));
    return root;
}
} // namespace detail

} // namespace orvanta
