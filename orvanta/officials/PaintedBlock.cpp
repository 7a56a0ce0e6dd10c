/*
 * Base widget for painted page blocks: a subclass supplies blockHeight and paintBlock, layouts get
 * the height from blockHeight rounded up to whole pixels, and each paint draws at the widget's
 * current width.
 */
#include "PaintedBlock.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

PaintedBlock::PaintedBlock(QWidget *parent)
    : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int PaintedBlock::heightForWidth(int width) const
{
    return int(std::ceil(blockHeight(width)));
}

QSize PaintedBlock::sizeHint() const
{
    // A widget that has no width yet reports its hint at 320 wide.
    const int w = width() > 0 ? width() : 320;
    return QSize(w, heightForWidth(w));
}

QSize PaintedBlock::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout narrow the block; the height still follows the current
    // width.
    return QSize(0, heightForWidth(width() > 0 ? width() : 320));
}

void PaintedBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    paintBlock(painter, width());
}

} // namespace orvanta
