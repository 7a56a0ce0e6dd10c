#pragma once

#include "CalendarGame.h"

#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvanta {

// A game's status laid into the room a row leaves it. Text drawn right-
// aligned into a box narrower than itself loses its leading characters, so
// the line is made to fit instead: the score stays whole, the clock is cut
// and then dropped, and only a score wider than the whole box makes the
// font smaller.
struct ScoreLine
{
    QFont font;
    QString text;
    // Where the text lies: inside the box, as wide as the text.
    QRectF rect;
    // Where the score lies inside `rect`; empty without a score.
    QRectF scoreRect;

    // Draws the text with the painter's pen.
    void draw(QPainter &painter) const;
};

// The line right-aligned in `box`, centred vertically.
ScoreLine fitScoreLine(const QFont &font, const QRectF &box, const StatusParts &status);

} // namespace orvanta
