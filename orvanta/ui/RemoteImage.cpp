/*
 * Shows one remote image. setAddress resets the state and bumps a request counter, then answers
 * from LogoCache memory at once, or else enters loading and holds the download until paintEvent
 * marks the view painted. load() fetches through LogoCache and applies the result only if no newer
 * address has been set since. Drawing goes to an optional renderer, or else the image is fitted
 * into the view.
 */
#include "RemoteImage.h"

#include "LogoCache.h"
#include "Network.h"

#include <QPainter>
#include <QPointer>

namespace orvanta {

RemoteImage::RemoteImage(QWidget *parent)
    : QWidget(parent)
{
}

bool RemoteImage::isLoadable(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

void RemoteImage::setAddress(const QString &address)
{
    // The same address returns early unless the phase is empty, so a failed address set again
    // stays failed.
    if (address == m_address && m_phase != Phase::empty)
        return;
    m_address = address;
    m_image = QImage();
    m_pending = false;
    // Every reset bumps the counter, so a load or a queued start for an older address sees a
    // mismatch and is ignored.
    const quint64 request = ++m_request;
    if (address.isEmpty()) {
        setPhase(Phase::empty);
        return;
    }
    // Only loadable addresses are in memory; the others fail when their
    // load would start, so a board fill parses no addresses.
    if (auto hit = LogoCache::shared().cached(address, decodePixels())) {
        m_image = *hit;
        setPhase(Phase::loaded);
        return;
    }
    setPhase(Phase::loading);
    // A view painted before loads at once; otherwise the load waits for startPendingLoad.
    if (m_painted)
        load(address, request);
    else
        m_pending = true;
}

void RemoteImage::startPendingLoad()
{
    m_painted = true;
    if (!m_pending)
        return;
    m_pending = false;
    // Queued, so the frame that asked goes out before any request is made.
    QMetaObject::invokeMethod(
        this,
        [this, request = m_request] {
            // The address may have changed between queueing and running; the counter check skips a
            // stale start.
            if (request == m_request)
                load(m_address, request);
        },
        Qt::QueuedConnection);
}

int RemoteImage::decodePixels() const
{
    // Sharp on a double-density screen; a view without a fixed size takes
    // the thumbnail size.
    const int fixedSide = minimumSize() == maximumSize() ? std::max(width(), height()) : 0;
    return std::max<int>(LogoCache::kThumbnailPixels, 2 * fixedSide);
}

QCoro::Task<void> RemoteImage::load(QString address, quint64 request)
{
    if (!isLoadable(strictUrl(address))) {
        setPhase(Phase::failed);
        co_return;
    }
    QPointer<RemoteImage> self(this);
    const std::optional<QImage> image =
        co_await LogoCache::shared().image(address, decodePixels(), LogoCache::Statuses::successOnly);
    // Two checks: the view may have been deleted, or a newer setAddress may have replaced this
    // request.
    if (!self || request != self->m_request)
        co_return;
    self->m_image = image.value_or(QImage());
    self->setPhase(image ? Phase::loaded : Phase::failed);
}

void RemoteImage::setPhase(Phase phase)
{
    m_phase = phase;
    update();
    emit phaseChanged(phase);
}

void RemoteImage::setRenderer(Renderer renderer)
{
    m_renderer = std::move(renderer);
    update();
}

void RemoteImage::drawFitted(QPainter &painter, const QRectF &rect, const QImage &image)
{
    if (image.isNull() || rect.isEmpty())
        return;
    QSizeF size = image.size();
    // Example: a 200x100 image in a 50x50 rect scales to 50x25 and is centred, leaving 12.5 above
    // and below it.
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void RemoteImage::paintEvent(QPaintEvent *)
{
    // The first paint marks the view painted and releases a pending load, which is queued so that
    // this frame goes out first.
    startPendingLoad();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_renderer)
        m_renderer(painter, rect(), m_phase, m_image);
    else if (m_phase == Phase::loaded)
        drawFitted(painter, rect(), m_image);
}

} // namespace orvanta
