#include "PaintSlot.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

PaintSlot::PaintSlot(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // The card draws the slot; the slot itself paints nothing.
    setAttribute(Qt::WA_NoSystemBackground);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void PaintSlot::setContent(QSizeF size, Painter painter)
{
    // A new text of the same size (a score, a clock) lays nothing out: the
    // card repaints, and the slot keeps its place.
    const QSize hint = sizeHint();
    m_size = size;
    m_painter = std::move(painter);
    if (sizeHint() != hint)
        updateGeometry();
}

void PaintSlot::setContent(const SlotContent &content)
{
    if (content.minimumWidth >= 0)
        setShrinkable(content.minimumWidth);
    setContent(content.size, content.paint);
}

void PaintSlot::setShrinkable(qreal minimumWidth)
{
    // A change of policy asks for a layout itself.
    const QSize minimum = minimumSizeHint();
    m_minimumWidth = minimumWidth;
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    if (minimumSizeHint() != minimum)
        updateGeometry();
}

void PaintSlot::setStretching(bool stretching)
{
    m_minimumWidth = stretching ? 0 : -1;
    setSizePolicy(stretching ? QSizePolicy::Expanding : QSizePolicy::Fixed, QSizePolicy::Fixed);
    updateGeometry();
}

void PaintSlot::paintContent(QPainter &painter) const
{
    if (!m_painter || isHidden())
        return;
    painter.save();
    m_painter(painter, QRectF(geometry()));
    painter.restore();
}

void PaintSlot::paintAll(QWidget *card, QPainter &painter)
{
    for (QObject *child : card->children()) {
        if (auto *slot = qobject_cast<PaintSlot *>(child))
            slot->paintContent(painter);
    }
}

QSize PaintSlot::sizeHint() const
{
    return {int(std::ceil(m_size.width() - 0.01)), int(std::ceil(m_size.height() - 0.01))};
}

QSize PaintSlot::minimumSizeHint() const
{
    const QSize hint = sizeHint();
    if (m_minimumWidth < 0)
        return hint;
    return {int(std::ceil(m_minimumWidth)), hint.height()};
}

} // namespace orvanta
