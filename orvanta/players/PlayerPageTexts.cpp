/*
 * Helpers that turn the player page data into display text and decisions: the availability badge
 * and its colour, the position and detail line, the tracked-player record, the team target,
 * whether the live card shows, and the live stat cells and score line. Every function reads only
 * its arguments and returns a new value. The lookup tables are function-local statics, built on
 * first use.
 */
#include "PlayerPageTexts.h"

#include "DarkTheme.h"

#include <QStringList>

namespace orvanta::playerpage {

StatusBadge injuryStatus(const PlayerDetail &player)
{
    using Tint = StatusBadge::Tint;
    if (player.injury) {
        // The code is upper-cased and trimmed, so " q" matches "Q". The status is only upper-cased
        // and is matched as a substring below.
        const QString code = player.injury->abbr.value_or(QString()).toUpper().trimmed();
        const QString status = player.injury->status.value_or(QString()).toUpper();
        struct CodeRow
        {
            QStringList codes;
            const char *text;
            Tint tint;
        };
        // An exact code match is tried first, and the first matching row wins.
        static const QList<CodeRow> codes{
            {{QStringLiteral("O"), QStringLiteral("OUT")}, "OUT", Tint::red},
            {{QStringLiteral("IR")}, "INJURED RESERVE", Tint::red},
            {{QStringLiteral("PUP")}, "PUP", Tint::red},
            {{QStringLiteral("NFI")}, "NFI", Tint::red},
            {{QStringLiteral("SUSP")}, "SUSPENDED", Tint::red},
            {{QStringLiteral("D")}, "DOUBTFUL", Tint::orange},
            {{QStringLiteral("Q")}, "QUESTIONABLE", Tint::yellow},
            {{QStringLiteral("P")}, "PROBABLE", Tint::green},
            {{QStringLiteral("DTD")}, "DAY TO DAY", Tint::yellow},
        };
        for (const CodeRow &row : codes) {
            if (row.codes.contains(code))
                return {QString::fromLatin1(row.text), row.tint};
        }
        struct WordRow
        {
            QStringList words;
            const char *text;
            Tint tint;
        };
        // The status is searched in table order, so a status containing both "OUT" and "DAY" gives
        // OUT.
        static const QList<WordRow> words{
            {{QStringLiteral("OUT"), QStringLiteral("INJURED RESERVE")}, "OUT", Tint::red},
            {{QStringLiteral("DOUBT")}, "DOUBTFUL", Tint::orange},
            {{QStringLiteral("QUESTION")}, "QUESTIONABLE", Tint::yellow},
            {{QStringLiteral("DAY")}, "DAY TO DAY", Tint::yellow},
            {{QStringLiteral("SUSPEND")}, "SUSPENDED", Tint::red},
        };
        for (const WordRow &row : words) {
            for (const QString &word : row.words) {
                if (status.contains(word))
                    return {QString::fromLatin1(row.text), row.tint};
            }
        }
        // An unrecognised code is shown as it is, in yellow, before the raw status is considered.
        if (!code.isEmpty())
            return {code, Tint::yellow};
        if (!status.isEmpty())
            return {status, Tint::yellow};
    }
    // This is reached when there is no injury, or when an injury has neither a code nor a status.
    // A missing availability flag counts as available.
    if (player.available.value_or(true))
        return {QStringLiteral("HEALTHY"), Tint::green};
    const QString roster = player.rosterStatus.value_or(QString()).toUpper();
    // The roster status is shown upper-cased and in red; if it is missing or empty, "NOT
    // AVAILABLE" is shown.
    return {roster.isEmpty() ? QStringLiteral("NOT AVAILABLE") : roster, Tint::red};
}

QColor badgeColor(StatusBadge::Tint tint)
{
    switch (tint) {
    case StatusBadge::Tint::red: return DarkTheme::srgb(1.0, 0.27, 0.27);
    case StatusBadge::Tint::orange: return DarkTheme::srgb(1.0, 0.51, 0.15);
    case StatusBadge::Tint::yellow: return DarkTheme::srgb(1.0, 0.8, 0.1);
    // Green breaks out of the switch to the shared return, as does any value the switch does not
    // list.
    case StatusBadge::Tint::green: break;
    }
    return DarkTheme::srgb(0.2, 0.9, 0.35);
}

std::optional<QString> positionLabel(const QString &league, const PlayerDetail &player)
{
    if (!player.position || player.position->isEmpty())
        return std::nullopt;
    QString label = player.position->toUpper();
    // The depth rank is added only for the exact keys "nfl" and "cfb", and only for ranks 1 to 3:
    // "qb" with rank 2 gives "QB2", and with rank 4 gives "QB".
    const bool football = league == u"nfl" || league == u"cfb";
    if (football && player.depthRank && *player.depthRank >= 1 && *player.depthRank <= 3)
        label += QString::number(*player.depthRank);
    return label;
}

QString detailLine(const QString &league, const PlayerDetail &player)
{
    QStringList parts;
    // An empty jersey is skipped. The parts are joined with a middle dot, for example "#9  ·
    // QB1".
    if (player.jersey && !player.jersey->isEmpty())
        parts.append(QLatin1Char('#') + *player.jersey);
    if (const auto position = positionLabel(league, player))
        parts.append(*position);
    return parts.join(QStringLiteral("  \u00B7  "));
}

TrackedPlayer trackedPlayer(const PlayerDetail &player)
{
    TrackedPlayer tracked;
    tracked.id = player.id;
    // The short name is used when it is present and not empty; otherwise the full name is used.
    tracked.name = player.shortName && !player.shortName->isEmpty() ? *player.shortName : player.name;
    tracked.position = player.position.value_or(QString());
    if (player.team) {
        tracked.teamAbbr = player.team->abbr;
        tracked.teamID = player.team->id;
    }
    tracked.headshot = player.headshot;
    return tracked;
}

std::optional<TeamTarget> teamTarget(const QString &league, const PlayerTeamRef &team)
{
    // "wc" maps to soccer directly; every other key goes through Sport::fromRawValue, and a key
    // with no sport gives nothing.
    const std::optional<Sport> sport = league == u"wc" ? std::optional<Sport>(Sport::soccer) : Sport::fromRawValue(league);
    if (!sport)
        return std::nullopt;
    return TeamTarget::make(*sport, team.id, team.abbr, team.logoURL(), team.name.value_or(QString()));
}

bool hasLiveGroups(const std::optional<PlayerPage> &page)
{
    return page && page->live && page->live->groups && !page->live->groups->isEmpty();
}

bool showsLiveCard(const std::optional<PlayerPage> &page)
{
    // The state is compared in lower case. A missing state counts as a game not yet over.
    return hasLiveGroups(page) && page->live->state.value_or(QString()).toLower() != u"post";
}

} // namespace orvanta::playerpage

namespace orvanta::playerpage {

QList<StatPair> liveStatPairs(const PlayerStatGroup &group)
{
    QList<StatPair> pairs;
    // Cells follow the headers: extra cols are ignored, and a header with no col or an empty col
    // gets an en dash.
    for (qsizetype i = 0; i < group.headers.size(); ++i) {
        const QString value = i < group.cols.size() ? group.cols.at(i) : QString();
        pairs.append({group.headers.at(i), value.isEmpty() ? QStringLiteral("\u2013") : value});
    }
    return pairs;
}

std::optional<LiveScoreLine> liveScoreLine(const PlayerPage &page)
{
    // Both the away and the home score must be present.
    if (!page.live || !page.live->score || !page.live->score->away || !page.live->score->home)
        return std::nullopt;
    const PlayerLive &live = *page.live;
    // Only an exact "home" puts the player's team on the home side.
    const bool home = live.homeAway == u"home";
    LiveScoreLine line;
    line.playerAbbr = page.player.team ? page.player.team->abbr.toUpper() : QString();
    line.opponentAbbr = live.opponent ? live.opponent->abbr.toUpper() : QString();
    // With homeAway "away", the player's team takes the away score and the opponent takes the home
    // score.
    line.playerScore = home ? *live.score->home : *live.score->away;
    line.opponentScore = home ? *live.score->away : *live.score->home;
    return line;
}

} // namespace orvanta::playerpage
