#include "CalendarGame.h"

namespace orvanta {

QString playedGameStatus(const CalendarGame &game)
{
    const bool scored = !game.awayScore.isEmpty() && !game.homeScore.isEmpty();
    const QString score = game.awayScore + QChar(0x2013) + game.homeScore;
    if (game.state == QLatin1String("post"))
        return scored ? QStringLiteral("F ") + score : QStringLiteral("Final");
    if (game.state == QLatin1String("in")) {
        const QString clock = game.detail.isEmpty() ? QStringLiteral("LIVE") : game.detail;
        return scored ? score + QStringLiteral(" \u00B7 ") + clock : clock;
    }
    return {};
}

} // namespace orvanta
