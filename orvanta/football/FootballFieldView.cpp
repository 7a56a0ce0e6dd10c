/*
 * Draws the live football field widget from a FootballField value: turf, end zones, yard marks,
 * ball and line-to-gain markers, special plays, the final-call screen, a touchdown flash, and a
 * wrapping last-play row under the field. setField swaps in a new value and, when the same side
 * keeps the ball and the spot or distance changes, eases from the spot now drawn to the new
 * target; paintEvent builds a FieldWindow around the eased Spot and draws the layers clipped to
 * the rounded field. The parts that do not move with the markers are cached in pixmaps keyed by
 * everything they depend on, so ease and flash frames redraw only the markers and overlays. Logos
 * are fetched once per sized address through the shared cache and repaint the view when they
 * arrive. The touchdown flash is driven by two timers that run only while the widget is visible.
 */
#include "FootballFieldView.h"

#include "AccentSettings.h"
#include "Clock.h"
#include "DarkTheme.h"
#include "EffectText.h"
#include "FieldLayout.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"
#include "ShadowStack.h"
#include "Shapes.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

using DarkTheme::srgb;
using DarkTheme::white;

// Scales the colour's existing alpha rather than replacing it: a colour at alpha 0.5 given opacity
// 0.6 ends at 0.3.
QColor withAlpha(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// The view declares no signals, so it has no translation context of its own.
QString localized(const char *source)
{
    return QCoreApplication::translate("FootballFieldView", source);
}

QColor systemRed()
{
    return srgb(1.0, 0.27, 0.23);
}

QColor systemOrange()
{
    return srgb(1.0, 0.62, 0.04);
}

// The grass of the non-neon themes; paintTurf fills neon fields with black instead.
QColor turfGreen()
{
    return srgb(0.106, 0.263, 0.125);
}

// The neon themes' glow around a field mark: a tight and a wide halo.
ShadowStack fieldGlow(bool neon, const QColor &color, qreal radius)
{
    // Non-neon themes get an empty stack, which fillRect and the other callers treat as "no shadow
    // pass".
    if (!neon)
        return {};
    // Both halos scale with `radius`: at radius 10 the tight one blurs 4 points at 95 % of the
    // colour's alpha and the wide one 18 points at 45 %.
    return {{withAlpha(color, 0.95), 0.4 * radius, {}}, {withAlpha(color, 0.45), 1.8 * radius, {}}};
}

void fillRect(QPainter &p, const QRectF &rect, const QColor &fill, const ShadowStack &shadows = {})
{
    // Zero-width rects, such as a red-zone tint whose ends meet, draw nothing and cost no shadow
    // pass.
    if (rect.width() <= 0 || rect.height() <= 0)
        return;
    // The shadow pass gets the rect's shape drawn in black under a fixed cache name; the real fill
    // goes on afterwards so it sits above its own glow.
    if (!shadows.isEmpty())
        paintShadows(p, rect, shadows, QStringLiteral("field-rect"), [&](QPainter &s) { s.fillRect(rect, Qt::black); });
    p.fillRect(rect, fill);
}

// A one-line text at `size`, shrunk toward `minScale` of it to fit `maxWidth`.
QFont fittedFont(qreal size, Fonts::Weight weight, qreal tracking, const QString &text, qreal maxWidth,
                 qreal minScale)
{
    // Text that already fits, or has no width, keeps the full size.
    const QFont full = Fonts::rounded(size, weight, tracking);
    const qreal width = QFontMetricsF(full).horizontalAdvance(text);
    if (width <= maxWidth || width <= 0)
        return full;
    // Shrinks font size and tracking by the same factor, never below `minScale`. Example: a
    // 34-point headline 400 wide with 300 of room gives scale 0.75 and 25.5 points; with 100 of
    // room the scale stops at 0.55 and the text still overflows, which fitted() then elides.
    const qreal scale = std::max(minScale, maxWidth / width);
    return Fonts::rounded(size * scale, weight, tracking * scale);
}

QString fitted(const QFont &font, const QString &text, qreal maxWidth)
{
    // A negative room is clamped to zero, so elidedText is never given a negative width.
    return QFontMetricsF(font).elidedText(text, Qt::ElideRight, std::max<qreal>(0, maxWidth));
}

void drawLogo(QPainter &p, const QRectF &rect, const QImage &image, const QString &abbr)
{
    // A loaded image is scaled to fit inside `rect` with its aspect ratio kept, then centred in
    // it.
    if (!image.isNull()) {
        QRectF target(QPointF(), QSizeF(image.size()).scaled(rect.size(), Qt::KeepAspectRatio));
        target.moveCenter(rect.center());
        p.drawImage(target, image);
        return;
    }
    // Without an image, a faint rounded tile shows the first letter of `abbr`, or "?" when `abbr`
    // is empty.
    Shapes::fillRoundedRect(p, rect, 4, white(0.12));
    p.setFont(Fonts::font(0.55 * rect.height(), Fonts::Weight::bold));
    p.setPen(white(0.7));
    p.drawText(rect, Qt::AlignCenter, abbr.isEmpty() ? QStringLiteral("?") : abbr.left(1));
}

QRectF capsuleRect(const QFont &font, const QString &text, const QPointF &topLeft, qreal padX, qreal padY)
{
    const QFontMetricsF metrics(font);
    // The capsule is the text's advance plus `padX` on each side, and the font height plus `padY`
    // above and below, anchored at `topLeft`.
    return {topLeft, QSizeF(metrics.horizontalAdvance(text) + 2 * padX, metrics.height() + 2 * padY)};
}

void paintCapsule(QPainter &p, const QRectF &rect, const QFont &font, const QString &text, const QColor &fill,
                  qreal padX)
{
    Shapes::fillCapsule(p, rect, fill);
    p.setFont(font);
    p.setPen(Qt::black);
    // The text starts `padX` in from the left; with a rect from capsuleRect using the same
    // padding, this leaves `padX` free on the right as well.
    p.drawText(rect.adjusted(padX, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, text);
}

} // namespace

FootballFieldView::FootballFieldView(FootballField field, QWidget *parent)
    : QWidget(parent)
    , m_field(std::move(field))
{
    // Width expands with the layout; height comes from heightForWidth.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The last-play row wraps, so the height follows the width.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Starting with `m_from` equal to `m_to` means the first paint shows the ball at rest, with no
    // ease.
    m_to = targetSpot();
    m_from = m_to;
    // The ease moves the field itself; the last-play row under it stays.
    connect(&m_move, &FrameEase::frame, this, [this] { update(fieldUpdateRect()); });
    // Flash frames tick at the ease's frame rate; each tick repaints only the touchdown box and
    // then decides whether more frames are needed.
    m_flashFrames.setInterval(FrameEase::defaultFrameMs);
    connect(&m_flashFrames, &QTimer::timeout, this, [this] {
        update(touchdownUpdateRect());
        scheduleFlashFrame();
    });
    // One-shot timer for the flash's next change of phase. It repaints the whole widget, not just
    // the box, and schedules again.
    m_flashEnd.setSingleShot(true);
    connect(&m_flashEnd, &QTimer::timeout, this, [this] {
        update();
        scheduleFlashFrame();
    });
    // An accent change only needs a repaint, because paintEvent reads the stored theme each time
    // it draws.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
    setAccessibleName(m_field.accessibilitySummary());
}

QRectF FootballFieldView::fieldRect(qreal width, qreal fieldHeight)
{
    // The field is inset by `sidePadding` on both sides, starts at the top, and is never given a
    // negative width.
    return {sidePadding, 0, std::max<qreal>(0, width - 2 * sidePadding), fieldHeight};
}

void FootballFieldView::setField(FootballField field)
{
    // These comparisons must run before `m_field` is replaced below, since they compare the old
    // value with the new one.
    const bool samePossession = field.situation.possession == m_field.situation.possession;
    const bool moved =
        field.yardsToEndzone() != m_field.yardsToEndzone() || field.situation.distance != m_field.situation.distance;
    // A change to the last-play text or to the field height can change the widget's height for its
    // width.
    const bool rowChanged = field.lastPlay() != m_field.lastPlay() || field.fieldHeight != m_field.fieldHeight;
    // Taken before the swap, so an ease cut short mid-way restarts from where the ball is drawn
    // now, not from the old target.
    const Spot current = shownSpot();
    m_field = std::move(field);
    m_to = targetSpot();
    // Any running ease is stopped; at most one ease runs at a time, and its start is always the
    // current shown spot.
    m_move.stop();
    // A new possession redraws the field in place; a move of the ball with
    // the same side in possession eases there.
    if (samePossession && moved && isVisible()) {
        m_from = current;
        m_move.start();
    } else {
        m_from = m_to;
    }
    // A hidden view leaves the flash alone; showEvent applies the key once the view appears.
    if (isVisible())
        applyFlashKey();
    setAccessibleName(m_field.accessibilitySummary());
    // A geometry update is asked for only when the height could have changed; otherwise a repaint
    // is enough.
    if (rowChanged)
        updateGeometry();
    update();
}

bool FootballFieldView::isTouchdownVisible() const
{
    return m_flash.isVisible(nowMs());
}

qint64 FootballFieldView::nowMs() const
{
    // The single time source for the flash; every flash check in this view goes through it.
    return Clock::now().toMSecsSinceEpoch();
}

FootballFieldView::Spot FootballFieldView::targetSpot() const
{
    // The spot the field is heading to: the ball's field coordinate, the window span, and the line
    // to gain if it is drawn.
    return {m_field.ballSpot(), m_field.windowSpan(), m_field.lineToGain()};
}

FootballFieldView::Spot FootballFieldView::shownSpot() const
{
    // At rest the target is the spot shown.
    if (!isMoving())
        return m_to;
    const double e = m_move.value();
    // Linear blend by the ease value `e`: a ball going from 30 to 50 is drawn at 35 when `e` is
    // 0.25.
    const auto lerp = [e](double a, double b) { return a + (b - a) * e; };
    Spot spot{lerp(m_from.ball, m_to.ball), lerp(m_from.span, m_to.span), m_to.lineToGain};
    // The line to gain is blended only when both ends have one; otherwise the target's line, or
    // its absence, shows for the whole ease.
    if (m_from.lineToGain && m_to.lineToGain)
        spot.lineToGain = lerp(*m_from.lineToGain, *m_to.lineToGain);
    return spot;
}

void FootballFieldView::applyFlashKey()
{
    // The frame and end timers are rescheduled only when setKey reports a change for the current
    // key and touchdown.
    if (m_flash.setKey(m_field.touchdownFlashKey(), m_field.touchdownInfo(), nowMs()))
        scheduleFlashFrame();
}

void FootballFieldView::scheduleFlashFrame()
{
    const qint64 now = nowMs();
    // The frame timer runs only while the flash animates and the view is visible, and it is not
    // restarted if already running.
    if (m_flash.isAnimating(now) && isVisible()) {
        if (!m_flashFrames.isActive())
            m_flashFrames.start();
    } else {
        m_flashFrames.stop();
    }
    // The end timer waits for the flash's next change, cut to 0...holdMs; a longer wait fires at
    // holdMs and its timeout schedules the rest.
    if (const auto next = m_flash.nextChangeMs(now); next && isVisible())
        m_flashEnd.start(int(std::clamp<qint64>(*next - now, 0, TouchdownFlash::holdMs)));
    else
        m_flashEnd.stop();
}

void FootballFieldView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A view that appears announces the touchdown current at that moment.
    applyFlashKey();
}

void FootballFieldView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Shown again, the view announces the current touchdown afresh.
    m_flash = TouchdownFlash{};
    // With the timers and the ease stopped, a hidden view does no repaint work; setField also
    // jumps straight to the target while hidden.
    m_flashFrames.stop();
    m_flashEnd.stop();
    m_move.stop();
}

QSize FootballFieldView::sizeHint() const
{
    // 600 points wide, with a height that includes the wrapped last-play row at that width.
    return {600, heightForWidth(600)};
}

QSize FootballFieldView::minimumSizeHint() const
{
    // The minimum covers only the field; the last-play row may be cut short.
    return {160, int(std::ceil(m_field.fieldHeight))};
}

int FootballFieldView::heightForWidth(int width) const
{
    // Field height plus the last-play row wrapped to `width`, rounded up to whole points.
    return int(std::ceil(m_field.fieldHeight + lastPlayHeight(width)));
}

QImage FootballFieldView::logo(const QString &address, qreal size)
{
    // An empty sized address means no image, and the caller draws the placeholder.
    const QString sized = sizedLogoURL(address, size);
    if (sized.isEmpty())
        return {};
    if (auto hit = LogoCache::shared().cached(sized))
        return *hit;
    // Each address is asked for once; a failed one keeps its placeholder.
    if (!m_logoLoads.contains(sized)) {
        m_logoLoads.insert(sized);
        m_logosInFlight.insert(sized);
        // The coroutine is started and not awaited; the image arrives on a later turn of the event
        // loop.
        loadLogo(sized);
    }
    return {};
}

QCoro::Task<> FootballFieldView::loadLogo(QString sized)
{
    // The view can be destroyed while the fetch is pending; the guard stops the coroutine from
    // touching it afterwards.
    QPointer<FootballFieldView> self(this);
    const std::optional<QImage> image = co_await LogoCache::shared().image(sized);
    if (!self)
        co_return;
    self->m_logosInFlight.remove(sized);
    // Only a delivered image triggers a repaint, and that paint asks logo() for the image again.
    if (image)
        self->update();
}

QRect FootballFieldView::fieldUpdateRect() const
{
    // Covers the field only, so ease frames leave the last-play row alone.
    return fieldRect(width(), m_field.fieldHeight).toAlignedRect();
}

QRect FootballFieldView::touchdownUpdateRect() const
{
    // With no touchdown the rect is empty, and update() with it repaints nothing.
    if (!m_flash.info())
        return {};
    const QRectF frame = fieldRect(width(), m_field.fieldHeight);
    const QRectF box = touchdownBox(*m_flash.info(), frame.width(), nullptr, nullptr);
    // The pop overshoots its size a little; the stroke and glows reach out.
    const qreal grow = 0.06 * std::max(box.width(), box.height()) + 4;
    return box.adjusted(-grow, -grow, grow, grow).translated(frame.topLeft()).intersected(frame).toAlignedRect();
}

void FootballFieldView::paintEvent(QPaintEvent *event)
{
    // The theme is read at every drawing, so a change shows at once.
    m_field.fieldAccentRaw = AccentSettings::instance().accentRaw();
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    const QRectF frame = fieldRect(width(), m_field.fieldHeight);
    // The field layers are drawn only when the update reaches the field.
    if (event->rect().intersects(frame.toAlignedRect())) {
        const Spot spot = shownSpot();
        const FieldWindow win = FieldWindow::around(spot.ball, spot.span, m_field.homeHasBall());
        const QPainterPath outline = Shapes::roundedRect(frame, 12);
        p.save();
        // The layers are clipped to the field's rounded corners and drawn in field-local
        // coordinates; the hairline border goes on top afterwards, outside the clip.
        p.setClipPath(outline);
        p.translate(frame.topLeft());
        paintStillLayers(p, win, frame.width());
        paintField(p, win, spot, frame.width());
        p.restore();
        p.drawPixmap(frame.topLeft(), borderLayer(frame.size(), devicePixelRatioF()));
    }
    // The last-play row is painted only when the update reaches down to the field's bottom edge.
    if (event->rect().bottom() >= frame.bottom())
        paintLastPlay(p, width());
}

void FootballFieldView::paintStillLayers(QPainter &p, const FieldWindow &win, qreal w)
{
    const qreal ratio = devicePixelRatioF();
    // At rest, or while the span changes during an ease, the whole-field layer is drawn for the
    // current window and rebuilt whenever that window changes.
    if (!isMoving() || m_from.span != m_to.span) {
        p.drawPixmap(QPointF(0, 0), stillLayer(win, w, ratio, true));
        return;
    }
    // While the ball eases at a steady scale the field slides: one strip
    // from the first window to the last is drawn, and each frame shows its
    // part of it. The end zone names, centred on what shows of their zone,
    // and the frame, which stays, go over it.
    const bool home = win.homeHasBall;
    const FieldWindow from = FieldWindow::around(m_from.ball, m_from.span, home);
    const FieldWindow to = FieldWindow::around(m_to.ball, m_to.span, home);
    // The strip covers the union of both windows. Example: going from 20...60 to 30...70 gives
    // 20...70, and at span 40 in a 400-point field the strip is 500 points wide.
    FieldWindow range{std::min(from.lo, to.lo), std::max(from.hi, to.hi), 0, home};
    range.span = range.hi - range.lo;
    const qreal stripWidth = w * range.span / win.span;
    // Where the strip starts relative to the frame. With the home side in possession the low edge
    // is on the left: in the example above, at window 30...70 the offset is 400 × (20 − 30) / 40 =
    // −100. Otherwise the high edge is on the left and `hi` is used.
    const double offset = home ? w * (range.lo - win.lo) / win.span : w * (win.hi - range.hi) / win.span;
    // The offset is rounded to whole points so the cached strip's lines land on the same grid
    // every frame.
    p.drawPixmap(QPointF(std::round(offset), 0), stillLayer(range, stripWidth, ratio, false));
    // The strip was drawn with end-zone fills only, so the labels, which move with the visible
    // part of their zone, are drawn here for each frame.
    if (win.lo < 0)
        paintEndZone(p, win, w, true, EndZonePart::label);
    if (std::min(win.hi, 110.0) > 100)
        paintEndZone(p, win, w, false, EndZonePart::label);
    // The frame and shade stay fixed while the strip slides, so they come from their own layer.
    p.drawPixmap(QPointF(0, 0), frameLayer(w, ratio));
}

const QPixmap &FootballFieldView::stillLayer(const FieldWindow &win, qreal w, qreal ratio, bool whole)
{
    const qreal h = m_field.fieldHeight;
    // The key lists everything the layer's pixels depend on; any change to it repaints the layer.
    StillKey key{QSize(int(std::ceil(w * ratio)), int(std::ceil(h * ratio))),
                 ratio,
                 m_field.fieldAccentRaw,
                 win.lo,
                 win.hi,
                 win.homeHasBall,
                 m_field.isCollege,
                 m_field.sideline,
                 m_field.offenseAbbr(),
                 m_field.defenseAbbr(),
                 whole};
    // The field at rest and the strip an ease slides are kept apart, so
    // that neither is drawn again when the other is.
    std::optional<StillKey> &kept = whole ? m_stillKey : m_stripKey;
    QPixmap &layer = whole ? m_still : m_strip;
    if (kept == key)
        return layer;
    kept = std::move(key);
    // The pixmap is reallocated only when its pixel size or ratio changes; otherwise it is cleared
    // and reused.
    if (layer.size() != kept->size || layer.devicePixelRatio() != ratio) {
        layer = QPixmap(kept->size);
        layer.setDevicePixelRatio(ratio);
    }
    layer.fill(Qt::transparent);
    // A field of zero width or height gives a null pixmap, which is returned empty.
    if (!layer.isNull()) {
        QPainter s(&layer);
        s.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        paintTurf(s, win, w);
        const EndZonePart part = whole ? EndZonePart::whole : EndZonePart::fill;
        if (win.lo < 0)
            paintEndZone(s, win, w, true, part);
        if (std::min(win.hi, 110.0) > 100)
            paintEndZone(s, win, w, false, part);
        // In non-neon themes, the stretch between the 20 and the attacked goal line, or the
        // window's low edge if that is past the goal line, is tinted red. Example: with the window
        // starting at 12 the tint runs from 12 to 20.
        if (win.lo < 20 && !m_field.isNeon()) {
            const double a = win.screenX(20, w);
            const double b = win.screenX(std::max(win.lo, 0.0), w);
            fillRect(s, QRectF(std::min(a, b), m_field.sideline, std::abs(a - b), m_field.playingHeight()),
                     withAlpha(systemRed(), 0.13));
        }
        paintYardMarks(s, win, w);
        // The whole layer carries the frame and shade; the strip gets them from frameLayer.
        if (whole)
            paintFrameAndShade(s, w);
    }
    return layer;
}

const QPixmap &FootballFieldView::borderLayer(const QSizeF &size, qreal ratio)
{
    const QSize pixels(int(std::ceil(size.width() * ratio)), int(std::ceil(size.height() * ratio)));
    // The border depends only on pixel size and ratio, so it survives theme and window changes.
    if (m_border.size() == pixels && m_border.devicePixelRatio() == ratio)
        return m_border;
    m_border = QPixmap(pixels);
    m_border.setDevicePixelRatio(ratio);
    m_border.fill(Qt::transparent);
    if (!m_border.isNull()) {
        QPainter s(&m_border);
        s.setRenderHint(QPainter::Antialiasing);
        // The hairline is inset by half a point and its radius cut to 11.5 so it runs just inside
        // the 12-point clip outline.
        Shapes::strokeRoundedRect(s, QRectF(QPointF(), size).adjusted(0.5, 0.5, -0.5, -0.5), 11.5, white(0.1), 1);
    }
    return m_border;
}

const QPixmap &FootballFieldView::frameLayer(qreal w, qreal ratio)
{
    const qreal h = m_field.fieldHeight;
    // No window values are in this key, so the frame stays cached while the strip slides beneath
    // it.
    FrameKey key{QSize(int(std::ceil(w * ratio)), int(std::ceil(h * ratio))), ratio, m_field.fieldAccentRaw,
                 m_field.sideline};
    if (m_frameKey == key)
        return m_frame;
    m_frameKey = std::move(key);
    m_frame = QPixmap(m_frameKey->size);
    m_frame.setDevicePixelRatio(ratio);
    m_frame.fill(Qt::transparent);
    if (!m_frame.isNull()) {
        QPainter s(&m_frame);
        s.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
        paintFrameAndShade(s, w);
    }
    return m_frame;
}

void FootballFieldView::paintField(QPainter &p, const FieldWindow &win, const Spot &spot, qreal w)
{
    // Precedence: a final call hides everything else, a special play replaces the live markers,
    // and a neutral field shows the banner without markers.
    if (m_field.finalCall) {
        paintFinalCall(p, w);
    } else if (m_field.special) {
        paintSpecial(p, win, spot, w);
        paintBanner(p);
    } else {
        if (!m_field.neutral)
            paintLiveMarkers(p, win, spot, w);
        paintBanner(p);
    }
    // Always called; paintTouchdown itself does nothing during a final call.
    paintTouchdown(p, w);
}

void FootballFieldView::paintTurf(QPainter &p, const FieldWindow &win, qreal w)
{
    const bool neon = m_field.isNeon();
    const qreal h = m_field.fieldHeight;
    p.fillRect(QRectF(0, 0, w, h), neon ? QColor(Qt::black) : turfGreen());
    const QColor stripe = neon ? withAlpha(m_field.themeColor(), 0.03) : white(0.045);
    // Alternate 5-yard stripes: each visible multiple of 5 with an even quotient shades the five
    // yards before it. So 10 shades 5...10 and 15 is skipped, and 0 also shades −5...0 inside the
    // end zone.
    for (const int y : win.visibleYards(5)) {
        if ((y / 5) % 2 != 0)
            continue;
        const double a = win.screenX(y - 5, w);
        const double b = win.screenX(y, w);
        p.fillRect(QRectF(std::min(a, b), 0, std::abs(a - b), h), stripe);
    }
}

void FootballFieldView::paintEndZone(QPainter &p, const FieldWindow &win, qreal w, bool attacked, EndZonePart part)
{
    const bool neon = m_field.isNeon();
    const QColor theme = m_field.themeColor();
    // The attacked zone is bounded by the 0 and the defended one by the 100.
    const double goal = win.screenX(attacked ? 0 : 100, w);
    // The attacked end zone lies toward the edge the offence faces.
    const bool onLeft = attacked == win.homeHasBall;
    const double outer = onLeft ? 0 : w;
    // The block runs from the goal line to the widget edge, so it covers only what shows of the
    // zone and its label centres on that part.
    const QRectF block(std::min(goal, outer), m_field.sideline, std::abs(outer - goal), m_field.playingHeight());
    // Part `label` skips the fill, part `fill` stops after it, and part `whole` draws both.
    if (part != EndZonePart::label)
        p.fillRect(block, neon ? withAlpha(theme, 0.17) : srgb(0.08, 0.2, 0.1));
    if (part == EndZonePart::fill)
        return;
    // Each zone is named for the side that defends it: the defence's zone is the attacked one, the
    // offence's the other.
    const QString label = attacked ? m_field.defenseAbbr() : m_field.offenseAbbr();
    if (label.isEmpty() || block.width() <= 0)
        return;
    p.save();
    p.translate(block.center());
    // Turned to run along the zone, facing opposite ways on the two sides.
    p.rotate(onLeft ? -90 : 90);
    const TextLook look(Fonts::rounded(13, Fonts::Weight::black, 2), GradientSpec::flat(neon ? theme : white(0.3)),
                        fieldGlow(neon, theme, 6));
    paintText(p, QRectF(-block.height() / 2, -12, block.height(), 24), Qt::AlignCenter, label, look);
    p.restore();
}

void FootballFieldView::paintYardMarks(QPainter &p, const FieldWindow &win, qreal w)
{
    const bool neon = m_field.isNeon();
    const QColor theme = m_field.themeColor();
    const qreal top = m_field.sideline;
    const qreal playing = m_field.playingHeight();

    for (const int y : win.visibleYards(5)) {
        // Lines every 5 yards, 2 points wide and brighter at multiples of 10, 1 point otherwise.
        const bool ten = y % 10 == 0;
        const qreal lineWidth = ten ? 2 : 1;
        const QColor colour = neon ? withAlpha(theme, ten ? 0.95 : 0.6) : white(ten ? 0.78 : 0.55);
        fillRect(p, QRectF(win.screenX(y, w) - lineWidth / 2, top, lineWidth, playing), colour,
                 fieldGlow(neon, theme, ten ? 5 : 3));
    }
    // The goal lines get a 4-point line with the strongest glow.
    for (const int y : {0, 100}) {
        if (win.isVisible(y))
            fillRect(p, QRectF(win.screenX(y, w) - 2, top, 4, playing), neon ? theme : white(0.92),
                     fieldGlow(neon, theme, 8));
    }

    struct Tick
    {
        qreal college;
        qreal pro;
        qreal length;
    };
    // Four short ticks for each yard that is not a multiple of 5, at fractions of the playing
    // height; the inner pair sits at 0.26 and 0.68 for college and at 0.34 and 0.60 otherwise.
    static constexpr Tick ticks[] = {{0.02, 0.02, 5}, {0.26, 0.34, 7}, {0.68, 0.60, 7}, {0.95, 0.95, 5}};
    const QColor tickColour = neon ? withAlpha(theme, 0.85) : white(0.5);
    for (const int y : win.visibleYards(1)) {
        if (y % 5 == 0)
            continue;
        const double x = win.screenX(y, w) - 0.75;
        for (const Tick &tick : ticks) {
            const qreal fraction = m_field.isCollege ? tick.college : tick.pro;
            p.fillRect(QRectF(x, top + fraction * playing, 1.5, tick.length), tickColour);
        }
    }

    const bool home = m_field.homeHasBall();
    for (const int y : win.visibleYards(10)) {
        // Numbers count from the nearer goal line: 70 shows 30. The goal lines themselves get no
        // number.
        const int n = y <= 50 ? y : 100 - y;
        if (n == 0)
            continue;
        // The arrow side flips with possession; which half of the field the mark is in decides the
        // rest.
        const bool trailing = (y < 50) != home;
        // Offset so the first digit ends 8 points before the line and the second begins at it.
        const double x = win.screenX(y, w) - 27;
        // Each number is drawn twice, near the top and near the bottom of the playing area.
        paintYardNumber(p, n, QPointF(x, top + 0.1 * playing), trailing, y == 50);
        paintYardNumber(p, n, QPointF(x, top + 0.72 * playing), trailing, y == 50);
    }
}

void FootballFieldView::paintYardNumber(QPainter &p, int n, const QPointF &topLeft, bool trailing, bool fifty)
{
    const bool neon = m_field.isNeon();
    const QColor theme = m_field.themeColor();
    const QColor colour = neon ? theme : white(0.68);
    const QString digits = QString::number(n);
    const TextLook look(Fonts::rounded(24, Fonts::Weight::heavy), GradientSpec::flat(colour),
                        fieldGlow(neon, theme, 7));
    const QRectF frame(topLeft, QSizeF(46, 21));
    // `n` is always a multiple of 10 from 10 to 50, so `left(1)` and `mid(1)` split it into two
    // single digits, such as "3" and "0".
    paintText(p, QRectF(frame.left() + 3, frame.top() - 4, 16, 29), Qt::AlignRight | Qt::AlignVCenter, digits.left(1),
              look);
    paintText(p, QRectF(frame.left() + 27, frame.top() - 4, 16, 29), Qt::AlignLeft | Qt::AlignVCenter, digits.mid(1),
              look);
    // The 50 gets no arrow.
    if (fifty)
        return;
    // The arrow points toward the nearer goal line.
    const QRectF arrow = trailing ? QRectF(frame.left() + 43 + 16 - 7, frame.center().y() - 3.5, 7, 7)
                                  : QRectF(frame.left() + 3 - 16, frame.center().y() - 3.5, 7, 7);
    const QString symbol =
        trailing ? QStringLiteral("arrowtriangle.right.fill") : QStringLiteral("arrowtriangle.left.fill");
    const ShadowStack glow = fieldGlow(neon, theme, 7);
    if (!glow.isEmpty())
        paintShadows(p, arrow, glow, QStringLiteral("field-arrow|") + symbol,
                     [&](QPainter &s) { Icons::draw(s, arrow, symbol, Qt::black, 7); });
    Icons::draw(p, arrow, symbol, colour, 7);
}

void FootballFieldView::paintFrameAndShade(QPainter &p, qreal w)
{
    const bool neon = m_field.isNeon();
    const QColor theme = m_field.themeColor();
    const qreal h = m_field.fieldHeight;
    const qreal side = m_field.sideline;
    QPainterPath border;
    // With an odd-even fill the two rects leave a ring `sideline` wide around the playing area.
    border.addRect(QRectF(0, 0, w, h));
    border.addRect(QRectF(side, side, w - 2 * side, h - 2 * side));
    border.setFillRule(Qt::OddEvenFill);
    if (neon)
        paintShadows(p, QRectF(0, 0, w, h), fieldGlow(true, theme, 9), QStringLiteral("field-border"),
                     [&](QPainter &s) { s.fillPath(border, Qt::black); });
    p.fillPath(border, neon ? withAlpha(theme, 0.55) : white(0.85));

    // Both outer thirds darken toward 30 % black at the edges; the middle third stays clear.
    QLinearGradient shade(0, 0, w, 0);
    shade.setColorAt(0, DarkTheme::black(0.3));
    shade.setColorAt(1.0 / 3, Qt::transparent);
    shade.setColorAt(2.0 / 3, Qt::transparent);
    shade.setColorAt(1, DarkTheme::black(0.3));
    p.fillRect(QRectF(0, 0, w, h), shade);
}

void FootballFieldView::paintFinalCall(QPainter &p, qreal w)
{
    const FootballFinal &call = *m_field.finalCall;
    const qreal h = m_field.fieldHeight;
    p.fillRect(QRectF(0, 0, w, h), DarkTheme::black(0.52));
    const qreal inner = std::max<qreal>(0, w - 36);
    const QFont headlineFont = fittedFont(34, Fonts::Weight::black, 0.8, call.headline, inner, 0.55);
    const bool hasLogo = !call.logo.isEmpty();
    const bool hasChant = call.chant && !call.chant->isEmpty();
    // Chants longer than 22 characters get tight tracking before fitting; shorter ones are spaced
    // wide.
    const qreal chantTracking = hasChant && call.chant->size() > 22 ? 0.6 : 2.6;
    const QFont chantFont =
        hasChant ? fittedFont(13, Fonts::Weight::black, chantTracking, *call.chant, inner, 0.6) : QFont();
    const qreal headlineHeight = QFontMetricsF(headlineFont).height();
    const qreal chantHeight = hasChant ? QFontMetricsF(chantFont).height() : 0;
    // Stack height of logo, headline and chant, with a 7-point gap before each later item.
    // Example: headline 40, chant 17 and a logo give 40 + 69 + 24 = 133, so the stack starts at
    // (220 − 133) / 2 = 43.5 on a 220-point field.
    qreal total = headlineHeight;
    if (hasLogo)
        total += 62 + 7;
    if (hasChant)
        total += chantHeight + 7;
    qreal y = (h - total) / 2;
    if (hasLogo) {
        const QRectF box((w - 62) / 2, y, 62, 62);
        const QImage image = logo(call.logo, 62);
        // The logo's shadow is cast from the same drawing as the logo itself.
        paintShadows(p, box, {{DarkTheme::black(0.7), 10, {}}}, {},
                     [&](QPainter &s) { drawLogo(s, box, image, call.abbr); });
        drawLogo(p, box, image, call.abbr);
        y += 62 + 7;
    }
    // The headline may still be elided if shrinking to 55 % was not enough; the text is centred in
    // the area inset 18 points on each side.
    paintText(p, QRectF(18, y, inner, headlineHeight), Qt::AlignCenter, fitted(headlineFont, call.headline, inner),
              TextLook(headlineFont, GradientSpec::flat(Qt::white), {{DarkTheme::black(0.85), 8, {}}}));
    y += headlineHeight + 7;
    if (hasChant)
        paintText(p, QRectF(18, y, inner, chantHeight), Qt::AlignCenter, fitted(chantFont, *call.chant, inner),
                  TextLook(chantFont, GradientSpec::flat(m_field.accent), {{DarkTheme::black(0.8), 5, {}}}));
}

void FootballFieldView::paintGlowLine(QPainter &p, const QColor &color, qreal radius, double x)
{
    // A 3-point line across the playing area with a glow in its own colour, plus the neon halos at
    // twice that radius.
    ShadowStack shadows{{withAlpha(color, 0.9), radius, {}}};
    shadows += fieldGlow(m_field.isNeon(), color, 2 * radius);
    fillRect(p, QRectF(x - 1.5, m_field.sideline, 3, m_field.playingHeight()), color, shadows);
}

void FootballFieldView::paintSpecial(QPainter &p, const FieldWindow &win, const Spot &spot, qreal w)
{
    // The field goal is drawn at the eased ball spot; the safety is the remaining variant case.
    if (const auto *goal = std::get_if<FieldGoalPlay>(&*m_field.special))
        paintFieldGoal(p, *goal, win, win.screenX(spot.ball, w), w);
    else if (const auto *kick = std::get_if<KickoffPlay>(&*m_field.special))
        paintKickoff(p, *kick, win, spot, w);
    else
        paintSafety(p, std::get<SafetyPlay>(*m_field.special), win, w);
}

void FootballFieldView::paintFieldGoal(QPainter &p, const FieldGoalPlay &goal, const FieldWindow &win, double ballX,
                                       qreal w)
{
    // Only a try known to have missed is red; a good or undecided try is gold.
    const QColor colour = goal.good == false ? markerRed() : markerGold();
    const qreal yMid = m_field.sideline + m_field.playingHeight() / 2;
    // The dashed flight to −8, inside the attacked end zone, is drawn only when `yte` is known.
    if (goal.yte) {
        QPainterPath flight;
        flight.moveTo(ballX, yMid);
        flight.lineTo(win.screenX(-8, w), yMid);
        QPen pen(withAlpha(colour, 0.85), 2.5, Qt::CustomDashLine, Qt::RoundCap, Qt::MiterJoin);
        pen.setMiterLimit(10);
        // Dashes in points; the pen measures them in line widths.
        pen.setDashPattern({7 / 2.5, 6 / 2.5});
        const QPainterPath stroked = [&] {
            QPainterPathStroker stroker(pen);
            return stroker.createStroke(flight);
        }();
        // The dashed stroke is turned into a filled path so its glow follows the dashes
        // themselves.
        paintShadows(p, stroked.boundingRect(), {{withAlpha(colour, 0.8), 5, {}}}, {},
                     [&](QPainter &s) { s.fillPath(stroked, Qt::black); });
        p.fillPath(stroked, withAlpha(colour, 0.85));
        paintGlowLine(p, colour, 6, ballX);
    }

    QStringList lines;
    QList<TextLook> looks;
    // Each caption line is added only when its value is known, so the caption can have none, one
    // or two lines.
    if (goal.yards) {
        lines << localized("%1 YD FG").arg(*goal.yards);
        looks << TextLook(Fonts::rounded(15, Fonts::Weight::black), GradientSpec::flat(Qt::white),
                          {{DarkTheme::black(0.9), 6, {}}});
    }
    if (goal.good) {
        lines << (*goal.good ? localized("GOOD") : localized("NO GOOD"));
        looks << TextLook(Fonts::rounded(22, Fonts::Weight::black), GradientSpec::flat(colour),
                          {{DarkTheme::black(0.9), 6, {}}});
    }
    const qreal x = FieldLayout::fieldGoalCaptionX(ballX, w, goal.yte.has_value());
    // Lines stack downward from 34 points above the field's middle, 2 points apart, each centred
    // in a 150-point column.
    qreal y = yMid - 34;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qreal lineHeight = QFontMetricsF(looks[i].font).height();
        paintText(p, QRectF(x, y, 150, lineHeight), Qt::AlignCenter, lines[i], looks[i]);
        y += lineHeight + 2;
    }
}

void FootballFieldView::paintLogoBadge(QPainter &p, const QRectF &box, const QString &address, const QString &abbr,
                                       std::optional<bool> arrowRight, qreal shadowOpacity, qreal shadowRadius)
{
    // The logo is square with the box's height; with no arrow it stays at the box's left edge.
    const qreal logoSize = box.height();
    QRectF logoRect(box.topLeft(), QSizeF(logoSize, logoSize));
    QRectF arrowRect;
    if (arrowRight) {
        // [logo, arrow] from the leading edge, or [arrow, logo] at the trailing one.
        if (*arrowRight) {
            arrowRect = QRectF(box.left() + logoSize + 4, box.center().y() - 12, 24, 24);
        } else {
            logoRect.moveRight(box.right());
            arrowRect = QRectF(logoRect.left() - 4 - 24, box.center().y() - 12, 24, 24);
        }
    }
    // The symbol is computed even without an arrow, but is drawn only when `arrowRect` was set.
    const QString symbol = arrowRight && *arrowRight ? QStringLiteral("arrowtriangle.right.fill")
                                                     : QStringLiteral("arrowtriangle.left.fill");
    const QImage image = logo(address, logoSize);
    const auto drawBadge = [&](QPainter &s, bool forShadow) {
        drawLogo(s, logoRect, image, abbr);
        if (!arrowRect.isNull()) {
            // The arrow's own dark shadow is left out of the badge's shadow pass, which needs only
            // its shape.
            if (!forShadow)
                paintShadows(s, arrowRect, {{DarkTheme::black(0.9), 3, {}}}, QStringLiteral("field-badge-arrow|") + symbol,
                             [&](QPainter &a) { Icons::draw(a, arrowRect, symbol, Qt::black, 24); });
            Icons::draw(s, arrowRect, symbol, Qt::white, 24);
        }
    };
    // Kept by what the badge shows, so a badge that moves with the ball is
    // not blurred again at every frame.
    const QString key = QStringLiteral("field-badge|%1|%2|%3|%4|%5")
                            .arg(address, abbr, arrowRight ? (*arrowRight ? QStringLiteral("r") : QStringLiteral("l"))
                                                           : QStringLiteral("-"))
                            .arg(image.cacheKey())
                            .arg(logoSize);
    paintShadows(p, box, {{DarkTheme::black(shadowOpacity), shadowRadius, {}}}, key,
                 [&](QPainter &s) { drawBadge(s, true); });
    drawBadge(p, false);
}

void FootballFieldView::paintKickoff(QPainter &p, const KickoffPlay &kick, const FieldWindow &win, const Spot &spot,
                                     qreal w)
{
    // The kick line is placed by the kick direction, not by possession.
    const bool right = FootballField::kicksRight(kick, m_field.awayAbbr);
    const double ballX = FieldLayout::kickSpotX(spot.ball, win.lo, win.hi, win.span, w, right);
    const qreal top = m_field.sideline;
    const qreal playing = m_field.playingHeight();

    ShadowStack lineShadows{{DarkTheme::black(0.8), 4, {}}};
    lineShadows += fieldGlow(m_field.isNeon(), m_field.themeColor(), 10);
    fillRect(p, QRectF(ballX - 1.5, top, 3, playing), white(0.9), lineShadows);

    const qreal badgeX = FieldLayout::kickerBadgeX(ballX, w, right);
    // The kicker's badge carries an arrow in the kick direction; the receiver's below shows only
    // its logo.
    paintLogoBadge(p, QRectF(badgeX, top + (playing - 54) / 2, 84, 54), kick.kickLogo, kick.kickAbbr, right, 0.65, 5);

    const qreal recvX = FieldLayout::receiverLogoX(ballX, w, right);
    paintLogoBadge(p, QRectF(recvX, top + (playing - 44) / 2, 44, 44), kick.recvLogo, kick.recvAbbr, std::nullopt, 0.65,
                   5);

    // The free-kick capsule sits 26 points above the bottom sideline.
    if (kick.freeKick) {
        const QFont font = Fonts::rounded(10, Fonts::Weight::black, 1.1);
        const QString text = localized("FREE KICK");
        const QRectF capsule = capsuleRect(font, text,
                                           QPointF(FieldLayout::freeKickCapsuleX(ballX, w),
                                                   m_field.fieldHeight - m_field.sideline - 26),
                                           6, 2);
        paintCapsule(p, capsule, font, text, white(0.85), 6);
    }
}

void FootballFieldView::paintSafety(QPainter &p, const SafetyPlay &safety, const FieldWindow &win, qreal w)
{
    // The 100 is the offence's own goal line; the zone behind it is tinted red out to the widget
    // edge on that side.
    const double x100 = win.screenX(100, w);
    const double outer = win.homeHasBall ? w : 0;
    const qreal top = m_field.sideline;
    const qreal playing = m_field.playingHeight();
    p.fillRect(QRectF(std::min(outer, x100), top, std::abs(outer - x100), playing), withAlpha(markerRed(), 0.3));
    paintGlowLine(p, markerRed(), 7, x100);

    const qreal yMid = top + playing / 2;
    const QPointF at(FieldLayout::safetyBadgeX(x100, w), yMid - 22);
    const QRectF logoRect(at, QSizeF(46, 46));
    const TextLook title(Fonts::rounded(24, Fonts::Weight::black), GradientSpec::flat(markerRed()));
    const TextLook points(Fonts::rounded(13, Fonts::Weight::black), GradientSpec::flat(Qt::white));
    const qreal titleHeight = QFontMetricsF(title.font).height();
    const qreal pointsHeight = QFontMetricsF(points.font).height();
    // The title and points lines are stacked and centred together on the logo's middle.
    const qreal textTop = logoRect.center().y() - (titleHeight + pointsHeight) / 2;
    const QRectF titleRect(logoRect.right() + 8, textTop, 160, titleHeight);
    const QRectF pointsRect(logoRect.right() + 8, textTop + titleHeight, 160, pointsHeight);
    const QString pointsText = localized("%1 2 PTS").arg(safety.scoredAbbr);
    const QImage image = logo(safety.scoredLogo, 46);
    const auto draw = [&](QPainter &s) {
        drawLogo(s, logoRect, image, safety.scoredAbbr);
        paintText(s, titleRect, Qt::AlignLeft | Qt::AlignVCenter, localized("SAFETY"), title);
        paintText(s, pointsRect, Qt::AlignLeft | Qt::AlignVCenter, pointsText, points);
    };
    // The logo and both lines cast one shadow, computed over their joint bounds.
    paintShadows(p, logoRect.united(titleRect).united(pointsRect), {{DarkTheme::black(0.9), 6, {}}}, {}, draw);
    draw(p);
}

void FootballFieldView::paintLiveMarkers(QPainter &p, const FieldWindow &win, const Spot &spot, qreal w)
{
    const bool neon = m_field.isNeon();
    const qreal top = m_field.sideline;
    const qreal playing = m_field.playingHeight();
    const double ballX = win.screenX(spot.ball, w);

    p.save();
    // Between plays the lines stay as a faint memory of the last spot.
    p.setOpacity(m_field.gapLabel ? 0.42 : 1.0);
    // A line to gain outside the window is not drawn at all.
    if (spot.lineToGain && win.isVisible(*spot.lineToGain)) {
        const double x = win.screenX(*spot.lineToGain, w);
        // Fourth down widens the line from 4 to 6 points and strengthens its glow.
        const bool fourth = m_field.isFourthDown();
        const qreal lineWidth = fourth ? 6 : 4;
        ShadowStack shadows{{withAlpha(markerGold(), fourth ? 1.0 : 0.85), fourth ? 9.0 : 5.0, {}}};
        shadows += fieldGlow(neon, markerGold(), fourth ? 14 : 9);
        fillRect(p, QRectF(x - lineWidth / 2, top, lineWidth, playing), neon ? srgb(1.0, 0.99, 0.85) : markerGold(),
                 shadows);
        // A small orange tab marks the line at the top sideline.
        p.fillRect(QRectF(x - 4.5 - 3, top, 9, 6), systemOrange());
    }
    // The band's width comes from FieldLayout, from the field width and the current span, so it
    // follows the zoom during an ease.
    const double band = FieldLayout::scrimmageBandWidth(w, spot.span);
    const QColor edge = neon ? m_field.fieldColor() : srgb(0.16, 0.47, 1.0);
    p.fillRect(QRectF(ballX - band / 2, top, band, playing),
               neon ? withAlpha(m_field.fieldColor(), 0.16) : srgb(0.16, 0.47, 1.0, 0.28));
    ShadowStack lineShadows{{withAlpha(edge, 0.9), 5, {}}};
    lineShadows += fieldGlow(neon, m_field.fieldColor(), 12);
    fillRect(p, QRectF(ballX - 1.5, top, 3, playing), neon ? srgb(1.0, 0.9, 0.97) : srgb(0.2, 0.55, 1.0), lineShadows);
    p.restore();

    paintPossession(p, ballX, w);

    const QPointF marker(FieldLayout::eventMarkerX(ballX, w), top + 12);
    const QRectF symbolRect(marker, QSizeF(24, 24));
    // The penalty flag and the turnover icon share the same spot; when both apply, the turnover
    // icon is drawn over the flag.
    if (m_field.situation.isPenalty()) {
        p.save();
        p.translate(symbolRect.center());
        p.rotate(-12);
        const QRectF local = symbolRect.translated(-symbolRect.center());
        paintShadows(p, local, {{DarkTheme::black(0.85), 4, {}}}, QStringLiteral("field-flag"),
                     [&](QPainter &s) { Icons::draw(s, local, QStringLiteral("flag.fill"), Qt::black, 22); });
        Icons::draw(p, local, QStringLiteral("flag.fill"), markerGold(), 22);
        p.restore();
    }
    if (m_field.situation.turnoverKind()) {
        const QString symbol = QStringLiteral("arrow.triangle.2.circlepath");
        paintShadows(p, symbolRect, {{DarkTheme::black(0.85), 4, {}}}, QStringLiteral("field-turnover"),
                     [&](QPainter &s) { Icons::draw(s, symbolRect, symbol, Qt::black, 22); });
        Icons::draw(p, symbolRect, symbol, markerOrange(), 22);
    }
}

void FootballFieldView::paintPossession(QPainter &p, double ballX, qreal w)
{
    // With no side in possession there are no badges.
    if (!m_field.hasPossession())
        return;
    const bool home = m_field.homeHasBall();
    const qreal top = m_field.sideline;
    const qreal playing = m_field.playingHeight();
    const qreal badgeX = FieldLayout::offenceBadgeX(ballX, w, home);
    // The offence's badge arrow points right when the away side has the ball, and left when the
    // home side does.
    paintLogoBadge(p, QRectF(badgeX, top + (playing - 54) / 2, 84, 54), home ? m_field.homeLogo : m_field.awayLogo,
                   m_field.offenseAbbr(), !home, 0.65, 5);
    const qreal defenceX = FieldLayout::defenceLogoX(ballX, w, home);
    paintLogoBadge(p, QRectF(defenceX, top + (playing - 44) / 2, 44, 44), home ? m_field.awayLogo : m_field.homeLogo,
                   m_field.defenseAbbr(), std::nullopt, 0.65, 5);
}

void FootballFieldView::paintBanner(QPainter &p)
{
    const auto banner = m_field.shownBanner();
    if (!banner)
        return;
    const QPointF at(10, m_field.sideline + 8);
    // The gap label gets a larger font and padding than an ordinary banner; both are anchored 10
    // points in and 8 below the top sideline.
    if (banner->isGapLabel) {
        const QFont font = Fonts::rounded(10, Fonts::Weight::black, 1.2);
        paintCapsule(p, capsuleRect(font, banner->text, at, 7, 3), font, banner->text, banner->fill, 7);
    } else {
        const QFont font = Fonts::rounded(9, Fonts::Weight::black, 1.1);
        paintCapsule(p, capsuleRect(font, banner->text, at, 6, 2), font, banner->text, banner->fill, 6);
    }
}

QRectF FootballFieldView::touchdownBox(const TouchdownInfo &info, qreal w, QFont *font, QString *headline) const
{
    const bool hasLogo = !info.logo.isEmpty();
    // Layout: 22 points of padding on each side, an optional 44-point logo with a 12-point gap,
    // then the headline.
    const qreal logoPart = hasLogo ? 44 + 12 : 0;
    const qreal maxText = std::max<qreal>(0, w - 44 - logoPart);
    // The headline shrinks to at most half size, then is elided to the room left.
    const QFont fitFont = fittedFont(32, Fonts::Weight::black, 1, info.headline, maxText, 0.5);
    const QString text = fitted(fitFont, info.headline, maxText);
    const QFontMetricsF metrics(fitFont);
    const qreal contentHeight = std::max<qreal>(hasLogo ? 44 : 0, metrics.height());
    // Height is the taller of logo and text plus 12 above and below; the box is centred on the
    // field.
    QRectF box(0, 0, logoPart + metrics.horizontalAdvance(text) + 44, contentHeight + 24);
    box.moveCenter(QPointF(w / 2, m_field.fieldHeight / 2));
    // The outputs are optional; touchdownUpdateRect needs only the box and passes null for both.
    if (font)
        *font = fitFont;
    if (headline)
        *headline = text;
    return box;
}

const QPixmap &FootballFieldView::touchdownLayer(const TouchdownInfo &info, qreal w, qreal ratio, QPoint *origin)
{
    const QImage image = info.logo.isEmpty() ? QImage() : logo(info.logo, 44);
    // The image's cache key is part of the key, so a logo arriving later redraws the layer.
    TouchdownKey key{info, w, m_field.fieldHeight, ratio, m_field.accent, image.cacheKey()};
    if (m_touchdownKey == key) {
        *origin = m_touchdownOrigin;
        return m_touchdown;
    }
    m_touchdownKey = std::move(key);
    QFont font;
    QString headline;
    const QRectF box = touchdownBox(info, w, &font, &headline);
    // Room for the shadows of the logo and the text, which reach past the box.
    const qreal reach = shadowOverhang({{Qt::black, 8, {}}});
    const QRect area = box.adjusted(-reach, -reach, reach, reach).toAlignedRect();
    // The origin is in field coordinates; drawing the layer there puts the box back at its centred
    // place.
    m_touchdownOrigin = area.topLeft();
    *origin = m_touchdownOrigin;
    m_touchdown = QPixmap(area.size() * ratio);
    m_touchdown.setDevicePixelRatio(ratio);
    m_touchdown.fill(Qt::transparent);
    // A null pixmap from an empty area is returned as is, with the origin already set.
    if (m_touchdown.isNull())
        return m_touchdown;

    QPainter p(&m_touchdown);
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform | QPainter::TextAntialiasing);
    p.translate(-area.topLeft());
    const QPainterPath shape = Shapes::roundedRect(box, 16);
    p.fillPath(shape, DarkTheme::black(0.72));
    Shapes::stroke(p, shape, withAlpha(m_field.accent, 0.9), 2);
    const QFontMetricsF metrics(font);
    const qreal textWidth = metrics.horizontalAdvance(headline);
    const qreal contentHeight = box.height() - 24;
    qreal x = box.left() + 22;
    if (!info.logo.isEmpty()) {
        const QRectF logoRect(x, box.center().y() - 22, 44, 44);
        paintShadows(p, logoRect, {{DarkTheme::black(0.7), 8, {}}}, {},
                     [&](QPainter &s) { drawLogo(s, logoRect, image, info.abbr); });
        drawLogo(p, logoRect, image, info.abbr);
        x += 44 + 12;
    }
    paintText(p, QRectF(x, box.top() + 12, textWidth + 2, contentHeight), Qt::AlignLeft | Qt::AlignVCenter, headline,
              TextLook(font, GradientSpec::flat(Qt::white), {{DarkTheme::black(0.9), 8, {}}}));
    return m_touchdown;
}

void FootballFieldView::paintTouchdown(QPainter &p, qreal w)
{
    if (m_field.finalCall)
        return;
    const auto look = m_flash.look(nowMs());
    if (!look || !m_flash.info())
        return;
    QPoint origin;
    const QPixmap &layer = touchdownLayer(*m_flash.info(), w, devicePixelRatioF(), &origin);
    const QPointF centre(w / 2, m_field.fieldHeight / 2);
    p.save();
    // The flash's opacity and scale are applied about the field's centre, which is the box's
    // centre, so the box pops in place.
    p.setOpacity(look->opacity);
    p.translate(centre);
    p.scale(look->scale, look->scale);
    p.translate(-centre);
    p.drawPixmap(origin, layer);
    p.restore();
}

namespace {

struct LastPlayLayout
{
    // `icon` names a symbol; when it is empty a bullet character is drawn instead.
    QString icon;      // a symbol name, or empty for the bullet
    QColor iconColor;
    qreal iconWidth = 0;
    QFont textFont;
    qreal lineSpacing = 3;
};

LastPlayLayout lastPlayLook(const Situation &situation, const QColor &accent)
{
    LastPlayLayout look;
    look.textFont = Fonts::font(20, Fonts::Weight::semibold);
    // A penalty takes precedence over a turnover; with neither, the bullet is drawn in the accent
    // colour.
    if (situation.isPenalty()) {
        look.icon = QStringLiteral("flag.fill");
        look.iconColor = srgb(1.0, 0.86, 0.1);
        look.iconWidth = 20;
    } else if (situation.turnoverKind()) {
        look.icon = QStringLiteral("arrow.triangle.2.circlepath");
        look.iconColor = srgb(1.0, 0.55, 0.1);
        look.iconWidth = 20;
    } else {
        look.iconColor = accent;
        // The bullet's width is measured, so the text indent follows the font.
        look.iconWidth = QFontMetricsF(Fonts::font(21, Fonts::Weight::black)).horizontalAdvance(QStringLiteral("•"));
    }
    return look;
}

// Lays the text out in lines of `width`; returns its height.
qreal layOut(QTextLayout &layout, qreal width, qreal lineSpacing)
{
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height() + lineSpacing;
    }
    layout.endLayout();
    // The last line's spacing is taken back off: two 24-point lines with spacing 3 give 51, and no
    // lines give 0.
    return layout.lineCount() > 0 ? y - lineSpacing : 0;
}

} // namespace

qreal FootballFieldView::lastPlayHeight(qreal width) const
{
    const auto text = m_field.lastPlay();
    if (!text || text->isEmpty())
        return 0;
    const LastPlayLayout look = lastPlayLook(m_field.situation, m_field.accent);
    QTextLayout layout(*text, look.textFont);
    // This must match paintLastPlay's width so that heightForWidth agrees with what is drawn; the
    // text never gets less than 40 points.
    const qreal textWidth = std::max<qreal>(40, width - 2 * sidePadding - look.iconWidth - 8);
    return rowSpacing + std::ceil(layOut(layout, textWidth, look.lineSpacing));
}

void FootballFieldView::paintLastPlay(QPainter &p, qreal width)
{
    const auto text = m_field.lastPlay();
    if (!text || text->isEmpty())
        return;
    const LastPlayLayout look = lastPlayLook(m_field.situation, m_field.accent);
    QTextLayout layout(*text, look.textFont);
    const qreal textWidth = std::max<qreal>(40, width - 2 * sidePadding - look.iconWidth - 8);
    layOut(layout, textWidth, look.lineSpacing);
    const qreal top = m_field.fieldHeight + rowSpacing;
    // The text starts 8 points past the icon column.
    const qreal textLeft = sidePadding + look.iconWidth + 8;
    p.setPen(white(0.95));
    layout.draw(&p, QPointF(textLeft, top));

    // The icon sits on the first line's baseline.
    const qreal baseline = top + (layout.lineCount() > 0 ? layout.lineAt(0).ascent() : 0);
    if (look.icon.isEmpty()) {
        p.setFont(Fonts::font(21, Fonts::Weight::black));
        p.setPen(look.iconColor);
        p.drawText(QPointF(sidePadding, baseline), QStringLiteral("•"));
    } else {
        // The symbol is centred half a cap height above the baseline, so it lines up with the
        // capitals of the first line.
        const qreal capHeight = QFontMetricsF(look.textFont).capHeight();
        const QRectF iconRect(sidePadding, baseline - capHeight / 2 - 10, 20, 20);
        Icons::draw(p, iconRect, look.icon, look.iconColor, 17);
    }
}

} // namespace orvanta
