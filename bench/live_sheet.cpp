// The CPU a live game's detail sheet costs while it is held open, above the
// main window's board alone. Run by scripts/measure-sheet under its own X
// server, against the fixture backend the build points at: the main window
// shows the Today board; then, round after round, the board alone and the
// board with a live game's sheet open are each held for the same time,
// and the process's CPU time over each is compared.
//   bench_live_sheet [rounds (default 4)] [seconds per phase (default 15)]
#include "AllSportsModel.h"
#include "BenchMain.h"
#include "ContentView.h"
#include "FocusTarget.h"
#include "MainWindowController.h"
#include "SevenSegClock.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

using namespace orvanta;

namespace {

double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Share of one core used while the event loop runs for `seconds`.
double heldShare(double seconds)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu0 = cpuSeconds();
    QTest::qWait(int(seconds * 1000));
    return (cpuSeconds() - cpu0) / (double(wall.nsecsElapsed()) / 1e9) * 100;
}

// A live game whose sheet shows the running clock, when there is one.
std::optional<FocusTarget> liveGame(const AllSportsModel &model)
{
    std::optional<FocusTarget> any;
    for (const AllSportsModel::LiveGame &entry : model.games()) {
        const FocusTarget target = FocusTarget::forGame(entry.game, entry.sport);
        if (entry.sport.isFootball() && SevenSegClock::clockText(entry.game.detail))
            return target;
        if (!any)
            any = target;
    }
    return any;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 15;

    ContentView window;
    window.resize(1100, 800);
    window.show();
    MainWindowController &controller = window.controller();
    QTest::qWait(4000);
    const std::optional<FocusTarget> target = liveGame(controller.allModel());
    if (!target) {
        std::fprintf(stderr, "no live game on the board\n");
        return 1;
    }
    std::printf("sheet of %s %s (%s)\n", qPrintable(target->sport.rawValue()), qPrintable(target->id),
                qPrintable(target->liveGame->detail));

    std::vector<double> board;
    std::vector<double> sheet;
    for (int round = 1; round <= rounds; ++round) {
        board.push_back(heldShare(seconds));
        controller.openGame(*target);
        // The sheet's first loads are its opening, not its holding.
        QTest::qWait(3000);
        sheet.push_back(heldShare(seconds));
        controller.closeGame();
        QTest::qWait(1000);
        std::printf("round %d: board alone %.2f %%, with the sheet %.2f %% of a core\n", round, board.back(),
                    sheet.back());
        std::fflush(stdout);
    }
    const double alone = median(board);
    const double held = median(sheet);
    std::printf("live sheet held open: %.2f %% of a core above the board alone (board alone %.2f %%, with the "
                "sheet %.2f %%; medians of %d rounds of %.0f s; target: under 1 %%)\n",
                held - alone, alone, held, rounds, seconds);
    return 0;
}
