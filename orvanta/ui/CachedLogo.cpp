/*
 * Shows a square logo fetched through the shared logo cache, with a lettered placeholder until the
 * image arrives. The constructor sizes the address for the square and takes any image already
 * cached. Showing the widget, or changing the address while it is shown, starts an asynchronous
 * fetch tagged with a request number. An answer is kept only if it carries the latest number and
 * arrives while no image is shown.
 */
#include "CachedLogo.h"

#include "Fonts.h"
#include "LogoCache.h"
#include "Shapes.h"

#include <QPainter>
#include <QPointer>
#include <QTextBoundaryFinder>

#include <cmath>

namespace orvanta {

CachedLogo::CachedLogo(const QString &url, const QString &abbr, qreal size, QWidget *parent)
    : QWidget(parent)
    , m_url(sizedLogoURL(url, size))
    , m_abbr(abbr)
    , m_size(size)
{
    // A non-finite or negative size gives a 0×0 widget; a size of 31.2 gives a 32-pixel side.
    const int side = std::isfinite(size) ? std::max(0, int(std::ceil(size))) : 0;
    setFixedSize(side, side);
    if (auto hit = LogoCache::shared().cached(m_url))
        m_image = *hit;
}

QSize CachedLogo::sizeHint() const
{
    return size();
}

void CachedLogo::setUrl(const QString &url)
{
    const QString sized = sizedLogoURL(url, m_size);
    if (sized == m_url)
        return;
    m_url = sized;
    // An answer for the old address must not land after this one.
    ++m_request;
    if (isVisible())
        load();
}

QString CachedLogo::placeholderLetter(const QString &abbr)
{
    if (abbr.isEmpty())
        return {};
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, abbr);
    const qsizetype end = graphemes.toNextBoundary();
    // toNextBoundary gives the end of the first grapheme, so a letter with combining marks stays
    // whole; when it yields no position past the start, the first code unit is used.
    return abbr.left(end > 0 ? end : 1);
}

void CachedLogo::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    load();
}

void CachedLogo::load()
{
    if (hasImage() || m_url.isEmpty())
        return;
    // The pre-increment gives this fetch a new number, so any fetch still in flight no longer
    // matches.
    fetch(m_url, ++m_request);
}

QCoro::Task<> CachedLogo::fetch(QString url, quint64 request)
{
    // The coroutine may resume after the widget is destroyed; the QPointer turns null then, and
    // nothing is touched.
    QPointer<CachedLogo> self(this);
    std::optional<QImage> image = co_await LogoCache::shared().image(std::move(url));
    if (!self || request != self->m_request || !image || self->hasImage())
        co_return;
    self->m_image = std::move(*image);
    self->update();
}

void CachedLogo::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    paintLogo(painter, QRectF(0, 0, m_size, m_size), m_image, m_abbr);
}

void CachedLogo::paintLogo(QPainter &painter, const QRectF &frame, const QImage &image, const QString &abbr)
{
    if (!image.isNull()) {
        // The image keeps its aspect ratio and is centred: 200×100 in a 40-pixel square becomes
        // 40×20, placed 10 pixels down.
        QSizeF fitted = QSizeF(image.size()).scaled(frame.size(), Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(frame.center());
        painter.drawImage(target, image);
        return;
    }
    painter.save();
    // The placeholder is a rounded square at 12% white, with the letter at 55% of the frame height
    // in 70% white.
    Shapes::fillRoundedRect(painter, frame, 4, QColor(255, 255, 255, int(std::lround(0.12 * 255))));
    painter.setFont(Fonts::font(0.55 * frame.height(), Fonts::Weight::bold));
    painter.setPen(QColor(255, 255, 255, int(std::lround(0.70 * 255))));
    painter.drawText(frame, Qt::AlignCenter, placeholderLetter(abbr));
    painter.restore();
}

} // namespace orvanta
