/*
 * Draws a baseball game's three bases as turned rounded squares, filled in the accent where a
 * runner stands and tinted white where none does. The static paint does all the drawing, so any
 * painter can use it with a frame of its own; the widget only keeps the flags, the accent and the
 * side, asks layoutSize for its fixed size and centres that same drawing in whatever space it
 * gets.
 */
#include "BasesDiamond.h"

#include "DarkTheme.h"
#include "Shapes.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {

// Turning the square 45 degrees about the base's centre makes the diamond; save and restore keep
// the turn from reaching the next base.
void paintBase(QPainter &painter, QPointF centre, bool occupied, const QColor &accent, qreal s)
{
    painter.save();
    painter.translate(centre);
    painter.rotate(45);
    const QPainterPath shape = Shapes::roundedRect(QRectF(-s / 2, -s / 2, s, s), 2);
    Shapes::fill(painter, shape, occupied ? QBrush(accent) : QBrush(DarkTheme::white(0.10)));
    Shapes::stroke(painter, shape, DarkTheme::white(0.35), 1);
    painter.restore();
}

} // namespace

BasesDiamond::BasesDiamond(bool onFirst, bool onSecond, bool onThird, QColor accent, qreal s, QWidget *parent)
    : QWidget(parent), m_onFirst(onFirst), m_onSecond(onSecond), m_onThird(onThird), m_accent(accent), m_s(s)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void BasesDiamond::paint(QPainter &painter, const QRectF &frame, bool onFirst, bool onSecond, bool onThird,
                         const QColor &accent, qreal s)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = frame.center();
    // With s = 10 the side bases sit 8.5 either side of the centre and their turned corners reach
    // about 7.1 further, a little past the 30-wide box.
    const qreal step = 0.85 * s;
    paintBase(painter, centre + QPointF(0, -step), onSecond, accent, s);
    paintBase(painter, centre + QPointF(-step, 0), onThird, accent, s);
    paintBase(painter, centre + QPointF(step, 0), onFirst, accent, s);
    painter.restore();
}

QSize BasesDiamond::sizeHint() const
{
    const QSizeF size = layoutSize(m_s);
    return {int(std::ceil(size.width())), int(std::ceil(size.height()))};
}

void BasesDiamond::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QSizeF size = layoutSize(m_s);
    const QRectF frame(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
    paint(painter, frame, m_onFirst, m_onSecond, m_onThird, m_accent, m_s);
}

} // namespace orvanta
