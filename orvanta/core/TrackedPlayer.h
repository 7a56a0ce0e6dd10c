#pragma once

#include <QHashFunctions>
#include <QString>

#include <optional>

namespace orvanta {

// One followed player, stored in the widgets' shared settings.
struct TrackedPlayer
{
    QString id;
    QString name;
    QString position;
    QString teamAbbr;
    QString teamID;
    std::optional<QString> headshot;

    // The stored headshot when present and not empty, else the league's
    // default headshot path (callers complete a leading "/").
    QString headshotPath() const;

    friend bool operator==(const TrackedPlayer &, const TrackedPlayer &) = default;
};

inline size_t qHash(const TrackedPlayer &player, size_t seed = 0) noexcept
{
    seed = qHashMulti(seed, player.id, player.name, player.position, player.teamAbbr, player.teamID);
    return player.headshot ? qHashMulti(seed, 1, *player.headshot) : qHashMulti(seed, 0);
}

} // namespace orvanta
