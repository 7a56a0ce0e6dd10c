/*
 * Maps each Sport to one row of a constant table indexed by its enum value, so every per-league
 * string and flag is a single lookup. It also builds the upstream dates query from the local clock
 * and picks the leagues offered as tabs for today's date. During the World Cup window, soccer
 * takes the place of MLS.
 */
#include "Sport.h"

#include "Clock.h"

#include <array>

namespace orvanta {

namespace {
struct SportRow
{
    const char *raw;
    const char *backendCode;
    const char *label;
    const char *upstream;
    bool football;
    bool baseball;
    bool college;
    bool standings;
};

// Row i describes enum value i. fromRawValue returns the index of the matching raw column and
// row() indexes by the enum, so the rows must stay in the enum's order. Only the soccer row has a
// backend code that differs from its raw value.
constexpr std::array<SportRow, 11> kSports{{
    {"nfl", "nfl", "NFL", "football/nfl", true, false, false, true},
    {"cfb", "cfb", "CFB", "football/college-football", true, false, true, true},
    {"mlb", "mlb", "MLB", "baseball/mlb", false, true, false, true},
    {"nba", "nba", "NBA", "basketball/nba", false, false, false, true},
    {"nhl", "nhl", "NHL", "hockey/nhl", false, false, false, true},
    {"mls", "mls", "MLS", "soccer/usa.1", false, false, false, true},
    {"soccer", "wc", "World Cup", "soccer/fifa.world", false, false, false, false},
    {"ncaam", "ncaam", "NCAAM", "basketball/mens-college-basketball", false, false, true, false},
    {"ncaaw", "ncaaw", "NCAAW", "basketball/womens-college-basketball", false, false, true, false},
    {"cbase", "cbase", "College Baseball", "baseball/college-baseball", false, true, true, false},
    {"pga", "pga", "PGA", "golf/pga", false, false, false, false},
}};

const SportRow &row(Sport sport)
{
    return kSports[static_cast<size_t>(Sport::Value(sport))];
}
} // namespace

std::optional<Sport> Sport::fromRawValue(const QString &raw)
{
    for (size_t i = 0; i < kSports.size(); ++i) {
        if (raw == QLatin1String(kSports[i].raw))
            return Sport(static_cast<Value>(i));
    }
    return std::nullopt;
}

const QList<Sport> &Sport::allCases()
{
    static const QList<Sport> cases{nfl, cfb, mlb, nba, nhl, mls, soccer, ncaam, ncaaw, cbase, pga};
    return cases;
}

QString Sport::rawValue() const { return QString::fromLatin1(row(*this).raw); }
QString Sport::backendLeagueCode() const { return QString::fromLatin1(row(*this).backendCode); }
QString Sport::displayLabel() const { return QString::fromLatin1(row(*this).label); }
QString Sport::upstreamPath() const { return QString::fromLatin1(row(*this).upstream); }
bool Sport::isFootball() const { return row(*this).football; }
bool Sport::isBaseball() const { return row(*this).baseball; }
bool Sport::isCollege() const { return row(*this).college; }
bool Sport::hasStandings() const { return row(*this).standings; }

QString dayKey(const QDate &date)
{
    // QDate::toString with a format string uses the C locale and the
    // Gregorian calendar.
    return date.toString(QStringLiteral("yyyyMMdd"));
}

QString Sport::scoreboardDatesQuery() const
{
    const QDateTime now = Clock::localNow();
    // Shifts the local time by whole days and keys that date; if the shifted time is invalid,
    // today's key stands in.
    const auto dayOffset = [&now](int days) {
        const QDateTime shifted = now.addDays(days);
        return dayKey(shifted.isValid() ? shifted.date() : now.date());
    };
    switch (m_value) {
    case mlb:
        // MLB spans yesterday to today. MLS spans yesterday to fourteen days ahead, and the World
        // Cup spans today to fourteen days ahead, both capped at 200 items. Other leagues add no
        // query.
        return QStringLiteral("?dates=") + dayOffset(-1) + QLatin1Char('-') + dayOffset(0);
    case mls:
        return QStringLiteral("?limit=200&dates=") + dayOffset(-1) + QLatin1Char('-') + dayOffset(14);
    case soccer:
        return QStringLiteral("?limit=200&dates=") + dayOffset(0) + QLatin1Char('-') + dayOffset(14);
    default:
        return {};
    }
}

bool isWorldCupWindow()
{
    const QDate today = Clock::today();
    const int year = today.year();
    // Only years from 2026 on that leave 2 when divided by four qualify. Within those years, the
    // window runs from the first of May through the nineteenth of July.
    if (year < 2026 || year % 4 != 2)
        return false;
    const int month = today.month();
    if (month == 5 || month == 6)
        return true;
    if (month == 7)
        return today.day() < 20;
    return false;
}

QList<Sport> sportsInSeason()
{
    const QDate today = Clock::today();
    const int m = today.month();
    const int d = today.day();
    const bool basketballMonths = m >= 11 || m <= 4;
    const bool worldCup = isWorldCupWindow();

    // Tab order is append order: football first, then the World Cup in its window, MLB
    // April–October, and golf always. NBA and NHL appear outside June–September, college
    // basketball November–April, and college baseball February to 25 June. MLS comes last, and
    // only outside the World Cup.
    QList<Sport> list{Sport::nfl, Sport::cfb};
    if (worldCup)
        list.append(Sport::soccer);
    if (m >= 4 && m <= 10)
        list.append(Sport::mlb);
    list.append(Sport::pga);
    if (m < 6 || m > 9) {
        list.append(Sport::nba);
        list.append(Sport::nhl);
    }
    if (basketballMonths) {
        list.append(Sport::ncaam);
        list.append(Sport::ncaaw);
    }
    if ((m >= 2 && m <= 5) || (m == 6 && d <= 25))
        list.append(Sport::cbase);
    if (!worldCup)
        list.append(Sport::mls);
    return list;
}

} // namespace orvanta
