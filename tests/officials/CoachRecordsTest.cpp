/*
 * Checks how coach documents are decoded and how the coach texts and identities are derived from
 * them. decodeDocument<T> is strict: any required field that is missing or null, or any field of
 * the wrong type, throws DecodeError with the field's path in its message, while optional fields
 * may be null. The other tests pin the small formatters: win percentage, ordinals, tenure caption,
 * stint years and record rows. They also cover hand-entered sources, the Super Bowl match, the
 * identities of season rows and targets, and looking up a game's coaches by team abbreviation.
 */
#include "CoachPage.h"
#include "CoachTarget.h"
#include "GameCoach.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// Wraps the three required fields around `extra`, which must start with a comma when not empty,
// and closes the object.
QByteArray coachDocument(const char *extra)
{
    return QByteArray(R"({"league":"nfl","id":"c-1","name":"Dennis Albright")") + extra + "}";
}

} // namespace

TEST(CoachDocument, StrictDecodingFailsTheWholeDocument)
{
    const struct
    {
        const char *what;
        QByteArray document;
        // The path of the failing field that the error message must contain, with array indices as
        // in "seasons[1].team.abbr".
        const char *keyInMessage; // nullptr: decodes
    } cases[] = {
        {"minimal", coachDocument(""), nullptr},
        {"null optionals", coachDocument(R"(,"team":null,"experience":null,"seasons":null,"note":null)"), nullptr},
        {"missing name", R"({"league":"nfl","id":"c-1"})", "name"},
        {"null league", R"({"league":null,"id":"c-1","name":"X"})", "league"},
        {"season team without abbr",
         coachDocument(R"(,"seasons":[{"year":2024,"team":{"id":"3","abbr":"CHI"}},{"year":2025,"team":{"id":"3"}}])"),
         "seasons[1].team.abbr"},
        {"prior without league", coachDocument(R"(,"prior":[{"stints":[]}])"), "prior[0].league"},
        {"wrong-typed optional", coachDocument(R"(,"college":7)"), "college"},
        {"fractional experience", coachDocument(R"(,"experience":12.5)"), "experience"},
        {"text where a count belongs", coachDocument(R"(,"career":{"total":{"wins":"9"}})"), "career.total.wins"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Cases that must decode are checked for no throw and skip the failure branch.
        if (!c.keyInMessage) {
            EXPECT_NO_THROW(decodeDocument<CoachPage>(c.document));
            continue;
        }
        try {
            decodeDocument<CoachPage>(c.document);
            // Reached only if decoding succeeded, which counts as a failure; any exception other
            // than DecodeError escapes and fails the test too.
            ADD_FAILURE() << "decoded";
        } catch (const DecodeError &e) {
            EXPECT_TRUE(e.message().contains(QLatin1String(c.keyInMessage))) << e.message().toStdString();
        }
    }
}

TEST(CoachDocument, ReadsEveryField)
{
    // A document that sets each field once, so each read below proves the field is decoded into
    // its place.
    const CoachPage page = decodeDocument<CoachPage>(coachDocument(R"(,
        "slug":"dennis-albright","team":{"id":"3","abbr":"CHI","name":"Chicago Bears","logo":"/l.png"},
        "headshot":"/h.png","birthPlace":"Erie, PA","college":"Kent State","experience":24,
        "career":{"total":{"summary":"61-52","wins":61,"losses":52},"post":{"summary":"2-3","wins":2,"losses":3}},
        "tenure":{"seasons":3,"from":2024},
        "seasons":[{"year":2025,"team":{"id":"3","abbr":"CHI"},"record":"11-6","div":1,"result":"Lost Divisional Round"}],
        "prior":[{"league":"cfb","stints":[{"team":"Toledo","from":2009,"to":2016,"source":"guide"}],
                  "log":[{"year":2012,"abbr":"TOL","summary":"9-4"}]}],
        "note":"n","seasonsNote":"s")"));
    ASSERT_TRUE(page.team);
    EXPECT_EQ(page.team->name, u"Chicago Bears");
    EXPECT_EQ(page.experience, 24);
    ASSERT_TRUE(page.career);
    // The career has total and post but no regular, and the absent part stays absent instead of
    // becoming an empty record.
    EXPECT_FALSE(page.career->regular);
    EXPECT_EQ(page.career->post->summary, u"2-3");
    EXPECT_EQ(tenureCaption(page.tenure), QStringLiteral("3RD SEASON  \u00B7  SINCE 2024"));
    ASSERT_EQ(page.seasons->size(), 1);
    // A season's id is its year and team id joined by a hyphen.
    EXPECT_EQ(page.seasons->first().id(), u"2025-3");
    EXPECT_EQ(page.prior->first().stints->first().yearsText(), QStringLiteral("2009\u20132016"));
    EXPECT_EQ(page.prior->first().log->first().summary, u"9-4");
}

TEST(CoachRecordLine, WinPercentageText)
{
    const struct
    {
        // Each count may be absent; ties are optional even when wins and losses are set.
        std::optional<qint64> wins, losses, ties;
        const char *text; // nullptr: none
    } cases[] = {
        {7, 9, {}, ".438"},
        {2, 1, 1, ".500"},
        {1, 15, {}, ".063"},  // 62.5 thousandths round up
        {8, 4, 2, ".571"},    // ties are whole games
        {0, 3, {}, ".000"},
        {1, 2, {}, ".333"},
        {{}, 5, {}, nullptr},
        {0, 0, 0, nullptr},
        {12, 0, 0, "1.000"},
        {-3, 5, {}, ".000"},
        {std::numeric_limits<qint64>::max(), std::numeric_limits<qint64>::max(), {}, ".500"},
    };
    for (const auto &c : cases) {
        const CoachRecordLine line{{}, c.wins, c.losses, c.ties};
        // An absent count shows as -1 in the trace.
        SCOPED_TRACE(testing::Message() << c.wins.value_or(-1) << "-" << c.losses.value_or(-1));
        if (c.text)
            EXPECT_EQ(line.winPercentageText(), QLatin1String(c.text));
        else
            EXPECT_FALSE(line.winPercentageText());
    }
}

TEST(CoachTexts, Ordinals)
{
    const std::pair<qint64, const char *> cases[] = {
        {1, "1ST"},   {2, "2ND"},   {3, "3RD"},   {4, "4TH"},   {11, "11TH"},   {12, "12TH"},
        {13, "13TH"}, {21, "21ST"}, {22, "22ND"}, {111, "111TH"}, {113, "113TH"}, {101, "101ST"},
    };
    for (const auto &[number, text] : cases)
        EXPECT_EQ(ordinalText(number), QLatin1String(text)) << number;
}

TEST(CoachTexts, TenureCaption)
{
    const struct
    {
        std::optional<qint64> seasons, from;
        const char *caption;
    } cases[] = {
        {3, 2023, "3RD SEASON  \u00B7  SINCE 2023"},
        {0, 1900, ""},
        {1, {}, "1ST SEASON"},
        {{}, 2024, "SINCE 2024"},
        {{}, 1901, "SINCE 1901"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(tenureCaption(CoachTenure{{}, c.seasons, c.from}), QString::fromUtf8(c.caption));
    // With no tenure at all the caption is a null string.
    EXPECT_EQ(tenureCaption(std::nullopt), QString());
}

TEST(CoachTexts, StintYears)
{
    const struct
    {
        std::optional<qint64> from, to;
        const char *text;
    } cases[] = {
        {2009, 2016, "2009\u20132016"}, {2010, 2010, "2010"}, {2001, {}, "2001"}, {{}, 2004, nullptr},
    };
    for (const auto &c : cases) {
        CoachPriorStint stint;
        stint.from = c.from;
        stint.to = c.to;
        if (c.text)
            EXPECT_EQ(stint.yearsText(), QString::fromUtf8(c.text));
        else
            EXPECT_FALSE(stint.yearsText());
    }
}

TEST(CoachTexts, RecordRowsAndInfoItemsKeepTheirOrderAndDropAbsentOnes)
{
    CoachCareer career;
    // Only the postseason record is set, so careerRows must skip the absent regular and total
    // records.
    career.post = CoachRecordLine{QStringLiteral("2-1"), 2, 1, {}};
    const auto rows = careerRows(career);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().label, u"POST SEASON");
    EXPECT_TRUE(careerRows(CoachCareer{}).isEmpty());

    CoachPrior prior;
    prior.league = QStringLiteral("cfb");
    // regular is assigned before total, yet the rows come out as total first, so the order is
    // fixed by priorRows, not by the data.
    prior.regular = CoachRecordLine{};
    prior.total = CoachRecordLine{};
    QStringList labels;
    for (const auto &row : priorRows(prior))
        labels.append(row.label);
    EXPECT_EQ(labels, (QStringList{QStringLiteral("TOTAL"), QStringLiteral("REGULAR SEASON")}));

    CoachPage page;
    page.experience = 1;
    // A birthplace that is present but empty still yields a hometown item.
    page.birthPlace = QString();
    const auto items = coachInfoItems(page);
    ASSERT_EQ(items.size(), 2);
    // One year is singular; zero and 25 take the plural.
    EXPECT_EQ(items[0].value, u"1 year");
    EXPECT_EQ(items[1].label, u"HOMETOWN");
    EXPECT_EQ(experienceText(0), u"0 years");
    EXPECT_EQ(experienceText(25), u"25 years");
}

TEST(CoachTexts, HandEnteredSourcesAreDistinctAndInCodeUnitOrder)
{
    CoachPrior prior;
    // The list has two "guide" entries and one empty source; the result keeps one of each
    // non-empty source.
    prior.stints = QList<CoachPriorStint>(4);
    (*prior.stints)[0].source = QStringLiteral("guide");
    (*prior.stints)[1].source = QStringLiteral("Almanac");
    (*prior.stints)[2].source = QStringLiteral("guide");
    (*prior.stints)[3].source = QString();
    // The order is by code unit, so upper-case "Almanac" comes before lower-case "guide".
    EXPECT_EQ(prior.handEnteredSources(), (QStringList{QStringLiteral("Almanac"), QStringLiteral("guide")}));
}

TEST(CoachTexts, SuperBowlWinIsACaseInsensitiveSubstring)
{
    EXPECT_TRUE(isSuperBowlWin(QStringLiteral("Won Super Bowl LVIII")));
    EXPECT_TRUE(isSuperBowlWin(QStringLiteral("12-5, WON SUPER BOWL")));
    // "Won" must come right before "Super Bowl", so a lost game or a reversed phrase does not
    // match.
    EXPECT_FALSE(isSuperBowlWin(QStringLiteral("Lost Super Bowl")));
    EXPECT_FALSE(isSuperBowlWin(QStringLiteral("Super Bowl won")));
}

TEST(CoachIdentities, RowsOfTheSameYearAndTeamShareAnIdentity)
{
    CoachSeasonRow a;
    a.year = 2024;
    a.team = PlayerTeamRef{QStringLiteral("3"), QStringLiteral("CHI"), {}, {}, {}};
    CoachSeasonRow b = a;
    // Only the record differs, and a row's identity is its year and team, so the two ids match.
    b.record = QStringLiteral("10-7");
    EXPECT_EQ(a.id(), b.id());
    // Empty parts give empty text or zero rather than failing: an empty row is "0-" and an empty
    // stint "-0".
    EXPECT_EQ(CoachSeasonRow{}.id(), u"0-");
    EXPECT_EQ(CoachPriorStint{}.id(), u"-0");
}

TEST(CoachTarget, IdentityEqualityAndHash)
{
    const CoachTarget a{QStringLiteral("nfl"), QStringLiteral("dennis-albright"), QStringLiteral("Dennis Albright")};
    const CoachTarget renamed{a.league, a.key, QStringLiteral("D. Albright")};
    EXPECT_EQ(a.id(), u"nfl/dennis-albright");
    EXPECT_EQ(a.id(), renamed.id());
    // Equality compares the name as well, so targets with the same id can still differ, and the
    // set keeps both.
    EXPECT_NE(a, renamed);
    EXPECT_EQ(QSet<CoachTarget>({a, renamed, a}).size(), 2);

    const GameCoach coach{QStringLiteral("77"), QStringLiteral("rafa-mendes"), QStringLiteral("Rafa Mendes"),
                          {}, {}, {}, {}};
    // A soccer game coach maps to the "wc" league, with the coach's slug as the key and the name
    // carried over.
    EXPECT_EQ(CoachTarget::fromGameCoach(Sport::soccer, coach),
              (CoachTarget{QStringLiteral("wc"), QStringLiteral("rafa-mendes"), QStringLiteral("Rafa Mendes")}));
}

TEST(GameCoachResponse, LooksCoachesUpByUpperCaseAbbreviation)
{
    const auto response = decodeDocument<GameCoachResponse>(R"({"league":"nfl","coaches":{
        "BUF":{"id":"1","slug":"gordon-reyes","name":"Gordon Reyes","record":"10-4"},
        "ne":{"id":"2","slug":"walt-brennan","name":"Walt Brennan"}}})");
    // The abbreviation asked for is upper-cased before the lookup, so "buf" finds "BUF".
    ASSERT_TRUE(response.coachFor(QStringLiteral("buf")));
    EXPECT_EQ(response.coachFor(QStringLiteral("BUF"))->slug, u"gordon-reyes");
    EXPECT_FALSE(response.coachFor(QStringLiteral("NE"))) << "an entry keyed in lower case is never found";
    EXPECT_FALSE(response.coachFor(QStringLiteral("ne")));

    // The entry lacks its slug, so the whole response fails to decode.
    EXPECT_THROW(decodeDocument<GameCoachResponse>(R"({"league":"nfl","coaches":{"BUF":{"id":"1","name":"G"}}})"),
                 DecodeError);
    // The coaches must be an object keyed by abbreviation; an array, or no coaches at all, fails.
    EXPECT_THROW(decodeDocument<GameCoachResponse>(R"({"league":"nfl","coaches":[]})"), DecodeError);
    EXPECT_THROW(decodeDocument<GameCoachResponse>(R"({"league":"nfl"})"), DecodeError);
    // Each team is percent-encoded, so "&" becomes "%26" and cannot start a new query parameter.
    EXPECT_EQ(gameCoachesPath(Sport::soccer, QStringLiteral("USA"), QStringLiteral("A&B")),
              u"/coaches/wc?teams=USA,A%26B");
}
