#pragma once

#include "BoardOrder.h"
#include "Game.h"
#include "Sport.h"
#include "UpcomingGame.h"

#include <QColor>
#include <QHash>
#include <QPointer>
#include <QWidget>

#include <functional>

class QLabel;
class QVBoxLayout;

namespace orvanta {

class AdaptiveGrid;
class ScoresModel;

// What a card click opens: the game's own id, its league, and the live or
// scheduled game (the window turns it into its focus record).
using FocusGame = std::function<void(const Game &, Sport)>;
using FocusUpcoming = std::function<void(const UpcomingGame &, Sport)>;

// One league's scores tab: live score cards, then its upcoming games, in
// sections by day for football, the World Cup and college baseball.
class BoardView : public QWidget
{
    Q_OBJECT

public:
    enum class Face { loading, empty, board };

    BoardView(ScoresModel *model, Sport sport, QColor accent, bool isAmerica, FocusGame onFocusGame,
              FocusUpcoming onFocusUpcoming, QWidget *parent = nullptr);

    Face face() const { return m_face; }
    static Face faceFor(bool isLoading, bool hasGames, bool hasAnyUpcoming, bool hasListedUpcoming);
    AdaptiveGrid *liveGrid() const { return m_liveGrid; }
    // Section labels in order; empty when the list is not split by day.
    QStringList sectionLabels() const;
    QString title() const;
    AdaptiveGrid *upcomingGrid(const QString &sectionId = QString()) const { return m_upcomingGrids.value(sectionId); }

private:
    void refresh();
    void buildBoard();
    void fillBoard();

    QPointer<ScoresModel> m_model;
    Sport m_sport;
    QColor m_accent;
    bool m_isAmerica;
    FocusGame m_onFocusGame;
    FocusUpcoming m_onFocusUpcoming;

    QVBoxLayout *m_layout;
    QWidget *m_current = nullptr;
    Face m_face = Face::loading;

    AdaptiveGrid *m_liveGrid = nullptr;
    QWidget *m_rule = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_upcomingLayout = nullptr;
    QList<DaySection> m_sections;
    QHash<QString, AdaptiveGrid *> m_upcomingGrids;   // by section id; "" for the single list
    QHash<QString, QWidget *> m_sectionLabels;
};

} // namespace orvanta
