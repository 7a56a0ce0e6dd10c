#pragma once

#include "PaintSlot.h"

#include <functional>

class QBoxLayout;
class QColor;
class QHBoxLayout;
class QString;

namespace orvanta {

struct CardText;

// A slot that stays hidden, taking no room, until the card shows something
// in it.
PaintSlot *newHiddenSlot(QWidget *card);
void showSlot(PaintSlot *slot, const SlotContent &content);
// Puts `slot` in `layout`, which then owns it, aligned as a widget would be.
void addSlot(QBoxLayout *layout, PaintSlot *slot, Qt::Alignment alignment = {});

// A line of card text at its natural size. One that shrinks may give up
// all of its width: it is scaled down, then cut at the tail.
SlotContent textContent(const CardText &text, bool shrinks = false);
// A symbol in a square as tall as a line of the symbol font.
SlotContent iconContent(const QString &symbol, const QColor &color, qreal size);

// The live and scheduled cards' column: a header line, a rule, the away
// row, a fainter rule, the home row.
struct RuledRows
{
    PaintSlot *topRule = nullptr;
    PaintSlot *middleRule = nullptr;

    // Lays `card` out as the column and returns the header line, for the
    // card to fill before it adds the rows.
    static QHBoxLayout *startColumn(QWidget *card);
    // Adds the rules and rows in column order, `fillRow` filling each row:
    // slots paint in the order they are made.
    void addRows(QWidget *card, const std::function<void(QHBoxLayout *row, bool away)> &fillRow);
    void show();
};

} // namespace orvanta
