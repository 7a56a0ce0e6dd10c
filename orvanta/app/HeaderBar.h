#pragma once

#include "GlowLayer.h"
#include "StatusSlot.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>

namespace orvanta {

class MainWindowController;
class ThemedSpinner;

// The logo and wordmark, drawn in the stored accent.
class LogoGroup : public QWidget, public GlowingView
{
    Q_OBJECT

public:
    explicit LogoGroup(QWidget *parent = nullptr);
    QSize sizeHint() const override;
    bool glowsNow() const override;
    void paintGlowing(QPainter &painter) override;
    // The two texts of the wordmark in the given theme.
    static QStringList wordmarkParts(bool tieDye);

protected:
    void paintEvent(QPaintEvent *event) override;
};

// "3 LIVE", swelling and fading for as long as it is shown. The pulse is
// slow, so a few frames a second draw it; none while the badge is hidden.
class LiveBadge : public QWidget, public GlowingView
{
    Q_OBJECT

public:
    explicit LiveBadge(QWidget *parent = nullptr);
    bool glowsNow() const override;
    void paintGlowing(QPainter &painter) override;
    void setCount(int count);
    int count() const { return m_count; }
    static QString text(int count) { return QStringLiteral("%1 LIVE").arg(count); }
    QSize sizeHint() const override;

    static constexpr int frameIntervalMs = 100;
    static constexpr int halfPulseMs = 1100;
    // Distinct looks of the pulse from faint to bright.
    static constexpr int pulseSteps = 32;
    bool isPulsing() const { return m_frames.isActive(); }
    // 0 (small, faint) to 1 (large, bright), forward and back.
    qreal pulse() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    // One look of the pulse, at `t` from 0 to 1.
    void paintFrame(QPainter &painter, qreal t) const;
    int pulseStep() const;

    int m_count = 0;
    int m_shownStep = -1;
    QTimer m_frames;
    QElapsedTimer m_clock;
};

// A toolbar button: a tinted symbol, or an emoji in its own colours.
class ToolbarButton : public QAbstractButton
{
    Q_OBJECT

public:
    ToolbarButton(const QString &symbol, const QString &emoji, qreal pixelSize, int weight, QWidget *parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    bool m_keyboardFocus = false;
    QString m_symbol;
    QString m_emoji;
    qreal m_pixelSize;
    int m_weight;
    bool m_hovered = false;
};

// The top row of the main window: logo, live badge, spinner and toolbar.
class HeaderBar : public QWidget
{
    Q_OBJECT

public:
    explicit HeaderBar(MainWindowController &controller, QWidget *parent = nullptr);

    LiveBadge *liveBadge() const { return m_badge; }
    LogoGroup *logoGroup() const { return m_logo; }
    ThemedSpinner *spinner() const { return m_status->spinner(); }
    StatusSlot *status() const { return m_status; }

private:
    void updateBadge();
    void updateStatus();

    MainWindowController &m_controller;
    LogoGroup *m_logo;
    LiveBadge *m_badge;
    StatusSlot *m_status;
};

} // namespace orvanta
