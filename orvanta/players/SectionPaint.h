#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

// Small painting helpers shared by the player page's painted sections.
namespace orvanta::playerpage {

QColor accentColor();
// Repaints `view` whenever the stored accent changes.
void repaintOnAccentChange(QWidget *view);

qreal lineHeight(const QFont &font);
qreal textWidth(const QFont &font, const QString &text, bool tabular = false);

// Draws one line of `text`: the font shrinks towards `minScale` of its size
// when the text is wider than `rect`, and what still does not fit is elided.
void drawLine(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text, const QFont &font,
              const QColor &color, qreal minScale = 1.0, bool tabular = false);

} // namespace orvanta::playerpage
