/*
 * Tests rowMarkers, which turns a Game and its optional Situation into the markers for one team
 * row (away when the third argument is true, home when false), along with OutsAndCount::litDots
 * and shortPlayerName. The helpers build a baseball game with a batter, a pitcher, runners on
 * first and third, one out and a 3-2 count, and a football game where the home side has the ball.
 * Each test changes one field of a built game and compares whole RowMarkers values or single
 * members, per row and per sport.
 */
#include "SituationMarkers.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// PlayerSitRef{} with no athlete, used in MissingBatterShowsTheBattingIcon, is the form that
// counts as no player.
PlayerSitRef player(const QString &name)
{
    return PlayerSitRef{AthleteRef{name}};
}

// The detail string carries the inning text that decides which row bats; the expected AtBatLine
// values show the full names shortened to "Marte Jr." and "Kell".
Game baseball(const QString &detail)
{
    Game game;
    game.awayID = QStringLiteral("10");
    game.homeID = QStringLiteral("20");
    game.detail = detail;
    Situation situation;
    situation.batter = player(QStringLiteral("Luis Marte Jr."));
    situation.pitcher = player(QStringLiteral("Abe Kell"));
    situation.onFirst = true;
    situation.onThird = true;
    // These become OutsAndCount{1, "3-2"} on the home row: the count text is balls, then strikes.
    situation.outs = 1;
    situation.balls = 3;
    situation.strikes = 2;
    game.situation = situation;
    return game;
}

Game football()
{
    Game game;
    game.awayID = QStringLiteral("10");
    game.homeID = QStringLiteral("20");
    Situation situation;
    // "20" equals homeID, so only the home row gets the possession marker.
    situation.possession = QStringLiteral("20");
    situation.downDistanceText = QStringLiteral("3rd & 4 at NE 12");
    situation.isRedZone = true;
    situation.awayTimeouts = 2;
    situation.homeTimeouts = 0;
    game.situation = situation;
    return game;
}

const AtBatLine batter{QStringLiteral("AB"), QStringLiteral("Marte Jr."), true};
const AtBatLine pitcher{QStringLiteral("P"), QStringLiteral("Kell"), false};

} // namespace

TEST(SituationMarkers, InningHalfDecidesWhoBatsAndWhoPitches)
{
    // Only "Top" (in any letter case) puts the batter on the away row and "Bot" puts it on the
    // home row; "Mid" and "End" leave both rows showing the pitcher. A text that names both halves
    // gives both rows the batter line.
    const struct
    {
        const char *detail;
        std::optional<AtBatLine> away;
        std::optional<AtBatLine> home;
    } cases[] = {
        {"Top 7th", batter, pitcher},
        {"Bot 7th", pitcher, batter},
        {"Mid 7th", pitcher, pitcher},
        {"End 7th", pitcher, pitcher},
        {"TOP 7TH", batter, pitcher},
        {"Top of the 7th, Bottom up next", batter, batter},
    };
    for (const auto &c : cases) {
        const Game game = baseball(QString::fromUtf8(c.detail));
        EXPECT_EQ(rowMarkers(game, Sport::mlb, true).atBat, c.away) << c.detail;
        // The home row is checked under Sport::cbase, so college baseball follows the same rule as
        // mlb.
        EXPECT_EQ(rowMarkers(game, Sport::cbase, false).atBat, c.home) << c.detail;
        EXPECT_FALSE(rowMarkers(game, Sport::mlb, true).battingIcon) << c.detail;
    }
}

TEST(SituationMarkers, BasesOnTheAwayRowOutsAndCountOnTheHomeRow)
{
    const Game game = baseball(QStringLiteral("Top 7th"));
    const RowMarkers away = rowMarkers(game, Sport::mlb, true);
    const RowMarkers home = rowMarkers(game, Sport::mlb, false);
    // The flags follow first, second, third: {true, false, true} comes from onFirst and onThird.
    EXPECT_EQ(away.bases, (BasesMarker{true, false, true}));
    EXPECT_FALSE(away.outsAndCount);
    EXPECT_FALSE(home.bases);
    EXPECT_EQ(home.outsAndCount, (OutsAndCount{1, QStringLiteral("3-2")}));
    // A baseball row carries none of the football or hockey markers.
    EXPECT_FALSE(away.possession || away.remainingTimeouts || away.shotsOnGoal || away.powerPlay);
}

TEST(SituationMarkers, MissingBatterShowsTheBattingIconAndMissingCountKeepsTheDots)
{
    Game game = baseball(QStringLiteral("Top 1st"));
    // A batter reference without an athlete drops the away row's at-bat line and turns on
    // battingIcon. The home row's pitcher line is unaffected.
    game.situation->batter = PlayerSitRef{};   // a reference without an athlete
    game.situation->strikes.reset();
    const RowMarkers away = rowMarkers(game, Sport::mlb, true);
    EXPECT_TRUE(away.battingIcon);
    EXPECT_FALSE(away.atBat);
    EXPECT_EQ(rowMarkers(game, Sport::mlb, false).atBat, pitcher);
    // With strikes unset the count text becomes nullopt, but the outs still come through, so the
    // dots stay.
    EXPECT_EQ(rowMarkers(game, Sport::mlb, false).outsAndCount, (OutsAndCount{1, std::nullopt}));
}

TEST(SituationMarkers, BaseballWithoutSituationKeepsOnlyTheBattingIcon)
{
    Game game = baseball(QStringLiteral("Bot 3rd"));
    game.situation.reset();
    // With no situation, only the row that bats in the detail ("Bot" means home) keeps
    // battingIcon; every other marker is default.
    RowMarkers expectedHome;
    expectedHome.battingIcon = true;
    EXPECT_EQ(rowMarkers(game, Sport::mlb, false), expectedHome);
    EXPECT_EQ(rowMarkers(game, Sport::mlb, true), RowMarkers{});
}

TEST(SituationMarkers, OutDotsLightAtMostTwo)
{
    // Each pair is (outs, lit dots). The lit count is clamped to 0..2, so 3 outs lights 2 dots and
    // -1 lights none.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}, {-1, 0}};
    for (const auto &[outs, lit] : cases)
        EXPECT_EQ((OutsAndCount{outs, std::nullopt}.litDots()), lit) << outs;
}

TEST(SituationMarkers, PossessionMarkerOnTheRowWithTheBall)
{
    const Game game = football();
    const RowMarkers home = rowMarkers(game, Sport::nfl, false);
    const RowMarkers away = rowMarkers(game, Sport::nfl, true);
    // The red-zone flag and the down-and-distance text both ride in the home row's
    // PossessionMarker.
    EXPECT_EQ(home.possession, (PossessionMarker{true, QStringLiteral("3rd & 4 at NE 12")}));
    EXPECT_FALSE(away.possession);
    // Each row reports its own timeouts, including a side with 0 left.
    EXPECT_EQ(away.remainingTimeouts, 2);
    EXPECT_EQ(home.remainingTimeouts, 0);
    EXPECT_FALSE(home.atBat || home.battingIcon || home.bases || home.outsAndCount);
}

TEST(SituationMarkers, SituationTextFallsBackToTheStatusNote)
{
    const struct
    {
        std::optional<QString> downDistance;
        std::optional<QString> note;
        const char *text;
    } cases[] = {
        {QStringLiteral(""), QStringLiteral("KICKOFF"), "KICKOFF"},
        {std::nullopt, QStringLiteral("PAT"), "PAT"},
        {std::nullopt, std::nullopt, ""},
        {QStringLiteral("1st & 10"), QStringLiteral("PAT"), "1st & 10"},
    };
    for (const auto &c : cases) {
        Game game = football();
        game.situation->downDistanceText = c.downDistance;
        game.situation->statusNote = c.note;
        game.situation->isRedZone = false;
        EXPECT_EQ(rowMarkers(game, Sport::cfb, false).possession, (PossessionMarker{false, QString::fromUtf8(c.text)}))
            << c.text;
    }
}

TEST(SituationMarkers, PossessionMatchingNeitherSideShowsNoMarker)
{
    Game game = football();
    // An id matching neither awayID nor homeID, or no possession at all, shows the marker on
    // neither row.
    game.situation->possession = QStringLiteral("99");
    EXPECT_FALSE(rowMarkers(game, Sport::nfl, true).possession);
    EXPECT_FALSE(rowMarkers(game, Sport::nfl, false).possession);
    game.situation->possession.reset();
    EXPECT_FALSE(rowMarkers(game, Sport::nfl, false).possession);
}

TEST(SituationMarkers, FootballWithoutSituationShowsNothing)
{
    Game game = football();
    game.situation.reset();
    // Without a situation a football game gets no markers at all, timeouts included.
    EXPECT_EQ(rowMarkers(game, Sport::nfl, true), RowMarkers{});
    EXPECT_EQ(rowMarkers(game, Sport::nfl, false), RowMarkers{});
}

TEST(SituationMarkers, PowerPlayAndShotsOnlyInHockey)
{
    Game game;
    game.awayID = QStringLiteral("10");
    game.homeID = QStringLiteral("20");
    // "10" is the away id, so only the away row shows the power play. The shots marker appears
    // only on the home row, where homeSog is set.
    game.powerPlayTeamId = QStringLiteral("10");
    game.homeSog = 31;
    game.situation = Situation{};

    const RowMarkers away = rowMarkers(game, Sport::nhl, true);
    const RowMarkers home = rowMarkers(game, Sport::nhl, false);
    EXPECT_TRUE(away.powerPlay);
    EXPECT_FALSE(home.powerPlay);
    EXPECT_FALSE(away.shotsOnGoal);
    EXPECT_EQ(home.shotsOnGoal, 31);

    // The same power-play and shots fields yield default rows in every other sport listed here.
    for (const Sport other : {Sport::nba, Sport::mls, Sport::soccer, Sport::ncaam, Sport::nfl}) {
        EXPECT_EQ(rowMarkers(game, other, true), RowMarkers{}) << other.rawValue().toStdString();
        EXPECT_FALSE(rowMarkers(game, other, false).shotsOnGoal) << other.rawValue().toStdString();
    }
}

TEST(SituationMarkers, ShortPlayerNameKeepsSuffixesAfterTheLastName)
{
    const struct
    {
        const char *name;
        const char *shortName;
    } cases[] = {
        {"Luis Marte Jr.", "Marte Jr."}, {"Ana Díaz", "Díaz"},   {"Abe Kell III", "Kell III"},
        {"Ramos", "Ramos"},              {"Jr.", "Jr."},         {"Abe Kell ", ""},
        {"Abe Kell Jr. II", "Kell Jr. II"}, {"Abe Kell jr.", "jr."}, {"Abe  Kell", "Kell"},
        {"", ""},                        {"Abe Kell VII", "VII"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(shortPlayerName(QString::fromUtf8(c.name)), QString::fromUtf8(c.shortName)) << c.name;
}
