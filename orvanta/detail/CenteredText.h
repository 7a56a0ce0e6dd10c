#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QPainter;

namespace orvanta {

// A block of text centred line by line, as the sheet's headings are set:
// it wraps, shrinks down to `minScale` to keep within `maxLines` (0: no
// limit) and then elides the last line. An optional symbol leads the text.
struct CenteredText
{
    QString text;
    QFont font;
    QColor color = Qt::white;
    int maxLines = 0;
    qreal minScale = 1.0;
    QString leadingSymbol;

    qreal height(qreal width) const;
    void paint(QPainter &painter, const QRectF &rect) const;
};

} // namespace orvanta
