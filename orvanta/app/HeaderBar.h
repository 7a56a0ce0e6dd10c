#pragma once

#include "CachedBackdrop.h"
#include "GlowLayer.h"
#include "StatusSlot.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <array>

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

// "3 LIVE", swelling and fading while its window is on screen. The pulse
// is slow, so under a frame a second draws it, each over a kept copy of
// what lies under the badge, so that a frame repaints the badge alone.
// While the board's polls fail it stands still, dimmed: the games it
// counts may have ended since.
class LiveBadge : public QWidget, public GlowingView
{
    Q_OBJECT

public:
    explicit LiveBadge(QWidget *parent = nullptr);
    bool glowsNow() const override;
    void paintGlowing(QPainter &painter) override;
    void setCount(int count);
    int count() const { return m_count; }
    void setOffline(bool offline);
    bool isOffline() const { return m_offline; }
    static QString text(int count) { return QStringLiteral("%1 LIVE").arg(count); }
    QSize sizeHint() const override;

    static constexpr int halfPulseMs = 1100;
    // The pulse is shown as still frames, each held for frameMs: the
    // capsule grows by a pixel or two in all, so it swells and brightens
    // for one half-pulse and shrinks and fades for the next, a slow beat
    // of under one frame a second. Each frame costs a whole trip through
    // the window system (most of a millisecond of a core, however little
    // it draws), and at rest the badge is most of the window's cost: a
    // step between the two looks doubles it.
    static constexpr int framesPerHalfPulse = 1;
    static constexpr int frameMs = halfPulseMs / framesPerHalfPulse;
    bool isPulsing() const { return m_frames.isActive(); }
    // 0 (small, faint) to 1 (large, bright), forward and back.
    qreal pulse() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // One look of the pulse, at `t` from 0 to 1.
    void paintFrame(QPainter &painter, qreal t) const;
    // The look shown now: 0 (faint) to framesPerHalfPulse (bright).
    int pulseStep() const;
    // The pulse's value of a look.
    static qreal lookPulse(int look);
    // The next frame, at the moment the look changes.
    void scheduleFrame();
    // Starts or stops the frames as the badge, its window and the polls allow.
    void followScreen();
    bool windowOnScreen() const;
    void watchWindow();
    QPixmap frameFor(int step, qreal ratio);

    // What the kept looks were drawn for.
    struct Looks
    {
        QString accent;
        int count = -1;
        bool offline = false;
        qreal ratio = 0;
        QSize size;
        bool operator==(const Looks &) const = default;
    };
    std::array<QPixmap, framesPerHalfPulse + 1> m_looks;
    Looks m_looksDrawnFor;

    int m_count = 0;
    bool m_offline = false;
    int m_shownStep = -1;
    QTimer m_frames;
    QElapsedTimer m_clock;
    CachedBackdrop *m_backdrop;
    QPointer<QWidget> m_watchedWindow;
    QPointer<QWindow> m_watchedHandle;
    // Whether the native window was last said to be on screen.
    bool m_exposed = true;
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

private:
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
