#pragma once

#include <QColor>
#include <QPixmap>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QPainter;
class QTimer;

namespace orvanta {

class CachedBackdrop;

// The red of the game clock's LEDs.
const QColor &ledRed();

// Segments are numbered 0 top, 1 upper right, 2 lower right, 3 bottom,
// 4 lower left, 5 upper left, 6 middle.
using SegmentSet = std::array<bool, 7>;
// The lit segments of a digit 0 to 9; anything else lights none.
SegmentSet litSegments(std::optional<int> digit);

// One seven-segment digit, 0.56 x height wide.
struct SevenSegDigit
{
    std::optional<int> value;
    QColor color;
    qreal height = 34;

    static qreal width(qreal height) { return 0.56 * height; }
    // A segment's rectangle, relative to the digit's top-left corner.
    static QRectF segmentRect(int segment, qreal height);
    // Unlit segments keep a faint trace of the colour.
    static constexpr qreal unlitOpacity = 0.085;

    void paint(QPainter &painter, const QPointF &topLeft) const;
};

// A clock text as a row of glowing digits and colons; with `pulse` the
// whole row breathes with a slow glow, in step with every other clock. The
// glow's steps are drawn once each and kept; a frame comes when the step of
// the moment changes, at most ten times a second. Each frame costs a trip
// through the window system, so the glow has a few steps rather than a
// smooth fade: eight from none to full.
class SevenSegClock : public QWidget
{
public:
    static constexpr int frameIntervalMs = 100;
    // Distinct glow levels from none to full.
    static constexpr int glowSteps = 8;

    SevenSegClock(QString text, QColor color, qreal height, bool pulse, QWidget *parent = nullptr);

    void setText(const QString &text);
    QString text() const { return m_text; }
    void setColor(const QColor &color);
    QColor color() const { return m_color; }

    // The clock in a status text: its first word when that is minutes
    // (0 to 99), ":" and two-digit seconds (0 to 59).
    static std::optional<QString> clockText(const QString &status);
    static qreal colonWidth(qreal height) { return 0.16 * height; }
    static qreal spacing(qreal height) { return 0.08 * height; }
    static qreal rowWidth(const QString &text, qreal height);
    // The glow level, 0 to 1, at a moment given in seconds since
    // 1 January 2001 UTC: a 0.65 s rise and a 2.8 s fall.
    static qreal glowLevel(double secondsSinceReference);
    // The glow's step, 0 to glowSteps, at a moment in milliseconds since 1970.
    static int glowStepAt(qint64 msecsSinceEpoch);
    // How long after the given moment the next frame is due: when the glow
    // next changes step, but at least frameIntervalMs.
    static qint64 nextFrameDelay(qint64 msecsSinceEpoch);

    // Draws the row with its top-left corner at `topLeft`.
    static void paintRow(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &color,
                         qreal height);

    QSize sizeHint() const override;
    bool isPulsing() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QString m_text;
    QColor m_color;
    qreal m_height;
    int glowStep() const;
    void scheduleFrame();
    const QPixmap &frame(int step, qreal ratio);

    bool m_pulse;
    int m_shownStep = -1;
    QTimer *m_frames = nullptr;
    // The pulsing clock paints over a kept copy of what lies under it, so
    // that each frame repaints the clock alone.
    CachedBackdrop *m_backdrop = nullptr;
    // The frames drawn so far for the text and size shown, by glow step.
    std::array<QPixmap, glowSteps + 1> m_frameCache;
};

} // namespace orvanta
