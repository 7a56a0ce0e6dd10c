#include "RemoteImage.h"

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
    if (address == m_address && m_phase != Phase::empty)
        return;
    m_address = address;
    m_image = QImage();
    const quint64 request = ++m_request;
    if (address.isEmpty()) {
        setPhase(Phase::empty);
        return;
    }
    const QUrl url = strictUrl(address);
    if (!isLoadable(url)) {
        setPhase(Phase::failed);
        return;
    }
    setPhase(Phase::loading);
    load(url, request);
}

QCoro::Task<void> RemoteImage::load(QUrl url, quint64 request)
{
    QPointer<RemoteImage> self(this);
    const HttpResult result = co_await httpGet(url, {});
    if (!self || request != m_request)
        co_return;
    QImage image;
    if (!result.transportFailed && result.status >= 200 && result.status < 300)
        image.loadFromData(result.body);
    m_image = image;
    setPhase(image.isNull() ? Phase::failed : Phase::loaded);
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
    size.scale(rect.size(), Qt::KeepAspectRatio);
    const QRectF target(rect.center() - QPointF(size.width() / 2, size.height() / 2), size);
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, image);
    painter.restore();
}

void RemoteImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_renderer)
        m_renderer(painter, rect(), m_phase, m_image);
    else if (m_phase == Phase::loaded)
        drawFitted(painter, rect(), m_image);
}

} // namespace orvanta
