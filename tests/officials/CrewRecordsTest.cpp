/*
 * Checks the crew document's strict decoding and the crew text helpers built on it. A DecodeError
 * names the path of the failing field, and optional fields and the baseline may be absent. The
 * helpers turn per-game numbers into verdicts, whole percents, tendency rows with league figures,
 * quarter bar heights and flag splits, and a crew target keeps an identity that leaves the display
 * name out.
 */
#include "CrewPage.h"
#include "CrewTarget.h"
#include "CrewTexts.h"
#include "GameCrew.h"

#include <QSet>

#include <gtest/gtest.h>

#include <limits>

using namespace orvanta;

namespace {

// crewExtra goes inside the crew object after its slug and name; pageExtra goes at the top level
// after the crew. Each must start with a comma when not empty.
QByteArray crewDocument(const char *crewExtra, const char *pageExtra = "")
{
    return QByteArray(R"({"league":"nfl","crew":{"slug":"ron-tessaro","name":"Ron Tessaro")") + crewExtra + "}"
        + pageExtra + "}";
}

} // namespace

TEST(CrewDocument, StrictDecodingFailsTheWholeDocument)
{
    const struct
    {
        const char *what;
        QByteArray document;
        const char *keyInMessage; // nullptr: decodes
    } cases[] = {
        {"minimal without baseline", crewDocument(""), nullptr},
        {"whole numbers where doubles belong", crewDocument(R"(,"flagsPerGame":12,"byQuarterPerGame":[3,2,3,4])"),
         nullptr},
        {"no crew", R"({"league":"nfl"})", "crew"},
        {"crew without slug", R"({"league":"nfl","crew":{"name":"Ron Tessaro"}})", "crew.slug"},
        {"crewmate without games",
         crewDocument(R"(,"crewmates":[{"name":"A","slug":"a","games":4},{"name":"B","slug":"b"}])"),
         "crew.crewmates[1].games"},
        {"top type without n", crewDocument(R"(,"topTypes":[{"type":"Holding"}])"), "crew.topTypes[0].n"},
        {"wrong-typed optional", crewDocument(R"(,"homeShare":"0.5")"), "crew.homeShare"},
        {"game without id", crewDocument("", R"(,"games":[{"away":"BUF"}])"), "games[0].id"},
        {"fractional flag count", crewDocument("", R"(,"games":[{"id":"1","flags":11.5}])"), "games[0].flags"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.keyInMessage) {
            EXPECT_NO_THROW(decodeDocument<CrewPage>(c.document));
            continue;
        }
        try {
            decodeDocument<CrewPage>(c.document);
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.keyInMessage))) << e.message().toStdString();
        }
    }
}

TEST(CrewTexts, LateWhistleVerdictBoundaries)
{
    const std::pair<double, const char *> cases[] = {
        {0.85, "PUTS THE FLAG AWAY LATE"},     {0.2, "PUTS THE FLAG AWAY LATE"},
        {0.86, "CALLS THE 4TH LIKE THE REST"}, {1.0, "CALLS THE 4TH LIKE THE REST"},
        {1.149, "CALLS THE 4TH LIKE THE REST"}, {1.15, "REACHES FOR IT LATE"},
    };
    for (const auto &[value, verdict] : cases)
        EXPECT_EQ(lateWhistleVerdict(value), QLatin1String(verdict)) << value;
}

TEST(CrewTexts, WholePercentRoundsHalvesAwayAndClampsHugeShares)
{
    const std::pair<double, const char *> cases[] = {
        {0.345, "35%"}, {0.3, "30%"}, {0.0, "0%"}, {0.004, "0%"}, {0.005, "1%"}, {1.0, "100%"},
        {-0.125, "-13%"}, {1e300, "2147483647%"}, {-1e300, "-2147483648%"},
        {std::numeric_limits<double>::infinity(), "2147483647%"},
    };
    for (const auto &[share, text] : cases)
        EXPECT_EQ(wholePercentText(share), QLatin1String(text)) << share;
}

TEST(CrewTexts, TendencyRowsFollowThePresentValues)
{
    auto page = decodeDocument<CrewPage>(crewDocument(
        R"(,"flagsPerGame":12.36,"lateWhistle":1.2,"judgmentShare":0.345,"homeShare":0,"clutchPerGame":0.5)",
        R"(,"baseline":{"flagsPerGame":11.04,"lateWhistle":1.0,"judgmentShare":0.31,"spread":2.5})"));
    const auto rows = tendencyRows(page);
    ASSERT_EQ(rows.size(), 5);
    EXPECT_EQ(rows[0].title, u"FLAGS / GAME");
    // Flags per game use one decimal, 12.36 to 12.4; the late-whistle and clutch figures use two.
    EXPECT_EQ(rows[0].value, u"12.4");
    EXPECT_EQ(rows[0].league, u"LG 11.0");
    EXPECT_EQ(rows[1].value, u"1.20");
    EXPECT_EQ(rows[1].league, u"LG 1.00");
    // 1.2 is at least 1.15, so the verdict is the late reach.
    EXPECT_EQ(rows[1].verdict, u"REACHES FOR IT LATE");
    EXPECT_EQ(rows[2].value, u"35%");
    EXPECT_EQ(rows[2].league, u"LG 31%");
    EXPECT_EQ(rows[3].title, u"FLAGS ON HOME");
    EXPECT_EQ(rows[3].value, u"0%") << "a value of 0 is shown";
    EXPECT_FALSE(rows[3].league) << "the baseline lacks it";
    EXPECT_EQ(rows[4].title, u"LAST 5 MIN, ONE SCORE");
    EXPECT_EQ(rows[4].value, u"0.50");
    EXPECT_FALSE(rows[4].league);
    // Only the late-whistle row carries a verdict.
    for (const auto &row : rows)
        EXPECT_EQ(row.verdict.has_value(), row.title == u"LATE WHISTLE");

    // Without a baseline no row has a league figure, while the rows themselves stay.
    page.baseline.reset();
    for (const auto &row : tendencyRows(page))
        EXPECT_FALSE(row.league) << row.title.toStdString();
    // A crew with none of the values gives no rows.
    EXPECT_TRUE(tendencyRows(decodeDocument<CrewPage>(crewDocument(""))).isEmpty());
}

TEST(CrewTexts, QuarterBarHeights)
{
    const struct
    {
        QList<double> values;
        QList<double> heights;
    } cases[] = {
        {{1.0, 2.0, 4.0, 2.0}, {19.5, 39, 78, 39}},
        {{0, 0, 0, 0}, {6, 6, 6, 6}},
        {{0.005, 0.005, 0.005, 0.005}, {39, 39, 39, 39}},
        {{-3, 1, 2, 2}, {6, 39, 78, 78}},
        {{1e308, 1.7e308, 0.5, 1.7e308}, {1e308 / 1.7e308 * 78, 78, 6, 78}},
    };
    for (const auto &c : cases) {
        const double scale = quarterScale(c.values);
        for (qsizetype i = 0; i < c.values.size(); ++i)
            EXPECT_DOUBLE_EQ(quarterBarHeight(c.values[i], scale), c.heights[i]) << c.values[i];
    }
    // A NaN value gets the floor and infinity the full height.
    EXPECT_EQ(quarterBarHeight(std::numeric_limits<double>::quiet_NaN(), 1.0), 6);
    EXPECT_EQ(quarterBarHeight(std::numeric_limits<double>::infinity(), 1.0), 78);
}

TEST(CrewTexts, FlagSplitCountsMissingAsZero)
{
    CrewGame game;
    // Missing counts show as zero on each side of the en dash.
    EXPECT_EQ(flagSplitText(game), QStringLiteral("0\u20130"));
    game.awayFlags = 3;
    game.homeFlags = 7;
    EXPECT_EQ(flagSplitText(game), QStringLiteral("3\u20137"));
}

TEST(CrewTarget, SameIdentityButNotEqualWhenOnlyTheNameDiffers)
{
    const CrewTarget a{QStringLiteral("nfl"), QStringLiteral("ron-tessaro"), QStringLiteral("Ron Tessaro")};
    const CrewTarget b{a.league, a.slug, QStringLiteral("R. Tessaro")};
    EXPECT_EQ(a.id(), u"nfl/ron-tessaro");
    EXPECT_EQ(a.id(), b.id());
    // Equality compares the display name as well, so the set keeps both targets even though their
    // ids match.
    EXPECT_NE(a, b);
    EXPECT_EQ(QSet<CrewTarget>({a, b, a}).size(), 2);
    // A chief maps to a target of the given sport's league, with the chief's slug and name.
    EXPECT_EQ(CrewTarget::fromChief(Sport::cfb, CrewChief{QStringLiteral("Ann Gilchrist"), QStringLiteral("ann-g")}),
              (CrewTarget{QStringLiteral("cfb"), QStringLiteral("ann-g"), QStringLiteral("Ann Gilchrist")}));
}
