/*
 * Implements the shared base of the game boards: a zero-margin column that holds one face at a
 * time, and helpers that wrap card taps into calls to the window's focus callbacks. Subclasses
 * supply forgetBoard, buildBoard and fillBoard. On a rebuild to the board face, showFace calls all
 * three in that order. While the board face stays, every later call runs fillBoard alone.
 */
#include "GameBoard.h"

#include "BoardParts.h"
#include "DarkTheme.h"

#include <QVBoxLayout>

namespace orvanta {

GameBoard::GameBoard(QColor accent, bool isAmerica, FocusGame onFocusGame, FocusUpcoming onFocusUpcoming,
                     QWidget *parent)
    : QWidget(parent)
    , m_accent(accent)
    , m_isAmerica(isAmerica)
    , m_onFocusGame(std::move(onFocusGame))
    , m_onFocusUpcoming(std::move(onFocusUpcoming))
{
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void GameBoard::setAccent(const QColor &accent)
{
    m_accent = accent;
}

void GameBoard::showFace(Face face, const QString &loadingCaption, const QString &emptyText,
                         const FetchFailure &failure)
{
    // With no face shown yet, any face is built, the default loading one included.
    if (!m_current || face != m_face || (face == Face::failed && failure != m_failure)) {
        m_face = face;
        m_failure = failure;
        // The subclass drops its pointers into the old board before that face is replaced, so a
        // later fill never reaches widgets that are gone.
        forgetBoard();
        switch (face) {
        case Face::loading:
            replaceFace(m_layout, m_current, makeLoadingFace(1.0, loadingCaption, 14, this));
            break;
        case Face::empty:
            replaceFace(m_layout, m_current,
                        makeMessageFace(QStringLiteral("dot.radiowaves.left.and.right"), 38, DarkTheme::white(0.15),
                                        {{emptyText, Fonts::rounded(16, Fonts::Weight::semibold),
                                          DarkTheme::white(0.35)}},
                                        14, this));
            break;
        case Face::failed:
            replaceFace(m_layout, m_current, makeScoresFailureFace(failure, this));
            break;
        case Face::board:
            buildBoard();
            break;
        }
    }
    // Also runs straight after buildBoard, so a new board is filled in the same call.
    if (m_face == Face::board)
        fillBoard();
}

std::function<void()> GameBoard::focusGame(const Game &game, Sport sport) const
{
    // Captures this, so the closure must not outlive the board. The callback is checked only at
    // tap time, because it may be empty.
    return [this, game, sport] {
        if (m_onFocusGame)
            m_onFocusGame(game, sport);
    };
}

std::function<void()> GameBoard::focusUpcoming(const UpcomingGame &game, Sport sport) const
{
    return [this, game, sport] {
        if (m_onFocusUpcoming)
            m_onFocusUpcoming(game, sport);
    };
}

QWidget *GameBoard::inset(QWidget *child, int left, int top, int right, int bottom, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(left, top, right, bottom);
    layout->setSpacing(0);
    // The box takes the child over, so the child is destroyed along with it.
    child->setParent(box);
    layout->addWidget(child);
    return box;
}

AdaptiveGrid *GameBoard::newCardGrid()
{
    // Every card grid is made with the shared card column rule and 12 points between rows.
    auto *grid = new AdaptiveGrid(GridColumns::cards());
    grid->setRowSpacing(12);
    return grid;
}

} // namespace orvanta
