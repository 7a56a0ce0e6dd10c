#include "AllSportsModel.h"
#include "BenchMain.h"
#include "ContentView.h"
#include "MainWindowController.h"
#include "ThreadedBackend.h"

#include <QApplication>
#include <QFile>
#include <QJsonDocument>

#include <QCoroTask>

#include <benchmark/benchmark.h>

using namespace orvanta;

// A whole poll as the main window meets it: the fixture backend answers
// from a thread of its own, and the main thread sends the request, takes
// the answer, reads, compares and publishes it, and paints what changed.
// Timed in the main thread's own CPU time, from the request to the end of
// the paints it caused. The bare parse of the same body stands beside it
// as the reference of the same run.

namespace {

class LayoutCounter : public QObject
{
public:
    int requests = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++requests;
        return false;
    }
};

// The Today board's fixture, the same body at every poll: nothing changed.
QByteArray unchangedBoard(ThreadedBackend &backend)
{
    QFile file(QStringLiteral(ORVANTA_FIXTURE_DIR "/v1/board.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray board = backend.resolvePlaceholders(file.readAll());
    backend.respond(QStringLiteral("/v1/board"), FixtureBackend::Response::json(board));
    return board;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

void runLoad(AllSportsModel &model)
{
    bool done = false;
    auto load = [&]() -> QCoro::Task<> {
        co_await model.load();
        done = true;
    };
    QCoro::Task<> task = load();
    while (!done)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
}

void BM_WholePollUnchanged(benchmark::State &state)
{
    ThreadedBackend backend;
    unchangedBoard(backend);
    ContentView window;
    window.resize(1100, 800);
    window.show();
    AllSportsModel &model = window.controller().allModel();
    // The window's first load and a second, so that the board stands.
    runLoad(model);
    runLoad(model);
    if (model.games().isEmpty()) {
        state.SkipWithError("the board has no live games");
        return;
    }
    model.stop();
    LayoutCounter layouts;
    qApp->installEventFilter(&layouts);
    for (auto _ : state) {
        const double start = threadSeconds();
        runLoad(model);
        state.SetIterationTime(threadSeconds() - start);
    }
    qApp->removeEventFilter(&layouts);
    state.counters["layout_requests"] = benchmark::Counter(layouts.requests, benchmark::Counter::kAvgIterations);
    state.counters["live_games"] = double(model.games().size());
}
BENCHMARK(BM_WholePollUnchanged)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The reference: a bare tree parse of the same bytes, in the same thread.
void BM_BareJsonParseOfTheBoard(benchmark::State &state)
{
    ThreadedBackend backend;
    const QByteArray board = unchangedBoard(backend);
    for (auto _ : state) {
        const double start = threadSeconds();
        benchmark::DoNotOptimize(QJsonDocument::fromJson(board));
        state.SetIterationTime(threadSeconds() - start);
    }
}
BENCHMARK(BM_BareJsonParseOfTheBoard)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
