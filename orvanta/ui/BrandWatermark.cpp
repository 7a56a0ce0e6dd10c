/*
 * A widget one text line high that paints the fixed slogan centred in white at the stored opacity.
 * It uses a rounded font built once in the constructor. sizeHint measures the same font and text,
 * so the hinted size and the painted line agree.
 */
#include "BrandWatermark.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvanta {

BrandWatermark::BrandWatermark(bool isAmerica, qreal flagSize, qreal textSize, Fonts::Weight textWeight,
                               qreal opacity, QWidget *parent)
    : QWidget(parent)
    , m_isAmerica(isAmerica)
    , m_flagSize(flagSize)
    , m_font(Fonts::rounded(textSize, textWeight))
    , m_opacity(opacity)
{
    // A fixed vertical policy keeps layouts at the hinted height of one text line, while the width
    // may still grow.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QSize BrandWatermark::sizeHint() const
{
    const QFontMetricsF metrics(m_font);
    // Rounding up keeps a fractional advance or height from being cut off; the extra 2 pixels add
    // a small margin around the glyphs.
    return QSize(int(std::ceil(metrics.horizontalAdvance(slogan()))) + 2, int(std::ceil(metrics.height())) + 2);
}

void BrandWatermark::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(m_font);
    QColor color(Qt::white);
    // The opacity runs from 0 to 1 and becomes the pen's alpha; 0.5, for example, paints
    // half-transparent white.
    color.setAlphaF(float(m_opacity));
    painter.setPen(color);
    painter.drawText(rect(), Qt::AlignCenter, slogan());
}

} // namespace orvanta
