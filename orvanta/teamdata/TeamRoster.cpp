/*
 * Decodes a team's roster, with its players' injuries and pay, and the batting lineup of its
 * previous game from JSON. It also builds an injury summary line and the key of a lineup batter.
 * Each fromJson fills its struct positionally, so the key order follows the member order. A
 * group's players and a lineup's batters are required lists, while the roster's groups are
 * optional.
 */
#include "TeamRoster.h"

#include <QStringList>

namespace orvanta {

QString PlayerInjury::shortText() const
{
    QStringList parts;
    // An empty code still wins over the status: the code is what the
    // backend meant to show.
    const std::optional<QString> &first = abbr ? abbr : status;
    if (first && !first->isEmpty())
        parts << *first;
    if (detail && !detail->isEmpty())
        parts << *detail;
    // With neither part present the join yields an empty string, so callers can test for
    // emptiness.
    return parts.join(QStringLiteral(" \u00B7 "));
}

PlayerInjury PlayerInjury::fromJson(const JsonDecoder &d)
{
    return PlayerInjury{
        d.optional<QString>("status"_k),
        d.optional<QString>("abbr"_k),
        d.optional<QString>("detail"_k),
        d.optional<QString>("note"_k),
    };
}

RosterPay RosterPay::fromJson(const JsonDecoder &d)
{
    return RosterPay{
        d.optional<double>("salary"_k),
        d.optional<double>("remaining"_k),
        d.optional<qint64>("yearsRemaining"_k),
        d.optional<qint64>("signedThrough"_k),
        d.optional<QString>("source"_k),
    };
}

RosterPlayer RosterPlayer::fromJson(const JsonDecoder &d)
{
    return RosterPlayer{
        d.required<QString>("id"_k),
        d.required<QString>("name"_k),
        d.optional<QString>("shortName"_k),
        d.optional<QString>("jersey"_k),
        d.optional<qint64>("rank"_k),
        d.optional<QString>("headshot"_k),
        d.optional<PlayerInjury>("injury"_k),
        d.optional<bool>("available"_k),
        d.optional<QString>("rosterStatus"_k),
        d.optional<RosterPay>("pay"_k),
    };
}

RosterGroup RosterGroup::fromJson(const JsonDecoder &d)
{
    // label and players are required, so a group missing either fails to decode, while name, unit
    // and kind may be absent.
    return RosterGroup{
        d.required<QString>("label"_k),
        d.optional<QString>("name"_k),
        d.optional<QString>("unit"_k),
        d.optional<QString>("kind"_k),
        d.required<QList<RosterPlayer>>("players"_k),
    };
}

TeamRoster TeamRoster::fromJson(const JsonDecoder &d)
{
    return TeamRoster{
        d.optional<QString>("source"_k),
        d.optional<QString>("updated"_k),
        d.optional<qint64>("rosterSize"_k),
        d.optional<QList<RosterGroup>>("groups"_k),
    };
}

QString TeamLineupBatter::id() const
{
    // Two batters with the same order and name, or with no order and the same name, get the same
    // key.
    return QString::number(order.value_or(0)) + QLatin1Char('-') + name;
}

TeamLineupBatter TeamLineupBatter::fromJson(const JsonDecoder &d)
{
    return TeamLineupBatter{
        d.optional<qint64>("order"_k),
        d.required<QString>("name"_k),
        d.optional<QString>("pos"_k),
        d.optional<QString>("ab"_k),
        d.optional<QString>("r"_k),
        d.optional<QString>("h"_k),
        d.optional<QString>("bb"_k),
        d.optional<QString>("rbi"_k),
        d.optional<QString>("hr"_k),
    };
}

TeamLastLineup TeamLastLineup::fromJson(const JsonDecoder &d)
{
    // batters is required, so a lineup without the list fails to decode even when its game details
    // are present.
    return TeamLastLineup{
        d.optional<QString>("gameId"_k),
        d.optional<QString>("date"_k),
        d.optional<QString>("opp"_k),
        d.optional<bool>("isHome"_k),
        d.optional<QString>("result"_k),
        d.optional<QString>("score"_k),
        d.required<QList<TeamLineupBatter>>("batters"_k),
    };
}

} // namespace orvanta
