// How long a later opening of the tray popup takes until its list of live
// games is on screen, against a bare window's first paint of the same size,
// in one process under scripts/measure-popup's X server, against the
// fixture backend the build points at. The popup is opened once and left
// to load; then, pair after pair, it is opened again and a bare window is
// shown, each timed from the call to the end of the paint (its frame
// flushed to the X server) that shows the list or the bare fill.
//   bench_tray_popup [pairs (default 15)]
#include "BenchMain.h"
#include "MenuBarView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace orvanta;

namespace {

class PaintWatch : public QObject
{
public:
    bool painted = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted = true;
        return false;
    }
};

class BareWindow : public QWidget
{
protected:
    void paintEvent(QPaintEvent *) override { QPainter(this).fillRect(rect(), QColor(18, 20, 24)); }
};

// Milliseconds from `open` until a paint of `window` (or of a widget in it)
// has gone through while `ready` holds.
double timeToFrame(const std::function<void()> &open, const std::function<bool()> &ready)
{
    PaintWatch watch;
    qApp->installEventFilter(&watch);
    QElapsedTimer timer;
    timer.start();
    open();
    // A paint is flushed to the server before processEvents returns.
    while (!(watch.painted && ready())) {
        watch.painted = false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (timer.elapsed() > 10000)
            break;
    }
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    qApp->removeEventFilter(&watch);
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int pairs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const QRect anchor(1300, 0, 24, 24);

    MenuBarView popup;
    const auto listShown = [&popup] { return popup.listState() == MenuBarView::ListState::games; };
    const double first = timeToFrame([&] { popup.popUp(anchor); }, listShown);
    QTest::qWait(3000);
    if (!listShown()) {
        std::fprintf(stderr, "the popup shows no live games\n");
        return 1;
    }
    std::printf("first opening: %.1f ms to the list on screen\n", first);
    popup.hide();

    std::vector<double> opens;
    std::vector<double> bares;
    std::vector<double> ratios;
    for (int pair = 1; pair <= pairs; ++pair) {
        QTest::qWait(500);
        const double open = timeToFrame([&] { popup.popUp(anchor); }, listShown);
        QTest::qWait(300);
        popup.hide();
        QTest::qWait(500);
        auto *bare = new BareWindow;
        bare->resize(popup.size());
        const double paint = timeToFrame([&] { bare->show(); }, [] { return true; });
        QTest::qWait(300);
        delete bare;
        opens.push_back(open);
        bares.push_back(paint);
        ratios.push_back(open / paint);
        std::printf("pair %d: popup opened again %.1f ms, bare window first paint %.1f ms, ratio %.2f\n", pair, open,
                    paint, ratios.back());
        std::fflush(stdout);
    }
    std::printf("tray popup opened again: median %.1f ms to its list on screen, bare window first paint %.1f ms, "
                "median ratio %.2f over %d pairs (target: at most 1.5)\n",
                median(opens), median(bares), median(ratios), pairs);
    return 0;
}
