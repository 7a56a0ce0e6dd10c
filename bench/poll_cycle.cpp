/*
 * Times what one college-football board costs, from bytes to a published model, against a bare
 * JSON parse of the same bytes. busyBoard builds the payload once per benchmark. BM_BareJsonParse
 * is the reference. BM_ReadBoardOnly times parseBoard alone. BM_PollCycle times parseBoard feeding
 * ScoresModel::applyBoard, so the cycle minus the reader leaves the model's share.
 */
#include "BoardReader.h"
#include "ScoresModel.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <benchmark/benchmark.h>

using namespace orvanta;

namespace {

// A busy college-football Saturday on one board: 250 items, games in
// progress with situations and line scores, scheduled games with odds,
// and finals.
QByteArray busyBoard()
{
    // The home index (i*7+3)%20 can never equal the away index i%20, because 6i+3 would have to be
    // a multiple of 20 and it is odd. For i = 0 the game is ALA at MICH; for i = 1 it is UGA at
    // ND.
    static const char *teams[] = {"ALA", "UGA", "OSU", "MICH", "TEX", "LSU", "ORE", "PSU", "CLEM", "FSU",
                                  "ND",  "USC", "OU",  "TENN", "MISS", "AUB", "WIS", "IOWA", "UTAH", "BYU"};
    QJsonArray items;
    for (int i = 0; i < 250; ++i) {
        const QString away = QLatin1String(teams[i % 20]);
        const QString home = QLatin1String(teams[(i * 7 + 3) % 20]);
        // Team ids are built from the same indexes as the abbreviations, so each team keeps one id
        // across all 250 items: ALA as away is always 100, and MICH as home is always 203.
        QJsonObject item{
            {"i", QString::number(401650000 + i)},
            {"l", "cfb"},
            {"wk", 14},
            {"stp", 2},
            {"aa", away},
            {"ha", home},
            {"a", QString::number(100 + i % 20)},
            {"h", QString::number(200 + (i * 7 + 3) % 20)},
            {"al", "/img/i/teamlogos/ncaa/500/" + away.toLower() + ".png"},
            {"hl", "/img/i/teamlogos/ncaa/500/" + home.toLower() + ".png"},
            {"n", QJsonArray{"QBN"}},
            {"nl", "/logos/networks/qbn.png"},
            {"r", QJsonArray{i % 25 + 1, QJsonValue()}},
            {"pr", i % 5},
        };
        if (i < 100) {
            item.insert("s", "in");
            item.insert("d", "3rd 7:42");
            item.insert("as", QString::number(i % 35));
            item.insert("hs", QString::number((i * 3) % 31));
            item.insert("wp", 0.35 + (i % 30) / 100.0);
            item.insert("ln", QJsonObject{{"a", QJsonArray{"7", "3", "0"}}, {"h", QJsonArray{"0", "10", "7"}}});
            // Two of these fields reuse the away team's id by reading it back from the item, which
            // the initializer has already filled.
            item.insert("fb", QJsonObject{{"dd", "3rd & 6 at " + home + " 41"}, {"p", item.value("a")},
                                          {"yl", 41}, {"pt", home + " 41"}, {"rz", 0},
                                          {"to", QJsonArray{2, 3}}, {"lp", "J. Carter pass complete to D. Moss for 12 yds"},
                                          {"lt", "Pass Reception"}, {"ds", 6}, {"dn", 3}, {"lteam", item.value("a")}});
        } else if (i < 200) {
            item.insert("s", "pre");
            item.insert("d", "Sat, December 19th at 7:30 PM EST");
            item.insert("st", "2026-12-20T00:30Z");
            item.insert("ml", QJsonArray{"+150", "-170"});
            item.insert("sp", home + " -3.5");
            item.insert("ou", "47.5");
            item.insert("nm", "Conference Championship");
        } else {
            item.insert("s", "post");
            item.insert("d", "Final");
            item.insert("as", "24");
            item.insert("hs", "27");
            item.insert("ln", QJsonObject{{"a", QJsonArray{"7", "7", "3", "7"}}, {"h", QJsonArray{"3", "14", "0", "10"}}});
        }
        items.append(item);
    }
    // The top-level count of 100 matches the 100 in-progress items built above, and compact output
    // leaves no whitespace in the bytes.
    return QJsonDocument(QJsonObject{{"live", 100}, {"g", items}}).toJson(QJsonDocument::Compact);
}

} // namespace

static void BM_BareJsonParse(benchmark::State &state)
{
    const QByteArray bytes = busyBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_BareJsonParse);

// Everything a poll does once the answer is in: read, fill win
// probabilities, compare fingerprints, publish.
static void BM_PollCycle(benchmark::State &state)
{
    const QByteArray bytes = busyBoard();
    ScoresModel model;
    // One model serves every iteration, so after the first, each applyBoard meets a board
    // identical to the one before it.
    for (auto _ : state)
        model.applyBoard(Sport::cfb, parseBoard(bytes, Sport::cfb), {});
    // The model's result is read once after the loop, so that the applied work counts as used.
    benchmark::DoNotOptimize(model.games().size());
    state.SetBytesProcessed(state.iterations() * bytes.size());
}
BENCHMARK(BM_PollCycle);
// The reader alone, to tell its share of a cycle from the model's.
static void BM_ReadBoardOnly(benchmark::State &state)
{
    const QByteArray bytes = busyBoard();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBoard(bytes, Sport::cfb));
}
BENCHMARK(BM_ReadBoardOnly);
