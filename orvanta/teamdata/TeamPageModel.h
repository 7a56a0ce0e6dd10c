#pragma once

#include "Game.h"
#include "PageModel.h"
#include "TeamPage.h"
#include "TeamTarget.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace orvanta {

// The document of one open team page, with its loading and failure state,
// and the game the team plays now. A document once shown stays on screen
// through later failed loads, and so does the game through failed lookups.
class TeamPageModel : public PageModel<TeamPage>
{
    Q_OBJECT

public:
    explicit TeamPageModel(QObject *parent = nullptr);

    // Whether the latest load asked to bypass the local cache.
    bool forceNext() const { return m_forceNext; }

    // Fetches the target's page unless its document is already held and
    // force is false. Only the newest load publishes its answer.
    void load(const TeamTarget &target, bool force);
    // Fetches the page shown again quietly while it is open: a document
    // replaces it; no answer keeps it and marks it offline.
    QCoro::Task<void> refresh(TeamTarget target);

    // The team's first game in progress on the league's scoreboard, as the
    // last lookup that answered found it.
    const std::optional<Game> &liveGame() const { return m_liveGame; }
    // The newest lookup got no scoreboard: liveGame() is as it was at
    // liveLookedAt(), the last lookup that answered (invalid before one).
    bool liveLookupFailed() const { return m_liveLookupFailure.failed(); }
    // Why it got none.
    const FetchFailure &liveLookupFailure() const { return m_liveLookupFailure; }
    const QDateTime &liveLookedAt() const { return m_liveLookedAt; }
    // Looks the game up on the scoreboard, past the local cache, and reads
    // the answer off the main thread. Only the newest lookup publishes, with
    // liveGameLooked, answered or not.
    QCoro::Task<void> lookUpLiveGame(TeamTarget target);

    // "/team/<league code>/<id>?upcoming=<30 for football, else 10>".
    static QString requestPath(const TeamTarget &target);

signals:
    void liveGameLooked();

private:
    bool m_forceNext = false;
    std::optional<Game> m_liveGame;
    FetchFailure m_liveLookupFailure;
    QDateTime m_liveLookedAt;
    quint64 m_latestLookup = 0;
};

} // namespace orvanta
