#pragma once

#include <QHashFunctions>
#include <QString>

namespace orvanta {

// One team of a league's team list.
struct TeamRef
{
    QString id;
    QString abbr;
    QString name;
    QString logoURL;

    friend bool operator==(const TeamRef &, const TeamRef &) = default;
};

inline size_t qHash(const TeamRef &team, size_t seed = 0) noexcept
{
    return qHashMulti(seed, team.id, team.abbr, team.name, team.logoURL);
}

} // namespace orvanta
