#pragma once

#include "Sport.h"

#include <QHashFunctions>
#include <QString>

namespace orvanta {

struct GameCoach;

// Which coach page to open: the backend league code ("wc" for the World
// Cup), the coach's key on the coach path and the name the opener knows.
struct CoachTarget
{
    QString league;
    QString key;
    QString name;

    // "league/key": the page's identity; two targets that differ only in
    // name share it but are not equal.
    QString id() const { return league + QLatin1Char('/') + key; }

    // The head coach of a game of `sport`, as the game detail sheet opens it.
    static CoachTarget fromGameCoach(Sport sport, const GameCoach &coach);

    friend bool operator==(const CoachTarget &, const CoachTarget &) = default;
};

inline size_t qHash(const CoachTarget &target, size_t seed = 0) noexcept
{
    return qHashMulti(seed, target.league, target.key, target.name);
}

} // namespace orvanta
