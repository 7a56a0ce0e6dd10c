#pragma once

#include <QWidget>

#include <functional>

class QPainter;

namespace orvanta {

// What the board cards share: a click (left press, then release inside the
// card) runs the tap action, and the card draws its rounded face and then
// every one of its slots itself.
class TappableCard : public QWidget
{
    Q_OBJECT

public:
    void setOnTap(std::function<void()> onTap) { m_onTap = std::move(onTap); }

protected:
    explicit TappableCard(std::function<void()> onTap, QWidget *parent = nullptr);

    // The face in white at the given opacities, then the slots.
    void paintFace(QPainter &painter, qreal cornerRadius, qreal fillOpacity, qreal strokeOpacity);

    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::function<void()> m_onTap;
    bool m_pressed = false;
};

} // namespace orvanta
