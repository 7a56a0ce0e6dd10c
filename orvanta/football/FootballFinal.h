#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace orvanta {

struct FanChant
{
    QString name;
    QString chant;
};

// The 32 professional clubs by upper-case abbreviation: nickname and chant.
const QHash<QString, FanChant> &fanChants();
// The nickname of a professional club, any letter case; none for others.
std::optional<QString> fanNickname(const QString &abbr);

// The call over a finished game: the winner and its chant, or a tie.
struct FootballFinal
{
    QString abbr;     // the winner's, unchanged; empty for a tie
    QString logo;     // empty for a tie
    QString headline; // in capitals
    std::optional<QString> chant;

    bool operator==(const FootballFinal &) const = default;

    // None unless both scores are whole numbers ("+3" and "-0" count).
    static std::optional<FootballFinal> make(const QString &awayScore, const QString &homeScore,
                                             const QString &awayAbbr, const QString &homeAbbr,
                                             const QString &awayLogo, const QString &homeLogo);
};

} // namespace orvanta
