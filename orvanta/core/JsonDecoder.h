#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include <concepts>
#include <optional>
#include <stdexcept>

namespace orvanta {

// A declared record that does not match its document. The message names
// the key path ("games[2].score: expected a string").
class DecodeError : public std::runtime_error
{
public:
    explicit DecodeError(const QString &message);
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A key as the decoder takes it: d.required<QString>("id"_k).
constexpr QLatin1StringView operator""_k(const char *key, size_t size)
{
    return QLatin1StringView(key, qsizetype(size));
}

class JsonDecoder;

// A declared record reads itself with `static T fromJson(const JsonDecoder &)`.
template<typename T>
concept JsonRecord = requires(const JsonDecoder &decoder) {
    { T::fromJson(decoder) } -> std::same_as<T>;
};

template<typename T>
struct JsonValueDecoder;

// Strict reading of one JSON object: a required member missing or null,
// or any member of the wrong type, fails the whole document.
class JsonDecoder
{
public:
    JsonDecoder(QJsonObject object, QString path);

    bool contains(QLatin1StringView key) const;
    // Missing or null reads as absent.
    bool isAbsent(QLatin1StringView key) const;

    template<typename T>
    T required(QLatin1StringView key) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined())
            fail(key, QStringLiteral("required key is missing"));
        if (value.isNull())
            fail(key, QStringLiteral("required value is null"));
        return JsonValueDecoder<T>::decode(value, childPath(key));
    }

    // Missing or null gives absent; a present value of the wrong type fails.
    template<typename T>
    std::optional<T> optional(QLatin1StringView key) const
    {
        const QJsonValue value = m_object.value(key);
        if (value.isUndefined() || value.isNull())
            return std::nullopt;
        return JsonValueDecoder<T>::decode(value, childPath(key));
    }

    // A text of at most `maxLength` UTF-16 units; a longer one fails the
    // document like a value of the wrong type.
    QString requiredText(QLatin1StringView key, qsizetype maxLength) const;
    std::optional<QString> optionalText(QLatin1StringView key, qsizetype maxLength) const;

    template<typename T>
    T optional(QLatin1StringView key, T fallback) const
    {
        auto value = optional<T>(key);
        return value ? std::move(*value) : std::move(fallback);
    }

    const QJsonObject &object() const { return m_object; }
    const QString &path() const { return m_path; }

    [[noreturn]] void fail(QLatin1StringView key, const QString &what) const;
    [[noreturn]] static void failAt(const QString &path, const QString &what);

private:
    QString childPath(QLatin1StringView key) const;

    QJsonObject m_object;
    QString m_path;
};

template<>
struct JsonValueDecoder<QString>
{
    static QString decode(const QJsonValue &value, const QString &path);
};

template<>
struct JsonValueDecoder<bool>
{
    static bool decode(const QJsonValue &value, const QString &path);
};

// Whole numbers: a JSON number without a fraction (12.5 fails).
template<>
struct JsonValueDecoder<int>
{
    static int decode(const QJsonValue &value, const QString &path);
};

template<>
struct JsonValueDecoder<qint64>
{
    static qint64 decode(const QJsonValue &value, const QString &path);
};

template<>
struct JsonValueDecoder<double>
{
    static double decode(const QJsonValue &value, const QString &path);
};

template<>
struct JsonValueDecoder<QJsonValue>
{
    static QJsonValue decode(const QJsonValue &value, const QString &) { return value; }
};

template<JsonRecord T>
struct JsonValueDecoder<T>
{
    static T decode(const QJsonValue &value, const QString &path)
    {
        if (!value.isObject())
            JsonDecoder::failAt(path, QStringLiteral("expected an object"));
        return T::fromJson(JsonDecoder(value.toObject(), path));
    }
};

template<typename T>
struct JsonValueDecoder<QList<T>>
{
    static QList<T> decode(const QJsonValue &value, const QString &path)
    {
        if (!value.isArray())
            JsonDecoder::failAt(path, QStringLiteral("expected a list"));
        const QJsonArray items = value.toArray();
        QList<T> result;
        result.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            const QString itemPath = path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']');
            if (items.at(i).isNull())
                JsonDecoder::failAt(itemPath, QStringLiteral("value is null"));
            result.append(JsonValueDecoder<T>::decode(items.at(i), itemPath));
        }
        return result;
    }
};

// A list whose elements may be null.
template<typename T>
struct JsonValueDecoder<QList<std::optional<T>>>
{
    static QList<std::optional<T>> decode(const QJsonValue &value, const QString &path)
    {
        if (!value.isArray())
            JsonDecoder::failAt(path, QStringLiteral("expected a list"));
        const QJsonArray items = value.toArray();
        QList<std::optional<T>> result;
        result.reserve(items.size());
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).isNull()) {
                result.append(std::nullopt);
                continue;
            }
            result.append(JsonValueDecoder<T>::decode(
                items.at(i), path + QLatin1Char('[') + QString::number(i) + QLatin1Char(']')));
        }
        return result;
    }
};

// Decodes a whole document as the declared record T.
template<typename T>
T decodeDocument(const QByteArray &bytes);

// A document that may be JSON null: null gives absent.
template<typename T>
std::optional<T> decodeOptionalDocument(const QByteArray &bytes);

namespace detail {
// Parses the body; throws DecodeError when it is not JSON.
QJsonValue parseForDecoding(const QByteArray &bytes);
} // namespace detail

template<typename T>
T decodeDocument(const QByteArray &bytes)
{
    const QJsonValue root = detail::parseForDecoding(bytes);
    if (root.isNull())
        JsonDecoder::failAt(QString(), QStringLiteral("value is null"));
    return JsonValueDecoder<T>::decode(root, QString());
}

template<typename T>
std::optional<T> decodeOptionalDocument(const QByteArray &bytes)
{
    const QJsonValue root = detail::parseForDecoding(bytes);
    if (root.isNull())
        return std::nullopt;
    return JsonValueDecoder<T>::decode(root, QString());
}

} // namespace orvanta
