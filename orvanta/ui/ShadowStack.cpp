/*
 * Paints a stack of blurred, tinted, offset copies of a shape behind where the caller draws it.
 * paintShadows renders the shape into an offscreen image with a margin wide enough for the stack's
 * reach. renderLayer turns that image's alpha into each shadow in turn with blurImage, and the
 * finished layer is drawn at the shape's position. blurImage approximates a Gaussian with three
 * box passes sized by boxRadii, each made of boxBlurLine runs along rows and then columns. Layers
 * live in one process-wide cache keyed by the caller's key, the shape's size, the pixel scale and
 * every shadow's values.
 */
#include "ShadowStack.h"

#include "KeptFace.h"

#include <QCache>
#include <QImage>
#include <QPaintDevice>
#include <QPainter>

#include <cmath>
#include <vector>

namespace orvanta {
namespace {

// A shadow's radius is its blur radius; the Gaussian's sigma is half of it.
qreal sigmaFor(qreal radius)
{
    return radius / 2.0;
}

// Three sigmas cover nearly all of a Gaussian's spread, and the offset pushes it further on the
// larger axis; a radius of 8 with offset (2, -3) reaches 3 × 4 + 3 = 15.
qreal reachOf(const Shadow &shadow)
{
    return 3.0 * sigmaFor(shadow.radius) + std::max(std::abs(shadow.offset.x()), std::abs(shadow.offset.y()));
}

// Averages each sample over a window of 2 × radius + 1 with a running sum, counting samples past
// either end as zero, so edges fade toward transparent. `stride` lets the same code walk one
// channel of a row or down a column of scanlines.
void boxBlurLine(const uchar *in, uchar *out, int length, qsizetype stride, int radius)
{
    if (radius <= 0) {
        for (int i = 0; i < length; ++i)
            out[i] = in[i * stride];
        return;
    }
    // For example, radius 1 gives window 3, so the first output is (in[0] + in[1] + 1) / 3, with
    // the missing in[-1] counted as 0.
    const int window = 2 * radius + 1;
    int sum = 0;
    for (int i = -radius; i <= radius; ++i)
        sum += (i >= 0 && i < length) ? in[i * stride] : 0;
    for (int i = 0; i < length; ++i) {
        // Adding window / 2 before dividing rounds to the nearest value instead of down.
        out[i] = uchar((sum + window / 2) / window);
        // Slides the window by taking in the sample entering on the right and dropping the one
        // leaving on the left, each only when it lies inside the line.
        const int add = i + radius + 1;
        const int drop = i - radius;
        if (add < length)
            sum += in[add * stride];
        if (drop >= 0)
            sum -= in[drop * stride];
    }
}

// Box sizes whose threefold application approximates a Gaussian of sigma.
std::array<int, 3> boxRadii(qreal sigma)
{
    // This is the ideal box width for three passes. For sigma 2 it is √17 ≈ 4.12, which floors to
    // 4 and is made odd as 3, giving upper 5.
    const double ideal = std::sqrt(12.0 * sigma * sigma / 3.0 + 1.0);
    int lower = int(std::floor(ideal));
    if (lower % 2 == 0)
        --lower;
    const int upper = lower + 2;
    // m counts how many passes use the smaller width. For sigma 2 it is round(−24 / −16) = 2, so
    // the radii come out as {1, 1, 2}.
    const double m = std::round((12.0 * sigma * sigma - 3.0 * lower * lower - 12.0 * lower - 9.0) / (-4.0 * lower - 4.0));
    std::array<int, 3> radii{};
    for (int i = 0; i < 3; ++i)
        radii[i] = ((i < m ? lower : upper) - 1) / 2;
    return radii;
}

// Holds a rendered shadow layer and the offset of its top-left from the shape's.
struct CachedLayer
{
    QImage image;
    QPointF origin; // in painter units, relative to the shape bounds' top-left
};

QCache<QString, CachedLayer> &layerCache()
{
    // Cost is counted in bytes, so the cache holds about 64 MiB of layers and evicts the least
    // recently used ones beyond that.
    static QCache<QString, CachedLayer> cache(64 * 1024 * 1024); // cost in bytes
    return cache;
}

// The key joins everything the pixels depend on. Position is left out because layers are rendered
// in shape-local coordinates.
QString keyFor(const QString &cacheKey, const QRectF &bounds, qreal scale, const ShadowStack &shadows)
{
    QString key = cacheKey;
    key += QStringLiteral("|%1x%2@%3").arg(bounds.width()).arg(bounds.height()).arg(scale);
    for (const Shadow &shadow : shadows)
        key += QStringLiteral("|%1,%2,%3,%4").arg(shadow.color.name(QColor::HexArgb)).arg(shadow.radius)
                   .arg(shadow.offset.x()).arg(shadow.offset.y());
    return key;
}

CachedLayer renderLayer(const QRectF &bounds, qreal scale, const ShadowStack &shadows,
                        const std::function<void(QPainter &)> &drawShape)
{
    // Two pixels beyond the rounded-up overhang keep the blur's antialiased tails from being
    // clipped.
    const qreal margin = std::ceil(shadowOverhang(shadows)) + 2;
    const QRectF area = bounds.adjusted(-margin, -margin, margin, margin);
    const QSize pixels(int(std::ceil(area.width() * scale)), int(std::ceil(area.height() * scale)));

    // The shape's alpha, drawn in the caller's coordinates.
    QImage shape(pixels, QImage::Format_ARGB32_Premultiplied);
    shape.fill(Qt::transparent);
    {
        QPainter p(&shape);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(scale, scale);
        p.translate(-area.topLeft());
        drawShape(p);
    }
    // covered aliases the shape image, so each shadow drawn beneath it becomes part of the shape
    // the next shadow blurs.
    QImage &covered = shape;

    QImage layer(pixels, QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    for (const Shadow &shadow : shadows) {
        // Only alpha is blurred, so the shape's own colours never reach the shadow.
        QImage mask = covered.convertToFormat(QImage::Format_Alpha8);
        blurImage(mask, sigmaFor(shadow.radius) * scale);

        QImage tinted(pixels, QImage::Format_ARGB32_Premultiplied);
        tinted.fill(Qt::transparent);
        {
            QPainter p(&tinted);
            p.drawImage(QPointF(shadow.offset.x() * scale, shadow.offset.y() * scale), mask);
            // SourceIn keeps the shadow colour only where the blurred, offset mask has alpha,
            // scaled by that alpha.
            p.setCompositionMode(QPainter::CompositionMode_SourceIn);
            p.fillRect(tinted.rect(), shadow.color);
        }
        // Each later shadow lies behind everything drawn so far and takes
        // the whole so far as its own shape.
        {
            QPainter p(&layer);
            p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            p.drawImage(0, 0, tinted);
        }
        {
            QPainter p(&covered);
            p.setCompositionMode(QPainter::CompositionMode_DestinationOver);
            p.drawImage(0, 0, tinted);
        }
    }
    // The device pixel ratio makes drawImage place the image at its logical size, so the painter's
    // scale maps it back onto device pixels.
    layer.setDevicePixelRatio(scale);
    // The origin is (−margin, −margin), since the area grew by the margin on each side.
    return {layer, area.topLeft() - bounds.topLeft()};
}

} // namespace

// Reaches add up because each shadow blurs the whole stack before it; an empty stack reaches 0.
qreal shadowOverhang(const ShadowStack &shadows)
{
    qreal reach = 0;
    for (const Shadow &shadow : shadows)
        reach += reachOf(shadow);
    return reach;
}

void blurImage(QImage &image, qreal sigma)
{
    if (sigma <= 0.0 || image.isNull())
        return;
    Q_ASSERT(image.format() == QImage::Format_Alpha8 || image.format() == QImage::Format_ARGB32_Premultiplied);
    const int channels = image.format() == QImage::Format_Alpha8 ? 1 : 4;
    const int width = image.width();
    const int height = image.height();
    const qsizetype stride = image.bytesPerLine();
    // The scratch line is long enough for a row or a column. boxBlurLine must not write in place,
    // because it still reads the samples that leave its window.
    std::vector<uchar> scratch(size_t(std::max(width, height)));
    for (const int radius : boxRadii(sigma)) {
        for (int y = 0; y < height; ++y) {
            uchar *row = image.scanLine(y);
            for (int c = 0; c < channels; ++c) {
                boxBlurLine(row + c, scratch.data(), width, channels, radius);
                for (int x = 0; x < width; ++x)
                    row[x * channels + c] = scratch[size_t(x)];
            }
        }
        uchar *bits = image.bits();
        for (int x = 0; x < width; ++x) {
            for (int c = 0; c < channels; ++c) {
                uchar *column = bits + x * channels + c;
                // Columns step by bytesPerLine, which also skips any padding at the end of each
                // scanline.
                boxBlurLine(column, scratch.data(), height, int(stride), radius);
                for (int y = 0; y < height; ++y)
                    column[y * stride] = scratch[size_t(y)];
            }
        }
    }
}

void paintShadows(QPainter &painter, const QRectF &shapeBounds, const ShadowStack &shadows,
                  const QString &cacheKey, const std::function<void(QPainter &)> &drawShape)
{
    if (shadows.isEmpty() || shapeBounds.isEmpty())
        return;
    const qreal scale = paintedPixelRatio(painter);

    // Cached layers are independent of where the shape sits.
    const QRectF local(QPointF(0, 0), shapeBounds.size());
    // Moves the caller's drawing so that shapeBounds' top-left lands at the local origin.
    const auto drawLocal = [&](QPainter &p) {
        p.translate(-shapeBounds.topLeft());
        drawShape(p);
    };
    CachedLayer *layer = nullptr;
    CachedLayer fresh;
    QString key;
    if (!cacheKey.isEmpty()) {
        key = keyFor(cacheKey, local, scale, shadows);
        layer = layerCache().object(key);
    }
    if (!layer) {
        fresh = renderLayer(local, scale, shadows, drawLocal);
        if (!key.isEmpty()) {
            const qsizetype cost = fresh.image.sizeInBytes();
            auto *stored = new CachedLayer(fresh);
            // insert takes ownership of stored. If it refuses, as for a layer costing more than
            // the whole cache, it deletes stored and the fresh copy is used.
            if (layerCache().insert(key, stored, cost))
                layer = stored;
        }
        // An empty key or a refused insert leaves the uncached layer on the stack for this one
        // paint.
        if (!layer)
            layer = &fresh;
    }
    painter.drawImage(shapeBounds.topLeft() + layer->origin, layer->image);
}

} // namespace orvanta
