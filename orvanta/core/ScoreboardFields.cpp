/*
 * Reads typed values out of the sub-objects of one scoreboard event: the live situation, win
 * probability, moneylines, spread and total, shots, period line scores, poll rank, probable
 * pitcher and note headline. Each reader treats a missing key or a value of the wrong JSON type as
 * absent and falls back in a fixed order instead of failing. parseSituation combines several of
 * these readers into one Situation. Its statusNote comes from the same banner rule that
 * playCallout then prefers over its own keywords.
 */
#include "ScoreboardFields.h"

#include "Json.h"
#include "TrimText.h"

#include <QJsonArray>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

using L = QLatin1StringView;

using json::objectAt;
using json::textAt;

bool flagAt(const QJsonObject &object, L key)
{
    const QJsonValue value = object.value(key);
    // Only a JSON boolean true counts. The string "true" and the number 1 both read as false.
    return value.isBool() && value.toBool();
}

std::optional<int> wholeAt(const QJsonObject &object, L key)
{
    return json::exactInt(object.value(key));
}

// The first object of a non-empty list of objects.
std::optional<QJsonObject> firstObject(const QJsonValue &value)
{
    const auto list = json::objectArray(value);
    if (!list || list->isEmpty())
        return std::nullopt;
    // Only the first element is read, whatever follows it.
    return list->first().toObject();
}

} // namespace

std::optional<QString> athleteDisplayName(const QJsonObject &object, L key)
{
    return textAt(objectAt(objectAt(object, key), L("athlete")), L("displayName"));
}

std::optional<QString> specialPlayBanner(const QString &downDistanceText, const QString &lastPlayType,
                                         const QString &lastPlayText)
{
    // This follows the same order as Situation::specialPlayKind but gives display text. It also
    // maps a touchdown type to "PAT", tested before safety, because the try comes next.
    if (!downDistanceText.isEmpty())
        return std::nullopt;
    const QString type = lastPlayType.toLower();
    const QString text = lastPlayText.toLower();
    if (type.contains(L("kickoff")) || text.contains(L("kicks off")))
        return QStringLiteral("KICKOFF");
    if (type.contains(L("field goal")) || text.contains(L("field goal")))
        return QStringLiteral("FIELD GOAL");
    if (type.contains(L("touchdown")))
        return QStringLiteral("PAT");
    if (type.contains(L("safety")) || text.contains(L("safety")))
        return QStringLiteral("SAFETY");
    // The kickoff that follows a try.
    if (type.contains(L("extra point")) || type.contains(L("two-point")))
        return QStringLiteral("KICKOFF");
    return std::nullopt;
}

std::optional<QString> parseStatusNote(const QJsonObject &situation)
{
    const QJsonObject lastPlay = objectAt(situation, L("lastPlay"));
    // Missing texts become empty strings. A missing down-and-distance therefore counts as no down
    // in progress, and the banner comes from the play texts alone.
    return specialPlayBanner(textAt(situation, L("downDistanceText")).value_or(QString()),
                             textAt(objectAt(lastPlay, L("type")), L("text")).value_or(QString()),
                             textAt(lastPlay, L("text")).value_or(QString()));
}

std::optional<int> lenientInt(const QJsonValue &value)
{
    // Numbers are cut toward zero, so 3.7 gives 3. Strings go through the strict text parser.
    // Booleans, null, lists and objects are absent.
    if (value.isDouble())
        return json::truncatedInt(value);
    if (value.isString())
        return json::intText(value.toString());
    return std::nullopt;
}

std::optional<QString> parseLastPlayTeamID(const QJsonObject &situation)
{
    const QJsonValue lastPlay = situation.value(L("lastPlay"));
    if (!lastPlay.isObject())
        return std::nullopt;
    const QJsonValue team = lastPlay.toObject().value(L("team"));
    if (!team.isObject())
        return std::nullopt;
    const QJsonObject teamObject = team.toObject();
    const QJsonValue id = teamObject.value(L("id"));
    // The id is tried as text first, then as a number, then as digits taken from the team's
    // reference link.
    if (id.isString())
        return id.toString();
    if (id.isDouble()) {
        const double n = id.toDouble();
        // Only whole numbers below 1e15 are turned into text, so the text is plain digits.
        // Fractional or huge ids fall through to the reference link.
        if (std::trunc(n) == n && std::fabs(n) < 1e15)
            return json::numberToText(n);
    }
    // "https://…/teams/12?lang=en" names the team by its digits.
    if (const auto ref = textAt(teamObject, L("$ref"))) {
        const L marker("/teams/");
        qsizetype from = 0;
        // Each "/teams/" marker is tried in turn, and the first one followed by at least one digit
        // wins. Restarting the search after the marker avoids finding the same occurrence again.
        while ((from = ref->indexOf(marker, from)) >= 0) {
            const qsizetype start = from + marker.size();
            qsizetype end = start;
            while (end < ref->size() && (*ref)[end] >= u'0' && (*ref)[end] <= u'9')
                ++end;
            if (end > start)
                return ref->mid(start, end - start);
            from = start;
        }
    }
    return std::nullopt;
}

std::optional<QString> parsePowerPlayTeam(const std::optional<QJsonObject> &situation)
{
    // The team is reported only while powerPlay is a JSON true, and its id must be text.
    if (!situation || !flagAt(*situation, L("powerPlay")))
        return std::nullopt;
    return textAt(objectAt(*situation, L("team")), L("id"));
}

// One object fills both the baseball fields (bases, count, pitcher, batter) and the football
// fields (down, distance, possession, last play). Whatever the sport lacks stays absent or false.
std::optional<Situation> parseSituation(const std::optional<QJsonObject> &object)
{
    if (!object)
        return std::nullopt;
    const QJsonObject &s = *object;
    const QJsonObject lastPlay = objectAt(s, L("lastPlay"));

    // A player without a display name keeps an unset athlete instead of an empty name.
    const auto player = [&s](L key) {
        PlayerSitRef ref;
        if (auto name = athleteDisplayName(s, key))
            ref.athlete = AthleteRef{std::move(*name)};
        return ref;
    };

    Situation situation;
    situation.onFirst = flagAt(s, L("onFirst"));
    situation.onSecond = flagAt(s, L("onSecond"));
    situation.onThird = flagAt(s, L("onThird"));
    // Outs default to 0, but balls and strikes stay absent, so a missing count can be told apart
    // from a count of zero.
    situation.outs = wholeAt(s, L("outs")).value_or(0);
    situation.balls = wholeAt(s, L("balls"));
    situation.strikes = wholeAt(s, L("strikes"));
    situation.pitcher = player(L("pitcher"));
    situation.batter = player(L("batter"));
    situation.downDistanceText = textAt(s, L("downDistanceText"));
    situation.possession = textAt(s, L("possession"));
    situation.statusNote = parseStatusNote(s);
    situation.awayTimeouts = wholeAt(s, L("awayTimeouts"));
    situation.homeTimeouts = wholeAt(s, L("homeTimeouts"));
    situation.yardLine = lenientInt(s.value(L("yardLine")));
    situation.possessionText = textAt(s, L("possessionText"));
    situation.distance = lenientInt(s.value(L("distance")));
    situation.down = lenientInt(s.value(L("down")));
    situation.isRedZone = flagAt(s, L("isRedZone"));
    situation.lastPlayText = textAt(lastPlay, L("text"));
    situation.lastPlayType = textAt(objectAt(lastPlay, L("type")), L("text"));
    // This end-of-play distance is the value Situation::yardsToEndzone prefers over the possession
    // text.
    situation.endYardsToEndzone = lenientInt(objectAt(lastPlay, L("end")).value(L("yardsToEndzone")));
    situation.lastPlayTeamID = parseLastPlayTeamID(s);
    situation.lastPlayStartYTE = lenientInt(objectAt(lastPlay, L("start")).value(L("yardsToEndzone")));
    situation.lastPlayScoring = flagAt(lastPlay, L("scoringPlay"));
    return situation;
}

std::optional<double> scoreboardHomeWinPct(const QJsonObject &competition)
{
    const QJsonValue situation = competition.value(L("situation"));
    if (!situation.isObject())
        return std::nullopt;
    const QJsonObject s = situation.toObject();
    // The last play's probability is preferred, and the situation-level value is the fallback.
    auto raw = json::number(objectAt(objectAt(s, L("lastPlay")), L("probability")).value(L("homeWinPercentage")));
    if (!raw)
        raw = json::number(s.value(L("homeWinPercentage")));
    if (!raw)
        return std::nullopt;
    double value = *raw;
    // Values above 1 are read as percentages, so 63.5 becomes 0.635. A value of exactly 1.0 stays
    // a fraction. The clamp then keeps the result in 0...1, so 150 gives 1.0 and -0.2 gives 0.
    if (value > 1.0)
        value /= 100.0;
    return std::clamp(value, 0.0, 1.0);
}

std::optional<QString> moneylineOdds(L side, const QJsonObject &moneyline)
{
    const QJsonObject sideObject = objectAt(moneyline, side);
    // Closing odds win over opening odds. A side with neither is absent.
    if (auto close = json::nonEmptyString(objectAt(sideObject, L("close")).value(L("odds"))))
        return close;
    return json::nonEmptyString(objectAt(sideObject, L("open")).value(L("odds")));
}

std::optional<QString> teamOddsMoneyline(L key, const QJsonObject &oddsEntry)
{
    // Zero counts as no line. Positive values get a sign, so 150 gives "+150", while -120 is
    // already signed and stays "-120".
    const auto value = json::truncatedInt(objectAt(oddsEntry, key).value(L("moneyLine")));
    if (!value || *value == 0)
        return std::nullopt;
    return *value > 0 ? QStringLiteral("+") + QString::number(*value) : QString::number(*value);
}

Moneylines parseMoneylines(const QJsonObject &competition)
{
    // Only the first odds entry is read.
    const auto entry = firstObject(competition.value(L("odds")));
    if (!entry)
        return {};
    const QJsonValue moneyline = entry->value(L("moneyline"));
    if (moneyline.isObject()) {
        const QJsonObject lines = moneyline.toObject();
        auto away = moneylineOdds(L("away"), lines);
        auto home = moneylineOdds(L("home"), lines);
        // The team-odds fields are consulted only when the moneyline object gives neither side.
        if (away || home)
            return {std::move(away), std::move(home)};
    }
    return {teamOddsMoneyline(L("awayTeamOdds"), *entry), teamOddsMoneyline(L("homeTeamOdds"), *entry)};
}

std::optional<QString> cleanOddsText(const QString &text)
{
    if (text.isEmpty() || text == L("nil") || text == L("<null>"))
        return std::nullopt;
    return text;
}

namespace {
// How a value reads when written out plainly; lists and objects read as
// nothing rather than as a dump of their contents.
QString plainDescription(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double:
        return json::numberToText(value.toDouble());
    case QJsonValue::Bool:
        // A boolean reads as "1" or "0".
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case QJsonValue::Null:
        // Null becomes "<null>", which cleanOddsText then drops.
        return QStringLiteral("<null>");
    default:
        return {};
    }
}
} // namespace

SpreadAndTotal parseSpreadAndTotal(const QJsonObject &competition)
{
    const auto entry = firstObject(competition.value(L("odds")));
    if (!entry)
        return {};
    // A numeric total such as 47.5 becomes text through plainDescription. Both values are trimmed
    // before empty, "nil" and "<null>" are dropped.
    return {cleanOddsText(trimSpacesAndTabs(plainDescription(entry->value(L("details"))))),
            cleanOddsText(trimSpacesAndTabs(plainDescription(entry->value(L("overUnder")))))};
}

std::optional<int> parseShotsOnGoal(const QJsonObject &competitor)
{
    const auto statistics = json::objectArray(competitor.value(L("statistics")));
    if (!statistics)
        return std::nullopt;
    // A numeric value wins. The display text is parsed only when no number is given.
    const auto valueOf = [](const QJsonObject &entry) -> std::optional<int> {
        if (auto value = json::truncatedInt(entry.value(L("value"))))
            return value;
        if (const auto display = json::nonEmptyString(entry.value(L("displayValue"))))
            return json::intText(*display);
        return std::nullopt;
    };
    // The statistic that counts shots on goal wins wherever it stands: soccer
    // lists "shotAssists" before "shotsOnTarget". Only without it does the
    // first entry about shots count, never assists or percentages.
    const auto nameOf = [](const QJsonValue &item) {
        return textAt(item.toObject(), L("name")).value_or(QString()).toLower();
    };
    for (const QJsonValue &item : *statistics) {
        const QString name = nameOf(item);
        // Names are compared in lowercase. A matching entry with no readable value is skipped, and
        // the search goes on.
        if (name != L("shotsongoal") && name != L("shotsontarget") && name != L("sog"))
            continue;
        if (auto value = valueOf(item.toObject()))
            return value;
    }
    for (const QJsonValue &item : *statistics) {
        const QString name = nameOf(item);
        // For example, with only "totalShots" and "shotPct", the fallback returns totalShots.
        if (!name.contains(L("shot")) || name.contains(L("assist")) || name.contains(L("pct")))
            continue;
        if (auto value = valueOf(item.toObject()))
            return value;
    }
    return std::nullopt;
}

QList<QString> parseLineScores(const QJsonObject &competitor)
{
    const auto scores = json::objectArray(competitor.value(L("linescores")));
    if (!scores)
        return {};
    QList<QString> line;
    line.reserve(scores->size());
    // Each period gets exactly one entry, in order. Display text wins, then the truncated number,
    // and "0" otherwise, so positions stay in step with the periods.
    for (const QJsonValue &item : *scores) {
        const QJsonObject entry = item.toObject();
        if (auto display = textAt(entry, L("displayValue")))
            line.append(*display);
        else if (auto value = json::truncatedInt(entry.value(L("value"))))
            line.append(QString::number(*value));
        else
            line.append(QStringLiteral("0"));
    }
    return line;
}

std::optional<int> competitorInt(const QJsonObject &competitor, L key)
{
    return lenientInt(competitor.value(key));
}

std::optional<int> parseRank(const QJsonObject &competitor)
{
    // Values outside 1...25 count as unranked. For example, curated 0 with rank 7 gives 7.
    const auto inPoll = [](std::optional<int> rank) { return rank && *rank >= 1 && *rank <= 25; };
    const auto curated = wholeAt(objectAt(competitor, L("curatedRank")), L("current"));
    if (inPoll(curated))
        return curated;
    const auto rank = wholeAt(competitor, L("rank"));
    if (inPoll(rank))
        return rank;
    return std::nullopt;
}

std::optional<QString> parseProbable(const QJsonObject &competitor)
{
    const auto entry = firstObject(competitor.value(L("probables")));
    if (!entry)
        return std::nullopt;
    const QJsonObject athlete = objectAt(*entry, L("athlete"));
    // The name sources are tried in order: the athlete's short name, the athlete's display name,
    // then the entry's own display name.
    auto name = textAt(athlete, L("shortName"));
    if (!name)
        name = textAt(athlete, L("displayName"));
    if (!name)
        name = textAt(*entry, L("displayName"));
    if (!name || name->isEmpty())
        return std::nullopt;
    const QStringList pieces = name->split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A name made only of spaces has no pieces and is returned as it stands. Otherwise the last
    // word is kept, so "J. Smith" gives "Smith".
    if (pieces.isEmpty())
        return name;
    return pieces.last();
}

std::optional<QString> parseNoteHeadline(const QJsonObject &competition)
{
    const auto notes = json::objectArray(competition.value(L("notes")));
    if (!notes)
        return std::nullopt;
    for (const QJsonValue &item : *notes) {
        const QString headline = trimSpacesAndTabs(textAt(item.toObject(), L("headline")).value_or(QString()));
        if (headline.isEmpty())
            continue;
        const QString lower = headline.toLower();
        // The test ignores case. For example, "Team A at Team B" is skipped, while "Game 3" is
        // returned.
        if (!lower.contains(L(" vs ")) && !lower.contains(L(" at ")))
            return headline;
    }
    return std::nullopt;
}

} // namespace orvanta
