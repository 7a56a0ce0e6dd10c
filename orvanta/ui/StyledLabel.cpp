/*
 * Draws one styled line of text that shrinks and then elides to fit its width. The setters store
 * into m_look, m_effects and the other fields, then ask for a new size, a repaint, or both.
 * sizeHint measures the full unshrunk text. At paint time, fitted chooses the font and text for
 * the width left after the effect room. Effects are resolved against the stored accent on every
 * paint and every effectRoom call, so an accent change triggers both a geometry update and a
 * repaint.
 */
#include "StyledLabel.h"

#include "AccentSettings.h"
#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace orvanta {

StyledLabel::StyledLabel(const QString &text, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
{
    m_look.font = Fonts::font(13);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Geometry is updated too, since the reserved glow room depends on the accent's shadows.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] {
        updateGeometry();
        update();
    });
}

void StyledLabel::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    updateGeometry();
    update();
}

void StyledLabel::setFont(const QFont &font)
{
    m_look.font = font;
    updateGeometry();
    update();
}

void StyledLabel::setFill(const GradientSpec &fill)
{
    m_look.fill = fill;
    // The fill does not change the text's size, so only a repaint is needed.
    update();
}

void StyledLabel::setEffects(const EffectList &effects)
{
    m_effects = effects;
    updateGeometry();
    update();
}

void StyledLabel::setAlignment(Qt::Alignment alignment)
{
    m_alignment = alignment;
    update();
}

void StyledLabel::setTabularDigits(bool tabular)
{
    m_look.tabularDigits = tabular;
    updateGeometry();
    update();
}

void StyledLabel::setMinimumScaleFactor(qreal factor)
{
    // Clamped to 0.01..1, so a factor of 0, or one above 1, still works as a scale.
    m_minimumScale = std::clamp(factor, 0.01, 1.0);
    updateGeometry();
    update();
}

void StyledLabel::setReservesEffectRoom(bool reserves)
{
    m_reservesRoom = reserves;
    updateGeometry();
    update();
}

int StyledLabel::effectRoom() const
{
    if (!m_reservesRoom)
        return 0;
    // Rounded up so the glow fits inside the whole-pixel margin added on each side.
    return int(std::ceil(shadowOverhang(shadowsOf(m_effects, AccentSettings::instance().accent()))));
}

QSize StyledLabel::sizeHint() const
{
    const QFontMetricsF metrics(m_look.font);
    // Tabular widths give every digit the same advance, so the hint matches how the text is drawn.
    const qreal width = m_look.tabularDigits ? Fonts::tabularWidth(m_look.font, m_text) : metrics.horizontalAdvance(m_text);
    const int room = effectRoom();
    return {int(std::ceil(width)) + 2 * room, int(std::ceil(metrics.height())) + 2 * room};
}

QSize StyledLabel::minimumSizeHint() const
{
    const QSize full = sizeHint();
    // A label that never shrinks can narrow only to an ellipsis, or to its own text if that is
    // shorter. A label that shrinks may be squeezed to 0 and then elides.
    if (m_minimumScale >= 1.0)
        return {std::min(full.width(), int(std::ceil(QFontMetricsF(m_look.font).horizontalAdvance(QStringLiteral("…"))))),
                full.height()};
    return {0, full.height()};
}

QPair<QFont, QString> StyledLabel::fitted(qreal width) const
{
    QFont font = m_look.font;
    const auto measure = [&](const QFont &f) {
        return m_look.tabularDigits ? Fonts::tabularWidth(f, m_text) : QFontMetricsF(f).horizontalAdvance(m_text);
    };
    const qreal full = measure(font);
    if (full <= width)
        return {font, m_text};
    if (m_minimumScale < 1.0 && full > 0) {
        // The scale never goes below the minimum: text 200 wide in 150 with a minimum of 0.7
        // scales by 0.75; in 100 it stops at 0.7.
        const qreal scale = std::max(m_minimumScale, width / full);
        // A point-sized font reports no positive pixel size, so its point size is used as the
        // pixel count.
        const int basePixels = m_look.font.pixelSize() > 0 ? m_look.font.pixelSize() : int(m_look.font.pointSizeF());
        font.setPixelSize(std::max(1, int(std::floor(basePixels * scale))));
        // Flooring the pixel size, or stopping at the minimum, can still leave the text too wide;
        // it is then elided at the shrunken size.
        if (measure(font) <= width)
            return {font, m_text};
    }
    return {font, QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, width)};
}

void StyledLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const AccentChoice stored = AccentSettings::instance().accent();
    const int room = effectRoom();
    // The effect room is taken off every side before fitting, so glows have space to spill into.
    const QRectF area = QRectF(rect()).adjusted(room, room, -room, -room);
    const auto [font, shown] = fitted(area.width());
    TextLook look = m_look;
    look.font = font;
    look.fill = fillOf(m_effects, m_look.fill, stored);
    look.shadows = shadowsOf(m_effects, stored);
    paintText(painter, area, m_alignment, shown, look);
}

} // namespace orvanta
