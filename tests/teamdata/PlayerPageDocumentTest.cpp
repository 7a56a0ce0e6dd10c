/*
 * Decoding tests for the player page document. decodeDocument turns JSON bytes into a PlayerPage,
 * or it throws a DecodeError whose message begins with the dotted path of the bad value and a
 * colon. The helpers build a small valid document and then add or replace members, so each case
 * holds one bad value, while fixtures cover fuller pages. URL accessors run under a fixture that
 * sets a backend base URL in SetUp and resets configuration in TearDown.
 */
#include "BackendTest.h"
#include "Config.h"
#include "JsonDecoder.h"
#include "PlayerPage.h"
#include "TextBounds.h"

#include <gtest/gtest.h>

using namespace orvanta;

namespace {

// extra is one or more top-level members written without a leading comma, placed after player; the
// default gives just league, id and player.
QByteArray playerDoc(const char *extra = "")
{
    QByteArray doc = R"({"league":"nfl","id":"15","player":{"id":"15","name":"Marcus Delacroix"})";
    // Testing the first character keeps an empty extra from adding a stray comma that would make
    // the JSON invalid.
    if (*extra)
        doc += QByteArray(",") + extra;
    return doc + "}";
}

// A document whose player has these members alone.
QByteArray playerWith(const QByteArray &members)
{
    return R"({"league":"nfl","id":"15","player":{)" + members + "}}";
}

// Returns the error message, or an empty string when decoding succeeds, so callers read an empty
// result as "decoded".
QString decodeFailure(const QByteArray &bytes)
{
    try {
        decodeDocument<PlayerPage>(bytes);
    } catch (const DecodeError &error) {
        return error.message();
    }
    return QString();
}

class PlayerPageAddresses : public ::testing::Test
{
protected:
    // The URL accessors below read this base URL, and TearDown resets it so that later tests see
    // the default configuration.
    void SetUp() override { Config::setBackendBaseUrlForTesting(QStringLiteral("http://backend.test:8765")); }
    void TearDown() override { Config::resetForTesting(); }
};

} // namespace

TEST(PlayerPageDocument, MinimalDocumentLeavesEveryPartAbsent)
{
    // An explicit null bio must decode the same as a missing one, so both leave the member absent.
    const PlayerPage page = decodeDocument<PlayerPage>(playerDoc(R"("bio":null)"));
    EXPECT_EQ(page.player.name, u"Marcus Delacroix");
    EXPECT_FALSE(page.bio || page.gameLog || page.live || page.stats || page.depthUpdated || page.season
                 || page.contract || page.nil_ || page.player.team || page.player.injury);
}

TEST(PlayerPageDocument, FixtureWithGameLogContractAndSeasonDecodes)
{
    // The quarterback played yesterday: no game of his is live.
    const PlayerPage page = decodeDocument<PlayerPage>(readFixture(QStringLiteral("v1/player/nfl/4421.json")));
    EXPECT_FALSE(page.live);
    ASSERT_TRUE(page.gameLog && page.gameLog->games && page.gameLog->groups);
    // at is zero-based, so this is the second group, which begins at game 5.
    EXPECT_EQ(page.gameLog->groups->at(1).from, 5);
    // The lower-case result letter is upper-cased and joined to the score with a space.
    EXPECT_EQ(page.gameLog->games->first().resultText(), u"L 20-27");
    EXPECT_EQ(page.contract->remaining, 71500000);
    EXPECT_EQ(page.bio->age, 27);
    EXPECT_EQ(page.season->size(), 5);
    // A stat group id is key, '#', season, as in passing#2026.
    EXPECT_EQ(page.stats->first().id(), u"passing#2026");
    EXPECT_FALSE(page.nil_);
}

TEST(PlayerPageDocument, ValuationIsReadFromTheNilKeyOnly)
{
    const PlayerPage college = decodeDocument<PlayerPage>(readFixture(QStringLiteral("v1/player/cfb/5120.json")));
    ASSERT_TRUE(college.nil_);
    EXPECT_EQ(college.nil_->valuation, 1850000);
    EXPECT_EQ(college.player.injury->abbr, u"O");

    // Only the "nil" key fills nil_. A member spelled like the C++ field is ignored rather than
    // rejected, so the document still decodes.
    const PlayerPage renamed = decodeDocument<PlayerPage>(playerDoc(R"("nil_":{"valuation":1850000})"));
    EXPECT_FALSE(renamed.nil_);
}

TEST(PlayerPageDocument, OneBadValueAnywhereFailsTheWholeDocument)
{
    struct Case
    {
        const char *what;
        QByteArray doc;
        const char *path;
    };
    // Each entry pairs a document with the path that must start the error message. cols must be a
    // list, since a missing or null cols is rejected. The overlong cases go one past kMaxIdLength,
    // kMaxNameLength or kMaxAddressLength; the headshot reaches that length through its leading
    // '/' plus kMaxAddressLength letters.
    const Case cases[] = {
        {"no player", R"({"league":"nfl","id":"15"})", "player"},
        {"player without name", R"({"league":"nfl","id":"15","player":{"id":"15"}})", "player.name"},
        {"age as text", playerDoc(R"("bio":{"age":"27"})"), "bio.age"},
        {"stat group without cols", playerDoc(R"("stats":[{"title":"Passing","headers":[]}])"), "stats[0].cols"},
        {"stat group with null cols", playerDoc(R"("stats":[{"title":"Passing","headers":[],"cols":null}])"),
         "stats[0].cols"},
        {"contract without remaining", playerDoc(R"("contract":{"salary":32000000})"), "contract.remaining"},
        {"valuation missing", playerDoc(R"("nil":{"kind":"estimate"})"), "nil.valuation"},
        {"team without abbr", R"({"league":"nfl","id":"15","player":{"id":"15","name":"M","team":{"id":"3"}}})",
         "player.team.abbr"},
        {"log group without from", playerDoc(R"("gameLog":{"groups":[{"title":"Passing","to":4}]})"),
         "gameLog.groups[0].from"},
        {"season game with a numeric score",
         playerDoc(R"("season":[{"id":"g","away":{"id":"9","score":20},"home":{"id":"3"}}])"), "season[0].away.score"},
        {"available as text", R"({"league":"nfl","id":"15","player":{"id":"15","name":"M","available":"yes"}})",
         "player.available"},
        // What a follow stores is bounded.
        {"overlong id", playerWith(R"("id":")" + QByteArray(kMaxIdLength + 1, '1') + R"(","name":"M")"), "player.id"},
        {"overlong name", playerWith(R"("id":"15","name":")" + QByteArray(kMaxNameLength + 1, 'M') + '"'),
         "player.name"},
        {"overlong team id",
         playerWith(R"("id":"15","name":"M","team":{"abbr":"NE","id":")" + QByteArray(kMaxIdLength + 1, '3') + "\"}"),
         "player.team.id"},
        {"overlong headshot",
         playerWith(R"("id":"15","name":"M","headshot":"/)" + QByteArray(kMaxAddressLength, 'h') + '"'),
         "player.headshot"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString failure = decodeFailure(c.doc);
        ASSERT_FALSE(failure.isEmpty()) << "decoded";
        // Requiring the colon after the path makes the match exact, so a message for "player"
        // cannot pass a case that expects "player.name".
        EXPECT_TRUE(failure.startsWith(QLatin1String(c.path) + QLatin1Char(':'))) << failure.toStdString();
    }
    // At exactly kMaxIdLength and kMaxNameLength the document still decodes, so each limit is
    // inclusive.
    const QByteArray longest = playerWith(R"("id":")" + QByteArray(kMaxIdLength, '1') + R"(","name":")"
                                          + QByteArray(kMaxNameLength, 'M') + '"');
    EXPECT_EQ(decodeDocument<PlayerPage>(longest).player.id.size(), kMaxIdLength);
    // An empty cols list is kept as an empty list, unlike a missing or null one.
    const PlayerPage emptyCols = decodeDocument<PlayerPage>(playerDoc(R"("stats":[{"title":"T","headers":[],"cols":[]}])"));
    EXPECT_TRUE(emptyCols.stats->first().cols.isEmpty());
}

TEST(PlayerPageDocument, ResultTextAndStatGroupIdentity)
{
    const auto s = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
    struct ResultCase
    {
        std::optional<QString> result, score;
        const char *text;
    };
    // Traced: "w" with "24-17" gives "W 24-17". A missing score leaves "L", and a missing result
    // leaves just the score. Empty strings give an empty text, not a lone space.
    const ResultCase results[] = {
        {s("w"), s("24-17"), "W 24-17"}, {s("l"), {}, "L"}, {{}, s("3-1"), "3-1"}, {{}, {}, ""}, {s(""), s(""), ""},
    };
    for (const ResultCase &c : results) {
        PlayerLogGame game;
        game.result = c.result;
        game.score = c.score;
        EXPECT_EQ(game.resultText(), QLatin1String(c.text));
    }

    struct IdCase
    {
        std::optional<QString> key;
        const char *title;
        std::optional<qint64> season;
        const char *id;
    };
    // Without a key, the title is used and a missing season becomes 0. An empty key is kept as it
    // is and gives "#2024", so only an absent key falls back to the title.
    const IdCase ids[] = {
        {s("passing"), "Passing", 2024, "passing#2024"},
        {{}, "Rushing", {}, "Rushing#0"},
        {s(""), "Rushing", 2024, "#2024"},
    };
    for (const IdCase &c : ids) {
        PlayerStatGroup group;
        group.key = c.key;
        group.title = QLatin1String(c.title);
        group.season = c.season;
        EXPECT_EQ(group.id(), QLatin1String(c.id));
    }
}

TEST_F(PlayerPageAddresses, AddressesAreMadeAbsolute)
{
    const auto s = [](const char *t) { return std::optional<QString>(QString::fromUtf8(t)); };
    struct Case
    {
        std::optional<QString> address;
        const char *url;
    };
    // A path starting with '/' gets the backend base URL in front. An absent or empty address
    // gives an empty URL. A full URL, or a path with no leading slash, passes through unchanged.
    const Case cases[] = {
        {s("/img/i/headshots/nfl/players/full/15.png"), "http://backend.test:8765/img/i/headshots/nfl/players/full/15.png"},
        {s(""), ""},
        {std::nullopt, ""},
        {s("https://cdn.example.org/15.png"), "https://cdn.example.org/15.png"},
        {s("img/15.png"), "img/15.png"},
    };
    // Three accessors on three types must follow the same rule.
    for (const Case &c : cases) {
        PlayerDetail detail;
        detail.headshot = c.address;
        EXPECT_EQ(detail.headshotURL(), QLatin1String(c.url));
        PlayerBio bio;
        bio.collegeLogo = c.address;
        EXPECT_EQ(bio.collegeLogoURL(), QLatin1String(c.url));
        PlayerLogGame game;
        game.oppLogo = c.address;
        EXPECT_EQ(game.oppLogoURL(), QLatin1String(c.url));
    }

    PlayerTeamRef team;
    team.logoRemote = QStringLiteral("/logos/nfl/chi.png");
    EXPECT_EQ(team.logoURL(), u"http://backend.test:8765/logos/nfl/chi.png");
    // A present but empty logo takes precedence over logoRemote, so whether logo is present, and
    // not its content, picks the source.
    team.logo = QString();
    EXPECT_EQ(team.logoURL(), u"") << "an empty logo still wins over the remote one";
}
