/*
 * Tests how a game summary becomes pregame extras: venue, weather, betting lines, records, recent
 * form, injuries, leaders, probable pitchers and season series. Parser tests call parsePregame
 * with hand-written JSON and explicit away and home team ids. Other tests call the helpers
 * leaderValue, weatherSymbol, precipitationLabel and isEmpty directly. The PregameFetch tests go
 * through fetchPregame against the fixture backend; for baseball it also requests each probable
 * pitcher's season statistics and merges them in. The helper functions below flatten parsed lists
 * into pipe-joined strings so whole lists compare in one expectation.
 */
#include "PregameExtras.h"

#include "BackendTest.h"
#include "ClientRequests.h"
#include "Json.h"
#include "JsonDocs.h"


#include <gtest/gtest.h>

using namespace orvanta;

namespace {
// Joins result, score and opponent with "|". An empty field leaves two bars side by side, as in
// "-||vs TEX".
QStringList formTexts(const QList<FormGame> &games)
{
    QStringList list;
    for (const auto &g : games)
        list.append(g.result + u'|' + g.score + u'|' + g.opp);
    return list;
}

QStringList injuryTexts(const QList<InjuryItem> &items)
{
    QStringList list;
    for (const auto &i : items)
        list.append(i.teamAbbr + u'|' + i.name + u'|' + i.pos + u'|' + i.status);
    return list;
}

QStringList leaderTexts(const QList<LeaderItem> &items)
{
    QStringList list;
    for (const auto &l : items)
        list.append(l.category + u'|' + l.name + u'|' + l.value + u'|' + l.pos);
    return list;
}

// Builds extras with only the three weather inputs that weatherSymbol and precipitationLabel read.
PregameExtras weather(const QString &cond, std::optional<int> precip, std::optional<int> tempF)
{
    PregameExtras e;
    e.weatherCond = cond;
    e.weatherPrecip = precip;
    e.weatherTempF = tempF;
    return e;
}
} // namespace

// A displayValue of "72" is a temperature, not a condition, so cond stays empty. Precipitation
// 80.9 is truncated to 80, and the string "40" is ignored. weatherTempF needs a whole number, so
// "71.5" leaves it unset. An empty temperature falls back to lowTemperature 55, which gives "Sunny
// 55°" with two spaces.
TEST(Pregame, WeatherTexts)
{
    const struct
    {
        const char *json;
        const char *weather;
        const char *temp;
        const char *cond;
        std::optional<int> precip;
        std::optional<int> tempF;
    } cases[] = {
        {R"({"displayValue": "72", "temperature": 72})", "72°", "72°", "", std::nullopt, 72},
        {R"({"temperature": "71.5", "precipitation": 80.9})", "71.5°", "71.5°", "", 80, std::nullopt},
        {R"({"displayValue": "Sunny", "temperature": "", "lowTemperature": 55})", "Sunny  55°", "55°", "Sunny",
         std::nullopt, 55},
        {R"({"displayValue": "Overcast", "precipitation": "40"})", "Overcast", "", "Overcast", std::nullopt,
         std::nullopt},
        {R"({"displayValue": "١٢"})", "", "", "", std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const PregameExtras e =
            parsePregame(doc(QByteArray(R"({"gameInfo": {"weather": )") + c.json + "}}"), QString(), QString());
        EXPECT_EQ(e.weather, QString::fromUtf8(c.weather)) << c.json;
        EXPECT_EQ(e.weatherTemp, QString::fromUtf8(c.temp)) << c.json;
        EXPECT_EQ(e.weatherCond, QString::fromUtf8(c.cond)) << c.json;
        EXPECT_EQ(e.weatherPrecip, c.precip) << c.json;
        EXPECT_EQ(e.weatherTempF, c.tempF) << c.json;
    }
}

// A named condition decides the symbol by its words, and then no precipitation label is shown. The
// unrecognised "Smoke" gives no symbol even at 90%. Without a condition, precipitation decides:
// 80% gives rain, 45% gives partial clouds, 29% gives sun with no label. At or below 35°F the
// label and, at 60%, the symbol switch to snow; 36°F is rain. No precipitation gives nothing.
TEST(Pregame, WeatherSymbolAndPrecipitationLabel)
{
    const struct
    {
        PregameExtras extras;
        std::optional<QString> symbol;
        std::optional<QString> label;
    } cases[] = {
        {weather("Light Snow Showers", 80, 30), "cloud.snow.fill", std::nullopt},
        {weather("Thunderstorms", std::nullopt, std::nullopt), "cloud.bolt.rain.fill", std::nullopt},
        {weather("Mostly Sunny", std::nullopt, std::nullopt), "sun.max.fill", std::nullopt},
        {weather("Partly Sunny", std::nullopt, std::nullopt), "cloud.sun.fill", std::nullopt},
        {weather("Mostly Cloudy", std::nullopt, std::nullopt), "cloud.sun.fill", std::nullopt},
        {weather("Overcast", std::nullopt, std::nullopt), "cloud.fill", std::nullopt},
        {weather("Patchy Fog", std::nullopt, std::nullopt), "cloud.fog.fill", std::nullopt},
        {weather("Windy", std::nullopt, std::nullopt), "wind", std::nullopt},
        {weather("Smoke", 90, std::nullopt), std::nullopt, std::nullopt},
        {weather("", 80, std::nullopt), "cloud.rain.fill", "80% RAIN"},
        {weather("", 45, 30), "cloud.sun.fill", "45% SNOW"},
        {weather("", 60, 35), "cloud.snow.fill", "60% SNOW"},
        {weather("", 60, 36), "cloud.rain.fill", "60% RAIN"},
        {weather("", 40, std::nullopt), "cloud.sun.fill", "40% RAIN"},
        {weather("", 29, 20), "sun.max.fill", std::nullopt},
        {weather("", std::nullopt, 20), std::nullopt, std::nullopt},
    };
    for (const auto &c : cases) {
        const std::string what = c.extras.weatherCond.toStdString() + " " + std::to_string(c.extras.weatherPrecip.value_or(-1));
        EXPECT_EQ(c.extras.weatherSymbol(), c.symbol) << what;
        EXPECT_EQ(c.extras.precipitationLabel(), c.label) << what;
    }
}

// Competition odds stand in when no pickcenter exists, and only the first odds entry is read. An
// empty pickcenter "details" takes both spread and over/under from the competition. Its missing
// over/under leaves "" even though the pickcenter had 44. A positive money line gains a "+", so
// 105 becomes "+105".
TEST(Pregame, OddsFromPickcenterOrCompetition)
{
    const struct
    {
        const char *name;
        const char *json;
        QStringList spreadOverUnderAwayMLProvider;
    } cases[] = {
        {"competition odds without pickcenter",
         R"({"header": {"competitions": [{"odds": [{"details": "BUF -2.5", "overUnder": 47.5}, {"details": "x"}]}]}})",
         {"BUF -2.5", "47.5", "", ""}},
        {"empty pickcenter details replaced with both competition values",
         R"({"pickcenter": [{"details": "", "overUnder": 44, "provider": {"name": "Book"}, "awayTeamOdds": {"moneyLine": 105}}],
             "header": {"competitions": [{"odds": [{"details": "KC -1"}]}]}})",
         {"KC -1", "", "+105", "Book"}},
        {"only the first pickcenter entry",
         R"({"pickcenter": [{"details": "NYY -1.5", "overUnder": "8.5"}, {"details": "other", "awayTeamOdds": {"moneyLine": 1}}],
             "header": {"competitions": [{"odds": [{"details": "KC -1"}]}]}})",
         {"NYY -1.5", "8.5", "", ""}},
    };
    for (const auto &c : cases) {
        const PregameExtras e = parsePregame(doc(c.json), QString(), QString());
        EXPECT_EQ(QStringList({e.spread, e.overUnder, e.awayML, e.oddsProvider}), c.spreadOverUnderAwayMLProvider)
            << c.name;
    }
}

// The away record comes from the "record" list, where "79-70" is chosen over the total-type "1-1".
// The home record comes from the "records" list. A probable's displayName is shortened: "Wyatt
// Colfax" becomes "W. Colfax". The third competitor's empty record and empty probable name change
// nothing.
TEST(Pregame, RecordsAndSidesOfCompetitors)
{
    const QJsonObject summary = doc(R"({"header": {"competitions": [{"competitors": [
        {"homeAway": "away", "team": {"id": "2"}, "record": [{"type": "total", "summary": "1-1"},
            {"name": "Overall", "displayValue": "", "summary": "79-70"}]},
        {"id": "10", "records": [{"type": "home", "displayValue": "48-27"}, {"type": "road", "summary": "40-34"}],
         "probables": [{"athlete": {"displayName": "Wyatt Colfax"}}]},
        {"homeAway": "away", "team": {"id": "3"}, "record": [{"type": "total", "displayValue": ""}],
         "probables": [{"athlete": {"displayName": ""}}]}]}]}})");
    // With no away id the "homeAway" key decides; a competitor without it is home.
    const PregameExtras byKey = parsePregame(summary, QString(), QString());
    EXPECT_EQ(byKey.awayRecord, QStringLiteral("79-70"));
    EXPECT_EQ(byKey.homeRecord, QStringLiteral("48-27"));
    ASSERT_TRUE(byKey.homeProbable.has_value());
    EXPECT_EQ(byKey.homeProbable->shortName, QStringLiteral("W. Colfax"));
    EXPECT_FALSE(byKey.awayProbable.has_value());
    // With an away id only that team is away.
    const PregameExtras byId = parsePregame(summary, QStringLiteral("10"), QStringLiteral("2"));
    EXPECT_EQ(byId.awayRecord, QStringLiteral("48-27"));
    EXPECT_EQ(byId.homeRecord, QStringLiteral("79-70"));
    EXPECT_TRUE(byId.awayProbable.has_value());
}

// Form, records against the spread and leaders go to a side by its id; a
// list without a team id belongs to no side, even when a side's id is unknown.
TEST(Pregame, TeamListsNeedANonEmptyTeamId)
{
    const QJsonObject summary = doc(R"({
        "lastFiveGames": [{"team": {"id": ""}, "events": [{"gameResult": "W", "score": "3-1", "opponent": "NYY"}]},
                          {"events": [{"gameResult": "L", "score": "0-2", "opponent": "BOS"}]},
                          {"team": {"id": "10"}, "events": [{"gameResult": "W", "score": "5-4", "opponent": "TEX"}]}],
        "againstTheSpread": [{"team": {}, "records": [{"summary": "9-3"}]},
                             {"team": {"id": "10"}, "records": [{"summary": "6-6"}]}],
        "leaders": [{"team": {"id": ""}, "leaders": [{"displayName": "Hits", "leaders": [
                        {"athlete": {"displayName": "Ghost Leader"}, "displayValue": "99"}]}]},
                    {"team": {"id": "10"}, "leaders": [{"displayName": "Hits", "leaders": [
                        {"athlete": {"displayName": "Rafael Ortiz"}, "displayValue": "151"}]}]}]})");
    // The loop runs once with only a home id and once with no ids at all. An empty or missing team
    // id must never land on either side.
    for (const auto &[awayID, homeID] : {std::pair{QString(), QStringLiteral("10")}, std::pair{QString(), QString()}}) {
        const PregameExtras extras = parsePregame(summary, awayID, homeID);
        EXPECT_TRUE(extras.awayForm.isEmpty());
        EXPECT_TRUE(extras.awayATS.isEmpty());
        EXPECT_TRUE(extras.awayLeaders.isEmpty());
        EXPECT_EQ(extras.homeForm.size(), homeID.isEmpty() ? 0 : 1);
        EXPECT_EQ(extras.homeATS, homeID.isEmpty() ? QString() : QStringLiteral("6-6"));
        EXPECT_EQ(extras.homeLeaders.size(), homeID.isEmpty() ? 0 : 1);
    }
}

// Labelled display text is looked up by category. "PTS" gives 25, and "Rebounds" matches "REB" to
// give 10. An unmatched or empty category takes the last value. Unlabelled text such as "25 PTS"
// is kept whole. Comma-separated text without labels, or blank text, falls to the numeric value,
// so "12.0" becomes "12".
TEST(Pregame, LeaderValue)
{
    const struct
    {
        const char *json;
        const char *category;
        const char *value;
    } cases[] = {
        {R"({"displayValue": "PTS: 25, REB: 10"})", "PTS", "25"},
        {R"({"displayValue": "PTS: 25, REB: 10"})", "Rebounds", "10"},
        {R"({"displayValue": "PTS: 25, REB: 10"})", "AST", "10"},
        {R"({"displayValue": "25 PTS", "value": 25})", "PTS", "25 PTS"},
        {R"({"displayValue": " \t", "value": "12.0"})", "PTS", "12"},
        {R"({"displayValue": "24/35, 271 YDS, 2 TD", "value": 271})", "PASS", "271"},
        {R"({"displayValue": "PTS: 25, REB: 10"})", "", "10"},
        {R"({"displayValue": "a:b:c"})", "a", ""},
        {R"({"value": 7.5})", "X", "7.5"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(leaderValue(doc(c.json), QString::fromUtf8(c.category)), QString::fromUtf8(c.value))
            << c.json << " / " << c.category;
}

// A home money line, a temperature and a predictor alone still count as empty, while a season
// series alone does not.
TEST(Pregame, IsEmptyLooksAtTheShownSectionsOnly)
{
    EXPECT_TRUE(parsePregame(doc("{}"), QString(), QString()).isEmpty());
    const PregameExtras onlyHomeLine = parsePregame(
        doc(R"({"pickcenter": [{"homeTeamOdds": {"moneyLine": -150}}], "gameInfo": {"weather": {"temperature": 70}},
               "predictor": {"homeTeam": {"gameProjection": "60"}}})"),
        QString(), QString());
    EXPECT_EQ(onlyHomeLine.homeML, QStringLiteral("-150"));
    EXPECT_TRUE(onlyHomeLine.isEmpty());
    EXPECT_FALSE(parsePregame(doc(R"({"seasonseries": [{"title": "Series tied 1-1"}]})"), QString(), QString()).isEmpty());
}

class PregameFetch : public BackendTest
{
};

TEST_F(PregameFetch, FinalFootballGame)
{
    // The third and fourth arguments are the away and home team ids. They are passed on to
    // parsePregame, as in the parser tests.
    const PregameExtras e =
        runTask(fetchPregame(Sport::nfl, QStringLiteral("401547665"), QStringLiteral("12"), QStringLiteral("2")));
    EXPECT_EQ(e.venueName, QStringLiteral("Orchard Park Stadium"));
    EXPECT_EQ(e.venueCity, QStringLiteral("Orchard Park, NY"));
    EXPECT_FALSE(e.indoor);
    EXPECT_EQ(e.weather, QStringLiteral("Light Snow Showers  29°"));
    // The condition is present, so the snow symbol shows but no precipitation label does.
    EXPECT_EQ(e.weatherSymbol(), QStringLiteral("cloud.snow.fill"));
    EXPECT_FALSE(e.precipitationLabel().has_value());
    EXPECT_EQ(QStringList({e.spread, e.overUnder, e.awayML, e.homeML, e.awaySpreadOdds, e.homeSpreadOdds, e.oddsProvider}),
              QStringList({"BUF -2.5", "47.5", "+120", "-142", "-110", "-110", "Lakeline Odds"}));
    EXPECT_EQ(QStringList({e.awayRecord, e.homeRecord, e.awayATS, e.homeATS, e.series}),
              QStringList({"10-3", "9-4", "7-5-1", "8-5-0", "Regular Season Series"}));
    EXPECT_EQ(formTexts(e.awayForm), QStringList({"W|24-21|@ LV", "W|19-17|vs LAC", "L|21-30|@ BUF", "W|30-27|vs DEN",
                                                  "W|27-20|vs CAR"}));
    EXPECT_EQ(formTexts(e.homeForm), QStringList({"W|35-10|vs SF", "L|42-44|@ LAR"}));
    // Injury teams appear as the summary gives them, either an abbreviation or a full team name.
    EXPECT_EQ(injuryTexts(e.injuries),
              QStringList({"KC|Rashon Pike|WR|Out", "KC|Hollis Brown|RB|Out", "KC|Marquise Banks|WR|Injured Reserve",
                           "KC|Jaylen Watts|CB|Doubtful", "KC|Mike Danner|DT|Out",
                           "Buffalo Bills|Ed Oliveira|DE|Questionable"}));
    EXPECT_EQ(leaderTexts(e.awayLeaders),
              QStringList({"PASS|C. Holloway|271|QB", "RUSH|D. Whitfield|84|RB", "REC|G. Kellerman|96|TE"}));
    ASSERT_EQ(e.awayLeaders.size(), 3);
    EXPECT_EQ(e.awayLeaders[0].detail, QStringLiteral("24/35, 271 YDS, 2 TD, 1 INT"));
    EXPECT_EQ(e.awayLeaders[0].athleteID, QStringLiteral("3139477"));
    // The headshot address is built from the base URL, the sport and the athlete id.
    EXPECT_EQ(e.awayLeaders[0].headshot, baseUrl() + QStringLiteral("/img/i/headshots/nfl/players/full/3139477.png"));
    EXPECT_EQ(leaderTexts(e.homeLeaders), QStringList({"PASS|M. Aldean|248|QB"}));
    ASSERT_TRUE(e.predictorHomePct.has_value());
    EXPECT_DOUBLE_EQ(*e.predictorHomePct, 0.546);
    EXPECT_FALSE(e.awayProbable.has_value() || e.homeProbable.has_value());
}

TEST_F(PregameFetch, BasketballLeadersAndWinProbability)
{
    const PregameExtras e =
        runTask(fetchPregame(Sport::nba, QStringLiteral("401585690"), QStringLiteral("7"), QStringLiteral("21")));
    EXPECT_EQ(leaderTexts(e.awayLeaders),
              QStringList({"PTS|M. Varsic|27|C", "REB|M. Varsic|12 REB|C", "AST|A. Moritz|8|PG"}));
    EXPECT_EQ(leaderTexts(e.homeLeaders), QStringList({"PTS|T. Durrell|24|SF", "AST|Elijah Stroud|7|SG"}));
    EXPECT_EQ(e.homeLeaders[1].headshot, baseUrl() + QStringLiteral("/img/i/headshots/nba/players/full/3136193.png"));
    EXPECT_TRUE(e.indoor);
    ASSERT_TRUE(e.predictorHomePct.has_value());
    EXPECT_DOUBLE_EQ(*e.predictorHomePct, 0.412);
    EXPECT_FALSE(e.weatherSymbol().has_value());
}

TEST_F(PregameFetch, BaseballProbablesCompletedFromSeasonStatistics)
{
    const PregameExtras e =
        runTask(fetchPregame(Sport::mlb, QStringLiteral("401581230"), QStringLiteral("12"), QStringLiteral("18")));
    ASSERT_TRUE(e.awayProbable && e.homeProbable);
    const auto line = [](const ProbablePitcher &p) {
        return QStringList({p.shortName, p.record, p.era, p.strikeouts, p.whip});
    };
    EXPECT_EQ(line(*e.awayProbable), QStringList({"S. Marlow", "7-3", "3.12", "89", "1.08"}));
    EXPECT_EQ(line(*e.homeProbable), QStringList({"D. Wolcott", "6-5", "4.05", "71", ""}));
    // The second home form game has no result or score, so it shows "-" and an empty score.
    EXPECT_EQ(formTexts(e.homeForm), QStringList({"W|5-3|vs TEX", "-||vs TEX"}));
    EXPECT_EQ(injuryTexts(e.injuries), QStringList({"SEA|Parker Ellison|SP|10-Day-IL",
                                                    "Houston Astros|Tanner Dobbs|RP|Day-To-Day"}));
    EXPECT_EQ(e.weatherSymbol(), QStringLiteral("cloud.sun.fill"));
    EXPECT_EQ(QStringList({e.awayML, e.homeML, e.awaySpreadOdds, e.homeSpreadOdds}),
              QStringList({"+110", "-130", "-175", "+150"}));
}

TEST_F(PregameFetch, BothSeasonRequestsRunAtOnce)
{
    const QString stats = QStringLiteral("/api/upweb/apis/common/v3/sports/baseball/mlb/athletes/%1/stats");
    constexpr int answerDelayMs = 4000;
    for (const char *id : {"443142", "447064"}) {
        const QString path = stats.arg(QLatin1String(id));
        // Both season requests are delayed by 4000 ms. The answer body is read from the fixture
        // file named after the path without its leading slash.
        backend().respond(path, FixtureBackend::Response::json(readFixture(path.mid(1) + QStringLiteral(".json"))).delayed(answerDelayMs));
    }
    const ClientRequests requests;
    const PregameExtras e =
        runTask(fetchPregame(Sport::mlb, QStringLiteral("401581230"), QStringLiteral("12"), QStringLiteral("18")));
    // Asked one after the other, the second request could only reach the
    // backend once the first had been answered, a whole delay later.
    QList<QDateTime> asked;
    for (const char *id : {"443142", "447064"}) {
        ASSERT_EQ(requests.made(stats.arg(QLatin1String(id))), 1);
        const auto log = backend().requestsFor(stats.arg(QLatin1String(id)));
        ASSERT_FALSE(log.isEmpty());
        asked.append(log.first().receivedAt);
    }
    // Arrival times closer together than one delay show that the two requests were in flight at
    // once.
    EXPECT_LT(qAbs(asked[0].msecsTo(asked[1])), answerDelayMs);
    ASSERT_TRUE(e.awayProbable && e.homeProbable);
    EXPECT_EQ(e.awayProbable->whip, QStringLiteral("1.08"));
    EXPECT_EQ(e.homeProbable->strikeouts, QStringLiteral("71"));
}

TEST_F(PregameFetch, FailuresGiveTheEmptyValue)
{
    const QString path = QStringLiteral("/api/up/apis/site/v2/sports/baseball/mlb/summary");
    // A dropped connection, malformed JSON or a top-level array for the summary gives extras for
    // which isEmpty holds.
    for (const auto &fault : {FixtureBackend::Response::drop(), FixtureBackend::Response::malformedJson(),
                              FixtureBackend::Response::json("[]")}) {
        backend().respond(path, fault);
        EXPECT_TRUE(runTask(fetchPregame(Sport::mlb, QStringLiteral("401581230"), QStringLiteral("12"),
                                         QStringLiteral("18")))
                        .isEmpty());
    }
    // A failed season request leaves the pitcher as the summary gave him.
    backend().clearOverrides();
    backend().respond(QStringLiteral("/api/upweb/apis/common/v3/sports/baseball/mlb/athletes/443142/stats"),
                      FixtureBackend::Response::drop());
    const PregameExtras e =
        runTask(fetchPregame(Sport::mlb, QStringLiteral("401581230"), QStringLiteral("12"), QStringLiteral("18")));
    ASSERT_TRUE(e.awayProbable.has_value());
    EXPECT_EQ(e.awayProbable->era, QStringLiteral("3.12"));
    EXPECT_TRUE(e.awayProbable->whip.isEmpty());
    EXPECT_EQ(e.homeProbable->whip, QString());
    EXPECT_EQ(e.homeProbable->strikeouts, QStringLiteral("71"));
}
