#pragma once

#include <QSizeF>
#include <QWidget>

#include <functional>

class QPainter;

namespace orvanta {

// A place in a card's layout. Cards lay their pieces out with ordinary
// layouts of slots and draw every slot themselves, so that glows and
// fringes are not cut at a slot's edge. A hidden slot takes no room and no
// spacing.
// What a slot shows: its ideal size, how far it may shrink (negative: not
// at all) and how to draw it.
struct SlotContent
{
    QSizeF size;
    qreal minimumWidth = -1;
    std::function<void(QPainter &painter, const QRectF &rect)> paint;
};

class PaintSlot : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &painter, const QRectF &rect)>;

    explicit PaintSlot(QWidget *parent = nullptr);

    // `size` is the ideal size. A slot that may shrink gives up width down
    // to `minimumWidth`; one that stretches takes what the row leaves over.
    void setContent(QSizeF size, Painter painter);
    void setContent(const SlotContent &content);
    void setShrinkable(qreal minimumWidth);
    void setStretching(bool stretching);

    // Draws the content at the slot's place; `painter` is in the card's
    // coordinates.
    void paintContent(QPainter &painter) const;
    // Paints every visible slot among the direct children of `card`.
    static void paintAll(QWidget *card, QPainter &painter);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    QSizeF m_size;
    qreal m_minimumWidth = -1;
    Painter m_painter;
};

} // namespace orvanta
