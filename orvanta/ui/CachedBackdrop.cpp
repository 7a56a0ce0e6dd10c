#include "CachedBackdrop.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace orvanta {

CachedBackdrop::CachedBackdrop(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
{
    owner->installEventFilter(this);
}

CachedBackdrop::Key CachedBackdrop::keyOf() const
{
    const QWidget *window = m_owner->window();
    return {m_owner->mapTo(window, QPoint(0, 0)), m_owner->size(), window->size(), m_owner->devicePixelRatioF()};
}

bool CachedBackdrop::paint(QPainter &painter)
{
    if (m_pixmap.isNull() || keyOf() != m_key) {
        release();
        queueTake();
        return false;
    }
    painter.save();
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawPixmap(0, 0, m_pixmap);
    painter.restore();
    return true;
}

void CachedBackdrop::release()
{
    m_pixmap = QPixmap();
    m_owner->setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void CachedBackdrop::invalidate()
{
    queueTake();
}

void CachedBackdrop::queueTake()
{
    if (m_queued)
        return;
    m_queued = true;
    QMetaObject::invokeMethod(this, &CachedBackdrop::take, Qt::QueuedConnection);
}

void CachedBackdrop::take()
{
    m_queued = false;
    QWidget *window = m_owner->window();
    if (window == m_owner || !m_owner->isVisible() || m_owner->size().isEmpty()) {
        release();
        return;
    }
    const Key key = keyOf();
    QPixmap pixmap(key.size * key.ratio);
    pixmap.setDevicePixelRatio(key.ratio);
    pixmap.fill(Qt::transparent);
    // Marked opaque, the owner would be left out of the picture: Qt paints
    // nothing of its containers under an opaque widget, and the owner
    // paints nothing while its backdrop is taken. The picture would be
    // empty, and shown as a black box.
    m_owner->setAttribute(Qt::WA_OpaquePaintEvent, false);
    {
        QPainter painter(&pixmap);
        s_taking = true;
        window->render(&painter, QPoint(), QRegion(QRect(key.at, key.size)),
                       QWidget::DrawWindowBackground | QWidget::DrawChildren);
        s_taking = false;
    }
    m_pixmap = pixmap;
    m_key = key;
    m_owner->setAttribute(Qt::WA_OpaquePaintEvent, true);
    // Shown at once: what lies under it may differ from what it last
    // painted over.
    m_owner->update();
}

void CachedBackdrop::watchAncestors()
{
    for (const QPointer<QWidget> &widget : std::as_const(m_watched)) {
        if (widget)
            widget->removeEventFilter(this);
    }
    m_watched.clear();
    for (QWidget *widget = m_owner->parentWidget(); widget; widget = widget->parentWidget()) {
        widget->installEventFilter(this);
        m_watched.append(widget);
        if (widget->isWindow())
            break;
    }
}

bool CachedBackdrop::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::ParentChange:
        if (watched == m_owner)
            watchAncestors();
        release();
        break;
    case QEvent::Move:
    case QEvent::Resize:
        // The paint that follows draws what lies under the owner at its new
        // place: the containers must paint there.
        release();
        break;
    case QEvent::Paint:
        // A container's paint leaves out the opaque owner: one that reaches
        // the owner's edge may have changed what lies under it as well.
        if (watched != m_owner && !s_taking && !m_pixmap.isNull()) {
            auto *container = static_cast<QWidget *>(watched);
            const QRect around(m_owner->mapTo(container, QPoint(-1, -1)), m_owner->size() + QSize(2, 2));
            if (static_cast<QPaintEvent *>(event)->region().intersects(around))
                queueTake();
        }
        break;
    default:
        break;
    }
    return false;
}

} // namespace orvanta
