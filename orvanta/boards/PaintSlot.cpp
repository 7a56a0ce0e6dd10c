#include "PaintSlot.h"

#include <QLayout>
#include <QPainter>
#include <QStyle>
#include <QWidget>

#include <cmath>
#include <vector>

namespace orvanta {

// A card's slots in the order they were made, for painting. The layouts
// own the slots; a slot leaves the list when it is deleted, so rebuilding a
// layout leaves nothing behind. The card deletes its layout before its
// children, so the list goes last and deletes any slot no layout took.
class PaintSlotList : public QObject
{
public:
    explicit PaintSlotList(QWidget *card) : QObject(card) {}
    ~PaintSlotList() override
    {
        const std::vector<PaintSlot *> left = std::move(items);
        for (PaintSlot *slot : left) {
            slot->m_list = nullptr;
            delete slot;
        }
    }

    static PaintSlotList *of(const QWidget *card)
    {
        for (QObject *child : card->children()) {
            if (auto *list = dynamic_cast<PaintSlotList *>(child))
                return list;
        }
        return nullptr;
    }

    std::vector<PaintSlot *> items;
};

namespace {

// Invalidates every layout from the one holding `item` up to `layout`.
bool invalidateHolders(QLayout *layout, const QLayoutItem *item)
{
    for (int i = 0; QLayoutItem *child = layout->itemAt(i); ++i) {
        if (child == item || (child->layout() && invalidateHolders(child->layout(), item))) {
            layout->invalidate();
            return true;
        }
    }
    return false;
}

} // namespace

PaintSlot::PaintSlot(QWidget *card) : m_card(card), m_list(PaintSlotList::of(card))
{
    if (!m_list)
        m_list = new PaintSlotList(card);
    m_list->items.push_back(this);
}

PaintSlot::~PaintSlot()
{
    if (m_list)
        std::erase(m_list->items, this);
}

void PaintSlot::setContent(QSizeF size, Painter painter)
{
    // A new text of the same size (a score, a clock) lays nothing out: the
    // card repaints, and the slot keeps its place.
    const Measures before = measures();
    m_size = size;
    m_painter = std::move(painter);
    layOutAgainIfChanged(before);
}

void PaintSlot::setContent(const SlotContent &content)
{
    if (content.minimumWidth >= 0)
        setShrinkable(content.minimumWidth);
    setContent(content.size, content.paint);
}

void PaintSlot::setShrinkable(qreal minimumWidth)
{
    const Measures before = measures();
    m_minimumWidth = minimumWidth;
    m_policy = Policy::shrinking;
    layOutAgainIfChanged(before);
}

void PaintSlot::setStretching(bool stretching)
{
    const Measures before = measures();
    m_minimumWidth = stretching ? 0 : -1;
    m_policy = stretching ? Policy::stretching : Policy::fixed;
    layOutAgainIfChanged(before);
}

void PaintSlot::setVisible(bool visible)
{
    if (visible == !m_hidden)
        return;
    m_hidden = !visible;
    layOutAgain();
}

void PaintSlot::layOutAgainIfChanged(const Measures &before)
{
    // A hidden slot takes no room: showing it lays the row out.
    if (!m_hidden && measures() != before)
        layOutAgain();
}

void PaintSlot::layOutAgain()
{
    // As a widget's change of size or visibility does: the layouts holding
    // the slot recompute, and the card lays out once the event loop runs.
    QLayout *top = m_card->layout();
    if (!top || !invalidateHolders(top, this))
        m_card->updateGeometry();
}

void PaintSlot::paintContent(QPainter &painter) const
{
    if (!m_painter || m_hidden)
        return;
    painter.save();
    m_painter(painter, QRectF(m_geometry));
    painter.restore();
}

void PaintSlot::paintAll(QWidget *card, QPainter &painter)
{
    if (const PaintSlotList *list = PaintSlotList::of(card)) {
        for (const PaintSlot *slot : list->items)
            slot->paintContent(painter);
    }
}

QSize PaintSlot::hint() const
{
    return {int(std::ceil(m_size.width() - 0.01)), int(std::ceil(m_size.height() - 0.01))};
}

QSize PaintSlot::minimumHint() const
{
    const QSize ideal = hint();
    if (m_minimumWidth < 0)
        return ideal;
    return {int(std::ceil(m_minimumWidth)), ideal.height()};
}

// The sizes below are what a layout reads of a widget with the same hints,
// a fixed height and a width that is fixed, preferred (shrinking) or
// expanding (stretching), so that cards look as they did with widgets.

QSize PaintSlot::sizeHint() const
{
    if (m_hidden)
        return {0, 0};
    return hint().expandedTo(minimumHint());
}

QSize PaintSlot::minimumSize() const
{
    if (m_hidden)
        return {0, 0};
    const QSize ideal = hint(), least = minimumHint();
    const int width = m_policy == Policy::fixed ? std::max(ideal.width(), least.width()) : least.width();
    return QSize(width, std::max(ideal.height(), least.height())).expandedTo({0, 0});
}

QSize PaintSlot::maximumSize() const
{
    if (m_hidden)
        return {0, 0};
    const bool alignedAcross = align & Qt::AlignHorizontal_Mask;
    const bool alignedDown = align & Qt::AlignVertical_Mask;
    if (alignedAcross && alignedDown)
        return {QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX};
    const QSize ideal = sizeHint();
    QSize most(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (alignedAcross)
        most.setWidth(QLAYOUTSIZE_MAX);
    else if (m_policy == Policy::fixed)
        most.setWidth(ideal.width());
    // The height is always fixed.
    most.setHeight(alignedDown ? QLAYOUTSIZE_MAX : ideal.height());
    return most;
}

Qt::Orientations PaintSlot::expandingDirections() const
{
    if (m_hidden || m_policy != Policy::stretching || (align & Qt::AlignHorizontal_Mask))
        return {};
    return Qt::Horizontal;
}

void PaintSlot::setGeometry(const QRect &rect)
{
    // A hidden slot keeps its last place, as a hidden widget does.
    if (m_hidden)
        return;
    QSize size = rect.size().boundedTo(maximumSize());
    if (align & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)) {
        const QSize ideal = sizeHint();
        if (align & Qt::AlignHorizontal_Mask)
            size.setWidth(std::min(size.width(), ideal.width()));
        if (align & Qt::AlignVertical_Mask)
            size.setHeight(std::min(size.height(), ideal.height()));
    }
    int x = rect.x(), y = rect.y();
    const Qt::Alignment across = QStyle::visualAlignment(m_card->layoutDirection(), align);
    if (across & Qt::AlignRight)
        x += rect.width() - size.width();
    else if (!(across & Qt::AlignLeft))
        x += (rect.width() - size.width()) / 2;
    if (align & Qt::AlignBottom)
        y += rect.height() - size.height();
    else if (!(align & Qt::AlignTop))
        y += (rect.height() - size.height()) / 2;
    if (x < 0) {
        size.rwidth() += x;
        x = 0;
    }
    if (y < 0) {
        size.rheight() += y;
        y = 0;
    }
    const QRect placed(QPoint(x, y), size.expandedTo({0, 0}));
    if (placed == m_geometry)
        return;
    m_geometry = placed;
    // Nothing else repaints the card when only its pieces move.
    m_card->update();
}

} // namespace orvanta
