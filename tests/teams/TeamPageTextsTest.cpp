#include "JsonDecoder.h"
#include "TeamPageTexts.h"

#include <gtest/gtest.h>

using namespace orvanta;
using teampage::GameRowContent;

namespace {

TeamGame game(const QByteArray &json)
{
    return decodeDocument<TeamGame>(json);
}

TeamPage page(const QByteArray &json)
{
    return decodeDocument<TeamPage>(json);
}

QStringList lineTexts(const QList<teampage::ScheduleLine> &lines)
{
    QStringList texts;
    for (const auto &line : lines)
        texts.append(line.heading ? *line.heading : line.game->id);
    return texts;
}

} // namespace

TEST(TeamGameRow, ResultSideAndRightText)
{
    const QByteArray home = R"({"id":"g","date":"2026-09-14T17:00Z","away":{"id":"7","abbr":"DEN","score":"17"},
        "home":{"id":"12","abbr":"KC","score":"24"},"state":"post","completed":true})";
    const struct
    {
        const char *what;
        QByteArray json;
        const char *teamID;
        GameRowContent::Result result;
        const char *homeAway;
        const char *right;
        bool final;
    } cases[] = {
        {"home win", home, "12", GameRowContent::Result::win, "vs", "24-17", true},
        {"same game from the away side", home, "7", GameRowContent::Result::loss, "@", "17-24", true},
        {"tie by state", R"({"id":"g","away":{"id":"1","score":"3"},"home":{"id":"2","score":"3"},"state":"post"})", "2",
         GameRowContent::Result::tie, "vs", "3-3", true},
        {"walkover has no letter", R"({"id":"g","away":{"id":"1","score":"0"},"home":{"id":"2","score":"W/O"},"completed":true})",
         "2", GameRowContent::Result::none, "vs", "W/O-0", true},
        {"neutral away game", R"({"id":"g","neutral":true,"away":{"id":"1"},"home":{"id":"2"}})", "1",
         GameRowContent::Result::none, "vs", "", false},
        {"isHome wins over the ids", R"({"id":"g","isHome":false,"away":{"id":"1"},"home":{"id":"1"}})", "1",
         GameRowContent::Result::none, "@", "", false},
        {"live with a detail", R"({"id":"g","state":"in","detail":"Q3 4:12","away":{"id":"1"},"home":{"id":"2"}})", "2",
         GameRowContent::Result::none, "vs", "Q3 4:12", false},
        {"live without anything", R"({"id":"g","state":"in","away":{"id":"1"},"home":{"id":"2"}})", "2",
         GameRowContent::Result::none, "vs", "LIVE", false},
    };
    for (const auto &c : cases) {
        const GameRowContent row = teampage::gameRowContent(game(c.json), c.teamID);
        EXPECT_EQ(row.result, c.result) << c.what;
        EXPECT_EQ(row.homeAway, QString::fromUtf8(c.homeAway)) << c.what;
        EXPECT_EQ(row.rightText, QString::fromUtf8(c.right)) << c.what;
        EXPECT_EQ(row.final, c.final) << c.what;
    }
}

TEST(TeamGameRow, LinesOfGamesStillToPlay)
{
    const struct
    {
        const char *spread;
        std::optional<QString> line;
        bool favoriteLogo;
    } cases[] = {
        {"kc -3.5", "-3.5", true}, {"DEN -1", "-1", true}, {"EVEN", "PK", false}, {"pick", "PK", false},
        {"NYJ -2", "-2", false},   {"nonsense", std::nullopt, false},
    };
    for (const auto &c : cases) {
        const TeamGame g = game(QStringLiteral(R"({"id":"g","away":{"id":"7","abbr":"DEN","logo":"http://x/den.png"},
            "home":{"id":"12","abbr":"KC","logo":"http://x/kc.png"},"odds":{"spread":"%1"}})")
                                    .arg(QString::fromUtf8(c.spread))
                                    .toUtf8());
        const GameRowContent row = teampage::gameRowContent(g, "12");
        EXPECT_EQ(row.line, c.line) << c.spread;
        EXPECT_EQ(row.favoriteLogo.has_value(), c.favoriteLogo) << c.spread;
    }
}

TEST(TeamPageHeader, TilesAndCaption)
{
    const auto tiles = [](const QByteArray &json) {
        QStringList shown;
        for (const auto &tile : teampage::headerTiles(page(json)))
            shown.append(tile.label + '=' + tile.value);
        return shown;
    };
    const QByteArray base = R"("league":"nfl","id":"3","team":{"id":"3","abbr":"CHI","name":"Chicago"})";
    EXPECT_EQ(tiles("{" + base + R"(,"standing":{"pct":"0.550","streak":"w3","seed":0},"rank":12})"),
              (QStringList{"PCT=.550", "STREAK=w3", "RANK=#12"}));
    EXPECT_EQ(tiles("{" + base + R"(,"record":{"w":9,"l":5,"pct":""},"standing":{"pct":".6","seed":3},"rank":1})"),
              (QStringList{"RECORD=9-5", "SEED=#3"}));
    EXPECT_EQ(tiles("{" + base + R"(,"record":{"pct":"1.000"}})"), QStringList{"PCT=1.000"});

    EXPECT_EQ(teampage::standingCaption(page("{" + base + R"(,"standing":{"group":"AFC East","rank":1,"gb":"2.5"}})")),
              std::optional<QString>("AFC EAST 1ST  \u00B7  2.5 GB"));
    EXPECT_EQ(teampage::standingCaption(page("{" + base + R"(,"standing":{"group":"AFC East","rank":1,"gb":"-"}})")),
              std::optional<QString>("AFC EAST 1ST"));
    EXPECT_FALSE(teampage::standingCaption(page("{" + base + R"(,"standing":{"gb":"-"}})")).has_value());
}

TEST(TeamSchedule, HeadingsFollowSeasonTypes)
{
    const auto games = [](const QList<std::pair<const char *, std::optional<int>>> &list) {
        QStringList parts;
        for (const auto &[id, type] : list)
            parts.append(type ? QStringLiteral(R"({"id":"%1","seasonType":%2,"away":{"id":"1"},"home":{"id":"2"}})").arg(id).arg(*type)
                              : QStringLiteral(R"({"id":"%1","away":{"id":"1"},"home":{"id":"2"}})").arg(id));
        return ("[" + parts.join(',') + "]").toUtf8();
    };
    const QByteArray head = R"({"league":"nfl","id":"2","season":"2025","team":{"id":"2","abbr":"B","name":"B"})";
    EXPECT_EQ(lineTexts(teampage::scheduleLines(page(head + ",\"recent\":" + games({{"r1", 2}, {"r2", 2}})
                                                       + ",\"upcoming\":" + games({{"u1", 2}, {"u2", 2}}) + "}"),
                                                  Sport::nfl)),
              (QStringList{"2025 NFL SEASON", "r1", "r2", "u1", "u2"}));
    EXPECT_EQ(lineTexts(teampage::scheduleLines(page(head + ",\"upcoming\":" + games({{"a", 1}, {"b", 1}, {"c", 2}}) + "}"),
                                                  Sport::nfl)),
              (QStringList{"2025 NFL PRESEASON", "a", "b", "2025 NFL SEASON", "c"}));
    EXPECT_EQ(lineTexts(teampage::scheduleLines(
                  page(head + ",\"upcoming\":" + games({{"a", std::nullopt}, {"b", std::nullopt}, {"c", 3}, {"d", std::nullopt}}) + "}"),
                  Sport::nfl)),
              (QStringList{"a", "b", "2025 NFL POSTSEASON", "c", "2025 NFL SCHEDULE", "d"}));
    EXPECT_TRUE(teampage::scheduleLines(page(head + ",\"recent\":" + games({{"r", 2}}) + "}"), Sport::nfl).isEmpty());

    EXPECT_EQ(teampage::scheduleHeading(7, QString("2025"), Sport::nfl), u"2025 NFL SCHEDULE");
    EXPECT_EQ(teampage::scheduleHeading(std::nullopt, std::nullopt, Sport::soccer), u"WORLD CUP SCHEDULE");
    EXPECT_EQ(teampage::scheduleHeading(2, QString(), Sport::nba), u"NBA SEASON");
    EXPECT_EQ(teampage::gameCount(1), u"1 GAME");
    EXPECT_EQ(teampage::gameCount(12), u"12 GAMES");
}
