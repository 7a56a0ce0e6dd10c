#pragma once

#include <QByteArray>
#include <QObject>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>

namespace orvanta {

class Sport;

// The number of games in progress in all eleven leagues, for the tray item.
// Reads each league's upstream scoreboard one after another, publishes the
// sum once the sweep is over, rests 60 seconds and sweeps again, from
// construction until it is destroyed. It runs whether or not a window is
// open and shares nothing with the score models.
class LiveCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 liveCount READ liveCount NOTIFY liveCountChanged)

public:
    static constexpr std::chrono::milliseconds restBetweenSweeps{60000};
    static constexpr std::chrono::milliseconds requestTimeout{60000};

    // Schedules `wake` after `duration`; `wake` must not run once `context`
    // is gone. The default is a single-shot timer.
    using Sleep = std::function<void(std::chrono::milliseconds duration, QObject *context, std::function<void()> wake)>;

    // Starts the first sweep at once.
    explicit LiveCounter(QObject *parent = nullptr);
    // For tests: a sleep that virtual time controls.
    LiveCounter(Sleep sleep, QObject *parent = nullptr);

    // The sum of the last completed sweep; 0 until one has completed.
    qint64 liveCount() const { return m_liveCount; }

    // The address a league is counted from.
    static QUrl scoreboardUrl(Sport sport);
    // The games in progress in one scoreboard body: the events whose
    // status.type.state is "in". A body that is not an object with an
    // "events" list made only of objects counts 0 as a whole.
    static qint64 countLive(const QByteArray &body);

signals:
    void liveCountChanged(qint64 count);
    // The end of every sweep, the count changed or not: the tray item
    // looks at its panel again then.
    void swept();

private:
    QCoro::Task<void> sweep();

    Sleep m_sleep;
    qint64 m_liveCount = 0;
};

} // namespace orvanta
