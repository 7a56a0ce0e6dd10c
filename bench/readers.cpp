#include "BoardReader.h"
#include "ScoreboardReader.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

using namespace orvanta;

// Each reader runs beside a bare QJsonDocument parse of the same bytes, and
// is measured as the ratio of the two. The board readers should stay at or
// below 0.4 of the bare parse.

namespace {

QByteArray fixture(const char *relative)
{
    QFile file(QStringLiteral(ORVANTA_FIXTURE_DIR "/") + QLatin1String(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("{{base}}"), QStringLiteral("http://127.0.0.1:8765"));
    text.replace(QRegularExpression(QStringLiteral("\\{\\{iso:[^}]*\\}\\}")), QStringLiteral("2026-12-13T18:00Z"));
    text.replace(QRegularExpression(QStringLiteral("\\{\\{day:[^}]*\\}\\}")), QStringLiteral("12/13"));
    return text.toUtf8();
}

// Repeats the entries of a list under `key` until it holds `count`, each
// copy with its own id.
QByteArray grown(const QByteArray &bytes, QLatin1StringView key, QLatin1StringView idKey, int count)
{
    QJsonObject root = QJsonDocument::fromJson(bytes).object();
    const QJsonArray source = root.value(key).toArray();
    QJsonArray list;
    for (int i = 0; !source.isEmpty() && list.size() < count; ++i) {
        QJsonObject entry = source.at(i % source.size()).toObject();
        entry.insert(idKey, entry.value(idKey).toString() + QLatin1Char('-') + QString::number(i));
        list.append(entry);
    }
    root.insert(key, list);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

const QByteArray &board250()
{
    static const QByteArray bytes = grown(fixture("v1/board.json"), QLatin1StringView("g"), QLatin1StringView("i"), 250);
    return bytes;
}

const QByteArray &scoreboard100()
{
    static const QByteArray bytes = grown(fixture("api/up/apis/site/v2/sports/football/nfl/scoreboard.json"),
                                          QLatin1StringView("events"), QLatin1StringView("id"), 100);
    return bytes;
}

void BM_ParseBoard250(benchmark::State &state)
{
    const QByteArray &bytes = board250();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBoard(bytes, Sport::nfl));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BareJson_Board250(benchmark::State &state)
{
    const QByteArray &bytes = board250();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_ParseLiveScoreboard100(benchmark::State &state)
{
    const QByteArray &bytes = scoreboard100();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseLiveScoreboard(bytes, Sport::nfl));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void BM_BareJson_Scoreboard100(benchmark::State &state)
{
    const QByteArray &bytes = scoreboard100();
    for (auto _ : state)
        benchmark::DoNotOptimize(QJsonDocument::fromJson(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The whole board read into one board per league, as the Today tab reads
// it; beside BM_BareJson_Board250.
void BM_ParseBoardByLeague250(benchmark::State &state)
{
    const QByteArray &bytes = board250();
    for (auto _ : state)
        benchmark::DoNotOptimize(parseBoardByLeague(bytes));
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(BM_ParseBoard250);
BENCHMARK(BM_BareJson_Board250);
BENCHMARK(BM_ParseLiveScoreboard100);
BENCHMARK(BM_BareJson_Scoreboard100);
BENCHMARK(BM_ParseBoardByLeague250);
