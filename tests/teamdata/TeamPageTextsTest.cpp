/*
 * Checks the text helpers of the team page's data types against tables of inputs and expected
 * strings: record summaries and emptiness, standing places with ordinals, score text seen from one
 * team's side, spread splitting, upper-case ordinals with the penalty caption, injury short text
 * and venue place. The types are built directly rather than decoded, so only the helpers
 * themselves are under test. Each table case is named in a scoped trace or in the streamed
 * message, so a failure points to its row.
 */
#include "TeamPage.h"

#include <gtest/gtest.h>

using namespace orvanta;

TEST(TeamPageTexts, RecordTextAndEmptiness)
{
    struct Case
    {
        TeamRecord record;
        bool empty;
        const char *text;
    };
    // A record counts as empty only while it has neither a nonzero tie count nor a summary string:
    // zero ties still print as two parts. A summary, even "0-0", makes the record non-empty and is
    // returned as written in place of the counts, so 3-4-1 with a summary prints the summary.
    const Case cases[] = {
        {{0, 0, std::nullopt, QString(), {}}, true, "0-0"},
        {{0, 0, 0, {}, {}}, true, "0-0"},
        {{0, 0, 1, {}, {}}, false, "0-0-1"},
        {{}, true, "0-0"},
        {{8, 8, 1, {}, {}}, false, "8-8-1"},
        {{9, 5, {}, {}, {}}, false, "9-5"},
        {{3, 4, 1, QStringLiteral("10-6-1, 1st in NFC North"), {}}, false, "10-6-1, 1st in NFC North"},
        {{{}, {}, {}, QStringLiteral("0-0"), {}}, false, "0-0"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.record.isEmpty(), c.empty);
        EXPECT_EQ(c.record.text(), QLatin1String(c.text));
    }
}

TEST(TeamPageTexts, PlaceTextOrdinalsAndGroup)
{
    // The teens take "th" whatever their last digit, including 111 and 112, while 102 takes "nd"
    // because its tens digit is zero.
    const std::pair<qint64, const char *> ranks[] = {
        {1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"},
        {13, "13th"}, {21, "21st"}, {111, "111th"}, {112, "112th"}, {102, "102nd"},
    };
    for (const auto &[rank, text] : ranks) {
        TeamStandingRow row;
        row.rank = rank;
        EXPECT_EQ(row.placeText(), QLatin1String(text)) << rank;
        // An empty group string leaves the place text unchanged, so it counts the same as no
        // group.
        row.group = QString();
        EXPECT_EQ(row.placeText(), QLatin1String(text)) << "empty group " << rank;
    }
    // With a group but no rank set, and then with rank 0, there is no place text: a rank is
    // required, while a group is optional and, when present, is put in front of the ordinal with
    // one space.
    TeamStandingRow row;
    row.group = QStringLiteral("NL West");
    EXPECT_EQ(row.placeText(), std::nullopt);
    row.rank = 0;
    EXPECT_EQ(row.placeText(), std::nullopt);
    row.rank = 2;
    EXPECT_EQ(row.placeText(), QStringLiteral("NL West 2nd"));
}

TEST(TeamPageTexts, ScoreTextFromThePageTeamsSide)
{
    struct Case
    {
        const char *what;
        std::optional<bool> isHome;
        const char *teamID;
        std::optional<QString> awayScore, homeScore;
        const char *text;
    };
    // Team 3 is home and team 9 away, at 17 away and 24 home. The page team's score comes first,
    // an id matching neither side falls back to the away order, an explicit isHome overrides the
    // id, and a missing or empty score on either side gives empty text.
    const QString a = QStringLiteral("17");
    const QString h = QStringLiteral("24");
    const Case cases[] = {
        {"home by id", {}, "3", a, h, "24-17"},
        {"away by id", {}, "9", a, h, "17-24"},
        {"no side matches: away", {}, "77", a, h, "17-24"},
        {"isHome wins over the id", false, "3", a, h, "17-24"},
        {"isHome true", true, "9", a, h, "24-17"},
        {"one score missing", {}, "3", std::nullopt, h, ""},
        {"one score empty", {}, "3", QString(), h, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        TeamGame game;
        game.away.id = QStringLiteral("9");
        game.home.id = QStringLiteral("3");
        game.away.score = c.awayScore;
        game.home.score = c.homeScore;
        game.isHome = c.isHome;
        EXPECT_EQ(game.scoreText(QLatin1String(c.teamID)), QLatin1String(c.text));
    }
}

TEST(TeamPageTexts, SpreadParts)
{
    using Parts = std::optional<std::pair<QString, QString>>;
    struct Case
    {
        std::optional<QString> spread;
        Parts parts;
    };
    const auto pair = [](const char *a, const char *b) {
        return Parts(std::pair{QString::fromUtf8(a), QString::fromUtf8(b)});
    };
    // Whitespace is trimmed at both ends. "pk", "Even" and "PICK" read as a pick'em and give an
    // empty team with PK. Other text splits at its first space only, so a double space leaves a
    // leading space in the line and any later words stay in the second part. A single word with no
    // space gives nothing.
    const Case cases[] = {
        {std::nullopt, std::nullopt},
        {QStringLiteral(""), std::nullopt},
        {QStringLiteral(" \t "), std::nullopt},
        {QStringLiteral("  pk  "), pair("", "PK")},
        {QStringLiteral("Even"), pair("", "PK")},
        {QStringLiteral("PICK"), pair("", "PK")},
        {QStringLiteral("DAL -3.5"), pair("DAL", "-3.5")},
        {QStringLiteral("\tDAL -3.5 "), pair("DAL", "-3.5")},
        {QStringLiteral("DAL"), std::nullopt},
        {QStringLiteral("DAL  -3.5"), pair("DAL", " -3.5")},
        {QStringLiteral("dal -3.5 alt"), pair("dal", "-3.5 alt")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.spread.value_or(QStringLiteral("<none>")).toStdString());
        TeamGame game;
        game.odds = TeamGameOdds{c.spread, 44.5};
        EXPECT_EQ(game.spreadParts(), c.parts);
    }
    // A game with no odds at all also gives nothing.
    EXPECT_EQ(TeamGame().spreadParts(), std::nullopt);
}

TEST(TeamPageTexts, UpperOrdinalAndPenaltyCaption)
{
    // The teen rule holds here too (111 reads 111TH), and zero and negatives all take TH, so -1
    // does not read ST.
    const std::pair<qint64, const char *> cases[] = {
        {1, "1ST"}, {2, "2ND"}, {3, "3RD"}, {4, "4TH"}, {11, "11TH"}, {12, "12TH"}, {13, "13TH"},
        {21, "21ST"}, {22, "22ND"}, {101, "101ST"}, {111, "111TH"}, {0, "0TH"}, {-1, "-1TH"}, {-11, "-11TH"},
    };
    for (const auto &[n, text] : cases)
        EXPECT_EQ(upperOrdinal(n), QLatin1String(text)) << n;

    TeamPenalties penalties;
    penalties.rank = 3;
    // The league code matches "cfb" in either case but otherwise only exactly: a trailing space,
    // an empty code or any other league falls to the pro-league wording.
    EXPECT_EQ(penalties.rankCaption(QStringLiteral("cfb")), u"3RD MOST PENALISED IN COLLEGE");
    EXPECT_EQ(penalties.rankCaption(QStringLiteral("CFB")), u"3RD MOST PENALISED IN COLLEGE");
    for (const char *league : {"nfl", "wc", "mlb", "", "cfb "})
        EXPECT_EQ(penalties.rankCaption(QLatin1String(league)), u"3RD MOST PENALISED IN THE NFL") << league;
}

TEST(TeamPageTexts, InjuryShortText)
{
    struct Case
    {
        PlayerInjury injury;
        const char *text;
    };
    const auto s = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
    // The short code wins over the status and joins the body part with a spaced middle dot. An
    // empty code still wins, giving empty text when there is no part, while an empty part is
    // dropped. Without status or code only the part shows, and the fourth field never appears.
    const Case cases[] = {
        {{s("Questionable"), s("Q"), s("Knee"), {}}, "Q \u00B7 Knee"},
        {{s("Out"), s(""), {}, {}}, ""},
        {{s("Out"), {}, s("Shoulder"), {}}, "Out \u00B7 Shoulder"},
        {{{}, {}, s("Ankle"), s("Limited")}, "Ankle"},
        {{s("Out"), s("O"), s(""), {}}, "O"},
        {{}, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.injury.shortText(), QString::fromUtf8(c.text)) << c.text;
}

TEST(TeamPageTexts, VenuePlace)
{
    // City and state join with a comma and a space; either one alone stands by itself, and neither
    // gives empty text.
    TeamVenue venue;
    EXPECT_EQ(venue.place(), u"");
    venue.city = QStringLiteral("Green Bay");
    EXPECT_EQ(venue.place(), u"Green Bay");
    venue.state = QStringLiteral("WI");
    EXPECT_EQ(venue.place(), u"Green Bay, WI");
    venue.city = QString();
    EXPECT_EQ(venue.place(), u"WI");
}
