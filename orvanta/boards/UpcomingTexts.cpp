/*
 * Text helpers for the upcoming card. They split the scheduled time string into a date and a rest,
 * choose a weekday label for games that are not today, and reduce a starter's full name to a last
 * name in a fixed order of sources.
 */
#include "UpcomingTexts.h"

#include "Clock.h"

#include <QLocale>
#include <QStringList>

namespace orvanta {

TimeTextParts upcomingTimeText(const QString &scheduledTime, bool showDate)
{
    static const QString separator = QStringLiteral(" - ");
    QString text = scheduledTime;
    // Dropping through the first separator and then splitting at the next one means "A - B - C"
    // without a date gives the date "B" and the rest "C".
    if (!showDate) {
        const qsizetype at = text.indexOf(separator);
        if (at >= 0)
            text = text.mid(at + separator.size());
    }
    const qsizetype at = text.indexOf(separator);
    if (at < 0)
        return {std::nullopt, text};
    return {text.left(at), text.mid(at + separator.size())};
}

std::optional<QString> upcomingDayLabel(const std::optional<QDateTime> &scheduledDate, bool timeTBD,
                                        const QDate &today)
{
    if (!scheduledDate || !scheduledDate->isValid())
        return std::nullopt;
    // For a game whose time is still to be decided, the UTC date is used rather than a local
    // conversion of a placeholder time.
    const QDate day = timeTBD ? scheduledDate->toUTC().date() : Clock::toLocal(*scheduledDate).date();
    if (day == today)
        return std::nullopt;
    // The C locale keeps the weekday abbreviation in English whatever the user's locale is.
    return QLocale::c().toString(day, QStringLiteral("ddd"));
}

QString lastName(const QString &name)
{
    static const QStringList suffixes = {
        QStringLiteral("jr."), QStringLiteral("jr"), QStringLiteral("sr."), QStringLiteral("sr"),
        QStringLiteral("ii"), QStringLiteral("iii"), QStringLiteral("iv"), QStringLiteral("v"),
    };
    const QStringList pieces = name.split(u' ', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return name;
    // The scan runs from the last word backwards, skipping suffixes, so "Sam Doe III" yields
    // "Doe".
    for (auto it = pieces.crbegin(); it != pieces.crend(); ++it) {
        if (!suffixes.contains(it->toLower()))
            return *it;
    }
    // Reached only when every word is a suffix: "Jr." returns "Jr.".
    return pieces.last();
}

std::optional<QString> starterName(const std::optional<QString> &probable, const std::optional<QString> &quarterback,
                                   const std::optional<LeagueStarter> &nflStarter)
{
    // A non-empty probable wins over every other source, even on NFL cards; an empty string counts
    // as absent.
    if (probable && !probable->isEmpty())
        return lastName(*probable);
    if (nflStarter) {
        // The short name is preferred when present and non-empty. If its last name comes out
        // empty, no name is shown, and the game's own quarterback is not consulted.
        const QString full = nflStarter->shortName && !nflStarter->shortName->isEmpty() ? *nflStarter->shortName
                                                                                          : nflStarter->name;
        const QString last = lastName(full);
        if (last.isEmpty())
            return std::nullopt;
        return last;
    }
    if (quarterback && !quarterback->isEmpty())
        return lastName(*quarterback);
    return std::nullopt;
}

} // namespace orvanta
