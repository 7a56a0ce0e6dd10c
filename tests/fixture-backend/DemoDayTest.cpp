/*
 * Builds the DemoDay test fixture and its tests. Each test reads documents through served(), turns
 * the games each document names into Sighting values and passes them to fault finders that return
 * readable lines, so most tests expect an empty list. boardGames() must run before anything that
 * uses m_boardTeamIds, because reading the Today board is what fills that map. disagreements() is
 * the pairwise comparison that agreementFaults(), calendarFaults() and the meeting test build on,
 * while meetingFaults() and recordFaults() check ids, rest days, standings, streaks and records.
 * Tests that call startDemo() then move the backend clock with setNow() and read again at chosen
 * minutes, so every read shows the demo at that instant.
 */
#include "BackendTest.h"
#include "GamePenalty.h"
#include "Sport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <utility>

using namespace orvanta;

// The demo is one game day seen through many documents: the board, the
// upstream scoreboards and summaries, recaps, team and player pages, the
// calendars, the team lists and the search index. A game told two ways
// (another score, another clock, another day, another id) looks like a
// fault of whichever face shows it, so these tests read every document as
// the backend serves it and hold them to one story.

namespace {

// Path prefix of the upstream documents as the backend serves them; each Sport's upstreamPath()
// and a document name such as "/scoreboard" or "/summary" follow it. The fixture folders listed
// below use the same prefix without its leading slash.
const QString kUpstream = QStringLiteral("/api/up/apis/site/v2/sports/");

// Turns a JSON leaf into comparable text. Strings pass unchanged and numbers go through
// QString::number, so 27.0 becomes "27" and 6.5 stays "6.5". Anything else, an absent key
// included, becomes an empty string, which the comparisons below treat as telling nothing.
QString text(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    return {};
}

// Walks a path of object keys. Once a step is missing or is not an object, toObject() yields an
// empty object and every later step stays undefined, so a broken path ends in an undefined value
// and does not throw.
QJsonValue at(const QJsonValue &value, std::initializer_list<const char *> path)
{
    QJsonValue current = value;
    for (const char *key : path)
        current = current.toObject().value(QLatin1String(key));
    return current;
}

// "pre", "live" or "post": the board calls a stopped game "delayed" or
// "halted" where the upstream keeps "in" (or says "delayed").
QString phase(const QString &state)
{
    if (state == QLatin1String("pre") || state == QLatin1String("post"))
        return state;
    if (state == QLatin1String("in") || state == QLatin1String("delayed") || state == QLatin1String("halted"))
        return QStringLiteral("live");
    // Any other state, an empty one included, maps to an empty phase, which differ() skips, so an
    // unknown state never counts as a disagreement.
    return {};
}

// The parts of a game-clock text that every face writes the same way:
// the clock ("4:12"), the period ordinal ("3rd"), the half-inning ("bot"),
// a soccer minute ("58'") or a break ("half").
QStringList clockParts(const QString &detail)
{
    // The patterns are compiled once and shared by every call. Each pattern contributes at most
    // its first match, tagged with its kind, so two details agree when their tags of one kind
    // carry the same value.
    static const QRegularExpression clock(QStringLiteral(R"((\d{1,2}:\d{2}))"));
    static const QRegularExpression ordinal(QStringLiteral(R"(\b(\d+)(st|nd|rd|th)\b)"));
    static const QRegularExpression minute(QStringLiteral(R"((\d+)')"));
    static const QRegularExpression inning(QStringLiteral(R"(\b(top|bot|mid|end))"), QRegularExpression::CaseInsensitiveOption);
    QStringList parts;
    // Worked: "4:12 - 3rd" gives "clock 4:12" and "period 3"; "Bot 7th" gives "period 7" and "half
    // bot"; "End of 3rd" gives "period 3" and, through the inning pattern, "half end".
    if (const auto m = clock.match(detail); m.hasMatch())
        parts << QStringLiteral("clock ") + m.captured(1);
    if (const auto m = ordinal.match(detail); m.hasMatch())
        parts << QStringLiteral("period ") + m.captured(1);
    if (const auto m = minute.match(detail); m.hasMatch())
        parts << QStringLiteral("minute ") + m.captured(1);
    // The half-inning is lowered so that "Top" and "top" compare equal.
    if (const auto m = inning.match(detail); m.hasMatch())
        parts << QStringLiteral("half ") + m.captured(1).toLower();
    // A break is a bare tag with no value: "Halftime" anywhere in the detail, or a detail that is
    // exactly "HT".
    if (detail.contains(QLatin1String("Halftime")) || detail == QLatin1String("HT"))
        parts << QStringLiteral("halftime");
    return parts;
}

// One game as one place of one document tells it.
struct Sighting
{
    // Label of the document and place, used only in messages. The brace initialisers throughout
    // this file list the fields in this order, so reordering them silently changes every sighting.
    QString where;
    QString league;   // the backend's league code
    QString id;       // empty where the document carries none (calendars)
    QString away, home;
    // Scores are kept as text so that an absent score stays empty and is skipped by differ(), not
    // read as zero.
    QString awayScore, homeScore;
    QString state;    // phase()
    QString detail;   // compared through clockParts() while live
    QDateTime start;  // invalid where unknown
    bool dayOnly = false;   // start holds the day and no time

    // day() converts to the given zone before taking the date, so a late evening start written in
    // UTC can fall on the previous local day. An invalid start yields an invalid date, which
    // callers skip.
    QDate day(const QTimeZone &zone) const { return start.isValid() ? start.toTimeZone(zone).date() : QDate(); }
    // teams() is "away@home". It is empty only when both sides are, so a sighting with one side
    // known still yields a key such as "KC@".
    QString teams() const { return away.isEmpty() && home.isEmpty() ? QString() : away + QLatin1Char('@') + home; }
};

// A number is read as milliseconds since the epoch in UTC; anything else is parsed as ISO 8601
// text. An absent or unparsable date therefore gives an invalid QDateTime, which the comparisons
// treat as unknown.
QDateTime instant(const QJsonValue &value)
{
    if (value.isDouble())
        return QDateTime::fromMSecsSinceEpoch(qint64(value.toDouble()), QTimeZone::utc());
    return QDateTime::fromString(value.toString(), Qt::ISODate);
}

// Shared fixture of every test. It pins the backend's clock and zone, reads served documents as
// JSON and turns each kind of document into Sighting lists for the fault finders. Those return
// readable lines, so a failing test prints what disagreed.
class DemoDay : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every test starts with the backend clock at m_now and its zone at m_zone. Tests that
        // need the demo call startDemo() themselves and then move the clock with setNow().
        m_backend.setNow(m_now);
        m_backend.setTimeZone(m_zone);
    }

    QJsonObject served(const QString &path, const QString &query = {})
    {
        // A path the backend does not serve yields an empty object, so callers read a missing
        // document as empty lists and empty values. A body that is not valid JSON fails the test
        // as a non-fatal expectation naming the path, and an empty object is returned.
        const std::optional<QByteArray> body = m_backend.servedDocument(path, query);
        if (!body)
            return {};
        QJsonParseError error{};
        const QJsonDocument document = QJsonDocument::fromJson(*body, &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << path.toStdString() << ": " << error.errorString().toStdString();
        return document.object();
    }

    QStringList fixtureNames(const QString &folder, const QString &pattern = QStringLiteral("*.json")) const
    {
        // Lists only files of the folder that match the pattern, sorted by name, so loops over
        // them visit documents in a stable order; a folder that does not exist lists nothing.
        return QDir(fixturePath(folder)).entryList({pattern}, QDir::Files, QDir::Name);
    }

    // "Sun, Dec 13", in the year that puts it nearest today.
    QDate cardDay(const QString &label) const
    {
        // The label has no year, so the current year is tried first, then the next and then the
        // previous. A label that parses with none of them yields an invalid date.
        const int year = m_now.date().year();
        QDate day = QDate::fromString(label + QStringLiteral(" %1").arg(year), QStringLiteral("ddd, MMM d yyyy"));
        if (!day.isValid())
            day = QDate::fromString(label + QStringLiteral(" %1").arg(year + 1), QStringLiteral("ddd, MMM d yyyy"));
        if (!day.isValid())
            day = QDate::fromString(label + QStringLiteral(" %1").arg(year - 1), QStringLiteral("ddd, MMM d yyyy"));
        return day;
    }

    // Reads the Today board, asked with no query, into sightings. As a side effect it fills
    // m_boardTeamIds, so any helper or test that looks up team ids must call this first.
    QList<Sighting> boardGames()
    {
        QList<Sighting> games;
        // Each item of the "g" array becomes one sighting. The positional initialiser follows the
        // order of Sighting's fields and leaves dayOnly false.
        for (const QJsonValue &value : served(QStringLiteral("/v1/board")).value(QLatin1String("g")).toArray()) {
            const QJsonObject g = value.toObject();
            Sighting s{QStringLiteral("board"), g.value(QLatin1String("l")).toString(), g.value(QLatin1String("i")).toString(),
                       g.value(QLatin1String("aa")).toString(), g.value(QLatin1String("ha")).toString(),
                       text(g.value(QLatin1String("as"))), text(g.value(QLatin1String("hs"))),
                       phase(g.value(QLatin1String("s")).toString()), g.value(QLatin1String("d")).toString(),
                       instant(g.value(QLatin1String("st")))};
            // Both sides' ids are keyed by league and abbreviation; a later item with the same key
            // overwrites the earlier id.
            m_boardTeamIds.insert(s.league + QLatin1Char(':') + s.away, g.value(QLatin1String("a")).toString());
            m_boardTeamIds.insert(s.league + QLatin1Char(':') + s.home, g.value(QLatin1String("h")).toString());
            // A final's day is what its card shows; there is no start time.
            if (!s.start.isValid() && g.contains(QLatin1String("day"))) {
                // Noon in m_zone keeps day(m_zone) on the card's date, and dayOnly makes
                // disagreements() compare only days for this game.
                s.start = QDateTime(cardDay(g.value(QLatin1String("day")).toString()), QTime(12, 0), m_zone);
                s.dayOnly = true;
            }
            games.append(s);
        }
        return games;
    }

    // Turns an upstream scoreboard into sightings. The teams and scores come from the event's
    // first competition, and then id, state, detail and start are taken from the event itself,
    // overriding what the competition told. Events whose first competition gives no home side are
    // dropped.
    static QList<Sighting> upstreamEvents(const QJsonObject &document, const QString &league, const QString &where)
    {
        QList<Sighting> games;
        for (const QJsonValue &event : document.value(QLatin1String("events")).toArray()) {
            const QJsonValue competition = at(event, {"competitions"}).toArray().first();
            Sighting s = competitionSighting(competition, league, where);
            s.id = text(at(event, {"id"}));
            s.state = phase(at(event, {"status", "type", "state"}).toString());
            s.detail = at(event, {"status", "type", "shortDetail"}).toString();
            s.start = instant(at(event, {"date"}));
            if (!s.home.isEmpty())
                games.append(s);
        }
        return games;
    }

    // Reads one upstream competition. The competitor whose homeAway is "home" fills the home side
    // and every other competitor fills the away side, so with more than two competitors the last
    // one that is not home wins. State, detail and start come from the competition's own status
    // and date.
    static Sighting competitionSighting(const QJsonValue &competition, const QString &league, const QString &where)
    {
        Sighting s;
        s.where = where;
        s.league = league;
        for (const QJsonValue &competitor : at(competition, {"competitors"}).toArray()) {
            const bool home = at(competitor, {"homeAway"}).toString() == QLatin1String("home");
            (home ? s.home : s.away) = at(competitor, {"team", "abbreviation"}).toString();
            (home ? s.homeScore : s.awayScore) = text(at(competitor, {"score"}));
        }
        s.state = phase(at(competition, {"status", "type", "state"}).toString());
        s.detail = at(competition, {"status", "type", "shortDetail"}).toString();
        s.start = instant(at(competition, {"date"}));
        return s;
    }

    // Every place outside the Today board that names a game.
    QList<Sighting> otherSightings()
    {
        // Gathers the league boards, the upstream scoreboards and summaries, the recaps, the team
        // pages and the player pages, in that fixed order. agreementFaults() compares later
        // sightings of an off-board id with the first one found, so this order decides which
        // document each off-board game is measured against.
        QList<Sighting> all;
        for (const Sport sport : Sport::allCases()) {
            const QString league = sport.backendLeagueCode();
            // Each league's own board is asked with "league=" and the league code. Its items are
            // read like the Today board's, but they set no team ids and get no card day.
            for (const QJsonValue &value : served(QStringLiteral("/v1/board"), QStringLiteral("league=") + league)
                                               .value(QLatin1String("g"))
                                               .toArray()) {
                const QJsonObject g = value.toObject();
                all.append({QStringLiteral("board of ") + league, league, g.value(QLatin1String("i")).toString(),
                            g.value(QLatin1String("aa")).toString(), g.value(QLatin1String("ha")).toString(),
                            text(g.value(QLatin1String("as"))), text(g.value(QLatin1String("hs"))),
                            phase(g.value(QLatin1String("s")).toString()), g.value(QLatin1String("d")).toString(),
                            instant(g.value(QLatin1String("st")))});
            }
            // Relative fixture folder of the sport, used only to list which summaries exist; the
            // documents themselves are still read through served().
            const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
            all += upstreamEvents(served(kUpstream + sport.upstreamPath() + QStringLiteral("/scoreboard")), league,
                                  sport.upstreamPath() + QStringLiteral(" scoreboard"));
            for (const QString &name : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
                // A name such as "summary@event=123.json" gives "123": the text after the first
                // '=', up to the first '.'.
                const QString event = name.section(QLatin1Char('='), 1).section(QLatin1Char('.'), 0, 0);
                const QJsonObject summary = served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"),
                                                   QStringLiteral("event=") + event);
                Sighting s = competitionSighting(at(summary, {"header", "competitions"}).toArray().first(), league,
                                                 sport.upstreamPath() + QStringLiteral(" summary ") + event);
                s.id = event;
                // The summary's header id must be the event it was asked for. A mismatch fails
                // here, apart from the sighting comparisons.
                EXPECT_EQ(text(at(summary, {"header", "id"})), event) << s.where.toStdString();
                all.append(s);
            }
        }
        // Recaps sit in one folder per league, and the "soccer" folder is compared under the
        // league code "wc". Each recap gives teams, scores and state but no detail or start, so it
        // takes part in no clock or date check.
        for (const QString &league : QDir(fixturePath(QStringLiteral("v1/game"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString code = league == QLatin1String("soccer") ? QStringLiteral("wc") : league;
            for (const QString &name : fixtureNames(QStringLiteral("v1/game/") + league)) {
                // chopped(5) drops ".json" from the file name to form both the path and the id.
                const QJsonObject recap = served(QStringLiteral("/v1/game/%1/%2").arg(league, name.chopped(5)));
                all.append({QStringLiteral("recap ") + league + QLatin1Char('/') + name, code, name.chopped(5),
                            at(recap, {"away", "abbr"}).toString(), at(recap, {"home", "abbr"}).toString(),
                            text(at(recap, {"away", "score"})), text(at(recap, {"home", "score"})),
                            phase(recap.value(QLatin1String("status")).toString()), {}, {}});
            }
        }
        // Each team page's recent, upcoming and live lists become sightings labelled with the
        // list's name, so a fault line names the list it came from.
        for (const QString &league : QDir(fixturePath(QStringLiteral("v1/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : fixtureNames(QStringLiteral("v1/team/") + league)) {
                const QJsonObject page = served(QStringLiteral("/v1/team/%1/%2").arg(league, name.chopped(5)));
                for (const char *list : {"recent", "upcoming", "live"}) {
                    for (const QJsonValue &g : page.value(QLatin1String(list)).toArray())
                        all.append({QStringLiteral("team page %1/%2 %3").arg(league, name, QLatin1String(list)), league,
                                    text(at(g, {"id"})), at(g, {"away", "abbr"}).toString(), at(g, {"home", "abbr"}).toString(),
                                    text(at(g, {"away", "score"})), text(at(g, {"home", "score"})),
                                    phase(at(g, {"state"}).toString()), at(g, {"detail"}).toString(), instant(at(g, {"date"}))});
                }
            }
        }
        for (const QString &league : QDir(fixturePath(QStringLiteral("v1/player"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : fixtureNames(QStringLiteral("v1/player/") + league)) {
                const QJsonObject page = served(QStringLiteral("/v1/player/%1/%2").arg(league, name.chopped(5)));
                const QString where = QStringLiteral("player page %1/%2").arg(league, name);
                // The player's own team abbreviation fills his side of the live card and of the
                // game-log entries, which name only the opponent.
                const QString own = at(page, {"player", "team", "abbr"}).toString();
                if (const QJsonObject live = page.value(QLatin1String("live")).toObject(); !live.isEmpty()) {
                    // homeAway tells the player's side: "home" puts his team home and the opponent
                    // away, anything else the reverse. The card carries scores and detail but no
                    // start.
                    const bool home = live.value(QLatin1String("homeAway")).toString() == QLatin1String("home");
                    const QString opponent = at(live, {"opponent", "abbr"}).toString();
                    all.append({where + QStringLiteral(" live"), league, text(live.value(QLatin1String("gameId"))),
                                home ? opponent : own, home ? own : opponent, text(at(live, {"score", "away"})),
                                text(at(live, {"score", "home"})), phase(live.value(QLatin1String("state")).toString()),
                                live.value(QLatin1String("detail")).toString(), {}});
                }
                for (const QJsonValue &g : page.value(QLatin1String("season")).toArray())
                    all.append({where + QStringLiteral(" season"), league, text(at(g, {"id"})), at(g, {"away", "abbr"}).toString(),
                                at(g, {"home", "abbr"}).toString(), text(at(g, {"away", "score"})), text(at(g, {"home", "score"})),
                                phase(at(g, {"state"}).toString()), {}, instant(at(g, {"date"}))});
                for (const QJsonValue &g : at(page, {"gameLog", "games"}).toArray()) {
                    // "20-27" is the player's team first; a game without a result is still on.
                    const bool home = at(g, {"atVs"}).toString() == QLatin1String("vs");
                    // Worked: "20-27" in a "vs" entry gives home 20 and away 27; under any other
                    // atVs the same text gives away 20 and home 27. A score that does not split
                    // into two parts leaves both scores empty.
                    const QStringList score = at(g, {"score"}).toString().split(QLatin1Char('-'));
                    const QString opponent = at(g, {"opp"}).toString();
                    // The state is "post" when the entry has a result string and "live" otherwise.
                    // The log gives no detail, so no clock is compared for these sightings.
                    Sighting s{where + QStringLiteral(" game log"), league, text(at(g, {"id"})), home ? opponent : own,
                               home ? own : opponent, {}, {},
                               at(g, {"result"}).isString() ? QStringLiteral("post") : QStringLiteral("live"), {},
                               instant(at(g, {"date"}))};
                    if (score.size() == 2) {
                        s.homeScore = home ? score[0] : score[1];
                        s.awayScore = home ? score[1] : score[0];
                    }
                    // Last season's log has games of its own.
                    if (!at(g, {"season"}).isDouble() || at(g, {"season"}).toInt() == m_now.date().year())
                        all.append(s);
                }
            }
        }
        return all;
    }

    // The games the crew pages list, with their dates.
    QList<Sighting> crewSightings()
    {
        QList<Sighting> games;
        // Only NFL crew pages are read. Their games give id, teams and start and nothing else, so
        // they take part in date checks but never in score or state checks.
        for (const QString &name : fixtureNames(QStringLiteral("v1/officials/nfl"))) {
            const QString where = QStringLiteral("crew page ") + name.chopped(5);
            const QJsonObject page = served(QStringLiteral("/v1/officials/nfl/") + name.chopped(5));
            for (const QJsonValue &g : page.value(QLatin1String("games")).toArray())
                games.append({where, QStringLiteral("nfl"), text(at(g, {"id"})), at(g, {"away"}).toString(),
                              at(g, {"home"}).toString(), {}, {}, {}, {}, instant(at(g, {"date"}))});
        }
        return games;
    }

    QList<Sighting> calendar(const QString &path, const QString &league, const QString &query = {})
    {
        // Calendar entries carry no id, so they can be matched only by day and teams. Their where
        // is the path without its query, and their league is whatever the caller passes, an empty
        // one included.
        QList<Sighting> games;
        for (const QJsonValue &g : served(path, query).value(QLatin1String("games")).toArray())
            games.append({path, league, {}, at(g, {"awayAbbr"}).toString(), at(g, {"homeAbbr"}).toString(),
                          text(at(g, {"awayScore"})), text(at(g, {"homeScore"})), phase(at(g, {"state"}).toString()),
                          at(g, {"detail"}).toString(), instant(at(g, {"date"}))});
        return games;
    }

    // Differences between two sightings of one game, as readable lines.
    QStringList disagreements(const Sighting &a, const Sighting &b) const
    {
        // Collects one line per field that both sightings fill and that differs. A field empty on
        // either side says nothing, so partial documents are compared only on what they tell.
        QStringList found;
        const auto differ = [&](const char *what, const QString &x, const QString &y) {
            if (!x.isEmpty() && !y.isEmpty() && x != y)
                found << QStringLiteral("%1: %2 says %3, %4 says %5").arg(QLatin1String(what), a.where, x, b.where, y);
        };
        differ("teams", a.teams(), b.teams());
        differ("state", a.state, b.state);
        // A sighting that calls the game "pre" turns the score comparison off for the pair,
        // whatever the other side tells.
        if (a.state != QLatin1String("pre") && b.state != QLatin1String("pre")) {
            differ("away score", a.awayScore, b.awayScore);
            differ("home score", a.homeScore, b.homeScore);
        }
        // Clocks are compared only when both sightings call the game live, and only kind by kind.
        // "clock 4:12" against "clock 4:10" differs, while a detail with only a period and one
        // with only a clock say nothing to each other.
        if (a.state == QLatin1String("live") && b.state == QLatin1String("live")) {
            const QStringList x = clockParts(a.detail), y = clockParts(b.detail);
            for (const QString &part : x) {
                const QString kind = part.section(QLatin1Char(' '), 0, 0);
                for (const QString &other : y) {
                    if (other.section(QLatin1Char(' '), 0, 0) == kind)
                        differ("clock", part, other);
                }
            }
        }
        // Finals carry only their day on the board; a time to be decided is
        // sent as local midnight.
        const auto dayOnly = [](const Sighting &s) {
            // A card day, a final or a "TBD" detail pins only the day, so such a pair is compared
            // by local date and not by instant.
            return s.dayOnly || s.state == QLatin1String("post") || s.detail == QLatin1String("TBD");
        };
        // Both starts must be known, or no date line is written. Starts that are not day-only are
        // compared as UTC ISO text, so one instant written in two zones agrees.
        if (a.start.isValid() && b.start.isValid()) {
            if (dayOnly(a) || dayOnly(b))
                differ("day", a.day(m_zone).toString(Qt::ISODate), b.day(m_zone).toString(Qt::ISODate));
            else
                differ("start", a.start.toUTC().toString(Qt::ISODate), b.start.toUTC().toString(Qt::ISODate));
        }
        // A start still to be decided is so wherever the game is told.
        const auto timed = [&](const Sighting &s) {
            // A start counts as a real time only when it is known, not pinned to a day and not at
            // local midnight.
            return s.start.isValid() && !dayOnly(s) && s.start.toTimeZone(m_zone).time() != QTime(0, 0);
        };
        // Both orders are tried, so a "TBD" on either side against a real time on the other writes
        // a line that names the TBD side first.
        for (const auto &[undecided, other] : {std::pair{&a, &b}, std::pair{&b, &a}}) {
            if (undecided->detail == QLatin1String("TBD") && timed(*other))
                found << QStringLiteral("start: %1 says TBD, %2 says %3")
                             .arg(undecided->where, other->where,
                                  other->start.toTimeZone(m_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
        return found;
    }

    // What the other documents tell differently of the board's games, and
    // of games the board does not hold, each other.
    QStringList agreementFaults(const QList<Sighting> &board, const QList<Sighting> &others)
    {
        // Board sightings are indexed by id, and a later duplicate id replaces the earlier one.
        // Each other sighting is compared with the board's game of its id when there is one;
        // otherwise it is compared with the first off-board sighting of that id, which is kept as
        // the reference.
        QHash<QString, Sighting> byId;
        for (const Sighting &game : board)
            byId.insert(game.id, game);

        QStringList faults;
        QHash<QString, Sighting> firstOff;
        for (const Sighting &s : others) {
            // A sighting without an id cannot be paired with anything, so it is reported and
            // compared with nothing.
            if (s.id.isEmpty()) {
                faults << s.where + QStringLiteral(": a game without an id");
                continue;
            }
            if (const auto it = byId.constFind(s.id); it != byId.cend())
                faults += disagreements(*it, s);
            else if (const auto seen = firstOff.constFind(s.id); seen != firstOff.cend())
                faults += disagreements(*seen, s);
            else
                firstOff.insert(s.id, s);
            // A live game must be on the Today board whatever else it agrees with. This is checked
            // against byId only, never against firstOff.
            if (s.state == QLatin1String("live") && !byId.contains(s.id))
                faults << s.where + QStringLiteral(": live game ") + s.id + QStringLiteral(" is on no board");
        }
        // Identical lines, such as one mismatch met on repeated reads, are kept once.
        faults.removeDuplicates();
        return faults;
    }

    // One meeting told under two ids, or two meetings of a team too close.
    QStringList meetingFaults(const QList<Sighting> &board, const QList<Sighting> &others)
    {
        QStringList faults;
        // One team plays one game a day: the same teams and day under another id
        // is the same game told twice.
        QHash<QString, QString> idOfMeeting;
        // The key joins league, teams and local ISO day. Sightings without a day or without an
        // away side are skipped before the key is used.
        for (const Sighting &s : board + others) {
            const QString meeting = s.league + QLatin1Char(' ') + s.teams() + QLatin1Char(' ') + s.day(m_zone).toString(Qt::ISODate);
            if (!s.day(m_zone).isValid() || s.away.isEmpty())
                continue;
            // The first id seen for a meeting is kept. A later sighting with another id is a fault
            // line, while one with the same id is inserted again unchanged.
            const QString known = idOfMeeting.value(meeting);
            if (!known.isEmpty() && known != s.id)
                faults << QStringLiteral("%1: %2 is %3 here and %4 elsewhere").arg(s.where, meeting, s.id, known);
            else
                idOfMeeting.insert(meeting, s.id);
        }
        // A football team plays once a week, any other once a day.
        QList<Sighting> everything = board + others;
        // The range calendars join only the rest check below; they carry no ids, so they cannot
        // take part in the id check above.
        for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/range")))
            everything += calendar(QStringLiteral("/v1/calendar/range/") + name.chopped(5), name.chopped(5));
        QHash<QString, QMap<QDate, QString>> meetings;   // "league team" -> day -> teams
        for (const Sighting &s : everything) {
            const QDate day = s.day(m_zone);
            if (!day.isValid() || s.away.isEmpty())
                continue;
            // rest is the least gap in days between two games of one team. With 4, a Sunday game
            // and one on the next Thursday pass while one on the next Wednesday fails; with 1,
            // only the same day is near enough to clash.
            const int rest = s.league == QLatin1String("nfl") || s.league == QLatin1String("cfb") ? 4 : 1;
            for (const QString &team : {s.away, s.home}) {
                QMap<QDate, QString> &days = meetings[s.league + QLatin1Char(' ') + team];
                for (auto it = days.cbegin(); it != days.cend(); ++it) {
                    // A day within rest of an earlier game of the team is a fault line unless it
                    // is that same day with the same teams, which is the same meeting seen again.
                    if (std::abs(it.key().daysTo(day)) < rest && (it.key() != day || it.value() != s.teams()))
                        faults << QStringLiteral("%1: %2 %3 on %4 and %5 on %6").arg(s.where, s.league, it.value(),
                                                                                 it.key().toString(Qt::ISODate), s.teams(),
                                                                                 day.toString(Qt::ISODate));
                }
                // The map keeps one teams value per day, so a second meeting on one day replaces
                // the first after it has been reported.
                days.insert(day, s.teams());
            }
        }
        faults.removeDuplicates();
        return faults;
    }

    // What the range calendars and the calendars of their teams tell
    // differently of `games`, games of the board, and live games of a team
    // calendar that no board shows.
    QStringList calendarFaults(const QList<Sighting> &wanted)
    {
        // check() takes one calendar and the games it should hold. Each game with a day must find
        // an entry on that day that shares any team with it, on either side. The last such entry
        // is compared, and finding none is a fault named after the calendar's first entry, or "?"
        // for an empty calendar.
        QStringList faults;
        const auto check = [&](const QList<Sighting> &calendar, const QList<Sighting> &expected) {
            for (const Sighting &game : expected) {
                const QDate day = game.day(m_zone);
                // A game still to be given a date has no day to be found on.
                if (!day.isValid())
                    continue;
                // Matching by any shared team lets a calendar that swaps home and away still find
                // the game, and disagreements() then reports the swapped teams.
                const Sighting *match = nullptr;
                for (const Sighting &entry : calendar) {
                    if (entry.day(m_zone) == day && (entry.away == game.away || entry.home == game.home
                                                     || entry.away == game.home || entry.home == game.away))
                        match = &entry;
                }
                if (!match)
                    faults << QStringLiteral("%1: no game for %2 %3 on %4").arg(calendar.isEmpty() ? QStringLiteral("?") : calendar.first().where,
                                                                              game.id, game.teams(), day.toString(Qt::ISODate));
                else
                    faults += disagreements(game, *match);
            }
        };

        // One day of a league's range at a time.
        QMap<QString, QList<Sighting>> byLeagueAndDay;   // "league day" -> games
        // Only games with a known start in a league that has a range calendar fixture are grouped.
        // The key is the league and the local day as yyyyMMdd.
        for (const Sighting &game : wanted) {
            if (game.start.isValid() && QFileInfo::exists(fixturePath(QStringLiteral("v1/calendar/range/%1.json").arg(game.league))))
                byLeagueAndDay[game.league + QLatin1Char(' ') + game.day(m_zone).toString(QStringLiteral("yyyyMMdd"))].append(game);
        }
        for (auto it = byLeagueAndDay.cbegin(); it != byLeagueAndDay.cend(); ++it) {
            // section(' ', 1) keeps everything after the first space, the day. The day is sent as
            // both from and to, so each request asks for a single day of the range.
            const QString league = it.key().section(QLatin1Char(' '), 0, 0), day = it.key().section(QLatin1Char(' '), 1);
            check(calendar(QStringLiteral("/v1/calendar/range/") + league, league, QStringLiteral("from=%1&to=%1").arg(day)),
                  it.value());
        }

        // Every team calendar a favourite can ask for: the documents of their
        // own and those the backend cuts from a range calendar.
        QSet<QString> teams;   // "league/id"
        // Team calendars come from two sources: every team calendar fixture file, and both teams
        // of each wanted game in a league with a range calendar. The second source looks teams up
        // through m_boardTeamIds, which boardGames() must have filled.
        for (const QString &league : QDir(fixturePath(QStringLiteral("v1/calendar/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/team/") + league))
                teams.insert(league + QLatin1Char('/') + name.chopped(5));
        }
        for (const Sighting &game : wanted) {
            if (!QFileInfo::exists(fixturePath(QStringLiteral("v1/calendar/range/%1.json").arg(game.league))))
                continue;
            for (const QString &team : {game.away, game.home})
                teams.insert(game.league + QLatin1Char('/') + m_boardTeamIds.value(game.league + QLatin1Char(':') + team));
        }
        for (const QString &key : teams) {
            const QString league = key.section(QLatin1Char('/'), 0, 0);
            const QString id = key.section(QLatin1Char('/'), 1);
            const QList<Sighting> entries = calendar(QStringLiteral("/v1/calendar/team/") + key, league);
            // An empty served calendar, whether it is absent or holds no games, is a fault line.
            // Its expected games are still checked against it and so fail as well.
            if (entries.isEmpty())
                faults << QStringLiteral("no calendar for ") + key;
            QList<Sighting> expected;
            // A team's expected games are the wanted games where either side's board id is this
            // team's id.
            for (const Sighting &game : wanted) {
                if (game.league == league
                    && (m_boardTeamIds.value(league + QLatin1Char(':') + game.away) == id
                        || m_boardTeamIds.value(league + QLatin1Char(':') + game.home) == id))
                    expected.append(game);
            }
            check(entries, expected);
            // A live game in a team's calendar is one the board shows.
            for (const Sighting &entry : entries) {
                // The match is by teams() only, so a live entry whose sides are swapped relative
                // to the expected game also counts as absent.
                if (entry.state == QLatin1String("live")
                    && std::none_of(expected.cbegin(), expected.cend(), [&](const Sighting &g) { return g.teams() == entry.teams(); }))
                    faults << QStringLiteral("%1: live %2 is on no board").arg(entry.where, entry.teams());
            }
        }
        return faults;
    }

    // "19-9-3": wins, losses and the ties or overtime losses a row counts.
    static QString recordOf(const QJsonValue &row)
    {
        // Overtime losses and ties are summed into one third number, which is left off when zero:
        // w 19, l 9, otl 3 gives "19-9-3", and w 10, l 4 gives "10-4".
        const int extra = at(row, {"otl"}).toInt() + at(row, {"t"}).toInt();
        return QStringLiteral("%1-%2").arg(at(row, {"w"}).toInt()).arg(at(row, {"l"}).toInt())
            + (extra ? QStringLiteral("-%1").arg(extra) : QString());
    }

    // "-" or "6.5": games back, as a number.
    static double gamesBack(const QJsonValue &value)
    {
        const QString told = text(value);
        return told == QLatin1String("-") ? 0.0 : told.toDouble();
    }

    // What the standings, the team pages, the calendars, the rankings and
    // the sheets of the games of today and to come tell differently of a
    // team's record and streak at `now`; `streaks` counts the streaks
    // compared. A row's numbers of its own (pct, points, games back, its
    // place) follow its wins and losses; a team's page repeats its row; its
    // streak is its last results, those of its league's calendar and the
    // recent games its page lists; its record is the same wherever a game
    // of today or to come, or its page's games, show it.
    QStringList recordFaults(const QDateTime &now, qsizetype &streaks)
    {
        // Today is taken in m_zone from the given now, not from the backend, so callers must pass
        // the instant they set with setNow().
        const QDate today = now.toTimeZone(m_zone).date();
        QStringList faults;
        // Filled from every standings row before the later sections read it. Pages, polls and
        // scoreboards are therefore compared with the standings only for teams that some standings
        // document lists.
        QHash<QString, QString> records;   // "league/id" -> "19-9-3"
        QHash<QString, QJsonObject> pages;   // "league/id" -> the page as served
        // Each standings file names a league, and its whole range calendar is read once and used
        // for every team's streak. A league with no range calendar gets an empty schedule, which
        // agrees with any streak.
        for (const QString &file : fixtureNames(QStringLiteral("v1/standings"))) {
            const QString league = file.chopped(5);
            const QList<Sighting> schedule = calendar(QStringLiteral("/v1/calendar/range/") + league, league);
            const QJsonObject standings = served(QStringLiteral("/v1/standings/") + league);
            // Rows are read group by group, and place is a row's index within its group, so the
            // group's first row is the leader for games back.
            for (const QJsonValue &group : standings.value(QLatin1String("d")).toArray()) {
                const QJsonArray rows = at(group, {"teams"}).toArray();
                const QString groupName = at(group, {"name"}).toString();
                for (qsizetype place = 0; place < rows.size(); ++place) {
                    const QJsonValue row = rows.at(place);
                    const QString id = text(at(row, {"id"})), abbr = at(row, {"abbr"}).toString();
                    const QString team = league + QLatin1Char('/') + id;
                    const QString record = recordOf(row);
                    records.insert(team, record);

                    // The row's own numbers.
                    const int w = at(row, {"w"}).toInt(), l = at(row, {"l"}).toInt(), t = at(row, {"t"}).toInt();
                    const auto pctOf = [](double share) {
                        const QString pct = QString::number(share, 'f', 3);
                        return pct.startsWith(QLatin1String("0.")) ? pct.mid(1) : pct;
                    };
                    // pct is wins plus half the ties over all games, to three places, with a
                    // leading zero dropped. For example, 19-9-3 gives 20.5/31, written "0.661" and
                    // then ".661"; a perfect record keeps "1.000", and no games at all gives
                    // ".000".
                    const QString pct = w + l + t ? pctOf((w + t / 2.0) / (w + l + t)) : QStringLiteral(".000");
                    // Only a row that gives pct as text is checked; a numeric pct is left alone.
                    if (at(row, {"pct"}).isString() && at(row, {"pct"}).toString() != pct)
                        faults << QStringLiteral("%1 %2: %3 is %4 pct, not %5").arg(team, abbr, record, pct, at(row, {"pct"}).toString());
                    if (at(row, {"pts"}).isDouble()) {
                        // Hockey counts two points a win and one an overtime loss, so 19 wins and
                        // 3 overtime losses make 41. Every other league counts three a win and one
                        // a tie, so 10 wins and 4 ties make 34.
                        const int points = league == QLatin1String("nhl") ? 2 * w + at(row, {"otl"}).toInt() : 3 * w + t;
                        if (at(row, {"pts"}).toInt() != points)
                            faults << QStringLiteral("%1 %2: %3 is %4 points, not %5").arg(team, abbr, record).arg(points).arg(at(row, {"pts"}).toInt());
                    }
                    const QJsonValue leader = rows.first();
                    // Games back is half the sum of the win gap and the loss gap to the group's
                    // first row: a leader at 20-8 and a row at 17-11 give (3 + 3) / 2 = 3.0.
                    const double back = ((at(leader, {"w"}).toInt() - w) + (l - at(leader, {"l"}).toInt())) / 2.0;
                    // Only a row that has a gb key is checked; gamesBack() reads the leader's "-"
                    // as 0.
                    if (row.toObject().contains(QLatin1String("gb")) && gamesBack(at(row, {"gb"})) != back)
                        faults << QStringLiteral("%1 %2: %3 games back, not %4").arg(team, abbr).arg(back).arg(text(at(row, {"gb"})));
                    if (place > 0) {
                        const QJsonValue above = rows.at(place - 1);
                        // Rows must be in standing order, by points where a row has them and by
                        // its pct text otherwise. A row may tie the row above it but may not pass
                        // it.
                        const auto standing = [&](const QJsonValue &r) {
                            return r.toObject().contains(QLatin1String("pts")) ? at(r, {"pts"}).toDouble() : at(r, {"pct"}).toString().toDouble();
                        };
                        if (standing(row) > standing(above))
                            faults << QStringLiteral("%1: %2 is below %3").arg(groupName, abbr, at(above, {"abbr"}).toString());
                    }

                    // His page repeats the row.
                    const QJsonObject page = served(QStringLiteral("/v1/team/") + team);
                    // Every page is kept for the later cross-check of the records its games give
                    // teams, which runs after all standings are read.
                    pages.insert(team, page);
                    // In the NFL the page must give the record as text; other leagues may give
                    // only its numbers.
                    if (league == QLatin1String("nfl") && at(page, {"record", "summary"}).toString().isEmpty())
                        faults << QStringLiteral("%1 %2: the page has no record").arg(team, abbr);
                    // A page without the record's text has the app write it from its numbers.
                    QString shown = at(page, {"record", "summary"}).toString();
                    if (shown.isEmpty()) {
                        const int ties = at(page, {"record", "t"}).toInt();
                        shown = QStringLiteral("%1-%2").arg(at(page, {"record", "w"}).toInt()).arg(at(page, {"record", "l"}).toInt())
                            + (ties ? QStringLiteral("-%1").arg(ties) : QString());
                    }
                    // An empty page, one the backend does not serve, skips the record comparison.
                    // The standing checks below simply find none of their keys in it.
                    if (!page.isEmpty() && shown != record)
                        faults << QStringLiteral("%1 %2: page's record %3, standings' %4").arg(team, abbr, shown, record);
                    const QJsonObject standing = page.value(QLatin1String("standing")).toObject();
                    // Each of these standing keys that the page gives must read, as text, the same
                    // as the row's, so a numeric 19 and a textual "19" agree.
                    for (const char *key : {"w", "l", "pct", "seed"}) {
                        if (standing.contains(QLatin1String(key)) && text(standing.value(QLatin1String(key))) != text(at(row, {key})))
                            faults << QStringLiteral("%1 %2: page's %3 %4, standings' %5")
                                          .arg(team, abbr, QLatin1String(key), text(standing.value(QLatin1String(key))), text(at(row, {key})));
                    }
                    // The record's pct is compared as raw JSON, so here a number and a string with
                    // the same digits differ.
                    if (page.value(QLatin1String("record")).toObject().contains(QLatin1String("pct")) && at(page, {"record", "pct"}) != at(row, {"pct"}))
                        faults << QStringLiteral("%1 %2: page's record pct %3, standings' %4").arg(team, abbr, text(at(page, {"record", "pct"})), text(at(row, {"pct"})));
                    // The page's rank counts from one, while place counts from zero within the
                    // group.
                    if (standing.contains(QLatin1String("rank")) && standing.value(QLatin1String("rank")).toInt() != place + 1)
                        faults << QStringLiteral("%1 %2: page's place %3, standings' %4").arg(team, abbr).arg(standing.value(QLatin1String("rank")).toInt()).arg(place + 1);
                    if (standing.contains(QLatin1String("gb")) && gamesBack(standing.value(QLatin1String("gb"))) != back)
                        faults << QStringLiteral("%1 %2: page's games back %3, standings' %4").arg(team, abbr, text(standing.value(QLatin1String("gb")))).arg(back);

                    // "W3", "L1", "OT2" (overtime losses), "D1" (draws).
                    static const QRegularExpression streakText(QStringLiteral(R"(^(W|L|T|D|OT)(\d+)$)"));
                    // A row without a streak in one of these forms skips the streak checks and is
                    // not counted in streaks.
                    const QString streak = at(row, {"strk"}).toString();
                    const QRegularExpressionMatch match = streakText.match(streak);
                    if (!match.hasMatch())
                        continue;
                    // streaks is only added to, never reset here, so a caller that runs this
                    // function twice must start from zero.
                    ++streaks;
                    const QString pageStreak = at(page, {"standing", "streak"}).toString();
                    // The page's standing streak must equal the row's streak text exactly.
                    if (!page.isEmpty() && pageStreak != streak)
                        faults << QStringLiteral("%1 %2: page's streak %3, standings' %4").arg(team, abbr, pageStreak, streak);
                    // Draws become "T", the result resultOf() gives an equal score, so a soccer
                    // "D3" expects three level results.
                    const QString kind = match.captured(1) == QLatin1String("D") ? QStringLiteral("T") : match.captured(1);
                    const int length = match.captured(2).toInt();
                    // The team is taken as home whenever the away abbreviation is not its own. An
                    // equal score is "T" and a higher one "W"; a hockey loss whose detail mentions
                    // OT or SO is "OT", and every other loss is "L".
                    const auto resultOf = [&](const QString &away, const QString &awayScore, const QString &homeScore,
                                              const QString &detail) {
                        const bool home = away != abbr;
                        const int own = (home ? homeScore : awayScore).toInt(), other = (home ? awayScore : homeScore).toInt();
                        if (own == other)
                            return QStringLiteral("T");
                        if (own > other)
                            return QStringLiteral("W");
                        const bool pastRegulation = detail.contains(QLatin1String("OT")) || detail.contains(QLatin1String("SO"));
                        return league == QLatin1String("nhl") && pastRegulation ? QStringLiteral("OT") : QStringLiteral("L");
                    };
                    // The first length results, newest first, must all be of the streak's kind,
                    // and the one after them must not be. For "W3", W W W L agrees and W W W W
                    // does not, since the streak would then be four. W W agrees, because fewer
                    // results than the streak's length say nothing against it.
                    const auto check = [&](const QStringList &results, const QString &where) {
                        const qsizetype told = std::min<qsizetype>(length, results.size());
                        const bool agrees = std::all_of(results.cbegin(), results.cbegin() + told,
                                                        [&](const QString &r) { return r == kind; })
                            && (results.size() <= length || results.at(length) != kind);
                        if (!agrees)
                            faults << QStringLiteral("%1 %2: streak %3, last results %4 in %5")
                                          .arg(team, abbr, streak, results.mid(0, length + 1).join(QLatin1Char(' ')), where);
                    };
                    // The calendar finals of this team up to now, sorted newest first; stable_sort
                    // keeps calendar order for games that share a start.
                    QList<Sighting> finals;
                    for (const Sighting &game : schedule) {
                        if (game.state == QLatin1String("post") && (game.away == abbr || game.home == abbr) && game.start <= now)
                            finals.append(game);
                    }
                    std::stable_sort(finals.begin(), finals.end(),
                                     [](const Sighting &a, const Sighting &b) { return a.start > b.start; });
                    QStringList results;
                    for (const Sighting &game : finals)
                        results << resultOf(game.away, game.awayScore, game.homeScore, game.detail);
                    check(results, QStringLiteral("the calendar"));
                    results.clear();
                    // The page's recent games are taken in the order the page gives them, and
                    // check() treats the first one as the newest.
                    for (const QJsonValue &game : page.value(QLatin1String("recent")).toArray())
                        results << resultOf(at(game, {"away", "abbr"}).toString(), text(at(game, {"away", "score"})),
                                            text(at(game, {"home", "score"})), at(game, {"detail"}).toString());
                    check(results, QStringLiteral("its page"));
                }
            }
        }

        // The records the pages give the teams of their games.
        for (auto it = pages.cbegin(); it != pages.cend(); ++it) {
            // Each game a page lists names both teams with a record. Where the standings know that
            // team, the two texts must be equal; records of teams that no standings lists are not
            // checked.
            const QString league = it.key().section(QLatin1Char('/'), 0, 0);
            for (const char *list : {"recent", "live", "upcoming"}) {
                for (const QJsonValue &game : it->value(QLatin1String(list)).toArray()) {
                    for (const char *side : {"away", "home"}) {
                        const QString team = league + QLatin1Char('/') + text(at(game, {side, "id"}));
                        const QString told = at(game, {side, "record"}).toString();
                        if (!told.isEmpty() && records.contains(team) && told != records.value(team))
                            faults << QStringLiteral("team page %1 %2 game %3: %4 is %5, the standings say %6")
                                          .arg(it.key(), QLatin1String(list), text(at(game, {"id"})), team, told, records.value(team));
                    }
                }
            }
        }

        // A ranked team's record is its row's, or its page's without one.
        const QJsonObject polls = served(kUpstream + QStringLiteral("football/college-football/rankings"));
        // The college polls are one upstream document. A ranked team's record is looked up as
        // "cfb/" plus its id in the standings, falling back to its page's record text, and a team
        // with neither is skipped.
        for (const QJsonValue &poll : polls.value(QLatin1String("rankings")).toArray()) {
            for (const QJsonValue &rank : at(poll, {"ranks"}).toArray()) {
                const QString team = QStringLiteral("cfb/") + text(at(rank, {"team", "id"}));
                QString record = records.value(team);
                if (record.isEmpty())
                    record = at(served(QStringLiteral("/v1/team/") + team), {"record", "summary"}).toString();
                const QString told = at(rank, {"recordSummary"}).toString();
                if (!record.isEmpty() && told != record)
                    faults << QStringLiteral("%1: %2 %3 is %4, its standings or page say %5")
                                  .arg(at(poll, {"name"}).toString(), team, at(rank, {"team", "abbreviation"}).toString(), told, record);
            }
        }

        // The records a summary or a scoreboard gives the teams of a game of
        // today or to come.
        for (const Sport sport : Sport::allCases()) {
            const QString league = sport.backendLeagueCode();
            const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
            // Each pair is a label and an event-like object: either a scoreboard event or a
            // summary's header, whose competitions and date are read the same way.
            QList<std::pair<QString, QJsonValue>> competitions;   // where, its event (with its date) and competition
            const QJsonObject scoreboard = served(kUpstream + sport.upstreamPath() + QStringLiteral("/scoreboard"));
            for (const QJsonValue &event : scoreboard.value(QLatin1String("events")).toArray())
                competitions.push_back({QStringLiteral("scoreboard event ") + text(at(event, {"id"})), event});
            for (const QString &file : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
                const QString event = file.section(QLatin1Char('='), 1).chopped(5);
                const QJsonObject summary =
                    served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + event);
                competitions.push_back({QStringLiteral("summary ") + event, summary.value(QLatin1String("header"))});
            }
            for (const auto &[where, event] : competitions) {
                const QJsonValue competition = at(event, {"competitions"}).toArray().first();
                // The competition's date is preferred when it is text, else the event's date is
                // used. Games with no date, or whose local day is before today, are left out, so
                // only today's and later games are checked.
                const QJsonValue date = at(competition, {"date"}).isString() ? at(competition, {"date"}) : at(event, {"date"});
                if (!instant(date).isValid() || instant(date).toTimeZone(m_zone).date() < today)
                    continue;
                for (const QJsonValue &competitor : at(competition, {"competitors"}).toArray()) {
                    const QString team = league + QLatin1Char('/') + text(at(competitor, {"team", "id"}));
                    // Competitors give their records under "records" or, failing that, "record";
                    // only the entry of type "total" is compared.
                    const QJsonArray told = at(competitor, {"records"}).isArray() ? at(competitor, {"records"}).toArray()
                                                                                  : at(competitor, {"record"}).toArray();
                    for (const QJsonValue &record : told) {
                        if (at(record, {"type"}).toString() == QLatin1String("total") && records.contains(team)
                            && at(record, {"summary"}).toString() != records.value(team))
                            faults << QStringLiteral("%1: %2 %3 is %4, the standings say %5")
                                          .arg(where, team, at(competitor, {"team", "abbreviation"}).toString(),
                                               at(record, {"summary"}).toString(), records.value(team));
                    }
                }
            }
        }
        faults.removeDuplicates();
        return faults;
    }

    // The demo's game day: a Sunday in December, 1:30 PM in New York.
    const QDateTime m_now{QDate(2026, 12, 13), QTime(18, 30), QTimeZone::utc()};
    // Every local day, local time and calendar day query in this fixture is taken in this zone.
    const QTimeZone m_zone{"America/New_York"};
    // The backend is built over the directory that ORVANTA_FIXTURE_DIR names, which the build must
    // define.
    FixtureBackend m_backend{QStringLiteral(ORVANTA_FIXTURE_DIR)};
    QHash<QString, QString> m_boardTeamIds;   // "league:ABBR" -> id
};

} // namespace

TEST_F(DemoDay, EveryDocumentTellsAGameTheWayTheBoardDoes)
{
    const QList<Sighting> board = boardGames();
    // The board must hold more than 40 games before the comparisons mean anything; the ASSERT
    // stops the test early on a small or empty board.
    ASSERT_GT(board.size(), 40);
    // Both fault finders run on the same sightings, and each returns its own list, so a failure
    // shows which kind of mismatch it is.
    const QList<Sighting> others = otherSightings();
    EXPECT_EQ(agreementFaults(board, others), QStringList());
    EXPECT_EQ(meetingFaults(board, others), QStringList());
}

TEST_F(DemoDay, CalendarsHoldTheBoardsGamesAsTheBoardTellsThem)
{
    const QList<Sighting> board = boardGames();
    // Only the board's games are wanted here, and boardGames() has already filled the team ids
    // that calendarFaults() looks up.
    EXPECT_EQ(calendarFaults(board), QStringList());
    // Pins that the board maps KC in the NFL to id 12, so that team's calendar is among those
    // calendarFaults() asks for.
    EXPECT_EQ(m_boardTeamIds.value(QStringLiteral("nfl:KC")), QStringLiteral("12")) << "Kansas City's calendar is checked";
}

// The demo plays the day's games on from the board: sampled closely over
// the first minutes, then further apart past the ends of games and on
// until the last is over, no score goes down, no final comes back to life,
// nothing in progress stands still for long, and every document (league
// boards, scoreboards, summaries, team and player pages, calendars) tells
// each game as the Today board does at that moment.
TEST_F(DemoDay, TheDemoDayOnlyMovesForwardAndEveryDocumentAgrees)
{
    // From here on the backend plays the demo, and the board read just after this is the demo's
    // starting picture.
    ASSERT_TRUE(m_backend.startDemo(m_now));
    // items() reads the board raw, keyed by id, so an item that changes in any field, not only
    // score or state, counts as moving.
    const auto items = [&] {
        QHash<QString, QJsonObject> byId;
        for (const QJsonValue &g : served(QStringLiteral("/v1/board")).value(QLatin1String("g")).toArray())
            byId.insert(g.toObject().value(QLatin1String("i")).toString(), g.toObject());
        return byId;
    };
    // Seen keeps a followed game's last sighting, its last raw item and the sampled minute at
    // which its item last changed.
    struct Seen
    {
        Sighting game;
        QJsonObject item;
        double since = 0;   // the minute the item last changed
    };
    QHash<QString, Seen> seen;
    // Only games live at the start are followed. Games that begin later are counted in live and
    // finals but are not checked for moving.
    for (const Sighting &game : boardGames()) {
        if (game.state == QLatin1String("live"))
            seen.insert(game.id, {game, items().value(game.id), 0});
    }
    ASSERT_GT(seen.size(), 20);

    QStringList faults;
    qsizetype liveAtHalfAnHour = -1;
    // Every document is read at some of the moments, the board at all.
    const QSet<double> everyDocument{0.5, 1.5, 3.0, 9.0, 30.0, 180.0};
    // Samples are close together at first and further apart later. The gaps matter for the
    // stand-still rule: an item unchanged between two samples 15 minutes apart is already past the
    // 11-minute limit.
    for (const double minute : {0.25, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 6.0, 9.0, 12.0, 20.0, 30.0, 45.0, 60.0, 90.0,
                                120.0, 180.0}) {
        // A quarter minute is 15000 ms. Each sample sets the backend clock from m_now, not from
        // the previous sample.
        m_backend.setNow(m_now.addMSecs(qint64(minute * 60000)));
        const QString when = QStringLiteral("minute %1: ").arg(minute);
        const QList<Sighting> board = boardGames();
        if (everyDocument.contains(minute)) {
            // Calendars are checked only for the followed games, as the board tells them at this
            // sample.
            QList<Sighting> moving;
            for (const Sighting &game : board) {
                if (seen.contains(game.id))
                    moving.append(game);
            }
            for (const QString &fault : agreementFaults(board, otherSightings()) + calendarFaults(moving))
                faults << when + fault;
        }

        const QJsonObject document = served(QStringLiteral("/v1/board"));
        const QHash<QString, QJsonObject> now = items();
        qsizetype live = 0, finals = 0;
        for (const Sighting &game : board) {
            live += game.state == QLatin1String("live");
            finals += game.state == QLatin1String("post");
            const auto it = seen.find(game.id);
            if (it == seen.end())
                continue;
            const Sighting &before = it->game;
            // Scores are compared as integers, so an empty score counts as 0 and going from empty
            // to a number is never a decrease.
            if (game.awayScore.toInt() < before.awayScore.toInt() || game.homeScore.toInt() < before.homeScore.toInt())
                faults << when + QStringLiteral("%1 went from %2-%3 back to %4-%5")
                                     .arg(game.id, before.awayScore, before.homeScore, game.awayScore, game.homeScore);
            // Once final, a game must stay "post" at every later sample.
            if (before.state == QLatin1String("post") && game.state != QLatin1String("post"))
                faults << when + game.id + QStringLiteral(" was final and is live again");
            // A delay or a half-time break lasts ten minutes at most.
            if (now.value(game.id) != it->item)
                it->since = minute;
            else if (game.state == QLatin1String("live") && minute - it->since > 11)
                faults << when + QStringLiteral("%1 has stood still since minute %2").arg(game.id).arg(it->since);
            // The stored sighting and item move on at each sample, so the next comparison is with
            // this one. Worked: a change seen at minute 20 and none at 30 passes, but none again
            // at 45 is 25 minutes without change and fails while the game is live.
            it->game = game;
            it->item = now.value(game.id);
        }
        // The board's own counters must equal the live and post games of its list, unfollowed
        // games included.
        EXPECT_EQ(document.value(QLatin1String("live")).toInt(), live) << when.toStdString();
        EXPECT_EQ(document.value(QLatin1String("finals")).toInt(), finals) << when.toStdString();
        // Counted after this sample has updated seen, so it is the number of followed games still
        // live at minute 30.
        if (minute == 30.0)
            liveAtHalfAnHour = std::count_if(seen.cbegin(), seen.cend(),
                                             [](const Seen &s) { return s.game.state == QLatin1String("live"); });
    }
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
    // Most of the day is still being played half an hour in, and at the
    // end every game is over.
    EXPECT_GT(liveAtHalfAnHour * 2, seen.size());
    // The last sample is three hours in, by which time every followed game must be over.
    for (const Seen &s : seen)
        EXPECT_EQ(s.game.state, QStringLiteral("post")) << s.game.id.toStdString();
}

TEST_F(DemoDay, RangeDocumentsKeepOnlyTheAskedDays)
{
    // The week asked for below spans these two days inclusive; the query gives them as yyyyMMdd.
    const QDate monday(2026, 12, 14), sunday(2026, 12, 20);
    for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/range"))) {
        SCOPED_TRACE(name.toStdString());
        const QString path = QStringLiteral("/v1/calendar/range/") + name.chopped(5);
        // The whole range and the week are both read without a league code, since only days, teams
        // and starts matter here.
        const QList<Sighting> whole = calendar(path, {});
        const QList<Sighting> week = calendar(path, {}, QStringLiteral("from=20261214&to=20261220"));
        qsizetype inside = 0;
        for (const Sighting &game : whole)
            inside += game.day(m_zone) >= monday && game.day(m_zone) <= sunday;
        // The week must hold exactly the whole range's games of those days, none dropped and none
        // added.
        EXPECT_EQ(week.size(), inside);
        for (const Sighting &game : week) {
            EXPECT_GE(game.day(m_zone), monday) << game.teams().toStdString();
            EXPECT_LE(game.day(m_zone), sunday) << game.teams().toStdString();
            // A kick-off at local midnight is a placeholder time left in.
            EXPECT_NE(game.start.toTimeZone(m_zone).time(), QTime(0, 0)) << game.teams().toStdString();
        }
    }
}

TEST_F(DemoDay, EveryTeamOnTheBoardIsInItsLeaguesListAndTheSearchIndex)
{
    // Called only to fill m_boardTeamIds, which the loop below walks.
    boardGames();
    QHash<QString, QString> indexed;   // "league:id" -> abbreviation
    for (const QJsonValue &team : served(QStringLiteral("/v1/search/index")).value(QLatin1String("teams")).toArray())
        indexed.insert(at(team, {"k"}).toString(), at(team, {"a"}).toString());

    QStringList faults;
    for (auto it = m_boardTeamIds.cbegin(); it != m_boardTeamIds.cend(); ++it) {
        const QString league = it.key().section(QLatin1Char(':'), 0, 0);
        const QString abbr = it.key().section(QLatin1Char(':'), 1);
        // The board's "wc" is asked for as "soccer". Leagues that no Sport parses, and golf, are
        // skipped.
        const std::optional<Sport> sport = Sport::fromRawValue(league == QLatin1String("wc") ? QStringLiteral("soccer") : league);
        if (!sport || *sport == Sport::pga)
            continue;
        // The upstream team list is read from its first sport's first league, and limit=1000 asks
        // for every team in one document.
        const QJsonObject list = served(kUpstream + sport->upstreamPath() + QStringLiteral("/teams"), QStringLiteral("limit=1000"));
        QHash<QString, QString> listed;
        for (const QJsonValue &entry : at(at(list, {"sports"}).toArray().first(), {"leagues"}).toArray().first().toObject()
                                           .value(QLatin1String("teams")).toArray())
            listed.insert(text(at(entry, {"team", "id"})), at(entry, {"team", "abbreviation"}).toString());
        // The list must give the board's id under the board's abbreviation, and the index must key
        // the same id as "league:id" with that same abbreviation.
        if (listed.value(it.value()) != abbr)
            faults << QStringLiteral("%1 team list: %2 %3").arg(league, it.value(), abbr);
        if (indexed.value(league + QLatin1Char(':') + it.value()) != abbr)
            faults << QStringLiteral("search index: %1:%2 %3").arg(league, it.value(), abbr);
    }
    // Sorted so that a failing list reads in a stable order.
    faults.sort();
    EXPECT_EQ(faults, QStringList());
}

TEST_F(DemoDay, TrayCountsTheBoardsLiveGamesButForItsOwnRules)
{
    // The tray counts the upstream scoreboards' games in progress; the board
    // also counts a game stopped by weather, and holds no golf.
    const QSet<QString> countedDifferently{
        QStringLiteral("nfl 401772605"),   // delayed: live on the board, not in progress for the tray
        QStringLiteral("pga 401703518"),   // a tournament round under way: the tray counts it, the board has no golf
    };
    // onBoard and inTray use one key form, league then id, so their differences can be compared
    // directly.
    QSet<QString> onBoard, inTray;
    for (const Sighting &game : boardGames()) {
        if (game.state == QLatin1String("live"))
            onBoard.insert(game.league + QLatin1Char(' ') + game.id);
    }
    for (const Sport sport : Sport::allCases()) {
        const QJsonObject scoreboard = served(kUpstream + sport.upstreamPath() + QStringLiteral("/scoreboard"));
        for (const QJsonValue &event : scoreboard.value(QLatin1String("events")).toArray()) {
            // Only events whose state is exactly "in" count for the tray here.
            if (at(event, {"status", "type", "state"}).toString() == QLatin1String("in"))
                inTray.insert(sport.backendLeagueCode() + QLatin1Char(' ') + text(at(event, {"id"})));
        }
    }
    // The symmetric difference of the two sets must be exactly the listed exceptions.
    QSet<QString> differ = (onBoard - inTray) + (inTray - onBoard);
    EXPECT_EQ(QStringList(differ.cbegin(), differ.cend()), QStringList(countedDifferently.cbegin(), countedDifferently.cend()));
    // The board's live counter must count the same games as its list's live items.
    EXPECT_EQ(served(QStringLiteral("/v1/board")).value(QLatin1String("live")).toInt(), onBoard.size());
}

// A game's detail sheet reads its summary at every refresh and reads a
// missing one as offline. Every game of the board has one; while the demo
// plays the day on, a game begun has its line score, adding up to its
// score, and the box score its sheet shows: the players of a football game,
// the batters of a baseball game in progress.
TEST_F(DemoDay, EveryBoardGameOpensAFullDetailSheet)
{
    // faults() checks every board game at the backend's current clock, and it runs at several demo
    // minutes below.
    const auto faults = [&] {
        QStringList found;
        for (const Sighting &game : boardGames()) {
            // The board's "wc" maps to "soccer". The optional is taken without a check, so every
            // board league must parse as a Sport.
            const Sport sport = *Sport::fromRawValue(game.league == QLatin1String("wc") ? QStringLiteral("soccer") : game.league);
            const QString name = game.league + QLatin1Char(' ') + game.id + QLatin1Char(' ') + game.teams();
            const QJsonObject summary =
                served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + game.id);
            if (summary.isEmpty()) {
                found << name + QStringLiteral(": no summary");
                continue;
            }
            // A game to come needs only its summary; line and box scores are checked once it has
            // begun or ended.
            if (game.state == QLatin1String("pre"))
                continue;
            for (const QJsonValue &competitor : at(at(summary, {"header", "competitions"}).toArray().first(), {"competitors"}).toArray()) {
                const QJsonArray periods = at(competitor, {"linescores"}).toArray();
                int total = 0;
                // Periods are summed from their displayValue text, so a value that is not numeric
                // counts as 0.
                for (const QJsonValue &period : periods)
                    total += text(at(period, {"displayValue"})).toInt();
                // A shoot-out's goal is in the score and in no period.
                if (periods.isEmpty())
                    found << name + QStringLiteral(": no line score");
                else if (QString::number(total) != text(at(competitor, {"score"})) && !game.detail.contains(QLatin1String("SO")))
                    found << name + QStringLiteral(": the line score adds up to %1, the score is %2").arg(total).arg(text(at(competitor, {"score"})));
            }
            const QJsonArray players = at(summary, {"boxscore", "players"}).toArray();
            // listed() counts the box-score entries that have a statistics group of that name or
            // type with at least one athlete, taking each entry once. It holds only when exactly
            // two entries do.
            const auto listed = [&](const QString &group) {
                int sides = 0;
                for (const QJsonValue &entry : players) {
                    for (const QJsonValue &statistics : at(entry, {"statistics"}).toArray()) {
                        if ((at(statistics, {"name"}).toString() == group || at(statistics, {"type"}).toString() == group)
                            && !at(statistics, {"athletes"}).toArray().isEmpty()) {
                            ++sides;
                            break;
                        }
                    }
                }
                return sides == 2;
            };
            if (sport.isFootball() && !listed(QStringLiteral("passing")))
                found << name + QStringLiteral(": no passers on both sides");
            if (sport.isBaseball() && game.state == QLatin1String("live") && !listed(QStringLiteral("batting")))
                found << name + QStringLiteral(": no batters on both sides");
        }
        return found;
    };
    ASSERT_TRUE(m_backend.startDemo(m_now));
    // Four moments, from the demo's start to four hours in.
    for (const int minutes : {0, 20, 75, 240}) {
        m_backend.setNow(m_now.addSecs(minutes * 60));
        EXPECT_EQ(faults(), QStringList()) << minutes << " minutes into the demo";
    }
}

TEST_F(DemoDay, EveryNflTeamHasAPage)
{
    const QJsonObject list = served(kUpstream + QStringLiteral("football/nfl/teams"), QStringLiteral("limit=1000"));
    const QJsonArray teams = at(at(list, {"sports"}).toArray().first(), {"leagues"}).toArray().first().toObject()
                                 .value(QLatin1String("teams")).toArray();
    // The league list must hold 32 teams, and each must have a page whose abbreviation is the one
    // the list gives.
    EXPECT_EQ(teams.size(), 32);
    for (const QJsonValue &entry : teams) {
        const QString id = text(at(entry, {"team", "id"}));
        const QJsonObject page = served(QStringLiteral("/v1/team/nfl/") + id);
        EXPECT_EQ(at(page, {"team", "abbr"}).toString(), at(entry, {"team", "abbreviation"}).toString()) << id.toStdString();
    }
}

// A demo may begin at any hour. The games the card has still to come today
// start after the demo does, spread over the hours that follow; each one
// goes live on every face at its start and plays on to its end, and its
// start as text follows the clock it starts by.
TEST_F(DemoDay, TodaysGamesToComeStartAfterTheDemoAndGoLiveAtTheirStart)
{
    // The card's games to come today, as a backend without the demo tells them.
    QSet<QString> today;
    // Read before any demo starts, so this is the card as the backend tells it at m_now.
    for (const Sighting &game : boardGames()) {
        if (game.state == QLatin1String("pre") && game.day(m_zone) == m_now.toTimeZone(m_zone).date())
            today.insert(game.id);
    }
    ASSERT_GT(today.size(), 15);
    // Early afternoon, late afternoon (after the card's own kick-offs), evening.
    for (const QTime local : {QTime(13, 30), QTime(17, 10), QTime(20, 45)}) {
        // Each case starts a new demo on the demo's local day at that local time, after setting
        // the clock there.
        const QDateTime start(m_now.toTimeZone(m_zone).date(), local, m_zone);
        SCOPED_TRACE(local.toString().toStdString());
        m_backend.setNow(start);
        ASSERT_TRUE(m_backend.startDemo(start));
        QHash<QString, QDateTime> starts;   // id -> start, of the games to come today
        for (const QJsonValue &value : served(QStringLiteral("/v1/board")).value(QLatin1String("g")).toArray()) {
            const QJsonObject g = value.toObject();
            const QDateTime begins = instant(g.value(QLatin1String("st")));
            if (!today.contains(g.value(QLatin1String("i")).toString()))
                continue;
            EXPECT_EQ(g.value(QLatin1String("s")).toString(), QStringLiteral("pre"));
            // Each game must begin more than 20 minutes after the demo starts. The check below
            // writes its local start with the C locale, so "h:mm AP" gives the same text, such as
            // "4:05 PM", on any machine.
            EXPECT_GT(begins, start.addSecs(20 * 60)) << g.value(QLatin1String("i")).toString().toStdString();
            // "12/13 - 4:05 PM EST" tells the start the card gives.
            EXPECT_TRUE(g.value(QLatin1String("d")).toString().contains(
                QLocale::c().toString(begins.toTimeZone(m_zone), QStringLiteral("h:mm AP"))))
                << g.value(QLatin1String("d")).toString().toStdString();
            starts.insert(g.value(QLatin1String("i")).toString(), begins);
        }
        // Every game to come on the card is still on the board after the demo starts.
        ASSERT_EQ(starts.size(), today.size());
        // min_element compares the hash's values, the starts, and the earliest one must come less
        // than 45 minutes after the demo starts.
        EXPECT_LT(std::min_element(starts.cbegin(), starts.cend())->toSecsSinceEpoch() - start.toSecsSinceEpoch(), 45 * 60)
            << "a game begins while a newcomer watches";

        QStringList faults;
        // Samples run from the start to twelve hours in, and 720 minutes is the point by which
        // every one of these games must be over.
        for (const int minute : {0, 40, 100, 200, 330, 480, 720}) {
            const QDateTime now = start.addSecs(minute * 60);
            m_backend.setNow(now);
            const QList<Sighting> board = boardGames();
            for (const Sighting &game : board) {
                const auto begins = starts.constFind(game.id);
                if (begins == starts.cend())
                    continue;
                const QString was = game.state;
                if (now < *begins && was != QLatin1String("pre"))
                    faults << QStringLiteral("minute %1: %2 is %3 before its start").arg(minute).arg(game.id, was);
                // A minute of grace is allowed after the start; a game still "pre" after that has
                // not begun.
                if (now >= begins->addSecs(60) && was == QLatin1String("pre"))
                    faults << QStringLiteral("minute %1: %2 has not begun at its start").arg(minute).arg(game.id);
                if (minute == 720 && was != QLatin1String("post"))
                    faults << QStringLiteral("minute %1: %2 is not over").arg(minute).arg(game.id);
            }
            // (Past midnight the games begun before the demo are told as
            // begun "so long ago", on the next day: not these games' concern.)
            if ((minute == 100 || minute == 330) && local.hour() < 20) {
                // The full agreement check runs at 100 and 330 minutes for the two earlier starts
                // only; from 20:45, 330 minutes in is past midnight.
                QList<Sighting> begun;
                for (const Sighting &game : board) {
                    // Only games of the card to come that have begun are passed to
                    // calendarFaults().
                    if (starts.contains(game.id) && game.state != QLatin1String("pre"))
                        begun.append(game);
                }
                for (const QString &fault : agreementFaults(board, otherSightings()) + calendarFaults(begun))
                    faults << QStringLiteral("minute %1: ").arg(minute) + fault;
            }
        }
        faults.removeDuplicates();
        EXPECT_EQ(faults, QStringList());
    }
}

// The starting quarterbacks of a game to come are the starters list's on
// the board too: the sheet names them from the list, the widgets from the board.
TEST_F(DemoDay, TheBoardsQuarterbacksAreTheStartersLists)
{
    // The starters list's players object is keyed by team abbreviation, which is how
    // starters.value(team) reads it below.
    const QJsonObject starters = served(QStringLiteral("/v1/starters/nfl/QB")).value(QLatin1String("players")).toObject();
    int games = 0;
    // Both the Today board and the NFL board are read, so a game on both is counted and checked
    // twice.
    for (const QString &query : {QString(), QStringLiteral("league=nfl")}) {
        for (const QJsonValue &value : served(QStringLiteral("/v1/board"), query).value(QLatin1String("g")).toArray()) {
            const QJsonObject g = value.toObject();
            const QJsonArray qbs = g.value(QLatin1String("qb")).toArray();
            if (g.value(QLatin1String("l")).toString() != QLatin1String("nfl") || qbs.isEmpty())
                continue;
            ++games;
            // The first quarterback entry is the away side's and the second is the home side's.
            for (const auto &[index, key] : {std::pair{0, "aa"}, std::pair{1, "ha"}}) {
                const QString team = g.value(QLatin1String(key)).toString();
                EXPECT_EQ(at(qbs.at(index), {"n"}).toString(), at(starters.value(team), {"name"}).toString())
                    << g.value(QLatin1String("i")).toString().toStdString() << " " << team.toStdString();
            }
        }
    }
    EXPECT_GT(games, 4);
}

// Every team logo and player name a face shows opens a page, and the
// search finds them: the teams of every board, the players of every sheet
// (box scores, leaders, line-ups, probable pitchers, those the demo puts
// in a box score as a game is played), of every team page's roster and of
// the starters list. A player's page tells his team and his team's game
// as the board does.
TEST_F(DemoDay, EveryTeamAndPlayerAFaceNamesHasAPage)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    // Four hours into the demo, so the box scores the demo fills are part of what is read.
    m_backend.setNow(m_now.addSecs(240 * 60));
    QStringList faults;
    // Each team page is read once: the board's teams, the rosters and the
    // players' teams share them.
    QHash<QString, QJsonObject> teamPages;   // path -> the page as served
    // teamPage() serves each path once and keeps the result, including an empty object for a page
    // that is not served.
    const auto teamPage = [&](const QString &path) {
        auto page = teamPages.constFind(path);
        if (page == teamPages.cend())
            page = teamPages.insert(path, served(path));
        return *page;
    };
    QHash<QString, QString> teamAbbr;   // "league/id" -> abbreviation
    const QList<Sighting> board = boardGames();
    for (const QJsonValue &value : served(QStringLiteral("/v1/board")).value(QLatin1String("g")).toArray()) {
        const QJsonObject g = value.toObject();
        const QString league = g.value(QLatin1String("l")).toString();
        if (league == QLatin1String("pga"))
            continue;
        // Board teams are keyed as league/id with the board's abbreviation; golf items are
        // skipped.
        teamAbbr.insert(league + QLatin1Char('/') + g.value(QLatin1String("a")).toString(), g.value(QLatin1String("aa")).toString());
        teamAbbr.insert(league + QLatin1Char('/') + g.value(QLatin1String("h")).toString(), g.value(QLatin1String("ha")).toString());
    }
    for (auto it = teamAbbr.cbegin(); it != teamAbbr.cend(); ++it) {
        if (at(teamPage(QStringLiteral("/v1/team/") + it.key()), {"team", "abbr"}).toString() != it.value())
            faults << QStringLiteral("no team page for ") + it.key() + QLatin1Char(' ') + it.value();
    }

    // "league/id" -> name, of every player named.
    QMap<QString, QString> named;
    // name() records a player only when he has an id. A later source naming the same key replaces
    // the name, so the starters list, read last, wins.
    const auto name = [&](const QString &league, const QJsonValue &athlete) {
        const QString id = text(at(athlete, {"id"}));
        if (!id.isEmpty())
            named.insert(league + QLatin1Char('/') + id, at(athlete, {"displayName"}).toString());
    };
    for (const Sport sport : Sport::allCases()) {
        const QString league = sport.backendLeagueCode();
        const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
        for (const QString &file : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
            const QJsonObject summary = served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"),
                                               QStringLiteral("event=") + file.section(QLatin1Char('='), 1).chopped(5));
            for (const QJsonValue &side : at(summary, {"boxscore", "players"}).toArray())
                for (const QJsonValue &group : at(side, {"statistics"}).toArray())
                    for (const QJsonValue &line : at(group, {"athletes"}).toArray())
                        name(league, at(line, {"athlete"}));
            for (const QJsonValue &side : summary.value(QLatin1String("leaders")).toArray())
                for (const QJsonValue &leader : at(side, {"leaders"}).toArray())
                    for (const QJsonValue &line : at(leader, {"leaders"}).toArray())
                        name(league, at(line, {"athlete"}));
            for (const QJsonValue &side : summary.value(QLatin1String("rosters")).toArray())
                for (const QJsonValue &line : at(side, {"roster"}).toArray())
                    name(league, at(line, {"athlete"}));
            for (const QJsonValue &competitor : at(at(summary, {"header", "competitions"}).toArray().first(), {"competitors"}).toArray())
                for (const QJsonValue &probable : at(competitor, {"probables"}).toArray())
                    name(league, at(probable, {"athlete"}));
        }
    }
    for (const QString &league : QDir(fixturePath(QStringLiteral("v1/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &file : fixtureNames(QStringLiteral("v1/team/") + league)) {
            const QJsonObject page = teamPage(QStringLiteral("/v1/team/%1/%2").arg(league, file.chopped(5)));
            for (const QJsonValue &group : at(page, {"roster", "groups"}).toArray()) {
                // The staff open coach pages.
                if (at(group, {"kind"}).toString() == QLatin1String("coach"))
                    continue;
                for (const QJsonValue &player : at(group, {"players"}).toArray())
                    named.insert(league + QLatin1Char('/') + text(at(player, {"id"})), at(player, {"name"}).toString());
            }
        }
    }
    for (const QJsonValue &player : served(QStringLiteral("/v1/starters/nfl/QB")).value(QLatin1String("players")).toObject())
        named.insert(QStringLiteral("nfl/") + text(at(player, {"id"})), at(player, {"name"}).toString());
    // Fewer than 1001 named players stops the test here.
    ASSERT_GT(named.size(), 1000);

    QSet<QString> indexed;
    // Index keys use "league:id"; the colon becomes a slash to match the named keys.
    for (const QJsonValue &player : served(QStringLiteral("/v1/search/index")).value(QLatin1String("players")).toArray())
        indexed.insert(at(player, {"k"}).toString().replace(QLatin1Char(':'), QLatin1Char('/')));
    QHash<QString, Sighting> byId;
    for (const Sighting &game : board)
        byId.insert(game.id, game);
    for (auto it = named.cbegin(); it != named.cend(); ++it) {
        const QJsonObject page = served(QStringLiteral("/v1/player/") + it.key());
        // A page whose name differs, an empty page included, is reported once and skips the
        // remaining checks for that player.
        if (at(page, {"player", "name"}).toString() != it.value()) {
            faults << QStringLiteral("no page for %1 %2").arg(it.key(), it.value());
            continue;
        }
        if (!indexed.contains(it.key()))
            faults << QStringLiteral("%1 %2 is not in the search index").arg(it.key(), it.value());
        const QString league = it.key().section(QLatin1Char('/'), 0, 0);
        const QString team = text(at(page, {"player", "team", "id"}));
        // His team's page must carry a team object; that page is shared through teamPage().
        if (!teamPage(QStringLiteral("/v1/team/%1/%2").arg(league, team)).contains(QLatin1String("team")))
            faults << QStringLiteral("%1: his team %2 has no page").arg(it.key(), team);
        const QJsonObject live = page.value(QLatin1String("live")).toObject();
        // Only a live card whose game is on the Today board is compared, on phase and on both
        // scores.
        const auto game = byId.constFind(text(live.value(QLatin1String("gameId"))));
        if (game != byId.cend()
            && (phase(live.value(QLatin1String("state")).toString()) != game->state
                || text(at(live, {"score", "away"})) != game->awayScore || text(at(live, {"score", "home"})) != game->homeScore))
            faults << QStringLiteral("%1: his game %2 is not the board's").arg(it.key(), game->id);
    }
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// Search lists each person under what he is: the staff a team page lists
// as coaches open coach pages, and are no players.
TEST_F(DemoDay, SearchListsOnlyPlayersUnderPlayers)
{
    QSet<QString> coaches;   // "league:key"
    const QJsonObject index = served(QStringLiteral("/v1/search/index"));
    // Coaches are gathered both from the index's own coach list and from every team page's coach
    // groups, keyed as "league:id" like the index.
    for (const QJsonValue &coach : index.value(QLatin1String("coaches")).toArray())
        coaches.insert(at(coach, {"k"}).toString());
    for (const QString &league : QDir(fixturePath(QStringLiteral("v1/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &file : fixtureNames(QStringLiteral("v1/team/") + league)) {
            for (const QJsonValue &group : at(served(QStringLiteral("/v1/team/%1/%2").arg(league, file.chopped(5))), {"roster", "groups"}).toArray()) {
                if (at(group, {"kind"}).toString() != QLatin1String("coach"))
                    continue;
                for (const QJsonValue &person : at(group, {"players"}).toArray())
                    coaches.insert(league + QLatin1Char(':') + text(at(person, {"id"})));
            }
        }
    }
    // One known coach key must be present, which shows the coach set was read from the documents
    // before the check.
    ASSERT_TRUE(coaches.contains(QStringLiteral("nfl:dennis-albright")));
    QStringList listed;
    // Every player entry filed under a coach key is listed with its name.
    for (const QJsonValue &player : index.value(QLatin1String("players")).toArray()) {
        if (coaches.contains(at(player, {"k"}).toString()))
            listed << at(player, {"k"}).toString() + QLatin1Char(' ') + at(player, {"n"}).toString();
    }
    EXPECT_EQ(listed, QStringList());
}

// One man is one player: a name the hand-written documents give an id keeps
// it in every document made from them, so search never lists him twice with
// one page that tells his game and one that does not.
TEST_F(DemoDay, SearchListsEachPlayerOnce)
{
    QMap<QString, QStringList> keys;   // "league team name" -> index keys
    for (const QJsonValue &player : served(QStringLiteral("/v1/search/index")).value(QLatin1String("players")).toArray()) {
        const QString key = at(player, {"k"}).toString();
        // Entries are grouped by league (the key's text before ':'), team and name; two keys in
        // one group are one man indexed twice.
        keys[key.section(QLatin1Char(':'), 0, 0) + QLatin1Char(' ') + at(player, {"t"}).toString() + QLatin1Char(' ')
             + at(player, {"n"}).toString()]
            .append(key);
    }
    ASSERT_FALSE(keys.isEmpty());
    QStringList twice;
    for (auto it = keys.cbegin(); it != keys.cend(); ++it) {
        if (it.value().size() > 1)
            twice << it.key() + QStringLiteral(": ") + it.value().join(QLatin1Char(' '));
    }
    EXPECT_EQ(twice, QStringList());
}

// A football or baseball sheet shows a game's periods (the quarter box, the
// line score) from its scoreboard event: every such event of the demo past
// its start carries them, adding up to its score, at every step of its game
// and as the backend without the demo tells it.
TEST_F(DemoDay, EveryScoreboardGameBegunCarriesItsPeriods)
{
    // Only these leagues' scoreboards are checked, both without the demo and at the demo's steps.
    const QSet<QString> periodBox{QStringLiteral("nfl"), QStringLiteral("cfb"), QStringLiteral("mlb"), QStringLiteral("cbase")};
    // faults() reads one league's scoreboard at the current clock. Every event past "pre" must
    // give each competitor a linescores array whose displayValues sum to its score, and the event
    // must have at least one period in all.
    const auto faults = [&](const QString &league, const QString &when) {
        const Sport sport = *Sport::fromRawValue(league);
        QStringList found;
        for (const QJsonValue &event : served(kUpstream + sport.upstreamPath() + QStringLiteral("/scoreboard"))
                                           .value(QLatin1String("events"))
                                           .toArray()) {
            if (at(event, {"status", "type", "state"}).toString() == QLatin1String("pre"))
                continue;
            const QString name = when + QLatin1Char(' ') + league + QLatin1Char(' ') + text(at(event, {"id"}));
            qsizetype periods = 0;
            for (const QJsonValue &competitor : at(at(event, {"competitions"}).toArray().first(), {"competitors"}).toArray()) {
                const QString side = at(competitor, {"homeAway"}).toString();
                // A competitor without the array is reported and adds no periods.
                if (!at(competitor, {"linescores"}).isArray()) {
                    found << name + QStringLiteral(": no periods for ") + side;
                    continue;
                }
                int total = 0;
                for (const QJsonValue &period : at(competitor, {"linescores"}).toArray()) {
                    total += text(at(period, {"displayValue"})).toInt();
                    ++periods;
                }
                if (QString::number(total) != text(at(competitor, {"score"})))
                    found << name + QStringLiteral(": the %1 periods add up to %2, the score is %3")
                                        .arg(side)
                                        .arg(total)
                                        .arg(text(at(competitor, {"score"})));
            }
            if (periods == 0)
                found << name + QStringLiteral(": no period played");
        }
        return found;
    };

    QStringList found;
    for (const QString &league : periodBox)
        found += faults(league, QStringLiteral("without the demo"));
    // The steps of each game: its first, some along the way and its last.
    QMap<double, QSet<QString>> moments;   // minute -> leagues
    // The demo timeline is read straight from its file, not through the backend; each game gives
    // its league under "l" and steps that carry their minute under "at".
    QFile file(fixturePath(QStringLiteral("demo/timeline.json")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    for (const QJsonValue &game : QJsonDocument::fromJson(file.readAll()).object().value(QLatin1String("games")).toArray()) {
        const QString league = at(game, {"l"}).toString();
        const QJsonArray steps = at(game, {"steps"}).toArray();
        if (!periodBox.contains(league) || steps.isEmpty())
            continue;
        // Five steps are taken per game: the first, the second, one a third in, one two thirds in,
        // and the last. min() keeps index 1 inside a one-step game, and repeated minutes merge in
        // the map.
        for (const qsizetype step : {qsizetype(0), qsizetype(1), steps.size() / 3, 2 * steps.size() / 3, steps.size() - 1})
            moments[at(steps.at(std::min(step, steps.size() - 1)), {"at"}).toDouble()].insert(league);
    }
    // There must be more than 40 distinct moments across these leagues.
    ASSERT_GT(moments.size(), 40);
    ASSERT_TRUE(m_backend.startDemo(m_now));
    for (auto it = moments.cbegin(); it != moments.cend(); ++it) {
        // ceil() rounds up to a whole millisecond, so the clock lands at or just past the step: a
        // step at 0.00001 minutes, 0.6 ms, is read at 1 ms.
        m_backend.setNow(m_now.addMSecs(qint64(std::ceil(it.key() * 60000))));
        for (const QString &league : it.value())
            found += faults(league, QStringLiteral("minute %1").arg(it.key()));
    }
    found.removeDuplicates();
    EXPECT_EQ(found, QStringList());
}

// A player of a game in progress finds it on his page: the live card with
// his line as the game's box score has it at that moment, which the demo
// moves on, and the game in his game log. Every game in progress of a
// league whose players have pages lists its players on both sides.
TEST_F(DemoDay, APlayerOfAGameInProgressFindsItOnHisPage)
{
    // Leagues whose players have pages; only their live board games are checked.
    const QSet<QString> withPages{QStringLiteral("nfl"), QStringLiteral("cfb"), QStringLiteral("mlb"), QStringLiteral("nba"),
                                  QStringLiteral("nhl")};
    ASSERT_TRUE(m_backend.startDemo(m_now));
    QStringList faults;
    QHash<QString, QJsonObject> cardsBefore;   // "league/player/game" -> his live groups, by key
    QSet<QString> leaguesSeen, leaguesMoved;
    // Three samples. A card that changes between them puts its league in leaguesMoved.
    for (const int minute : {0, 40, 150}) {
        m_backend.setNow(m_now.addSecs(minute * 60));
        const QString when = QStringLiteral("minute %1: ").arg(minute);
        for (const Sighting &game : boardGames()) {
            if (game.state != QLatin1String("live") || !withPages.contains(game.league))
                continue;
            const Sport sport = *Sport::fromRawValue(game.league);
            const QString name = when + game.league + QLatin1Char(' ') + game.id + QLatin1Char(' ') + game.teams();
            const QJsonObject summary =
                served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + game.id);
            // Of each side, the first player of its first group and the last of its last.
            QList<QPair<QString, QString>> players;   // id, name
            const QJsonArray sides = at(summary, {"boxscore", "players"}).toArray();
            // For each side only groups with athletes count. From them the first athlete of the
            // first group and the last athlete of the last group are taken, so at most two per
            // side, and a repeated pair is kept once.
            for (const QJsonValue &side : sides) {
                QJsonArray listed;
                for (const QJsonValue &group : at(side, {"statistics"}).toArray()) {
                    if (!at(group, {"athletes"}).toArray().isEmpty())
                        listed.append(group);
                }
                if (listed.isEmpty())
                    continue;
                for (const QJsonValue &athlete : {at(listed.first(), {"athletes"}).toArray().first(),
                                                  at(listed.last(), {"athletes"}).toArray().last()}) {
                    const QPair<QString, QString> player{text(at(athlete, {"athlete", "id"})),
                                                         at(athlete, {"athlete", "displayName"}).toString()};
                    if (!players.contains(player))
                        players.append(player);
                }
            }
            // A game needs two box-score sides and at least two distinct players picked from them;
            // otherwise it is reported and skipped.
            if (sides.size() != 2 || players.size() < 2) {
                faults << name + QStringLiteral(": the box score does not list both sides' players");
                continue;
            }
            leaguesSeen.insert(game.league);
            for (const auto &[id, player] : players) {
                const QString who = name + QLatin1Char(' ') + player + QLatin1Char(' ') + id;
                // His groups, as the box score has them.
                QJsonObject box;
                // His box is rebuilt from every group of both sides that lists him, keyed by the
                // group's name, or by its type when it has no name. A later group with the same
                // key replaces an earlier one.
                for (const QJsonValue &side : sides) {
                    for (const QJsonValue &group : at(side, {"statistics"}).toArray()) {
                        for (const QJsonValue &athlete : at(group, {"athletes"}).toArray()) {
                            if (text(at(athlete, {"athlete", "id"})) != id)
                                continue;
                            const QString key = group.toObject().contains(QLatin1String("name")) ? at(group, {"name"}).toString()
                                                                                                  : at(group, {"type"}).toString();
                            box.insert(key, QJsonObject{{QStringLiteral("headers"), at(group, {"labels"})},
                                                        {QStringLiteral("cols"), at(athlete, {"stats"})}});
                        }
                    }
                }
                const QJsonObject page = served(QStringLiteral("/v1/player/%1/%2").arg(game.league, id));
                const QJsonObject live = page.value(QLatin1String("live")).toObject();
                // The page's live card must be for this game and in a live phase; otherwise the
                // other checks for him are skipped.
                if (text(live.value(QLatin1String("gameId"))) != game.id
                    || phase(live.value(QLatin1String("state")).toString()) != QLatin1String("live")) {
                    faults << who + QStringLiteral(": his page tells another game");
                    continue;
                }
                QJsonObject card;
                // The card is rebuilt the same way, keyed by each group's key, so the two objects
                // compare whole: the same keys, headers and columns.
                for (const QJsonValue &group : live.value(QLatin1String("groups")).toArray())
                    card.insert(at(group, {"key"}).toString(),
                                QJsonObject{{QStringLiteral("headers"), at(group, {"headers"})}, {QStringLiteral("cols"), at(group, {"cols"})}});
                if (card != box) {
                    faults << who + QStringLiteral(": the live card is not his box score line");
                    continue;
                }
                const QString seen = game.league + QLatin1Char('/') + id + QLatin1Char('/') + game.id;
                // A card that differs from the one read at an earlier sample for the same player
                // and game marks its league as moving.
                if (cardsBefore.contains(seen) && cardsBefore.value(seen) != card)
                    leaguesMoved.insert(game.league);
                cardsBefore.insert(seen, card);

                // The game log holds this game, with the numbers the card shows
                // under the log's columns of the same name, in the category of
                // the same title where there is one.
                const QJsonObject log = page.value(QLatin1String("gameLog")).toObject();
                QJsonObject logged;
                // The last log entry with this game's id is the one kept.
                for (const QJsonValue &g : log.value(QLatin1String("games")).toArray()) {
                    if (text(at(g, {"id"})) == game.id)
                        logged = g.toObject();
                }
                if (logged.isEmpty()) {
                    faults << who + QStringLiteral(": his game log does not hold the game");
                    continue;
                }
                int compared = 0;
                for (const QJsonValue &group : live.value(QLatin1String("groups")).toArray()) {
                    // Each card group is matched against the log. By default it uses the log's
                    // top-level headers starting at column 0; where a log group has the card
                    // group's title, that group's headers and its from offset are used instead.
                    QJsonArray headers = log.value(QLatin1String("headers")).toArray();
                    int from = 0;
                    for (const QJsonValue &logGroup : log.value(QLatin1String("groups")).toArray()) {
                        if (at(logGroup, {"title"}) == at(group, {"title"})) {
                            headers = at(logGroup, {"headers"}).toArray();
                            from = at(logGroup, {"from"}).toInt();
                        }
                    }
                    const QJsonArray values = at(group, {"cols"}).toArray();
                    const QJsonArray labels = at(group, {"headers"}).toArray();
                    for (qsizetype i = 0; i < labels.size(); ++i) {
                        // Each card label is looked up among the log headers. A label the log
                        // lacks is skipped; a label that is found compares the logged column at
                        // from plus its index with the card's value as raw JSON.
                        const qsizetype column = headers.toVariantList().indexOf(labels.at(i).toVariant());
                        if (column < 0)
                            continue;
                        ++compared;
                        if (at(logged, {"cols"}).toArray().at(from + column) != values.at(i))
                            faults << who + QStringLiteral(": his game log tells %1 %2 otherwise")
                                                .arg(at(group, {"title"}).toString(), labels.at(i).toString());
                    }
                }
                if (compared == 0)
                    faults << who + QStringLiteral(": his game log tells none of his numbers");
            }
        }
    }
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
    // (No college football game is played today.)
    EXPECT_EQ(leaguesSeen, QSet<QString>({QStringLiteral("nfl"), QStringLiteral("mlb"), QStringLiteral("nba"), QStringLiteral("nhl")}));
    // The box scores move on, and the cards with them.
    EXPECT_EQ(leaguesMoved, leaguesSeen);
}

// A demo may begin at any hour. A game the board shows in progress is one
// of today's games, begun before now, wherever it is dated: the board, its
// league's calendar and each of its teams', the scoreboards, summaries,
// team, player and crew pages, all at one start.
TEST_F(DemoDay, EveryLiveGameIsDatedTodayBeforeNowWheneverTheDemoBegins)
{
    // Four local starts on the demo's day, one of them shortly after midnight.
    const struct
    {
        const char *name;
        QTime start;
    } cases[] = {{"morning", QTime(7, 40)}, {"afternoon", QTime(12, 41)}, {"evening", QTime(21, 50)},
                 {"just after midnight", QTime(0, 20)}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts a new demo at that local time after setting the clock there.
        const QDateTime start(m_now.toTimeZone(m_zone).date(), c.start, m_zone);
        m_backend.setNow(start);
        ASSERT_TRUE(m_backend.startDemo(start));
        QStringList faults;
        // Read at the demo's start and 50 minutes later; the other documents are read only at the
        // start.
        for (const int minute : {0, 50}) {
            const QDateTime now = start.addSecs(minute * 60);
            m_backend.setNow(now);
            const QDate today = now.toTimeZone(m_zone).date();
            const QString when = QStringLiteral("minute %1: ").arg(minute);
            // dated() accepts an unknown start. A known start must fall on today's local date and,
            // unless it holds only a day, be no later than now.
            const auto dated = [&](const Sighting &s, const QString &game) {
                if (!s.start.isValid())
                    return;
                const QDateTime local = s.start.toTimeZone(m_zone);
                if (local.date() != today || (!s.dayOnly && s.start > now))
                    faults << when + QStringLiteral("%1 dates %2 %3")
                                         .arg(s.where, game, local.toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            };

            QHash<QString, Sighting> live;   // id -> the board's sighting
            for (const Sighting &game : boardGames()) {
                if (game.state != QLatin1String("live"))
                    continue;
                live.insert(game.id, game);
                dated(game, game.id + QLatin1Char(' ') + game.teams());
            }
            ASSERT_GT(live.size(), 10);

            for (const Sighting &game : live) {
                const QString name = game.id + QLatin1Char(' ') + game.teams();
                // Calendar checks run only for leagues that have a range calendar.
                if (!QFileInfo::exists(fixturePath(QStringLiteral("v1/calendar/range/%1.json").arg(game.league))))
                    continue;
                // Today's page of its league's calendar, and each team's calendar.
                const QString day = today.toString(QStringLiteral("yyyyMMdd"));
                // Today's page of the range calendar comes first, then both teams' calendars,
                // found through the board's team ids.
                QList<QList<Sighting>> calendars{calendar(QStringLiteral("/v1/calendar/range/") + game.league, game.league,
                                                          QStringLiteral("from=%1&to=%1").arg(day))};
                for (const QString &team : {game.away, game.home})
                    calendars.append(calendar(QStringLiteral("/v1/calendar/team/%1/%2")
                                                  .arg(game.league, m_boardTeamIds.value(game.league + QLatin1Char(':') + team)),
                                              game.league));
                for (const QList<Sighting> &entries : calendars) {
                    // An entry must have the same away and home sides and be live; the first such
                    // entry is the one dated.
                    const auto entry = std::find_if(entries.cbegin(), entries.cend(), [&](const Sighting &s) {
                        return s.teams() == game.teams() && s.state == QLatin1String("live");
                    });
                    if (entry == entries.cend())
                        faults << when + QStringLiteral("%1 is not live on %2 today")
                                             .arg(name, entries.isEmpty() ? QStringLiteral("a calendar") : entries.first().where);
                    else
                        dated(*entry, name);
                }
            }

            // Every other document, once a demo.
            if (minute != 0)
                continue;
            // Seeded with the board's live sightings, so each later timed sighting of a live game
            // is compared first with the board's start.
            QHash<QString, Sighting> firstTimed = live;   // id -> the first sighting with a start
            for (const Sighting &s : otherSightings() + crewSightings()) {
                if (!live.contains(s.id))
                    continue;
                const QString name = s.id + QLatin1Char(' ') + live.value(s.id).teams();
                dated(s, name);
                if (!s.start.isValid())
                    continue;
                const auto first = firstTimed.constFind(s.id);
                if (first == firstTimed.cend())
                    firstTimed.insert(s.id, s);
                else if (first->start != s.start)
                    faults << QStringLiteral("%1 begins at %2 in %3 and at %4 in %5")
                                  .arg(name, first->start.toUTC().toString(Qt::ISODate), first->where,
                                       s.start.toUTC().toString(Qt::ISODate), s.where);
            }
        }
        faults.removeDuplicates();
        EXPECT_EQ(faults, QStringList());
    }
}

// A player wears one number wherever he is shown: his team's roster, the
// summaries' box scores, leaders and line-ups, the starters list, the
// search index and his own page, the box scores the demo fills included.
TEST_F(DemoDay, APlayerWearsOneNumberOnEveryPage)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    // Four hours in, so the box scores the demo fills are read too.
    m_backend.setNow(m_now.addSecs(240 * 60));
    QMap<QString, QMap<QString, QString>> worn;   // "league/id" -> jersey -> where first seen
    // wears() keeps, for each player, every distinct number together with the first place it was
    // seen; an empty id or number says nothing.
    const auto wears = [&](const QString &league, const QJsonValue &id, const QJsonValue &jersey, const QString &where) {
        const QString number = text(jersey);
        if (!text(id).isEmpty() && !number.isEmpty() && !worn[league + QLatin1Char('/') + text(id)].contains(number))
            worn[league + QLatin1Char('/') + text(id)].insert(number, where);
    };
    for (const Sport sport : Sport::allCases()) {
        const QString league = sport.backendLeagueCode();
        const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
        for (const QString &file : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
            const QString event = file.section(QLatin1Char('='), 1).chopped(5);
            const QJsonObject summary =
                served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + event);
            const QString where = QStringLiteral("summary ") + event;
            QList<QJsonValue> athletes;
            for (const QJsonValue &side : at(summary, {"boxscore", "players"}).toArray())
                for (const QJsonValue &group : at(side, {"statistics"}).toArray())
                    for (const QJsonValue &line : at(group, {"athletes"}).toArray())
                        athletes.append(at(line, {"athlete"}));
            for (const QJsonValue &side : summary.value(QLatin1String("leaders")).toArray())
                for (const QJsonValue &leader : at(side, {"leaders"}).toArray())
                    for (const QJsonValue &line : at(leader, {"leaders"}).toArray())
                        athletes.append(at(line, {"athlete"}));
            for (const QJsonValue &side : summary.value(QLatin1String("rosters")).toArray())
                for (const QJsonValue &line : at(side, {"roster"}).toArray())
                    athletes.append(at(line, {"athlete"}));
            for (const QJsonValue &athlete : athletes)
                wears(league, at(athlete, {"id"}), at(athlete, {"jersey"}), where);
        }
    }
    for (const QString &league : QDir(fixturePath(QStringLiteral("v1/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &file : fixtureNames(QStringLiteral("v1/team/") + league)) {
            const QJsonObject page = served(QStringLiteral("/v1/team/%1/%2").arg(league, file.chopped(5)));
            for (const QJsonValue &group : at(page, {"roster", "groups"}).toArray()) {
                if (at(group, {"kind"}).toString() == QLatin1String("coach"))
                    continue;
                for (const QJsonValue &player : at(group, {"players"}).toArray())
                    wears(league, at(player, {"id"}), at(player, {"jersey"}),
                          QStringLiteral("roster of %1/%2").arg(league, file));
            }
        }
    }
    // The starters list is read plain and with stats=1. The text before '?' is the path and the
    // rest is the query.
    for (const QString &list : {QStringLiteral("/v1/starters/nfl/QB"), QStringLiteral("/v1/starters/nfl/QB?stats=1")}) {
        const QJsonObject starters = served(list.section(QLatin1Char('?'), 0, 0), list.section(QLatin1Char('?'), 1));
        for (const QJsonValue &player : starters.value(QLatin1String("players")).toObject())
            wears(QStringLiteral("nfl"), at(player, {"id"}), at(player, {"jersey"}), QStringLiteral("starters list"));
    }
    for (const QJsonValue &player : served(QStringLiteral("/v1/search/index")).value(QLatin1String("players")).toArray()) {
        // Index keys are "league:id", and the number is the entry's "j".
        const QString key = at(player, {"k"}).toString();
        wears(key.section(QLatin1Char(':'), 0, 0), key.section(QLatin1Char(':'), 1), at(player, {"j"}),
              QStringLiteral("search index"));
    }
    // The keys are copied first, so the loop walks a fixed list while wears() adds to worn.
    const QStringList players = worn.keys();
    for (const QString &player : players) {
        const QJsonObject page = served(QStringLiteral("/v1/player/") + player);
        wears(player.section(QLatin1Char('/'), 0, 0), player.section(QLatin1Char('/'), 1), at(page, {"player", "jersey"}),
              QStringLiteral("his page"));
    }
    ASSERT_GT(worn.size(), 1000);

    QStringList faults;
    for (auto it = worn.cbegin(); it != worn.cend(); ++it) {
        // A player seen with a single number passes; one with two or more numbers is listed with
        // where each number was first seen.
        if (it->size() < 2)
            continue;
        QStringList numbers;
        for (auto number = it->cbegin(); number != it->cend(); ++number)
            numbers << QStringLiteral("#%1 in %2").arg(number.key(), number.value());
        faults << it.key() + QStringLiteral(": ") + numbers.join(QStringLiteral(", "));
    }
    EXPECT_EQ(faults, QStringList());
}

// A team's streak is its last results: those of its league's calendar and
// the recent games of its page. Its record is the standings' on its page
// and wherever a game of today or to come shows it.
TEST_F(DemoDay, ATeamsStreakAndRecordAreThoseOfItsGames)
{
    qsizetype streaks = 0;
    // recordFaults() runs at the demo's day with no demo started, and more than 150 streaks must
    // have been compared.
    EXPECT_EQ(recordFaults(m_now, streaks), QStringList());
    EXPECT_GT(streaks, 150);
}

// A game that ends moves every fact that depends on it. Three hours into
// the demo most of the day's games are over: each has joined both teams'
// pages before their older results, which stay, and their records,
// streaks and rows in the standings have moved with it.
TEST_F(DemoDay, ThreeHoursInEveryTeamsRecordAndStreakFollowTheGamesItPlayed)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    QHash<QString, QStringList> recentAtStart;   // team page -> the ids of its recent games
    const auto recentOf = [&](const QString &page) {
        QStringList ids;
        for (const QJsonValue &game : served(page).value(QLatin1String("recent")).toArray())
            ids << text(at(game, {"id"}));
        return ids;
    };
    QStringList pages;
    for (const QString &league : QDir(fixturePath(QStringLiteral("v1/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        for (const QString &file : fixtureNames(QStringLiteral("v1/team/") + league))
            pages << QStringLiteral("/v1/team/%1/%2").arg(league, file.chopped(5));
    }
    // The recent lists at the demo's start are the baseline that each page must keep.
    for (const QString &page : pages)
        recentAtStart.insert(page, recentOf(page));

    const QDateTime now = m_now.addSecs(3 * 3600);
    m_backend.setNow(now);
    qsizetype streaks = 0;
    // The record checks run three hours in, against the clock just set.
    QStringList faults = recordFaults(now, streaks);
    EXPECT_GT(streaks, 150);
    QSet<QString> finals;   // the ids of the board's games over by now
    for (const Sighting &game : boardGames()) {
        if (game.state == QLatin1String("post"))
            finals.insert(game.id);
    }
    qsizetype added = 0;
    for (const QString &page : pages) {
        const QStringList before = recentAtStart.value(page), after = recentOf(page);
        // New games must be added in front. Worked: [a b] becoming [x a b] gives fresh 1 and keeps
        // [a b] after it; [x a] loses b and fails; a shorter list fails too.
        const qsizetype fresh = after.size() - before.size();
        if (fresh < 0 || after.mid(fresh) != before)
            faults << QStringLiteral("%1 lists %2 after %3").arg(page, after.join(QLatin1Char(' ')), before.join(QLatin1Char(' ')));
        // Each prepended id must be a board game that is over by now; a negative fresh adds none.
        for (const QString &id : after.mid(0, std::max<qsizetype>(0, fresh))) {
            ++added;
            if (!finals.contains(id))
                faults << QStringLiteral("%1 lists %2, which is not over").arg(page, id);
        }
    }
    EXPECT_GT(added, 30) << "the games over by now are on their teams' pages";
    EXPECT_EQ(faults, QStringList());
}

// A final is a game played: no calendar lists one after now, and the games
// of today in a league's calendar are those its board shows today, so the
// calendar and Today's finals never tell one meeting two ways. Read at the
// demo's start and three hours in.
TEST_F(DemoDay, NoCalendarListsAFinalAfterNowOrAGameOfTodayTheBoardLacks)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    QStringList faults;
    for (const int minutes : {0, 180}) {
        const QDateTime now = m_now.addSecs(minutes * 60);
        m_backend.setNow(now);
        const QDate today = now.toTimeZone(m_zone).date();
        const QString when = QStringLiteral("minute %1: ").arg(minutes);
        // Board games whose local day is today, card-day finals included, keyed by league and
        // teams.
        QSet<QString> onBoard;   // "league away@home" of the board's games today
        for (const Sighting &game : boardGames()) {
            if (game.day(m_zone) == today)
                onBoard.insert(game.league + QLatin1Char(' ') + game.teams());
        }
        QList<Sighting> entries;
        for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/range")))
            entries += calendar(QStringLiteral("/v1/calendar/range/") + name.chopped(5), name.chopped(5));
        for (const QString &league : QDir(fixturePath(QStringLiteral("v1/calendar/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/team/") + league))
                entries += calendar(QStringLiteral("/v1/calendar/team/%1/%2").arg(league, name.chopped(5)), league);
        }
        ASSERT_GT(entries.size(), 300);
        for (const Sighting &entry : entries) {
            const QString game = entry.teams() + QLatin1Char(' ') + entry.start.toTimeZone(m_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm"));
            if (entry.state == QLatin1String("post") && entry.start > now)
                faults << when + QStringLiteral("%1: %2 is final before it starts").arg(entry.where, game);
            // Every calendar entry dated today must be a meeting that some board game of today
            // has, matched by league and teams.
            if (entry.day(m_zone) == today && !onBoard.contains(entry.league + QLatin1Char(' ') + entry.teams()))
                faults << when + QStringLiteral("%1: %2 is today and on no board").arg(entry.where, game);
        }
    }
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// A match is final only once it has been played: no document dates a
// final after now, neither today's finals nor the games the demo ends.
// Read at the demo's start and three hours in.
TEST_F(DemoDay, NoFinalIsDatedAfterNow)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    QStringList faults;
    qsizetype finals = 0;
    for (const int minutes : {0, 180}) {
        const QDateTime now = m_now.addSecs(minutes * 60);
        m_backend.setNow(now);
        QList<Sighting> all = boardGames() + otherSightings();
        for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/range")))
            all += calendar(QStringLiteral("/v1/calendar/range/") + name.chopped(5), name.chopped(5));
        for (const Sighting &s : all) {
            // Only finals with a real start are checked; a card-day final holds noon, which is not
            // a start.
            if (s.state != QLatin1String("post") || !s.start.isValid() || s.dayOnly)
                continue;
            ++finals;
            if (s.start > now)
                faults << QStringLiteral("minute %1: %2: %3 %4 %5-%6 is final and starts at %7")
                              .arg(minutes)
                              .arg(s.where, s.league, s.teams(), s.awayScore, s.homeScore,
                                   s.start.toTimeZone(m_zone).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
        }
    }
    EXPECT_GT(finals, 300);
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// A team's record counts the results its page and its calendar list: no
// more wins listed than it has won, losses than it has lost, nor ties,
// draws or hockey losses past regulation than it counts of those, in every
// league whose pages give a record. Read at the demo's start and three
// hours in, as the day's games end.
TEST_F(DemoDay, EveryTeamsRecordCountsTheResultsItsPagesList)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    // A record of two or three numbers; a missing third is read as 0 through captured().
    static const QRegularExpression recordText(QStringLiteral(R"(^(\d+)-(\d+)(?:-(\d+))?$)"));
    QStringList faults;
    qsizetype compared = 0;
    for (const int minutes : {0, 180}) {
        const QDateTime now = m_now.addSecs(minutes * 60);
        m_backend.setNow(now);
        for (const QString &league : QDir(fixturePath(QStringLiteral("v1/team"))).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            // Whether the league has a range calendar decides whether the team's calendar is
            // counted.
            const bool ranged = QFileInfo::exists(fixturePath(QStringLiteral("v1/calendar/range/%1.json").arg(league)));
            for (const QString &file : fixtureNames(QStringLiteral("v1/team/") + league)) {
                const QString team = league + QLatin1Char('/') + file.chopped(5);
                const QJsonObject page = served(QStringLiteral("/v1/team/") + team);
                const QString abbr = at(page, {"team", "abbr"}).toString();
                const QJsonObject record = page.value(QLatin1String("record")).toObject();
                QString told = record.value(QLatin1String("summary")).toString();
                // A page without record text but with the numbers is written as w-l-t, always in
                // three parts.
                if (told.isEmpty() && record.contains(QLatin1String("w")))
                    told = QStringLiteral("%1-%2-%3").arg(record.value(QLatin1String("w")).toInt())
                               .arg(record.value(QLatin1String("l")).toInt()).arg(record.value(QLatin1String("t")).toInt());
                const QRegularExpressionMatch numbers = recordText.match(told);
                if (!numbers.hasMatch())
                    continue;
                ++compared;
                // 0 a win, 1 a loss, 2 a tie, a draw or a hockey loss past regulation.
                const auto kindOf = [&](bool home, const QString &awayScore, const QString &homeScore, const QString &detail) {
                    // Worked: a hockey loss 2-3 with "OT" in its detail is kind 2 and counts
                    // against the record's third number; the same loss in another league is kind
                    // 1.
                    const int own = (home ? homeScore : awayScore).toInt(), other = (home ? awayScore : homeScore).toInt();
                    const bool pastRegulation = detail.contains(QLatin1String("OT")) || detail.contains(QLatin1String("SO"));
                    return own > other ? 0 : own == other || (league == QLatin1String("nhl") && pastRegulation) ? 2 : 1;
                };
                // Tallies by kind of the page's recent games and of the calendar's finals.
                int onPage[3] = {0, 0, 0}, inCalendar[3] = {0, 0, 0};
                for (const QJsonValue &game : page.value(QLatin1String("recent")).toArray())
                    ++onPage[kindOf(text(at(game, {"home", "id"})) == file.chopped(5), text(at(game, {"away", "score"})),
                                    text(at(game, {"home", "score"})), at(game, {"detail"}).toString())];
                // In a calendar the team is home when its abbreviation is the home side, and only
                // finals that name the team are counted.
                if (ranged) {
                    for (const Sighting &game : calendar(QStringLiteral("/v1/calendar/team/") + team, league)) {
                        if (game.state == QLatin1String("post") && (game.away == abbr || game.home == abbr))
                            ++inCalendar[kindOf(game.home == abbr, game.awayScore, game.homeScore, game.detail)];
                    }
                }
                // Each tally has the record's number as its limit. Listing more wins, losses or
                // third-kind results than the record counts is a fault; listing fewer is allowed.
                for (int kind = 0; kind < 3; ++kind) {
                    const int counted = numbers.captured(kind + 1).toInt();
                    if (onPage[kind] > counted || inCalendar[kind] > counted)
                        faults << QStringLiteral("minute %1: %2 %3 is %4, its page lists %5-%6-%7 and its calendar %8-%9-%10")
                                      .arg(minutes)
                                      .arg(team, abbr, told)
                                      .arg(onPage[0]).arg(onPage[1]).arg(onPage[2])
                                      .arg(inCalendar[0]).arg(inCalendar[1]).arg(inCalendar[2]);
                }
            }
        }
    }
    EXPECT_GT(compared, 400);
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// A side's season leaders lead in the games its record counts: a team
// before its first game leads in nothing.
TEST_F(DemoDay, ATeamThatHasPlayedNoGameLeadsInNothing)
{
    // Digits joined by dashes, such as "0-0" or "0-0-0".
    static const QRegularExpression recordText(QStringLiteral(R"(^\d+(?:-\d+)*$)"));
    QStringList faults;
    qsizetype unplayed = 0;
    for (const Sport sport : Sport::allCases()) {
        const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
        for (const QString &file : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
            const QString event = file.section(QLatin1Char('='), 1).chopped(5);
            const QJsonObject summary =
                served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + event);
            const QJsonValue competition = at(summary, {"header", "competitions"}).toArray().first();
            for (const QJsonValue &competitor : at(competition, {"competitors"}).toArray()) {
                const QJsonArray records = at(competitor, {"records"}).isArray() ? at(competitor, {"records"}).toArray()
                                                                                : at(competitor, {"record"}).toArray();
                for (const QJsonValue &record : records) {
                    const QString told = at(record, {"summary"}).toString();
                    if (at(record, {"type"}).toString() != QLatin1String("total") || !recordText.match(told).hasMatch())
                        continue;
                    const QStringList numbers = told.split(QLatin1Char('-'));
                    // Only total records of that form are read, and one with any number above zero
                    // belongs to a team that has played.
                    if (std::any_of(numbers.cbegin(), numbers.cend(), [](const QString &n) { return n.toInt() > 0; }))
                        continue;
                    // For a team at zero in everything, any leader of its side with a displayValue
                    // above zero is a fault line.
                    ++unplayed;
                    const QString team = text(at(competitor, {"team", "id"}));
                    for (const QJsonValue &side : summary.value(QLatin1String("leaders")).toArray()) {
                        if (text(at(side, {"team", "id"})) != team)
                            continue;
                        for (const QJsonValue &category : at(side, {"leaders"}).toArray()) {
                            for (const QJsonValue &leader : at(category, {"leaders"}).toArray()) {
                                if (at(leader, {"displayValue"}).toString().toDouble() > 0)
                                    faults << QStringLiteral("summary %1: %2 is %3 and %4 leads in %5 with %6")
                                                  .arg(event, at(competitor, {"team", "abbreviation"}).toString(), told,
                                                       at(leader, {"athlete", "displayName"}).toString(),
                                                       at(category, {"name"}).toString(),
                                                       at(leader, {"displayValue"}).toString());
                            }
                        }
                    }
                }
            }
        }
    }
    EXPECT_GT(unplayed, 0) << "a team before its first game is on some sheet";
    EXPECT_EQ(faults, QStringList());
}

// A search entry tells what the page it opens tells: a crew's games and
// flags a game, a team's abbreviation and name, and, for a player with a
// page of his own, his name, team, number and position.
TEST_F(DemoDay, ASearchEntryAgreesWithThePageItOpens)
{
    const QJsonObject index = served(QStringLiteral("/v1/search/index"));
    QStringList faults;
    qsizetype compared = 0;
    const auto differ = [&](const QString &entry, const char *what, const QString &told, const QString &shown) {
        if (told != shown)
            faults << QStringLiteral("%1: search tells %2 %3, its page %4").arg(entry, QLatin1String(what), told, shown);
    };
    // An entry's key, "league:id", names its page under `kind`.
    const auto pagePath = [](const char *kind, const QString &key) {
        // Worked: kind "team" and key "nfl:12" give "v1/team/nfl/12".
        return QStringLiteral("v1/%1/%2/%3")
            .arg(QLatin1String(kind), key.section(QLatin1Char(':'), 0, 0), key.section(QLatin1Char(':'), 1));
    };
    for (const QJsonValue &entry : index.value(QLatin1String("crews")).toArray()) {
        const QString key = at(entry, {"k"}).toString();
        // An empty page, one that is not served, skips the entry and is not counted.
        const QJsonObject page = served(QLatin1Char('/') + pagePath("officials", key));
        if (page.isEmpty())
            continue;
        ++compared;
        differ(key, "games", text(at(entry, {"g"})), text(at(page, {"crew", "games"})));
        // Flags per game are written at one decimal on both sides before comparing, so 4.26 and
        // 4.3 agree.
        differ(key, "flags a game", QString::number(at(entry, {"f"}).toDouble(), 'f', 1),
               QString::number(at(page, {"crew", "flagsPerGame"}).toDouble(), 'f', 1));
    }
    for (const QJsonValue &entry : index.value(QLatin1String("teams")).toArray()) {
        const QString key = at(entry, {"k"}).toString();
        const QJsonObject page = served(QLatin1Char('/') + pagePath("team", key));
        if (page.isEmpty())
            continue;
        ++compared;
        differ(key, "abbreviation", at(entry, {"a"}).toString(), at(page, {"team", "abbr"}).toString());
        differ(key, "name", at(entry, {"n"}).toString(), at(page, {"team", "name"}).toString());
    }
    for (const QJsonValue &entry : index.value(QLatin1String("players")).toArray()) {
        const QString key = at(entry, {"k"}).toString();
        const QString relative = pagePath("player", key);
        // The others' pages are made from their entries.
        if (!QFileInfo::exists(fixturePath(relative + QStringLiteral(".json"))))
            continue;
        ++compared;
        const QJsonObject page = served(QLatin1Char('/') + relative);
        differ(key, "name", at(entry, {"n"}).toString(), at(page, {"player", "name"}).toString());
        differ(key, "team", at(entry, {"t"}).toString(), at(page, {"player", "team", "abbr"}).toString());
        differ(key, "number", text(at(entry, {"j"})), text(at(page, {"player", "jersey"})));
        differ(key, "position", at(entry, {"p"}).toString(), at(page, {"player", "position"}).toString());
    }
    EXPECT_GT(compared, 200);
    EXPECT_EQ(faults, QStringList());
}

// A box score names a team's players: each one is on his team's roster,
// wearing the number the box score gives him, those the demo puts in as
// it plays the day on included. Read three hours in and once the day's
// last games are under way.
TEST_F(DemoDay, EveryBoxScorePlayerIsOnHisTeamsRoster)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    QHash<QString, QHash<QString, QString>> rosters;   // "league/team" -> player id -> jersey
    // rosterOf() serves each team page once and keeps its non-coach players as id to jersey text.
    const auto rosterOf = [&](const QString &team) -> const QHash<QString, QString> & {
        auto found = rosters.find(team);
        if (found == rosters.end()) {
            QHash<QString, QString> players;
            for (const QJsonValue &group : at(served(QStringLiteral("/v1/team/") + team), {"roster", "groups"}).toArray()) {
                if (at(group, {"kind"}).toString() == QLatin1String("coach"))
                    continue;
                for (const QJsonValue &player : at(group, {"players"}).toArray())
                    players.insert(text(at(player, {"id"})), text(at(player, {"jersey"})));
            }
            found = rosters.insert(team, players);
        }
        return *found;
    };
    QStringList faults;
    QSet<QString> checked;
    // check() walks every box-score line of a summary, taking the team from the side's team id.
    const auto check = [&](const QString &league, const QString &event, const QJsonObject &summary) {
        for (const QJsonValue &side : at(summary, {"boxscore", "players"}).toArray()) {
            const QString team = league + QLatin1Char('/') + text(at(side, {"team", "id"}));
            const QString abbr = at(side, {"team", "abbreviation"}).toString();
            for (const QJsonValue &group : at(side, {"statistics"}).toArray()) {
                for (const QJsonValue &line : at(group, {"athletes"}).toArray()) {
                    const QString id = text(at(line, {"athlete", "id"}));
                    const QString jersey = text(at(line, {"athlete", "jersey"}));
                    // A line that names nobody is no player.
                    if (id.isEmpty() && at(line, {"athlete", "displayName"}).toString().isEmpty())
                        continue;
                    const QString who = QStringLiteral("summary %1: %2 %3 %4%5")
                                            .arg(event, abbr, at(line, {"athlete", "displayName"}).toString(), id,
                                                 jersey.isEmpty() ? QString() : QStringLiteral(" #") + jersey);
                    // checked counts distinct team and player pairs across both samples.
                    checked.insert(team + QLatin1Char('/') + id);
                    const QHash<QString, QString> &roster = rosterOf(team);
                    // A player missing from the roster is one fault line; a jersey is compared
                    // only when the box score gives one.
                    if (!roster.contains(id))
                        faults << who + QStringLiteral(" is on no roster of ") + team;
                    else if (!jersey.isEmpty() && roster.value(id) != jersey)
                        faults << who + QStringLiteral(" wears #%1 on the roster").arg(roster.value(id));
                }
            }
        }
    };
    // Three hours in and eight hours in.
    for (const int minutes : {180, 480}) {
        m_backend.setNow(m_now.addSecs(minutes * 60));
        for (const Sport sport : Sport::allCases()) {
            const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
            for (const QString &file : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
                const QString event = file.section(QLatin1Char('='), 1).chopped(5);
                check(sport.backendLeagueCode(), event,
                      served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + event));
            }
        }
    }
    ASSERT_GT(checked.size(), 400);
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// A baseball box score adds up to its line score: a side's batters have
// its runs and hits, and the pitchers facing it have given them up and
// recorded the outs of its innings, at every moment of the demo.
TEST_F(DemoDay, ABaseballBoxScoreAddsUpToItsLineScore)
{
    ASSERT_TRUE(m_backend.startDemo(m_now));
    QStringList faults;
    int compared = 0;
    // Samples run from the start to eight hours in.
    for (const int minutes : {0, 10, 25, 60, 180, 330, 480}) {
        m_backend.setNow(m_now.addSecs(minutes * 60));
        // Board items keyed by their id as text.
        QHash<QString, QJsonObject> items;   // id -> the board's item
        for (const QJsonValue &g : served(QStringLiteral("/v1/board")).value(QLatin1String("g")).toArray())
            items.insert(text(at(g, {"i"})), g.toObject());
        // Only the two baseball sports are read; summaries not yet begun, or without a box score,
        // are skipped below.
        for (const Sport sport : {Sport::mlb, Sport::cbase}) {
            const QString folder = QStringLiteral("api/up/apis/site/v2/sports/") + sport.upstreamPath();
            for (const QString &file : fixtureNames(folder, QStringLiteral("summary@event=*.json"))) {
                const QString event = file.section(QLatin1Char('='), 1).chopped(5);
                const QJsonObject summary =
                    served(kUpstream + sport.upstreamPath() + QStringLiteral("/summary"), QStringLiteral("event=") + event);
                const QJsonValue competition = at(summary, {"header", "competitions"}).toArray().first();
                const QString state = at(competition, {"status", "type", "state"}).toString();
                // The board's clock, where the summary tells none of its own.
                const QString detail = items.contains(event) ? at(items.value(event), {"d"}).toString()
                                                             : at(competition, {"status", "type", "shortDetail"}).toString();
                const QJsonArray sides = at(summary, {"boxscore", "players"}).toArray();
                if (state == QLatin1String("pre") || sides.isEmpty())
                    continue;
                // Side holds a competitor's runs, read from its score, its innings as the count of
                // its line-score entries, and its hits. Hits stay -1 unless the board item gives
                // them, which turns the hits checks off.
                struct Side
                {
                    QString team, abbr;
                    int runs = 0, hits = -1;
                    qsizetype innings = 0;
                    bool home = false;
                };
                QHash<QString, Side> byTeam;
                for (const QJsonValue &competitor : at(competition, {"competitors"}).toArray()) {
                    Side side{text(at(competitor, {"team", "id"})), at(competitor, {"team", "abbreviation"}).toString(),
                              text(at(competitor, {"score"})).toInt(), -1, at(competitor, {"linescores"}).toArray().size(),
                              at(competitor, {"homeAway"}).toString() == QLatin1String("home")};
                    if (items.contains(event))
                        side.hits = at(items.value(event), {"ln", "hits"}).toArray().at(side.home ? 1 : 0).toInt();
                    byTeam.insert(side.team, side);
                }
                // Anything other than two competitors is skipped and not counted.
                if (byTeam.size() != 2)
                    continue;
                ++compared;
                // The side at bat is read from a detail starting with "Top" or "Bot"; any other
                // detail leaves it empty.
                const QString batting = detail.startsWith(QLatin1String("Top")) ? QStringLiteral("away")
                    : detail.startsWith(QLatin1String("Bot"))                   ? QStringLiteral("home")
                                                                                : QString();
                for (const QJsonValue &entry : sides) {
                    const Side own = byTeam.value(text(at(entry, {"team", "id"})));
                    Side other;
                    // other is the competitor that is not own; own's pitchers face other's
                    // batters.
                    for (const Side &s : byTeam) {
                        if (s.team != own.team)
                            other = s;
                    }
                    const QString where = QStringLiteral("minute %1: %2 %3@%4 (%5), %6")
                                              .arg(minutes)
                                              .arg(event, own.home ? other.abbr : own.abbr, own.home ? own.abbr : other.abbr,
                                                   detail, own.abbr);
                    int runs = 0, hits = 0, allowedRuns = 0, allowedHits = 0, outs = 0;
                    for (const QJsonValue &group : at(entry, {"statistics"}).toArray()) {
                        const QStringList keys = at(group, {"keys"}).toVariant().toStringList();
                        for (const QJsonValue &line : at(group, {"athletes"}).toArray()) {
                            const QJsonArray stats = at(line, {"stats"}).toArray();
                            // stat() finds a column through the group's key list; a missing key
                            // reads as empty text, which counts as 0.
                            const auto stat = [&](const char *key) { return text(stats.at(keys.indexOf(QLatin1String(key)))); };
                            if (at(group, {"type"}).toString() == QLatin1String("batting")) {
                                runs += stat("runs").toInt();
                                hits += stat("hits").toInt();
                            } else if (at(group, {"type"}).toString() == QLatin1String("pitching")) {
                                allowedRuns += stat("runs").toInt();
                                allowedHits += stat("hits").toInt();
                                // Worked: "6.2" is six full innings and two outs, 6 * 3 + 2 = 20
                                // outs; an empty text gives 0.
                                const QStringList innings = stat("fullInnings.partInnings").split(QLatin1Char('.'));
                                outs += innings.value(0).toInt() * 3 + innings.value(1).toInt();
                            }
                        }
                    }
                    // The batters must score the side's runs and, when known, have its hits; the
                    // pitchers must give up the other side's runs and hits.
                    if (runs != own.runs)
                        faults << where + QStringLiteral(" batters score %1 runs of %2").arg(runs).arg(own.runs);
                    if (own.hits >= 0 && hits != own.hits)
                        faults << where + QStringLiteral(" batters have %1 hits of %2").arg(hits).arg(own.hits);
                    if (allowedRuns != other.runs)
                        faults << where + QStringLiteral(" pitchers give up %1 runs of %2").arg(allowedRuns).arg(other.runs);
                    if (other.hits >= 0 && allowedHits != other.hits)
                        faults << where + QStringLiteral(" pitchers give up %1 hits of %2").arg(allowedHits).arg(other.hits);
                    // The other side's innings are all over but the one it
                    // bats in now (which its line may hold already), with the
                    // outs the board counts in it, or the one it won the game
                    // in; a game stopped by weather in the home half bats on.
                    const bool stopped = batting.isEmpty() && state == QLatin1String("in") && other.home
                        && other.innings < own.innings;
                    // With no Top or Bot detail, a game still "in" whose home side has fewer line
                    // innings than the away side counts as the home side batting.
                    const bool otherBatsNow = stopped || batting == (other.home ? QLatin1String("home") : QLatin1String("away"));
                    // A final that the home side leads with as many innings as the visitors, its
                    // last inning cut short.
                    const bool walkOff = state == QLatin1String("post") && other.home && other.runs > own.runs
                        && other.innings == own.innings;
                    // Worked: if the other side has 5 innings in its line and the board shows 2
                    // outs, the pitchers must have 17 outs, or 14 when the fifth entry is the
                    // inning under way. Without a board item, or after a walk-off, any count from
                    // 12 to 14 passes.
                    const qsizetype full = 3 * other.innings;
                    bool agrees = outs == full;
                    if (otherBatsNow && items.contains(event)) {
                        const int now = at(items.value(event), {"sit", "o"}).toInt();
                        agrees = outs == full + now || outs == full - 3 + now;
                    } else if (otherBatsNow || walkOff) {
                        agrees = outs >= full - 3 && outs < full;
                    }
                    if (!agrees)
                        faults << where + QStringLiteral(" pitchers record %1 outs in %2 innings of %3")
                                              .arg(outs).arg(other.innings).arg(other.abbr);
                }
            }
        }
    }
    EXPECT_GT(compared, 40);
    faults.removeDuplicates();
    EXPECT_EQ(faults, QStringList());
}

// A crew page counts a game's flags as the game's sheet lists them from
// its plays: every foul, declined and offsetting ones too, by team, and
// the yards of those enforced. Its averages are those of its games.
TEST_F(DemoDay, ACrewPageCountsTheFlagsItsGamesSheetsShow)
{
    QStringList faults;
    int compared = 0;
    // Each NFL crew page's games are summed for the averages, including games whose summary is not
    // served; only served ones are compared flag by flag.
    for (const QString &file : fixtureNames(QStringLiteral("v1/officials/nfl"))) {
        const QString crew = file.chopped(5);
        const QJsonObject page = served(QStringLiteral("/v1/officials/nfl/") + crew);
        const QJsonArray games = page.value(QLatin1String("games")).toArray();
        double flags = 0, yards = 0;
        for (const QJsonValue &game : games) {
            flags += at(game, {"flags"}).toDouble();
            yards += at(game, {"yards"}).toDouble();
            const QString id = text(at(game, {"id"}));
            const QJsonObject summary = served(kUpstream + QStringLiteral("football/nfl/summary"), QStringLiteral("event=") + id);
            if (summary.isEmpty())
                continue;
            ++compared;
            // Penalties as parsePenalties() reads them from the summary; each counts once in the
            // totals whatever its outcome.
            const QList<GamePenalty> penalties = parsePenalties(summary);
            const QString away = at(game, {"away"}).toString(), home = at(game, {"home"}).toString();
            const auto count = [&](const QString &team) {
                return std::count_if(penalties.cbegin(), penalties.cend(), [&](const GamePenalty &p) { return p.team == team; });
            };
            // Enforced yards skip declined and offsetting penalties, and a penalty with no yards
            // adds 0.
            int enforced = 0;
            for (const GamePenalty &penalty : penalties)
                enforced += penalty.declined || penalty.offsetting ? 0 : penalty.yards.value_or(0);
            // A page without the yards tells none.
            const auto flagsText = [&](qsizetype total, qsizetype ofAway, qsizetype ofHome, int yards) {
                // The sheet's counts and the page's are each written as one text, so a single
                // comparison covers the total, each team's count and, where the page gives yards,
                // the yards.
                return QStringLiteral("%1 flags (%2 %3, %4 %5)").arg(total).arg(away).arg(ofAway).arg(home).arg(ofHome)
                    + (at(game, {"yards"}).isDouble() ? QStringLiteral(", %1 yards").arg(yards) : QString());
            };
            const QString sheet = flagsText(penalties.size(), count(away), count(home), enforced);
            const QString told = flagsText(at(game, {"flags"}).toInt(), at(game, {"awayFlags"}).toInt(),
                                           at(game, {"homeFlags"}).toInt(), at(game, {"yards"}).toInt());
            if (sheet != told)
                faults << QStringLiteral("%1, %2 %3@%4: the crew page tells %5, the sheet %6")
                              .arg(crew, id, away, home, told, sheet);
        }
        // A page that lists all its games averages them.
        if (at(page, {"crew", "games"}).toInt() == games.size() && !games.isEmpty()) {
            // Worked: three games with 13, 7 and 10 flags average "10.00" at two places. Yards per
            // game are compared at one place, and an average that is not a number is skipped.
            for (const auto &[key, total] : {std::pair{"flagsPerGame", flags}, std::pair{"yardsPerGame", yards}}) {
                const QJsonValue average = at(page, {"crew", key});
                const int decimals = key == std::string_view("flagsPerGame") ? 2 : 1;
                const QString told = QString::number(average.toDouble(), 'f', decimals);
                const QString averaged = QString::number(total / games.size(), 'f', decimals);
                if (average.isDouble() && told != averaged)
                    faults << QStringLiteral("%1: %2 %3, its games average %4").arg(crew, QLatin1String(key), told, averaged);
            }
        }
    }
    EXPECT_GT(compared, 1);
    EXPECT_EQ(faults, QStringList());
}

// A meeting is one game wherever it is told: a final has one score and a
// game one start in the boards, the calendars of its league and teams,
// the scoreboards and summaries, the team pages, the players' pages and
// game logs and the crew pages; and a team's page lists its calendar's
// games.
TEST_F(DemoDay, AMeetingHasOneScoreAndOneStartInEveryDocument)
{
    // Every document's sightings, plus the range calendars and the calendars of every board team.
    QList<Sighting> all = boardGames() + otherSightings() + crewSightings();
    for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/range")))
        all += calendar(QStringLiteral("/v1/calendar/range/") + name.chopped(5), name.chopped(5));
    QSet<QString> teams;   // "league/id"
    // The board's team ids, keyed as league/id, name the team calendars that are read.
    for (auto it = m_boardTeamIds.cbegin(); it != m_boardTeamIds.cend(); ++it)
        teams.insert(it.key().section(QLatin1Char(':'), 0, 0) + QLatin1Char('/') + it.value());
    for (const QString &team : teams)
        all += calendar(QStringLiteral("/v1/calendar/team/") + team, team.section(QLatin1Char('/'), 0, 0));

    QHash<QString, Sighting> first;   // "league teams day" -> the first sighting
    QStringList faults;
    // The first sighting of each league, teams and local day is the reference, and every later one
    // is compared with it through disagreements().
    for (const Sighting &s : all) {
        const QDate day = s.day(m_zone);
        if (!day.isValid() || s.away.isEmpty())
            continue;
        const QString meeting = s.league + QLatin1Char(' ') + s.teams() + QLatin1Char(' ') + day.toString(Qt::ISODate);
        const auto seen = first.constFind(meeting);
        if (seen == first.cend())
            first.insert(meeting, s);
        else
            faults += disagreements(*seen, s);
    }
    // There must be more than 500 distinct meetings.
    ASSERT_GT(first.size(), 500);

    // A team's calendar holds its games of its league's calendar, and its
    // page lists them over the days both span, none left out and none of
    // its own.
    const auto meetingOf = [&](const Sighting &game) {
        // A meeting here is its local day and teams, without the league, since each check below
        // stays within one league.
        return game.day(m_zone).toString(Qt::ISODate) + QLatin1Char(' ') + game.teams();
    };
    for (const QString &name : fixtureNames(QStringLiteral("v1/calendar/range"))) {
        const QString league = name.chopped(5);
        const QList<Sighting> range = calendar(QStringLiteral("/v1/calendar/range/") + league, league);
        // The range's first and last local days bound the team page comparison.
        QDate first, last;
        for (const Sighting &game : range) {
            first = first.isValid() ? std::min(first, game.day(m_zone)) : game.day(m_zone);
            last = last.isValid() ? std::max(last, game.day(m_zone)) : game.day(m_zone);
        }
        for (const QString &file : fixtureNames(QStringLiteral("v1/team/") + league)) {
            const QString team = league + QLatin1Char('/') + file.chopped(5);
            const QJsonObject page = served(QStringLiteral("/v1/team/") + team);
            const QString abbr = at(page, {"team", "abbr"}).toString();
            QSet<QString> ofTeam, inTeamCalendar;
            // ofTeam holds the range games that name the page's abbreviation on either side, and
            // the team calendar must hold exactly these.
            for (const Sighting &game : range) {
                if (game.away == abbr || game.home == abbr)
                    ofTeam.insert(meetingOf(game));
            }
            for (const Sighting &game : calendar(QStringLiteral("/v1/calendar/team/") + team, league))
                inTeamCalendar.insert(meetingOf(game));
            for (const QString &game : ofTeam - inTeamCalendar)
                faults << QStringLiteral("calendar of %1 leaves out its league's %2").arg(team, game);
            for (const QString &game : inTeamCalendar - ofTeam)
                faults << QStringLiteral("calendar of %1 holds %2, which its league's does not").arg(team, game);
            QSet<QString> listed;   // "day teams"
            QDate from, to;
            // Page games outside the range's span are ignored, and from and to become the span of
            // the games kept.
            for (const char *list : {"recent", "live", "upcoming"}) {
                for (const QJsonValue &g : page.value(QLatin1String(list)).toArray()) {
                    const QDate day = instant(at(g, {"date"})).toTimeZone(m_zone).date();
                    if (day < first || day > last)
                        continue;
                    listed.insert(day.toString(Qt::ISODate) + QLatin1Char(' ') + at(g, {"away", "abbr"}).toString() + QLatin1Char('@')
                                  + at(g, {"home", "abbr"}).toString());
                    from = from.isValid() ? std::min(from, day) : day;
                    to = to.isValid() ? std::max(to, day) : day;
                }
            }
            QSet<QString> scheduled;
            // The team's range games within the page's own span must be exactly the page's games.
            for (const Sighting &game : range) {
                if ((game.away == abbr || game.home == abbr) && game.day(m_zone) >= from && game.day(m_zone) <= to)
                    scheduled.insert(meetingOf(game));
            }
            for (const QString &game : scheduled - listed)
                faults << QStringLiteral("team page %1 leaves out its calendar's %2").arg(team, game);
            for (const QString &game : listed - scheduled)
                faults << QStringLiteral("team page %1 lists %2, which its calendar does not").arg(team, game);
        }
    }
    faults.removeDuplicates();
    // Sorted so that a failing list reads in a stable order.
    faults.sort();
    EXPECT_EQ(faults, QStringList());
}
