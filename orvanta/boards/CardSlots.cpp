/*
 * Helpers that build PaintSlot items for card layouts: a slot is made hidden, later given a
 * SlotContent and shown, while addSlot places it in a box layout. A SlotContent holds a size, a
 * second number that textContent sets to 0 for shrinking text and -1 otherwise, and a paint
 * function. RuledRows builds a card column in steps: startColumn installs the vertical layout with
 * its header row, addRows appends a hidden rule and a row for away, then for home, and show later
 * gives both rules their paint.
 */
#include "CardSlots.h"

#include "CardText.h"
#include "DarkTheme.h"
#include "Icons.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

namespace orvanta {

namespace {

// A rule has zero width and 1 px height and fills whatever rect it gets with white at `opacity`;
// addRows makes its slots stretch, so it spans the card.
SlotContent rule(double opacity)
{
    return {{0, 1}, -1, [opacity](QPainter &painter, const QRectF &rect) {
                painter.fillRect(rect, DarkTheme::white(opacity));
            }};
}

} // namespace

PaintSlot *newHiddenSlot(QWidget *card)
{
    auto *slot = new PaintSlot(card);
    slot->hide();
    return slot;
}

void showSlot(PaintSlot *slot, const SlotContent &content)
{
    slot->setContent(content);
    slot->show();
}

void addSlot(QBoxLayout *layout, PaintSlot *slot, Qt::Alignment alignment)
{
    // Set first: a layout reads the alignment only when it measures.
    slot->setAlignment(alignment);
    layout->addItem(slot);
}

SlotContent textContent(const CardText &text, bool shrinks)
{
    // The lambda captures the CardText by value, so the slot paints the text as it was when this
    // content was made.
    return {text.naturalSize(), shrinks ? 0.0 : -1.0,
            [text](QPainter &painter, const QRectF &rect) { text.paint(painter, rect); }};
}

SlotContent iconContent(const QString &symbol, const QColor &color, qreal size)
{
    // The square's side is the line height of the icon font at `size`.
    const qreal side = QFontMetricsF(Icons::font(size)).height();
    return {{side, side}, -1, [=](QPainter &painter, const QRectF &rect) {
                Icons::draw(painter, rect, symbol, color, size);
            }};
}

QHBoxLayout *RuledRows::startColumn(QWidget *card)
{
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(14, 6, 14, 4);
    header->setSpacing(5);
    column->addLayout(header);
    return header;
}

void RuledRows::addRows(QWidget *card, const std::function<void(QHBoxLayout *row, bool away)> &fillRow)
{
    // addRows must follow startColumn on the same card, since the cast takes the card's layout to
    // be the QVBoxLayout installed there.
    auto *column = static_cast<QVBoxLayout *>(card->layout());
    for (const bool away : {true, false}) {
        // A reference to the member: the away pass stores its new rule in topRule and the home
        // pass in middleRule.
        PaintSlot *&rule = away ? topRule : middleRule;
        rule = newHiddenSlot(card);
        rule->setStretching(true);
        addSlot(column, rule);
        auto *row = new QHBoxLayout;
        row->setContentsMargins(10, 5, 10, 5);
        row->setSpacing(7);
        fillRow(row, away);
        column->addLayout(row);
    }
}

void RuledRows::show()
{
    // Call after addRows, which made both slots; the top rule is a little brighter than the one
    // between the rows.
    showSlot(topRule, rule(0.07));
    showSlot(middleRule, rule(0.05));
}

} // namespace orvanta
