/*
 * Builds an order-independent fingerprint of game scores and reloads every widget timeline when it
 * changes. Each part reads "id:away-home" and the parts are sorted before joining with "|", so the
 * same scores listed in another order give the same text.
 */
#include "ScoreWatch.h"

#include "WidgetCenter.h"

#include <algorithm>

namespace orvanta {

QString scoreFingerprintPart(const QString &id, const Game &game)
{
    return id + QLatin1Char(':') + game.awayScore + QLatin1Char('-') + game.homeScore;
}

QString joinScoreFingerprint(QStringList parts)
{
    std::sort(parts.begin(), parts.end());
    return parts.join(QLatin1Char('|'));
}

QString scoreFingerprint(const QList<Game> &games)
{
    QStringList parts;
    parts.reserve(games.size());
    for (const Game &game : games)
        parts.append(scoreFingerprintPart(game.id, game));
    return joinScoreFingerprint(std::move(parts));
}

void ScoreWatch::see(QString fingerprint)
{
    // The first fingerprint seen, while the stored one is still empty, is only recorded and
    // triggers no reload.
    if (!m_fingerprint.isEmpty() && m_fingerprint != fingerprint)
        WidgetCenter::shared().reloadAllTimelines();
    m_fingerprint = std::move(fingerprint);
}

} // namespace orvanta
