/*
 * Checks the calendar helpers that group games into local days, find football weeks and month
 * grids, size day cells, and write status, spread and title texts. The fixture fixes the clock at
 * noon on Tuesday 15 September 2026 in New York and sets the default locale to US English, so day
 * names, times and today come out the same on every machine.
 */
#include "CalendarCache.h"
#include "CalendarTexts.h"
#include "Clock.h"

#include <QLocale>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

const QTimeZone kNewYork("America/New_York");

QDateTime local(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), kNewYork);
}

QDateTime utc(int y, int m, int d, int h, int min)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), QTimeZone::utc());
}

// Only the teams' ids, the date and the detail are set; the detail serves as a label that tells
// the grouped games apart.
CalendarGame game(const QDateTime &date, const QString &home, const QString &away, const QString &note = {})
{
    CalendarGame g;
    g.date = date;
    g.homeID = home;
    g.awayID = away;
    g.detail = note;
    return g;
}

class CalendarTexts : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    // Restores the system locale so the US English default does not carry into later tests.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Tuesday 15 September 2026, noon in New York.
    ScopedClock clock{local(2026, 9, 15, 12), kNewYork};
};

} // namespace

TEST_F(CalendarTexts, GroupingDropsRepeatsAndUndatedGamesAndFilesByLocalDay)
{
    const QList<CalendarGame> games{
        game(utc(2026, 9, 19, 1, 30), "1", "2", "late Friday game"),
        game(utc(2026, 9, 19, 1, 30), "1", "2", "the same game from the other team's calendar"),
        game(utc(2026, 9, 19, 1, 31), "1", "2", "same teams, another second"),
        game(distantPast(), "3", "4", "no date"),
        game(utc(2026, 9, 18, 23, 0), "5", "6", "earlier the same evening"),
        game(utc(2026, 9, 18, 23, 0), "7", "8", "same instant, listed later"),
    };
    // Exact repeats of time and teams are dropped, while the same teams a minute later stay, and
    // the distantPast game counts as undated and is left out. Games sort by time, and the two at
    // 23:00 UTC (19:00 in New York) keep their input order.
    const DayMap byDay = calendar::groupByDay(games);

    // 01:30 UTC on Saturday is still Friday evening in New York.
    ASSERT_EQ(byDay.keys(), QStringList{QStringLiteral("2026-09-18")});
    QStringList notes;
    for (const CalendarGame &g : byDay.value(QStringLiteral("2026-09-18")))
        notes.append(g.detail);
    EXPECT_EQ(notes, (QStringList{"earlier the same evening", "same instant, listed later", "late Friday game",
                                  "same teams, another second"}));
}

TEST_F(CalendarTexts, FootballWeeksStartOnTuesdayAtMidnight)
{
    const struct
    {
        QDate day;
        QDate start;
    } cases[] = {
        {{2026, 9, 8}, {2026, 9, 8}},   // Tuesday
        {{2026, 9, 9}, {2026, 9, 8}},   // Wednesday
        {{2026, 9, 13}, {2026, 9, 8}},  // Sunday
        {{2026, 9, 14}, {2026, 9, 8}},  // Monday
        {{2026, 9, 15}, {2026, 9, 15}}, // the next Tuesday
        {{2026, 11, 2}, {2026, 10, 27}}, // Monday after the clocks went back
    };
    // Any time in a week, down to 23:59 on its Monday, maps to that week's Tuesday at local
    // midnight.
    for (const auto &c : cases) {
        const QDateTime start = calendar::footballWeekStart(QDateTime(c.day, QTime(23, 59), kNewYork));
        EXPECT_EQ(start, QDateTime(c.start, QTime(0, 0), kNewYork)) << c.day.toString().toStdString();
    }
    // Across the daylight-saving change the week still ends on Monday at midnight.
    const QDateTime fallWeek = calendar::footballWeekStart(local(2026, 11, 1, 12));
    // Six days after Tuesday 27 October is Monday 2 November at midnight even though 1 November
    // has an extra hour, so addDays steps calendar days rather than fixed 24-hour spans.
    EXPECT_EQ(calendar::addDays(fallWeek, 6), local(2026, 11, 2));
    EXPECT_EQ(calendar::dayKey(calendar::addDays(fallWeek, 6)), QStringLiteral("2026-11-02"));
    EXPECT_EQ(calendar::footballWeekKey(local(2026, 9, 8)), QStringLiteral("football-2026-09-08"));
}

TEST_F(CalendarTexts, MonthGridsRunSundayToSaturdayInFourToSixRows)
{
    const struct
    {
        QDate month;
        int rows;
        int leadingBlanks;
    } cases[] = {
        {{2026, 2, 1}, 4, 0}, // 28 days from a Sunday
        {{2026, 8, 1}, 6, 6}, // 31 days from a Saturday
        {{2026, 9, 1}, 5, 2}, // from a Tuesday
    };
    for (const auto &c : cases) {
        // Rows are the leading blanks plus the month's days, rounded up to whole weeks: September
        // 2026 starts on a Tuesday, so 2 blanks and 30 days make 32 cells and 5 rows. Blank cells
        // are empty optionals, so the loop counts them up to the first date, which must be the
        // 1st.
        const auto weeks = calendar::monthWeeks(QDateTime(c.month, QTime(0, 0), kNewYork));
        ASSERT_EQ(weeks.size(), c.rows) << c.month.toString().toStdString();
        int blanks = 0;
        while (!weeks.first().at(blanks))
            ++blanks;
        EXPECT_EQ(blanks, c.leadingBlanks);
        EXPECT_EQ(*weeks.first().at(blanks), c.month);
        for (const auto &week : weeks)
            EXPECT_EQ(week.size(), 7);
    }
}

TEST_F(CalendarTexts, MonthKeysRangesAndTitles)
{
    // Month keys carry the month unpadded, a month's range ends at midnight on its last day, and
    // adding months rolls over into the next year.
    const QDateTime july = calendar::startOfMonth(local(2026, 7, 19, 15));
    EXPECT_EQ(july, local(2026, 7, 1));
    EXPECT_EQ(calendar::leagueMonthKey(QStringLiteral("mlb"), july), QStringLiteral("mlb-2026-7"));
    EXPECT_EQ(calendar::monthRange(july).to, local(2026, 7, 31));
    EXPECT_EQ(calendar::addMonths(july, 6), local(2027, 1, 1));
    EXPECT_EQ(calendar::monthTitle(local(2026, 9, 1)), QStringLiteral("September 2026"));
}

TEST_F(CalendarTexts, CellsNeverShrinkBelowTheirMinimum)
{
    const struct
    {
        qreal height;
        qreal font;
        qreal chip;
    } cases[] = {{92, 11.04, 12.24}, {120, 14, 18.5}, {200, 14, 24}};
    // The smallest cell height is 92. The day font stops at 14 by a 120-pixel cell, while the chip
    // still grows from 18.5 there to 24 at 200.
    for (const auto &c : cases) {
        const auto sizes = calendar::dayCellSizes(c.height);
        EXPECT_NEAR(sizes.dayFont, c.font, 1e-9) << c.height;
        EXPECT_NEAR(sizes.chip, c.chip, 1e-9) << c.height;
    }
    // Five rows in 400 pixels would be 62 high: the grid scrolls instead.
    EXPECT_EQ(calendar::gridSizing(400, 5).cellHeight, 92);
    EXPECT_TRUE(calendar::gridSizing(400, 5).scrolls);
    // The roomy height is built so that five rows come out at exactly 120 each, above the 92-pixel
    // floor, so the grid does not scroll.
    const auto roomy = calendar::gridSizing(22 + 10 + 6 * 6 + 5 * 120, 5);
    EXPECT_DOUBLE_EQ(roomy.cellHeight, 120);
    EXPECT_FALSE(roomy.scrolls);
}

TEST_F(CalendarTexts, StatusTexts)
{
    const auto make = [](const char *state, const char *away, const char *home, const char *detail,
                         const QDateTime &date) {
        CalendarGame g;
        g.state = QString::fromUtf8(state);
        g.awayScore = QString::fromUtf8(away);
        g.homeScore = QString::fromUtf8(home);
        g.detail = QString::fromUtf8(detail);
        g.date = date;
        return g;
    };
    const QDateTime thursday = local(2026, 9, 17, 20, 15);
    const struct
    {
        CalendarGame game;
        QString day;
        QString week;
    } cases[] = {
        {make("post", "24", "17", "Final", thursday), "F 24\u201317", "F 24\u201317"},
        {make("post", "", "17", "Final", thursday), "Final", "Final"},
        {make("in", "7", "3", "Q3 5:12", thursday), "7\u20133 \u00B7 Q3 5:12", "7\u20133 \u00B7 Q3 5:12"},
        {make("in", "7", "3", "", thursday), "7\u20133 \u00B7 LIVE", "7\u20133 \u00B7 LIVE"},
        {make("in", "", "", "Q1 15:00", thursday), "Q1 15:00", "Q1 15:00"},
        {make("in", "", "", "", thursday), "LIVE", "LIVE"},
        {make("pre", "", "", "", local(2026, 9, 17, 19, 5)), "7:05 PM", "Thu 7:05 PM"},
        {make("pre", "", "", "", thursday), "8:15 PM", "Thu 8:15 PM"},
        {make("pre", "", "", "", distantPast()), "", ""},
    };
    // A finished game shows F and the away–home scores only when both scores are present, and
    // otherwise its detail. A live game puts the scores before the detail or LIVE. An upcoming
    // game shows its New York start time, with the weekday added in the week view, and an undated
    // game shows nothing.
    for (const auto &c : cases) {
        EXPECT_EQ(calendar::dayStatus(c.game).text(), c.day);
        EXPECT_EQ(calendar::weekStatus(c.game).text(), c.week);
    }
}

TEST_F(CalendarTexts, SpreadFavourites)
{
    CalendarGame g;
    g.state = QStringLiteral("pre");
    g.awayAbbr = QStringLiteral("DAL");
    g.homeAbbr = QStringLiteral("PHI");
    g.awayLogoURL = QStringLiteral("http://x/dal.png");
    g.homeLogoURL = QStringLiteral("http://x/phi.png");
    const struct
    {
        const char *spread;
        std::optional<calendar::SpreadFavorite> favorite;
    } cases[] = {
        {"PHI -3.5", calendar::SpreadFavorite{"http://x/phi.png", "PHI", "-3.5"}},
        {"dal  -1", calendar::SpreadFavorite{"http://x/dal.png", "DAL", "-1"}},
        {"EVEN", std::nullopt},
        {"PK", std::nullopt},
        {"KC +3", std::nullopt},
        {"KC -3", calendar::SpreadFavorite{"", "KC", "-3"}},
        {"", std::nullopt},
    };
    // The spread's team is matched to either side regardless of case and spacing, and takes that
    // side's logo and uppercase abbreviation. A team on neither side keeps its text with no logo.
    // EVEN, PK, a plus line and an empty spread give no favourite, and neither does a game whose
    // state is no longer pre.
    for (const auto &c : cases) {
        g.spread = QString::fromUtf8(c.spread);
        const auto favorite = calendar::spreadFavorite(g);
        ASSERT_EQ(favorite.has_value(), c.favorite.has_value()) << c.spread;
        if (favorite) {
            EXPECT_EQ(favorite->logoURL, c.favorite->logoURL);
            EXPECT_EQ(favorite->abbr, c.favorite->abbr);
            EXPECT_EQ(favorite->line, c.favorite->line);
        }
    }
    g.spread = QStringLiteral("PHI -3.5");
    g.state = QStringLiteral("in");
    EXPECT_FALSE(calendar::spreadFavorite(g).has_value());
}

TEST_F(CalendarTexts, DayAndWeekTitles)
{
    // A key that is not a date comes back unchanged as the title. Today's week title is marked
    // TODAY with the weekday in normal case while other days are uppercased, and a week range runs
    // from its start to six days later.
    EXPECT_EQ(calendar::daySheetTitle(QStringLiteral("2026-09-13")), QStringLiteral("Sunday, Sep 13"));
    EXPECT_EQ(calendar::daySheetTitle(QStringLiteral("not a day")), QStringLiteral("not a day"));
    EXPECT_EQ(calendar::weekDayTitle(local(2026, 9, 15)), QStringLiteral("TODAY \u00B7 Tuesday \u00B7 Sep 15"));
    EXPECT_EQ(calendar::weekDayTitle(local(2026, 9, 16)), QStringLiteral("WEDNESDAY \u00B7 SEP 16"));
    EXPECT_EQ(calendar::weekRangeText(local(2026, 9, 8)), QStringLiteral("Sep 8 \u2013 Sep 14"));
}
