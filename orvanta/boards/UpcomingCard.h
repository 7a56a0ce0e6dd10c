#pragma once

#include "AccentedView.h"
#include "CardSlots.h"
#include "Sport.h"
#include "TappableCard.h"
#include "UpcomingGame.h"

#include <QColor>

#include <functional>

class QHBoxLayout;

namespace orvanta {

class NetworkBadge;
class StartersStore;

// One scheduled game: the start time and broadcaster, then a row per side
// with its logo, rank, abbreviation, betting line and probable starter.
// NFL cards ask the starters store for fresh quarterbacks when they appear
// and redraw whenever the store publishes.
class UpcomingCard : public TappableCard, public AccentedView
{
    Q_OBJECT

public:
    UpcomingCard(UpcomingGame game, QColor accent, Sport sport, bool isFavorite, bool showDate,
                 std::function<void()> onTap, StartersStore &starters, QWidget *parent = nullptr);

    const UpcomingGame &game() const { return m_game; }
    void setGame(const UpcomingGame &game);
    void setAccent(const QColor &accent) override;
    const QColor &accent() const { return m_accent; }
    void setFavorite(bool isFavorite);

    // What a side's row ends with; absent shows the dash or empty space.
    std::optional<QString> starterName(bool away) const;

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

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

    void fillRow(QHBoxLayout *layout, Row &row);
    void refresh();
    void refreshRow(Row &row, bool away);

    UpcomingGame m_game;
    QColor m_accent;
    Sport m_sport;
    bool m_isFavorite;
    bool m_showDate;
    StartersStore &m_starters;

    PaintSlot *m_star = nullptr;
    PaintSlot *m_clock = nullptr;
    PaintSlot *m_time = nullptr;
    NetworkBadge *m_badge = nullptr;
    RuledRows m_rows;
    Row m_away;
    Row m_home;
};

} // namespace orvanta
