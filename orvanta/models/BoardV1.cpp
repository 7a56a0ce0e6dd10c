/*
 * Decodes the compact board document into the BoardV1 records and turns one decoded game into the
 * app's Game. Each fromJson reads its keys through JsonDecoder. It uses required for i, l, a, h
 * and s and optional for every other key, and it decodes the nested line and football records by
 * asking the decoder for those types. toGame then splits the two-element lists into separate away
 * and home fields through pairElement, completes addresses through Config, and builds a Situation
 * only when a football block was decoded.
 */
#include "BoardV1.h"

#include "Config.h"

namespace orvanta {

namespace {

// Element `index` of an optional list whose elements may be null.
template<typename T>
std::optional<T> pairElement(const std::optional<QList<std::optional<T>>> &list, qsizetype index)
{
    // A missing list and an index past the end both give absent. So a list holding only [3] gives
    // 3 for index 0 and absent for index 1.
    if (!list || index >= list->size())
        return std::nullopt;
    // at returns the stored optional itself, so a JSON null element also comes back as absent.
    return list->at(index);
}

// The empty address counts as absent.
std::optional<QString> completedAddress(const std::optional<QString> &address)
{
    // An empty address is turned into absent before completeBackendAddress is called, so callers
    // can fall back with value_or.
    if (!address || address->isEmpty())
        return std::nullopt;
    return Config::completeBackendAddress(*address);
}

// Copies the football block field by field. Timeouts come from the to list, with element 0 as away
// and element 1 as home.
Situation footballSituation(const BoardV1Football &fb)
{
    Situation situation;
    situation.downDistanceText = fb.dd;
    situation.possession = fb.p;
    situation.yardLine = fb.yl;
    situation.possessionText = fb.pt;
    // Only a value of exactly 1 marks the red zone; 0, any other number and a missing value all
    // give false.
    situation.isRedZone = fb.rz == 1;
    situation.statusNote = fb.sn;
    situation.awayTimeouts = pairElement(fb.to, 0);
    situation.homeTimeouts = pairElement(fb.to, 1);
    situation.lastPlayText = fb.lp;
    situation.lastPlayType = fb.lt;
    return situation;
}
} // namespace

BoardV1Line BoardV1Line::fromJson(const JsonDecoder &decoder)
{
    BoardV1Line line;
    line.a = decoder.optional<QList<QString>>(QLatin1String("a"));
    line.h = decoder.optional<QList<QString>>(QLatin1String("h"));
    line.hits = decoder.optional<QList<std::optional<qint64>>>(QLatin1String("hits"));
    line.err = decoder.optional<QList<std::optional<qint64>>>(QLatin1String("err"));
    return line;
}

BoardV1Football BoardV1Football::fromJson(const JsonDecoder &decoder)
{
    BoardV1Football fb;
    fb.dd = decoder.optional<QString>(QLatin1String("dd"));
    fb.p = decoder.optional<QString>(QLatin1String("p"));
    fb.yl = decoder.optional<qint64>(QLatin1String("yl"));
    fb.pt = decoder.optional<QString>(QLatin1String("pt"));
    fb.rz = decoder.optional<qint64>(QLatin1String("rz"));
    fb.sn = decoder.optional<QString>(QLatin1String("sn"));
    fb.to = decoder.optional<QList<std::optional<qint64>>>(QLatin1String("to"));
    fb.lp = decoder.optional<QString>(QLatin1String("lp"));
    fb.lt = decoder.optional<QString>(QLatin1String("lt"));
    return fb;
}

BoardV1Game BoardV1Game::fromJson(const JsonDecoder &decoder)
{
    BoardV1Game game;
    game.i = decoder.required<QString>(QLatin1String("i"));
    game.l = decoder.required<QString>(QLatin1String("l"));
    game.a = decoder.required<QString>(QLatin1String("a"));
    game.h = decoder.required<QString>(QLatin1String("h"));
    game.d = decoder.optional<QString>(QLatin1String("d"));
    game.s = decoder.required<QString>(QLatin1String("s"));
    game.aa = decoder.optional<QString>(QLatin1String("aa"));
    game.ha = decoder.optional<QString>(QLatin1String("ha"));
    game.al = decoder.optional<QString>(QLatin1String("al"));
    game.hl = decoder.optional<QString>(QLatin1String("hl"));
    game.day = decoder.optional<QString>(QLatin1String("day"));
    game.n = decoder.optional<QList<QString>>(QLatin1String("n"));
    game.nl = decoder.optional<QString>(QLatin1String("nl"));
    // The elements are optional strings, so a null moneyline on one side still leaves the other
    // side's value readable.
    game.ml = decoder.optional<QList<std::optional<QString>>>(QLatin1String("ml"));
    game.r = decoder.optional<QList<std::optional<qint64>>>(QLatin1String("r"));
    game.sog = decoder.optional<QList<std::optional<qint64>>>(QLatin1String("sog"));
    game.pp = decoder.optional<QString>(QLatin1String("pp"));
    game.wp = decoder.optional<double>(QLatin1String("wp"));
    game.ln = decoder.optional<BoardV1Line>(QLatin1String("ln"));
    game.fb = decoder.optional<BoardV1Football>(QLatin1String("fb"));
    game.awayScore = decoder.optional<QString>(QLatin1String("as"));
    game.homeScore = decoder.optional<QString>(QLatin1String("hs"));
    return game;
}

Game BoardV1Game::toGame() const
{
    Game game;
    game.id = i;
    // Absent abbreviations, scores and detail become empty strings, because these Game fields are
    // filled with plain strings here.
    game.awayAbbr = aa.value_or(QString());
    game.homeAbbr = ha.value_or(QString());
    game.awayScore = awayScore.value_or(QString());
    game.homeScore = homeScore.value_or(QString());
    game.detail = d.value_or(QString());
    // Only the first network is kept. An absent or empty list gives an empty string.
    game.network = n && !n->isEmpty() ? n->first() : QString();
    // The network logo stays optional, while the two team logos below fall back to empty strings.
    game.networkLogoURL = completedAddress(nl);
    if (fb)
        game.situation = footballSituation(*fb);
    game.homeID = h;
    game.awayID = a;
    game.awayLogoURL = completedAddress(al).value_or(QString());
    game.homeLogoURL = completedAddress(hl).value_or(QString());
    // Every pair list is read as [away, home]. For example, sog [21, 30] gives awaySog 21 and
    // homeSog 30, and sog [21] leaves homeSog absent.
    game.awaySog = pairElement(sog, 0);
    game.homeSog = pairElement(sog, 1);
    game.powerPlayTeamId = pp;
    game.awayRank = pairElement(r, 0);
    game.homeRank = pairElement(r, 1);
    game.awayMoneyline = pairElement(ml, 0);
    game.homeMoneyline = pairElement(ml, 1);
    game.homeWinPct = wp;
    // Every game built here gets the same fixed priority.
    game.boardPriority = 500;
    // Without a line block, the line, hits and errors fields keep the defaults Game gives them.
    if (ln) {
        game.awayLine = ln->a.value_or(QList<QString>());
        game.homeLine = ln->h.value_or(QList<QString>());
        game.awayHits = pairElement(ln->hits, 0);
        game.homeHits = pairElement(ln->hits, 1);
        game.awayErrors = pairElement(ln->err, 0);
        game.homeErrors = pairElement(ln->err, 1);
    }
    return game;
}

BoardV1 BoardV1::fromJson(const JsonDecoder &decoder)
{
    BoardV1 board;
    // All three top-level keys are optional, so a board with no g list still decodes and later
    // yields no finals.
    board.live = decoder.optional<qint64>(QLatin1String("live"));
    board.finals = decoder.optional<qint64>(QLatin1String("finals"));
    board.g = decoder.optional<QList<BoardV1Game>>(QLatin1String("g"));
    return board;
}

} // namespace orvanta
