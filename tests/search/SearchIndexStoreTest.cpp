/*
 * Checks the search code: how names fold into ASCII keys, how a query ranks and orders matches,
 * which teams preparation keeps, and how the shared SearchIndexStore loads, joins overlapping
 * loads and retries after a failure. The matching tests build prepared player keys from plain
 * names through the same prepare step the store uses. The store test resets the shared instance
 * first, so no index or failure from another test is visible.
 */
#include "BackendTest.h"
#include "ClientRequests.h"
#include "JsonDecoder.h"
#include "SearchIndexStore.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

using Response = FixtureBackend::Response;

// Each name becomes a player keyed "nfl:<position>" and goes through search::prepare, so matching
// runs on keys folded exactly as in the store.
QList<NameKey<IndexPlayer>> playerKeys(const QStringList &names)
{
    QList<IndexPlayer> players;
    for (qsizetype i = 0; i < names.size(); ++i)
        players.append(IndexPlayer{QStringLiteral("nfl:%1").arg(i), names.at(i), {}, {}, {}});
    SearchIndex index;
    index.players = players;
    return search::prepare(index).players;
}

QStringList names(const QList<IndexPlayer> &players)
{
    QStringList result;
    for (const IndexPlayer &player : players)
        result.append(player.n);
    return result;
}

class SearchStoreTest : public BackendTest
{
protected:
    // The store is process-wide, so each test starts it with no index, no failure and no load
    // running.
    void SetUp() override
    {
        BackendTest::SetUp();
        SearchIndexStore::shared().resetForTesting();
    }
};

} // namespace

// Accents fall back to their base letter ("São" to "sao"). Punctuation is removed without leaving
// a space ("Jean-Luc" to "jeanluc"). Outer blanks are trimmed, but inner double blanks stay.
// Letters with no ASCII base, such as ß and Ø, vanish, and "!!" folds to nothing.
TEST(SearchFolding, KeepsLowerCaseAsciiLettersDigitsAndInnerSpaces)
{
    const struct
    {
        const char *text;
        const char *folded;
    } cases[] = {
        {"São Paulo FC", "sao paulo fc"},
        {"St. Louis Blues", "st louis blues"},
        {"  Kansas City  ", "kansas city"},
        {"49ers", "49ers"},
        {"Jean-Luc", "jeanluc"},
        {"Ñúñez  Ébano", "nunez  ebano"},
        {"Straße Ørsted", "strae rsted"},
        {"!!", ""},
        {"\u00E9.", "e"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search::foldedKey(QString::fromUtf8(c.text)), QByteArray(c.folded)) << c.text;
}

// Rank 0 is the whole key, 1 a prefix, 2 the start of a later word, and 3 a hit inside a word.
// "abram rams" gets 2 because its word-start hit beats the inside one. A query longer than the
// key, or an empty key, gives no rank.
TEST(SearchMatching, RanksWholeKeyThenPrefixThenWordStartThenInside)
{
    const struct
    {
        const char *key;
        const char *query;
        std::optional<int> rank;
    } cases[] = {
        {"ram", "ram", 0},
        {"rams", "ram", 1},
        {"los angeles rams", "ram", 2},
        {"abrams", "ram", 3},
        {"jeanluc", "luc", 3},
        {"abram rams", "ram", 2},
        {"rams", "rams fan", std::nullopt},
        {"", "ra", std::nullopt},
        {"bears", "xy", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(search::matchRank(c.key, c.query), c.rank) << c.key << " / " << c.query;

    const auto ordered = search::match(playerKeys({"Abrams", "Los Angeles Rams", "Rams", "Ram"}), "ram", 30);
    EXPECT_EQ(names(ordered), (QStringList{"Ram", "Rams", "Los Angeles Rams", "Abrams"}));
}

// "Smith" (rank 0) leads. Among the rank-1 prefixes, "Zach" comes before "aaron" because 'Z' is
// 0x5A and 'a' is 0x61, and "Émile" (U+00C9) comes last. The t tags show the two equal "Smith"
// entries keep their input order.
TEST(SearchMatching, WithinARankNamesSortByCodePointAndTiesKeepDocumentOrder)
{
    QList<NameKey<IndexPlayer>> keys = playerKeys({"aaron smith", "Zach Smith", "Smith", "Smith", "Émile Smith"});
    keys[2].item.t = QStringLiteral("first");
    keys[3].item.t = QStringLiteral("second");
    const QList<IndexPlayer> found = search::match(keys, "smith", 30);
    EXPECT_EQ(names(found), (QStringList{"Smith", "Smith", "Zach Smith", "aaron smith", "\u00C9mile Smith"}));
    EXPECT_EQ(found.at(0).t, u"first");
    EXPECT_EQ(found.at(1).t, u"second");
}

// The five exact "Kane" entries rank 0 and come first. The cut to 30 keeps the 25 lowest-sorting
// prefix matches, "Kane 00" to "Kane 24", although those were added last.
TEST(SearchMatching, TheCutTakesBetterRanksFirst)
{
    QStringList players;
    for (int i = 0; i < 40; ++i)
        players.append(QStringLiteral("Kane %1").arg(39 - i, 2, 10, QLatin1Char('0')));
    for (int i = 0; i < 5; ++i)
        players.append(QStringLiteral("Kane"));
    const QList<IndexPlayer> found = search::match(playerKeys(players), "kane", 30);
    ASSERT_EQ(found.size(), 30);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(found.at(i).n, u"Kane");
    EXPECT_EQ(found.at(5).n, u"Kane 00");
    EXPECT_EQ(found.at(29).n, u"Kane 24");
}

// The team in league "xyz" is dropped. The fields are the folded name, abbreviation and short
// text, in that order.
TEST(SearchMatching, TeamsMatchOnNameAbbreviationOrTextInKnownLeaguesOnly)
{
    const SearchIndex index = decodeDocument<SearchIndex>(R"({"teams":[
        {"k":"nfl:12","a":"KC","n":"Kansas City Chiefs","s":"Chiefs"},
        {"k":"nba:5","a":"BKN","n":"Brooklyn Nets","s":"Bkc Nets"},
        {"k":"xyz:12","a":"XYZ","n":"Xyz Rovers"},
        {"k":"wc:7","a":"ROV","n":"Rovers Town"},
        {"k":"soccer:7","a":"ROS","n":"Rovers City"}]})");
    const PreparedIndex prepared = search::prepare(index);
    QStringList keys;
    for (const TeamKey &key : prepared.teams)
        keys.append(key.team.k);
    EXPECT_EQ(keys, (QStringList{"nfl:12", "nba:5", "wc:7", "soccer:7"}));
    EXPECT_EQ(prepared.teams.first().fields, (QList<QByteArray>{"kansas city chiefs", "kc", "chiefs"}));
}

// The 503 answer's "error" text becomes the failure. A second load while the first runs adds no
// request, and a load after the failure asks again.
TEST_F(SearchStoreTest, LoadsOnceRefusesOverlapsAndRetriesAfterAFailure)
{
    SearchIndexStore &store = SearchIndexStore::shared();
    backend().respond(QStringLiteral("/v1/search/index"), Response::withStatus(503, R"({"error":"Index rebuilding"})"));
    const QString index = QStringLiteral("/v1/search/index");
    const ClientRequests requests;
    store.load(false);
    store.load(false);
    EXPECT_TRUE(store.isLoading());
    ASSERT_TRUE(waitUntil([&] { return !store.isLoading(); }));
    EXPECT_EQ(store.failure(), std::optional<QString>("Index rebuilding"));
    EXPECT_FALSE(store.index().has_value());
    EXPECT_EQ(requests.made(index), 1);

    backend().clearOverrides();
    store.load(false);
    ASSERT_TRUE(waitUntil([&] { return !store.isLoading(); }));
    ASSERT_TRUE(store.index().has_value());
    EXPECT_FALSE(store.failure().has_value());
    EXPECT_EQ(requests.made(index), 2);

    EXPECT_EQ(store.matchTeams(QStringLiteral("gb"), 30).value(0).n, u"Green Bay Packers");
    // " g" folds to the single letter "g", and no team is expected for it.
    EXPECT_TRUE(store.matchTeams(QStringLiteral(" g"), 30).isEmpty());
    // A held index: no request, at once or by the time a timer started now
    // fires.
    store.load(false);
    EXPECT_FALSE(store.isLoading());
    EXPECT_TRUE(lookWhenDue(std::chrono::milliseconds(100), [&] { return requests.made(index) == 2; }));
}
