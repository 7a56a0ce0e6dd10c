#include "LogoCache.h"

#include "Network.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QImageReader>
#include <QPointer>
#include <QtConcurrent>

#include <cmath>

namespace orvanta {

LogoCache::LogoCache()
{
    m_cache.setMaxCost(kCountLimit);
    installSharedUrlCache();
}

LogoCache &LogoCache::shared()
{
    static LogoCache *instance = new LogoCache();
    return *instance;
}

std::optional<QImage> LogoCache::cached(const QString &address) const
{
    if (const QImage *hit = m_cache.object(address))
        return *hit;
    return std::nullopt;
}

QCoro::Task<std::optional<QImage>> LogoCache::image(QString address)
{
    if (address.isEmpty())
        co_return std::nullopt;
    if (auto hit = cached(address))
        co_return hit;
    const QUrl url = strictUrl(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        co_return std::nullopt;

    QPointer<LogoCache> self(this);
    const HttpResult result = co_await httpGet(url, {std::chrono::seconds(12), CachePolicy::ProtocolDefault});
    // The status is not looked at: an error page simply fails to decode.
    if (result.transportFailed)
        co_return std::nullopt;
    std::optional<QImage> image =
        co_await QtConcurrent::run(&LogoCache::downsample, result.body, int(kThumbnailPixels));
    if (!image || !self)
        co_return image;
    self->m_cache.insert(address, new QImage(*image), 1);
    co_return image;
}

std::optional<QImage> LogoCache::downsample(const QByteArray &data, int maxPixel)
{
    if (data.isEmpty() || maxPixel < 1)
        return std::nullopt;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    const QSize size = reader.size();
    if (size.isValid() && std::max(size.width(), size.height()) > maxPixel)
        reader.setScaledSize(size.scaled(maxPixel, maxPixel, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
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
