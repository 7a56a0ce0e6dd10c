#pragma once

#include <QLayoutItem>
#include <QRect>
#include <QSizeF>

#include <functional>

class QPainter;
class QWidget;

namespace orvanta {

// A place in a card's layout. Cards lay their pieces out with ordinary
// layouts of slots and draw every slot themselves, so that glows and
// fringes are not cut at a slot's edge. A slot is a layout item, not a
// widget: a board holds hundreds of cards, and a widget per piece made
// them slow to build. A hidden slot takes no room and no spacing.
// What a slot shows: its ideal size, how far it may shrink (negative: not
// at all) and how to draw it.
struct SlotContent
{
    QSizeF size;
    qreal minimumWidth = -1;
    std::function<void(QPainter &painter, const QRectF &rect)> paint;
};

class PaintSlotList;

// Made for a card and put in one of the card's layouts, which owns it from
// then on. One that no layout holds when the card goes is deleted with it.
class PaintSlot : public QLayoutItem
{
public:
    using Painter = std::function<void(QPainter &painter, const QRectF &rect)>;

    explicit PaintSlot(QWidget *card);
    ~PaintSlot() override;
    PaintSlot(const PaintSlot &) = delete;
    PaintSlot &operator=(const PaintSlot &) = delete;

    // `size` is the ideal size. A slot that may shrink gives up width down
    // to `minimumWidth`; one that stretches takes what the row leaves over.
    void setContent(QSizeF size, Painter painter);
    void setContent(const SlotContent &content);
    void setShrinkable(qreal minimumWidth);
    void setStretching(bool stretching);

    void setVisible(bool visible);
    void show() { setVisible(true); }
    void hide() { setVisible(false); }
    bool isHidden() const { return m_hidden; }

    // Draws the content at the slot's place; `painter` is in the card's
    // coordinates.
    void paintContent(QPainter &painter) const;
    // Paints every visible slot of `card`, in the order they were made.
    static void paintAll(QWidget *card, QPainter &painter);

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    QSize maximumSize() const override;
    Qt::Orientations expandingDirections() const override;
    bool isEmpty() const override { return m_hidden; }
    // Placed as a widget of the same hint, policy and alignment would be.
    void setGeometry(const QRect &rect) override;
    QRect geometry() const override { return m_geometry; }

private:
    friend class PaintSlotList;

    enum class Policy { fixed, shrinking, stretching };

    QSize hint() const;
    QSize minimumHint() const;
    // What the layouts read of the slot, to tell whether a change moves
    // anything.
    struct Measures
    {
        QSize hint, minimum;
        Policy policy;
        bool operator==(const Measures &) const = default;
    };
    Measures measures() const { return {hint(), minimumHint(), m_policy}; }
    void layOutAgainIfChanged(const Measures &before);
    void layOutAgain();

    QWidget *m_card;
    PaintSlotList *m_list;
    QSizeF m_size;
    qreal m_minimumWidth = -1;
    Policy m_policy = Policy::fixed;
    bool m_hidden = false;
    QRect m_geometry;
    Painter m_painter;
};

} // namespace orvanta
