/*
 * Painting helpers for the player page's sections. They cover the accent colour and repainting
 * when it changes, a line height rounded up to a whole pixel, and text width, plain or tabular.
 * drawLine shrinks a line that is too wide down to a floor before it elides it.
 */
#include "SectionPaint.h"

#include "AccentSettings.h"
#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace orvanta::playerpage {

QColor accentColor()
{
    return AccentSettings::instance().accent().color();
}

void repaintOnAccentChange(QWidget *view)
{
    QObject::connect(&AccentSettings::instance(), &AccentSettings::accentChanged, view, qOverload<>(&QWidget::update));
}

qreal lineHeight(const QFont &font)
{
    return std::ceil(QFontMetricsF(font).height());
}

qreal textWidth(const QFont &font, const QString &text, bool tabular)
{
    return tabular ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
}

void drawLine(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text, const QFont &font,
              const QColor &color, qreal minScale, bool tabular)
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    QFont used = font;
    qreal natural = textWidth(used, text, tabular);
    if (natural > rect.width() && minScale < 1.0) {
        // Example: a rect 80 wide, text 100 wide and a minScale of 0.7 give a scale of 0.8, so a
        // 20 px font becomes 16 px, and never less than 1 px.
        const qreal scale = std::max(minScale, rect.width() / natural);
        used.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
        natural = textWidth(used, text, tabular);
    }
    // Saved and restored so the caller's font and pen are left as they were.
    painter.save();
    painter.setFont(used);
    painter.setPen(color);
    // Tabular drawing is used only when the line fits; a line that still overflows is elided and
    // drawn plainly.
    if (natural <= rect.width() && tabular) {
        Fonts::drawTabular(painter, rect, alignment, text);
    } else {
        const QString shown = QFontMetricsF(used).elidedText(text, Qt::ElideRight, rect.width());
        painter.drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
    }
    painter.restore();
}

} // namespace orvanta::playerpage
