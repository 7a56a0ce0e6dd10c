#include "LogoStore.h"

#include "Clock.h"
#include "LogoCache.h"
#include "Network.h"

#include <QBuffer>
#include <QCoroFuture>
#include <QImage>
#include <QPointer>
#include <QtConcurrent>

namespace orvanta::widgets {

namespace {

std::optional<QByteArray> thumbnail(const QByteArray &body)
{
    const std::optional<QImage> image = LogoCache::downsample(body, LogoCache::kThumbnailPixels);
    if (!image)
        return std::nullopt;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image->save(&buffer, "PNG"))
        return std::nullopt;
    return bytes;
}

} // namespace

LogoStore &LogoStore::shared()
{
    static LogoStore *store = new LogoStore;
    return *store;
}

QCoro::Task<std::optional<QByteArray>> LogoStore::logoData(QString address)
{
    const auto it = m_cache.constFind(address);
    if (it != m_cache.constEnd()) {
        if (it->bytes || it->failedAt.secsTo(Clock::now()) < kFailureMemorySeconds)
            co_return it->bytes;
    }
    const QUrl url = strictUrl(address);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        m_cache.insert(address, Remembered{std::nullopt, Clock::now()});
        co_return std::nullopt;
    }
    QPointer<LogoStore> self(this);
    const HttpResult result = co_await httpGet(url, HttpRequestOptions{.maxBytes = ByteLimit::image, .redirects = Redirects::AnyWeb, .deadline = Deadline::image});
    if (!self)
        co_return std::nullopt;
    if (result.transportFailed) {
        m_cache.insert(address, Remembered{std::nullopt, Clock::now()});
        co_return std::nullopt;
    }
    // Shrunk once here, off the host's window thread, so that a paint
    // decodes a few kilobytes instead of whatever the server sent. The
    // future is a named local: g++ 12 destroys a capturing lambda's copies
    // twice when it is a temporary inside the co_await expression.
    QFuture<std::optional<QByteArray>> shrinking =
        QtConcurrent::run(&LogoCache::decodePool(), [body = result.body] { return thumbnail(body); });
    const std::optional<QByteArray> bytes = co_await shrinking;
    if (!self)
        co_return std::nullopt;
    // An error page or a refused image is a failure like any other.
    m_cache.insert(address, Remembered{bytes, bytes ? QDateTime() : Clock::now()});
    co_return bytes;
}

void LogoStore::clearForTesting()
{
    m_cache.clear();
}

} // namespace orvanta::widgets
