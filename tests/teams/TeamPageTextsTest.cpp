/*
 * Exercises the presentation helpers in the teampage namespace on objects decoded from small JSON
 * documents, the same route the page's own data takes: game rows, header tiles and the standing
 * caption, schedule lines with season headings, penalty tiles, owner dates, roster titles, money,
 * year and jersey text, and which roster rows open another page. The local helpers decode a single
 * game or a whole page and flatten schedule lines into headings and game ids, so that whole lists
 * can be compared as strings. Each table case carries a description that is printed with any
 * failing expectation.
 */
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

// Turns each schedule line into one string: its heading when it has one, otherwise its game's id.
// A line without a heading must therefore carry a game, because the game pointer is dereferenced
// unchecked.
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
    // One finished game serves the first two cases. DEN 17 at KC 24 is a win "vs" seen from id 12
    // and a loss "@" seen from id 7, with the viewer's score first each time.
    const QByteArray home = R"({"id":"g","date":"2026-09-14T17:00Z","away":{"id":"7","abbr":"DEN","score":"17"},
        "home":{"id":"12","abbr":"KC","score":"24"},"state":"post","completed":true})";
    // A tie comes from equal scores in a post state even without the completed flag. A non-numeric
    // score gives no result letter but still shows and is final. A neutral game reads "vs" even
    // for the away side, and isHome false overrides ids that both match. A live game shows its
    // detail, or LIVE without one, and is not final.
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
    // KC, id 12, is the page team. The line is the part after the team in the spread, PK for a
    // pick'em and nothing for text without a space. A favourite logo appears only when the
    // spread's abbreviation names one of the two sides, in either case, so NYJ, EVEN and pick give
    // none.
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
        // The page team is always the home side here, so the logo test covers both the page team
        // and its opponent being favoured.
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
    // A standing pct drops its leading zero, so 0.550 reads .550. A seed of 0 gives no tile, and
    // rank 12 becomes #12.
    EXPECT_EQ(tiles("{" + base + R"(,"standing":{"pct":"0.550","streak":"w3","seed":0},"rank":12})"),
              (QStringList{"PCT=.550", "STREAK=w3", "RANK=#12"}));
    // With a record present its counts make the RECORD tile, its empty pct leaves no PCT tile and
    // the standing's .6 is not shown; seed 3 reads #3, and rank 1 adds no tile.
    EXPECT_EQ(tiles("{" + base + R"(,"record":{"w":9,"l":5,"pct":""},"standing":{"pct":".6","seed":3},"rank":1})"),
              (QStringList{"RECORD=9-5", "SEED=#3"}));
    // A pct of 1.000 keeps its leading digit.
    EXPECT_EQ(tiles("{" + base + R"(,"record":{"pct":"1.000"}})"), QStringList{"PCT=1.000"});

    // The caption is the group upper-cased with the rank's ordinal, then games behind after a
    // spaced middle dot. A gb of "-" is dropped, and without a group and a rank there is no
    // caption at all.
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
    // Headings appear where the season type changes, reading the recent games and then the
    // upcoming ones as one run: type 1 gives PRESEASON, 2 SEASON and 3 POSTSEASON. Untyped games
    // before any typed one get no heading, and an untyped game after a typed one gets the SCHEDULE
    // heading.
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
    // A page with recent games only yields no lines, so upcoming games are needed for a schedule.
    EXPECT_TRUE(teampage::scheduleLines(page(head + ",\"recent\":" + games({{"r", 2}}) + "}"), Sport::nfl).isEmpty());

    // Type 7 falls to the SCHEDULE wording, soccer ignores the season and the type, and an empty
    // season string drops the year. Counts and titles switch to the singular at one.
    EXPECT_EQ(teampage::scheduleHeading(7, QString("2025"), Sport::nfl), u"2025 NFL SCHEDULE");
    EXPECT_EQ(teampage::scheduleHeading(std::nullopt, std::nullopt, Sport::soccer), u"WORLD CUP SCHEDULE");
    EXPECT_EQ(teampage::scheduleHeading(2, QString(), Sport::nba), u"NBA SEASON");
    EXPECT_EQ(teampage::gameCount(1), u"1 GAME");
    EXPECT_EQ(teampage::gameCount(12), u"12 GAMES");
    EXPECT_EQ(teampage::lastGamesTitle(1), u"LAST GAME");
    EXPECT_EQ(teampage::lastGamesTitle(15), u"LAST 15 GAMES");
}

TEST(TeamPenaltiesTexts, TilesAndPreviousSeason)
{
    struct Tile
    {
        const char *value;
        const char *label;
        const char *subLine; // nullptr: none
    };
    // Missing figures show an en dash with no sub-line. Flags a game keep two decimals, with the
    // league figure cut to two (6.123 reads 6.12), and yards keep one (48.71 reads 48.7), with the
    // game count as their sub-line. Only the first entry of top becomes a third tile, upper-cased,
    // even when a later entry has a higher count, and an empty list adds none. The previous-season
    // line needs a prev object and reads its rank, then its season.
    const struct
    {
        const char *what;
        QByteArray json;
        QList<Tile> tiles;
        const char *prev;
    } cases[] = {
        {"every optional missing", R"({"season":2025,"rank":3,"of":32})",
         {{"\u2013", "FLAGS A GAME", nullptr}, {"\u2013", "YARDS A GAME", nullptr}}, nullptr},
        {"rounded figures with league and games",
         R"({"season":2025,"rank":3,"of":32,"perGame":6.5,"leaguePerGame":6.123,"yardsPerGame":48.71,"games":14})",
         {{"6.50", "FLAGS A GAME", "LEAGUE 6.12"}, {"48.7", "YARDS A GAME", "14 GAMES"}}, nullptr},
        {"first of the most called, upper-cased",
         R"({"season":2025,"rank":3,"of":32,"top":[{"type":"Holding","n":31},{"type":"False Start","n":40}],
             "prev":{"season":2024,"rank":12}})",
         {{"\u2013", "FLAGS A GAME", nullptr}, {"\u2013", "YARDS A GAME", nullptr}, {"31", "HOLDING", "MOST CALLED"}},
         "12 in 2024"},
        {"an empty most-called list adds no tile", R"({"season":2025,"rank":3,"of":32,"top":[]})",
         {{"\u2013", "FLAGS A GAME", nullptr}, {"\u2013", "YARDS A GAME", nullptr}}, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto penalties = decodeDocument<TeamPenalties>(c.json);
        const auto tiles = teampage::penaltyTiles(penalties);
        ASSERT_EQ(tiles.size(), c.tiles.size());
        for (qsizetype i = 0; i < tiles.size(); ++i) {
            EXPECT_EQ(tiles[i].value, QString::fromUtf8(c.tiles[i].value));
            EXPECT_EQ(tiles[i].label, QString::fromUtf8(c.tiles[i].label));
            EXPECT_EQ(tiles[i].subLine.value_or(QStringLiteral("<none>")),
                      c.tiles[i].subLine ? QString::fromUtf8(c.tiles[i].subLine) : QStringLiteral("<none>"));
        }
        EXPECT_EQ(teampage::penaltiesPrevLine(penalties).value_or(QStringLiteral("<none>")),
                  c.prev ? QString::fromUtf8(c.prev) : QStringLiteral("<none>"));
        // The title takes its season from the document in every case, whatever else is missing.
        EXPECT_EQ(teampage::penaltiesTitle(penalties), QStringLiteral("PENALTIES  \u00B7  2025 SEASON"));
    }
}

TEST(TeamOwnerTexts, AsOfMonthAndTitle)
{
    // A year followed by a valid two-digit month is enough, and a day or time after it is ignored.
    // Month 13, month 00, letters, a one-digit month, a bare year or no date give no text, and the
    // title is then plain OWNER.
    const struct
    {
        std::optional<QString> updated;
        const char *asOf; // nullptr: no text
    } cases[] = {
        {QStringLiteral("2025-03-14"), "MAR 2025"},
        {QStringLiteral("2025-12"), "DEC 2025"},
        {QStringLiteral("2025-01-01T10:00Z"), "JAN 2025"},
        {QStringLiteral("2025-13-01"), nullptr},
        {QStringLiteral("2025-00-01"), nullptr},
        {QStringLiteral("2025-xx-01"), nullptr},
        {QStringLiteral("2025-3"), nullptr},
        {QStringLiteral("2025"), nullptr},
        {std::nullopt, nullptr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.updated.value_or(QStringLiteral("<missing>")).toStdString());
        EXPECT_EQ(teampage::ownerAsOf(c.updated).value_or(QStringLiteral("<none>")),
                  c.asOf ? QString::fromUtf8(c.asOf) : QStringLiteral("<none>"));
        TeamOwner owner;
        owner.name = QStringLiteral("Margaret Halvorsen");
        owner.updated = c.updated;
        EXPECT_EQ(teampage::ownerTitle(owner),
                  c.asOf ? QStringLiteral("OWNER  \u00B7  AS OF ") + QString::fromUtf8(c.asOf) : QStringLiteral("OWNER"));
    }
}

TEST(TeamRosterTexts, UnitTitlesWhereTheUnitChanges)
{
    // A null entry leaves the group's unit unset, while every group gets the same label, so only
    // units drive the titles.
    const auto groups = [](std::initializer_list<const char *> units) {
        QList<RosterGroup> list;
        for (const char *unit : units) {
            RosterGroup group;
            group.label = QStringLiteral("G");
            if (unit)
                group.unit = QString::fromUtf8(unit);
            list.append(group);
        }
        return list;
    };
    const auto texts = [](const QList<std::optional<QString>> &titles) {
        QStringList list;
        for (const auto &title : titles)
            list.append(title.value_or(QStringLiteral("-")));
        return list;
    };
    // A title appears only where the unit differs from the group before. Football maps offense,
    // defense, special and staff to their titles, while baseball reads ROSTER for offense. A unit
    // in the wrong case falls back to DEPTH CHART in football and ROSTER in baseball. A missing
    // unit right after a unit gets that fallback once, and a lone group without a unit gets none.
    const struct
    {
        const char *what;
        QList<RosterGroup> groups;
        Sport sport;
        QStringList titles;
    } cases[] = {
        {"a lone group without a unit", groups({nullptr}), Sport::nba, {"-"}},
        {"football units", groups({"offense", "offense", "defense", "special", "staff"}), Sport::nfl,
         {"OFFENSE", "-", "DEFENSE", "SPECIAL TEAMS", "COACHING STAFF"}},
        {"baseball reads ROSTER for offense", groups({"offense", "offense", "defense", "special", "staff"}), Sport::mlb,
         {"ROSTER", "-", "DEFENSE", "SPECIAL TEAMS", "COACHING STAFF"}},
        {"units match case-sensitively", groups({"Offense"}), Sport::nfl, {"DEPTH CHART"}},
        {"units match case-sensitively in baseball", groups({"Offense"}), Sport::mlb, {"ROSTER"}},
        {"no unit after a unit", groups({"offense", nullptr, nullptr}), Sport::nfl, {"OFFENSE", "DEPTH CHART", "-"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texts(teampage::rosterTitles(c.groups, c.sport)), c.titles);
    }
}

TEST(TeamRosterTexts, MoneyYearsAndJersey)
{
    // Billions keep two decimals, millions one, and thousands and smaller amounts none, with a
    // fraction dropped, so 999.9 reads $999. Nothing carries into the next unit: 999,999,999 reads
    // $1000.0M and 999,950 reads $1000K.
    const struct
    {
        double amount;
        const char *text;
    } money[] = {
        {45'000'000, "$45.0M"}, {1'250'000'000, "$1.25B"}, {750'000, "$750K"},   {950, "$950"},
        {999.9, "$999"},        {999'999'999, "$1000.0M"}, {999'950, "$1000K"}, {1'000, "$1K"},
    };
    for (const auto &c : money)
        EXPECT_EQ(teampage::shortMoneyText(c.amount), QString::fromUtf8(c.text)) << c.amount;

    // Zero or missing years give no text, and one year is singular.
    EXPECT_EQ(teampage::yearsLeftText(3), u"3 YRS");
    EXPECT_EQ(teampage::yearsLeftText(1), u"1 YR");
    EXPECT_FALSE(teampage::yearsLeftText(0));
    EXPECT_FALSE(teampage::yearsLeftText(std::nullopt));

    // An empty jersey still gets the hash, while a missing one shows an en dash.
    EXPECT_EQ(teampage::jerseyText(QStringLiteral("7")), u"#7");
    EXPECT_EQ(teampage::jerseyText(QString()), u"#");
    EXPECT_EQ(teampage::jerseyText(std::nullopt), u"\u2013");
}

TEST(TeamRosterTexts, WhichRowsOpenAPage)
{
    RosterGroup players;
    players.kind = QStringLiteral("depth");
    RosterGroup coaches;
    coaches.kind = QStringLiteral("coach");
    RosterPlayer person;
    person.id = QStringLiteral("4421");
    person.name = QStringLiteral("Marcus Delacroix");
    // A copy with its id cleared but its name kept, so that only the missing id can stop an
    // opening.
    RosterPlayer nameless = person;
    nameless.id.clear();

    enum class Opens { nothing, player, coach };
    const struct
    {
        const char *what;
        const RosterGroup &group;
        const RosterPlayer &person;
        Sport sport;
        Opens opens;
        const char *coachLeague;
    } cases[] = {
        {"football player", players, person, Sport::nfl, Opens::player, ""},
        {"college football player", players, person, Sport::cfb, Opens::player, ""},
        {"hockey player", players, person, Sport::nhl, Opens::player, ""},
        {"MLS player", players, person, Sport::mls, Opens::nothing, ""},
        {"World Cup player", players, person, Sport::soccer, Opens::nothing, ""},
        {"college basketball player", players, person, Sport::ncaam, Opens::nothing, ""},
        {"golfer", players, person, Sport::pga, Opens::nothing, ""},
        {"player without an id", players, nameless, Sport::nfl, Opens::nothing, ""},
        {"MLS coach", coaches, person, Sport::mls, Opens::coach, "mls"},
        {"World Cup coach", coaches, person, Sport::soccer, Opens::coach, "wc"},
        {"coach without an id", coaches, nameless, Sport::nfl, Opens::nothing, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const auto opening = teampage::rosterOpening(c.group, c.person, c.sport);
        // openable() is expected to be true exactly when one of the two targets is set.
        EXPECT_EQ(opening.openable(), c.opens != Opens::nothing);
        EXPECT_EQ(opening.player.has_value(), c.opens == Opens::player);
        EXPECT_EQ(opening.coach.has_value(), c.opens == Opens::coach);
        if (opening.player) {
            EXPECT_EQ(*opening.player, PlayerTarget::make(c.sport, c.person.id, c.person.name));
        }
        if (opening.coach) {
            EXPECT_EQ(opening.coach->league, QString::fromUtf8(c.coachLeague));
            EXPECT_EQ(opening.coach->key, c.person.id);
            EXPECT_EQ(opening.coach->name, c.person.name);
        }
    }
}
