#pragma once

#include "FetchFailure.h"
#include "Sport.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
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
// open and shares nothing with the score models. The count is that of the
// leagues that answered, as of the sweep's end, and the leagues that could
// not be counted are named with why; a sweep that counts no league at all
// keeps the count before it, with its age, so an outage is never shown as
// a day without live games.
class LiveCounter : public QObject
{
    Q_OBJECT
    Q_PROPERTY(qint64 liveCount READ liveCount NOTIFY liveCountChanged)

public:
    // A league that could not be counted, and why.
    struct Uncounted
    {
        Sport sport;
        FetchFailure why = {};

        friend bool operator==(const Uncounted &, const Uncounted &) = default;
    };

    static constexpr std::chrono::milliseconds restBetweenSweeps{60000};
    static constexpr std::chrono::milliseconds requestTimeout{60000};

    // Schedules `wake` after `duration`; `wake` must not run once `context`
    // is gone. The default is a single-shot timer.
    using Sleep = std::function<void(std::chrono::milliseconds duration, QObject *context, std::function<void()> wake)>;

    // Starts the first sweep at once.
    explicit LiveCounter(QObject *parent = nullptr);
    // For tests: a sleep that virtual time controls.
    LiveCounter(Sleep sleep, QObject *parent = nullptr);

    // The games in progress in the leagues the last sweep that counted any
    // could count; 0 until one has.
    qint64 liveCount() const { return m_liveCount; }
    // Why the last sweep counted no league at all, named by the worst of
    // its leagues' failures (no answer, then an error status, then an
    // answer that could not be read); none when it counted one.
    const FetchFailure &failure() const { return m_failure; }
    // The leagues the last sweep could not count, in catalogue order.
    const QList<Uncounted> &uncounted() const { return m_uncounted; }
    // The end of the last sweep that counted a league: the age of the
    // count shown. Invalid before the first.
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
    qint64 m_liveCount = 0;
    QList<Uncounted> m_uncounted;
    FetchFailure m_failure;
    QDateTime m_lastUpdated;
};

} // namespace orvanta
