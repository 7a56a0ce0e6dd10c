#pragma once

#include "JsonDecoder.h"

#include <QByteArray>
#include <QString>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace orvanta {

// The backend's error: an answer with status 400 or more, or an address
// that cannot be formed.
class V1Error : public std::exception
{
public:
    enum class Kind { Server, BadURL };

    static V1Error server(QString message, int status);
    static V1Error badURL();

    Kind kind() const { return m_kind; }
    QString message() const { return m_message; }
    int status() const { return m_status; }
    bool isNotFound() const { return m_kind == Kind::Server && m_status == 404; }
    // The message for a server error (the status is not added), "Bad request" otherwise.
    QString description() const;
    const char *what() const noexcept override { return m_what.constData(); }

private:
    V1Error(Kind kind, QString message, int status);

    Kind m_kind;
    QString m_message;
    int m_status;
    QByteArray m_what;
};

namespace V1Client {

// Sends GET backend + "/v1" + path and returns the body of an answer
// below 400. Throws V1Error, TransportError for a transport failure, or
// DecodeError for a compressed body that cannot be decoded.
QCoro::Task<QByteArray> getBody(QString path, bool reload, double timeoutSeconds);

// Drops the disk cache's copy of the document at `path`: a body its reader
// refused is not revalidated and served again.
void forgetDocument(const QString &path);

// The body decoded as the declared record T; a mismatch throws DecodeError.
template<typename T>
QCoro::Task<T> get(QString path, bool reload, double timeoutSeconds)
{
    const QByteArray body = co_await getBody(path, reload, timeoutSeconds);
    try {
        co_return decodeDocument<T>(body);
    } catch (const DecodeError &) {
        forgetDocument(path);
        throw;
    }
}

// As get, but a JSON null body is "no record".
template<typename T>
QCoro::Task<std::optional<T>> getOptional(QString path, bool reload, double timeoutSeconds)
{
    const QByteArray body = co_await getBody(path, reload, timeoutSeconds);
    try {
        co_return decodeOptionalDocument<T>(body);
    } catch (const DecodeError &) {
        forgetDocument(path);
        throw;
    }
}

} // namespace V1Client
} // namespace orvanta
