#pragma once

#include <QWidget>

class QPainter;

namespace orvanta {

// A block of a page drawn by one widget: it lays its pieces out for the
// width it is given and takes the height they need.
class PaintedBlock : public QWidget
{
    Q_OBJECT

public:
    explicit PaintedBlock(QWidget *parent = nullptr);

    // The height the block needs at `width`.
    virtual qreal blockHeight(qreal width) const = 0;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void paintBlock(QPainter &painter, qreal width) = 0;
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvanta
