/*
 * Checks the reading of football penalties from play-by-play text in a game summary, the
 * clock-to-seconds helper, the penalty order, and the matching of read team codes against the
 * codes named in the summary's header and box score. The play helper builds one play object,
 * summaryWithPlays places plays under drives.previous, and described() flattens each penalty into
 * "TEAM|player|type|yards flags" so that lists compare as strings. The last test reads the
 * penalties of a recorded final game from a fixture.
 */
#include "GamePenalty.h"

#include "BackendTest.h"
#include "Json.h"
#include "JsonDocs.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {
// id is added only when it is not null, and period and clock only when given, so one builder makes
// plays with or without each field.
QJsonObject play(const QString &text, const QJsonValue &id = QJsonValue(), std::optional<int> quarter = 1,
                 const char *clock = "4:12")
{
    QJsonObject p{{QStringLiteral("text"), text}};
    if (!id.isNull())
        p.insert(QStringLiteral("id"), id);
    if (quarter)
        p.insert(QStringLiteral("period"), QJsonObject{{QStringLiteral("number"), *quarter}});
    if (clock)
        p.insert(QStringLiteral("clock"), QJsonObject{{QStringLiteral("displayValue"), QString::fromLatin1(clock)}});
    return p;
}

// All plays go into a single drive under "drives.previous". Keys in extra are copied first and
// then "drives" is set.
QJsonObject summaryWithPlays(const QList<QJsonObject> &plays, const QJsonObject &extra = {})
{
    QJsonArray list;
    for (const auto &p : plays)
        list.append(p);
    QJsonObject summary = extra;
    summary.insert(QStringLiteral("drives"),
                   QJsonObject{{QStringLiteral("previous"), QJsonArray{QJsonObject{{QStringLiteral("plays"), list}}}}});
    return summary;
}

// "TEAM player type yards flags" per penalty, for compact comparison.
QStringList described(const QList<GamePenalty> &penalties)
{
    QStringList list;
    for (const auto &p : penalties) {
        QString flags;
        if (p.declined)
            flags += QStringLiteral(" declined");
        if (p.offsetting)
            flags += QStringLiteral(" offsetting");
        list.append(p.team + u'|' + p.player + u'|' + p.type + u'|'
                    + (p.yards ? QString::number(*p.yards) : QStringLiteral("-")) + flags);
    }
    return list;
}
} // namespace

// Two clause forms are read: "PENALTY on TEAM-Player, Type, N yards" and "PENALTY TEAM Type (#n
// Player) N yards". Codes are upper-cased and some are changed: kc becomes KC, WAS becomes WSH and
// la becomes LAR. The first form also accepts a lower-case "penalty on", but "Penalty UGA ..." in
// the second form gives nothing. A singular "1 yard" and a negative "-5 yards" are both read.
TEST(Penalties, ClausesOfBothForms)
{
    const struct
    {
        const char *text;
        QStringList penalties;
    } cases[] = {
        {"(11:02) PENALTY on KC-A.Player, Offensive Holding, 10 yards, enforced at KC 25 - No Play. "
         "PENALTY on BUF-B.Player, Defensive Offside, 5 yards, declined.",
         {"KC|A.Player|Offensive Holding|10", "BUF|B.Player|Defensive Offside|5 declined"}},
        {"penalty on kc-A.Player, Unnecessary Roughness, offsetting", {"KC|A.Player|Unnecessary Roughness|- offsetting"}},
        {"PENALTY on WAS-C.Player, Face Mask, 15 yards", {"WSH|C.Player|Face Mask|15"}},
        {"PENALTY on la-D.Player, False Start, 1 yard", {"LAR|D.Player|False Start|1"}},
        {"PENALTY UGA False Start (#55 C. Player) 5 yards", {"UGA|C. Player|False Start|5"}},
        {"PENALTY UGA False Start 5 yards", {"UGA||False Start|5"}},
        {"PENALTY TCU Illegal Motion (#4 D. Runner) -5 yards", {"TCU|D. Runner|Illegal Motion|-5"}},
        // A team foul names no player; a declined foul may give no yards.
        {"(4:51) PENALTY on GB, Delay of Game, 5 yards, enforced at ATL 33 - No Play.", {"GB||Delay of Game|5"}},
        {"PENALTY on JAX, Defensive Too Many Men on Field, 6 yards, enforced at JAX 12 - No Play.",
         {"JAX||Defensive Too Many Men on Field|6"}},
        {"(2:10) J.Passer pass short left to K.Catcher to ATL 40 for 7 yards. Penalty on GB-K.Rusher, Defensive "
         "Offside, declined.",
         {"GB|K.Rusher|Defensive Offside|- declined"}},
        // Each foul is read from its own clause.
        {"PENALTY on ATL-T.Guard, Offensive Holding, declined. PENALTY on ATL, Delay of Game, 5 yards, enforced at "
         "ATL 20 - No Play.",
         {"ATL|T.Guard|Offensive Holding|- declined", "ATL||Delay of Game|5"}},
        {"Penalty UGA Delay of Game 5 yards", {}},
        {"PENALTY on KC, enforced somewhere", {}},
    };
    for (const auto &c : cases) {
        // Each text becomes the only play of a summary, so the expected list holds exactly that
        // text's penalties.
        const QJsonObject summary = summaryWithPlays({play(QString::fromLatin1(c.text))});
        EXPECT_EQ(described(parsePenalties(summary)), c.penalties) << c.text;
    }
}

TEST(Penalties, PlayFieldsAndPlaysReadOnce)
{
    const QString text = QStringLiteral("PENALTY on KC-A.Player, Offensive Holding, 10 yards");
    // Ids 4012 and "4012" count as the same play, so its penalty is read once. The two id-less
    // plays with the same text also give one penalty, taken from the first of them, which has
    // neither quarter nor clock.
    QJsonObject summary = summaryWithPlays({
        play(text, QJsonValue(4012), 3, "0:07"),
        play(text, QJsonValue(QStringLiteral("4012"))),
        play(QStringLiteral("PENALTY on NE-No Id, Illegal Shift, 5 yards"), QJsonValue(), std::nullopt, nullptr),
        play(QStringLiteral("PENALTY on NE-No Id, Illegal Shift, 5 yards"), QJsonValue(), 2),
        play(QStringLiteral("Pass complete"), QJsonValue(QStringLiteral("77"))),
    });
    QJsonObject drives = summary.value(QStringLiteral("drives")).toObject();
    // A current drive is added next to the previous ones, and its penalty comes first in the
    // result.
    drives.insert(QStringLiteral("current"),
                  QJsonObject{{QStringLiteral("plays"),
                               QJsonArray{play(QStringLiteral("PENALTY on NE-Third, Holding, 10 yards"),
                                               QJsonValue(QStringLiteral("77")), 4, "2:00")}}});
    summary.insert(QStringLiteral("drives"), drives);

    const auto penalties = parsePenalties(summary);
    ASSERT_EQ(described(penalties), QStringList({"NE|Third|Holding|10", "KC|A.Player|Offensive Holding|10",
                                                 "NE|No Id|Illegal Shift|5"}));
    EXPECT_EQ(penalties[0].quarter, 4);
    EXPECT_EQ(penalties[1].clock, QStringLiteral("0:07"));
    // "0:07" gives 7 seconds.
    EXPECT_EQ(penalties[1].secs, 7);
    EXPECT_FALSE(penalties[2].quarter.has_value());
    EXPECT_FALSE(penalties[2].clock.has_value());
    // A "drives" array and a missing "drives" both give no penalties.
    EXPECT_TRUE(parsePenalties(doc(R"({"drives": []})")).isEmpty());
    EXPECT_TRUE(parsePenalties(doc(R"({})")).isEmpty());
}

// "15:00" gives 900 seconds and "4:12" gives 4 * 60 + 12 = 252. ":4::12:" also gives 252, so empty
// parts are skipped. No colon, three parts, a non-digit, a leading space, minutes too large to
// convert, or no clock at all each give no value.
TEST(Penalties, ClockSeconds)
{
    const struct
    {
        std::optional<QString> clock;
        std::optional<qint64> secs;
    } cases[] = {
        {QStringLiteral("15:00"), 900},     {QStringLiteral("0:07"), 7},       {QStringLiteral("4:12"), 252},
        {QStringLiteral(":4::12:"), 252},   {QStringLiteral("412"), std::nullopt}, {QStringLiteral("1:2:3"), std::nullopt},
        {QStringLiteral("4:1x"), std::nullopt}, {QStringLiteral(" 4:12"), std::nullopt},
        {QStringLiteral("999999999999999999:0"), std::nullopt}, {std::nullopt, std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(clockSeconds(c.clock), c.secs) << c.clock.value_or(QStringLiteral("(none)")).toStdString();
}

// Later quarters come first. Within a quarter, less time left comes first, and a penalty without a
// clock goes after those with one. A penalty without a quarter comes last. stable_sort keeps the
// two q4-120 entries in their input order.
TEST(Penalties, OrderLaterQuartersFirstThenLessTimeLeft)
{
    const auto make = [](const char *name, std::optional<int> quarter, std::optional<qint64> secs) {
        GamePenalty p;
        p.player = QString::fromLatin1(name);
        p.quarter = quarter;
        p.secs = secs;
        return p;
    };
    QList<GamePenalty> list{make("q3", 3, 100),          make("none", std::nullopt, 10), make("q4-570", 4, 570),
                            make("q4-noclock", 4, std::nullopt), make("q4-120", 4, 120), make("q4-120b", 4, 120)};
    std::stable_sort(list.begin(), list.end(), penaltyOrder);
    QStringList order;
    for (const auto &p : list)
        order.append(p.player);
    EXPECT_EQ(order, QStringList({"q4-120", "q4-120b", "q4-570", "q4-noclock", "q3", "none"}));
}

TEST(Penalties, ReconcileWithGameCodes)
{
    // Builds penalties with the given teams, and gives yards only to the first yards.size() of
    // them.
    const auto penalties = [](QStringList teams, QList<int> yards = {}) {
        QList<GamePenalty> list;
        for (qsizetype i = 0; i < teams.size(); ++i) {
            GamePenalty p;
            p.team = teams[i];
            if (i < yards.size())
                p.yards = yards[i];
            list.append(p);
        }
        return list;
    };
    const auto teams = [](const QList<GamePenalty> &list) {
        QStringList codes;
        for (const auto &p : list)
            codes.append(p.team);
        return codes;
    };
    // The header codes are "sfo" and "KC"; the lower-case one comes back upper-cased as "SFO".
    const QByteArray header = R"("header": {"competitions": [{"competitors": [
        {"team": {"abbreviation": "sfo"}}, {"team": {"abbreviation": "KC"}}]}]})";
    // JAX shows 3 penalties for 25 yards and NE 2 for 15. The "box score decides" case reads two
    // XYZ fouls of 10 + 5 = 15 yards, which fits NE. With 10 + 10 = 20 yards it fits neither team
    // and stays XYZ.
    const QByteArray boxTeams = R"("boxscore": {"teams": [
        {"team": {"abbreviation": "JAX"}, "statistics": [{"name": "totalPenaltiesYards", "displayValue": "3-25"}]},
        {"team": {"abbreviation": "NE"}, "statistics": [{"name": "firstDowns", "displayValue": "2-15"},
            {"name": "totalPenaltiesYards", "displayValue": "2-15"}]}]})";
    const struct
    {
        const char *name;
        QByteArray summary;
        QStringList read;
        QList<int> yards;
        QStringList reconciled;
    } cases[] = {
        {"prefix", "{" + header + "}", {"SF", "KC", "SF"}, {}, {"SFO", "KC", "SFO"}},
        {"only free code", R"({"header": {"competitions": [{"competitors": [
            {"team": {"abbreviation": "JAX"}}, {"team": {"abbreviation": "KC"}}]}]}})",
         {"KC", "JAC"}, {}, {"KC", "JAX"}},
        {"box score decides", "{" + boxTeams + "}", {"XYZ", "XYZ"}, {10, 5}, {"NE", "NE"}},
        {"box score fits neither", "{" + boxTeams + "}", {"XYZ", "XYZ"}, {10, 10}, {"XYZ", "XYZ"}},
        {"three header codes fall back to box score",
         R"({"header": {"competitions": [{"competitors": [{"team": {"abbreviation": "A"}},
            {"team": {"abbreviation": "B"}}, {"team": {"abbreviation": "C"}}]}]}, )" + boxTeams + "}",
         {"JA", "NE"}, {}, {"JAX", "NE"}},
        {"prefix of both codes", R"({"header": {"competitions": [{"competitors": [
            {"team": {"abbreviation": "NYJ"}}, {"team": {"abbreviation": "NYG"}}]}]}})",
         {"NY"}, {}, {"NY"}},
        {"no two codes anywhere", R"({"boxscore": {"teams": [{"team": {"abbreviation": "NE"}}]}})", {"NEP"}, {}, {"NEP"}},
        {"alias before comparing", R"({"header": {"competitions": [{"competitors": [
            {"team": {"abbreviation": "WSH"}}, {"team": {"abbreviation": "ARI"}}]}]}})",
         {"WAS", "ARZ"}, {}, {"WSH", "ARI"}},
    };
    for (const auto &c : cases) {
        const auto read = penalties(c.read, c.yards);
        const auto result = reconcilePenaltyTeams(read, doc(c.summary));
        EXPECT_EQ(teams(result), c.reconciled) << c.name;
        for (qsizetype i = 0; i < result.size(); ++i)
            EXPECT_EQ(result[i].id == read[i].id, result[i].team == read[i].team) << c.name << " " << i;
    }
}

// Fixture that gives access to readFixture() for the recorded summary.
class PenaltiesFetch : public BackendTest
{
};

TEST_F(PenaltiesFetch, FinalFootballGameDrives)
{
    // The recorded final nfl game must yield these seven penalties in this order, including an
    // offsetting pair and one declined foul.
    const QJsonObject summary =
        doc(readFixture(QStringLiteral("api/up/apis/site/v2/sports/football/nfl/summary@event=401547665.json")));
    const auto penalties = parsePenalties(summary);
    EXPECT_EQ(described(penalties),
              QStringList({"KC|D.Karlsson|Unsportsmanlike Conduct|5", "KC|C.Jonesboro|Unnecessary Roughness|- offsetting",
                           "BUF|S.Morrow|Unnecessary Roughness|- offsetting", "BUF|M.Aldean|Delay of Game|5",
                           "BUF|D.Reyes|Offensive Pass Interference|10", "KC|J.Thurman|Offensive Holding|10",
                           "BUF|E.Oliveira|Defensive Offside|5 declined"}));
}
