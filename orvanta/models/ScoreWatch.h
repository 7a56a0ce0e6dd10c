#pragma once

#include "Game.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace orvanta {

// A fingerprint of the live scores: for each live game its id, ":", its
// away score, "-" and its home score, sorted and joined with "|"
// ("399:0-0|401:3-1"). Only ids and scores enter it, so a clock or a
// situation alone changes nothing.
QString scoreFingerprintPart(const QString &id, const Game &game);
QString joinScoreFingerprint(QStringList parts);
// Games known by their own ids (one league's board).
QString scoreFingerprint(const QList<Game> &games);

// Asks the widgets to reload when the live scores change: a fingerprint that
// differs from a previous, non-empty one. The first after launch only marks
// where the scores stand, and the end of the last live game reloads once.
class ScoreWatch
{
public:
    void see(QString fingerprint);
    const QString &fingerprint() const { return m_fingerprint; }

private:
    QString m_fingerprint;
};

} // namespace orvanta
