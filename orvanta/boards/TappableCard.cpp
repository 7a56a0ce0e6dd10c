#include "TappableCard.h"

#include "DarkTheme.h"
#include "PaintSlot.h"
#include "Shapes.h"

#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

TappableCard::TappableCard(std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_onTap(std::move(onTap))
{
    // Nothing on a card changes under the pointer.
    setAttribute(Qt::WA_Hover, false);
}

void TappableCard::paintFace(QPainter &painter, qreal cornerRadius, qreal fillOpacity, qreal strokeOpacity)
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Shapes::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    Shapes::fill(painter, shape, DarkTheme::white(fillOpacity));
    Shapes::stroke(painter, shape, DarkTheme::white(strokeOpacity), 1);
    PaintSlot::paintAll(this, painter);
}

void TappableCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void TappableCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (!click || !m_onTap)
        return;
    // Run from a copy: the action may lead the board to hand this card a new one.
    const auto action = m_onTap;
    action();
}

} // namespace orvanta
