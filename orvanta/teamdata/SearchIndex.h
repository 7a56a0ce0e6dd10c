#pragma once

#include "JsonDecoder.h"

#include <QList>
#include <QString>

#include <optional>

namespace orvanta {

// The league and id parts of an index key "league:id". The key is cut at
// every colon and empty pieces are dropped: the league is the first piece,
// the id the last; no piece gives "" for both.
struct IndexKeyParts
{
    QString league;
    QString id;
};
IndexKeyParts splitIndexKey(const QString &key);

struct IndexTeam
{
    QString k;
    std::optional<QString> a;        // abbreviation
    QString n;                       // display name
    std::optional<QString> s;        // further name text
    std::optional<QString> l;        // logo address

    QString logoURL() const;
    QString league() const { return splitIndexKey(k).league; }
    QString teamID() const { return splitIndexKey(k).id; }

    static IndexTeam fromJson(const JsonDecoder &d);
};

struct IndexPlayer
{
    QString k;
    QString n;                       // name
    std::optional<QString> t;        // team abbreviation
    std::optional<QString> p;        // position
    std::optional<QString> l;        // headshot address

    QString headshotURL() const;
    QString league() const { return splitIndexKey(k).league; }
    QString playerID() const { return splitIndexKey(k).id; }

    static IndexPlayer fromJson(const JsonDecoder &d);
};

struct IndexCoach
{
    QString k;
    QString n;                       // name
    std::optional<QString> t;        // team, short text
    std::optional<QString> r;        // second descriptor

    QString league() const { return splitIndexKey(k).league; }
    QString key() const { return splitIndexKey(k).id; }

    static IndexCoach fromJson(const JsonDecoder &d);
};

struct IndexCrew
{
    QString k;
    QString n;                       // crew name
    std::optional<qint64> g;         // games worked
    std::optional<double> f;         // flags per game

    QString league() const { return splitIndexKey(k).league; }
    QString slug() const { return splitIndexKey(k).id; }

    static IndexCrew fromJson(const JsonDecoder &d);
};

// The backend's search index document.
struct SearchIndex
{
    std::optional<QString> built;
    std::optional<QList<IndexTeam>> teams;
    std::optional<QList<IndexPlayer>> players;
    std::optional<QList<IndexCrew>> crews;
    std::optional<QList<IndexCoach>> coaches;

    static SearchIndex fromJson(const JsonDecoder &d);
};

} // namespace orvanta
