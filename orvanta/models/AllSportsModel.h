#pragma once

#include "BoardReader.h"
#include "FetchFailure.h"
#include "Finals.h"
#include "Game.h"
#include "InFlight.h"
#include "ScoreWatch.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QByteArray>
#include <QDateTime>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace orvanta {

// The games in progress in every league, the games still to come today
// and the finished ones, from the backend's whole board, fetched at once
// and then every 15 seconds. A game that ends leaves the live list and
// joins the finals in the same publish, both read from the same answer.
class AllSportsModel : public QObject
{
    Q_OBJECT

public:
    struct LiveGame
    {
        QString id;   // "nba-401": league key, "-", game id
        Sport sport;
        Game game;

        friend bool operator==(const LiveGame &, const LiveGame &) = default;
    };

    struct UpcomingEntry
    {
        QString id;   // "nba-up-402"
        Sport sport;
        UpcomingGame game;

        friend bool operator==(const UpcomingEntry &, const UpcomingEntry &) = default;
    };

private:
    Q_PROPERTY(QList<orvanta::AllSportsModel::LiveGame> games READ games NOTIFY gamesChanged)
    Q_PROPERTY(QList<orvanta::AllSportsModel::UpcomingEntry> upcoming READ upcoming NOTIFY upcomingChanged)
    Q_PROPERTY(QList<orvanta::FinalEntry> finals READ finals NOTIFY finalsChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool fetchFailed READ fetchFailed NOTIFY fetchFailedChanged)
    Q_PROPERTY(bool answerUnreadable READ answerUnreadable NOTIFY fetchFailedChanged)
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY lastUpdatedChanged)

public:
    static constexpr std::chrono::milliseconds pollInterval{15000};
    static constexpr std::chrono::milliseconds requestTimeout{10000};

    // Leagues whose scheduled games are listed: all but ncaaw and pga.
    static const QSet<Sport> &upcomingLeagues();
    static bool liveOrder(const LiveGame &a, const LiveGame &b);
    static bool upcomingOrder(const UpcomingEntry &a, const UpcomingEntry &b);

    explicit AllSportsModel(QObject *parent = nullptr);

    // Clears the lists, loads at once and polls every 15 seconds,
    // replacing any earlier poll. Right after prefetch() the load already
    // under way is this start's first load.
    void start();
    // Clears the lists and loads at once, without polling: the first load
    // of a board that is about to be shown, sent while its window is built.
    void prefetch();
    // Polls again without clearing: loads at once and every 15 seconds, and
    // what it holds stays published until an answer replaces it, so a board
    // returned to during an outage keeps its games and their age. Right
    // after prefetch() the load under way is this one's first load.
    void resume();
    // Cancels the poll, and a load owed to it; a load already running
    // still publishes.
    void stop();
    QTimer *timer() { return &m_timer; }

    // What the poll's ticks and a manual refresh call: loads at once, or,
    // while a load is in flight, once that one has ended (one load owed
    // however often it is asked meanwhile). Overlapping polls would share a
    // slow link and all miss their deadline.
    void refresh();
    // One refresh of the lists, started whatever is in flight; failures
    // leave them as they are and are published in fetchFailed.
    QCoro::Task<void> load();
    // What a load does with the board once read: today's lists, ordered,
    // published where they changed (the finals before the live games, so
    // that a game gone from the live list is already among them); the
    // widgets are asked to reload when a live score changed.
    void applyBoards(QMap<Sport, BoardReadResult> boards);

    const QList<LiveGame> &games() const { return m_games; }
    const QList<UpcomingEntry> &upcoming() const { return m_upcoming; }
    // Every league's finished games on the board, by league in the order
    // the board first lists each league's finals, each league's in the
    // board's order.
    const QList<FinalEntry> &finals() const { return m_finals; }
    bool isLoading() const { return m_isLoading; }
    // The newest answer was a failure (no answer, an error status or no
    // board); the lists still hold the last good one.
    bool fetchFailed() const { return m_fetchFailure.failed(); }
    // Why the newest poll failed: no answer, an error status, or an answer
    // that could not be read.
    const FetchFailure &fetchFailure() const { return m_fetchFailure; }
    bool answerUnreadable() const { return m_fetchFailure.isUnreadable(); }
    // When a load last succeeded; invalid before the first since start().
    const QDateTime &lastUpdated() const { return m_lastUpdated; }

signals:
    void gamesChanged();
    void upcomingChanged();
    void finalsChanged();
    void isLoadingChanged();
    void fetchFailedChanged();
    void lastUpdatedChanged();

private:
    bool prefetchedJustNow() const;
    // Counts a load as in flight until the coroutine holding the guard
    // ends, however it ends: a load that never ended would owe the next
    // one for good and stop the poll.
    InFlight startRequest(quint64 request);
    // Every end of a load: the newest ends the loading state, and the last
    // in flight starts the load owed.
    void finishRequest(quint64 request);
    void setGames(QList<LiveGame> value);
    void setUpcoming(QList<UpcomingEntry> value);
    void setFinals(QList<FinalEntry> value);
    void setIsLoading(bool value);
    void setFetchFailure(FetchFailure value);
    void setLastUpdated(QDateTime value);

    QList<LiveGame> m_games;
    QList<UpcomingEntry> m_upcoming;
    QList<FinalEntry> m_finals;
    bool m_isLoading = false;
    FetchFailure m_fetchFailure;
    QDateTime m_lastUpdated;
    ScoreWatch m_scoreWatch;
    QTimer m_timer;
    // Running since prefetch(), until start() or stop().
    QElapsedTimer m_prefetched;

    // The body the lists were read from, and the day they were read on.
    QByteArray m_appliedBody;
    QDate m_appliedDay;

    quint64 m_lastRequest = 0;
    quint64 m_newestApplied = 0;
    int m_inFlight = 0;
    bool m_owed = false;
};

} // namespace orvanta
