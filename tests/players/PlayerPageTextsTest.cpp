/*
 * Tests the pure text helpers behind the player page: the injury badge, the position label and
 * detail line, the player stored for tracking, the team target for a league key, the live-refresh
 * and live-card decisions, and the live card's stat cells and score sides. Each test builds a
 * PlayerDetail or PlayerPage with just the fields under test and compares the helper's result.
 */
#include "PlayerPageTexts.h"

#include <gtest/gtest.h>

using namespace orvanta;
using namespace orvanta::playerpage;

namespace {

TEST(PlayerPageTexts, StatusBadgeReadsCodeThenStatusThenAvailability)
{
    using Tint = StatusBadge::Tint;
    struct Case
    {
        const char *what;
        std::optional<PlayerInjury> injury;
        std::optional<bool> available;
        std::optional<QString> rosterStatus;
        StatusBadge badge;
    };
    // Builds an injury with an optional status and an optional code, so the cases can leave either
    // one out.
    auto injury = [](std::optional<QString> status, std::optional<QString> abbr) {
        PlayerInjury i;
        i.status = std::move(status);
        i.abbr = std::move(abbr);
        return i;
    };
    // The code, trimmed and matched regardless of case, is read first: " q " gives QUESTIONABLE.
    // An unknown code is shown as written, in yellow. With no code, the status text decides:
    // "injured Reserve" gives OUT, while the code IR gives INJURED RESERVE. An injury whose status
    // and code are both blank counts as no injury. Then availability decides. Availability true
    // shows HEALTHY even with roster status "inactive". Availability false shows the roster status
    // in capitals, or NOT AVAILABLE when that is missing or empty.
    const Case cases[] = {
        {"code O", injury("Out", "O"), true, {}, {"OUT", Tint::red}},
        {"code OUT", injury({}, "OUT"), {}, {}, {"OUT", Tint::red}},
        {"code IR", injury("Injured Reserve", "IR"), {}, {}, {"INJURED RESERVE", Tint::red}},
        {"code SUSP", injury({}, "SUSP"), {}, {}, {"SUSPENDED", Tint::red}},
        {"code D", injury({}, "D"), {}, {}, {"DOUBTFUL", Tint::orange}},
        {"lower-case q in spaces", injury({}, " q "), {}, {}, {"QUESTIONABLE", Tint::yellow}},
        {"code P", injury({}, "P"), {}, {}, {"PROBABLE", Tint::green}},
        {"code DTD", injury({}, "DTD"), {}, {}, {"DAY TO DAY", Tint::yellow}},
        {"status injured reserve without code", injury("injured Reserve", {}), {}, {}, {"OUT", Tint::red}},
        {"status doubtful", injury("Doubtful", ""), {}, {}, {"DOUBTFUL", Tint::orange}},
        {"status day-to-day", injury("Day-To-Day", {}), {}, {}, {"DAY TO DAY", Tint::yellow}},
        {"status suspended", injury("Suspended", {}), {}, {}, {"SUSPENDED", Tint::red}},
        {"unknown code, plain status", injury("Listed", "X"), {}, {}, {"X", Tint::yellow}},
        {"no code, unknown status", injury("Listed", {}), {}, {}, {"LISTED", Tint::yellow}},
        {"empty injury counts as none", injury("", " "), false, "Practice squad", {"PRACTICE SQUAD", Tint::red}},
        {"healthy", {}, {}, {}, {"HEALTHY", Tint::green}},
        {"available", {}, true, "inactive", {"HEALTHY", Tint::green}},
        {"not available, no status", {}, false, {}, {"NOT AVAILABLE", Tint::red}},
        {"not available, empty status", {}, false, "", {"NOT AVAILABLE", Tint::red}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlayerDetail player;
        player.injury = c.injury;
        player.available = c.available;
        player.rosterStatus = c.rosterStatus;
        EXPECT_EQ(injuryStatus(player), c.badge);
    }
}

TEST(PlayerPageTexts, PositionAndDetailLine)
{
    struct Case
    {
        const char *league;
        std::optional<QString> jersey;
        std::optional<QString> position;
        std::optional<qint64> depthRank;
        std::optional<QString> label;
        const char *detail;
    };
    // In these rows the depth rank is appended only to the nfl QB at 1 and the cfb QB at 2. Rank
    // 4, rank 0 and the nba forward get none. The label is upper-cased. The detail line joins
    // "#jersey" and the label with a spaced middle dot and leaves out empty parts, so an empty
    // jersey and position give "".
    const Case cases[] = {
        {"cfb", "4", "qb", 2, "QB2", "#4  \u00B7  QB2"},
        {"nfl", "9", "QB", 1, "QB1", "#9  \u00B7  QB1"},
        {"cfb", "4", "qb", 4, "QB", "#4  \u00B7  QB"},
        {"nfl", "4", "qb", 0, "QB", "#4  \u00B7  QB"},
        {"nba", "23", "sf", 1, "SF", "#23  \u00B7  SF"},
        {"nfl", {}, "WR", {}, "WR", "WR"},
        {"nfl", "", "", 1, {}, ""},
        {"nfl", "12", {}, 1, {}, "#12"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.league) + " " + c.position.value_or("-").toStdString());
        PlayerDetail player;
        player.jersey = c.jersey;
        player.position = c.position;
        player.depthRank = c.depthRank;
        EXPECT_EQ(positionLabel(QString::fromLatin1(c.league), player), c.label);
        EXPECT_EQ(detailLine(QString::fromLatin1(c.league), player), QString::fromUtf8(c.detail));
    }
}

TEST(PlayerPageTexts, TrackedPlayerTakesTheShortNameAndTheStoredHeadshot)
{
    PlayerDetail player;
    player.id = "4421";
    player.name = "Marcus Delacroix";
    player.shortName = "M. Delacroix";
    player.position = "QB";
    player.headshot = "/img/4421.png";
    // The fields are team id, abbreviation, name and two logos.
    player.team = PlayerTeamRef{"3", "CHI", "Chicago Bears", "/chi.png", {}};
    // The tracked record takes the short name and the stored headshot, along with the team's
    // abbreviation and id.
    EXPECT_EQ(trackedPlayer(player), (TrackedPlayer{"4421", "M. Delacroix", "QB", "CHI", "3", "/img/4421.png"}));

    // An empty short name falls back to the full name. A missing position and team become empty
    // strings, while the headshot stays nullopt.
    player.shortName = "";
    player.position.reset();
    player.team.reset();
    player.headshot.reset();
    EXPECT_EQ(trackedPlayer(player), (TrackedPlayer{"4421", "Marcus Delacroix", "", "", "", std::nullopt}));
}

TEST(PlayerPageTexts, TeamTargetFollowsTheLeagueKey)
{
    // The fourth field, the logo, is sent empty and the fifth is the remote logo. The name is
    // missing.
    const PlayerTeamRef team{"205", "ARG", std::nullopt, "", "/remote.png"};
    const auto worldCup = teamTarget("wc", team);
    ASSERT_TRUE(worldCup);
    // The id is the league key, a colon and the team id. "wc" maps to soccer.
    EXPECT_EQ(worldCup->id, u"wc:205");
    EXPECT_EQ(worldCup->sport, Sport::soccer);
    EXPECT_EQ(worldCup->abbr, u"ARG");
    // A logo sent empty wins over the remote one: no logo.
    EXPECT_EQ(worldCup->logoURL, QString());
    EXPECT_EQ(worldCup->name, QString());

    const auto college = teamTarget("cfb", PlayerTeamRef{"2509", "PUR", "Purdue Boilermakers", {}, {}});
    ASSERT_TRUE(college);
    EXPECT_EQ(college->id, u"cfb:2509");
    EXPECT_EQ(college->name, u"Purdue Boilermakers");

    // League keys match exactly: an unknown key and an upper-case "NFL" both give no target.
    EXPECT_FALSE(teamTarget("soccer-x", team));
    EXPECT_FALSE(teamTarget("NFL", team));
}

TEST(PlayerPageTexts, LiveGroupsDecideRefreshAndCard)
{
    struct Case
    {
        const char *what;
        bool hasLive;
        std::optional<QString> state;
        std::optional<int> groups;
        bool refreshes;
        bool card;
    };
    // hasLiveGroups needs a live entry with at least one group, whatever the state. showsLiveCard
    // also needs the state not to be "post" in any case. A missing state counts as running.
    const Case cases[] = {
        {"no live entry", false, {}, {}, false, false},
        {"groups missing", true, "in", {}, false, false},
        {"groups empty", true, "in", 0, false, false},
        {"in progress", true, "in", 1, true, true},
        {"state missing", true, {}, 2, true, true},
        {"over, in capitals", true, "POST", 1, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::optional<PlayerPage> page = PlayerPage{};
        if (c.hasLive) {
            page->live = PlayerLive{};
            page->live->state = c.state;
            if (c.groups)
                page->live->groups = QList<PlayerStatGroup>(*c.groups);
        }
        EXPECT_EQ(hasLiveGroups(page), c.refreshes);
        EXPECT_EQ(showsLiveCard(page), c.card);
    }
    // No page at all never refreshes.
    EXPECT_FALSE(hasLiveGroups(std::nullopt));
}

} // namespace

namespace {

TEST(PlayerPageTexts, LiveCardCellsAndScoreSides)
{
    PlayerStatGroup group;
    group.title = "Passing";
    group.headers = {"C/ATT", "YDS", "TD", "INT", "SACK", "LNG", "RTG", "QBR"};
    // Five columns for eight headers, and column 1 is empty.
    group.cols = {"9/13", "", "1", "0", "2"};
    // Each header is paired with the column at the same index. A missing or empty column reads as
    // an en dash, so there are still eight pairs.
    const QList<StatPair> pairs = liveStatPairs(group);
    ASSERT_EQ(pairs.size(), 8);
    EXPECT_EQ(pairs[0], (StatPair{"C/ATT", "9/13"}));
    EXPECT_EQ(pairs[1].value, u"\u2013");
    EXPECT_EQ(pairs[4].value, u"2");
    EXPECT_EQ(pairs[7].value, u"\u2013");
    // With more columns than headers, the extra columns are dropped: one header, one pair.
    group.cols = {"1", "2", "3"};
    group.headers = {"A"};
    EXPECT_EQ(liveStatPairs(group), QList<StatPair>{(StatPair{"A", "1"})});

    struct Case
    {
        const char *what;
        std::optional<QString> homeAway;
        std::optional<QString> away;
        std::optional<QString> home;
        std::optional<QString> playerScore;
    };
    // The player's score is the home score only when the side is exactly "home". "Home", a missing
    // side and "away" all read the away score. Without both scores there is no line.
    const Case cases[] = {
        {"away", "away", "10", "7", "10"},
        {"home", "home", "10", "7", "7"},
        {"capital Home counts as away", "Home", "10", "7", "10"},
        {"side missing", std::nullopt, "10", "7", "10"},
        {"one score only", "home", std::nullopt, "7", std::nullopt},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPage page;
        page.player.team = PlayerTeamRef{"3", "chi", {}, {}, {}};
        page.live = PlayerLive{};
        page.live->homeAway = c.homeAway;
        page.live->score = PlayerLiveScore{c.away, c.home};
        page.live->opponent = PlayerTeamRef{"8", "DET", {}, {}, {}};
        const auto line = liveScoreLine(page);
        ASSERT_EQ(line.has_value(), c.playerScore.has_value());
        if (!line)
            continue;
        EXPECT_EQ(line->playerScore, *c.playerScore);
        // The opponent always gets the other side's score: 7 when the player has 10, and 10
        // otherwise.
        EXPECT_EQ(line->opponentScore, *c.playerScore == u"10" ? u"7" : u"10");
        // The team's "chi" comes out as CHI.
        EXPECT_EQ(line->playerAbbr, u"CHI");
        EXPECT_EQ(line->opponentAbbr, u"DET");
    }
    // A live entry with no score at all gives no line.
    PlayerPage withoutScore;
    withoutScore.live = PlayerLive{};
    EXPECT_FALSE(liveScoreLine(withoutScore));
}

} // namespace
