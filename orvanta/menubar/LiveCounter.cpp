#include "LiveCounter.h"

#include "Clock.h"
#include "Config.h"
#include "Json.h"
#include "Network.h"
#include "Sport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace orvanta {

LiveCounter::LiveCounter(QObject *parent)
    : LiveCounter(
          [](std::chrono::milliseconds duration, QObject *context, std::function<void()> wake) {
              QTimer::singleShot(duration, context, std::move(wake));
          },
          parent)
{
}

LiveCounter::LiveCounter(Sleep sleep, QObject *parent)
    : QObject(parent)
    , m_sleep(std::move(sleep))
{
    sweep();
}

QUrl LiveCounter::scoreboardUrl(Sport sport)
{
    return strictUrl(Config::backendAddress(QStringLiteral("/api/up/apis/site/v2/sports/") + sport.upstreamPath()
                                            + QStringLiteral("/scoreboard")));
}

std::optional<qint64> LiveCounter::countLive(const QByteArray &body)
{
    const std::optional<QJsonObject> top = json::parseObject(body);
    if (!top)
        return std::nullopt;
    const std::optional<QList<QJsonObject>> events = json::objectList(top->value(QLatin1String("events")));
    if (!events)
        return std::nullopt;
    qint64 live = 0;
    for (const QJsonObject &event : *events) {
        const std::optional<QJsonObject> status = json::object(event.value(QLatin1String("status")));
        const std::optional<QJsonObject> type = status ? json::object(status->value(QLatin1String("type")))
                                                       : std::nullopt;
        const std::optional<QString> state = type ? json::string(type->value(QLatin1String("state")))
                                                  : std::nullopt;
        if (state == QLatin1String("in"))
            ++live;
    }
    return live;
}

// One league at a time, so the counter never has more than one request
// out; an error page with events still lists them, so it counts. What is
// counted is kept only once the sweep is over, so no partial sum shows.
QCoro::Task<void> LiveCounter::sweep()
{
    QPointer<LiveCounter> self(this);
    qint64 total = 0;
    bool countedAny = false;
    QList<Uncounted> uncounted;
    for (const Sport sport : Sport::allCases()) {
        const HttpResult answer =
            co_await httpGet(scoreboardUrl(sport), {.timeout = requestTimeout, .cachePolicy = CachePolicy::IgnoreLocalCache, .maxBytes = ByteLimit::largeDocument, .saveToCache = false});
        if (!self)
            co_return;
        const std::optional<qint64> live = answer.transportFailed ? std::nullopt : countLive(answer.body);
        if (live) {
            total += *live;
            countedAny = true;
            continue;
        }
        uncounted.append({sport, FetchFailure::of(answer)});
    }
    m_uncounted = std::move(uncounted);
    // Nothing counted: the count shown stays the last one, with its age,
    // named as the main window names the same failure.
    m_failure = FetchFailure();
    if (!countedAny) {
        for (const Uncounted &league : m_uncounted)
            m_failure = FetchFailure::worse(m_failure, league.why);
    }
    if (countedAny) {
        m_lastUpdated = Clock::now();
        if (total != m_liveCount) {
            m_liveCount = total;
            emit liveCountChanged(total);
        }
    }
    emit swept();
    if (!self)
        co_return;
    m_sleep(restBetweenSweeps, this, [self] {
        if (self)
            self->sweep();
    });
}

} // namespace orvanta
