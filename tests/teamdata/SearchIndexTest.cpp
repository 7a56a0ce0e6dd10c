/*
 * Decoding tests for the search index document, which has four optional lists of teams, players,
 * crews and coaches with one-letter keys. A missing or null list decodes as absent, while an empty
 * list is kept. Any bad entry fails the whole document with a DecodeError whose message starts
 * with the path of that entry. Entries derive a league, an id or a slug from their k key by
 * splitting on colons. Logo and headshot paths become absolute against the configured backend base
 * URL.
 */
#include "BackendTest.h"
#include "Config.h"
#include "JsonDecoder.h"
#include "SearchIndex.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// An empty result means the bytes decoded; otherwise it holds the error message, which begins with
// the path.
QString decodeFailure(const QByteArray &bytes)
{
    try {
        decodeDocument<SearchIndex>(bytes);
    } catch (const DecodeError &error) {
        return error.message();
    }
    return QString();
}

} // namespace

TEST(SearchIndexDocument, EmptyObjectIsAnEmptyIndex)
{
    const SearchIndex index = decodeDocument<SearchIndex>("{}");
    // Every top-level member is optional, so "{}" decodes and leaves all five absent.
    EXPECT_FALSE(index.built || index.teams || index.players || index.crews || index.coaches);
}

TEST(SearchIndexDocument, NullAndMissingListsAreAbsentButAnEmptyListIsKept)
{
    const SearchIndex index = decodeDocument<SearchIndex>(R"({"teams":null,"players":[]})");
    EXPECT_FALSE(index.teams);
    ASSERT_TRUE(index.players);
    EXPECT_TRUE(index.players->isEmpty());
}

TEST(SearchIndexDocument, FixtureDecodesEveryKindOfEntry)
{
    const SearchIndex index = decodeDocument<SearchIndex>(readFixture(QStringLiteral("v1/search/index.json")));
    ASSERT_TRUE(index.teams && index.players && index.crews && index.coaches);
    EXPECT_EQ(index.teams->at(1).n, u"Green Bay Packers");
    EXPECT_EQ(index.teams->at(4).league(), u"wc");
    EXPECT_EQ(index.players->first().playerID(), u"4421");
    EXPECT_EQ(index.coaches->first().key(), u"dennis-albright");
    EXPECT_EQ(index.crews->first().slug(), u"ron-tessaro");
    EXPECT_EQ(index.crews->first().g, 14);
}

TEST(SearchIndexDocument, CrewFlagsAcceptAWholeNumberButGamesRejectAFraction)
{
    // f accepts the whole number 2 and reads it as a double, while g needs an integer and rejects
    // 12.5.
    const SearchIndex index = decodeDocument<SearchIndex>(R"({"crews":[{"k":"nfl:a","n":"A crew","f":2}]})");
    EXPECT_DOUBLE_EQ(*index.crews->first().f, 2.0);

    struct Case
    {
        const char *what;
        QByteArray doc;
        const char *path;
    };
    // Paths index into lists, so the second team with no k is reported as teams[1].k. A wrong
    // container type, such as an object for teams, is reported at the list itself.
    const Case cases[] = {
        {"games with a fraction", R"({"crews":[{"k":"nfl:a","n":"A","g":12.5}]})", "crews[0].g"},
        {"team without a key", R"({"teams":[{"k":"nfl:1","n":"A"},{"n":"B"}]})", "teams[1].k"},
        {"player without a name", R"({"players":[{"k":"nfl:1"}]})", "players[0].n"},
        {"coach name null", R"({"coaches":[{"k":"nfl:x","n":null}]})", "coaches[0].n"},
        {"team abbreviation as a number", R"({"teams":[{"k":"nfl:1","n":"A","a":12}]})", "teams[0].a"},
        {"teams not a list", R"({"teams":{}})", "teams"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = decodeFailure(c.doc);
        ASSERT_FALSE(failure.isEmpty()) << "decoded";
        EXPECT_TRUE(failure.startsWith(QLatin1String(c.path) + QLatin1Char(':'))) << failure.toStdString();
    }
}

TEST(SearchIndexDocument, KeySplit)
{
    // The expected values show the league is the text before the first colon and the id the text
    // after the last. An empty side takes the other side: ":12" gives 12 for both, "nfl:" gives
    // nfl for both, and ":::" or "" gives empty for both.
    const struct
    {
        const char *key, *league, *id;
    } cases[] = {
        {"nfl:12", "nfl", "12"}, {"wc:47", "wc", "47"}, {"nfl::12", "nfl", "12"}, {":12", "12", "12"},
        {"a:b:c", "a", "c"},     {"x", "x", "x"},       {"", "", ""},             {":::", "", ""},
        {"nfl:", "nfl", "nfl"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        IndexTeam team;
        team.k = QLatin1String(c.key);
        EXPECT_EQ(team.league(), QLatin1String(c.league));
        EXPECT_EQ(team.teamID(), QLatin1String(c.id));
        // A crew slug must follow the same rule as a team id.
        const IndexCrew crew{QLatin1String(c.key), QString(), {}, {}};
        EXPECT_EQ(crew.slug(), QLatin1String(c.id));
    }
}

TEST(SearchIndexDocument, LogoAddressIsMadeAbsolute)
{
    // This test has no fixture, so it sets the base URL by hand and resets configuration at its
    // end.
    Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test:8765"));
    const SearchIndex index = decodeDocument<SearchIndex>(
        R"({"teams":[{"k":"nhl:21","n":"Utah Mammoth"},{"k":"nfl:3","n":"Chicago Bears","l":"/img/chi.png"},)"
        R"({"k":"nfl:9","n":"Green Bay Packers","l":"https://cdn.example.org/gb.png"}],)"
        R"("players":[{"k":"nfl:4421","n":"Marcus Delacroix","l":"/img/4421.png"}]})");
    // A team with no l key has an empty logo URL, not the bare base URL.
    EXPECT_EQ(index.teams->at(0).logoURL(), u"");
    EXPECT_EQ(index.teams->at(1).logoURL(), u"http://backend.test:8765/img/chi.png");
    EXPECT_EQ(index.teams->at(2).logoURL(), u"https://cdn.example.org/gb.png");
    EXPECT_EQ(index.players->first().headshotURL(), u"http://backend.test:8765/img/4421.png");
    Config::resetForTesting();
}
