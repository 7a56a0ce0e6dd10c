#pragma once

#include "PlayerPage.h"
#include "TeamTarget.h"
#include "TrackedPlayer.h"

#include <QColor>
#include <QString>

#include <optional>

namespace orvanta::playerpage {

struct StatusBadge
{
    enum class Tint { red, orange, yellow, green };
    QString text;
    Tint tint = Tint::green;

    friend bool operator==(const StatusBadge &, const StatusBadge &) = default;
};
// The availability badge: the injury when there is one, else healthy or
// the roster status. Never empty.
StatusBadge injuryStatus(const PlayerDetail &player);
QColor badgeColor(StatusBadge::Tint tint);

// The position upper-cased; football pages add the depth rank 1 to 3.
std::optional<QString> positionLabel(const QString &league, const PlayerDetail &player);
// "#9  ·  QB1", each part only when it has text.
QString detailLine(const QString &league, const PlayerDetail &player);

// The followed-player record the star stores.
TrackedPlayer trackedPlayer(const PlayerDetail &player);
// The page of the player's team; nothing for a league key that names no sport.
std::optional<TeamTarget> teamTarget(const QString &league, const PlayerTeamRef &team);

// Whether the document reports a live game with statistics: the page keeps
// refreshing while it does, whatever the game's state.
bool hasLiveGroups(const std::optional<PlayerPage> &page);
// Whether the live game card shows: live groups, and the game not over.
bool showsLiveCard(const std::optional<PlayerPage> &page);

} // namespace orvanta::playerpage

namespace orvanta::playerpage {

struct StatPair
{
    QString label;
    QString value;
    friend bool operator==(const StatPair &, const StatPair &) = default;
};
// One cell per header; a value missing or empty shows "–", values beyond
// the headers are not shown.
QList<StatPair> liveStatPairs(const PlayerStatGroup &group);

// The score line of the live card: the player's team first.
struct LiveScoreLine
{
    QString playerAbbr;
    QString playerScore;
    QString opponentAbbr;
    QString opponentScore;
};
// Nothing unless both sides' scores are present.
std::optional<LiveScoreLine> liveScoreLine(const PlayerPage &page);

} // namespace orvanta::playerpage
