#pragma once

#include "Sport.h"
#include "UpcomingGame.h"

#include <QColor>
#include <QWidget>

#include <functional>

class QBoxLayout;

namespace orvanta {

class MacNetworkBadge;
class PaintSlot;
class StartersStore;

// One scheduled game: the start time and broadcaster, then a row per side
// with its logo, rank, abbreviation, betting line and probable starter.
// NFL cards ask the starters store for fresh quarterbacks when they appear
// and redraw whenever the store publishes.
class UpcomingCard : public QWidget
{
    Q_OBJECT

public:
    UpcomingCard(UpcomingGame game, QColor accent, Sport sport, bool isFavorite, bool showDate,
                 std::function<void()> onTap, StartersStore &starters, QWidget *parent = nullptr);

    const UpcomingGame &game() const { return m_game; }
    void setGame(const UpcomingGame &game);
    void setAccent(const QColor &accent);
    void setFavorite(bool isFavorite);
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

    // What a side's row ends with; absent shows the dash or empty space.
    std::optional<QString> starterName(bool away) const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    struct Row
    {
        QWidget *logo = nullptr;
        PaintSlot *rank = nullptr;
        PaintSlot *abbr = nullptr;
        PaintSlot *odds = nullptr;
        PaintSlot *starter = nullptr;
        PaintSlot *filler = nullptr;
        PaintSlot *dash = nullptr;
    };

    QBoxLayout *buildRow(Row &row);
    void refresh();
    void refreshRow(Row &row, bool away);

    UpcomingGame m_game;
    QColor m_accent;
    Sport m_sport;
    bool m_isFavorite;
    bool m_showDate;
    std::function<void()> m_onTap;
    StartersStore &m_starters;
    bool m_pressed = false;

    PaintSlot *m_star = nullptr;
    PaintSlot *m_clock = nullptr;
    PaintSlot *m_time = nullptr;
    MacNetworkBadge *m_badge = nullptr;
    PaintSlot *m_topRule = nullptr;
    PaintSlot *m_middleRule = nullptr;
    Row m_away;
    Row m_home;
};

} // namespace orvanta
