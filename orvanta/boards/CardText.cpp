#include "CardText.h"

#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace orvanta {

namespace {

qreal textWidth(const QFont &font, const QString &text, bool tabular)
{
    return tabular ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
}

QPainterPath textPath(const QFont &font, const QString &text, bool tabular, QPointF baseline)
{
    QPainterPath path;
    if (!tabular) {
        path.addText(baseline, font, text);
        return path;
    }
    const QFontMetricsF metrics(font);
    qreal cell = 0;
    for (char16_t digit = u'0'; digit <= u'9'; ++digit)
        cell = std::max(cell, metrics.horizontalAdvance(QChar(digit)));
    qreal x = baseline.x();
    for (const QChar c : text) {
        if (c.isDigit()) {
            path.addText(QPointF(x + (cell - metrics.horizontalAdvance(c)) / 2, baseline.y()), font, QString(c));
            x += cell;
        } else {
            path.addText(QPointF(x, baseline.y()), font, QString(c));
            x += metrics.horizontalAdvance(c);
        }
    }
    return path;
}

} // namespace

QSizeF CardText::naturalSize() const
{
    return {textWidth(font, text, tabular), QFontMetricsF(font).height()};
}

void CardText::paint(QPainter &painter, const QRectF &rect, Qt::Alignment alignment) const
{
    if (text.isEmpty() || rect.width() <= 0)
        return;
    QFont drawn = font;
    QString shown = text;
    qreal width = textWidth(drawn, shown, tabular);
    if (width > rect.width() + 0.5) {
        const qreal scale = std::max(minimumScale, rect.width() / width);
        if (scale < 1) {
            drawn.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
            width = textWidth(drawn, shown, tabular);
        }
        if (width > rect.width() + 0.5) {
            shown = QFontMetricsF(drawn).elidedText(shown, Qt::ElideRight, rect.width());
            width = textWidth(drawn, shown, tabular);
        }
    }
    const QFontMetricsF metrics(drawn);
    qreal x = rect.left();
    if (alignment & Qt::AlignRight)
        x = rect.right() - width;
    else if (alignment & Qt::AlignHCenter)
        x = rect.left() + (rect.width() - width) / 2;
    qreal top = rect.top() + (rect.height() - metrics.height()) / 2;
    if (alignment & Qt::AlignTop)
        top = rect.top();
    else if (alignment & Qt::AlignBottom)
        top = rect.bottom() - metrics.height();
    const QPainterPath path = textPath(drawn, shown, tabular, QPointF(x, top + metrics.ascent()));
    const QRectF bounds(x, top, width, metrics.height());

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (!shadows.isEmpty()) {
        const QString key = shown + u'|' + drawn.toString() + QLatin1String(tabular ? "|t" : "|p");
        paintShadows(painter, bounds, shadows, key, [&](QPainter &p) {
            p.setRenderHint(QPainter::Antialiasing);
            p.fillPath(path, Qt::black);
        });
    }
    painter.fillPath(path, fill.brush(bounds));
    painter.restore();
}

} // namespace orvanta
