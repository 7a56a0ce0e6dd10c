#include "LogoCache.h"

#include "Network.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCoroFuture>
#include <QImageReader>
#include <QPointer>
#include <QRegularExpression>
#include <QThread>
#include <QtConcurrent>

#include <cmath>

namespace orvanta {

LogoCache::LogoCache()
{
    m_cache.setMaxCost(kCountLimit);
}

LogoCache &LogoCache::shared()
{
    static LogoCache *instance = new LogoCache();
    return *instance;
}

namespace {

QString cacheKey(const QString &address, int maxPixel)
{
    return maxPixel == LogoCache::kThumbnailPixels ? address : address + QLatin1Char(' ') + QString::number(maxPixel);
}

} // namespace

std::optional<QImage> LogoCache::cached(const QString &address, int maxPixel) const
{
    if (const QImage *hit = m_cache.object(cacheKey(address, maxPixel)))
        return *hit;
    return std::nullopt;
}

std::optional<QImage> LogoCache::cachedAtAnyWidth(const QString &address, int maxPixel) const
{
    static const QRegularExpression width(QStringLiteral("\\?w=\\d+$"));
    const QString base = QString(address).remove(width);
    const QString suffix = cacheKey(QString(), maxPixel);
    std::optional<QImage> widest;
    const QList<QString> keys = m_cache.keys();
    for (const QString &key : keys) {
        if (!key.endsWith(suffix) || key.chopped(suffix.size()).remove(width) != base)
            continue;
        const QImage *image = m_cache.object(key);
        if (image && (!widest || image->width() > widest->width()))
            widest = *image;
    }
    return widest;
}

QCoro::Task<std::optional<QImage>> LogoCache::image(QString address, int maxPixel, Statuses statuses)
{
    if (address.isEmpty() || maxPixel < 1)
        co_return std::nullopt;
    if (auto hit = cached(address, maxPixel))
        co_return hit;
    const QUrl url = strictUrl(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return std::nullopt;

    // Installed by the first download, not by the memory lookups a board
    // makes while it fills.
    installSharedUrlCache();
    QPointer<LogoCache> self(this);
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::ProtocolDefault, ByteLimit::image, Redirects::AnyWeb, Deadline::image});
    // Logos ignore the status: an error page simply fails to decode.
    std::optional<QImage> image;
    if (!result.transportFailed
        && (statuses == Statuses::any || (result.status >= 200 && result.status < 300))) {
        // The future is a named local: g++ 12 destroys a capturing lambda's
        // copies twice when it is a temporary inside the co_await expression.
        QFuture<std::optional<QImage>> decoding = QtConcurrent::run(&decodePool(), [this, body = result.body, maxPixel] {
            if (QThread::currentThread() == thread())
                ++m_mainThreadDecodes;
            return downsample(body, maxPixel);
        });
        image = co_await decoding;
    }
    if (!self)
        co_return image;
    // A backend that is down (no answer, or its error page) leaves the same
    // logo held at another width to stand in; that is not kept for this one.
    if (!image)
        co_return self->cachedAtAnyWidth(address, maxPixel);
    self->m_cache.insert(cacheKey(address, maxPixel), new QImage(*image), 1);
    co_return image;
}

QThreadPool &LogoCache::decodePool()
{
    // Never deleted, so a late caller still finds it; decodes under way
    // end before the application object goes.
    static QThreadPool *pool = [] {
        auto *made = new QThreadPool;
        made->setObjectName(QStringLiteral("Logo decoding"));
        made->setMaxThreadCount(2);
        made->setThreadPriority(QThread::LowPriority);
        qAddPostRoutine([] { decodePool().waitForDone(); });
        return made;
    }();
    return *pool;
}

std::optional<QImage> LogoCache::downsample(const QByteArray &data, int maxPixel)
{
    if (data.isEmpty() || maxPixel < 1)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The format comes from the content; only raster formats go on, and the
    // reader is then held to that one format.
    const QByteArray format = QImageReader::imageFormat(&buffer);
    static const QList<QByteArray> raster{"png", "jpeg", "jpg", "gif", "webp"};
    if (!raster.contains(format))
        return std::nullopt;
    buffer.seek(0);
    QImageReader reader(&buffer, format);
    reader.setAutoDetectImageFormat(false);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || std::max(size.width(), size.height()) > kLargestDeclaredSide)
        return std::nullopt;
    const QSize target = size.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
    if (std::max(size.width(), size.height()) > maxPixel)
        reader.setScaledSize(target);
    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    // An orientation turn swaps the sides; the bound holds either way.
    if (std::max(image.width(), image.height()) > maxPixel)
        image = image.scaled(image.size().scaled(maxPixel, maxPixel, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)),
                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (image.isNull())
        return std::nullopt;
    return image;
}

void LogoCache::clearForTesting()
{
    m_cache.clear();
}

QString sizedLogoURL(const QString &address, double size)
{
    if (!address.contains(QLatin1String("/img/i/headshots/")) && !address.contains(QLatin1String("/img/i/teamlogos/")))
        return address;
    if (address.contains(QLatin1Char('?')))
        return address;
    // A size that is not a number is left to the server's own width.
    if (std::isnan(size))
        return address;
    const double steps = std::ceil(2.0 * size / 32.0);
    const int width = static_cast<int>(std::clamp(steps * 32.0, 64.0, 500.0));
    return address + QStringLiteral("?w=") + QString::number(width);
}

} // namespace orvanta
