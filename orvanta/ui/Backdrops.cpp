/*
 * Paints two themed backdrops: beach water with wave lines, and a cosmic nebula with stars. Each
 * can be a widget or be drawn through its static paint onto any painter. Wave lines and stars come
 * from XorShift64 generators with fixed seeds, so the same size always yields the same picture on
 * every repaint. The nebula is rendered at quarter resolution, blurred and cached by size. The
 * wave lines are drawn offscreen at device resolution, blurred and then drawn over the water.
 */
#include "Backdrops.h"

#include "AccentChoice.h"
#include "DarkTheme.h"
#include "ShadowStack.h"

#include <QCache>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

namespace orvanta {

using DarkTheme::srgb;

QList<WaveLine> beachWaveLines(qreal width, qreal height)
{
    // With a fixed seed, the lines depend only on width and height.
    XorShift64 random(7042027);
    QList<WaveLine> lines;
    lines.reserve(30);
    for (int i = 0; i < 30; ++i) {
        const double t = i / 30.0;
        // Three draws per line whether or not it is drawn, so each line's values stay put when
        // others fall below the threshold.
        const double a = random.unit();
        const double b = random.unit();
        const double c = random.unit();
        // Peaks at 1 for t = 0.52 and falls linearly. For example, the first line, t = 0, gets 1 −
        // 1.9 × 0.52 = 0.012 and an opacity of at most about 0.0013, under the 0.004 cut.
        const double envelope = std::max(0.0, 1.0 - 1.9 * std::abs(t - 0.52));

        WaveLine line;
        line.index = i;
        line.y = height * t;
        line.opacity = envelope * (0.035 + 0.075 * c);
        line.amplitude = 5 + 13 * a;
        line.phase = 6.28 * b;
        line.drawn = line.opacity > 0.004;
        if (line.drawn) {
            line.path.moveTo(0, line.y);
            if (width > 0) {
                double x = 0;
                do {
                    x += 10;
                    // Adds a point every 10 px until x reaches or passes the width, so the line
                    // spans the whole backdrop. The wave repeats about every 276 px (2π × 44). A
                    // width of 0 or less leaves only the start point.
                    line.path.lineTo(x, line.y + line.amplitude * std::sin(line.phase + x / 44));
                } while (x < width);
            }
        }
        lines.append(line);
    }
    return lines;
}

QList<Star> cosmicStars(qreal width, qreal height)
{
    // One star per 2400 square pixels, never fewer than 150; for example, 1200 × 800 gives 400.
    const qsizetype count = std::max<qsizetype>(qsizetype(width * height / 2400), 150);
    XorShift64 random(8082027);
    // Guards the y / h1 division against a zero height.
    const double h1 = std::max<double>(height, 1);
    const double band = 0.55 * width;
    QList<Star> stars;
    stars.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const double a = random.unit();
        const double b = random.unit();
        const double s = random.unit();
        const double x = width * a;
        const double y = height * b;
        // The band's centre slides from 0.34 of the width at the top to 0.64 at the bottom, the
        // diagonal the bright stars crowd towards.
        const double centre = width * (0.34 + 0.3 * y / h1);
        // A zero-width field has no band (0 / 0); its stars get the off-band factor.
        const double nearness = band > 0 ? std::max(0.0, 1.0 - std::abs(x - centre) / band) : 0.0;
        // Stars on the band keep full opacity; from 0.55 of the width away they keep 0.3 of it.
        const double factor = 0.3 + 0.7 * nearness;
        // Size and brightness come from one draw, so bigger stars are also brighter. Diameters run
        // from 0.6 to 2.1, and opacity up to 0.56 before the band factor.
        stars.append({QPointF(x, y), 0.6 + 1.5 * s, (0.06 + 0.5 * s * s) * factor});
    }
    return stars;
}

namespace {

qreal deviceScale(const QPainter &painter)
{
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The device pixel ratio times the linear scale of the painter's transform (the square root of
    // its determinant's magnitude), never below 1. For example, ratio 2 under a 1.5× transform
    // gives 3.
    return std::max<qreal>(1.0, ratio * std::sqrt(std::abs(painter.worldTransform().determinant())));
}

// The blurred nebula for a size. It is smooth, so it is rendered at a
// quarter of the resolution; the result is the same for the same size.
QImage nebulaImage(const QSizeF &size)
{
    // Holds up to four sizes, keyed by width and height.
    static QCache<QString, QImage> cache(4);
    const QString key = QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
    if (QImage *cached = cache.object(key))
        return *cached;

    const qreal w = size.width();
    const qreal h = size.height();
    const qreal factor = 0.25;
    QImage image(QSize(std::max(1, int(std::ceil(w * factor))), std::max(1, int(std::ceil(h * factor)))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        // Drawing uses full-size coordinates, and the scale shrinks it into the quarter-size
        // image.
        p.scale(factor, factor);
        // Turns about a point 6% of the width left of centre, tilting the band by 16 degrees.
        p.translate(w / 2 - 0.06 * w, h / 2);
        p.rotate(16);
        const QRectF frame(-0.425 * w, -0.8 * h, 0.85 * w, 1.6 * h);
        QLinearGradient gradient(frame.topLeft(), frame.bottomLeft());
        const QColor colors[] = {srgb(0, 0, 0, 0),          srgb(0.25, 0.62, 1.0, 0.16), srgb(0.55, 0.32, 1.0, 0.26),
                                 srgb(1.0, 0.42, 0.82, 0.2), srgb(0.45, 0.32, 0.98, 0.14), srgb(0, 0, 0, 0)};
        for (int i = 0; i < 6; ++i)
            gradient.setColorAt(i / 5.0, colors[i]);
        p.fillRect(frame, gradient);
    }
    // The value passed grows with the width from a floor of 48, halved and brought to the quarter
    // resolution. For example, width 1000 gives 60 / 2 × 0.25 = 7.5.
    blurImage(image, std::max(0.06 * w, 48.0) / 2 * factor);
    // The cache keeps its own copy alongside the image returned.
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace

BeachBackdrop::BeachBackdrop(QWidget *parent)
    : QWidget(parent)
{
    // Clicks go to the content above, and with no system background nothing is cleared before
    // painting.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void BeachBackdrop::paint(QPainter &painter, const QRectF &rect)
{
    // save and restore keep this method's clip and pen from reaching the caller's painter.
    painter.save();
    QLinearGradient water(rect.topLeft(), rect.bottomLeft());
    water.setColorAt(0.0, srgb(0.02, 0.16, 0.27, 0.55));
    water.setColorAt(0.25, srgb(0.03, 0.38, 0.5, 0.44));
    water.setColorAt(0.5, srgb(0.09, 0.62, 0.64, 0.34));
    water.setColorAt(0.75, srgb(0.33, 0.82, 0.76, 0.24));
    water.setColorAt(1.0, srgb(0.95, 0.8, 0.55, 0.2));
    painter.fillRect(rect, water);

    // The lines, blurred slightly: drawn offscreen, then softened.
    const qreal scale = deviceScale(painter);
    // The 4 px margin gives the blur room past the edges, so lines are not cut hard at the border.
    const qreal margin = 4;
    QImage lines(QSize(int(std::ceil((rect.width() + 2 * margin) * scale)),
                       int(std::ceil((rect.height() + 2 * margin) * scale))),
                 QImage::Format_ARGB32_Premultiplied);
    lines.fill(Qt::transparent);
    {
        QPainter p(&lines);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(scale, scale);
        p.translate(margin, margin);
        for (const WaveLine &line : beachWaveLines(rect.width(), rect.height())) {
            if (!line.drawn)
                continue;
            p.setPen(QPen(srgb(1, 1, 1, line.opacity), 1.3));
            p.drawPath(line.path);
        }
    }
    blurImage(lines, 1.6 / 2 * scale);
    // Marks the image as device resolution so drawImage places it in logical units and the lines
    // stay sharp on high-density screens.
    lines.setDevicePixelRatio(scale);
    // The blurred margin outside the rect is clipped away.
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.drawImage(rect.topLeft() - QPointF(margin, margin), lines);
    painter.restore();
}

void BeachBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

CosmicBackdrop::CosmicBackdrop(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
}

void CosmicBackdrop::paint(QPainter &painter, const QRectF &rect)
{
    painter.save();
    painter.setClipRect(rect, Qt::IntersectClip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The quarter-size nebula is stretched to the full rect, and smoothing hides the low
    // resolution.
    painter.drawImage(rect, nebulaImage(rect.size()));

    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Stars are placed from 0,0, so the painter moves to the rect's corner first.
    painter.translate(rect.topLeft());
    for (const Star &star : cosmicStars(rect.width(), rect.height())) {
        painter.setBrush(srgb(1, 1, 1, star.opacity));
        painter.drawEllipse(QRectF(star.topLeft, QSizeF(star.diameter, star.diameter)));
    }
    painter.restore();
}

void CosmicBackdrop::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, rect());
}

} // namespace orvanta
