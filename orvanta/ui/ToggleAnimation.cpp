/*
 * ToggleAnimation eases a progress between 0 and 1 and reports each change and the moment it
 * settles. ExpandingPart uses one to open and close a clipped content column. setOpen first shows
 * the part and places the content at full height. The progress then drives the part's reported
 * height and the content's opacity through follow. On settle the opacity effect is switched off,
 * and a closed part hides itself and emits closed.
 */
#include "ToggleAnimation.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

#include <cmath>

namespace orvanta {

ToggleAnimation::ToggleAnimation(QObject *parent)
    : QObject(parent)
{
    m_animation.setDuration(durationMs);
    m_animation.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
    // finished fires only for an animation that actually ran; setOn emits settled itself when it
    // jumps.
    connect(&m_animation, &QVariantAnimation::finished, this, &ToggleAnimation::settled);
}

void ToggleAnimation::setOn(bool on, bool animated)
{
    m_on = on;
    m_animation.stop();
    const qreal target = on ? 1.0 : 0.0;
    // Already at the target there is nothing to animate, but settled is still emitted so listeners
    // finish their work.
    if (!animated || m_progress == target) {
        setProgress(target);
        emit settled();
        return;
    }
    m_animation.setStartValue(m_progress);
    m_animation.setEndValue(target);
    m_animation.start();
}

void ToggleAnimation::setProgress(qreal progress)
{
    // Equal values are dropped, so progressChanged never repeats a value.
    if (progress == m_progress)
        return;
    m_progress = progress;
    emit progressChanged(progress);
}

ExpandingPart::ExpandingPart(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_content = new QWidget(this);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    // Drawing through an effect costs an offscreen pass: only while moving.
    m_fade = new QGraphicsOpacityEffect(m_content);
    m_fade->setEnabled(false);
    m_content->setGraphicsEffect(m_fade);
    // Calls the base class directly, so a new part starts closed and hidden.
    QWidget::setVisible(false);

    connect(&m_openness, &ToggleAnimation::progressChanged, this, &ExpandingPart::follow);
    connect(&m_openness, &ToggleAnimation::settled, this, [this] {
        m_fade->setEnabled(false);
        if (!m_openness.isOn()) {
            hide();
            emit closed();
        }
    });
}

void ExpandingPart::setOpen(bool open, bool animated)
{
    if (open) {
        // Shown and placed first, so the content has its full height before the part starts to
        // grow.
        show();
        placeContent();
    }
    // The fade starts from the current openness, so enabling the effect does not flash at its
    // previous opacity.
    m_fade->setOpacity(m_openness.progress());
    // Only animated changes use the effect; an instant change leaves it off, and settled turns it
    // off again.
    m_fade->setEnabled(animated);
    m_openness.setOn(open, animated);
}

void ExpandingPart::follow(qreal openness)
{
    m_fade->setOpacity(openness);
    updateGeometry();
    emit opennessChanged(openness);
}

int ExpandingPart::openHeight(int width) const
{
    // Content whose height depends on its width reports that height; otherwise its size hint's
    // height is used.
    return m_content->hasHeightForWidth() ? m_content->heightForWidth(width) : m_content->sizeHint().height();
}

bool ExpandingPart::hasHeightForWidth() const
{
    return m_content->hasHeightForWidth();
}

int ExpandingPart::heightForWidth(int width) const
{
    // Scaled by openness: content 120 tall at half open gives 60.
    return int(std::lround(openHeight(width) * m_openness.progress()));
}

QSize ExpandingPart::sizeHint() const
{
    const QSize open = m_content->sizeHint();
    return {open.width(), int(std::lround(open.height() * m_openness.progress()))};
}

QSize ExpandingPart::minimumSizeHint() const
{
    // The minimum equals the current height, so a layout cannot squeeze the part any further.
    return {0, sizeHint().height()};
}

bool ExpandingPart::event(QEvent *event)
{
    // The content's own layout changed (rows added or removed).
    if (event->type() == QEvent::LayoutRequest) {
        // The content is re-placed and the part's new height is reported to its layout.
        placeContent();
        updateGeometry();
    }
    return QWidget::event(event);
}

void ExpandingPart::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    placeContent();
}

void ExpandingPart::placeContent()
{
    // The content keeps its full open height at the part's width; whatever extends past the part's
    // height is clipped.
    m_content->setGeometry(0, 0, width(), openHeight(width()));
}

} // namespace orvanta
