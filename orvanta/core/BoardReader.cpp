#include "BoardReader.h"

#include "Clock.h"
#include "Config.h"
#include "Dates.h"
#include "Json.h"
#include "ScoreboardFields.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

namespace orvanta {

namespace {

using L = QLatin1StringView;

// Element k of a list value, converted by `read`; absent past the end.
template<typename Read>
auto elementOf(const QJsonValue &list, qsizetype index, Read read)
{
    return read(json::element(list, index));
}

// A list whose every element is a text; otherwise empty.
QList<QString> textList(const QJsonValue &value)
{
    if (!value.isArray())
        return {};
    const QJsonArray list = value.toArray();
    QList<QString> texts;
    texts.reserve(list.size());
    for (const QJsonValue &item : list) {
        if (!item.isString())
            return {};
        texts.append(item.toString());
    }
    return texts;
}

template<typename Record>
void readCommonFields(Record &record, const QJsonObject &item)
{
    record.awayAbbr = boardString(item.value(L("aa"))).value_or(QStringLiteral("???"));
    record.homeAbbr = boardString(item.value(L("ha"))).value_or(QStringLiteral("???"));
    record.awayID = boardString(item.value(L("a"))).value_or(QString());
    record.homeID = boardString(item.value(L("h"))).value_or(QString());
    record.awayLogoURL = boardLogoURL(item.value(L("al")));
    record.homeLogoURL = boardLogoURL(item.value(L("hl")));
    const QList<QString> networks = textList(item.value(L("n")));
    record.network = networks.isEmpty() ? QString() : networks.first();
    if (const auto logo = boardString(item.value(L("nl"))))
        record.networkLogoURL = Config::completeBackendAddress(*logo);
    const QJsonValue ranks = item.value(L("r"));
    record.awayRank = elementOf(ranks, 0, boardInt);
    record.homeRank = elementOf(ranks, 1, boardInt);
    const QJsonValue moneylines = item.value(L("ml"));
    record.awayMoneyline = elementOf(moneylines, 0, boardString);
    record.homeMoneyline = elementOf(moneylines, 1, boardString);
    record.boardPriority = boardInt(item.value(L("pr"))).value_or(500);
}

Situation readSituation(const QJsonObject &sit, const QJsonObject &fb)
{
    const auto player = [](const QJsonValue &value) -> std::optional<PlayerSitRef> {
        if (auto name = boardString(value))
            return PlayerSitRef{AthleteRef{std::move(*name)}};
        return std::nullopt;
    };

    Situation s;
    const int bases = boardInt(sit.value(L("on"))).value_or(0);
    s.onFirst = (bases & 1) != 0;
    s.onSecond = (bases & 2) != 0;
    s.onThird = (bases & 4) != 0;
    s.outs = boardInt(sit.value(L("o"))).value_or(0);
    s.balls = boardInt(sit.value(L("b")));
    s.strikes = boardInt(sit.value(L("k")));
    s.pitcher = player(sit.value(L("pt")));
    s.batter = player(sit.value(L("bt")));

    s.downDistanceText = boardString(fb.value(L("dd")));
    s.possession = boardString(fb.value(L("p")));
    s.possessionText = boardString(fb.value(L("pt")));
    s.lastPlayText = boardString(fb.value(L("lp")));
    s.lastPlayType = boardString(fb.value(L("lt")));
    s.lastPlayTeamID = boardString(fb.value(L("lteam")));
    const QJsonValue timeouts = fb.value(L("to"));
    s.awayTimeouts = elementOf(timeouts, 0, boardInt);
    s.homeTimeouts = elementOf(timeouts, 1, boardInt);
    s.yardLine = boardInt(fb.value(L("yl")));
    s.distance = boardInt(fb.value(L("ds")));
    s.down = boardInt(fb.value(L("dn")));
    s.isRedZone = boardInt(fb.value(L("rz"))) == 1;
    s.statusNote = specialPlayBanner(s.downDistanceText.value_or(QString()), s.lastPlayType.value_or(QString()),
                                     s.lastPlayText.value_or(QString()));
    return s;
}

Game readGame(const QJsonObject &item, const QString &id, bool final)
{
    Game game;
    game.id = id;
    readCommonFields(game, item);

    if (!final) {
        const QJsonValue sit = item.value(L("sit"));
        const QJsonValue fb = item.value(L("fb"));
        if (sit.isObject() || fb.isObject())
            game.situation = readSituation(sit.toObject(), fb.toObject());
    }

    const QJsonValue lineValue = item.value(L("ln"));
    if (lineValue.isObject()) {
        const QJsonObject line = lineValue.toObject();
        game.awayLine = textList(line.value(L("a")));
        game.homeLine = textList(line.value(L("h")));
        const QJsonValue hits = line.value(L("hits"));
        game.awayHits = elementOf(hits, 0, boardInt);
        game.homeHits = elementOf(hits, 1, boardInt);
        const QJsonValue errors = line.value(L("err"));
        game.awayErrors = elementOf(errors, 0, boardInt);
        game.homeErrors = elementOf(errors, 1, boardInt);
    }

    game.awayScore = boardString(item.value(L("as"))).value_or(QStringLiteral("0"));
    game.homeScore = boardString(item.value(L("hs"))).value_or(QStringLiteral("0"));
    game.detail = boardString(item.value(L("d"))).value_or(QString());
    const QJsonValue shots = item.value(L("sog"));
    game.awaySog = elementOf(shots, 0, boardInt);
    game.homeSog = elementOf(shots, 1, boardInt);
    game.powerPlayTeamId = boardString(item.value(L("pp")));
    game.homeWinPct = json::number(item.value(L("wp")));
    return game;
}

UpcomingGame readUpcoming(const QJsonObject &item, const QString &id, Sport sport)
{
    UpcomingGame game;
    game.id = id;
    readCommonFields(game, item);

    if (const auto start = boardString(item.value(L("st")))) {
        static const QDateTime noDate = distantPast();
        const QDateTime date = parseISODate(*start);
        if (date.isValid() && date > noDate)
            game.scheduledDate = date;
    }
    const QString status = boardString(item.value(L("d"))).value_or(QString());
    game.scheduledTime = scheduledTimeText(sport, game.scheduledDate, status, QString());

    const QJsonValue probables = item.value(L("prb"));
    game.awayProbable = elementOf(probables, 0, boardString);
    game.homeProbable = elementOf(probables, 1, boardString);
    const QJsonValue quarterbacks = item.value(L("qb"));
    game.awayQB = elementOf(quarterbacks, 0, boardNestedName);
    game.homeQB = elementOf(quarterbacks, 1, boardNestedName);

    game.spread = boardString(item.value(L("sp")));
    game.overUnder = boardString(item.value(L("ou")));
    game.note = boardString(item.value(L("nm")));
    game.neutral = boardInt(item.value(L("nt"))) == 1;
    game.timeTBD = status.trimmed() == L("TBD");
    return game;
}

} // namespace

std::optional<QString> boardString(const QJsonValue &value)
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

std::optional<int> boardInt(const QJsonValue &value)
{
    if (value.isString())
        return json::intText(value.toString());
    return json::truncatedInt(value, json::Bools::AsNumbers);
}

QString boardLogoURL(const QJsonValue &value)
{
    const auto address = json::nonEmptyString(value);
    if (!address)
        return {};
    return Config::completeBackendAddress(*address);
}

std::optional<QString> boardNestedName(const QJsonValue &value)
{
    if (!value.isObject())
        return std::nullopt;
    return boardString(value.toObject().value(L("n")));
}

BoardReadResult parseBoard(const QByteArray &bytes, Sport sport)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return {};
    const auto items = json::objectArray(document.object().value(L("g")));
    if (!items)
        return {};

    const bool football = sport == Sport::nfl || sport == Sport::cfb;
    BoardReadResult result;
    result.games.reserve(items->size());
    result.upcoming.reserve(items->size());
    result.finals.reserve(items->size());
    for (const QJsonValue &value : *items) {
        const QJsonObject item = value.toObject();
        const auto id = boardString(item.value(L("i")));
        if (!id)
            continue;
        const QString state = boardString(item.value(L("s"))).value_or(QString());

        if (football) {
            if (!result.week)
                result.week = boardInt(item.value(L("wk")));
            if (boardInt(item.value(L("stp"))) == 1)
                result.isPreseason = true;
        }

        if (state == L("pre"))
            result.upcoming.append(readUpcoming(item, *id, sport));
        else if (state == L("post"))
            result.finals.append(readGame(item, *id, true));
        else if (state == L("in") || state == L("delayed") || state == L("halted"))
            result.games.append(readGame(item, *id, false));
    }
    return result;
}

} // namespace orvanta
