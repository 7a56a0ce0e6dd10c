#include "BenchMain.h"
#include "FootballFieldView.h"
#include "ThreadedBackend.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

using namespace orvanta;

// The live football field's frames, as a held-open sheet meets them on a
// game day where every poll moves the ball: the frames of one ease of the
// ball to its new spot, and those of a touchdown box popping in. Timed in
// the main thread's CPU time over the whole animation, so that the cost
// of a frame and the number of frames both count.

namespace {

FootballField drive(int yards, const QString &possession)
{
    FootballField f;
    f.awayAbbr = QStringLiteral("BUF");
    f.homeAbbr = QStringLiteral("KC");
    f.awayID = QStringLiteral("2");
    f.homeID = QStringLiteral("12");
    f.situation.possession = possession;
    f.situation.endYardsToEndzone = yards;
    f.situation.distance = 10;
    f.situation.down = 2;
    f.situation.lastPlayText = QStringLiteral("J.Carter pass short right to D.Moss for 12 yards (K.Byrd).");
    return f;
}

// Runs the event loop, sleeping between events, for `ms`.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void runWhileMoving(const FootballFieldView &view)
{
    while (view.isMoving())
        runFor(20);
    // The last frame is painted after the ease stops.
    runFor(30);
}

// Alternates between two spots `a` and `b` yards from the goal.
void easeBetween(benchmark::State &state, int a, int b)
{
    FootballFieldView view(drive(a, QStringLiteral("2")));
    view.resize(640, 300);
    view.show();
    runFor(200);
    bool there = false;
    for (auto _ : state) {
        const double start = threadSeconds();
        there = !there;
        view.setField(drive(there ? b : a, QStringLiteral("2")));
        runWhileMoving(view);
        state.SetIterationTime(threadSeconds() - start);
    }
}

// Midfield: the window keeps its scale and slides.
void BM_FieldBallEaseMidfield(benchmark::State &state)
{
    easeBetween(state, 58, 46);
}
BENCHMARK(BM_FieldBallEaseMidfield)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Toward the goal line: the window narrows as the ball goes.
void BM_FieldBallEaseToTheGoal(benchmark::State &state)
{
    easeBetween(state, 21, 7);
}
BENCHMARK(BM_FieldBallEaseToTheGoal)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_FieldTouchdownPop(benchmark::State &state)
{
    FootballFieldView view(drive(3, QStringLiteral("12")));
    view.resize(640, 300);
    view.show();
    runFor(200);
    int play = 0;
    for (auto _ : state) {
        FootballField scored = drive(3, QStringLiteral("12"));
        scored.situation.lastPlayType = QStringLiteral("Rushing Touchdown");
        scored.situation.lastPlayText = QStringLiteral("B.Okoro %1 yd run").arg(++play % 2 ? 3 : 4);
        scored.situation.lastPlayTeamID = QStringLiteral("12");
        const double start = threadSeconds();
        view.setField(scored);
        runFor(int(TouchdownFlash::popMs) + 50);
        state.SetIterationTime(threadSeconds() - start);
    }
}
BENCHMARK(BM_FieldTouchdownPop)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
