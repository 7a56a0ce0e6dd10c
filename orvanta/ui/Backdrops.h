#pragma once

#include <QImage>
#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QSize>
#include <QWidget>

namespace orvanta {

// One wave line of the beach backdrop.
struct WaveLine
{
    int index = 0;
    qreal y = 0;
    qreal opacity = 0;
    qreal amplitude = 0;
    qreal phase = 0;
    // Lines too faint to see are skipped; their draws are used all the same.
    bool drawn = false;
    QPainterPath path;
};

// One star of the cosmic backdrop: a circle in the square at `topLeft`.
struct Star
{
    QPointF topLeft;
    qreal diameter = 0;
    qreal opacity = 0;
};

// The thirty wave lines for a backdrop of width × height; the same every time.
QList<WaveLine> beachWaveLines(qreal width, qreal height);
// The stars for a backdrop of width × height; the same every time.
QList<Star> cosmicStars(qreal width, qreal height);

// Deep water fading to sand, with faint wave lines. Fills its parent's
// area behind the content; clicks pass through it.
class BeachBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit BeachBackdrop(QWidget *parent = nullptr);
    // Draws the backdrop over `rect` with any painter.
    static void paint(QPainter &painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// A violet nebula and a star field brightest along a diagonal band.
// Fills its parent's area behind the content; clicks pass through it.
class CosmicBackdrop : public QWidget
{
    Q_OBJECT

public:
    explicit CosmicBackdrop(QWidget *parent = nullptr);
    static void paint(QPainter &painter, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;
};

} // namespace orvanta
