/*
 * Draws the top bar of the main window: the logo and wordmark, a pulsing badge with the live
 * count, a status slot, and a row of toolbar buttons that call into MainWindowController. The bar
 * listens to the controller and passes the live count, the offline state and the loading or
 * failure text on to the badge and the status slot. The logo and the badge repaint when the accent
 * changes, and the badge also repaints when the glass setting changes. When GlowLayer::paintsFor
 * claims one of them, that widget skips its own painting. The badge animates from a single-shot
 * timer aligned to its own clock and keeps one pixmap per step of its pulse.
 */
#include "HeaderBar.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "EffectText.h"
#include "Effects.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "GlassSetting.h"
#include "Icons.h"
#include "MainWindowController.h"
#include "OrvantaLogo.h"
#include "Shapes.h"
#include "ThemedSpinner.h"

#include <QEasingCurve>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>

namespace orvanta {

namespace {
// The logo is an 18-pixel square with 5 pixels of space before the wordmark; sizeHint and
// paintGlowing share both measures.
constexpr qreal kLogoSide = 18;
constexpr qreal kLogoSpacing = 5;
// Room around glowing pieces so that their glow is not cut at the widget's edge.
constexpr int kGlowRoom = 6;

QFont wordmarkFont()
{
    return Fonts::rounded(16, Fonts::Weight::heavy);
}
} // namespace

LogoGroup::LogoGroup(QWidget *parent)
    : QWidget(parent)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // A new accent can change the wordmark and its letter spacing, so the size hint is refreshed
    // as well as the picture.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] {
        updateGeometry();
        update();
    });
}

QStringList LogoGroup::wordmarkParts(bool tieDye)
{
    // Tie-dye replaces the two-part wordmark with a single word. paintGlowing draws the same word,
    // so the measured width matches what is drawn.
    if (tieDye)
        return {QStringLiteral("terrapin")};
    return {QStringLiteral("Orvan"), QStringLiteral("ta")};
}

QSize LogoGroup::sizeHint() const
{
    const AccentChoice accent = AccentSettings::instance().accent();
    const QStringList parts = wordmarkParts(accent == AccentChoice::tieDye);
    QFont font = wordmarkFont();
    // This tighter spacing must match the one in paintGlowing, or the drawn text would not fit the
    // hint.
    if (accent == AccentChoice::tieDye)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
    const QFontMetricsF metrics(font);
    // The width is the logo, the gap and the whole wordmark measured as one string, plus glow room
    // on both sides. The height is the taller of the logo and the text, plus the same room. With
    // text 80 pixels wide, 18 + 5 + 80 = 103, which gives a width of 115.
    const qreal width = kLogoSide + kLogoSpacing + metrics.horizontalAdvance(parts.join(QString()));
    return QSize(int(std::ceil(width)) + 2 * kGlowRoom, int(std::ceil(std::max(kLogoSide, metrics.height()))) + 2 * kGlowRoom);
}

bool LogoGroup::glowsNow() const
{
    return AccentSettings::instance().accent().isNeon();
}

void LogoGroup::paintEvent(QPaintEvent *)
{
    // When the glow layer claims this widget, the widget paints nothing here.
    if (GlowLayer::paintsFor(this))
        return;
    QPainter painter(this);
    paintGlowing(painter);
}

void LogoGroup::paintGlowing(QPainter &painter)
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const AccentChoice accent = AccentSettings::instance().accent();
    const bool tieDye = accent == AccentChoice::tieDye;
    const NeonGlow glow = NeonGlow::forAccent(accent);
    // Drawing stays inside the glow room so the shadows have space up to the widget's edge.
    const QRectF area = QRectF(rect()).adjusted(kGlowRoom, kGlowRoom, -kGlowRoom, -kGlowRoom);

    const QRectF logoRect(area.left(), area.center().y() - kLogoSide / 2, kLogoSide, kLogoSide);
    // Gradient accents fill the logo with their own style, and other accents use the flat accent
    // colour. The key passed to paintShape carries the accent's raw value, so it differs for each
    // accent.
    const GradientSpec logoFill = accent.isGradient() ? accent.shapeStyle(u"orvanta") : GradientSpec::flat(accent.color());
    paintShape(painter, orvantaLogoPath(logoRect), logoFill, glow.shadows(),
               QStringLiteral("logo-%1").arg(accent.rawValue()));

    QFont font = wordmarkFont();
    QRectF textRect = area.adjusted(kLogoSide + kLogoSpacing, 0, 0, 0);
    if (tieDye) {
        font.setLetterSpacing(QFont::AbsoluteSpacing, -0.4);
        // The psychedelic shadows come first in the stack, and the accent's glow is appended after
        // them.
        const Psychedelic psychedelic{true, 1.5, 2};
        ShadowStack shadows = psychedelic.shadows();
        shadows += glow.shadows();
        paintText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("terrapin"),
                  TextLook(font, GradientSpec::flat(Qt::white), shadows));
        return;
    }
    const QStringList parts = wordmarkParts(false);
    // The first part is white unless the accent is a gradient; the second part always takes the
    // accent style.
    const GradientSpec firstFill = accent.isGradient() ? accent.shapeStyle(parts[0]) : GradientSpec::flat(Qt::white);
    paintText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, parts[0], TextLook(font, firstFill, glow.shadows()));
    // The second part starts where the first ends, measured with the same font, so the two parts
    // read as one word.
    textRect.setLeft(textRect.left() + QFontMetricsF(font).horizontalAdvance(parts[0]));
    paintText(painter, textRect, Qt::AlignLeft | Qt::AlignVCenter, parts[1],
              TextLook(font, accent.shapeStyle(parts[1]), glow.shadows()));
}

LiveBadge::LiveBadge(QWidget *parent)
    : QWidget(parent)
    , m_backdrop(new CachedBackdrop(this))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // One tick a frame, when the look changes; none in between.
    m_frames.setSingleShot(true);
    // A precise timer keeps the ticks close to the frame boundaries that scheduleFrame aims for.
    m_frames.setTimerType(Qt::PreciseTimer);
    connect(&m_frames, &QTimer::timeout, this, [this] {
        // When the window is hidden, minimised or not exposed, the tick ends without scheduling
        // another; followScreen starts the timer again later.
        if (!windowOnScreen())
            return;
        // Painted at once: a frame waits for nothing else, and one posted
        // for later costs another turn of the event loop.
        if (pulseStep() != m_shownStep)
            GlowLayer::refresh(this, GlowLayer::Now);
        // Each tick schedules the next one, so the chain runs until hideEvent or followScreen
        // stops the timer, or a tick finds the window off screen.
        scheduleFrame();
    });
    // Accent and glass changes drop the cached backdrop before asking for a repaint.
    const auto repaintAll = [this] {
        m_backdrop->invalidate();
        GlowLayer::refresh(this);
    };
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, repaintAll);
    connect(&GlassSetting::instance(), &GlassSetting::changed, this, repaintAll);
}

void LiveBadge::setCount(int count)
{
    if (count == m_count)
        return;
    m_count = count;
    // The label's width depends on the count, so the size hint changes with it.
    updateGeometry();
    GlowLayer::refresh(this);
}

void LiveBadge::setOffline(bool offline)
{
    if (offline == m_offline)
        return;
    m_offline = offline;
    // Going offline stops the pulse and coming back online restarts it, both through followScreen.
    followScreen();
    GlowLayer::refresh(this);
}

QSize LiveBadge::sizeHint() const
{
    const QFontMetricsF metrics(Fonts::rounded(9, Fonts::Weight::black));
    const qreal width = metrics.horizontalAdvance(text(m_count)) + 14;
    const qreal height = metrics.height() + 6;
    // The capsule is the label width plus 14 by the font height plus 6. It is grown by 8 percent
    // to hold the pulse at its largest scale, then the glow room is added on each side. A label 20
    // pixels wide gives 34 × 1.08 = 36.72, rounded up to 37, plus 12, for a width of 49.
    return QSize(int(std::ceil(width * 1.08)) + 2 * kGlowRoom, int(std::ceil(height * 1.08)) + 2 * kGlowRoom);
}

void LiveBadge::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The clock starts only once and is never restarted, so the pulse phase carries on through
    // hides and shows.
    if (!m_clock.isValid())
        m_clock.start();
    // The native window may only exist once the badge is shown, so watching is set up here and set
    // up again after window events.
    watchWindow();
    followScreen();
}

void LiveBadge::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // A hidden badge needs no frames; showEvent and followScreen restart them.
    m_frames.stop();
}

void LiveBadge::watchWindow()
{
    // A minimised or unmapped window keeps its widgets "visible": the badge
    // learns of it from the window and its native window.
    QWidget *top = window();
    // The filters move to a new top-level widget or native window whenever either one changes, and
    // the old filters are removed. The badge never filters itself when it is its own window.
    if (top != m_watchedWindow) {
        if (m_watchedWindow)
            m_watchedWindow->removeEventFilter(this);
        m_watchedWindow = top;
        if (top != this)
            top->installEventFilter(this);
    }
    QWindow *handle = top->windowHandle();
    if (handle != m_watchedHandle) {
        if (m_watchedHandle)
            m_watchedHandle->removeEventFilter(this);
        m_watchedHandle = handle;
        if (handle)
            handle->installEventFilter(this);
    }
}

bool LiveBadge::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Expose:
        // Only an Expose on the native window updates m_exposed; it then falls through to the same
        // requeue as the other window events.
        if (watched == m_watchedHandle)
            m_exposed = m_watchedHandle->isExposed();
        [[fallthrough]];
    case QEvent::WindowStateChange:
    case QEvent::Show:
    case QEvent::Hide:
        // After the window's own handling, so that its state is the new one.
        QMetaObject::invokeMethod(this, [this] {
            // Calling watchWindow again here also picks up a native window created since the last
            // call.
            watchWindow();
            followScreen();
        }, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    // Events are only observed, never consumed.
    return QWidget::eventFilter(watched, event);
}

bool LiveBadge::windowOnScreen() const
{
    const QWidget *top = window();
    // Exposure comes from the last Expose event seen on the native window.
    return isVisible() && !top->isMinimized() && m_exposed;
}

void LiveBadge::followScreen()
{
    // The timer is started only if it is not already running, so repeated calls do not shift the
    // frame schedule; the refresh shows the current step at once.
    if (!m_offline && windowOnScreen()) {
        if (!m_frames.isActive()) {
            scheduleFrame();
            GlowLayer::refresh(this);
        }
    } else {
        m_frames.stop();
    }
}

qreal LiveBadge::pulse() const
{
    if (!m_clock.isValid() || m_offline)
        return 0.0;
    return lookPulse(pulseStep());
}

qreal LiveBadge::lookPulse(int look)
{
    // Eases step divided by framesPerHalfPulse from 0 to 1 with a sine in-out curve, which is slow
    // at both ends.
    static const QEasingCurve easing(QEasingCurve::InOutSine);
    return easing.valueForProgress(qreal(look) / framesPerHalfPulse);
}

int LiveBadge::pulseStep() const
{
    if (!m_clock.isValid() || m_offline)
        return 0;
    // Swell and brighten, then shrink and fade, for ever.
    const int frame = int((m_clock.elapsed() / frameMs) % (2 * framesPerHalfPulse));
    // Folds the cycle into a triangle that rises from 0 to framesPerHalfPulse and falls back. If
    // framesPerHalfPulse were 10, frame 13 would give 20 − 13 = 7.
    return frame <= framesPerHalfPulse ? frame : 2 * framesPerHalfPulse - frame;
}

void LiveBadge::scheduleFrame()
{
    // The wait runs to the next multiple of frameMs on the clock, so the ticks land on frame
    // boundaries. If frameMs were 40 and 1234 ms had elapsed, 34 ms of this frame would have
    // passed and the timer would wait 6 ms.
    const qint64 sinceFrame = m_clock.isValid() ? m_clock.elapsed() % frameMs : 0;
    m_frames.start(int(frameMs - sinceFrame));
}

bool LiveBadge::glowsNow() const
{
    return AccentSettings::instance().accent().isNeon();
}

void LiveBadge::paintEvent(QPaintEvent *)
{
    // Nothing is drawn while a backdrop is being taken.
    if (CachedBackdrop::isBeingTaken())
        return;
    if (GlowLayer::paintsFor(this)) {
        // The layer paints it, glow and all, over whatever lies under it.
        m_backdrop->release();
        return;
    }
    QPainter painter(this);
    // The backdrop is drawn first, and the frame pixmap goes over it.
    m_backdrop->paint(painter);
    paintGlowing(painter);
}

void LiveBadge::paintGlowing(QPainter &painter)
{
    // Recording the step lets the timer skip repaints until the step changes.
    m_shownStep = pulseStep();
    const qreal ratio = painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
    // The glow reaches past the badge's rectangle.
    const int margin = GlowLayer::reach;
    // The pixmap includes the margin, so it is placed that far up and to the left.
    painter.drawPixmap(QPointF(-margin, -margin), frameFor(m_shownStep, ratio));
}

QPixmap LiveBadge::frameFor(int step, qreal ratio)
{
    // Each look of the pulse is drawn once and kept: drawn afresh, every
    // frame at a new scale would blur the glow again and render the label's
    // glyphs anew. The looks are kept for what they were drawn for; anything
    // else draws them again.
    const Looks drawnFor{AccentSettings::instance().accent().rawValue(), m_count, m_offline, ratio, size()};
    // Any difference in accent, count, offline state, pixel ratio or size clears every kept look.
    if (!(drawnFor == m_looksDrawnFor)) {
        m_looks.fill(QPixmap());
        m_looksDrawnFor = drawnFor;
    }
    // Offline frames do not move, so they share slot 0. Otherwise the step, clamped to the range 0
    // to framesPerHalfPulse, picks the slot.
    QPixmap &frame = m_looks[size_t(m_offline ? 0 : std::clamp(step, 0, framesPerHalfPulse))];
    if (frame.isNull()) {
        const int margin = GlowLayer::reach;
        // The pixmap is sized in device pixels and tagged with the ratio so it stays sharp on
        // high-density screens. Translating by the margin places the badge's own coordinates
        // inside the padding.
        frame = QPixmap((size() + QSize(2 * margin, 2 * margin)) * ratio);
        frame.setDevicePixelRatio(ratio);
        frame.fill(Qt::transparent);
        QPainter framePainter(&frame);
        framePainter.translate(margin, margin);
        paintFrame(framePainter, lookPulse(step));
    }
    return frame;
}

void LiveBadge::paintFrame(QPainter &painter, qreal t) const
{
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const AccentChoice accent = AccentSettings::instance().accent();
    const QFont font = Fonts::rounded(9, Fonts::Weight::black);
    const QFontMetricsF metrics(font);
    const QString label = text(m_count);
    const QSizeF capsuleSize(metrics.horizontalAdvance(label) + 14, metrics.height() + 6);

    // Drawing is centred on the widget, so scaling grows the capsule about its middle.
    painter.translate(QRectF(rect()).center());
    if (m_offline) {
        // Still and grey: the count is of the last good poll.
        const QRectF capsule(-capsuleSize.width() / 2, -capsuleSize.height() / 2, capsuleSize.width(),
                             capsuleSize.height());
        painter.fillPath(Shapes::capsule(capsule), DarkTheme::white(0.14));
        painter.setFont(font);
        painter.setPen(DarkTheme::white(0.45));
        painter.drawText(capsule, Qt::AlignCenter, label);
        return;
    }
    // As t goes from 0 to 1, the capsule grows from a scale of 1.0 to 1.08, the factor that
    // sizeHint allows for, and the opacity rises from 0.8 to 1.0.
    const qreal scale = 1.0 + 0.08 * t;
    painter.setOpacity(0.8 + 0.2 * t);
    painter.scale(scale, scale);
    const QRectF capsule(-capsuleSize.width() / 2, -capsuleSize.height() / 2, capsuleSize.width(), capsuleSize.height());
    // The key given to paintShape varies with both the accent and the label text.
    paintShape(painter, Shapes::capsule(capsule), accent.shapeStyle(u"live-badge"), NeonGlow::forAccent(accent).shadows(),
               QStringLiteral("live-badge-%1-%2").arg(accent.rawValue()).arg(label));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(capsule, Qt::AlignCenter, label);
}

ToolbarButton::ToolbarButton(const QString &symbol, const QString &emoji, qreal pixelSize, int weight,
                             QWidget *parent)
    : QAbstractButton(parent)
    , m_symbol(symbol)
    , m_emoji(emoji)
    , m_pixelSize(pixelSize)
    , m_weight(weight)
{
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    FocusRing::clickOnReturn(this);
}

QSize ToolbarButton::sizeHint() const
{
    // The square's side is the pixel size rounded up, plus 8: a size of 12 gives 20, and 13 gives
    // 21.
    const int side = int(std::ceil(m_pixelSize)) + 8;
    return QSize(side, side);
}

void ToolbarButton::enterEvent(QEnterEvent *event)
{
    m_hovered = true;
    update();
    QAbstractButton::enterEvent(event);
}

void ToolbarButton::leaveEvent(QEvent *event)
{
    m_hovered = false;
    update();
    QAbstractButton::leaveEvent(event);
}

void ToolbarButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    // A pressed button is drawn at 60 percent opacity.
    if (isDown())
        painter.setOpacity(0.6);
    // An emoji, when one is given, is drawn as text in place of an icon.
    if (!m_emoji.isEmpty()) {
        painter.setFont(Fonts::font(m_pixelSize));
        painter.drawText(rect(), Qt::AlignCenter, m_emoji);
    } else {
        QColor tint(Qt::white);
        // Hovering raises the icon from half to 80 percent white.
        tint.setAlphaF(m_hovered ? 0.8f : 0.5f);
        // The icon font has one weight; a heavier symbol is drawn a little larger.
        const qreal size = m_pixelSize * (m_weight >= QFont::DemiBold ? 1.25 : 1.2);
        Icons::draw(painter, rect(), m_symbol, tint, size);
    }
    if (FocusRing::shows(this))
        FocusRing::paint(painter, QRectF(rect()), 5);
}

HeaderBar::HeaderBar(MainWindowController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
{
    auto *row = new QHBoxLayout(this);
    // The glowing pieces keep a few pixels of room of their own; the row's
    // margins are reduced by the same amount so the layout keeps its measures.
    row->setContentsMargins(16 - kGlowRoom, 10 - kGlowRoom, 16, 10 - kGlowRoom);
    // The left margin of 10 and the top and bottom margins of 4, plus the 6 pixels of room kept by
    // the logo and the badge, give the 16 and 10 the row is measured for; the right margin stays
    // at 16.
    row->setSpacing(10);

    m_logo = new LogoGroup(this);
    row->addWidget(m_logo);
    row->addStretch(1);

    m_badge = new LiveBadge(this);
    row->addWidget(m_badge);

    m_status = new StatusSlot(this);
    row->addWidget(m_status);

    struct ButtonSpec
    {
        const char *symbol;
        const char *emoji;
        qreal size;
        int weight;
        const char *tooltip;
        std::function<void()> action;
    };
    // Each entry describes one button: the icon name or emoji, the size, the weight, the tooltip
    // and the controller call the button makes.
    const ButtonSpec buttons[] = {
        {"arrow.clockwise", "", 12, QFont::DemiBold, "Refresh  Ctrl+R", [this] { m_controller.refresh(); }},
        {"magnifyingglass", "", 13, QFont::DemiBold, "Search  Ctrl+F", [this] { m_controller.setShowSearch(true); }},
        {"", "\U0001F3C8", 13, QFont::Normal, "This Week's Football", [this] { m_controller.setShowFootball(true); }},
        {"calendar", "", 13, QFont::Normal, "Calendar", [this] { m_controller.setShowCalendar(true); }},
        {"gearshape.fill", "", 13, QFont::Normal, "Settings", [this] { m_controller.setShowSettings(true); }},
    };
    for (const ButtonSpec &spec : buttons) {
        auto *button = new ToolbarButton(QString::fromLatin1(spec.symbol), QString::fromUtf8(spec.emoji), spec.size,
                                         spec.weight, this);
        button->setToolTip(QString::fromUtf8(spec.tooltip));
        // The accessible name is the tooltip up to its double space, which drops the shortcut:
        // "Refresh  Ctrl+R" gives "Refresh".
        button->setAccessibleName(QString::fromUtf8(spec.tooltip).section(QStringLiteral("  "), 0, 0));
        connect(button, &QAbstractButton::clicked, this, spec.action);
        row->addWidget(button);
    }

    // The badge follows live count, tab and offline changes; the status slot follows loading and
    // offline changes.
    connect(&controller, &MainWindowController::liveCountChanged, this, &HeaderBar::updateBadge);
    connect(&controller, &MainWindowController::selectedTabChanged, this, &HeaderBar::updateBadge);
    connect(&controller, &MainWindowController::loadingChanged, this, &HeaderBar::updateStatus);
    connect(&controller, &MainWindowController::offlineChanged, this, &HeaderBar::updateStatus);
    connect(&controller, &MainWindowController::offlineChanged, this, &HeaderBar::updateBadge);
    // Both run once here, so the bar matches the controller before any signal arrives.
    updateBadge();
    updateStatus();
}

void HeaderBar::updateBadge()
{
    const int count = m_controller.liveCount();
    m_badge->setCount(count);
    m_badge->setOffline(m_controller.isOffline());
    // The badge is hidden while the live count is below 1. setCount and setOffline still run, so
    // the badge is up to date when it reappears.
    m_badge->setVisible(count >= 1);
}

void HeaderBar::updateStatus()
{
    const QDateTime updated = m_controller.lastUpdated();
    // The failure text is built from the fetch failure and the time of the last update.
    m_status->setState(m_controller.isLoading(), failureStatusText(m_controller.fetchFailure(), updated));
}

} // namespace orvanta
