/*
 * Times the touchdown box through a 450 ms pop-in, a hold that ends 5 s after the start, and a 450
 * ms fade. setKey starts or ends a flash, and the other methods derive the box's look and timing
 * from the stored times alone.
 */
#include "TouchdownFlash.h"

#include <QEasingCurve>

#include <algorithm>

namespace orvanta {

bool TouchdownFlash::setKey(const QString &key, const std::optional<TouchdownInfo> &info, qint64 nowMs)
{
    if (key == m_key)
        return false;
    m_key = key;
    // m_info is left as it was, so the fading box still has its touchdown.
    if (key.isEmpty() || !info) {
        // The running flash, if any, fades out from here.
        if (isVisible(nowMs))
            m_hiddenAt = nowMs;
        return true;
    }
    m_info = info;
    m_shownAt = nowMs;
    m_hiddenAt = nowMs + holdMs;
    return true;
}

bool TouchdownFlash::isVisible(qint64 nowMs) const
{
    return m_shownAt && m_hiddenAt && nowMs >= *m_shownAt && nowMs < *m_hiddenAt;
}

std::optional<TouchdownFlash::Look> TouchdownFlash::look(qint64 nowMs) const
{
    if (!m_shownAt || !m_hiddenAt || !m_info || nowMs < *m_shownAt)
        return std::nullopt;
    if (nowMs < *m_hiddenAt) {
        const qreal t = std::min<qreal>(1.0, qreal(nowMs - *m_shownAt) / popMs);
        // A damped spring: opacity eases in, the scale overshoots once.
        const qreal scale = 0.82 + 0.18 * QEasingCurve(QEasingCurve::OutBack).valueForProgress(t);
        return Look{QEasingCurve(QEasingCurve::OutCubic).valueForProgress(t), scale};
    }
    // The fade shrinks the box back to 0.82 as opacity falls to 0; once 450 ms have passed there
    // is no look.
    const qreal t = qreal(nowMs - *m_hiddenAt) / fadeMs;
    if (t >= 1)
        return std::nullopt;
    const qreal eased = QEasingCurve(QEasingCurve::OutQuad).valueForProgress(t);
    return Look{1 - eased, 1 - 0.18 * eased};
}

bool TouchdownFlash::isAnimating(qint64 nowMs) const
{
    if (!m_shownAt || !m_hiddenAt || nowMs < *m_shownAt)
        return false;
    return nowMs < *m_shownAt + popMs || (nowMs >= *m_hiddenAt && nowMs < *m_hiddenAt + fadeMs);
}

std::optional<qint64> TouchdownFlash::nextChangeMs(qint64 nowMs) const
{
    if (m_hiddenAt && nowMs < *m_hiddenAt)
        return *m_hiddenAt;
    return std::nullopt;
}

} // namespace orvanta
