#pragma once

#include "AccentedView.h"
#include "AdaptiveGrid.h"
#include "FetchFailure.h"
#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QWidget>

#include <functional>

class QVBoxLayout;

namespace orvanta {

// What a card click opens: the game's own id, its league, and the live or
// scheduled game (the window turns it into its focus record).
using FocusGame = std::function<void(const Game &, Sport)>;
using FocusUpcoming = std::function<void(const UpcomingGame &, Sport)>;

// A card's state on a board, handed to its card at every fill.
template<typename G>
struct CardState
{
    QString id;
    G game;
    Sport sport;
    bool isFavorite = false;
    std::function<void()> onTap;
    // The board's polls fail: the game is as it was at the last good one.
    bool offline = false;
};

// Shows one card per id in `grid`, in the order given: an id not shown yet
// gets a card from `make` (a Card * from a state), and every card, new or kept, is handed its
// state; a kept card keeps what it holds, such as a running flash. Of
// states that share an id, the last one counts.
template<typename Card, typename G, typename Make>
void showCards(AdaptiveGrid *grid, const QList<CardState<G>> &states, const Make &make)
{
    QStringList ids;
    QHash<QString, const CardState<G> *> byId;
    for (const CardState<G> &state : states) {
        ids.append(state.id);
        byId.insert(state.id, &state);
    }
    grid->setIds(ids, [&](const QString &id) -> QWidget * { return make(*byId.value(id)); });
    for (const QString &id : ids) {
        if (auto *card = grid->widgetAs<Card>(id)) {
            const CardState<G> &state = *byId.value(id);
            card->setGame(state.game);
            card->setFavorite(state.isFavorite);
            card->setOnTap(state.onTap);
            if constexpr (requires { card->setOffline(true); })
                card->setOffline(state.offline);
        }
    }
}

// What the league board and the all-leagues board share: the face they
// show, replaced only when it changes kind so that the board's cards
// survive the polls, and opening the game of a tapped card.
class GameBoard : public QWidget, public AccentedView
{
    Q_OBJECT

public:
    enum class Face { loading, empty, failed, board };

    Face face() const { return m_face; }
    const QColor &accent() const { return m_accent; }
    // Cards and rows are told by the window; the board keeps the colour
    // for what it makes next.
    void setAccent(const QColor &accent) override;

protected:
    GameBoard(QColor accent, bool isAmerica, FocusGame onFocusGame, FocusUpcoming onFocusUpcoming,
              QWidget *parent = nullptr);

    // Builds `face` when it is not the one shown (forgetting the old
    // board's parts first), then fills the board when that is the face.
    // The failed face names `failure`, and is built again when that changes.
    void showFace(Face face, const QString &loadingCaption, const QString &emptyText,
                  const FetchFailure &failure = {});
    virtual void forgetBoard() = 0;
    virtual void buildBoard() = 0;
    virtual void fillBoard() = 0;

    std::function<void()> focusGame(const Game &game, Sport sport) const;
    std::function<void()> focusUpcoming(const UpcomingGame &game, Sport sport) const;

    // `child` in a box with the given margins.
    static QWidget *inset(QWidget *child, int left, int top, int right, int bottom, QWidget *parent);
    static AdaptiveGrid *newCardGrid();

    QColor m_accent;
    bool m_isAmerica;
    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;

private:
    FocusGame m_onFocusGame;
    FocusUpcoming m_onFocusUpcoming;
    Face m_face = Face::loading;
    FetchFailure m_failure;
};

} // namespace orvanta
