/*
 * Tests the board's ordering and grouping: `orderedGames` for live games, the `upcomingOrder`
 * comparator, the `upcomingGamesFor` league filter, `upcomingByDay` day sections, and the board's
 * title and empty texts. The builders below fill only the fields these functions read. `ids`
 * reduces each result to its ids so that a whole order is checked in one comparison. Tests that
 * depend on today fix the clock and time zone with `ScopedClock` for their scope, so windows and
 * labels do not move with the machine's date or zone.
 */
#include "BoardOrder.h"
#include "Clock.h"

#include <QTimeZone>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// One entry of the live list given to `orderedGames`. The sport is carried beside the game, and
// the "soccer" case shows favourites being looked up under that sport's key.
struct Live
{
    QString id;
    Sport sport;
    Game game;
};

// Team ids derive from the game id: game "fav" gets "fav-a" and "fav-h", which is how the
// favourite "fav-h" marks the home team of "fav". Priority defaults to 500 and ranks to none, so
// cases that set neither tie on them.
Game game(const QString &id, int priority = 500, std::optional<int> away = {}, std::optional<int> home = {})
{
    Game g;
    g.id = id;
    g.awayID = id + QStringLiteral("-a");
    g.homeID = id + QStringLiteral("-h");
    g.boardPriority = priority;
    g.awayRank = away;
    g.homeRank = home;
    return g;
}

// Works on any list whose elements have an `id`, which covers both the `orderedGames` result and
// `UpcomingGame` lists.
template <typename T>
QStringList ids(const QList<T> &games)
{
    QStringList out;
    for (const T &g : games)
        out.append(g.id);
    return out;
}

// The trailing Z makes the ISO string parse as UTC. `toUTC` keeps every value in UTC so that
// comparisons do not depend on the local zone. A string that does not parse gives an invalid
// QDateTime.
QDateTime utc(const char *iso)
{
    return QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
}

// `tbd` marks a game whose time is not set, so only its date counts. A `nullopt` date is a game
// with no date at all.
UpcomingGame upcoming(const QString &id, std::optional<QDateTime> date, bool tbd = false, int priority = 500,
                      std::optional<int> away = {}, std::optional<int> home = {})
{
    UpcomingGame g;
    g.id = id;
    g.scheduledDate = date;
    g.timeTBD = tbd;
    g.boardPriority = priority;
    g.awayRank = away;
    g.homeRank = home;
    return g;
}

} // namespace

TEST(LiveGameOrder, SortsByFavouritePriorityLabelTierAndRank)
{
    struct Case
    {
        const char *name;
        QList<Live> games;
        FavoriteTeams favorites;
        QStringList expected;
    };
    FavoriteTeams nhlFavorite;
    nhlFavorite.insert(QStringLiteral("nhl"), {QStringLiteral("fav-h")});
    FavoriteTeams wcFavorite;
    wcFavorite.insert(QStringLiteral("soccer"), {QStringLiteral("wc-a")});
    // "fav" at 900 goes ahead of "nfl" at 1 because its home team is an NHL favourite: a favourite
    // outranks priority. In the rank cases, 3 and 7 beating 5 and 6 rules out ordering by the
    // worse rank. Either the better rank or the lower sum would still put "37" first.
    const Case cases[] = {
        {"favourite NHL at 900 beats NFL at 1",
         {{QStringLiteral("nfl"), Sport::nfl, game(QStringLiteral("nfl"), 1)},
          {QStringLiteral("fav"), Sport::nhl, game(QStringLiteral("fav"), 900)}},
         nhlFavorite,
         {QStringLiteral("fav"), QStringLiteral("nfl")}},
        {"World Cup favourites are stored under soccer",
         {{QStringLiteral("nfl"), Sport::nfl, game(QStringLiteral("nfl"), 1)},
          {QStringLiteral("wc"), Sport::soccer, game(QStringLiteral("wc"), 900)}},
         wcFavorite,
         {QStringLiteral("wc"), QStringLiteral("nfl")}},
        {"lower priority first",
         {{QStringLiteral("b"), Sport::nba, game(QStringLiteral("b"), 600)},
          {QStringLiteral("a"), Sport::nba, game(QStringLiteral("a"), 100)}},
         {},
         {QStringLiteral("a"), QStringLiteral("b")}},
        {"labels in code-unit order: CFB < College Baseball < MLB < MLS < NBA < NCAAM < NCAAW < NFL < NHL < PGA < World Cup",
         {{QStringLiteral("wc"), Sport::soccer, game(QStringLiteral("wc"))},
          {QStringLiteral("pga"), Sport::pga, game(QStringLiteral("pga"))},
          {QStringLiteral("nhl"), Sport::nhl, game(QStringLiteral("nhl"))},
          {QStringLiteral("nfl"), Sport::nfl, game(QStringLiteral("nfl"))},
          {QStringLiteral("ncaaw"), Sport::ncaaw, game(QStringLiteral("ncaaw"))},
          {QStringLiteral("ncaam"), Sport::ncaam, game(QStringLiteral("ncaam"))},
          {QStringLiteral("nba"), Sport::nba, game(QStringLiteral("nba"))},
          {QStringLiteral("mls"), Sport::mls, game(QStringLiteral("mls"))},
          {QStringLiteral("mlb"), Sport::mlb, game(QStringLiteral("mlb"))},
          {QStringLiteral("cbase"), Sport::cbase, game(QStringLiteral("cbase"))},
          {QStringLiteral("cfb"), Sport::cfb, game(QStringLiteral("cfb"))}},
         {},
         {QStringLiteral("cfb"), QStringLiteral("cbase"), QStringLiteral("mlb"), QStringLiteral("mls"),
          QStringLiteral("nba"), QStringLiteral("ncaam"), QStringLiteral("ncaaw"), QStringLiteral("nfl"),
          QStringLiteral("nhl"), QStringLiteral("pga"), QStringLiteral("wc")}},
        {"both ranked before one ranked before none",
         {{QStringLiteral("none"), Sport::cfb, game(QStringLiteral("none"))},
          {QStringLiteral("one"), Sport::cfb, game(QStringLiteral("one"), 500, 1)},
          {QStringLiteral("two"), Sport::cfb, game(QStringLiteral("two"), 500, 24, 25)}},
         {},
         {QStringLiteral("two"), QStringLiteral("one"), QStringLiteral("none")}},
        {"3 and 7 before 5 and 6",
         {{QStringLiteral("56"), Sport::cfb, game(QStringLiteral("56"), 500, 5, 6)},
          {QStringLiteral("37"), Sport::cfb, game(QStringLiteral("37"), 500, 3, 7)}},
         {},
         {QStringLiteral("37"), QStringLiteral("56")}},
        {"ties keep the model's order",
         {{QStringLiteral("x"), Sport::nba, game(QStringLiteral("x"))},
          {QStringLiteral("y"), Sport::nba, game(QStringLiteral("y"))},
          {QStringLiteral("z"), Sport::nba, game(QStringLiteral("z"))}},
         {},
         {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}},
    };
    // EXPECT rather than ASSERT, so one failing case does not hide the rest, and the case name
    // says which one failed.
    for (const Case &c : cases)
        EXPECT_EQ(ids(orderedGames(c.games, c.favorites)), c.expected) << c.name;
}

TEST(UpcomingOrder, SortsByTimeThenPriorityTierAndRank)
{
    const QDateTime noon = utc("2025-09-14T17:00:00Z");
    // Time comes first: "later" and "undated" have priority 1 yet follow every noon game at 100,
    // and the undated game sorts last. At noon, priority 50 beats 100, then ranks decide among the
    // games at 100.
    const QList<UpcomingGame> games{
        upcoming(QStringLiteral("undated"), std::nullopt, false, 1),
        upcoming(QStringLiteral("later"), noon.addSecs(3600), false, 1),
        upcoming(QStringLiteral("unranked"), noon, false, 100),
        upcoming(QStringLiteral("one-ranked"), noon, false, 100, std::nullopt, 9),
        upcoming(QStringLiteral("both-ranked"), noon, false, 100, 20, 21),
        upcoming(QStringLiteral("best-ranked"), noon, false, 100, 2, 22),
        upcoming(QStringLiteral("high-priority"), noon, false, 50),
    };
    QList<UpcomingGame> sorted = games;
    // `upcomingOrder` is used as the less-than of a stable sort, as the board would use it.
    std::stable_sort(sorted.begin(), sorted.end(), upcomingOrder);
    EXPECT_EQ(ids(sorted), (QStringList{QStringLiteral("high-priority"), QStringLiteral("best-ranked"),
                                        QStringLiteral("both-ranked"), QStringLiteral("one-ranked"),
                                        QStringLiteral("unranked"), QStringLiteral("later"),
                                        QStringLiteral("undated")}));
}

TEST(UpcomingList, FiltersByLeague)
{
    const QTimeZone chicago("America/Chicago");
    // Chicago is on UTC-5 in May, so 15:00Z is 10:00 on 10 May and the local day began at 05:00Z.
    // "yesterday" at 04:00Z falls outside the window. "day-6-late" at 04:59Z on the 17th is 23:59
    // on the 16th, the seventh local day, and is kept. "day-7" at 05:00Z is local midnight of the
    // 17th and is dropped.
    ScopedClock clock(utc("2025-05-10T15:00:00Z"), chicago);   // 10:00 local on 10 May
    const QList<UpcomingGame> slate{
        upcoming(QStringLiteral("yesterday"), utc("2025-05-10T04:00:00Z")),   // 23:00 on 9 May
        upcoming(QStringLiteral("start-of-today"), utc("2025-05-10T05:00:00Z")),
        upcoming(QStringLiteral("day-6-late"), utc("2025-05-17T04:59:00Z")),
        upcoming(QStringLiteral("day-7"), utc("2025-05-17T05:00:00Z")),
        upcoming(QStringLiteral("eight-days"), utc("2025-05-18T18:00:00Z")),
        upcoming(QStringLiteral("undated"), std::nullopt),
    };
    // Only college baseball is cut to the seven-day window, and undated games stay in it. NFL and
    // soccer keep the whole slate, and NCAAW and PGA keep nothing.
    EXPECT_EQ(ids(upcomingGamesFor(Sport::cbase, slate)),
              (QStringList{QStringLiteral("start-of-today"), QStringLiteral("day-6-late"), QStringLiteral("undated")}));
    EXPECT_EQ(upcomingGamesFor(Sport::nfl, slate).size(), slate.size());
    EXPECT_EQ(upcomingGamesFor(Sport::soccer, slate).size(), slate.size());
    EXPECT_TRUE(upcomingGamesFor(Sport::ncaaw, slate).isEmpty());
    EXPECT_TRUE(upcomingGamesFor(Sport::pga, slate).isEmpty());
}

TEST(DaySections, GroupsOnlyFootballWorldCupAndCollegeBaseball)
{
    const QList<UpcomingGame> slate{upcoming(QStringLiteral("a"), utc("2025-09-14T17:00:00Z"))};
    // Only these four sports get day sections. Every other sport gets an empty list even for a
    // slate with a dated game.
    for (Sport sport : Sport::allCases()) {
        const bool grouped = sport == Sport::nfl || sport == Sport::cfb || sport == Sport::soccer || sport == Sport::cbase;
        EXPECT_EQ(!upcomingByDay(sport, slate).isEmpty(), grouped) << sport.rawValue().toStdString();
    }
}

TEST(DaySections, LabelsDaysInTheirCalendarsWestOfGreenwich)
{
    // Saturday 13 September, 18:00 in Los Angeles (01:00 UTC on the 14th).
    const QTimeZone la("America/Los_Angeles");
    // Los Angeles is on UTC-7 in September, so the clock reads 18:00 on 13 September locally while
    // UTC is already on the 14th.
    ScopedClock clock(utc("2025-09-14T01:00:00Z"), la);
    const QList<UpcomingGame> slate{
        upcoming(QStringLiteral("saturday-night"), utc("2025-09-14T03:15:00Z")),   // 20:15 on the 13th
        upcoming(QStringLiteral("tbd-14"), utc("2025-09-14T00:00:00Z"), true),     // UTC date 9/14
        upcoming(QStringLiteral("sunday-early"), utc("2025-09-14T17:00:00Z")),     // 10:00 on the 14th
        upcoming(QStringLiteral("sunday-late"), utc("2025-09-14T20:25:00Z")),
        upcoming(QStringLiteral("saturday-week"), utc("2025-09-20T19:30:00Z")),
        upcoming(QStringLiteral("tbd-undated"), std::nullopt, true),
        upcoming(QStringLiteral("undated"), std::nullopt),
    };
    // Four sections: the local today, the UTC-dated day of the TBD game, the local tomorrow, and
    // the next Saturday. "saturday-week" at 19:30Z is 12:30 on the 20th.
    const QList<DaySection> sections = upcomingByDay(Sport::nfl, slate);
    ASSERT_EQ(sections.size(), 4);

    EXPECT_EQ(sections[0].label, QStringLiteral("Today 9/13"));
    // A game with neither a time nor a date is listed on the user's today,
    // after every dated game of it.
    EXPECT_EQ(ids(sections[0].games),
              (QStringList{QStringLiteral("saturday-night"), QStringLiteral("tbd-undated"), QStringLiteral("undated")}));

    // The TBD game is placed by its UTC date. Since UTC's date is the 14th at this moment, its
    // section is labelled "Today" even though locally that day is tomorrow.
    EXPECT_EQ(sections[1].label, QStringLiteral("Today 9/14"));   // UTC's today
    EXPECT_TRUE(sections[1].utcDay);
    EXPECT_EQ(ids(sections[1].games), QStringList{QStringLiteral("tbd-14")});

    EXPECT_EQ(sections[2].label, QStringLiteral("Tomorrow 9/14"));
    EXPECT_EQ(ids(sections[2].games), (QStringList{QStringLiteral("sunday-early"), QStringLiteral("sunday-late")}));

    EXPECT_EQ(sections[3].label, QStringLiteral("Saturday 9/20"));

    // Section ids must be unique even where labels repeat, as the next test shows.
    QStringList sectionIds;
    for (const DaySection &s : sections)
        sectionIds.append(s.id);
    sectionIds.removeDuplicates();
    EXPECT_EQ(sectionIds.size(), sections.size());
}

TEST(DaySections, UtcDayBesideLocalDayWithTheSameLabelStayApart)
{
    // Sunday 14 September, 09:00 in Los Angeles.
    ScopedClock clock(utc("2025-09-14T16:00:00Z"), QTimeZone("America/Los_Angeles"));
    const QList<UpcomingGame> slate{
        upcoming(QStringLiteral("timed"), utc("2025-09-14T20:00:00Z")),
        upcoming(QStringLiteral("tbd"), utc("2025-09-14T00:00:00Z"), true),
    };
    const QList<DaySection> sections = upcomingByDay(Sport::cfb, slate);
    ASSERT_EQ(sections.size(), 2);
    // The UTC day begins first (00:00Z before 07:00Z).
    EXPECT_EQ(ids(sections[0].games), QStringList{QStringLiteral("tbd")});
    EXPECT_EQ(ids(sections[1].games), QStringList{QStringLiteral("timed")});
    EXPECT_EQ(sections[0].label, QStringLiteral("Today 9/14"));
    EXPECT_EQ(sections[1].label, sections[0].label);
    EXPECT_NE(sections[0].id, sections[1].id);
}

TEST(DaySections, CollegeBaseballWeekFallsOnSevenLocalDays)
{
    // Monday 12 May 2025, 08:00 in New York.
    ScopedClock clock(utc("2025-05-12T12:00:00Z"), QTimeZone("America/New_York"));
    QList<UpcomingGame> slate;
    for (int d = 0; d < 9; ++d)
        slate.append(upcoming(QStringLiteral("d%1").arg(d), utc("2025-05-12T22:00:00Z").addDays(d)));
    slate.append(upcoming(QStringLiteral("undated"), std::nullopt));
    // Filtering first drops d7 and d8 (the 19th and 20th), so exactly seven labels remain. Weekday
    // names appear only after "Tomorrow".
    const QList<DaySection> sections = upcomingByDay(Sport::cbase, upcomingGamesFor(Sport::cbase, slate));
    QStringList labels;
    for (const DaySection &s : sections)
        labels.append(s.label);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("Today 5/12"), QStringLiteral("Tomorrow 5/13"),
                                   QStringLiteral("Wednesday 5/14"), QStringLiteral("Thursday 5/15"),
                                   QStringLiteral("Friday 5/16"), QStringLiteral("Saturday 5/17"),
                                   QStringLiteral("Sunday 5/18")}));
    // The undated game joins the first section, after that day's dated game.
    EXPECT_EQ(ids(sections[0].games), (QStringList{QStringLiteral("d0"), QStringLiteral("undated")}));
}

TEST(BoardTexts, TitlesAndEmptyTexts)
{
    const struct
    {
        Sport sport;
        std::optional<int> week;
        QString title;
    } titles[] = {
        {Sport::nfl, 5, QStringLiteral("NFL \u2014 WEEK 5")},
        {Sport::cfb, 3, QStringLiteral("CFB \u2014 WEEK 3")},
        {Sport::nfl, std::nullopt, QStringLiteral("NFL UPCOMING TODAY")},
        {Sport::soccer, 2, QStringLiteral("FIFA WORLD CUP 2026 \u2014 SCHEDULE")},
        {Sport::cbase, std::nullopt, QStringLiteral("COLLEGE BASEBALL \u2014 7-DAY SCHEDULE")},
        {Sport::nba, 4, QStringLiteral("NBA UPCOMING TODAY")},
        {Sport::cbase, std::nullopt, QStringLiteral("COLLEGE BASEBALL \u2014 7-DAY SCHEDULE")},
    };
    // Only NFL and CFB show a week. NFL without a week reads "UPCOMING TODAY", while soccer and
    // NBA ignore the week they are given.
    for (const auto &t : titles)
        EXPECT_EQ(boardTitle(t.sport, t.week), t.title);
    // Each empty text names the sport in its display form: "World Cup" for soccer and "College
    // Baseball" for cbase. Soccer alone drops "live" and says "matches".
    EXPECT_EQ(boardEmptyText(Sport::soccer), QStringLiteral("No World Cup matches right now"));
    EXPECT_EQ(boardEmptyText(Sport::ncaaw), QStringLiteral("No live NCAAW games right now"));
    EXPECT_EQ(boardEmptyText(Sport::cbase), QStringLiteral("No live College Baseball games right now"));
}
