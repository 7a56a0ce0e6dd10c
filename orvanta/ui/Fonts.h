#pragma once

#include <QFont>
#include <QString>

class QPainter;
class QRectF;

namespace orvanta {

// Text fonts. Sizes are in pixels (one point of the designs is one device-
// independent pixel). The designs' rounded face maps to the same family as
// every other text, so `rounded` is accepted and changes nothing.
namespace Fonts {

enum class Weight { regular, medium, semibold, bold, heavy, black };

QString family();
QFont font(qreal pixelSize, Weight weight = Weight::regular, qreal tracking = 0);
// Same as `font`; names the designs' rounded face where they ask for it.
QFont rounded(qreal pixelSize, Weight weight = Weight::regular, qreal tracking = 0);
QFont::Weight qtWeight(Weight weight);

// The width of `text` in `font` with digits set in cells of the widest
// digit, so that changing numbers do not jitter (Qt 6.4 cannot switch a
// font to tabular figures).
qreal tabularWidth(const QFont &font, const QString &text);
// Draws `text` with tabular digits, aligned in `rect` by `alignment`
// (horizontal and vertical flags), using the painter's current pen.
void drawTabular(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text);

} // namespace Fonts
} // namespace orvanta
