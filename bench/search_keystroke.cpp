#include "BenchMain.h"
#include "SearchIndexStore.h"
#include "SearchView.h"
#include "ThreadedBackend.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

using namespace orvanta;

// A keystroke in the search sheet over an index of 100,000 entries, as the
// user meets it: the sheet is shown, the text changes, and the main
// thread's CPU time is taken from the change until the results it brings
// are painted (the 0.1 s pause before a search costs no CPU).

namespace {

constexpr int kEntries = 100000;

// Players, coaches and crews with names made of common parts, so that short
// queries match tens of thousands of them as real names do.
QByteArray bigIndex()
{
    static const char *first[] = {"James", "John", "Marcus", "Michael", "Chris", "David", "Jordan", "Tyler",
                                  "Brandon", "Justin", "Kevin", "Anthony", "Josh", "Ryan", "Jalen", "Jaylen",
                                  "Andre", "Malik", "Darius", "Isaiah", "Caleb", "Elijah", "Noah", "Luis",
                                  "José", "Zoë", "Björn", "Mateo", "Diego", "Rafael"};
    static const char *start[] = {"Ander", "Bar", "Cal", "Del", "Har", "John", "Jack", "Mar", "Mil", "Rob",
                                  "Rich", "Stan", "Thom", "Wil", "Wash", "Mc", "Fitz", "Oka", "Nguy", "Gar"};
    static const char *end[] = {"son", "ley", "ford", "ton", "er", "ston", "wood", "field", "ins", "ez",
                                "forth", "man", "well", "by", "en", "cia", "ro", "ski", "ard", "o"};
    QJsonArray players;
    QJsonArray coaches;
    QJsonArray crews;
    for (int i = 0; i < kEntries; ++i) {
        const QString name = QString::fromUtf8(first[i % 30]) + QLatin1Char(' ') + QLatin1String(start[(i / 30) % 20])
            + QLatin1String(end[(i / 600) % 20]) + (i % 7 == 0 ? QStringLiteral(" Jr.") : QString());
        const QString league = QLatin1String(i % 3 == 0 ? "nfl" : i % 3 == 1 ? "nba" : "mlb");
        if (i % 50 == 0)
            coaches.append(QJsonObject{{"k", league + ":c" + QString::number(i)}, {"n", name}, {"t", "CHI"}});
        else if (i % 77 == 0)
            crews.append(QJsonObject{{"k", league + ":crew-" + QString::number(i)}, {"n", name + " Crew"}, {"g", 12}});
        else
            players.append(QJsonObject{{"k", league + ":" + QString::number(i)}, {"n", name}, {"t", "CHI"}, {"p", "QB"}});
    }
    return QJsonDocument(QJsonObject{{"built", "2026-12-14T06:00Z"},
                                     {"teams", QJsonArray{QJsonObject{{"k", "nfl:3"}, {"a", "CHI"}, {"n", "Chicago Bears"}}}},
                                     {"players", players},
                                     {"coaches", coaches},
                                     {"crews", crews}})
        .toJson(QJsonDocument::Compact);
}

void BM_SearchKeystroke100k(benchmark::State &state)
{
    ThreadedBackend backend;
    backend.respond(QStringLiteral("/v1/search/index"), FixtureBackend::Response::json(bigIndex()));
    SearchIndexStore::shared().resetForTesting();
    SearchView view;
    view.resize(560, 640);
    view.show();
    if (!QTest::qWaitFor([] { return SearchIndexStore::shared().index().has_value(); }, 30000)) {
        state.SkipWithError("the index did not load");
        return;
    }
    // Typed letter by letter, then cleared.
    const QStringList typed{QStringLiteral("jo"), QStringLiteral("joh"), QStringLiteral("john"),
                            QStringLiteral("johns"), QStringLiteral("ma"), QStringLiteral("mar"),
                            QStringLiteral("mars"), QStringLiteral("an"), QStringLiteral("er")};
    int next = 0;
    for (auto _ : state) {
        const double start = threadSeconds();
        view.setQuery(typed[next++ % typed.size()]);
        // The search runs 0.1 s after the last change; the wait sleeps.
        QTest::qWait(130);
        state.SetIterationTime(threadSeconds() - start);
    }
    state.counters["entries"] = kEntries;
}
BENCHMARK(BM_SearchKeystroke100k)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(45);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
