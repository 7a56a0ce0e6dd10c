#pragma once

#include "Sport.h"

#include <QHashFunctions>
#include <QString>

namespace orvanta {

// The identity of a team or player page: the backend league code ("wc"
// for the World Cup), ":", the id as given, nothing trimmed or escaped.
QString pageTargetID(Sport sport, const QString &id);

// Which team page to open. Two targets with the same id but different
// texts are different values; the page sheet is keyed by `id`.
struct TeamTarget
{
    QString id;
    Sport sport;
    QString teamID;
    QString abbr;
    QString logoURL;
    QString name;

    // A target whose id is derived from the sport and team id.
    static TeamTarget make(Sport sport, const QString &teamID, const QString &abbr, const QString &logoURL,
                           const QString &name);

    friend bool operator==(const TeamTarget &, const TeamTarget &) = default;
};

inline size_t qHash(const TeamTarget &target, size_t seed = 0) noexcept
{
    return qHashMulti(seed, target.id, target.sport.rawValue(), target.teamID, target.abbr, target.logoURL,
                      target.name);
}

} // namespace orvanta
