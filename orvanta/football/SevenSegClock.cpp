/*
 * Draws clock text as seven-segment digits and colon dots with a blurred glow, and can make the
 * whole row breathe. paintRow lays characters left to right with the same widths and gaps that
 * rowWidth adds up, so sizeHint matches the drawing. A pulsing clock keeps one pixmap per glow
 * step in m_frameCache, which text, colour and size changes empty. Its single-shot timer runs from
 * show to hide and repaints only when the step, computed from wall-clock time, differs from
 * m_shownStep.
 */
#include "SevenSegClock.h"

#include "CachedBackdrop.h"
#include "Json.h"
#include "ShadowStack.h"
#include "Shapes.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

QColor withOpacity(QColor color, qreal opacity)
{
    color.setAlphaF(float(color.alphaF() * opacity));
    return color;
}

// Whole seconds between the Unix epoch and 1 January 2001 UTC.
constexpr double referenceEpochSeconds = 978307200.0;
constexpr double pulseRise = 0.65;
constexpr double pulseFall = 2.8;

QPainterPath colonDots(const QPointF &topLeft, qreal height)
{
    QPainterPath dots;
    // A dot is 0.13 of the height across and is centred in the 0.16-height colon. The dot centres
    // sit at 34% and 66% of the height, and 0.065 is half a diameter.
    const qreal diameter = 0.13 * height;
    const qreal x = topLeft.x() + (SevenSegClock::colonWidth(height) - diameter) / 2;
    for (const qreal centre : {0.34, 0.66})
        dots.addEllipse(QRectF(x, topLeft.y() + (centre - 0.065) * height, diameter, diameter));
    return dots;
}

} // namespace

const QColor &ledRed()
{
    static const QColor red = QColor::fromRgbF(1.0f, 0.2f, 0.16f);
    return red;
}

SegmentSet litSegments(std::optional<int> digit)
{
    static const std::array<SegmentSet, 10> table = [] {
        // Each digit's lit segments, by number.
        static constexpr const char *lit[10] = {"012345", "12",   "01643",   "01623", "5612",
                                                "05623",  "056423", "012", "0123456", "012356"};
        std::array<SegmentSet, 10> built{};
        for (size_t d = 0; d < built.size(); ++d) {
            for (const char *c = lit[d]; *c; ++c)
                built[d][size_t(*c - '0')] = true;
        }
        return built;
    }();
    // No value, a negative value and any value above 9 all give an empty set, so every segment is
    // drawn faint.
    if (!digit || *digit < 0 || *digit > 9)
        return {};
    return table[size_t(*digit)];
}

QRectF SevenSegDigit::segmentRect(int segment, qreal h)
{
    // t is the bar thickness. Horizontal bars are inset 0.6t at both ends. Upper verticals run
    // from 0.6t to 0.5h - 0.3t and lower ones from 0.5h + 0.3t to h - 0.6t, which leaves room for
    // the middle bar centred at 0.5h. At height 34, t = 4.42 and the bars are 13.74 across and
    // 13.02 down.
    const qreal t = 0.13 * h;
    const qreal across = 0.56 * h - 1.2 * t;
    const qreal down = 0.5 * h - 0.9 * t;
    switch (segment) {
    case 0:
        return {0.6 * t, 0, across, t};
    case 1:
        return {0.56 * h - t, 0.6 * t, t, down};
    case 2:
        return {0.56 * h - t, 0.5 * h + 0.3 * t, t, down};
    case 3:
        return {0.6 * t, h - t, across, t};
    case 4:
        return {0, 0.5 * h + 0.3 * t, t, down};
    case 5:
        return {0, 0.6 * t, t, down};
    case 6:
        return {0.6 * t, 0.5 * h - 0.5 * t, across, t};
    default:
        return {};
    }
}

void SevenSegDigit::paint(QPainter &painter, const QPointF &topLeft) const
{
    const SegmentSet lit = litSegments(value);
    const qreal radius = 0.28 * 0.13 * height;
    QPainterPath litPath;
    QPainterPath unlitPath;
    for (int segment = 0; segment < 7; ++segment) {
        const QPainterPath shape = Shapes::roundedRect(segmentRect(segment, height).translated(topLeft), radius);
        (lit[size_t(segment)] ? litPath : unlitPath).addPath(shape);
    }
    // Faint segments go first so that the glow and the lit segments lie over them; a digit with
    // nothing lit ends here.
    painter.fillPath(unlitPath, withOpacity(color, unlitOpacity));
    if (litPath.isEmpty())
        return;
    const QRectF bounds = QRectF(topLeft, QSizeF(width(height), height));
    // The key is the height, the ARGB colour and the seven lit flags as 0s and 1s, so digits with
    // the same lit pattern share one cached glow.
    QString key = QStringLiteral("sevenseg|%1|%2|").arg(height).arg(color.name(QColor::HexArgb));
    for (const bool on : lit)
        key += on ? QLatin1Char('1') : QLatin1Char('0');
    // The cached blur is placed by the bounds, so the key need not name them.
    paintShadows(painter, bounds, {{withOpacity(color, 0.75), 0.1 * height, {}}}, key,
                 [&](QPainter &p) { p.fillPath(litPath, Qt::black); });
    painter.fillPath(litPath, color);
}

SevenSegClock::SevenSegClock(QString text, QColor color, qreal height, bool pulse, QWidget *parent)
    : QWidget(parent)
    , m_text(std::move(text))
    , m_color(std::move(color))
    , m_height(height)
    , m_pulse(pulse)
{
    setAttribute(Qt::WA_TranslucentBackground);
    if (m_pulse) {
        m_frames = new QTimer(this);
        // The glow swells and fades over seconds in a few still steps: a
        // frame comes when the step changes, and no sooner than a frame
        // interval after the last one.
        m_frames->setSingleShot(true);
        m_frames->setTimerType(Qt::PreciseTimer);
        m_backdrop = new CachedBackdrop(this);
        // Repaints only when the step has moved since the last paint, then re-arms the timer;
        // showEvent starts this chain and hideEvent stops it.
        connect(m_frames, &QTimer::timeout, this, [this] {
            if (glowStep() != m_shownStep)
                update();
            scheduleFrame();
        });
    }
}

void SevenSegClock::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Widths are compared before m_text changes, so layout is redone only when the width does: at
    // height 34, "9:59" to "10:00" goes from 70.72 to 92.48.
    const bool resized = rowWidth(text, m_height) != rowWidth(m_text, m_height);
    m_text = text;
    m_frameCache.fill(QPixmap());
    if (resized)
        updateGeometry();
    update();
}

void SevenSegClock::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    m_frameCache.fill(QPixmap());
    update();
}

std::optional<QString> SevenSegClock::clockText(const QString &status)
{
    // Only the first space-separated word counts, so "12:34 - 2nd" gives "12:34". An empty or
    // all-space status is tried as itself and fails the piece check; "5:7" fails the two-character
    // seconds rule.
    const QStringList words = status.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString token = words.isEmpty() ? status : words.first();
    const QStringList pieces = token.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() != 2 || pieces[1].size() != 2)
        return std::nullopt;
    const auto minutes = json::intText(pieces[0]);
    const auto seconds = json::intText(pieces[1]);
    if (!minutes || *minutes < 0 || *minutes > 99 || !seconds || *seconds < 0 || *seconds > 59)
        return std::nullopt;
    return token;
}

qreal SevenSegClock::rowWidth(const QString &text, qreal height)
{
    if (text.isEmpty())
        return 0;
    qreal width = spacing(height) * qreal(text.size() - 1);
    for (const QChar c : text)
        width += c == u':' ? colonWidth(height) : SevenSegDigit::width(height);
    return width;
}

qreal SevenSegClock::glowLevel(double seconds)
{
    // fmod keeps the sign of its first argument, so moments before the reference are moved into 0
    // to 3.45 s. Infinite or NaN input yields NaN here and a level of 0.
    double p = std::fmod(seconds, pulseRise + pulseFall);
    if (!std::isfinite(p))
        return 0;
    if (p < 0)
        p += pulseRise + pulseFall;
    // The rise is r squared, so it starts slowly: 0.325 s in, the level is 0.25.
    if (p < pulseRise) {
        const double r = p / pulseRise;
        return r * r;
    }
    // 1 - u(2 - u) equals (1 - u) squared, which falls fast and then eases to 0; 1.4 s into the
    // fall the level is 0.25.
    const double u = (p - pulseRise) / pulseFall;
    return std::clamp(1 - u * (2 - u), 0.0, 1.0);
}

void SevenSegClock::paintRow(QPainter &painter, const QPointF &topLeft, const QString &text, const QColor &color,
                             qreal height)
{
    QPointF at = topLeft;
    for (const QChar c : text) {
        if (c == u':') {
            const QPainterPath dots = colonDots(at, height);
            paintShadows(painter, dots.boundingRect(), {{withOpacity(color, 0.55), 0.07 * height, {}}},
                         QStringLiteral("sevenseg-colon|%1|%2").arg(height).arg(color.name(QColor::HexArgb)),
                         [&](QPainter &p) { p.fillPath(dots, Qt::black); });
            painter.fillPath(dots, color);
            at.rx() += colonWidth(height);
        } else {
            // digitValue gives -1 for anything but a digit, and such a character is drawn as an
            // all-faint digit of the same width.
            const int digit = c.digitValue();
            SevenSegDigit{digit >= 0 ? std::optional<int>(digit) : std::nullopt, color, height}.paint(painter, at);
            at.rx() += SevenSegDigit::width(height);
        }
        at.rx() += spacing(height);
    }
}

QSize SevenSegClock::sizeHint() const
{
    // Room around the row for its glow.
    const int pad = int(std::ceil(0.25 * m_height));
    return {int(std::ceil(rowWidth(m_text, m_height))) + 2 * pad, int(std::ceil(m_height)) + 2 * pad};
}

bool SevenSegClock::isPulsing() const
{
    return m_frames && m_frames->isActive();
}

int SevenSegClock::glowStep() const
{
    return glowStepAt(QDateTime::currentMSecsSinceEpoch());
}

int SevenSegClock::glowStepAt(qint64 msecsSinceEpoch)
{
    // Counting from a fixed moment of wall-clock time keeps every clock's glow in phase. A level
    // of 0.25 rounds to step 2 of 8.
    const double seconds = double(msecsSinceEpoch) / 1000.0 - referenceEpochSeconds;
    return int(std::lround(glowLevel(seconds) * glowSteps));
}

qint64 SevenSegClock::nextFrameDelay(qint64 msecsSinceEpoch)
{
    // Looked for in small steps: the glow changes step a few times in a
    // cycle, and no sooner than a frame interval from now.
    constexpr int lookMs = 10;
    // Probes forward in 10 ms steps from 100 ms until the step differs, stopping at the 3450 ms
    // cycle. A frame may therefore come up to 10 ms after the real change.
    const qint64 cycleMs = qint64(std::ceil((pulseRise + pulseFall) * 1000));
    const int step = glowStepAt(msecsSinceEpoch);
    qint64 delay = frameIntervalMs;
    while (delay < cycleMs && glowStepAt(msecsSinceEpoch + delay) == step)
        delay += lookMs;
    return delay;
}

void SevenSegClock::scheduleFrame()
{
    m_frames->start(int(nextFrameDelay(QDateTime::currentMSecsSinceEpoch())));
}

const QPixmap &SevenSegClock::frame(int step, qreal ratio)
{
    // A kept frame is reused only at the same device pixel ratio, so moving to a screen of another
    // density redraws it.
    QPixmap &pixmap = m_frameCache[size_t(std::clamp(step, 0, glowSteps))];
    if (!pixmap.isNull() && pixmap.devicePixelRatio() == ratio)
        return pixmap;
    pixmap = QPixmap(size() * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF row(rowWidth(m_text, m_height), m_height);
    const QPointF topLeft((width() - row.width()) / 2, (height() - row.height()) / 2);
    // Step 0 has no glow. Otherwise opacity and blur grow with the step, taken from the row
    // painted in black: step 4 gives 0.3 opacity and a 0.09-height blur.
    if (const qreal g = qreal(step) / glowSteps; g > 0) {
        paintShadows(painter, QRectF(topLeft, row), {{withOpacity(m_color, 0.6 * g), 0.18 * m_height * g, {}}}, {},
                     [&](QPainter &p) { paintRow(p, topLeft, m_text, Qt::black, m_height); });
    }
    paintRow(painter, topLeft, m_text, m_color, m_height);
    return pixmap;
}

void SevenSegClock::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_frameCache.fill(QPixmap());
}

void SevenSegClock::paintEvent(QPaintEvent *)
{
    // Painting nothing at this point keeps the clock out of the kept copy of what lies under it.
    if (CachedBackdrop::isBeingTaken())
        return;
    QPainter painter(this);
    if (m_pulse) {
        m_shownStep = glowStep();
        // The widget is translucent, so the backdrop has to go under the frame, which holds only
        // the clock and its glow.
        m_backdrop->paint(painter);
        painter.drawPixmap(0, 0, frame(m_shownStep, devicePixelRatioF()));
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const QSizeF row(rowWidth(m_text, m_height), m_height);
    const QPointF topLeft((width() - row.width()) / 2, (height() - row.height()) / 2);
    paintRow(painter, topLeft, m_text, m_color, m_height);
}

void SevenSegClock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_frames)
        scheduleFrame();
}

void SevenSegClock::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_frames)
        m_frames->stop();
}

} // namespace orvanta
