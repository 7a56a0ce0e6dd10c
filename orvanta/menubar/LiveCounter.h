#pragma once

#include "Sport.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QUrl>

#include <QCoroTask>

#include <chrono>
#include <functional>
#include <optional>

namespace orvanta {

// The number of games in progress in all eleven leagues, for the tray item.
// Reads each league's upstream scoreboard one after another, publishes the
// sum once the sweep is over, rests 60 seconds and sweeps again, from
// construction until it is destroyed. It runs whether or not a window is
// open and shares nothing with the score models. A league that cannot be
// counted keeps the count it last had, and the sweep says what failed, so
// an outage is never shown as a day without live games.
class LiveCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 liveCount READ liveCount NOTIFY liveCountChanged)

public:
    // Why the last sweep could not count every league: no answer (or an
    // error status) from one at least, or answers that came but could not
    // be read, and nothing worse.
    enum class Failure { none, offline, unreadable };

    static constexpr std::chrono::milliseconds restBetweenSweeps{60000};
    static constexpr std::chrono::milliseconds requestTimeout{60000};

    // Schedules `wake` after `duration`; `wake` must not run once `context`
    // is gone. The default is a single-shot timer.
    using Sleep = std::function<void(std::chrono::milliseconds duration, QObject *context, std::function<void()> wake)>;

    // Starts the first sweep at once.
    explicit LiveCounter(QObject *parent = nullptr);
    // For tests: a sleep that virtual time controls.
    LiveCounter(Sleep sleep, QObject *parent = nullptr);

    // The sum of each league's last count, as of the last completed sweep;
    // 0 until one has completed. A league never counted adds nothing.
    qint64 liveCount() const { return m_liveCount; }
    // What kept the last completed sweep from counting every league.
    Failure failure() const { return m_failure; }
    // The end of the last sweep that counted every league; invalid before
    // the first.
    QDateTime lastUpdated() const { return m_lastUpdated; }

    // The address a league is counted from.
    static QUrl scoreboardUrl(Sport sport);
    // The games in progress in one scoreboard body: the events whose
    // status.type.state is "in". A body that is not an object with an
    // "events" list made only of objects is no scoreboard: nothing.
    static std::optional<qint64> countLive(const QByteArray &body);

signals:
    void liveCountChanged(qint64 count);
    // The end of every sweep, the count changed or not: the tray item
    // looks at its panel, the failure and the age again then.
    void swept();

private:
    QCoro::Task<void> sweep();

    Sleep m_sleep;
    QHash<Sport, qint64> m_leagueCounts;
    qint64 m_liveCount = 0;
    Failure m_failure = Failure::none;
    QDateTime m_lastUpdated;
};

} // namespace orvanta
