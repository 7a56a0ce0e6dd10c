#pragma once

#include <QHashFunctions>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>

namespace orvanta {

// The eleven competitions, in their fixed catalogue order.
class Sport
{
public:
    enum Value : quint8 { nfl, cfb, mlb, nba, nhl, mls, soccer, ncaam, ncaaw, cbase, pga };

    constexpr Sport(Value value = nfl) : m_value(value) {}
    constexpr operator Value() const { return m_value; }

    // Exact, case-sensitive match of a raw value; "wc" is not one.
    static std::optional<Sport> fromRawValue(const QString &raw);
    static const QList<Sport> &allCases();

    // The system's own league key: stored favourites, built identifiers,
    // the recap path.
    QString rawValue() const;
    QString id() const { return rawValue(); }
    // The league code of the backend's own paths and of board items.
    QString backendLeagueCode() const;
    QString displayLabel() const;
    // Path below the upstream proxy's "sports/" prefix.
    QString upstreamPath() const;

    bool isFootball() const;
    bool isBaseball() const;
    bool isCollege() const;
    bool hasStandings() const;

    // Dates range to append to an upstream scoreboard address; may be empty.
    QString scoreboardDatesQuery() const;

private:
    Value m_value;
};

inline size_t qHash(Sport sport, size_t seed = 0) noexcept
{
    return ::qHash(static_cast<int>(Sport::Value(sport)), seed);
}

// Whether today falls in a World Cup tournament window.
bool isWorldCupWindow();
// The leagues offered as tabs today, in tab order.
QList<Sport> sportsInSeason();

// "yyyyMMdd" in the Gregorian calendar with ASCII digits, whatever the
// user's locale, so request dates are always what the upstream expects.
QString dayKey(const QDate &date);

} // namespace orvanta
