/*
 * Describes standings tables for each league. standingsColumns gives each column's header, width
 * and value kind, left to right, and standingsText turns one value kind plus a team's standing
 * into a cell's text, using standingsRecord and standingsPct. Empty values read as an em dash.
 * streakTone picks the colour class of a streak for the row painter.
 */
#include "StandingsColumns.h"

namespace orvanta {
namespace {

const QString kDash = QStringLiteral("\u2014");

QString orDash(const QString &text)
{
    return text.isEmpty() ? kDash : text;
}

} // namespace

// Baseball and every other sport not listed fall to the default: four columns, including games
// behind.
QList<StandingsColumn> standingsColumns(Sport sport)
{
    using V = StandingsValue;
    switch (sport) {
    case Sport::nfl:
        return {{QStringLiteral("W-L-T"), 58, V::record}, {QStringLiteral("PCT"), 44, V::pct},
                {QStringLiteral("STRK"), 40, V::streak}};
    case Sport::cfb:
        return {{QStringLiteral("W-L"), 52, V::record}, {QStringLiteral("PCT"), 44, V::pct},
                {QStringLiteral("STRK"), 40, V::streak}};
    case Sport::nhl:
        return {{QStringLiteral("W-L-OT"), 66, V::record}, {QStringLiteral("PTS"), 36, V::points},
                {QStringLiteral("STRK"), 40, V::streak}};
    case Sport::mls:
        return {{QStringLiteral("W-L-D"), 58, V::record}, {QStringLiteral("PTS"), 40, V::points}};
    default:
        return {{QStringLiteral("W-L"), 52, V::record}, {QStringLiteral("PCT"), 44, V::pct},
                {QStringLiteral("GB"), 34, V::gamesBehind}, {QStringLiteral("STRK"), 40, V::streak}};
    }
}

QString standingsRecord(const TeamStanding &team, Sport sport)
{
    const auto join = [](std::initializer_list<int> parts) {
        QStringList texts;
        for (int part : parts)
            texts.append(QString::number(part));
        return texts.join(QLatin1Char('-'));
    };
    switch (sport) {
    case Sport::nfl:
        // The NFL shows ties only when there is at least one: 10-6 or 10-6-1.
        return team.ties < 1 ? join({team.wins, team.losses}) : join({team.wins, team.losses, team.ties});
    case Sport::nhl:
        return join({team.wins, team.losses, team.otLosses});
    case Sport::mls:
        return join({team.wins, team.losses, team.ties});
    default:
        return join({team.wins, team.losses});
    }
}

QString standingsPct(const QString &winPct)
{
    // "0.647" becomes ".647"; other texts such as "1.000" stay as they are, and an empty text
    // becomes the dash.
    if (winPct.startsWith(QLatin1String("0.")))
        return winPct.mid(1);
    return orDash(winPct);
}

QString standingsText(StandingsValue value, const TeamStanding &team, Sport sport)
{
    switch (value) {
    case StandingsValue::record:
        return standingsRecord(team, sport);
    case StandingsValue::pct:
        return standingsPct(team.winPct);
    case StandingsValue::gamesBehind:
        return orDash(team.gamesBehind);
    case StandingsValue::points:
        return team.points ? QString::number(*team.points) : kDash;
    case StandingsValue::streak:
        return orDash(team.streak);
    }
    // Reached only for a value outside the enumerators, which then reads as the dash.
    return kDash;
}

StreakTone streakTone(const QString &streak)
{
    if (streak.isEmpty())
        return StreakTone::muted;
    // The upper-casing makes "w3" a winning streak as well as "W3".
    if (streak.toUpper().startsWith(QLatin1Char('W')))
        return StreakTone::accent;
    return StreakTone::secondary;
}

} // namespace orvanta
