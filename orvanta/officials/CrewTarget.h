#pragma once

#include "Sport.h"

#include <QHashFunctions>
#include <QString>

namespace orvanta {

struct CrewChief;

// Which officiating crew page to open: the backend league code, the crew's
// key (its chief's slug) and the chief's name as the opener knows it.
struct CrewTarget
{
    QString league;
    QString slug;
    QString name;

    // "league/slug": the page's identity.
    QString id() const { return league + QLatin1Char('/') + slug; }

    // The crew of a game of `sport`, as the game detail sheet opens it.
    static CrewTarget fromChief(Sport sport, const CrewChief &chief);

    friend bool operator==(const CrewTarget &, const CrewTarget &) = default;
};

inline size_t qHash(const CrewTarget &target, size_t seed = 0) noexcept
{
    return qHashMulti(seed, target.league, target.slug, target.name);
}

} // namespace orvanta
