/*
 * Builds a BoardReadResult from a board document held as a QJsonDocument tree. parseBoard walks
 * the items of the top-level g array and hands each to addItem. addItem drops items without a
 * readable i id, takes week and preseason for football, and files items by their s state.
 * readCommonFields fills the fields both record kinds share; readGame and readUpcoming add the
 * rest, and readSituation runs only for live games. parseBoardByLeague groups items by their l
 * code, reads each group as its own board, and records where each league's first final item sat in
 * the whole list.
 */
#include "TreeBoardReader.h"

#include <cmath>

#include "Clock.h"
#include "Config.h"
#include "Dates.h"
#include "Json.h"
#include "ScoreboardFields.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace orvanta::tree {

namespace {

using L = QLatin1StringView;

// Strings count only when non-empty. Numbers become text through json::numberToText, and booleans
// become 1 or 0. Null, arrays and objects give nothing, so an empty-string id makes addItem skip
// the item.
std::optional<QString> textOf(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String: {
        QString text = value.toString();
        if (text.isEmpty())
            return std::nullopt;
        return text;
    }
    case QJsonValue::Double:
        return json::numberToText(value.toDouble());
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        return std::nullopt;
    }
}

// 64-bit, cut from the number as a double like the one-pass reader.
std::optional<qint64> intOf(const QJsonValue &value)
{
    // A string is read by json::int64Text as integer text, not converted through a double.
    if (value.isString())
        return json::int64Text(value.toString());
    const auto number = json::number(value, json::Bools::AsNumbers);
    if (!number)
        return std::nullopt;
    // Truncates toward zero, so 2.9 gives 2 and -2.9 gives -2. The bounds are -2^63 inclusive and
    // 2^63 exclusive as doubles, since 2^63 - 1 has no exact double. Infinite, NaN or out-of-range
    // values become missing rather than wrapping.
    const double cut = std::trunc(*number);
    if (!std::isfinite(cut) || cut < -9223372036854775808.0 || cut >= 9223372036854775808.0)
        return std::nullopt;
    return qint64(cut);
}

QString logoOf(const QJsonValue &value, const QString &base)
{
    // Only a non-empty string is completed against the base. Anything else gives an empty address
    // rather than a missing one.
    const auto address = json::nonEmptyString(value);
    return address ? Config::completeBackendAddress(*address, base) : QString();
}

// Unlike logoOf, numbers and booleans pass through textOf and are completed too, and the result
// stays optional.
std::optional<QString> completedTextOf(const QJsonValue &value, const QString &base)
{
    if (const auto text = textOf(value))
        return Config::completeBackendAddress(*text, base);
    return std::nullopt;
}

// Reads one side of a pair such as r, ml or to: index 0 is away and 1 is home.
QJsonValue at(const QJsonValue &list, qsizetype index) { return json::element(list, index); }

// All or nothing: a value that is not an array, or any non-string element, gives an empty list.
QList<QString> textsOf(const QJsonValue &value)
{
    if (!value.isArray())
        return {};
    QList<QString> texts;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            return {};
        texts.append(item.toString());
    }
    return texts;
}

// Reads an entry's name from its n field; used for each side of qb.
std::optional<QString> nestedName(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return textOf(value.toObject().value(L("n")));
}

template<typename Record>
void readCommonFields(Record &record, const QJsonObject &item, const QString &base)
{
    record.awayAbbr = textOf(item.value(L("aa"))).value_or(QStringLiteral("???"));
    record.homeAbbr = textOf(item.value(L("ha"))).value_or(QStringLiteral("???"));
    record.awayID = textOf(item.value(L("a"))).value_or(QString());
    record.homeID = textOf(item.value(L("h"))).value_or(QString());
    record.awayLogoURL = logoOf(item.value(L("al")), base);
    record.homeLogoURL = logoOf(item.value(L("hl")), base);
    const QList<QString> networks = textsOf(item.value(L("n")));
    record.network = networks.isEmpty() ? QString() : networks.first();
    record.networkLogoURL = completedTextOf(item.value(L("nl")), base);
    record.awayRank = intOf(at(item.value(L("r")), 0));
    record.homeRank = intOf(at(item.value(L("r")), 1));
    record.awayMoneyline = textOf(at(item.value(L("ml")), 0));
    record.homeMoneyline = textOf(at(item.value(L("ml")), 1));
    record.boardPriority = intOf(item.value(L("pr"))).value_or(500);
}

Situation readSituation(const QJsonObject &sit, const QJsonObject &fb)
{
    const auto player = [](const QJsonValue &value) -> std::optional<PlayerSitRef> {
        if (auto name = textOf(value))
            return PlayerSitRef{AthleteRef{*name}};
        return std::nullopt;
    };
    Situation s;
    // on is a bit set: 1 for first, 2 for second, 4 for third, so 5 means runners on first and
    // third. Absent means bases empty.
    const qint64 bases = intOf(sit.value(L("on"))).value_or(0);
    s.onFirst = (bases & 1) != 0;
    s.onSecond = (bases & 2) != 0;
    s.onThird = (bases & 4) != 0;
    // Outs default to 0, while balls and strikes stay optional.
    s.outs = intOf(sit.value(L("o"))).value_or(0);
    s.balls = intOf(sit.value(L("b")));
    s.strikes = intOf(sit.value(L("k")));
    s.pitcher = player(sit.value(L("pt")));
    s.batter = player(sit.value(L("bt")));
    s.downDistanceText = textOf(fb.value(L("dd")));
    s.possession = textOf(fb.value(L("p")));
    s.possessionText = textOf(fb.value(L("pt")));
    s.lastPlayText = textOf(fb.value(L("lp")));
    s.lastPlayType = textOf(fb.value(L("lt")));
    s.lastPlayTeamID = textOf(fb.value(L("lteam")));
    s.awayTimeouts = intOf(at(fb.value(L("to")), 0));
    s.homeTimeouts = intOf(at(fb.value(L("to")), 1));
    s.yardLine = intOf(fb.value(L("yl")));
    s.distance = intOf(fb.value(L("ds")));
    s.down = intOf(fb.value(L("dn")));
    // Only exactly 1 marks the red zone; a missing value compares unequal.
    s.isRedZone = intOf(fb.value(L("rz"))) == 1;
    // Built last, from the three texts read above, with missing ones passed as empty text.
    s.statusNote = specialPlayBanner(s.downDistanceText.value_or(QString()), s.lastPlayType.value_or(QString()),
                                     s.lastPlayText.value_or(QString()));
    return s;
}

Game readGame(const QJsonObject &item, const QString &id, bool final, const QString &base)
{
    Game game;
    game.id = id;
    readCommonFields(game, item, base);
    const QJsonValue sit = item.value(L("sit"));
    const QJsonValue fb = item.value(L("fb"));
    // Finals never get a situation. A live game gets one when sit or fb is an object; the other is
    // read as an empty object, so its fields take their defaults.
    if (!final && (sit.isObject() || fb.isObject()))
        game.situation = readSituation(sit.toObject(), fb.toObject());
    const QJsonValue line = item.value(L("ln"));
    if (line.isObject()) {
        const QJsonObject ln = line.toObject();
        game.awayLine = textsOf(ln.value(L("a")));
        game.homeLine = textsOf(ln.value(L("h")));
        game.awayHits = intOf(at(ln.value(L("hits")), 0));
        game.homeHits = intOf(at(ln.value(L("hits")), 1));
        game.awayErrors = intOf(at(ln.value(L("err")), 0));
        game.homeErrors = intOf(at(ln.value(L("err")), 1));
    }
    // Scores default to 0 as text; the other totals and the win percentage stay optional.
    game.awayScore = textOf(item.value(L("as"))).value_or(QStringLiteral("0"));
    game.homeScore = textOf(item.value(L("hs"))).value_or(QStringLiteral("0"));
    game.detail = textOf(item.value(L("d"))).value_or(QString());
    game.awaySog = intOf(at(item.value(L("sog")), 0));
    game.homeSog = intOf(at(item.value(L("sog")), 1));
    game.powerPlayTeamId = textOf(item.value(L("pp")));
    game.homeWinPct = json::number(item.value(L("wp")));
    return game;
}

UpcomingGame readUpcoming(const QJsonObject &item, const QString &id, Sport sport, const QString &base)
{
    UpcomingGame game;
    game.id = id;
    readCommonFields(game, item, base);
    const QJsonValue start = item.value(L("st"));
    // Only a string st is parsed, and the date is kept only if it is valid and later than
    // distantPast. Otherwise scheduledDate is not assigned.
    if (const auto date = start.isString() ? parseTimestamp(start.toString()) : std::nullopt) {
        if (date->isValid() && *date > distantPast())
            game.scheduledDate = *date;
    }
    const QString status = textOf(item.value(L("d"))).value_or(QString());
    game.scheduledTime = scheduledTimeText(sport, game.scheduledDate, status, QString());
    game.awayProbable = textOf(at(item.value(L("prb")), 0));
    game.homeProbable = textOf(at(item.value(L("prb")), 1));
    game.awayQB = nestedName(at(item.value(L("qb")), 0));
    game.homeQB = nestedName(at(item.value(L("qb")), 1));
    game.spread = textOf(item.value(L("sp")));
    game.overUnder = textOf(item.value(L("ou")));
    game.note = textOf(item.value(L("nm")));
    game.neutral = intOf(item.value(L("nt"))) == 1;
    // TBD is matched after trimming, on the same status text passed to scheduledTimeText.
    game.timeTBD = status.trimmed() == L("TBD");
    return game;
}

void addItem(BoardReadResult &result, const QJsonObject &item, Sport sport, const QString &base)
{
    // Id-less items are dropped first, so they affect neither the week nor preseason.
    const auto id = textOf(item.value(L("i")));
    if (!id)
        return;
    if (sport == Sport::nfl || sport == Sport::cfb) {
        // The first item with a readable wk sets the week and later items do not overwrite it. Any
        // item with stp 1 sets preseason, and nothing clears it.
        if (!result.week)
            result.week = intOf(item.value(L("wk")));
        if (intOf(item.value(L("stp"))) == 1)
            result.isPreseason = true;
    }
    const QJsonValue state = item.value(L("s"));
    const QString s = state.isString() ? state.toString() : QString();
    // Items whose state is missing, not a string or unlisted are dropped; delayed and halted count
    // as live.
    if (s == L("pre"))
        result.upcoming.append(readUpcoming(item, *id, sport, base));
    else if (s == L("post"))
        result.finals.append(readGame(item, *id, true, base));
    else if (s == L("in") || s == L("delayed") || s == L("halted"))
        result.games.append(readGame(item, *id, false, base));
}

} // namespace

BoardReadResult parseBoard(const QJsonObject &board, Sport sport)
{
    const auto items = json::objectArray(board.value(L("g")));
    if (!items)
        return {};
    // The base URL is read once and passed to every item.
    const QString base = Config::backendBaseUrl();
    BoardReadResult result;
    for (const QJsonValue &value : *items)
        addItem(result, value.toObject(), sport, base);
    return result;
}

BoardReadResult parseBoard(const QByteArray &bytes, Sport sport)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    // A parse error or a top-level array gives an empty result rather than an error.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    return parseBoard(document.object(), sport);
}

std::optional<QMap<Sport, BoardReadResult>> parseBoardByLeague(const QByteArray &bytes)
{
    // Unlike parseBoard, an unreadable document or a bad g gives nullopt, so a caller can tell an
    // unreadable board from an empty one.
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isObject())
        return std::nullopt;
    const auto items = json::objectArray(document.object().value(L("g")));
    if (!items)
        return std::nullopt;
    QMap<Sport, QJsonArray> byLeague;
    QMap<Sport, qsizetype> firstFinalAt;
    qsizetype position = 0;
    for (const QJsonValue &value : *items) {
        // The position counts every item, including those skipped below, so firstFinalAt indexes
        // the original g list. Items nba pre, nfl post, nba post give nfl 1 and nba 2.
        const qsizetype at = position++;
        const QJsonValue league = value.toObject().value(L("l"));
        if (!league.isString())
            continue;
        const QString code = league.toString();
        // The backend code wc maps to soccer, whose raw value differs. Other codes must be exact
        // raw values, and unknown codes are skipped.
        const auto sport = code == L("wc") ? std::optional<Sport>(Sport::soccer) : Sport::fromRawValue(code);
        if (!sport)
            continue;
        byLeague[*sport].append(value);
        // An item counts as final only if it also has the readable id addItem requires, so an
        // id-less post item cannot set the position.
        const bool final = textOf(value.toObject().value(L("i"))) && value.toObject().value(L("s")) == L("post");
        if (final && !firstFinalAt.contains(*sport))
            firstFinalAt.insert(*sport, at);
    }
    QMap<Sport, BoardReadResult> boards;
    for (auto it = byLeague.cbegin(); it != byLeague.cend(); ++it) {
        // Each league's items are wrapped back into a g object, so per-league reading goes through
        // parseBoard exactly. The QMap keeps leagues ordered by key.
        BoardReadResult board = parseBoard(QJsonObject{{QStringLiteral("g"), it.value()}}, it.key());
        if (firstFinalAt.contains(it.key()))
            board.firstFinalAt = firstFinalAt.value(it.key());
        boards.insert(it.key(), std::move(board));
    }
    return boards;
}

} // namespace orvanta::tree
