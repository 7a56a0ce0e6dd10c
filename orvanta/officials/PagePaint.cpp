/*
 * Text and image painting shared by the pages. PageTextStyle measures with plain font metrics or,
 * for tabular text, with equal-width digits. drawLine first shrinks the font through fittedFont,
 * then elides what still does not fit; drawDecorated sizes its text the same way but paints
 * through paintText when the effect has shadows. wrapLines does the line breaking for both
 * wrappedHeight and drawWrapped, so the measured height matches what is drawn. PaintedLogo uses a
 * cache hit at once, else starts one load on its first paint and counts it in a file-wide tally
 * that snapshots poll.
 */
#include "PagePaint.h"

#include "DarkTheme.h"
#include "EffectText.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "Shapes.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextLayout>
#include <QWidget>

#include <cmath>

namespace orvanta {

qreal PageTextStyle::ascent() const
{
    return QFontMetricsF(font).ascent();
}

qreal PageTextStyle::height() const
{
    const QFontMetricsF metrics(font);
    return metrics.ascent() + metrics.descent();
}

qreal PageTextStyle::width(const QString &text) const
{
    return tabular ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
}

namespace PagePaint {

QColor white(double opacity)
{
    return DarkTheme::white(opacity);
}

QFont fittedFont(const QFont &font, const QString &text, qreal maxWidth, qreal minScale)
{
    // A negative maxWidth means no limit, and a minScale of 1 or more forbids shrinking, so the
    // font comes back as is.
    if (maxWidth < 0 || minScale >= 1.0)
        return font;
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= maxWidth || natural <= 0)
        return font;
    QFont scaled = font;
    // Example: a 20 px font whose text is 200 wide in a maxWidth of 150 gives a ratio of 0.75 and
    // a 15 px font; with a maxWidth of 100 the ratio 0.5 is held at a minScale of 0.6, giving 12
    // px, and drawLine then elides the rest.
    scaled.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * std::max(minScale, maxWidth / natural)))));
    return scaled;
}

namespace {
QString elided(const PageTextStyle &style, const QString &text, qreal maxWidth)
{
    // Elision is only applied when there is a limit and the text, measured in the style's own way,
    // exceeds it.
    if (maxWidth < 0 || style.width(text) <= maxWidth)
        return text;
    return QFontMetricsF(style.font).elidedText(text, Qt::ElideRight, maxWidth);
}
} // namespace

qreal drawLine(QPainter &painter, QPointF topLeft, const PageTextStyle &style, const QString &text, qreal maxWidth,
               qreal minScale)
{
    PageTextStyle fitted = style;
    fitted.font = fittedFont(style.font, text, maxWidth, minScale);
    // A shrunk line keeps the baseline of the full-size one.
    const qreal baseline = topLeft.y() + style.ascent();
    const QString shown = elided(fitted, text, maxWidth);
    painter.setFont(fitted.font);
    painter.setPen(fitted.color);
    // The width returned is that of the text actually shown, after shrinking and eliding.
    const qreal width = fitted.width(shown);
    if (fitted.tabular)
        Fonts::drawTabular(painter, QRectF(topLeft.x(), baseline - fitted.ascent(), width + 1, fitted.height()),
                           Qt::AlignLeft | Qt::AlignTop, shown);
    else
        painter.drawText(QPointF(topLeft.x(), baseline), shown);
    return width;
}

void drawLineRight(QPainter &painter, qreal right, qreal top, const PageTextStyle &style, const QString &text)
{
    // No maxWidth is passed, so right-aligned text is never shrunk or elided and a long label
    // extends further left.
    drawLine(painter, QPointF(right - style.width(text), top), style, text);
}

void drawDecorated(QPainter &painter, QPointF topLeft, const PageTextStyle &style, const QString &text,
                   const DizazodeVevu &effect, qreal maxWidth, qreal minScale)
{
    const ShadowStack shadows = effect.shadows();
    // With no shadows to paint, the plain line drawing is enough.
    if (shadows.isEmpty()) {
        drawLine(painter, topLeft, style, text, maxWidth, minScale);
        return;
    }
    PageTextStyle fitted = style;
    fitted.font = fittedFont(style.font, text, maxWidth, minScale);
    const QString shown = elided(fitted, text, maxWidth);
    // The box's top aligns the fitted text to the full-size baseline, as drawLine does; the 2
    // extra pixels leave room for the shadows' edge.
    const QRectF rect(topLeft.x(), topLeft.y() + style.ascent() - fitted.ascent(), fitted.width(shown) + 2,
                      fitted.height());
    paintText(painter, rect, Qt::AlignLeft | Qt::AlignTop, shown,
              TextLook(fitted.font, GradientSpec::flat(fitted.color), shadows, fitted.tabular));
}

namespace {
// Lays `text` out in lines of `width`; returns the lines' tops and texts.
QList<QPair<qreal, QString>> wrapLines(const PageTextStyle &style, const QString &text, qreal width, int maxLines,
                                       qreal extraLeading)
{
    QList<QPair<qreal, QString>> lines;
    QTextLayout layout(text, style.font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        // The width is held at 1 or more so a zero or negative width still lets each line take
        // some text and the loop ends.
        line.setLineWidth(std::max<qreal>(1, width));
        QString piece = text.mid(line.textStart(), line.textLength());
        // Example with maxLines 2: the first line is stored; on the second, one line is already
        // stored, so all the remaining text is elided into that last line and the loop stops.
        if (maxLines > 0 && lines.size() == maxLines - 1) {
            const QString rest = text.mid(line.textStart());
            piece = QFontMetricsF(style.font).elidedText(rest, Qt::ElideRight, width);
            lines.append({y, piece});
            break;
        }
        lines.append({y, piece});
        y += style.height() + extraLeading;
    }
    layout.endLayout();
    // Empty text still yields one empty line, so its height is one line, never zero.
    if (lines.isEmpty())
        lines.append({0, QString()});
    return lines;
}
} // namespace

qreal wrappedHeight(const PageTextStyle &style, const QString &text, qreal width, int maxLines, qreal extraLeading)
{
    const auto lines = wrapLines(style, text, width, maxLines, extraLeading);
    // Example: three lines of height 18 with extraLeading 4 give 3 × 18 + 2 × 4 = 62.
    return lines.size() * style.height() + (lines.size() - 1) * extraLeading;
}

void drawWrapped(QPainter &painter, const QRectF &rect, const PageTextStyle &style, const QString &text, int maxLines,
                 qreal extraLeading)
{
    for (const auto &[top, piece] : wrapLines(style, text, rect.width(), maxLines, extraLeading))
        drawLine(painter, QPointF(rect.left(), rect.top() + top), style, piece.trimmed());
}

} // namespace PagePaint

PaintedLogo::PaintedLogo(QWidget *owner, const QString &address, const QString &abbr, qreal size)
    : m_owner(owner)
    , m_address(sizedLogoURL(address, size))
    , m_abbr(abbr)
    , m_size(size)
{
    // A cache hit at construction lets the first paint show the image without starting a load.
    if (auto hit = LogoCache::shared().cached(m_address))
        m_image = *hit;
}

void PaintedLogo::paint(QPainter &painter, QPointF topLeft, bool circle)
{
    const QRectF frame(topLeft, QSizeF(m_size, m_size));
    // m_requested stays set after the load ends, so each logo starts at most one load; one that
    // returned no image keeps its placeholder.
    if (!hasImage() && !m_requested && !m_address.isEmpty()) {
        m_requested = true;
        fetch();
    }
    painter.save();
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    // The placeholder of a missing photo keeps to the photo's circle too.
    if (circle) {
        QPainterPath clip;
        clip.addEllipse(frame);
        painter.setClipPath(clip);
    }
    if (hasImage()) {
        QSizeF fitted = QSizeF(m_image.size()).scaled(frame.size(), circle ? Qt::KeepAspectRatioByExpanding
                                                                            : Qt::KeepAspectRatio);
        QRectF target(QPointF(), fitted);
        target.moveCenter(frame.center());
        painter.drawImage(target, m_image);
    } else {
        Shapes::fillRoundedRect(painter, frame, 4, DarkTheme::white(0.12));
        if (!m_abbr.isEmpty()) {
            painter.setFont(Fonts::font(0.55 * m_size, Fonts::Weight::bold));
            painter.setPen(DarkTheme::white(0.70));
            // Only the first character of the abbreviation is drawn.
            painter.drawText(frame, Qt::AlignCenter, m_abbr.left(1));
        }
    }
    painter.restore();
}

namespace {
// One count shared by every painted logo in the program.
int g_loadsInFlight = 0;
}

int PaintedLogo::loadsInFlight()
{
    return g_loadsInFlight;
}

QCoro::Task<> PaintedLogo::fetch()
{
    // The logo lives inside its owner: an owner gone means this is gone.
    QPointer<QWidget> owner(m_owner);
    // The count goes up before the await and down after it whatever the result, so loads that
    // return nothing or outlive their owner still leave the tally.
    ++g_loadsInFlight;
    std::optional<QImage> image = co_await LogoCache::shared().image(m_address);
    --g_loadsInFlight;
    // Tested after the await because the owner, and with it this object, may have been deleted
    // while the load ran; nothing of this object is touched then.
    if (!owner || !image)
        co_return;
    m_image = std::move(*image);
    owner->update();
}

} // namespace orvanta
