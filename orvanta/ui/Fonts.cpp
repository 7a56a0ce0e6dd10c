/*
 * Builds the program's text fonts from a pixel size, a weight and optional tracking, and sets text
 * with digits in equal-width cells. Every text font is made by font(); rounded() only forwards to
 * it. tabularWidth and drawTabular both size digits with digitCell, the widest advance among 0 to
 * 9, so a width measured first matches what is drawn later.
 */
#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QRectF>

namespace orvanta::Fonts {

QString family()
{
    return QStringLiteral("Inter");
}

// Each enum value has its own case; the final return is reached only by a value outside the enum.
QFont::Weight qtWeight(Weight weight)
{
    switch (weight) {
    case Weight::regular:
        return QFont::Normal;
    case Weight::medium:
        return QFont::Medium;
    case Weight::semibold:
        return QFont::DemiBold;
    case Weight::bold:
        return QFont::Bold;
    case Weight::heavy:
        return QFont::ExtraBold;
    case Weight::black:
        return QFont::Black;
    }
    return QFont::Normal;
}

QFont font(qreal pixelSize, Weight weight, qreal tracking)
{
    QFont font;
    // Emoji come from the colour emoji face whatever the text font.
    font.setFamilies({family(), QStringLiteral("Noto Color Emoji")});
    // Rounded to the nearest whole pixel and never below one: 12.6 gives 13, and 0.4 gives 1.
    font.setPixelSize(std::max(1, int(std::lround(pixelSize))));
    font.setWeight(qtWeight(weight));
    // Zero tracking leaves the font's default letter spacing untouched.
    if (tracking != 0)
        font.setLetterSpacing(QFont::AbsoluteSpacing, tracking);
    return font;
}

QFont rounded(qreal pixelSize, Weight weight, qreal tracking)
{
    return font(pixelSize, weight, tracking);
}

namespace {

// The widest digit's advance becomes the cell every digit is set in; it is 0 if the font gives no
// digit any advance.
qreal digitCell(const QFontMetricsF &metrics)
{
    qreal cell = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        cell = std::max(cell, metrics.horizontalAdvance(QChar(digit)));
    return cell;
}

} // namespace

qreal tabularWidth(const QFont &font, const QString &text)
{
    const QFontMetricsF metrics(font);
    const qreal cell = digitCell(metrics);
    qreal width = 0;
    // Only digits take the cell width; every other character keeps its own advance.
    for (const QChar c : text)
        width += c.isDigit() ? cell : metrics.horizontalAdvance(c);
    return width;
}

void drawTabular(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text)
{
    const QFontMetricsF metrics(painter.font());
    const qreal cell = digitCell(metrics);
    const qreal width = tabularWidth(painter.font(), text);
    qreal x = rect.left();
    // Right alignment wins over centring when both flags are set; with neither, text starts at the
    // left edge.
    if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = rect.center().x() - width / 2;
    qreal baseline = rect.top() + metrics.ascent();
    if (alignment & Qt::AlignBottom)
        baseline = rect.bottom() - metrics.descent();
    else if (alignment & Qt::AlignVCenter)
        baseline = rect.center().y() + (metrics.ascent() - metrics.descent()) / 2;
    for (const QChar c : text) {
        const qreal advance = c.isDigit() ? cell : metrics.horizontalAdvance(c);
        // Each digit is centred in its cell: with a cell of 8 and a digit 5 wide, it starts 1.5
        // in.
        const qreal inset = c.isDigit() ? (cell - metrics.horizontalAdvance(c)) / 2 : 0;
        // Characters are drawn one by one so that each digit lands in its cell, so no kerning
        // applies between neighbours.
        painter.drawText(QPointF(x + inset, baseline), QString(c));
        x += advance;
    }
}

} // namespace orvanta::Fonts
