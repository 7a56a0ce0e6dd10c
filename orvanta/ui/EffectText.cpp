/*
 * Draws single lines of text, and filled paths, with a fill style and a stack of shadows painted
 * beneath them. Both text entry points measure the text's width, tabular or shaped, and align a
 * box of that width and the font's line height inside the given rectangle. The glyphs are then
 * drawn left-aligned in that box, so the shadows, the fill gradient and the glyphs all use the
 * same bounds. Shadows go through paintShadows, with a cache key and a callback that draws the
 * content in black.
 */
#include "EffectText.h"

#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace orvanta {

namespace {

qreal lineWidth(const QString &text, const TextLook &look)
{
    // The tabular width differs from the shaped advance, so measuring here and drawing in
    // drawGlyphs must follow the same flag.
    return look.tabularDigits ? Fonts::tabularWidth(look.font, text) : QFontMetricsF(look.font).horizontalAdvance(text);
}

// Alignment is resolved by hand, with right taking precedence over centre and left or top as the
// default. Text 40 wide, centred in a rect spanning x 0 to 100, starts at 50 − 20 = 30.
QRectF boundsOfWidth(const QRectF &rect, Qt::Alignment alignment, qreal width, const TextLook &look)
{
    const qreal height = QFontMetricsF(look.font).height();
    qreal x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - width / 2;
    qreal y = rect.top();
    if (alignment & Qt::AlignBottom)
        y = rect.bottom() - height;
    else if (alignment & Qt::AlignVCenter)
        y = rect.center().y() - height / 2;
    return {x, y, width, height};
}

void drawGlyphs(QPainter &painter, const QRectF &bounds, const QString &text, const TextLook &look, const QBrush &brush)
{
    painter.setFont(look.font);
    // Text is drawn with the pen, so the pen carries the brush; a gradient brush therefore colours
    // the glyphs.
    painter.setPen(QPen(brush, 1));
    if (look.tabularDigits)
        Fonts::drawTabular(painter, bounds, Qt::AlignLeft | Qt::AlignVCenter, text);
    else
        painter.drawText(bounds, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

} // namespace

QRectF textBounds(const QRectF &rect, Qt::Alignment alignment, const QString &text, const TextLook &look)
{
    return boundsOfWidth(rect, alignment, lineWidth(text, look), look);
}

void paintText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
               const TextLook &look)
{
    // Empty text returns before any measuring; the overload that takes a width checks again
    // because callers may reach it directly.
    if (text.isEmpty())
        return;
    paintText(painter, rect, alignment, text, look, lineWidth(text, look));
}

void paintText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text,
               const TextLook &look, qreal width)
{
    if (text.isEmpty())
        return;
    const QRectF bounds = boundsOfWidth(rect, alignment, width, look);
    painter.save();
    painter.setRenderHint(QPainter::TextAntialiasing);
    if (!look.shadows.isEmpty()) {
        // The key is built from the text, the font's key and the digit mode, so the same line in
        // the same font gives the same key.
        const QString key = QStringLiteral("text|%1|%2|%3").arg(text, look.font.key()).arg(look.tabularDigits);
        paintShadows(painter, bounds, look.shadows, key, [&](QPainter &p) {
            // The callback draws the silhouette in black, at the same bounds as the visible text.
            drawGlyphs(p, bounds, text, look, QBrush(Qt::black));
        });
    }
    // The brush is built over the text's own bounds, so a gradient spans the glyphs and not the
    // whole rectangle.
    drawGlyphs(painter, bounds, text, look, look.fill.brush(bounds));
    painter.restore();
}

void paintShape(QPainter &painter, const QPainterPath &shape, const GradientSpec &fill, const ShadowStack &shadows,
                const QString &cacheKey)
{
    const QRectF bounds = shape.boundingRect();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!shadows.isEmpty()) {
        paintShadows(painter, bounds, shadows, cacheKey, [&](QPainter &p) {
            // The callback's painter p may not be the one hinted above, so it sets its own
            // antialiasing.
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(shape, Qt::black);
        });
    }
    painter.fillPath(shape, fill.brush(bounds));
    painter.restore();
}

} // namespace orvanta
