#include "WindowBackground.h"

#include <QPainter>
#include <QWidget>

namespace orvanta::WindowBackground {

void prepareWindow(QWidget *window)
{
    window->setAttribute(Qt::WA_TranslucentBackground);
}

void paint(QPainter &painter, const QRectF &rect, bool glass, const QColor &color)
{
    QColor fill = color;
    if (glass)
        fill.setAlphaF(float(glassOpacity));
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.fillRect(rect, fill);
    painter.restore();
}

} // namespace orvanta::WindowBackground
