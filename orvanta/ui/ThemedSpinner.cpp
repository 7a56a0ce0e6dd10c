/*
 * Draws a twelve-spoke loading spinner in the accent colour, with a glow when the accent has one.
 * A timer advances the phase twelve times a second while the widget is shown and stops when it is
 * hidden; each tick repaints. paint draws the glow pass through paintShadows first, then the
 * spokes on top. Because paint is static, other code can draw a frame at any centre and scale
 * without the widget.
 */
#include "ThemedSpinner.h"

#include "AccentSettings.h"
#include "Effects.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvanta {
namespace {

constexpr int spokes = 12;

void drawSpokes(QPainter &painter, const QPointF &centre, qreal scale, int phase, const QColor &tint, bool solid)
{
    const qreal outer = ThemedSpinner::naturalSize / 2 * scale;
    // Spokes run from half the radius out to the edge, less half the pen width so the round cap
    // stays inside.
    const qreal inner = outer * 0.5;
    const qreal width = std::max<qreal>(1.0, outer * 0.18);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(centre);
    for (int i = 0; i < spokes; ++i) {
        // The leading spoke is brightest; the ones behind it fade out.
        const int age = (phase - i + spokes) % spokes;
        QColor color = solid ? QColor(Qt::black) : tint;
        // Alpha falls linearly from the tint's full alpha at age 0 to a quarter of it at age 11.
        color.setAlphaF(float(tint.alphaF() * (1.0 - 0.75 * age / (spokes - 1))));
        painter.save();
        // Subtracting 90 degrees puts spoke 0 at the top.
        painter.rotate(360.0 * i / spokes - 90);
        painter.setPen(QPen(color, width, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(QPointF(inner, 0), QPointF(outer - width / 2, 0));
        painter.restore();
    }
    painter.restore();
}

} // namespace

ThemedSpinner::ThemedSpinner(qreal scale, QWidget *parent)
    : QWidget(parent)
    , m_scale(scale)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // 1000 / 12 gives 83 ms per step, so one full turn takes about a second.
    m_timer.setInterval(1000 / spokes);
    connect(&m_timer, &QTimer::timeout, this, [this] {
        m_phase = (m_phase + 1) % spokes;
        update();
    });
    // A new accent changes the colour and the glow, so the spinner repaints.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
}

void ThemedSpinner::setScale(qreal scale)
{
    m_scale = scale;
    updateGeometry();
    update();
}

QSize ThemedSpinner::sizeHint() const
{
    const int side = int(std::ceil(naturalSize * m_scale));
    return {side, side};
}

void ThemedSpinner::paint(QPainter &painter, const QPointF &centre, qreal scale, int phase)
{
    const AccentChoice accent = AccentSettings::instance().accent();
    const ShadowStack glow = NeonGlow::forAccent(accent).shadows();
    if (!glow.isEmpty()) {
        const qreal half = naturalSize / 2 * scale;
        const QRectF bounds(centre.x() - half, centre.y() - half, 2 * half, 2 * half);
        // Scale and phase in the key give each frame at each size its own entry.
        const QString key = QStringLiteral("spinner|%1|%2").arg(scale).arg(phase);
        paintShadows(painter, bounds, glow, key,
                     [&](QPainter &p) { drawSpokes(p, centre, scale, phase, accent.color(), false); });
    }
    drawSpokes(painter, centre, scale, phase, accent.color(), false);
}

void ThemedSpinner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paint(painter, QRectF(rect()).center(), m_scale, m_phase);
}

void ThemedSpinner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The timer runs only while the spinner is shown.
    m_timer.start();
}

void ThemedSpinner::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    m_timer.stop();
}

} // namespace orvanta
