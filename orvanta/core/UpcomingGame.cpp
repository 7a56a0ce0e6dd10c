/*
 * Formats a scheduled game's day label and picks the odds text shown beside each team.
 */
#include "UpcomingGame.h"

#include "Clock.h"

#include <QLocale>

namespace orvanta {

std::optional<QString> UpcomingGame::dayLabel() const
{
    if (!scheduledDate)
        return std::nullopt;
    // Converted to local time first, so the label follows the user's calendar day; later days show
    // as an upper-cased locale weekday, month and day.
    const QDate day = Clock::toLocal(*scheduledDate).date();
    const QDate today = Clock::today();
    if (day == today)
        return QStringLiteral("TODAY");
    if (day == today.addDays(1))
        return QStringLiteral("TOMORROW");
    return QLocale().toString(day, QStringLiteral("ddd MMM d")).toUpper();
}

OddsLine UpcomingGame::oddsLine(bool away, Sport sport) const
{
    // MLS and college baseball show moneylines only, never a spread or total.
    if (sport == Sport::mls || sport == Sport::cbase)
        return {away ? awayMoneyline : homeMoneyline, false};

    const QString spreadText = spread.value_or(QString()).trimmed();
    const QString total = overUnder.value_or(QString()).trimmed();
    const OddsLine totalLine = total.isEmpty() ? OddsLine{} : OddsLine{total, true};

    if (spreadText.isEmpty())
        return away ? totalLine : OddsLine{};

    const QString upper = spreadText.toUpper();
    if (upper == QLatin1String("EVEN") || upper == QLatin1String("PK") || upper == QLatin1String("PICK"))
        return away ? totalLine : OddsLine{QStringLiteral("PK"), false};

    // Split at the first space; empty pieces do not count.
    QStringList parts;
    // "KC -3.5" splits into team and line, but "KC" or "KC " yields one piece and falls back.
    const qsizetype space = spreadText.indexOf(QLatin1Char(' '));
    if (space < 0) {
        parts << spreadText;
    } else {
        const QString team = spreadText.left(space);
        const QString line = spreadText.mid(space + 1);
        if (!team.isEmpty())
            parts << team;
        if (!line.isEmpty())
            parts << line;
    }
    if (parts.size() != 2)
        return away ? totalLine : OddsLine{};

    const QString abbr = away ? awayAbbr : homeAbbr;
    // Only the side named first in the spread shows the line: with spread "KC -3.5", home team KC
    // gets "-3.5" and the away row gets the total.
    if (abbr.toUpper() == parts[0].toUpper())
        return {parts[1], false};
    return totalLine;
}

} // namespace orvanta
