#pragma once

#include "Effects.h"
#include "EffectText.h"

#include <QWidget>

namespace orvanta {

// One line of text with a fill, effects and an optional minimum scale: when
// the text is too wide it first shrinks down to `minimumScaleFactor` of its
// size, then elides. Repaints when the stored accent changes, since its
// effects may depend on it.
class StyledLabel : public QWidget
{
    Q_OBJECT

public:
    explicit StyledLabel(const QString &text = {}, QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setFont(const QFont &font);
    QFont font() const { return m_look.font; }
    void setFill(const GradientSpec &fill);
    void setColor(const QColor &color) { setFill(GradientSpec::flat(color)); }
    void setEffects(const EffectList &effects);
    void setAlignment(Qt::Alignment alignment);
    void setTabularDigits(bool tabular);
    // 1 (the default) never shrinks; 0.5 shrinks to half the size at most.
    void setMinimumScaleFactor(qreal factor);
    // Room kept around the text for its glows, so they are not cut off at
    // the widget's edges. Off by default: the text then lays out exactly
    // like a plain label and glows may be clipped.
    void setReservesEffectRoom(bool reserves);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the label draws at `width`: the font after shrinking and the
    // (possibly elided) text.
    QPair<QFont, QString> fitted(qreal width) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int effectRoom() const;

    QString m_text;
    TextLook m_look;
    EffectList m_effects;
    Qt::Alignment m_alignment = Qt::AlignLeft | Qt::AlignVCenter;
    qreal m_minimumScale = 1.0;
    bool m_reservesRoom = false;
};

} // namespace orvanta
