#pragma once

#include "Sport.h"
#include "TeamTarget.h"

#include <QHashFunctions>
#include <QString>

namespace orvanta {

// Which player page to open; built through make() so that the id always
// follows the sport and player id.
struct PlayerTarget
{
    QString id;
    Sport sport;
    QString playerID;
    QString name;

    static PlayerTarget make(Sport sport, const QString &playerID, const QString &name);

    friend bool operator==(const PlayerTarget &, const PlayerTarget &) = default;
};

inline size_t qHash(const PlayerTarget &target, size_t seed = 0) noexcept
{
    return qHashMulti(seed, target.id, target.sport.rawValue(), target.playerID, target.name);
}

} // namespace orvanta
