#pragma once

#include "AccentedView.h"
#include "BoardParts.h"
#include "BoardView.h"
#include "KeyedRows.h"
#include "Rankings.h"
#include "RankingsLookup.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QCoroTask>

class QVBoxLayout;

namespace orvanta {

class CachedLogo;
class RankingsModel;
class RetryWhileShown;
class ScoresModel;

// One ranked team; a click opens its live, final or next game under it.
class RankingRow : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    RankingRow(TeamRanking team, QColor accent, bool isFav, Sport sport, QWidget *parent = nullptr);

    void update(const TeamRanking &team, bool isFav, const RankedTeamGames &games, FocusGame onFocusGame,
                FocusUpcoming onFocusUpcoming);
    const TeamRanking &team() const { return m_team; }
    bool isOpen() const { return m_isOpen; }
    bool canOpen() const { return m_games.played || m_games.fixture; }
    // A click on the row: opens or closes it when it has a game.
    void tapped();
    QWidget *inlineCard() const { return m_card; }
    // The open card is told on its own; one made later takes the colour.
    void setAccent(const QColor &accent) override;

private:
    class Line;
    void rebuildCard();

    TeamRanking m_team;
    QColor m_accent;
    bool m_isFav;
    Sport m_sport;
    RankedTeamGames m_games;
    FocusGame m_onFocusGame;
    FocusUpcoming m_onFocusUpcoming;
    bool m_isOpen = false;
    Tappable *m_line;
    CachedLogo *m_logo;
    QWidget *m_cardBox;
    QWidget *m_card = nullptr;
    QString m_cardKey;
};

// The college-football poll, each team expandable to its game.
class RankingsView : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    enum class Face { loading, unavailable, list };

    RankingsView(RankingsModel *model, Sport sport, QColor accent, ScoresModel *league, FocusGame onFocusGame,
                 FocusUpcoming onFocusUpcoming, QWidget *parent = nullptr);

    Face face() const { return m_face; }
    // A failure stays on screen while the poll is asked for again, so a
    // retry does not flash the spinner over it.
    static Face faceFor(bool isLoading, bool failed, bool hasTeams);
    // The lines of the unavailable face: its title and what it says under it.
    QStringList unavailableLines() const { return m_unavailableLines; }
    const RetryWhileShown *retry() const { return m_retry; }
    RankingRow *row(const QString &teamID) const { return m_rows.row(teamID); }
    const QList<Game> &finalSlate() const { return m_finalSlate; }
    void setFinalSlate(QList<Game> finals);
    void setAccent(const QColor &accent) override { m_accent = accent; }

    QCoro::Task<> loadFinalSlate();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();

    QPointer<RankingsModel> m_model;
    Sport m_sport;
    QColor m_accent;
    QPointer<ScoresModel> m_league;
    FocusGame m_onFocusGame;
    FocusUpcoming m_onFocusUpcoming;
    QList<Game> m_finalSlate;
    bool m_onScreen = false;

    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;
    Face m_face = Face::list;
    QStringList m_unavailableLines;
    RetryWhileShown *m_retry = nullptr;
    QWidget *m_header = nullptr;
    KeyedRows<RankingRow> m_rows;
};

} // namespace orvanta
