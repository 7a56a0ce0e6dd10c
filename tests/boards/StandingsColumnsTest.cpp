/*
 * Tests standingsColumns, which gives each sport its header labels and widths, along with
 * standingsText, which formats one value of a TeamStanding for a sport, and streakTone. The team
 * and with helpers build standings records. headers flattens a sport's columns into "header:width"
 * strings, so one list comparison checks labels, widths and order together.
 */
#include "StandingsColumns.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// t and otl default to 0, so a two-argument call is a plain win-loss record.
TeamStanding team(int w, int l, int t = 0, int otl = 0)
{
    TeamStanding s;
    s.wins = w;
    s.losses = l;
    s.ties = t;
    s.otLosses = otl;
    return s;
}

// A captureless lambda converts to this function pointer and sets one field on an otherwise
// default TeamStanding.
TeamStanding with(void (*set)(TeamStanding &))
{
    TeamStanding s;
    set(s);
    return s;
}

QStringList headers(Sport sport)
{
    QStringList out;
    for (const StandingsColumn &c : standingsColumns(sport))
        out.append(c.header + QLatin1Char(':') + QString::number(c.width));
    return out;
}

} // namespace

TEST(StandingsColumns, EachLeagueHasItsSet)
{
    EXPECT_EQ(headers(Sport::nfl), (QStringList{"W-L-T:58", "PCT:44", "STRK:40"}));
    EXPECT_EQ(headers(Sport::cfb), (QStringList{"W-L:52", "PCT:44", "STRK:40"}));
    EXPECT_EQ(headers(Sport::nhl), (QStringList{"W-L-OT:66", "PTS:36", "STRK:40"}));
    EXPECT_EQ(headers(Sport::mls), (QStringList{"W-L-D:58", "PTS:40"}));
    // mlb and nba share the only column set with a GB column.
    for (Sport other : {Sport::mlb, Sport::nba})
        EXPECT_EQ(headers(other), (QStringList{"W-L:52", "PCT:44", "GB:34", "STRK:40"}));
}

TEST(StandingsColumns, RecordsByLeague)
{
    const struct
    {
        Sport sport;
        TeamStanding team;
        QString record;
    } cases[] = {
        {Sport::nfl, team(10, 7), "10-7"},
        {Sport::nfl, team(9, 7, 1), "9-7-1"},
        {Sport::cfb, team(8, 2, 1), "8-2"},
        {Sport::nhl, team(30, 20, 0, 6), "30-20-6"},
        {Sport::mls, team(12, 8, 0), "12-8-0"},
        {Sport::mls, team(12, 8, 5, 3), "12-8-5"},
        {Sport::mlb, team(95, 67, 1), "95-67"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(standingsText(StandingsValue::record, c.team, c.sport), c.record) << c.sport.rawValue().toStdString();
}

TEST(StandingsColumns, ValuesAndMissingValues)
{
    const struct
    {
        StandingsValue value;
        TeamStanding team;
        QString text;
    } cases[] = {
        {StandingsValue::pct, with([](TeamStanding &t) { t.winPct = QStringLiteral("0.647"); }), ".647"},
        {StandingsValue::pct, with([](TeamStanding &t) { t.winPct = QStringLiteral("1.000"); }), "1.000"},
        {StandingsValue::pct, with([](TeamStanding &t) { t.winPct = QStringLiteral(".500"); }), ".500"},
        {StandingsValue::pct, with([](TeamStanding &t) { t.winPct = QStringLiteral("0"); }), "0"},
        {StandingsValue::pct, {}, "\u2014"},
        {StandingsValue::gamesBehind, with([](TeamStanding &t) { t.gamesBehind = QStringLiteral("2.5"); }), "2.5"},
        {StandingsValue::gamesBehind, {}, "\u2014"},
        {StandingsValue::points, with([](TeamStanding &t) { t.points = 84; }), "84"},
        {StandingsValue::points, with([](TeamStanding &t) { t.points = 0; }), "0"},
        {StandingsValue::points, {}, "\u2014"},
        {StandingsValue::streak, with([](TeamStanding &t) { t.streak = QStringLiteral("W3"); }), "W3"},
        {StandingsValue::streak, {}, "\u2014"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(standingsText(c.value, c.team, Sport::nba), c.text);
}

TEST(StandingsColumns, StreakTones)
{
    // A W in either case gives accent, L or T gives secondary, and an empty streak gives muted.
    EXPECT_EQ(streakTone("W3"), StreakTone::accent);
    EXPECT_EQ(streakTone("w2"), StreakTone::accent);
    EXPECT_EQ(streakTone("L2"), StreakTone::secondary);
    EXPECT_EQ(streakTone("T1"), StreakTone::secondary);
    EXPECT_EQ(streakTone(""), StreakTone::muted);
}
