/*
 * Keeps the logo images one view paints. image() answers from its own hash, then from the shared
 * LogoCache's memory; otherwise it queues one fetch per address and returns a null image so the
 * placeholder draws. fetch() stores the result and repaints the view. m_pending counts the fetches
 * started and not yet finished, and logosSettled reads it across a view's children.
 */
#include "LogoImages.h"

#include "LogoCache.h"
#include "TeamLogo.h"

#include <algorithm>

namespace orvanta {

LogoImages::LogoImages(QWidget *view)
    : QObject(view)
    , m_view(view)
{
}

QImage LogoImages::image(const QString &address)
{
    if (address.isEmpty())
        return {};
    if (const auto it = m_images.constFind(address); it != m_images.constEnd())
        return *it;
    if (const auto cached = LogoCache::shared().cached(address)) {
        m_images.insert(address, *cached);
        return *cached;
    }
    // m_requested is never cleared, so an address whose load failed is not asked for again and
    // keeps its placeholder.
    if (!m_requested.contains(address)) {
        m_requested.insert(address);
        ++m_pending;
        // Started after the frame that asked goes out.
        QMetaObject::invokeMethod(this, [this, address] { fetch(address); }, Qt::QueuedConnection);
    }
    return {};
}

void LogoImages::draw(QPainter &painter, const QRectF &rect, const QString &address, const QString &abbr)
{
    teamLogoImage(painter, rect, image(address), abbr);
}

QCoro::Task<> LogoImages::fetch(QString address)
{
    QPointer<LogoImages> self(this);
    const auto loaded = co_await LogoCache::shared().image(address);
    if (!self)
        co_return;
    // Decremented before the failure check so that a failed load still counts as answered.
    --m_pending;
    if (!loaded)
        co_return;
    m_images.insert(address, *loaded);
    if (m_view)
        m_view->update();
}

bool logosSettled(const QWidget *view)
{
    // Nothing asked yet means nothing painted yet.
    const auto loaders = view->findChildren<LogoImages *>();
    const bool asked = std::any_of(loaders.begin(), loaders.end(), [](const LogoImages *logos) { return logos->asked(); });
    return asked && std::all_of(loaders.begin(), loaders.end(), [](const LogoImages *logos) { return logos->pending() == 0; });
}

} // namespace orvanta
