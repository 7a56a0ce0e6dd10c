/*
 * Eases a value from 0 to 1 with a repeating timer: each tick turns the time since start() into
 * eased progress, emits frame(), and stops the timer once the duration is over.
 */
#include "FrameEase.h"

#include <algorithm>

namespace orvanta {

FrameEase::FrameEase(int durationMs, QEasingCurve curve, QObject *parent)
    : QObject(parent)
    , m_durationMs(durationMs)
    , m_curve(std::move(curve))
{
    m_frames.setInterval(defaultFrameMs);
    connect(&m_frames, &QTimer::timeout, this, &FrameEase::step);
}

void FrameEase::start()
{
    m_value = 0;
    m_clock.start();
    m_frames.start();
}

void FrameEase::stop()
{
    m_frames.stop();
}

void FrameEase::step()
{
    // A duration of zero or less reaches 1 on the first tick.
    const qreal progress = m_durationMs > 0 ? std::min(1.0, qreal(m_clock.elapsed()) / m_durationMs) : 1.0;
    m_value = progress >= 1.0 ? 1.0 : m_curve.valueForProgress(progress);
    if (progress >= 1.0)
        m_frames.stop();
    emit frame();
}

} // namespace orvanta
