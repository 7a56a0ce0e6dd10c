#pragma once

#include "BoardParts.h"
#include "Game.h"
#include "Sport.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace orvanta {

class MBScoreRow;

// What a menu-bar card derives from its game and league.
struct MBCardFacts
{
    bool football = false;
    bool baseball = false;
    bool redZone = false;
    // The abbreviation of the side with the ball; empty when neither.
    QString possessionAbbr;
    // "TO" or "TO · NE"; absent when no team has just called a timeout.
    std::optional<QString> timeoutBadge;

    static MBCardFacts of(const Game &game, Sport sport);
};

// A compact live game of the menu-bar window: status text with an optional
// timeout badge, the two team lines, and the bases for baseball or the
// down and distance for football. A click anywhere runs the open action.
// The window keeps one card per game id and hands it every new state, so
// the score highlight of its lines survives the update that started it.
class MBGameCard : public Tappable
{
    Q_OBJECT

public:
    static constexpr qreal padding = 10;
    static constexpr qreal spacing = 5;
    static constexpr qreal cornerRadius = 10;

    MBGameCard(const Game &game, Sport sport, const QColor &accent, std::function<void()> onOpen,
               QWidget *parent = nullptr);

    const Game &game() const { return m_game; }
    Sport sport() const { return m_sport; }
    void setGame(const Game &game, Sport sport);
    void setAccent(const QColor &accent);
    // While the window's polls fail the card keeps its last score but drops
    // its live emphasis: the status in the accent and the red-zone outline.
    void setOffline(bool offline);
    bool isOffline() const { return m_offline; }

    MBScoreRow *awayRow() const { return m_away; }
    MBScoreRow *homeRow() const { return m_home; }

    // The sRGB red of a football game in the red zone.
    static QColor redZoneRed();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void refreshRows();
    qreal contentHeight() const;

    Game m_game;
    Sport m_sport;
    QColor m_accent;
    bool m_offline = false;
    MBCardFacts m_facts;
    MBScoreRow *m_away;
    MBScoreRow *m_home;
};

} // namespace orvanta
