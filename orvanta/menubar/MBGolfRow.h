#pragma once

#include "GolfPlayer.h"

#include <QColor>
#include <QWidget>

namespace orvanta {

// The columns the golf rows and the window's golf header share.
struct MBGolfColumns
{
    static constexpr qreal position = 28;
    static constexpr qreal score = 46;
    static constexpr qreal thru = 36;
    static constexpr qreal spacing = 8;
    static constexpr qreal padX = 12;

    QRectF positionRect, nameRect, scoreRect, thruRect;

    // The four cells of a row whose content box is `content`.
    static MBGolfColumns in(const QRectF &content);
};

// One player of the menu-bar golf list: position, name (one line), score
// to par and holes played.
class MBGolfRow : public QWidget
{
    Q_OBJECT

public:
    MBGolfRow(const GolfPlayer &player, const QColor &accent, QWidget *parent = nullptr);

    const GolfPlayer &player() const { return m_player; }
    void setPlayer(const GolfPlayer &player);
    void setAccent(const QColor &accent);
    // Under par in the accent, even par in white, anything else red.
    QColor scoreColor() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    GolfPlayer m_player;
    QColor m_accent;
};

} // namespace orvanta
