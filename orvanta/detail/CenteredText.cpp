/*
 * Lays out and paints a CenteredText. lay wraps the text, with an optional icon-glyph prefix,
 * through QTextLayout. It then shrinks the font in 5 % steps until the text fits maxLines or
 * reaches minScale, elides any overflow into the last line and measures each line. height and
 * paint both call lay with the same width, so the reported height matches what is painted. paint
 * centres every line on the rectangle's middle and draws the glyph in the icon font.
 */
#include "CenteredText.h"

#include "Icons.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>

#include <cmath>

namespace orvanta {

namespace {

struct Line
{
    QString text;
    qreal width = 0;
    bool withSymbol = false;
};

struct Laid
{
    QFont font;
    QList<Line> lines;
    qreal lineHeight = 0;
};

QString symbolPrefix(const CenteredText &t)
{
    // The prefix is empty when there is no symbol or Icons::glyph yields nothing; otherwise it is
    // the glyph followed by two spaces.
    const QString glyph = t.leadingSymbol.isEmpty() ? QString() : Icons::glyph(t.leadingSymbol);
    return glyph.isEmpty() ? QString() : glyph + QStringLiteral("  ");
}

QFont iconFont(const QFont &text)
{
    // The icon font is sized from the pixel size when one is set, otherwise from the point size.
    return Icons::font(text.pixelSize() > 0 ? text.pixelSize() : text.pointSizeF());
}

QList<Line> wrap(const CenteredText &t, const QFont &font, qreal width, const QString &prefix)
{
    const QString full = prefix + t.text;
    QTextLayout layout(full, font);
    if (!prefix.isEmpty()) {
        QTextLayout::FormatRange range;
        range.start = 0;
        range.length = 1;
        // Only the first character, the glyph, gets the icon font, so wrapping and line widths
        // account for its real advance.
        range.format.setFont(iconFont(font));
        layout.setFormats({range});
    }
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QList<Line> lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is floored at 1, so a zero or negative width still produces lines.
        line.setLineWidth(std::max<qreal>(1, width));
        // Only the line that starts at position 0 is marked as carrying the glyph, and only when a
        // prefix exists.
        lines.append({full.mid(line.textStart(), line.textLength()), line.naturalTextWidth(),
                      !prefix.isEmpty() && line.textStart() == 0});
    }
    layout.endLayout();
    return lines;
}

Laid lay(const CenteredText &t, qreal width)
{
    const QString prefix = symbolPrefix(t);
    Laid laid;
    laid.font = t.font;
    const qreal size = t.font.pixelSize() > 0 ? t.font.pixelSize() : t.font.pointSizeF();
    // Shrink in small steps until the text keeps to its lines.
    for (qreal scale = 1.0;; scale -= 0.05) {
        const qreal s = std::max(scale, t.minScale);
        // The size is applied as a pixel size, at least 1. With minScale 0.8 the loop tries 1.0,
        // 0.95, 0.9, 0.85 and then 0.8. It stops when there is no limit, when the text fits, or
        // once the floor is reached.
        laid.font.setPixelSize(std::max(1, int(std::lround(size * s))));
        laid.lines = wrap(t, laid.font, width, prefix);
        if (t.maxLines <= 0 || laid.lines.size() <= t.maxLines || s <= t.minScale)
            break;
    }
    if (t.maxLines > 0 && laid.lines.size() > t.maxLines) {
        QString rest;
        for (int i = t.maxLines - 1; i < laid.lines.size(); ++i)
            rest += laid.lines[i].text;
        laid.lines.resize(t.maxLines);
        Line &last = laid.lines.last();
        const QFontMetricsF metrics(laid.font);
        last.text = metrics.elidedText(rest.trimmed(), Qt::ElideRight, width);
        last.width = metrics.horizontalAdvance(last.text);
    }
    for (Line &line : laid.lines) {
        // Trailing blanks of a wrapped line do not count towards centring.
        if (line.text.endsWith(QLatin1Char(' ')) && !line.withSymbol) {
            line.text = line.text.trimmed();
            // The width is measured again after trimming, because centring uses it.
            line.width = QFontMetricsF(laid.font).horizontalAdvance(line.text);
        }
    }
    const QFontMetricsF metrics(laid.font);
    // The line height is ascent plus descent with no leading, so height() is the line count times
    // this value.
    laid.lineHeight = metrics.ascent() + metrics.descent();
    return laid;
}

} // namespace

qreal CenteredText::height(qreal width) const
{
    // With neither text nor a glyph, the height is 0, and paint likewise draws nothing.
    if (text.isEmpty() && symbolPrefix(*this).isEmpty())
        return 0;
    const Laid laid = lay(*this, width);
    return laid.lines.size() * laid.lineHeight;
}

void CenteredText::paint(QPainter &painter, const QRectF &rect) const
{
    if (text.isEmpty() && symbolPrefix(*this).isEmpty())
        return;
    const Laid laid = lay(*this, rect.width());
    const QFontMetricsF metrics(laid.font);
    qreal y = rect.top();
    painter.save();
    painter.setPen(color);
    for (const Line &line : laid.lines) {
        // Each line is centred by its own measured width.
        qreal x = rect.center().x() - line.width / 2;
        const qreal baseline = y + metrics.ascent();
        QString body = line.text;
        if (line.withSymbol) {
            const QFont icons = iconFont(laid.font);
            painter.setFont(icons);
            const QString glyph = body.left(1);
            painter.drawText(QPointF(x, baseline), glyph);
            // The glyph is drawn in the icon font; the rest, starting with its two spaces, follows
            // at the glyph's advance.
            x += QFontMetricsF(icons).horizontalAdvance(glyph);
            body = body.mid(1);
        }
        painter.setFont(laid.font);
        painter.drawText(QPointF(x, baseline), body);
        y += laid.lineHeight;
    }
    painter.restore();
}

} // namespace orvanta
