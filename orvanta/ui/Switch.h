#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

namespace orvanta {

// An on/off switch: a capsule track, tinted when on, with a round knob.
class Switch : public QAbstractButton
{
    Q_OBJECT

public:
    explicit Switch(QWidget *parent = nullptr);

    void setTint(const QColor &tint);
    QColor tint() const { return m_tint; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor m_tint;
    qreal m_position = 0; // 0 off, 1 on
    QVariantAnimation m_animation;
};

} // namespace orvanta
