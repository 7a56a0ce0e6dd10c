/*
 * Turns instants into the calendar's dates, cache keys, grid cells, sizes and display texts, all
 * read in Clock's time zone. Months start at local midnight on the 1st, and keys and ranges are
 * built from those starts. Where a date operation yields an invalid result, the functions fall
 * back to their input instead. Game texts combine the played-game status with locale-formatted
 * start times, and spreadFavorite parses the spread text into a team and line.
 */
#include "CalendarTexts.h"

#include "Clock.h"
#include "LogoCache.h"

#include <QLocale>

#include <algorithm>

namespace orvanta::calendar {

namespace {

QDateTime midnight(const QDate &day)
{
    return QDateTime(day, QTime(0, 0), Clock::timeZone());
}

// Sunday 1 ... Saturday 7, whatever the locale's first weekday.
int sundayFirstWeekday(const QDate &day)
{
    // Qt counts Monday 1 to Sunday 7: Sunday gives 7 % 7 + 1 = 1, Monday 2, Saturday 7.
    return day.dayOfWeek() % 7 + 1;
}

} // namespace

QDateTime startOfMonth(const QDateTime &instant)
{
    const QDate day = instant.toTimeZone(Clock::timeZone()).date();
    const QDateTime start = midnight(QDate(day.year(), day.month(), 1));
    // An invalid local midnight falls back to the instant it was given.
    return start.isValid() ? start : instant;
}

QDateTime addMonths(const QDateTime &monthStart, int months)
{
    const QDateTime moved = midnight(monthStart.toTimeZone(Clock::timeZone()).date().addMonths(months));
    return moved.isValid() ? moved : monthStart;
}

QString monthKey(const QDateTime &monthStart)
{
    const QDate day = monthStart.toTimeZone(Clock::timeZone()).date();
    // No zero padding, unlike dayKey: July 2026 is "2026-7".
    return QString::number(day.year()) + QLatin1Char('-') + QString::number(day.month());
}

QString leagueMonthKey(const QString &leagueRawValue, const QDateTime &monthStart)
{
    return leagueRawValue + QLatin1Char('-') + monthKey(monthStart);
}

MonthRange monthRange(const QDateTime &monthStart)
{
    const QDate first = monthStart.toTimeZone(Clock::timeZone()).date();
    // The day before next month's 1st: February 2026 gives 1 March minus one day, 28 February. The
    // range ends at that day's midnight.
    const QDateTime last = midnight(first.addMonths(1).addDays(-1));
    return {monthStart, last.isValid() ? last : monthStart};
}

QList<QList<std::optional<QDate>>> monthWeeks(const QDateTime &monthStart)
{
    const QDate first = monthStart.toTimeZone(Clock::timeZone()).date();
    // At least one day, since an invalid date reports zero days in its month.
    const int days = std::max(first.daysInMonth(), 1);
    QList<std::optional<QDate>> cells;
    // Leading blanks up to the first weekday: a month starting on Wednesday (4) gets 3.
    for (int i = 1; i < sundayFirstWeekday(first); ++i)
        cells.append(std::nullopt);
    for (int i = 0; i < days; ++i) {
        const QDate day = first.addDays(i);
        cells.append(day.isValid() ? std::optional<QDate>(day) : std::nullopt);
    }
    // Pads the last row to seven cells: 3 blanks and 31 days make 34, padded to 35, so five rows.
    while (cells.size() % 7 != 0)
        cells.append(std::nullopt);
    QList<QList<std::optional<QDate>>> rows;
    for (qsizetype i = 0; i < cells.size(); i += 7)
        rows.append(cells.mid(i, 7));
    return rows;
}

GridSizing gridSizing(qreal availableHeight, int rows)
{
    // Takes 32 points and a 6-point gap on each side of every row off the height: 700 with 5 rows
    // gives (700 − 32 − 36) / 5 = 126.4.
    const qreal rowHeight = (availableHeight - 22 - 10 - 6 * (rows + 1)) / std::max(rows, 1);
    // Rows never drop below 92; the flag says whether the height asked for a smaller row.
    return {std::max<qreal>(rowHeight, 92), rowHeight < 92};
}

DayCellSizes dayCellSizes(qreal cellHeight)
{
    // Font is 12% of the cell height, kept within 10 to 14: a 100-point cell gives 12.
    const qreal font = std::min<qreal>(std::max<qreal>(0.12 * cellHeight, 10), 14);
    // A 100-point cell with font 12: (100 − 12 − 16) × 0.25 − 4 = 14, kept within 12 to 24.
    const qreal chip = std::min<qreal>(std::max<qreal>(std::max<qreal>(cellHeight - font - 16, 20) * 0.25 - 4, 12), 24);
    return {font, chip};
}

QString calendarLogoURL(const QString &address)
{
    return sizedLogoURL(address, 24);
}

StatusParts gameStatus(const CalendarGame &game, const QString &timeFormat)
{
    // A played game's own status wins whenever it has text.
    if (StatusParts played = playedGameStatusParts(game); !played.text().isEmpty())
        return played;
    // Games with no real start date show nothing.
    if (isDistantPast(game.date))
        return {};
    // Otherwise the start time in the user's zone, formatted by the locale.
    return {{}, QLocale().toString(game.date.toTimeZone(Clock::timeZone()), timeFormat)};
}

StatusParts dayStatus(const CalendarGame &game)
{
    return gameStatus(game, QStringLiteral("h:mm AP"));
}

StatusParts weekStatus(const CalendarGame &game)
{
    return gameStatus(game, QStringLiteral("ddd h:mm AP"));
}

QString daySheetTitle(const QString &dayKey)
{
    const QDate day = QDate::fromString(dayKey, QStringLiteral("yyyy-MM-dd"));
    if (!day.isValid())
        return dayKey;
    return QLocale().toString(day, QStringLiteral("dddd, MMM d"));
}

QString weekDayTitle(const QDateTime &day)
{
    const QDate date = day.toTimeZone(Clock::timeZone()).date();
    const QString text = QLocale().toString(date, QStringLiteral("dddd \u00B7 MMM d"));
    // Today's title gets the prefix and keeps its case; every other day is upper-cased.
    if (date == Clock::today())
        return QStringLiteral("TODAY \u00B7 ") + text;
    return text.toUpper();
}

QString weekRangeText(const QDateTime &weekStart)
{
    const QDate start = weekStart.toTimeZone(Clock::timeZone()).date();
    const QLocale locale;
    // The end is six days on, so a Tuesday start ends on the Monday.
    return locale.toString(start, QStringLiteral("MMM d")) + QStringLiteral(" \u2013 ")
        + locale.toString(start.addDays(6), QStringLiteral("MMM d"));
}

QString monthTitle(const QDateTime &monthStart)
{
    const QDate day = monthStart.toTimeZone(Clock::timeZone()).date();
    const QLocale locale;
    // The standalone name is the form meant to stand without a day.
    return locale.standaloneMonthName(day.month(), QLocale::LongFormat) + QLatin1Char(' ')
        + locale.toString(day, QStringLiteral("yyyy"));
}

std::optional<SpreadFavorite> spreadFavorite(const CalendarGame &game)
{
    // Only games not yet started that carry a spread text.
    if (game.state != QLatin1String("pre") || game.spread.isEmpty())
        return std::nullopt;
    // Expects "TEAM LINE" with a minus sign in the line, as in "BOS -3.5"; otherwise no favourite.
    const QStringList pieces = game.spread.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (pieces.size() < 2 || !pieces.at(1).contains(QLatin1Char('-')))
        return std::nullopt;
    const QString &team = pieces.at(0);
    const QString &line = pieces.at(1);
    // Matching ignores case; a team matching neither side keeps its text with no logo.
    if (team.compare(game.homeAbbr, Qt::CaseInsensitive) == 0)
        return SpreadFavorite{game.homeLogoURL, game.homeAbbr, line};
    if (team.compare(game.awayAbbr, Qt::CaseInsensitive) == 0)
        return SpreadFavorite{game.awayLogoURL, game.awayAbbr, line};
    return SpreadFavorite{QString(), team, line};
}

} // namespace orvanta::calendar
