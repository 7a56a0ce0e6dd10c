/*
 * Sets the window's title and an initial 960 by 700 size, and paints a dark fill with the app name
 * centred in bold 34-pixel Inter; it builds no child widgets.
 */
#include "MainWindow.h"

#include <QPainter>

namespace orvanta {

MainWindow::MainWindow(QWidget *parent)
    : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Orvanta"));
    resize(960, 700);
}

void MainWindow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(18, 18, 22));
    QFont font(QStringLiteral("Inter"));
    font.setPixelSize(34);
    font.setWeight(QFont::Bold);
    painter.setFont(font);
    painter.setPen(QColor(190, 242, 100));
    painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Orvanta"));
}

} // namespace orvanta
