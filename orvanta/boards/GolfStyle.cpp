/*
 * Caps the golf leaderboard's players and picks its colours and hole rows. golfScoreColor works on
 * the start of a total's text. holeColor reads a hole's to-par text strictly as a whole number
 * before choosing a colour. holeRows splits a round into a row of kHolesPerRow holes and a row
 * with the rest. holeFillers gives each such row the empty cells that keep hole columns equally
 * wide.
 */
#include "GolfStyle.h"

#include "DarkTheme.h"

namespace orvanta {

QList<GolfPlayer> shownGolfPlayers(const QList<GolfPlayer> &players)
{
    // mid clips at the list's end, so a field of 12 comes back whole and one of 40 gives its first
    // 25.
    return players.mid(0, kGolfRowLimit);
}

QColor golfScoreColor(const QString &score, const QColor &accent)
{
    // Only the first character decides: "-3" takes the accent, while "+2", "3" or "" fall through
    // to the last colour.
    if (score.startsWith(QLatin1Char('-')))
        return accent;
    if (score == QLatin1String("E"))
        return Qt::white;
    return DarkTheme::srgb(1.0, 0.4, 0.4);
}

QColor holeColor(const QString &toPar)
{
    const QColor plain = DarkTheme::white(0.85);
    if (toPar.isEmpty() || toPar == QLatin1String("E"))
        return plain;
    QString digits = toPar;
    // "+2" becomes "2"; a lone "+" becomes empty and is shown plain.
    digits.remove(QLatin1Char('+'));
    if (digits.isEmpty())
        return plain;
    // Strictly an optional "-" and ASCII digits: toInt would accept blanks.
    const qsizetype start = digits.startsWith(QLatin1Char('-')) ? 1 : 0;
    // A lone "-" has no digits after the sign: start 1 equals size 1.
    if (start == digits.size())
        return plain;
    for (qsizetype i = start; i < digits.size(); ++i) {
        if (digits[i] < QLatin1Char('0') || digits[i] > QLatin1Char('9'))
            return plain;
    }
    bool ok = false;
    // Digits alone can still overflow a qlonglong (a 30-digit text), which toLongLong reports
    // through ok.
    const qlonglong n = digits.toLongLong(&ok);
    if (!ok)
        return plain;
    // "-3" gives n = -3 and this colour; "+5" gives n = 5 and the final colour.
    if (n <= -2)
        return DarkTheme::srgb(1.0, 0.83, 0.28);
    if (n == -1)
        return DarkTheme::srgb(0.3, 0.85, 0.45);
    if (n == 0)
        return plain;
    if (n == 1)
        return DarkTheme::srgb(1.0, 0.6, 0.25);
    return DarkTheme::srgb(0.95, 0.32, 0.32);
}

QList<QList<GolfHole>> holeRows(const QList<GolfHole> &holes)
{
    // 18 holes give rows of 9 and 9; 20 give 9 and 11, since the second row takes every hole after
    // the ninth.
    if (holes.size() <= kHolesPerRow)
        return {holes};
    return {holes.mid(0, kHolesPerRow), holes.mid(kHolesPerRow)};
}

int holeFillers(qsizetype holesInRow)
{
    // A row of 5 holes gets 4 fillers; 9 or more get 0, never a negative count.
    return holesInRow < kHolesPerRow ? int(kHolesPerRow - holesInRow) : 0;
}

} // namespace orvanta
