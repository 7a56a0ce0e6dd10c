#include "LogoStore.h"

#include "Clock.h"
#include "Network.h"

#include <QPointer>

namespace orvanta::widgets {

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
    const HttpResult result = co_await httpGet(url, HttpRequestOptions{});
    if (!self)
        co_return std::nullopt;
    if (result.transportFailed) {
        m_cache.insert(address, Remembered{std::nullopt, Clock::now()});
        co_return std::nullopt;
    }
    m_cache.insert(address, Remembered{result.body, {}});
    co_return result.body;
}

void LogoStore::clearForTesting()
{
    m_cache.clear();
}

} // namespace orvanta::widgets
