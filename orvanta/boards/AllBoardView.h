#pragma once

#include "Finals.h"
#include "GameBoard.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

#include <QCoroTask>

namespace orvanta {

class AllSportsModel;

// The "Today" tab: every league's live games (favourites first), today's
// upcoming games, and the finals, which the board fetches itself when it
// comes on screen and every 60 seconds while it stays there.
class AllBoardView : public GameBoard
{
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds finalsInterval{60000};

    AllBoardView(AllSportsModel *model, QColor accent, bool isAmerica, FocusGame onFocusGame,
                 FocusUpcoming onFocusUpcoming, QWidget *parent = nullptr);

    static Face faceFor(bool isLoading, bool hasGames, bool hasUpcoming);
    const QList<FinalEntry> &finals() const { return m_finals; }
    void setFinals(QList<FinalEntry> finals);
    QTimer *finalsTimer() { return &m_finalsTimer; }
    AdaptiveGrid *liveGrid() const { return m_liveGrid; }
    AdaptiveGrid *upcomingGrid() const { return m_upcomingGrid; }
    QList<AdaptiveGrid *> finalsGrids() const { return m_finalsGrids; }
    int upcomingSpacerHeight() const;

    QCoro::Task<> refreshFinals();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void refresh();
    void forgetBoard() override;
    void buildBoard() override;
    void fillBoard() override;
    void fillFinals();

    QPointer<AllSportsModel> m_model;
    QList<FinalEntry> m_finals;
    QTimer m_finalsTimer;

    AdaptiveGrid *m_liveGrid = nullptr;
    QWidget *m_upcomingSpacer = nullptr;
    AdaptiveGrid *m_upcomingGrid = nullptr;
    QWidget *m_finalsBlock = nullptr;
    QList<AdaptiveGrid *> m_finalsGrids;
};

} // namespace orvanta
