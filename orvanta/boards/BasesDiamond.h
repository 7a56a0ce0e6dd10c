#pragma once

#include <QColor>
#include <QWidget>

class QPainter;

namespace orvanta {

// The three bases of a baseball game as rotated squares, filled where a
// runner stands. Every size is a multiple of `s`, the side of one base; the
// layout box is 3 s by 2.4 s and the corners reach a little past it.
class BasesDiamond : public QWidget
{
    Q_OBJECT

public:
    BasesDiamond(bool onFirst, bool onSecond, bool onThird, QColor accent, qreal s, QWidget *parent = nullptr);

    static QSizeF layoutSize(qreal s) { return {3 * s, 2.4 * s}; }
    // Draws the diamond centred on the centre of `frame`.
    static void paint(QPainter &painter, const QRectF &frame, bool onFirst, bool onSecond, bool onThird,
                      const QColor &accent, qreal s);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_onFirst;
    bool m_onSecond;
    bool m_onThird;
    QColor m_accent;
    qreal m_s;
};

} // namespace orvanta
