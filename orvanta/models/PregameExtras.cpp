/*
 * Builds the pregame extras of a game from its summary JSON. parsePregame runs a fixed sequence of
 * readers on one PregameExtras: venue and weather, pickcenter odds, the header competition's
 * records, probable pitchers and fallback odds, the team lists, injuries, leaders and the
 * predictor's home win share. readCompetition fills the spread only when readOdds left it empty,
 * so their order matters. Sides are matched by the team ids the caller passes in. fetchPregame
 * fetches the summary, parses it on the background pool, then completes both probable pitchers
 * with season statistics.
 */
#include "PregameExtras.h"

#include "BackgroundPool.h"
#include "GameSummaryRequest.h"
#include "Json.h"
#include "LiveSummary.h"
#include "SummaryValues.h"

#include <QRegularExpression>
#include <QCoroFuture>
#include <QtConcurrent>

#include <algorithm>
#include <array>

namespace orvanta {

namespace {

// Caps: five recent games per team, six injuries scanned per team, four leader categories per
// team.
constexpr qsizetype kFormGames = 5;
constexpr qsizetype kInjuriesPerTeam = 6;
constexpr qsizetype kLeaderCategories = 4;

QString text(const QJsonObject &object, QLatin1StringView key)
{
    return textOf(object.value(key));
}

QJsonObject object(const QJsonObject &parent, QLatin1StringView key)
{
    return objectOf(parent.value(key));
}

QList<QJsonObject> list(const QJsonObject &parent, QLatin1StringView key)
{
    return recordArray(parent.value(key));
}

QString firstNonEmpty(const QString &first, const QString &second)
{
    return first.isEmpty() ? second : first;
}

// An empty string counts as numeric, and "72.5" does not, since '.' is not a number character.
bool allNumeric(const QString &value)
{
    return std::all_of(value.cbegin(), value.cend(), [](QChar c) { return c.isNumber(); });
}

void readVenue(const QJsonObject &root, PregameExtras &extras)
{
    const QJsonObject info = object(root, QLatin1String("gameInfo"));
    // The venue under "gameInfo" wins whenever it is an object; otherwise the root's "venue" is
    // read.
    QJsonObject venue;
    if (const auto own = json::object(info.value(QLatin1String("venue"))))
        venue = *own;
    else
        venue = object(root, QLatin1String("venue"));
    extras.venueName = text(venue, QLatin1String("fullName"));
    if (const auto address = json::object(venue.value(QLatin1String("address")))) {
        const QString city = text(*address, QLatin1String("city"));
        const QString state = text(*address, QLatin1String("state"));
        // "Denver" and "CO" give "Denver, CO"; with only one of them present, that one alone.
        // Without an address the city is left untouched.
        if (!city.isEmpty() && !state.isEmpty())
            extras.venueCity = city + QStringLiteral(", ") + state;
        else
            extras.venueCity = firstNonEmpty(city, state);
    }
    extras.indoor = venue.value(QLatin1String("indoor")).toBool(false);

    const auto weather = json::object(info.value(QLatin1String("weather")));
    if (!weather)
        return;
    // The low temperature stands in only when "temperature" reads empty.
    const QString temp = firstNonEmpty(text(*weather, QLatin1String("temperature")),
                                       text(*weather, QLatin1String("lowTemperature")));
    QString cond = text(*weather, QLatin1String("displayValue"));
    // Some feeds put the bare temperature where the condition belongs.
    if (allNumeric(cond))
        cond.clear();
    if (!temp.isEmpty())
        extras.weatherTemp = temp + u'\u00B0';
    extras.weatherCond = cond;
    QStringList parts;
    // The condition comes first, then the temperature with its degree sign, joined by two spaces,
    // as in "Cloudy  72°". When the condition was cleared, the result is just "72°".
    for (const QString &part : {cond, extras.weatherTemp}) {
        if (!part.isEmpty())
            parts.append(part);
    }
    extras.weather = parts.join(QStringLiteral("  "));
    extras.weatherPrecip = json::truncatedInt(weather->value(QLatin1String("precipitation")));
    // Parsed from the temperature text before the degree sign is added: "72" gives 72.
    extras.weatherTempF = json::intText(temp);
}

void readOdds(const QJsonObject &root, PregameExtras &extras)
{
    // Only the first pickcenter entry is read.
    const QList<QJsonObject> picks = list(root, QLatin1String("pickcenter"));
    if (picks.isEmpty())
        return;
    const QJsonObject &p = picks.first();
    extras.spread = text(p, QLatin1String("details"));
    extras.overUnder = text(p, QLatin1String("overUnder"));
    extras.oddsProvider = text(object(p, QLatin1String("provider")), QLatin1String("name"));
    if (const auto away = json::object(p.value(QLatin1String("awayTeamOdds")))) {
        extras.awayML = oddsText(away->value(QLatin1String("moneyLine")));
        extras.awaySpreadOdds = oddsText(away->value(QLatin1String("spreadOdds")));
    }
    if (const auto home = json::object(p.value(QLatin1String("homeTeamOdds")))) {
        extras.homeML = oddsText(home->value(QLatin1String("moneyLine")));
        extras.homeSpreadOdds = oddsText(home->value(QLatin1String("spreadOdds")));
    }
}

QString recordText(const QJsonObject &record)
{
    return firstNonEmpty(text(record, QLatin1String("displayValue")), text(record, QLatin1String("summary")));
}

// The overall record: the last "total" or "overall" entry, else the first entry.
QString overallRecord(const QJsonObject &competitor)
{
    // "records" is read only when "record" gives no entries.
    QList<QJsonObject> records = list(competitor, QLatin1String("record"));
    if (records.isEmpty())
        records = list(competitor, QLatin1String("records"));
    QString record;
    // No break here, so the last matching entry wins: a total "10-5" followed by an overall "11-5"
    // gives "11-5".
    for (const QJsonObject &r : records) {
        if (text(r, QLatin1String("type")) == QLatin1String("total")
            || text(r, QLatin1String("name")).toLower() == QLatin1String("overall"))
            record = recordText(r);
    }
    if (record.isEmpty() && !records.isEmpty())
        record = recordText(records.first());
    return record;
}

void readCompetition(const QJsonObject &root, const QString &awayID, PregameExtras &extras)
{
    const QList<QJsonObject> comps = list(object(root, QLatin1String("header")), QLatin1String("competitions"));
    if (comps.isEmpty())
        return;
    const QJsonObject &comp = comps.first();
    if (extras.spread.isEmpty()) {
        const QList<QJsonObject> odds = list(comp, QLatin1String("odds"));
        if (!odds.isEmpty()) {
            extras.spread = text(odds.first(), QLatin1String("details"));
            extras.overUnder = text(odds.first(), QLatin1String("overUnder"));
        }
    }
    for (const QJsonObject &c : list(comp, QLatin1String("competitors"))) {
        // The team's id wins over the competitor's own id, which is the reverse of the order used
        // in LiveSummary.
        const QString teamID = firstNonEmpty(text(object(c, QLatin1String("team")), QLatin1String("id")),
                                             text(c, QLatin1String("id")));
        // With no away id, the side comes from "homeAway". Every competitor not judged away,
        // including one that matches neither id, fills the home fields.
        const bool away = awayID.isEmpty() ? text(c, QLatin1String("homeAway")) == QLatin1String("away")
                                           : teamID == awayID;
        const QString record = overallRecord(c);
        const QList<QJsonObject> probables = list(c, QLatin1String("probables"));
        // Only the first listed probable is read.
        const auto probable = probables.isEmpty() ? std::nullopt : parseProbablePitcher(probables.first());
        QString &sideRecord = away ? extras.awayRecord : extras.homeRecord;
        std::optional<ProbablePitcher> &sideProbable = away ? extras.awayProbable : extras.homeProbable;
        // Found values replace earlier ones; empty ones leave what is already there.
        if (!record.isEmpty())
            sideRecord = record;
        if (probable)
            sideProbable = probable;
    }
}

QList<FormGame> formGames(const QJsonObject &team)
{
    QList<FormGame> games;
    for (const QJsonObject &event : list(team, QLatin1String("events"))) {
        if (games.size() == kFormGames)
            break;
        FormGame game;
        // A result such as "w" is upper-cased to "W"; a missing result shows as "-".
        game.result = text(event, QLatin1String("gameResult")).toUpper();
        if (game.result.isEmpty())
            game.result = QStringLiteral("-");
        game.score = text(event, QLatin1String("score"));
        const QString abbr = firstNonEmpty(text(object(event, QLatin1String("opponent")), QLatin1String("abbreviation")),
                                           text(event, QLatin1String("opponent")));
        const QJsonValue atVs = event.value(QLatin1String("atVs"));
        // A text "atVs" wins over "homeAwaySymbol". A marker holding "@" gives "@ ABC", anything
        // else gives "vs ABC", and without an abbreviation `opp` stays empty.
        const QString marker = atVs.isString() ? atVs.toString() : text(event, QLatin1String("homeAwaySymbol"));
        if (!abbr.isEmpty())
            game.opp = (marker.toLower().contains(u'@') ? QStringLiteral("@") : QStringLiteral("vs")) + u' ' + abbr;
        games.append(game);
    }
    return games;
}

// A postseason game by the header's season type (3), or by its first
// competition's season type where the header has none.
bool isPlayoffGame(const QJsonObject &root)
{
    const QJsonObject header = object(root, QLatin1String("header"));
    // Comparing the optional with 3 is false when neither place gives a type.
    auto type = wholeNumber(object(header, QLatin1String("season")).value(QLatin1String("type")));
    if (!type) {
        const QList<QJsonObject> competitions = list(header, QLatin1String("competitions"));
        if (!competitions.isEmpty())
            type = wholeNumber(object(competitions.first(), QLatin1String("season")).value(QLatin1String("type")));
    }
    return type == 3;
}

void readTeamLists(const QJsonObject &root, const QString &awayID, const QString &homeID, PregameExtras &extras)
{
    const QList<QJsonObject> series = list(root, QLatin1String("seasonseries"));
    if (!series.isEmpty()) {
        // The upstream lists the regular season's series first and a playoff
        // series after it: a playoff game shows the playoff one.
        const auto isPlayoff = [](const QJsonObject &entry) {
            const QString type = text(entry, QLatin1String("type")).toLower();
            return type.contains(QLatin1String("playoff")) || type.contains(QLatin1String("post"));
        };
        const bool playoffGame = isPlayoffGame(root);
        // The first entry whose playoff kind matches the game's is chosen, else the first entry. A
        // regular-season game with entries [playoff, regular] shows the regular one.
        const auto chosen = std::find_if(series.cbegin(), series.cend(),
                                         [&](const QJsonObject &entry) { return isPlayoff(entry) == playoffGame; });
        const QJsonObject &entry = chosen != series.cend() ? *chosen : series.first();
        extras.series = firstNonEmpty(text(entry, QLatin1String("summary")), text(entry, QLatin1String("title")));
    }

    // A list without a team id belongs to no side, even when a side's id is
    // unknown too.
    for (const QJsonObject &t : list(root, QLatin1String("lastFiveGames"))) {
        const QString teamID = text(object(t, QLatin1String("team")), QLatin1String("id"));
        if (teamID.isEmpty())
            continue;
        if (teamID == awayID)
            extras.awayForm = formGames(t);
        else if (teamID == homeID)
            extras.homeForm = formGames(t);
    }

    // Only the first record's summary is used; entries without a team id are skipped.
    for (const QJsonObject &e : list(root, QLatin1String("againstTheSpread"))) {
        const QString teamID = text(object(e, QLatin1String("team")), QLatin1String("id"));
        const QList<QJsonObject> records = list(e, QLatin1String("records"));
        const QString summary = records.isEmpty() ? QString() : text(records.first(), QLatin1String("summary"));
        if (teamID.isEmpty())
            continue;
        if (teamID == awayID)
            extras.awayATS = summary;
        else if (teamID == homeID)
            extras.homeATS = summary;
    }
}

void readInjuries(const QJsonObject &root, PregameExtras &extras)
{
    for (const QJsonObject &t : list(root, QLatin1String("injuries"))) {
        const QJsonObject team = object(t, QLatin1String("team"));
        const QString teamAbbr = firstNonEmpty(text(team, QLatin1String("abbreviation")),
                                               text(team, QLatin1String("displayName")));
        const QList<QJsonObject> items = list(t, QLatin1String("injuries"));
        // The cap counts entries scanned, not kept: with eight injuries of which the second has no
        // name, five are kept.
        for (qsizetype i = 0; i < std::min(items.size(), kInjuriesPerTeam); ++i) {
            const QJsonObject athlete = object(items[i], QLatin1String("athlete"));
            InjuryItem item;
            item.name = text(athlete, QLatin1String("displayName"));
            if (item.name.isEmpty())
                continue;
            item.teamAbbr = teamAbbr;
            item.pos = text(object(athlete, QLatin1String("position")), QLatin1String("abbreviation"));
            // "status" text wins; the type's description is used only when it is empty.
            item.status = firstNonEmpty(text(items[i], QLatin1String("status")),
                                        text(object(items[i], QLatin1String("type")), QLatin1String("description")));
            extras.injuries.append(item);
        }
    }
}

QList<LeaderItem> teamLeaders(const QJsonObject &block)
{
    QList<LeaderItem> leaders;
    const QList<QJsonObject> categories = list(block, QLatin1String("leaders"));
    // As with injuries, the cap counts categories scanned. Categories without entries, or with
    // neither name nor value, are dropped, so fewer than four may result.
    for (qsizetype i = 0; i < std::min(categories.size(), kLeaderCategories); ++i) {
        const QJsonObject &k = categories[i];
        const QString category = firstNonEmpty(text(k, QLatin1String("shortDisplayName")),
                                               text(k, QLatin1String("displayName")));
        const QList<QJsonObject> entries = list(k, QLatin1String("leaders"));
        if (entries.isEmpty())
            continue;
        const QJsonObject &leader = entries.first();
        const QJsonObject athlete = object(leader, QLatin1String("athlete"));
        LeaderItem item;
        item.category = category;
        item.name = firstNonEmpty(text(athlete, QLatin1String("shortName")), text(athlete, QLatin1String("displayName")));
        item.value = leaderValue(leader, category);
        if (item.name.isEmpty() && item.value.isEmpty())
            continue;
        item.pos = text(object(athlete, QLatin1String("position")), QLatin1String("abbreviation")).toUpper();
        item.athleteID = text(athlete, QLatin1String("id"));
        const QJsonValue headshot = athlete.value(QLatin1String("headshot"));
        // A headshot is taken either as bare text or from an object's "href".
        item.headshot = headshot.isString() ? headshot.toString()
                                            : text(objectOf(headshot), QLatin1String("href"));
        item.detail = text(leader, QLatin1String("displayValue"));
        leaders.append(item);
    }
    return leaders;
}

void readLeaders(const QJsonObject &root, const QString &awayID, const QString &homeID, PregameExtras &extras)
{
    for (const QJsonObject &b : list(root, QLatin1String("leaders"))) {
        const QString teamID = text(object(b, QLatin1String("team")), QLatin1String("id"));
        if (teamID.isEmpty())
            continue;
        if (teamID == awayID)
            extras.awayLeaders = teamLeaders(b);
        else if (teamID == homeID)
            extras.homeLeaders = teamLeaders(b);
    }
}

QCoro::Task<std::optional<ProbablePitcher>> completedProbable(std::optional<ProbablePitcher> pitcher, Sport sport)
{
    // No pitcher means no season-statistics request.
    if (!pitcher)
        co_return std::nullopt;
    co_return co_await withSeasonStats(*pitcher, sport);
}

} // namespace

PregameExtras parsePregame(const QJsonObject &summary, const QString &awayID, const QString &homeID)
{
    PregameExtras extras;
    readVenue(summary, extras);
    readOdds(summary, extras);
    readCompetition(summary, awayID, extras);
    readTeamLists(summary, awayID, homeID, extras);
    readInjuries(summary, extras);
    readLeaders(summary, awayID, homeID, extras);
    extras.predictorHomePct = parseHomeWinPct(summary);
    return extras;
}

QString leaderValue(const QJsonObject &leader, const QString &category)
{
    // A plain display value with no ':' or ',' is the figure itself.
    const QString dv = trimBlanks(text(leader, QLatin1String("displayValue")));
    if (!dv.isEmpty()) {
        if (!dv.contains(u':') && !dv.contains(u','))
            return dv;
        // "PTS: 25, REB: 10": the figure under the category's name.
        const QString key = category.toLower();
        const QStringList parts = splitTrimmed(dv, u',');
        for (const QString &part : parts) {
            const QStringList pieces = splitTrimmed(part, u':');
            if (pieces.size() != 2 || key.isEmpty() || pieces[0].isEmpty())
                continue;
            const QString name = pieces[0].toLower();
            // Names match by containment either way, ignoring case: category "PTS" against "PTS:
            // 25, REB: 10" gives "25". With no match, the last pair's figure ("10") is returned
            // below.
            if (key.contains(name) || name.contains(key))
                return pieces[1];
        }
        if (!parts.isEmpty()) {
            const QStringList pieces = splitTrimmed(parts.last(), u':');
            if (pieces.size() == 2)
                return pieces[1];
        }
    }
    QString value = text(leader, QLatin1String("value"));
    // "25.0" becomes "25".
    if (value.endsWith(QLatin1String(".0")))
        value.chop(2);
    if (value.isEmpty()) {
        // The upstream's football leaders carry only a line such as
        // "14/25, 151 YDS, 3 TD" or "15 CAR, 55 YDS": their figure is the yards.
        static const QRegularExpression yards(QStringLiteral(R"((?:^|[\s,])(-?\d[\d,]*) YDS\b)"),
                                              QRegularExpression::CaseInsensitiveOption);
        // Reached only when the display value gave no figure and "value" is empty. For "15 CAR, 55
        // YDS" no part splits into two pieces on ':', so this gives "55"; "1,204 YDS" keeps its
        // comma.
        const QRegularExpressionMatch match = yards.match(dv);
        if (match.hasMatch())
            return match.captured(1);
    }
    return value;
}

bool PregameExtras::isEmpty() const
{
    // Venue city, indoor flag, weather, odds provider, the home money line, both spread odds, both
    // against-the-spread texts and the predictor share do not count here.
    return venueName.isEmpty() && spread.isEmpty() && overUnder.isEmpty() && awayML.isEmpty() && !awayProbable
        && !homeProbable && awayForm.isEmpty() && homeForm.isEmpty() && injuries.isEmpty() && awayLeaders.isEmpty()
        && homeLeaders.isEmpty() && series.isEmpty() && awayRecord.isEmpty() && homeRecord.isEmpty();
}

std::optional<QString> PregameExtras::precipitationLabel() const
{
    // A label appears only without condition text and at 30% or more: 40% at 30°F gives "40%
    // SNOW", and at an unknown temperature "40% RAIN".
    if (!weatherCond.isEmpty() || !weatherPrecip || *weatherPrecip < 30)
        return std::nullopt;
    const bool snow = weatherTempF && *weatherTempF < 36;
    return QString::number(*weatherPrecip) + QStringLiteral("% ") + (snow ? QStringLiteral("SNOW") : QStringLiteral("RAIN"));
}

std::optional<QString> PregameExtras::weatherSymbol() const
{
    struct Row
    {
        std::initializer_list<const char *> keywords;
        const char *symbol;
    };
    static const std::array<Row, 8> rows{{
        {{"thunder", "storm"}, "cloud.bolt.rain.fill"},
        {{"snow", "flurr", "sleet"}, "cloud.snow.fill"},
        {{"rain", "shower", "drizzle"}, "cloud.rain.fill"},
        {{"fog", "haze", "mist"}, "cloud.fog.fill"},
        {{"wind", "blustery"}, "wind"},
        {{"partly", "mostly cloudy"}, "cloud.sun.fill"},
        {{"cloud", "overcast"}, "cloud.fill"},
        {{"clear", "sun", "fair"}, "sun.max.fill"},
    }};
    const QString c = weatherCond.toLower();
    if (!c.isEmpty()) {
        // Rows are tried in order and the first keyword found wins, so "Partly cloudy" takes the
        // "partly" row before the plain "cloud" row.
        for (const Row &row : rows) {
            for (const char *keyword : row.keywords) {
                if (c.contains(QLatin1String(keyword)))
                    return QString::fromLatin1(row.symbol);
            }
        }
        // Condition text that matches no keyword gives no symbol; precipitation is then not
        // consulted.
        return std::nullopt;
    }
    if (!weatherPrecip)
        return std::nullopt;
    // Without condition text, precipitation picks the symbol: below 30 sun, below 60 sun behind
    // cloud, else snow under 36°F and rain otherwise, including at an unknown temperature.
    if (*weatherPrecip < 30)
        return QStringLiteral("sun.max.fill");
    if (*weatherPrecip < 60)
        return QStringLiteral("cloud.sun.fill");
    const bool cold = weatherTempF && *weatherTempF < 36;
    return cold ? QStringLiteral("cloud.snow.fill") : QStringLiteral("cloud.rain.fill");
}

QCoro::Task<PregameExtras> completeProbables(PregameExtras extras, Sport sport)
{
    // Both season-statistics requests are in flight before either is awaited.
    auto away = completedProbable(extras.awayProbable, sport);
    auto home = completedProbable(extras.homeProbable, sport);
    extras.awayProbable = co_await std::move(away);
    extras.homeProbable = co_await std::move(home);
    co_return extras;
}

QCoro::Task<PregameExtras> fetchPregame(Sport sport, QString eventId, QString awayID, QString homeID)
{
    const HttpResult answer = co_await fetchGameSummaryAnswer(sport, eventId);
    // The ids are captured by value for the pool thread. An unreadable summary gives default
    // extras, and the probables are then not completed.
    QFuture<std::optional<PregameExtras>> reading = QtConcurrent::run(&backgroundPool(), [answer, awayID, homeID] {
        const auto summary = summaryObject(answer);
        return summary ? std::optional(parsePregame(*summary, awayID, homeID)) : std::nullopt;
    });
    std::optional<PregameExtras> extras = co_await reading;
    if (!extras)
        co_return PregameExtras();
    co_return co_await completeProbables(std::move(*extras), sport);
}

} // namespace orvanta
