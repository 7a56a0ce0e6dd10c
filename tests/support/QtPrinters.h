/*
 * PrintTo overloads that gtest picks up when it prints the values of a failed expectation, so Qt
 * strings, bytes, URLs, instants and string lists show as text rather than as raw bytes.
 */
#pragma once
// Readable gtest output for Qt values; force-included into every test.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>
#include <ostream>

// Quoted so that an empty text or one padded with spaces is visible in the message; toStdString
// gives UTF-8.
inline void PrintTo(const QString &text, std::ostream *os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray &bytes, std::ostream *os) { *os << '"' << bytes.toStdString() << '"'; }
inline void PrintTo(const QUrl &url, std::ostream *os) { *os << url.toString().toStdString(); }
// ISODateWithMs keeps the milliseconds, so two instants less than a second apart still print
// differently.
inline void PrintTo(const QDateTime &instant, std::ostream *os)
{
    *os << instant.toString(Qt::ISODateWithMs).toStdString();
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
