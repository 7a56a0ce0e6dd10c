#include "GolfLeaderboardReader.h"

#include "Json.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace orvanta {

namespace {

constexpr qint64 unplacedKey = 999;

// 2^63 is exactly representable; everything below it fits a qint64.
constexpr double int64Limit = 9223372036854775808.0;

QJsonObject objectOrEmpty(const QJsonValue &value)
{
    return value.isObject() ? value.toObject() : QJsonObject();
}

// A JSON number cut toward zero; absent when it does not fit 64 bits.
std::optional<qint64> truncated(const QJsonValue &value)
{
    if (!value.isDouble())
        return std::nullopt;
    const double cut = std::trunc(value.toDouble());
    if (!std::isfinite(cut) || cut >= int64Limit || cut < -int64Limit)
        return std::nullopt;
    return static_cast<qint64>(cut);
}

// A JSON number that is a whole number.
std::optional<qint64> integer(const QJsonValue &value)
{
    const auto cut = truncated(value);
    if (!cut || static_cast<double>(*cut) != value.toDouble())
        return std::nullopt;
    return cut;
}

QString signedToPar(qint64 n)
{
    if (n == 0)
        return QStringLiteral("E");
    return n > 0 ? QLatin1Char('+') + QString::number(n) : QString::number(n);
}

QString holesText(qint64 n)
{
    return n == 18 ? QStringLiteral("F") : QString::number(n);
}

// The strokes of one hole as shown; empty for a hole not played yet.
QString holeStrokes(const QJsonObject &element)
{
    if (const auto shown = json::string(element.value(QLatin1String("displayValue"))))
        return *shown;
    if (const auto strokes = truncated(element.value(QLatin1String("value"))))
        return QString::number(*strokes);
    return QString();
}

QList<GolfHole> readHoles(const QJsonValue &value)
{
    QList<GolfHole> holes;
    const auto elements = json::objectList(value);
    if (!elements)
        return holes;
    for (qsizetype i = 0; i < elements->size(); ++i) {
        const QJsonObject &element = elements->at(i);
        GolfHole hole;
        hole.hole = json::truncatedInt(element.value(QLatin1String("period"))).value_or(static_cast<int>(i + 1));
        hole.strokes = holeStrokes(element);
        // Holes not played yet carry no strokes; they are not part of the card.
        if (hole.strokes.isEmpty())
            continue;
        const QJsonObject scoreType = objectOrEmpty(element.value(QLatin1String("scoreType")));
        hole.toPar = json::string(scoreType.value(QLatin1String("displayValue"))).value_or(QString());
        hole.id = QUuid::createUuid();
        holes.append(std::move(hole));
    }
    return holes;
}

QList<GolfRoundCard> readRounds(const QJsonValue &value)
{
    QList<GolfRoundCard> rounds;
    const auto elements = json::objectList(value);
    if (!elements)
        return rounds;
    for (const QJsonObject &element : *elements) {
        GolfRoundCard card;
        card.holes = readHoles(element.value(QLatin1String("linescores")));
        if (card.holes.isEmpty())
            continue;
        card.round = json::truncatedInt(element.value(QLatin1String("period"))).value_or(0);
        card.toPar = json::string(element.value(QLatin1String("displayValue"))).value_or(QString());
        if (const auto strokes = truncated(element.value(QLatin1String("value"))))
            card.strokes = QString::number(*strokes);
        card.id = QUuid::createUuid();
        rounds.append(std::move(card));
    }
    return rounds;
}

// Played holes of one round element, or none when it lists no holes.
qsizetype playedHoles(const QJsonObject &round)
{
    const auto holes = json::objectList(round.value(QLatin1String("linescores")));
    if (!holes)
        return 0;
    return std::count_if(holes->begin(), holes->end(), [](const QJsonObject &hole) { return !holeStrokes(hole).isEmpty(); });
}

QString playedText(qsizetype played)
{
    if (played == 0)
        return QStringLiteral("-");
    return played >= 18 ? QStringLiteral("F") : QString::number(played);
}

// Elements that carry holes of their own are rounds: the holes played are
// those of the latest round with any, not the number of rounds. The feed
// lists the current round for every player in it, holes or not, so a
// player still waiting to tee off has played nothing of it; one without
// that round (a missed cut) or a board between rounds keeps the last one.
std::optional<QString> roundsThruText(const QList<QJsonObject> &elements, std::optional<qint64> currentRound)
{
    const bool rounds = std::any_of(elements.begin(), elements.end(), [](const QJsonObject &element) {
        return element.value(QLatin1String("linescores")).isArray();
    });
    if (!rounds)
        return std::nullopt;
    if (currentRound) {
        const auto current = std::find_if(elements.begin(), elements.end(), [&](const QJsonObject &element) {
            return json::truncatedInt64(element.value(QLatin1String("period"))) == *currentRound;
        });
        if (current != elements.end())
            return playedText(playedHoles(*current));
    }
    for (auto round = elements.rbegin(); round != elements.rend(); ++round) {
        if (const qsizetype played = playedHoles(*round))
            return playedText(played);
    }
    return QStringLiteral("-");
}

std::optional<QString> documentPosition(const QJsonObject &competitor)
{
    const QJsonObject position = objectOrEmpty(competitor.value(QLatin1String("position")));
    return json::nonEmptyString(position.value(QLatin1String("displayName")));
}

// The rounds the document lists for a player, when its line scores are
// rounds (a flat list of holes tells nothing about them). A player who
// missed the cut or withdrew has fewer than the field.
std::optional<qsizetype> roundsListed(const QJsonObject &competitor)
{
    const auto elements = json::objectList(competitor.value(QLatin1String("linescores")));
    if (!elements || std::none_of(elements->begin(), elements->end(), [](const QJsonObject &element) {
            return element.value(QLatin1String("linescores")).isArray();
        }))
        return std::nullopt;
    return elements->size();
}

// "E", "-7", "+2" as a number; absent for texts such as "WD" or "-".
std::optional<qint64> toParValue(const QString &score)
{
    if (score == QLatin1String("E"))
        return 0;
    return json::int64Text(score);
}

struct ReadPlayer
{
    GolfPlayer player;
    std::optional<qint64> order;
    bool placed = false;   // the document gave a position
    std::optional<qsizetype> rounds;
};

// Pairs in team events have no athlete; the team names them.
QString playerName(const QJsonObject &competitor, const QJsonObject &athlete)
{
    if (const auto shortName = json::string(athlete.value(QLatin1String("shortName"))))
        return *shortName;
    if (const auto name = json::string(athlete.value(QLatin1String("displayName"))))
        return *name;
    const QJsonObject team = objectOrEmpty(competitor.value(QLatin1String("team")));
    for (const auto key : {QLatin1String("shortDisplayName"), QLatin1String("displayName")}) {
        if (const auto name = json::nonEmptyString(team.value(key)))
            return *name;
    }
    return QStringLiteral("Unknown");
}

ReadPlayer readPlayer(const QJsonObject &competitor, const QString &roundText, std::optional<qint64> currentRound)
{
    GolfPlayer player;
    const QJsonObject athlete = objectOrEmpty(competitor.value(QLatin1String("athlete")));
    // Rows are kept by this id from poll to poll; feeds that leave it off the
    // athlete carry it on the competitor.
    if (const auto id = json::nonEmptyString(athlete.value(QLatin1String("id"))))
        player.id = *id;
    else
        player.id = json::nonEmptyString(competitor.value(QLatin1String("id")))
                        .value_or(QUuid::createUuid().toString(QUuid::WithoutBraces));
    player.name = playerName(competitor, athlete);
    player.score = golfScoreText(competitor);
    player.thru =
        golfThruText(competitor, objectOrEmpty(competitor.value(QLatin1String("status"))), currentRound);
    const std::optional<qint64> order = integer(competitor.value(QLatin1String("order")));
    player.position = golfPositionText(competitor, order.value_or(unplacedKey));
    const QJsonValue flag = athlete.value(QLatin1String("flag"));
    if (flag.isObject())
        player.flagURL = json::string(flag.toObject().value(QLatin1String("href"))).value_or(QString());
    player.round = roundText;
    player.rounds = readRounds(competitor.value(QLatin1String("linescores")));
    return {std::move(player), order, documentPosition(competitor).has_value(), roundsListed(competitor)};
}

// Players without a position among players with one: those next to each
// other in the order with the same score share the first one's place.
void markTies(QList<ReadPlayer> &read)
{
    QList<ReadPlayer *> ordered;
    for (ReadPlayer &entry : read) {
        if (!entry.placed && entry.order)
            ordered.append(&entry);
    }
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const ReadPlayer *a, const ReadPlayer *b) { return *a->order < *b->order; });
    for (qsizetype first = 0; first < ordered.size();) {
        qsizetype end = first + 1;
        while (end < ordered.size() && ordered[end]->player.score == ordered[first]->player.score)
            ++end;
        if (end - first > 1) {
            const QString tied = QLatin1Char('T') + QString::number(*ordered[first]->order);
            for (qsizetype i = first; i < end; ++i)
                ordered[i]->player.position = tied;
        }
        first = end;
    }
}

// Without any position the upstream's order is the standing only between
// rounds; while one is played it lags behind the scores. Rank by score to
// par, players behind the field in rounds last, and let the order only
// break ties. Equal scores share the first place of their group.
void rankByScore(QList<ReadPlayer> &read)
{
    qsizetype field = 0;
    for (const ReadPlayer &entry : read)
        field = std::max(field, entry.rounds.value_or(0));
    struct Ranked
    {
        ReadPlayer *entry;
        bool behind;
        std::optional<qint64> toPar;
    };
    QList<Ranked> ranked;
    ranked.reserve(read.size());
    for (ReadPlayer &entry : read)
        ranked.append({&entry, entry.rounds && *entry.rounds < field, toParValue(entry.player.score)});
    const auto key = [](const Ranked &r) {
        return std::tuple(r.behind, !r.toPar, r.toPar.value_or(0),
                          r.entry->order.value_or(std::numeric_limits<qint64>::max()));
    };
    std::stable_sort(ranked.begin(), ranked.end(), [&](const Ranked &a, const Ranked &b) { return key(a) < key(b); });

    QList<ReadPlayer> sorted;
    sorted.reserve(read.size());
    for (qsizetype first = 0; first < ranked.size();) {
        qsizetype end = first + 1;
        // A score that is no number ("WD") ties with nobody.
        while (end < ranked.size() && ranked[first].toPar && ranked[end].behind == ranked[first].behind
               && ranked[end].toPar == ranked[first].toPar)
            ++end;
        const QString place = (end - first > 1 ? QStringLiteral("T") : QString()) + QString::number(first + 1);
        for (qsizetype i = first; i < end; ++i) {
            ranked[i].entry->player.position = place;
            sorted.append(std::move(*ranked[i].entry));
        }
        first = end;
    }
    read = std::move(sorted);
}

} // namespace

QString golfRoundText(const QJsonObject &competition)
{
    const QJsonObject status = objectOrEmpty(competition.value(QLatin1String("status")));
    if (const auto period = integer(status.value(QLatin1String("period"))))
        return QLatin1Char('R') + QString::number(*period);
    return QString();
}

QString golfScoreText(const QJsonObject &competitor)
{
    const QJsonValue score = competitor.value(QLatin1String("score"));
    if (const auto text = json::nonEmptyString(score))
        return *text;
    if (score.isObject()) {
        const QJsonObject scoreObject = score.toObject();
        if (const auto shown = json::nonEmptyString(scoreObject.value(QLatin1String("displayValue"))))
            return *shown;
        const auto value = json::number(scoreObject.value(QLatin1String("value")));
        // 999 is the feed's stand-in for "no score yet".
        if (value && *value != 999.0) {
            if (*value == 0.0)
                return QStringLiteral("E");
            const double cut = std::clamp(std::trunc(*value), -int64Limit, std::nextafter(int64Limit, 0.0));
            const QString digits = QString::number(static_cast<qint64>(cut));
            return *value > 0 ? QLatin1Char('+') + digits : digits;
        }
    }
    if (const auto statistics = json::objectList(competitor.value(QLatin1String("statistics")))) {
        for (const QJsonObject &statistic : *statistics) {
            const auto name = json::string(statistic.value(QLatin1String("name")));
            const auto shown = json::nonEmptyString(statistic.value(QLatin1String("displayValue")));
            if (!name || !shown)
                continue;
            const QString lower = name->toLower();
            if (lower.contains(QLatin1String("score")) || lower.contains(QLatin1String("par"))
                || lower.contains(QLatin1String("total")))
                return *shown;
        }
    }
    const QJsonValue toPar = competitor.value(QLatin1String("scoreToPar"));
    if (const auto text = json::nonEmptyString(toPar))
        return *text;
    if (const auto n = integer(toPar))
        return signedToPar(*n);
    return QStringLiteral("E");
}

QString golfThruText(const QJsonObject &competitor, const QJsonObject &status, std::optional<qint64> currentRound)
{
    const QJsonValue thru = competitor.value(QLatin1String("thru"));
    if (const auto text = json::nonEmptyString(thru); text && *text != QLatin1String("0"))
        return *text;
    if (const auto n = integer(thru))
        return holesText(*n);

    const QJsonObject type = objectOrEmpty(status.value(QLatin1String("type")));
    for (const auto key : {QLatin1String("shortDetail"), QLatin1String("detail")}) {
        if (const auto text = json::nonEmptyString(type.value(key)); text && *text != QLatin1String("-"))
            return *text;
    }

    const QJsonValue statusThru = status.value(QLatin1String("thru"));
    if (const auto n = integer(statusThru))
        return holesText(*n);
    if (const auto text = json::nonEmptyString(statusThru))
        return *text;
    if (const auto period = integer(status.value(QLatin1String("period"))); period && *period >= 1)
        return holesText(*period);

    if (const auto elements = json::objectList(competitor.value(QLatin1String("linescores")))) {
        if (const auto fromRounds = roundsThruText(*elements, currentRound))
            return *fromRounds;
        if (elements->isEmpty())
            return QStringLiteral("-");
        return elements->size() > 17 ? QStringLiteral("F") : QString::number(elements->size());
    }
    return QStringLiteral("-");
}

QString golfPositionText(const QJsonObject &competitor, qint64 order)
{
    return documentPosition(competitor).value_or(QString::number(order));
}

qint64 golfPositionKey(QStringView position)
{
    QString digits;
    for (const QChar c : position) {
        if (c >= u'0' && c <= u'9')
            digits.append(c);
    }
    if (digits.isEmpty())
        return unplacedKey;
    return json::int64Text(digits).value_or(unplacedKey);
}

GolfLeaderboard parseGolfLeaderboard(const QByteArray &bytes)
{
    const auto root = json::parseObject(bytes);
    if (!root)
        return {QStringLiteral("No active tournament"), {}};
    const auto events = json::objectList(root->value(QLatin1String("events")));
    if (!events || events->isEmpty())
        return {QStringLiteral("No active tournament"), {}};

    const QJsonObject &event = events->first();
    GolfLeaderboard result;
    result.tournamentName = json::string(event.value(QLatin1String("name"))).value_or(QStringLiteral("PGA Tour"));

    const auto competitions = json::objectList(event.value(QLatin1String("competitions")));
    if (!competitions || competitions->isEmpty())
        return result;
    const QJsonObject &competition = competitions->first();
    const auto competitors = json::objectList(competition.value(QLatin1String("competitors")));
    if (!competitors)
        return result;

    const QString roundText = golfRoundText(competition);
    const std::optional<qint64> currentRound =
        integer(objectOrEmpty(competition.value(QLatin1String("status"))).value(QLatin1String("period")));
    QList<ReadPlayer> read;
    read.reserve(competitors->size());
    for (const QJsonObject &competitor : *competitors)
        read.append(readPlayer(competitor, roundText, currentRound));
    const bool placed = std::any_of(read.begin(), read.end(), [](const ReadPlayer &entry) { return entry.placed; });
    if (placed)
        markTies(read);
    else
        rankByScore(read);
    result.players.reserve(read.size());
    for (ReadPlayer &entry : read)
        result.players.append(std::move(entry.player));

    if (placed) {
        std::stable_sort(result.players.begin(), result.players.end(), [](const GolfPlayer &a, const GolfPlayer &b) {
            return golfPositionKey(a.position) < golfPositionKey(b.position);
        });
    }
    return result;
}

} // namespace orvanta
