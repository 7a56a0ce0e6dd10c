#pragma once

#include "BoxScore.h"
#include "DetailSection.h"

namespace orvanta {

class TeamSwitch;

// One team's batting order with its numbers and, once the game is live,
// its pitchers, under a switch between the two teams. Titled "BOX SCORE"
// for a live game and "TODAY'S LINEUP" before. The single column places it
// `topPadding` below the block above; the matchup block with none.
class BoxScoreSection : public DetailSection
{
public:
    BoxScoreSection(DetailController &controller, QColor accent, int topPadding, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;

    QString title() const;
    BatterColumns columns() const { return m_columns; }
    const QList<LineupBatter> &batters() const { return m_batters; }
    bool showsPitching() const { return m_live && !m_pitchers.isEmpty(); }
    TeamSwitch *teamSwitch() const { return m_switch; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int contentHeight() const;

    int m_top;
    TeamSwitch *m_switch;
    bool m_live = false;
    QList<LineupBatter> m_batters;
    QList<bool> m_atBat;
    QList<LineupPitcher> m_pitchers;
    BatterColumns m_columns = BatterColumns::none;
};

// The last-game card of the matchup block: one team's batting order from
// its previous game, under "LAST GAME" and a team switch whose side without
// a card on file is drawn faint.
class LastGameSection : public DetailSection
{
public:
    LastGameSection(DetailController &controller, QColor accent, QWidget *parent = nullptr);

    void setState(const DetailState &state) override;

    // The line-up shown, none for a side without a card.
    const std::optional<LastLineup> &lineup() const { return m_lineup; }
    TeamSwitch *teamSwitch() const { return m_switch; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    int contentHeight() const;

    TeamSwitch *m_switch;
    std::optional<LastLineup> m_lineup;
    QList<bool> m_atBat;
};

} // namespace orvanta
