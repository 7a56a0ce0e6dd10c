#pragma once

#include "BoardReader.h"
#include "FetchFailure.h"
#include "Game.h"
#include "GolfPlayer.h"
#include "InFlight.h"
#include "ScoreWatch.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <QCoroTask>

#include <chrono>
#include <optional>

namespace orvanta {

// The scores of one league, fetched at once and then every 15 seconds:
// live games, upcoming games, finals, the football week, the golf
// leaderboard and, late in the New York evening, tomorrow's games.
class ScoresModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QList<orvanta::Game> games READ games NOTIFY gamesChanged)
    Q_PROPERTY(QList<orvanta::UpcomingGame> upcomingGames READ upcomingGames NOTIFY upcomingGamesChanged)
    Q_PROPERTY(QList<orvanta::UpcomingGame> upcomingTomorrow READ upcomingTomorrow NOTIFY upcomingTomorrowChanged)
    Q_PROPERTY(QList<orvanta::Game> boardFinals READ boardFinals NOTIFY boardFinalsChanged)
    Q_PROPERTY(std::optional<int> weekNumber READ weekNumber NOTIFY weekNumberChanged)
    Q_PROPERTY(bool isPreseason READ isPreseason NOTIFY isPreseasonChanged)
    Q_PROPERTY(QList<orvanta::GolfPlayer> golfPlayers READ golfPlayers NOTIFY golfPlayersChanged)
    Q_PROPERTY(QString tournamentName READ tournamentName NOTIFY tournamentNameChanged)
    Q_PROPERTY(bool isLoading READ isLoading NOTIFY isLoadingChanged)
    Q_PROPERTY(bool fetchFailed READ fetchFailed NOTIFY fetchFailedChanged)
    Q_PROPERTY(bool answerUnreadable READ answerUnreadable NOTIFY fetchFailedChanged)
    Q_PROPERTY(QDateTime lastUpdated READ lastUpdated NOTIFY lastUpdatedChanged)

public:
    static constexpr std::chrono::milliseconds pollInterval{15000};
    static constexpr std::chrono::milliseconds requestTimeout{8000};

    // Leagues whose board's scheduled games are shown.
    static const QSet<Sport> &upcomingLeagues();
    // Leagues that get tomorrow's games in the evening.
    static const QSet<Sport> &tomorrowSlateLeagues();

    explicit ScoresModel(QObject *parent = nullptr);

    // Clears what the board shows, fetches at once and polls the league
    // every 15 seconds, replacing any earlier poll.
    void start(Sport sport);
    // Polls `sport` again without clearing what it last published for that
    // league: fetches at once and every 15 seconds. A league left for
    // another is kept as it stood (its games, failure and age), so a board
    // returned to during an outage still shows them; a league never shown
    // starts afresh.
    void resume(Sport sport);
    // Cancels the poll, and a fetch owed to it; a fetch already running
    // still publishes.
    void stop();
    // The poll timer, for owners and tests.
    QTimer *timer() { return &m_timer; }

    // What the poll's ticks and a manual refresh call: fetches the selected
    // league at once, or, while a fetch of it is in flight, once that one
    // has ended (one fetch owed however often it is asked meanwhile).
    // Overlapping polls would share a slow link and all miss their
    // deadline. Another league's fetch still running is no reason to wait:
    // its answer is dropped.
    void refresh();
    // One refresh of the league, started whatever is in flight; failures
    // end in the model's state.
    QCoro::Task<void> fetch(Sport sport);

    // Fills missing win probabilities from, and stores present ones into,
    // the memory of this league's games.
    QList<Game> applyWinPctCache(QList<Game> games);
    // What a fetch does once its answer and tomorrow's games are in:
    // remember win probabilities, compare fingerprints, publish (the
    // finals before the live games).
    void applyBoard(Sport sport, BoardReadResult board, QList<UpcomingGame> tomorrow);

    const QList<Game> &games() const { return m_games; }
    const QList<UpcomingGame> &upcomingGames() const { return m_upcomingGames; }
    const QList<UpcomingGame> &upcomingTomorrow() const { return m_upcomingTomorrow; }
    const QList<Game> &boardFinals() const { return m_boardFinals; }
    std::optional<int> weekNumber() const { return m_weekNumber; }
    bool isPreseason() const { return m_isPreseason; }
    const QList<GolfPlayer> &golfPlayers() const { return m_golfPlayers; }
    const QString &tournamentName() const { return m_tournamentName; }
    bool isLoading() const { return m_isLoading; }
    bool fetchFailed() const { return m_fetchFailure.failed(); }
    // Why the newest poll failed: no answer, an error status, or an answer
    // that could not be read.
    const FetchFailure &fetchFailure() const { return m_fetchFailure; }
    bool answerUnreadable() const { return m_fetchFailure.isUnreadable(); }
    // When a poll last succeeded; invalid before the first since start().
    const QDateTime &lastUpdated() const { return m_lastUpdated; }
    const QString &scoreFingerprint() const { return m_scoreWatch.fingerprint(); }
    const QHash<QString, double> &winPctCache() const { return m_winPctCache; }

signals:
    void gamesChanged();
    void upcomingGamesChanged();
    void upcomingTomorrowChanged();
    void boardFinalsChanged();
    void weekNumberChanged();
    void isPreseasonChanged();
    void golfPlayersChanged();
    void tournamentNameChanged();
    void isLoadingChanged();
    void fetchFailedChanged();
    void lastUpdatedChanged();

private:
    // What the model published for one league, kept while another is shown.
    struct Kept
    {
        QList<Game> games;
        QList<UpcomingGame> upcomingGames;
        QList<UpcomingGame> upcomingTomorrow;
        QList<Game> boardFinals;
        std::optional<int> weekNumber;
        bool isPreseason = false;
        QList<GolfPlayer> golfPlayers;
        QString tournamentName;
        FetchFailure fetchFailure = {};
        QDateTime lastUpdated;
        QHash<QString, double> winPctCache;
        QByteArray appliedBody;
    };

    // Keeps what the selected league shows, when it has shown an answer.
    void keepSelected();
    // Publishes `kept`, or the empty state when there is none.
    void publish(Kept kept);
    // Fetches the selected league now (or once its fetch in flight ends)
    // and every 15 seconds.
    void poll();
    bool isCurrent(Sport sport, quint64 request) const;
    // Counts a fetch as in flight until the coroutine holding the guard
    // ends, however it ends: a fetch that never ended would owe the next
    // one for good and stop the poll.
    InFlight startRequest(Sport sport, quint64 request);
    // Every end of a fetch: the newest ends the loading state, and the last
    // of the selected league in flight starts the fetch owed.
    void finishRequest(Sport sport, quint64 request);
    void fail(quint64 request, const QString &error, FetchFailure failure);

    void setGames(QList<Game> value);
    void setUpcomingGames(QList<UpcomingGame> value);
    void setUpcomingTomorrow(QList<UpcomingGame> value);
    void setBoardFinals(QList<Game> value);
    void setWeekNumber(std::optional<int> value);
    void setIsPreseason(bool value);
    void setGolfPlayers(QList<GolfPlayer> value);
    void setTournamentName(QString value);
    void setIsLoading(bool value);
    void setFetchFailure(FetchFailure value);
    void setLastUpdated(QDateTime value);

    QList<Game> m_games;
    QList<UpcomingGame> m_upcomingGames;
    QList<UpcomingGame> m_upcomingTomorrow;
    QList<Game> m_boardFinals;
    ScoreWatch m_scoreWatch;
    std::optional<int> m_weekNumber;
    bool m_isPreseason = false;
    QList<GolfPlayer> m_golfPlayers;
    QString m_tournamentName;
    bool m_isLoading = false;
    FetchFailure m_fetchFailure;
    QDateTime m_lastUpdated;
    QTimer m_timer;
    QHash<QString, double> m_winPctCache;

    // The league of the last start() or resume(); answers for any other
    // are dropped.
    std::optional<Sport> m_selected;
    QHash<Sport, Kept> m_kept;
    // The board body the lists were read from, while they still are.
    QByteArray m_appliedBody;
    quint64 m_lastRequest = 0;
    quint64 m_newestApplied = 0;
    // Fetches running, by league, and whether the selected league is owed one.
    QHash<Sport, int> m_inFlight;
    bool m_owed = false;
};

} // namespace orvanta
