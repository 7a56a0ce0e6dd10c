#pragma once

#include "FavoritesStore.h"
#include "Finals.h"
#include "GameBoard.h"

#include <QColor>
#include <QPointer>
#include <QTimer>

namespace orvanta {

class AllSportsModel;
class CountHeader;

// The "Today" tab: every league's live games (favourites first), today's
// upcoming games, and the finals, all from the model's answers, so that a
// game that ends moves from the live cards to the finals at once.
class AllBoardView : public GameBoard
{
    Q_OBJECT

public:
    AllBoardView(AllSportsModel *model, QColor accent, bool isAmerica, FocusGame onFocusGame,
                 FocusUpcoming onFocusUpcoming, QWidget *parent = nullptr);

    static Face faceFor(bool isLoading, bool failed, bool hasGames, bool hasUpcoming);
    // The model's finals; none without a model.
    const QList<FinalEntry> &finals() const;
    AdaptiveGrid *liveGrid() const { return m_liveGrid; }
    AdaptiveGrid *upcomingGrid() const { return m_upcomingGrid; }
    QList<AdaptiveGrid *> finalsGrids() const { return m_finalsGrids; }
    int upcomingSpacerHeight() const;
    // The first fill of a board on its way to the screen makes only the
    // cards that can be seen; the rest follow its first paint.
    bool waitsForRest() const { return m_restPending; }
    // Brings the rest when no paint comes.
    QTimer *restTimer() { return &m_restTimer; }
    void setAccent(const QColor &accent) override;

protected:
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void refresh();
    void forgetBoard() override;
    void buildBoard() override;
    void fillBoard() override;
    void fillFinals();
    void fillRest();
    bool isOnItsWayToTheScreen() const;
    QSize screenArea() const;
    void buildFinals(const QList<FinalsGroup> &groups);

    struct FinalsSection
    {
        Sport sport;
        CountHeader *header = nullptr;
        AdaptiveGrid *grid = nullptr;
    };

    QPointer<AllSportsModel> m_model;
    FavoriteTeams m_favorites;
    // The finals sit below the fold: they are built once the board has
    // reached the screen.
    bool m_boardPainted = false;
    // Until the first paint (or the fallback), a shown board's fills make
    // a screenful; m_restPending says some cards are still to come.
    bool m_screenfulOnly = true;
    bool m_restPending = false;
    QTimer m_restTimer;

    AdaptiveGrid *m_liveGrid = nullptr;
    QWidget *m_upcomingSpacer = nullptr;
    AdaptiveGrid *m_upcomingGrid = nullptr;
    QWidget *m_finalsBlock = nullptr;
    CountHeader *m_finalsHeader = nullptr;
    QList<FinalsSection> m_finalsSections;
    QList<AdaptiveGrid *> m_finalsGrids;
};

} // namespace orvanta
