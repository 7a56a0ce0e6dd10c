/*
 * Paints a baseball card's situation row: three turned squares for second, third and first base,
 * then two out dots, then the ball-strike count in tabular figures. Each block follows the last
 * with a fixed gap, all centred on the row's middle.
 */
#include "MBBaseballSit.h"

#include "DarkTheme.h"
#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

namespace orvanta {

namespace {

constexpr qreal spacing = 8;
constexpr qreal outSpacing = 3;

QFont countFont() { return Fonts::rounded(11, Fonts::Weight::black); }

QColor secondary(qreal opacity)
{
    QColor color = DarkTheme::secondary();
    color.setAlphaF(color.alphaF() * float(opacity));
    return color;
}

} // namespace

void DiamondBase::paint(QPainter &painter, const QPointF &centre) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Translating to the centre before rotating turns the square about its own centre; save and
    // restore keep the transform from reaching the caller.
    painter.translate(centre);
    painter.rotate(45);
    painter.fillRect(QRectF(-side / 2, -side / 2, side, side), filled ? accent : secondary(0.25));
    painter.restore();
}

QString MBBaseballSit::countText() const
{
    if (!situation.balls || !situation.strikes)
        return {};
    return QString::number(*situation.balls) + QLatin1Char('-') + QString::number(*situation.strikes);
}

qreal MBBaseballSit::height()
{
    return std::max(diamondSize.height(), QFontMetricsF(countFont()).height());
}

void MBBaseballSit::paint(QPainter &painter, const QRectF &rect) const
{
    const qreal midY = rect.center().y();
    const QRectF diamond(rect.left(), midY - diamondSize.height() / 2, diamondSize.width(), diamondSize.height());
    const QPointF centre = diamond.center();
    // Second sits 7 above the diamond's centre, third 7 to the left and first 7 to the right, as
    // on a field seen from home plate.
    DiamondBase{situation.onSecond, accent}.paint(painter, centre + QPointF(0, -baseOffset));
    DiamondBase{situation.onThird, accent}.paint(painter, centre + QPointF(-baseOffset, 0));
    DiamondBase{situation.onFirst, accent}.paint(painter, centre + QPointF(baseOffset, 0));

    qreal x = diamond.right() + spacing;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Dot 0 lights from one out and dot 1 from two; the 3-point gap lies only between the two
    // dots.
    for (int index = 0; index < 2; ++index) {
        painter.setBrush(index < situation.outs ? accent : secondary(0.30));
        painter.drawEllipse(QRectF(x, midY - outDot / 2, outDot, outDot));
        x += outDot + (index == 0 ? outSpacing : 0);
    }
    painter.restore();
    x += spacing;

    const QString count = countText();
    if (!count.isEmpty()) {
        painter.save();
        painter.setFont(countFont());
        painter.setPen(Qt::white);
        // The count gets whatever width is left to the right of the dots.
        Fonts::drawTabular(painter, QRectF(x, rect.top(), rect.right() - x, rect.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, count);
        painter.restore();
    }
}

} // namespace orvanta
