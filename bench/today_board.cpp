/*
 * Measures how the Today board reacts to a poll. An AllBoardView over an AllSportsModel is shown
 * and handed boards through applyBoards, while an application-wide event filter counts geometry
 * events and score card paints per iteration. board250 builds the 250-item board from the fixture,
 * optionally with some live home scores raised, and parseBoardByLeague reads it before timing, so
 * only the model update and the widget work it triggers fall inside the loop. Each benchmark
 * applies its first board and settles before installing the counter, so the initial layout goes
 * uncounted.
 */
#include "AllBoardView.h"
#include "AllSportsModel.h"
#include "BenchMain.h"
#include "BoardReader.h"
#include "ScoreCard.h"

#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <benchmark/benchmark.h>

using namespace orvanta;

// The Today board shown offscreen and handed the same 250-item board again,
// as an unchanged poll hands it: the target is at most 2 ms and no geometry
// update. Then boards that differ in three live scores: only those cards
// should repaint.

namespace {

// Grows the fixture's list to 250 by cycling through it, suffixing each copy's id with its
// position: with 40 source items, item 45 is item 5 with "-45" appended. The first changedScores
// in-progress items get their home score raised by one. Because the loop order is the same on
// every call, board250(3) differs from board250() only in those scores.
QByteArray board250(int changedScores = 0)
{
    QFile file(QStringLiteral(ORVANTA_FIXTURE_DIR "/v1/board.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QStringLiteral("{{base}}"), QStringLiteral("http://127.0.0.1:1"));
    text.replace(QRegularExpression(QStringLiteral("\\{\\{iso:[^}]*\\}\\}")), QStringLiteral("2026-12-13T18:00Z"));
    text.replace(QRegularExpression(QStringLiteral("\\{\\{day:[^}]*\\}\\}")), QStringLiteral("12/13"));
    QJsonObject root = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonArray source = root.value(QLatin1String("g")).toArray();
    QJsonArray list;
    int changed = 0;
    // An empty list stops the loop at once, so the modulo below never divides by zero.
    for (int i = 0; !source.isEmpty() && list.size() < 250; ++i) {
        QJsonObject item = source.at(i % source.size()).toObject();
        item.insert(QStringLiteral("i"), item.value(QLatin1String("i")).toString() + QLatin1Char('-') + QString::number(i));
        if (changed < changedScores && item.value(QLatin1String("s")).toString() == QLatin1String("in")) {
            item.insert(QStringLiteral("hs"), QString::number(item.value(QLatin1String("hs")).toString().toInt() + 1));
            ++changed;
        }
        list.append(item);
    }
    root.insert(QStringLiteral("g"), list);
    return QJsonDocument(root).toJson(QJsonDocument::Compact);
}

// Counts what a board update costs the widgets: geometry changes of any
// widget, and paints of score cards.
class Counter : public QObject
{
public:
    int geometry = 0;
    int cardPaints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::LayoutRequest:
            ++geometry;
            break;
        case QEvent::Paint:
            if (qobject_cast<ScoreCard *>(watched))
                ++cardPaints;
            break;
        default:
            break;
        }
        // Returning false lets every event reach its target, so counting changes nothing.
        return false;
    }
};

struct ShownBoard
{
    AllSportsModel model;
    // Declared after model, so the model already exists when the view takes its address and is
    // destroyed after the view.
    AllBoardView view{&model, Qt::green, false, FocusGame{}, FocusUpcoming{}};

    ShownBoard()
    {
        view.resize(1100, 4000);
        view.show();
        settle();
    }
    static void settle()
    {
        // Several passes let events posted while earlier ones were handled also run before the
        // caller moves on.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
    }
};

void BM_TodayBoardUnchangedPoll(benchmark::State &state)
{
    const auto boards = parseBoardByLeague(board250());
    ShownBoard shown;
    shown.model.applyBoards(*boards);
    ShownBoard::settle();
    Counter counter;
    qApp->installEventFilter(&counter);
    for (auto _ : state) {
        shown.model.applyBoards(*boards);
        ShownBoard::settle();
    }
    qApp->removeEventFilter(&counter);
    // kAvgIterations divides each total by the iteration count, giving events per applied board.
    state.counters["geometry_updates"] = benchmark::Counter(counter.geometry, benchmark::Counter::kAvgIterations);
    state.counters["card_repaints"] = benchmark::Counter(counter.cardPaints, benchmark::Counter::kAvgIterations);
}

void BM_TodayBoardThreeScoresChanged(benchmark::State &state)
{
    const auto before = parseBoardByLeague(board250());
    const auto after = parseBoardByLeague(board250(3));
    ShownBoard shown;
    shown.model.applyBoards(*before);
    ShownBoard::settle();
    Counter counter;
    qApp->installEventFilter(&counter);
    // Alternating makes each iteration's board differ by three scores from the one applied before
    // it. The first iteration applies after over the before board set up above.
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        shown.model.applyBoards(flip ? *after : *before);
        ShownBoard::settle();
    }
    qApp->removeEventFilter(&counter);
    state.counters["geometry_updates"] = benchmark::Counter(counter.geometry, benchmark::Counter::kAvgIterations);
    state.counters["card_repaints"] = benchmark::Counter(counter.cardPaints, benchmark::Counter::kAvgIterations);
}

} // namespace

BENCHMARK(BM_TodayBoardUnchangedPoll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TodayBoardThreeScoresChanged)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return runBenchmarks(argc, argv);
}
