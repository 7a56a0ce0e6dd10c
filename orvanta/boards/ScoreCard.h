#pragma once

#include "CardSlots.h"
#include "FrameEase.h"
#include "Game.h"
#include "HoldTimer.h"
#include "Sport.h"
#include "AccentedView.h"
#include "TappableCard.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QHBoxLayout;

namespace orvanta {

// One live or finished game: the status line, then a row per team with its
// logo, abbreviation, situation markers and score. When a football score
// jumps by a touchdown or more between updates the border flashes in the
// accent. Boards keep one card per game id and hand it every update, so the
// flash survives the update that caused it.
class ScoreCard : public TappableCard, public AccentedView
{
    Q_OBJECT

public:
    ScoreCard(Game game, Sport sport, QColor accent, std::optional<QString> sportLabel, bool isFavorite,
              std::function<void()> onTap, QWidget *parent = nullptr);
    ~ScoreCard() override;

    const Game &game() const { return m_game; }
    // A new state of the same game; a changed score is compared with the
    // last one seen.
    void setGame(const Game &game);
    void setAccent(const QColor &accent) override;
    const QColor &accent() const { return m_accent; }
    void setFavorite(bool isFavorite);
    // While the board's polls fail the game may have moved on: its clock
    // loses the accent that marks it live, and the scores stay.
    void setOffline(bool offline);
    bool isOffline() const { return m_offline; }

    // Remembers the current scores as the ones to compare with; done each
    // time the card appears.
    void seedPreviousScores();
    void scoreChanged(bool isAway);
    void triggerTDFlash();

    bool isFlashing() const { return m_tdFlash; }
    std::optional<qint64> previousScore(bool isAway) const { return isAway ? m_prevAway : m_prevHome; }

    // How long the border stays lit before it fades.
    static constexpr int flashHoldMs = 1800;
    static constexpr int flashFadeInMs = 180;
    static constexpr int flashFadeOutMs = 500;
    // How far the border is lit, 0 (not at all) to 1.
    qreal flashLevel() const { return m_flashLevel; }
    void setHoldTimer(HoldTimer timer) { m_holdTimer = std::move(timer); }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    struct Row
    {
        QWidget *logo = nullptr;
        PaintSlot *abbr = nullptr;
        PaintSlot *pips = nullptr;
        PaintSlot *battingIcon = nullptr;
        PaintSlot *atBat = nullptr;
        PaintSlot *possession = nullptr;
        PaintSlot *powerPlay = nullptr;
        PaintSlot *basesAndOuts = nullptr;
        PaintSlot *shots = nullptr;
        PaintSlot *score = nullptr;
    };

    void fillRow(QHBoxLayout *layout, Row &row);
    void refresh();
    void refreshRow(Row &row, bool away);
    void fadeFlash(bool on);

    Game m_game;
    Sport m_sport;
    QColor m_accent;
    std::optional<QString> m_sportLabel;
    bool m_isFavorite = false;
    bool m_offline = false;

    bool m_tdFlash = false;
    qreal m_flashLevel = 0;
    std::optional<qint64> m_prevAway;
    std::optional<qint64> m_prevHome;
    FrameEase m_fade{flashFadeInMs, QEasingCurve::OutQuad};
    qreal m_fadeFrom = 0;
    bool m_fadeIn = false;
    HoldTimer m_holdTimer = qtHoldTimer();

    PaintSlot *m_star = nullptr;
    PaintSlot *m_detail = nullptr;
    RuledRows m_rows;
    Row m_away;
    Row m_home;
};

} // namespace orvanta
