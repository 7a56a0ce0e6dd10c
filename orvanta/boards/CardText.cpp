/*
 * CardText measures and paints one line of text. Width comes from Fonts::tabularWidth for tabular
 * text and from the plain font advance otherwise, and naturalSize and paint use the same rule, so
 * a slot sized from naturalSize fits the painted text.
 */
#include "CardText.h"

#include "EffectText.h"
#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvanta {

namespace {

qreal textWidth(const QFont &font, const QString &text, bool tabular)
{
    return tabular ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

CardText CardText::flat(const QString &text, const QFont &font, const QColor &color, bool tabular)
{
    CardText line;
    line.text = text;
    line.font = font;
    line.fill = GradientSpec::flat(color);
    line.tabular = tabular;
    return line;
}

QSizeF CardText::naturalSize() const
{
    return {textWidth(font, text, tabular), QFontMetricsF(font).height()};
}

void CardText::paint(QPainter &painter, const QRectF &rect, Qt::Alignment alignment) const
{
    // Empty text or a rect with no width draws nothing.
    if (text.isEmpty() || rect.width() <= 0)
        return;
    QFont drawn = font;
    QString shown = text;
    qreal width = textWidth(drawn, shown, tabular);
    // The half-pixel slack stops rounding from shrinking text that already fits. For example, 120
    // px of text in a 100 px rect with minimumScale 0.9 gives scale max(0.9, 0.83) = 0.9, so a 16
    // px font becomes floor(14.4) = 14 px, and if it is still too wide it is elided.
    if (width > rect.width() + 0.5) {
        const qreal scale = std::max(minimumScale, rect.width() / width);
        if (scale < 1) {
            // Pixel size is floored and kept at least 1, and the width is measured again at the
            // new size.
            drawn.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
            width = textWidth(drawn, shown, tabular);
        }
        if (width > rect.width() + 0.5) {
            shown = QFontMetricsF(drawn).elidedText(shown, Qt::ElideRight, rect.width());
            width = textWidth(drawn, shown, tabular);
        }
    }
    paintText(painter, rect, alignment, shown, TextLook{drawn, fill, shadows, tabular}, width);
}

} // namespace orvanta
