#pragma once

#include "GradientSpec.h"
#include "ShadowStack.h"

#include <QFont>
#include <QSizeF>
#include <QString>

class QPainter;
class QRectF;

namespace orvanta {

// One line of card text: a fill that may be a gradient, and the shadows
// that the theme effects add (fringes, bloom, neon glow).
struct CardText
{
    QString text;
    QFont font;
    GradientSpec fill = GradientSpec::flat(Qt::white);
    ShadowStack shadows;
    // Digits in cells of the widest digit, so scores do not jitter.
    bool tabular = false;
    // Below 1 the text may shrink to this share of its size before it is
    // cut at the tail.
    qreal minimumScale = 1;

    // A line in one colour, without shadows.
    static CardText flat(const QString &text, const QFont &font, const QColor &color, bool tabular = false);

    QSizeF naturalSize() const;
    // Draws the text in `rect`, shrinking and then eliding when it is wider.
    void paint(QPainter &painter, const QRectF &rect, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) const;
};

} // namespace orvanta
