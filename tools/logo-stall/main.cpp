// The application's main window as it starts, with a heartbeat on its event
// loop: once the first board is on screen it waits a moment, opens the NFL
// tab and keeps watching. It prints the longest gap between two beats (the
// longest time the window could not answer) before and after the switch:
//   "longest stall today <ms>" and "longest stall nfl <ms>".
//   logo-stall [seconds to watch each board (default 8)]
#include "AppTab.h"
#include "ContentView.h"
#include "DarkTheme.h"
#include "MainWindowController.h"
#include "MainWindowHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <cstdio>

namespace {

class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(kBeat);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longest = std::max(m_longest, m_clock.restart());
        });
    }

    void start()
    {
        m_longest = 0;
        m_clock.start();
        m_timer.start();
    }
    // The longest gap beyond the beat itself.
    qint64 longestStall() const { return std::max<qint64>(0, m_longest - kBeat); }

private:
    static constexpr int kBeat = 5;
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longest = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Orvanta"));
    QApplication::setApplicationName(QStringLiteral("Orvanta"));
    orvanta::DarkTheme::apply(app);
    const int watchMs = (argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 8) * 1000;

    Heartbeat heartbeat;
    orvanta::MainWindowHost host;
    QObject::connect(&host, &orvanta::MainWindowHost::windowSettled, &app, [&] {
        heartbeat.start();
        QTimer::singleShot(watchMs, &app, [&] {
            std::printf("longest stall today %lld\n", static_cast<long long>(heartbeat.longestStall()));
            heartbeat.start();
            if (orvanta::ContentView *window = host.window())
                window->controller().selectTab(orvanta::AppTab::sport(orvanta::Sport::nfl));
            QTimer::singleShot(watchMs, &app, [&] {
                std::printf("longest stall nfl %lld\n", static_cast<long long>(heartbeat.longestStall()));
                std::fflush(stdout);
                app.quit();
            });
        });
    }, Qt::SingleShotConnection);
    host.open();
    return app.exec();
}
