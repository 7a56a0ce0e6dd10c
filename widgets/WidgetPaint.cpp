/*
 * Drawing helpers shared by the widget views: colours, fonts and text measurement, single-line
 * elided text, shrink-to-fit and wrapped text, symbols, team logos with a lettered tile fallback,
 * vertical stacks and short clock times. Every text helper measures with `QFontMetricsF` of the
 * same font it draws with, so widths that callers compute for layout match what is painted. Logo
 * decoding goes through one process-wide cache that a mutex guards.
 */
#include "WidgetPaint.h"

#include "Clock.h"
#include "Icons.h"
#include "LogoCache.h"

#include <QCache>
#include <QFontMetricsF>
#include <QLocale>
#include <QMutex>
#include <QPainterPath>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orvanta::widgetpaint {

QColor white(qreal opacity)
{
    return QColor::fromRgbF(1, 1, 1, float(opacity));
}

QColor secondary(qreal opacity)
{
    // This is a pale bluish grey at 60% of the requested opacity, so an opacity of 1 gives an
    // alpha of 0.6.
    return QColor::fromRgbF(235 / 255.f, 235 / 255.f, 245 / 255.f, float(0.6 * opacity));
}

QFont textFont(qreal size, Fonts::Weight weight)
{
    return Fonts::font(size, weight);
}

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

qreal textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

void text(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
          Qt::Alignment alignment)
{
    // A zero or negative width draws nothing, so callers may pass widths from subtractions without
    // checking them.
    if (rect.width() <= 0)
        return;
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, int(alignment) | Qt::TextSingleLine, metrics.elidedText(text, Qt::ElideRight, rect.width()));
}

void fittedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
                Qt::Alignment alignment, qreal minScale)
{
    const qreal natural = textWidth(font, text);
    // Text that already fits, or a rect with no width, goes straight to plain elided text.
    if (rect.width() <= 0 || natural <= rect.width()) {
        widgetpaint::text(painter, rect, text, font, color, alignment);
        return;
    }
    QFont shrunk = font;
    // The font is scaled by max(minScale, width / natural) and kept at least 1 pixel. For example,
    // 20 px text 150 wide in a 100-wide rect has a ratio of 0.67. With `minScale` at 0.8, it is
    // drawn at 16 px and still elided if it overflows.
    shrunk.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * std::max(minScale, rect.width() / natural)))));
    widgetpaint::text(painter, rect, text, shrunk, color, alignment);
}

qreal wrappedHeight(const QFont &font, qreal width, const QString &text)
{
    // The 10000-tall box leaves the height unbounded in practice. The flags match `wrappedText`'s
    // wrapping, so the measured height fits what is drawn.
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 10000), Qt::AlignHCenter | Qt::TextWordWrap, text).height();
}

void wrappedText(QPainter &painter, const QRectF &rect, const QString &text, const QFont &font, const QColor &color)
{
    painter.setFont(font);
    painter.setPen(color);
    painter.drawText(rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
}

void symbol(QPainter &painter, const QRectF &rect, const QString &name, const QColor &color, qreal size)
{
    Icons::draw(painter, rect, name, color, size);
}

namespace {

// A logo decoded and fitted to a square of `pixels`; a null image when the
// bytes are no image.
QImage fittedLogo(const QByteArray &bytes, const QSize &pixels)
{
    std::optional<QImage> image = LogoCache::downsample(bytes, std::max(pixels.width(), pixels.height()));
    if (!image)
        return QImage();
    // A logo smaller than the square is enlarged to fill it.
    const QSize fitted = image->size().scaled(pixels, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (image->size() != fitted)
        image = image->scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return *image;
}

// The host draws the same logos at every page turn and reload: each is
// decoded once per size, not at every paint. A few hundred small images.
QImage cachedFittedLogo(const QByteArray &bytes, const QSize &pixels)
{
    using Key = std::pair<QByteArray, std::pair<int, int>>;
    static QMutex mutex;
    // Each entry costs 1, so at most 400 images are held and the least recently used ones are
    // evicted first. The key holds the logo's full bytes and its pixel size, so equal bytes share
    // an entry.
    static QCache<Key, QImage> cache(400);
    const Key key{bytes, {pixels.width(), pixels.height()}};
    const QMutexLocker lock(&mutex);
    if (const QImage *image = cache.object(key))
        return *image;
    QImage image = fittedLogo(bytes, pixels);
    // Null results are cached too, so undecodable bytes are not decoded again at the same size.
    // The cache owns the inserted copy.
    cache.insert(key, new QImage(image));
    return image;
}

} // namespace

void logoSquare(QPainter &painter, const QRectF &rect, const std::optional<QByteArray> &bytes, const QString &abbr,
                const LetterTile &tile)
{
    // Without a device the ratio is 1. A 23-point square at a ratio of 2 asks for a 46×46-pixel
    // logo.
    const qreal dpr = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    const QSize pixels = (rect.size() * dpr).toSize();
    std::optional<QImage> image;
    if (bytes) {
        if (QImage fitted = cachedFittedLogo(*bytes, pixels); !fitted.isNull())
            image = std::move(fitted);
    }
    if (image) {
        // With the ratio set, the device-independent size is back in points. A non-square logo is
        // centred in the rect with margins on two sides.
        image->setDevicePixelRatio(dpr);
        const QSizeF drawn = image->deviceIndependentSize();
        const QRectF target(rect.center() - QPointF(drawn.width(), drawn.height()) / 2, drawn);
        painter.save();
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, *image);
        painter.restore();
        return;
    }
    // The tile is drawn when there are no bytes or they did not decode.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(rect, tile.cornerRadius, tile.cornerRadius);
    painter.fillPath(path, tile.fill);
    painter.restore();
    if (!abbr.isEmpty()) {
        // The first character, a surrogate pair kept whole.
        const QString first = abbr.left(abbr.at(0).isHighSurrogate() ? 2 : 1);
        text(painter, rect, first, tile.letterFont, tile.letterColor, Qt::AlignCenter);
    }
}

void centredStack(QPainter &painter, const QRectF &rect, const QList<StackItem> &items, qreal spacing)
{
    qreal total = 0;
    for (const StackItem &item : items)
        total += item.height;
    if (!items.isEmpty())
        total += spacing * qreal(items.size() - 1);
    qreal y = rect.top() + (rect.height() - total) / 2;
    for (const StackItem &item : items) {
        item.paint(painter, QRectF(rect.left(), y, rect.width(), item.height));
        y += item.height + spacing;
    }
}

QString shortTime(const QDateTime &instant)
{
    // Hours and minutes as the locale writes them; some short formats carry seconds.
    QString format = QLocale().timeFormat(QLocale::ShortFormat);
    // Removing the seconds turns a format such as "h:mm:ss AP" into "h:mm AP".
    format.remove(QStringLiteral(":ss")).remove(QStringLiteral(".ss"));
    // The instant is converted to local time before its time of day is formatted.
    return QLocale().toString(Clock::toLocal(instant).time(), format);
}

} // namespace orvanta::widgetpaint
