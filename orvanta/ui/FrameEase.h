#pragma once

#include <QEasingCurve>
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

namespace orvanta {

// An eased progress from 0 to 1 over a set time, stepped at a frame rate of
// its own instead of the screen's. Each frame repaints a window, and each
// repaint costs a trip through the window system whatever it draws; a glow
// fading or a marker gliding for half a second reads as smooth at thirty
// frames a second, at half the cost of sixty.
class FrameEase : public QObject
{
    Q_OBJECT

public:
    static constexpr int defaultFrameMs = 33;

    FrameEase(int durationMs, QEasingCurve curve, QObject *parent = nullptr);

    void setDuration(int durationMs) { m_durationMs = durationMs; }
    void setEasingCurve(const QEasingCurve &curve) { m_curve = curve; }
    // Starts again from 0; the first frame comes one frame interval later.
    void start();
    void stop();
    bool isRunning() const { return m_frames.isActive(); }
    // The eased progress of the frame shown: 0 before the first frame, 1
    // once the time is over.
    qreal value() const { return m_value; }

signals:
    // A new value, at every frame; the last one is 1 and ends the ease.
    void frame();

private:
    void step();

    int m_durationMs;
    QEasingCurve m_curve;
    QTimer m_frames;
    QElapsedTimer m_clock;
    qreal m_value = 0;
};

} // namespace orvanta
