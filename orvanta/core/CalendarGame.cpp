/*
 * Builds a game's score and clock status parts from its state and scores, and joins them into one
 * line.
 */
#include "CalendarGame.h"

namespace orvanta {

// The separator is used only when both parts are present; otherwise the result is the non-empty
// part, or empty.
QString StatusParts::text() const
{
    if (score.isEmpty() || clock.isEmpty())
        return score + clock;
    return score + separator() + clock;
}

StatusParts playedGameStatusParts(const CalendarGame &game)
{
    const bool scored = !game.awayScore.isEmpty() && !game.homeScore.isEmpty();
    // The away score comes first, joined to the home score by an en dash.
    const QString score = scored ? game.awayScore + QChar(0x2013) + game.homeScore : QString();
    if (game.state == QLatin1String("post"))
        return scored ? StatusParts{QStringLiteral("F ") + score, {}} : StatusParts{{}, QStringLiteral("Final")};
    if (game.state == QLatin1String("in"))
        return {score, game.detail.isEmpty() ? QStringLiteral("LIVE") : game.detail};
    // Any other state, "pre" included, gives two empty parts.
    return {};
}

} // namespace orvanta
