/*
 * Draws and animates an on/off switch. Each toggle starts a short eased animation of m_position
 * from wherever it stands toward 0 or 1, and every step repaints. paintEvent blends the track
 * colour from a faint white to the tint and slides the knob by that same position.
 */
#include "Switch.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "Shapes.h"

#include <QPainter>

namespace orvanta {

Switch::Switch(QWidget *parent)
    : QAbstractButton(parent)
    , m_tint(DarkTheme::srgb(0.196, 1.0, 0.0))
{
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The focus ring's radius is half the hinted height, which matches the capsule's round ends.
    FocusRing::follow(this, sizeHint().height() / 2.0);
    m_animation.setDuration(140);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_position = value.toReal();
        update();
    });
    connect(this, &QAbstractButton::toggled, this, [this](bool on) {
        m_animation.stop();
        // A hidden switch jumps straight to its end state, so it is not caught mid-slide when it
        // is first shown.
        if (!isVisible()) {
            m_position = on ? 1 : 0;
            update();
            return;
        }
        // Starting from the current position lets a quick second toggle reverse smoothly from
        // midway.
        m_animation.setStartValue(m_position);
        m_animation.setEndValue(on ? 1.0 : 0.0);
        m_animation.start();
    });
}

void Switch::setTint(const QColor &tint)
{
    m_tint = tint;
    update();
}

QSize Switch::sizeHint() const
{
    return {38, 22};
}

bool Switch::hitButton(const QPoint &pos) const
{
    // The whole widget rectangle takes the click, not only the drawn track.
    return rect().contains(pos);
}

void Switch::enterEvent(QEnterEvent *event)
{
    QAbstractButton::enterEvent(event);
    update();
}

void Switch::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF size = sizeHint();
    // The track keeps its hinted size and is centred in a widget of any size.
    const QRectF track(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);

    QColor off = DarkTheme::white(0.2);
    QColor on = m_tint;
    // Each channel, alpha included, is interpolated linearly: at position 0.5 the red lies halfway
    // between the off red and the tint's red.
    QColor fill = QColor::fromRgbF(float(off.redF() + (on.redF() - off.redF()) * m_position),
                                   float(off.greenF() + (on.greenF() - off.greenF()) * m_position),
                                   float(off.blueF() + (on.blueF() - off.blueF()) * m_position),
                                   float(off.alphaF() + (on.alphaF() - off.alphaF()) * m_position));
    if (!isEnabled())
        fill.setAlphaF(fill.alphaF() * 0.5f);
    Shapes::fillCapsule(painter, track, fill);

    const qreal inset = 2;
    const qreal knob = track.height() - 2 * inset;
    // The knob travels the track width less its own size and both insets: at 38x22 the knob is 18,
    // so x moves 38 - 18 - 4 = 16 pixels from off to on.
    const qreal x = track.left() + inset + (track.width() - knob - 2 * inset) * m_position;
    const QRectF knobRect(x, track.top() + inset, knob, knob);
    painter.setPen(Qt::NoPen);
    painter.setBrush(DarkTheme::black(0.25));
    // A faint dark copy half a pixel lower serves as the knob's shadow.
    painter.drawEllipse(knobRect.translated(0, 0.5));
    painter.setBrush(isDown() ? DarkTheme::white(0.85) : QColor(Qt::white));
    painter.drawEllipse(knobRect);
}

} // namespace orvanta
