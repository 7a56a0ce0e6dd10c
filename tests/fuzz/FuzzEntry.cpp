/*
 * Feeds one byte buffer to the program's readers and aborts with a named rule whenever a result
 * breaks something callers rely on. The readers are grouped into families in one fixed table:
 * readFamily runs the family whose name matches, and readEverything runs each family in table
 * order. readWith wraps the bytes without copying, keeps one ScopedClock for all later calls, and
 * lets the last byte choose the league that sport-specific readers assume. Most results are only
 * required not to crash and are discarded. The checked rules are ranges, non-empty ids and names,
 * and round trips through the stored formats.
 */
#include "FuzzEntry.h"

#include "AppChannel.h"
#include "BoardReader.h"
#include "BoardV1.h"
#include "CalendarFeed.h"
#include "Clock.h"
#include "CoachPage.h"
#include "CrewPage.h"
#include "Dates.h"
#include "FavoritesStore.h"
#include "GameCoach.h"
#include "GameCrew.h"
#include "GamePenalty.h"
#include "GameRecap.h"
#include "GameStats.h"
#include "GolfLeaderboardReader.h"
#include "Json.h"
#include "JsonDecoder.h"
#include "LastLineup.h"
#include "LeagueStarters.h"
#include "LiveSummary.h"
#include "LogoCache.h"
#include "Network.h"
#include "PageDates.h"
#include "PlayerPage.h"
#include "PregameExtras.h"
#include "ProbablePitcher.h"
#include "Rankings.h"
#include "ReloadChannel.h"
#include "ScoreboardReader.h"
#include "SearchIndex.h"
#include "Standings.h"
#include "TeamGame.h"
#include "TeamList.h"
#include "TeamPage.h"
#include "TeamRoster.h"
#include "WidgetInstance.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTimeZone>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace orvanta::fuzz {

namespace {

// Prints the rule and its detail before aborting, so the log names what broke for the input that
// was being read.
[[noreturn]] void broken(const char *rule, const QString &detail = {})
{
    std::fprintf(stderr, "fuzz: %s %s\n", rule, qPrintable(detail));
    std::abort();
}

void require(bool holds, const char *rule, const QString &detail = {})
{
    if (!holds)
        broken(rule, detail);
}

// An absent value passes, since a missing probability is allowed; only a present one outside 0 to
// 1 aborts.
void requireProbability(const std::optional<double> &value, const char *rule)
{
    if (value)
        require(*value >= 0.0 && *value <= 1.0, rule, QString::number(*value));
}

// Calls every accessor once for crashes and checks only the end-zone distance, which must lie
// within a 100-yard field whenever it is known.
void readSituation(const std::optional<Situation> &situation, const QString &offense, const QString &detail)
{
    if (!situation)
        return;
    if (const auto yards = situation->yardsToEndzone(offense))
        require(*yards >= 0 && *yards <= 100, "yards to the end zone within the field", QString::number(*yards));
    (void)situation->specialPlayKind();
    (void)situation->fieldGoalGood();
    (void)situation->fieldGoalYards();
    (void)situation->kickingTeamID();
    (void)situation->kickoffPossessionID();
    (void)situation->playCallout(detail, true);
    (void)situation->playCallout(detail, false);
    (void)situation->turnoverKind();
    (void)situation->isPenalty();
    (void)situation->timeoutTeamID(detail, true);
}

void readGames(const QList<Game> &games)
{
    for (const Game &game : games) {
        require(!game.id.isEmpty(), "every game has an id");
        requireProbability(game.homeWinPct, "win probability within 0 and 1");
        // Each game is read from the away side and then the home side, because the yard count
        // depends on which team is the offense.
        readSituation(game.situation, game.awayAbbr, game.detail);
        readSituation(game.situation, game.homeAbbr, game.detail);
    }
}

void readUpcoming(const QList<UpcomingGame> &games, Sport sport)
{
    for (const UpcomingGame &game : games) {
        require(!game.id.isEmpty(), "every upcoming game has an id");
        (void)game.dayLabel();
        (void)game.oddsLine(true, sport);
        (void)game.oddsLine(false, sport);
    }
}

void readBoard(const QByteArray &bytes, Sport sport)
{
    // The per-sport board and the all-leagues board are parsed from the same bytes, so one input
    // exercises both paths.
    const BoardReadResult board = parseBoard(bytes, sport);
    readGames(board.games);
    readGames(board.finals);
    readUpcoming(board.upcoming, sport);
    // The all-leagues board of the Today tab and the tray.
    if (const auto byLeague = parseBoardByLeague(bytes)) {
        for (auto it = byLeague->cbegin(); it != byLeague->cend(); ++it) {
            readGames(it->games);
            readGames(it->finals);
            // The map's key is the league, so each league's upcoming games get their own odds
            // rules.
            readUpcoming(it->upcoming, it.key());
        }
    }
}

void readScoreboards(const QByteArray &bytes, Sport sport)
{
    // The same bytes go to five upstream parsers; only the live and upcoming games carry checked
    // rules.
    readGames(parseLiveScoreboard(bytes, sport));
    readUpcoming(parseUpcomingScoreboard(bytes, sport), sport);
    (void)parseCalendar(bytes, sport);
    (void)parseTeamList(bytes, sport);
    (void)parseStandings(bytes, sport);
}

void readSummary(const QByteArray &bytes)
{
    // Bytes that are not a JSON object end the summary checks, since every summary reader takes an
    // object.
    const std::optional<QJsonObject> summary = json::parseObject(bytes);
    if (!summary)
        return;
    // The ids passed to the stat and pregame readers below are fixed, so inputs naming teams "1"
    // and "2" reach their paths.
    requireProbability(parseHomeWinPct(*summary), "summary win probability within 0 and 1");
    (void)parseLineups(*summary);
    (void)reconcilePenaltyTeams(parsePenalties(*summary), *summary);
    (void)parseTeamStats(*summary);
    (void)parseStatGroups(*summary, QStringLiteral("1"));
    (void)parsePregame(*summary, QStringLiteral("1"), QStringLiteral("2"));
}

template<typename T>
void decodeDeclared(const QByteArray &bytes)
{
    // Any exception other than DecodeError is not caught here and ends the run.
    try {
        (void)decodeOptionalDocument<T>(bytes);
    } catch (const DecodeError &) {
        // Refusing a document is the reader's job; only a crash is a fault.
    }
}

// A scoreboard competitor's "probables" entries, wherever the input puts
// objects: the whole input, its members and its elements.
void readProbables(const QByteArray &bytes)
{
    // Only the top level and one level below are searched; an object nested deeper is never handed
    // to the pitcher reader.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    QList<QJsonObject> entries;
    if (document.isObject()) {
        entries.append(document.object());
        for (const QJsonValue &value : document.object())
            if (value.isObject())
                entries.append(value.toObject());
    }
    // array() of a document that is not an array is empty, so this loop adds nothing for an object
    // input.
    for (const QJsonValue &value : document.array())
        if (value.isObject())
            entries.append(value.toObject());
    for (const QJsonObject &entry : entries) {
        if (const auto pitcher = parseProbablePitcher(entry))
            require(!pitcher->name.isEmpty(), "a probable pitcher has a name");
    }
}

// Qt 6.4 finds two objects read from the same text unequal when one of
// their strings starts with a byte-order mark: objects are compared as the
// text they write.
QList<QByteArray> compactTexts(const QList<QJsonObject> &objects)
{
    // Each object becomes its compact JSON text, so two lists compare equal exactly when they
    // would write the same bytes.
    QList<QByteArray> texts;
    for (const QJsonObject &object : objects)
        texts.append(QJsonDocument(object).toJson(QJsonDocument::Compact));
    return texts;
}

void readStoredLists(const QByteArray &bytes)
{
    const FavoriteTeams favorites = decodeFavoriteTeams(bytes);
    // Whatever was salvaged from arbitrary bytes must come back unchanged after being written and
    // read again.
    require(decodeFavoriteTeams(encodeFavoriteTeams(favorites)) == favorites, "favourites round trip");
    bool complete = false;
    (void)decodeFavoriteTeams(encodeFavoriteTeams(favorites), &complete);
    // Text the program wrote itself must read in full, whatever the input was.
    require(complete, "saved favourites read in full");

    const QList<TrackedPlayer> players = decodeTrackedPlayers(bytes);
    require(decodeTrackedPlayers(encodeTrackedPlayers(players)) == players, "followed players round trip");

    // The widget host's file of placed widgets, salvaged when it does not
    // parse whole. Widgets the host cannot place are written back as they
    // were read, and must read the same again.
    QList<QJsonObject> sources;
    QList<QJsonObject> foreign;
    // sources receives the element each placed widget was read from and foreign receives the
    // elements that could not be placed; the keptWhole flag is not asked for here.
    const QList<widgetkit::WidgetInstance> instances = widgetkit::decodeInstances(bytes, nullptr, &sources, &foreign);
    require(widgetkit::decodeInstances(widgetkit::encodeInstances(instances)) == instances,
            "placed widgets round trip");
    require(sources.size() == instances.size(), "each placed widget has the element it was read from");
    bool keptWhole = false;
    QList<QJsonObject> foreignAgain;
    // Writing no widgets but keeping every read element must rebuild the same placed widgets, read
    // whole, with the unplaced ones unchanged as text.
    require(widgetkit::decodeInstances(widgetkit::encodeInstances({}, sources + foreign), &keptWhole, nullptr,
                                       &foreignAgain) == instances
                && keptWhole && compactTexts(foreignAgain) == compactTexts(foreign),
            "kept widgets written back read the same");
}

void readChannelMessages(const QByteArray &bytes)
{
    for (const QByteArray &line : {widgetkit::reloadMessage(), widgetkit::openAppMessage()}) {
        // A match must come from the line standing at the input's start, not from one found later
        // in it.
        if (widgetkit::readChannelMessage(bytes, line) == widgetkit::ChannelMessage::expected)
            require(bytes.startsWith(line), "only a listener's own line is taken for it");
    }
}

void readTexts(const QByteArray &bytes)
{
    const QString text = QString::fromUtf8(bytes);
    (void)parseTimestamp(text);
    (void)parseFlexibleDate(text);
    (void)parseISODate(text);
    (void)pagedates::parseISODate(text);
    (void)pagedates::shortDate(text);
    (void)pagedates::shortTime(text);
    // One text fills every argument, so each date reader meets the same odd input in each of its
    // roles.
    const auto scheduled = parseScheduledDate({text}, text, text);
    (void)scheduledTimeText(Sport::nfl, scheduled, text, text);
    (void)splitIndexKey(text);
    (void)clockSeconds(text);

    const QString encoded = encodeComponent(text);
    // Only these two characters are checked, as either would split a path or start a query in an
    // address.
    require(!encoded.contains(QLatin1Char('/')) && !encoded.contains(QLatin1Char('?')),
            "an encoded id holds no \"/\" or \"?\"", encoded);

    // A play whose texts come from the input, with possession, yard line and possession text
    // fixed, so the play readers run on arbitrary words.
    Situation play;
    play.lastPlayText = text;
    play.lastPlayType = text.left(16);
    play.possession = QStringLiteral("1");
    play.yardLine = 35;
    play.possessionText = text.right(8);
    // The offense is a name the input does not set, so the distance is read from an outside team's
    // side.
    readSituation(play, QStringLiteral("NE"), text);
}

void readImage(const QByteArray &bytes)
{
    constexpr int side = 48;
    // Inputs that are not an image yield no thumbnail and pass; a decoded one must fit within 48
    // by 48.
    if (const auto thumbnail = LogoCache::downsample(bytes, side)) {
        require(thumbnail->width() <= side && thumbnail->height() <= side, "thumbnail within its size",
                QStringLiteral("%1x%2").arg(thumbnail->width()).arg(thumbnail->height()));
    }
}


// The families: each reads the input as the documents one part of the
// program is fed, so an input mutated towards one reader's paths is not
// spent on every other reader as well.
void readBoards(const QByteArray &bytes, Sport sport)
{
    readBoard(bytes, sport);
    decodeDeclared<BoardV1>(bytes);
}

void readUpstream(const QByteArray &bytes, Sport sport)
{
    // Any non-football league also runs the football path, so every input reaches football's rules
    // whatever its last byte.
    readScoreboards(bytes, sport);
    // Football's rules run on every input as well.
    if (sport != Sport::nfl)
        readScoreboards(bytes, Sport::nfl);
    (void)parseGolfLeaderboard(bytes);
    (void)parseRankings(bytes);
}

// The league argument is unnamed because these readers, like those of the families below, need
// none.
void readGameDocuments(const QByteArray &bytes, Sport)
{
    readSummary(bytes);
    readProbables(bytes);
    (void)parseSeasonStats(bytes, QStringLiteral("pitching"));
    (void)parseGameRecap(bytes);
    (void)parseLastLineups(bytes);
}

void readPages(const QByteArray &bytes, Sport)
{
    decodeDeclared<LeagueStarters>(bytes);
    decodeDeclared<TeamPage>(bytes);
    decodeDeclared<TeamRoster>(bytes);
    decodeDeclared<TeamLastLineup>(bytes);
    decodeDeclared<PlayerPage>(bytes);
    decodeDeclared<SearchIndex>(bytes);
    decodeDeclared<QList<TeamGame>>(bytes);
    decodeDeclared<CoachPage>(bytes);
    decodeDeclared<CrewPage>(bytes);
    decodeDeclared<GameCoachResponse>(bytes);
    decodeDeclared<GameCrew>(bytes);
}

void readStored(const QByteArray &bytes, Sport)
{
    readStoredLists(bytes);
}

void readMessages(const QByteArray &bytes, Sport)
{
    readChannelMessages(bytes);
}

void readTextFields(const QByteArray &bytes, Sport)
{
    readTexts(bytes);
}

void readImages(const QByteArray &bytes, Sport)
{
    readImage(bytes);
}

// The name is what readFamily compares against, and the function takes the bytes and the league
// picked for them.
struct Family
{
    const char *name;
    void (*read)(const QByteArray &bytes, Sport sport);
};

// Order matters: readEverything runs the families in this order, and familyNames lists them in it.
constexpr Family kFamilies[] = {
    {"board", readBoards},         {"upstream", readUpstream}, {"game", readGameDocuments},
    {"pages", readPages},          {"stored", readStored},     {"messages", readMessages},
    {"texts", readTextFields},     {"images", readImages},
};

void readWith(const Family &family, const std::uint8_t *data, std::size_t size)
{
    // Static, so it is made on the first call and kept for every later input, in every family.
    static const ScopedClock clock(QDateTime(QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc()),
                                   QTimeZone("America/New_York"));
    // The buffer aliases the caller's data, so it is valid only for this call.
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    // The last byte picks the league the sport-specific readers assume.
    const QList<Sport> &sports = Sport::allCases();
    // The last byte taken modulo the number of leagues picks one: with eleven leagues, a last byte
    // of 25 gives index 3. An empty input has no last byte and uses football.
    const Sport picked = size ? sports.at(data[size - 1] % sports.size()) : Sport(Sport::nfl);
    family.read(bytes, picked);
}

} // namespace

// One entry per table row, in table order, for listing the valid family names.
QStringList familyNames()
{
    QStringList names;
    for (const Family &family : kFamilies)
        names.append(QLatin1String(family.name));
    return names;
}

bool readFamily(const char *name, const std::uint8_t *data, std::size_t size)
{
    for (const Family &family : kFamilies) {
        // The first row whose name matches is run, and only that one.
        if (std::strcmp(family.name, name) == 0) {
            readWith(family, data, size);
            return true;
        }
    }
    return false;
}

// Each family in turn reads the same bytes, so one input is checked against every reader.
void readEverything(const std::uint8_t *data, std::size_t size)
{
    for (const Family &family : kFamilies)
        readWith(family, data, size);
}

} // namespace orvanta::fuzz
