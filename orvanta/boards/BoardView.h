#pragma once

#include "BoardOrder.h"
#include "GameBoard.h"

#include <QColor>
#include <QHash>
#include <QPointer>

class QLabel;
class QVBoxLayout;

namespace orvanta {

class ScoresModel;

// One league's scores tab: live score cards, then its upcoming games, in
// sections by day for football, the World Cup and college baseball.
class BoardView : public GameBoard
{
    Q_OBJECT

public:
    BoardView(ScoresModel *model, Sport sport, QColor accent, bool isAmerica, FocusGame onFocusGame,
              FocusUpcoming onFocusUpcoming, QWidget *parent = nullptr);

    static Face faceFor(bool isLoading, bool failed, bool hasGames, bool hasAnyUpcoming, bool hasListedUpcoming);
    AdaptiveGrid *liveGrid() const { return m_liveGrid; }
    // Section labels in order; empty when the list is not split by day.
    QStringList sectionLabels() const;
    QString title() const;
    AdaptiveGrid *upcomingGrid(const QString &sectionId = QString()) const { return m_upcomingGrids.value(sectionId); }

private:
    void refresh();
    void forgetBoard() override;
    void buildBoard() override;
    void fillBoard() override;

    QPointer<ScoresModel> m_model;
    Sport m_sport;

    AdaptiveGrid *m_liveGrid = nullptr;
    QWidget *m_rule = nullptr;
    QLabel *m_title = nullptr;
    QVBoxLayout *m_upcomingLayout = nullptr;
    QList<DaySection> m_sections;
    QHash<QString, AdaptiveGrid *> m_upcomingGrids;   // by section id; "" for the single list
    QHash<QString, QWidget *> m_sectionLabels;
};

} // namespace orvanta
