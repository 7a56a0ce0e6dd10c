#pragma once

#include <QHashFunctions>
#include <QJsonObject>
#include <QString>

namespace orvanta {

class JsonDecoder;

// One team of a league's team list.
struct TeamRef
{
    QString id;
    QString abbr;
    QString name;
    QString logoURL;

    // Keys "id", "abbr", "name" and "logoURL", all four required.
    static TeamRef fromJson(const JsonDecoder &decoder);
    QJsonObject toJson() const;

    friend bool operator==(const TeamRef &, const TeamRef &) = default;
};

inline size_t qHash(const TeamRef &team, size_t seed = 0) noexcept
{
    return qHashMulti(seed, team.id, team.abbr, team.name, team.logoURL);
}

} // namespace orvanta
