#pragma once

#include <QObject>
#include <QVariantAnimation>
#include <QWidget>

class QGraphicsOpacityEffect;
class QVBoxLayout;

namespace orvanta {

// A progress between 0 (off) and 1 (on) that eases toward its target over
// 0.18 seconds on an in-out curve: how far a part is open, or how far a
// selection has faded in. The target changes at once; turning back midway
// starts from where the progress stands.
class ToggleAnimation : public QObject
{
    Q_OBJECT

public:
    static constexpr int durationMs = 180;

    explicit ToggleAnimation(QObject *parent = nullptr);

    bool isOn() const { return m_on; }
    qreal progress() const { return m_progress; }
    bool isRunning() const { return m_animation.state() == QAbstractAnimation::Running; }
    // Some parts open a little quicker than the default.
    void setDuration(int ms) { m_animation.setDuration(ms); }
    int duration() const { return m_animation.duration(); }
    // Without animation the progress jumps to the target.
    void setOn(bool on, bool animated = true);

signals:
    void progressChanged(qreal progress);
    // The progress has reached the target.
    void settled();

private:
    void setProgress(qreal progress);

    bool m_on = false;
    qreal m_progress = 0;
    QVariantAnimation m_animation;
};

// The part that opens under a header or a row. Its content keeps its full
// height and is clipped: the part's height and the content's opacity follow
// the openness, and the part is hidden once closed.
class ExpandingPart : public QWidget
{
    Q_OBJECT

public:
    explicit ExpandingPart(QWidget *parent = nullptr);

    // What opens; the caller fills its column.
    QWidget *content() const { return m_content; }
    QVBoxLayout *column() const { return m_column; }
    const ToggleAnimation &openness() const { return m_openness; }
    bool isOpen() const { return m_openness.isOn(); }
    void setOpen(bool open, bool animated = true);
    void setDuration(int ms) { m_openness.setDuration(ms); }
    // The content's height at `width`, which the part has when open.
    int openHeight(int width) const;

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void opennessChanged(qreal openness);
    // Fully closed (after the animation, if any).
    void closed();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void follow(qreal openness);
    void placeContent();

    ToggleAnimation m_openness;
    QWidget *m_content;
    QVBoxLayout *m_column;
    QGraphicsOpacityEffect *m_fade;
};

} // namespace orvanta
