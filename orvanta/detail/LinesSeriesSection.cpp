/*
 * Paints two pregame sections. For the betting lines, texts() turns the pregame extras into
 * display strings. setState keeps them only when they differ and requests new geometry only when
 * the spread row appears or disappears. paintEvent then draws top-aligned rows of three cells,
 * shrinking fonts to fit. For the season series, the text is wrapped with QTextLayout, and
 * heightForWidth and paintEvent run the same wrap helper at the same width, so the reported height
 * matches the drawn lines.
 */
#include "LinesSeriesSection.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "MatchupTexts.h"

#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

constexpr qreal kRowInset = 16;
constexpr qreal kCellSpacing = 4;
constexpr qreal kStackSpacing = 12;
// fitted never shrinks a font below 55 % of its pixel size; past that it elides instead.
constexpr qreal kMinScale = 0.55;
constexpr qreal kSeriesInset = 24;

const QString kDash = QStringLiteral("\u2013");

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Shrinks `font` down to 55 % for `text` to fit `width`, then elides.
QPair<QFont, QString> fitted(QFont font, const QString &text, qreal width)
{
    // Text 200 wide in 150 scales the font by 0.75 (32 → 24 px); text 400 wide in 150 would need
    // 0.375, is clamped to 0.55 (32 → 17 px), and the elide then cuts what still overflows.
    const qreal full = QFontMetricsF(font).horizontalAdvance(text);
    if (full <= width)
        return {font, text};
    const int base = font.pixelSize();
    font.setPixelSize(std::max(1, int(std::floor(base * std::max(kMinScale, width / full)))));
    return {font, QFontMetricsF(font).elidedText(text, Qt::ElideRight, width)};
}

QFont topFont(qreal size)
{
    return Fonts::rounded(size, Fonts::Weight::bold);
}

// Three equal cells across the row, away first.
QRectF cell(const QRectF &row, int index)
{
    // Two gaps of kCellSpacing and three equal widths: a 300-wide row gives cells 97.33 wide
    // starting at 0, 101.33 and 202.67.
    const qreal w = std::max(0.0, (row.width() - 2 * kCellSpacing) / 3);
    return QRectF(row.left() + index * (w + kCellSpacing), row.top(), w, row.height());
}

// A cell's text centred in it, the optional symbol before it.
void drawCell(QPainter &p, const QRectF &rect, const QString &text, const QFont &font, const QColor &color,
              const QString &symbol = {}, const QColor &symbolColor = {})
{
    constexpr qreal kSymbol = 17;
    constexpr qreal kGap = 6;
    // A symbol takes 17 plus a 6 gap from the width the text may use.
    const qreal symbolWidth = symbol.isEmpty() ? 0 : kSymbol + kGap;
    const auto [shownFont, shown] = fitted(font, text, rect.width() - symbolWidth);
    const qreal textWidth = QFontMetricsF(shownFont).horizontalAdvance(shown);
    // Symbol and text are centred together as one group, not each on its own.
    qreal x = rect.center().x() - (symbolWidth + textWidth) / 2;
    if (!symbol.isEmpty()) {
        // The icon is centred on the unshrunk font's line, so it lines up with the neighbouring
        // cells even when the text was shrunk.
        const qreal middle = rect.top() + QFontMetricsF(font).height() / 2;
        Icons::draw(p, QRectF(x, middle - kSymbol / 2, kSymbol, kSymbol), symbol, symbolColor, kSymbol);
        x += symbolWidth;
    }
    // The row is top-aligned: a smaller text sits at the top of its cell.
    const QRectF line(x, rect.top(), textWidth + 1, QFontMetricsF(font).height());
    p.setFont(shownFont);
    p.setPen(color);
    p.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, shown);
}

QFont seriesFont()
{
    return Fonts::rounded(16, Fonts::Weight::bold);
}

QFont headingFont()
{
    return Fonts::rounded(11, Fonts::Weight::black, 1.6);
}

// Lines of `text` wrapped at `width`, each with its natural width.
QList<QTextLine> wrap(QTextLayout &layout, qreal width)
{
    // Lines are centred; a word longer than the width is broken inside it rather than overflowing.
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QList<QTextLine> lines;
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width is kept at least 1, so a narrow widget still gets lines.
        line.setLineWidth(std::max(1.0, width));
        line.setPosition(QPointF(0, y));
        // Lines stack from y 0 at their own heights; callers sum the heights or draw the layout at
        // an offset.
        y += line.height();
        lines.append(line);
    }
    layout.endLayout();
    return lines;
}

} // namespace

PregameLinesSection::Texts PregameLinesSection::texts(const DetailState &state)
{
    const PregameExtras &pre = state.pre;
    const auto orDash = [](const QString &text) { return text.isEmpty() ? kDash : text; };
    Texts t;
    t.awayML = orDash(pre.awayML);
    t.total = orDash(pre.overUnder);
    // The up-down symbol appears only beside a real total, never beside the dash.
    t.totalSymbol = !pre.overUnder.isEmpty();
    t.homeML = orDash(pre.homeML);
    const QString away = spreadLine(state, true);
    const QString home = spreadLine(state, false);
    // The spread row exists only when at least one team has a spread; the other team then shows a
    // dash. When both are empty, hasSpreadRow stays false.
    if (!away.isEmpty() || !home.isEmpty()) {
        t.awaySpread = orDash(away);
        t.homeSpread = orDash(home);
    }
    return t;
}

void PregameLinesSection::setState(const DetailState &state)
{
    const Texts t = texts(state);
    // m_set makes the first call always store its texts and request geometry, even if they equal
    // the default-constructed Texts.
    if (m_set && t == m_texts)
        return;
    // contentHeight depends only on whether the spread row exists, so only that change needs a new
    // layout.
    const bool rowChange = !m_set || hasSpreadRow() != !t.awaySpread.isEmpty();
    m_texts = t;
    m_set = true;
    if (rowChange)
        updateGeometry();
    update();
}

int PregameLinesSection::contentHeight() const
{
    // The top row is as tall as the taller of its two fonts; the spread row and the caption each
    // add kStackSpacing plus their own line.
    qreal h = std::max(lineHeight(topFont(32)), lineHeight(topFont(34)));
    if (hasSpreadRow())
        h += kStackSpacing + lineHeight(topFont(26));
    h += kStackSpacing + lineHeight(Fonts::font(11, Fonts::Weight::medium));
    return int(std::ceil(h));
}

QSize PregameLinesSection::sizeHint() const
{
    return QSize(500, contentHeight());
}

void PregameLinesSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal rowWidth = std::max(0.0, width() - 2 * kRowInset);

    const QRectF top(kRowInset, 0, rowWidth, std::max(lineHeight(topFont(32)), lineHeight(topFont(34))));
    drawCell(p, cell(top, 0), m_texts.awayML, topFont(32), accent());
    drawCell(p, cell(top, 1), m_texts.total, topFont(34), accent(),
             m_texts.totalSymbol ? QStringLiteral("arrow.up.arrow.down") : QString(), faded(accent(), 0.7));
    drawCell(p, cell(top, 2), m_texts.homeML, topFont(32), accent());
    qreal y = top.bottom() + kStackSpacing;

    if (hasSpreadRow()) {
        // The spread row fills only the outer cells; the middle stays empty under the total.
        const QRectF row(kRowInset, y, rowWidth, lineHeight(topFont(26)));
        drawCell(p, cell(row, 0), m_texts.awaySpread, topFont(26), DarkTheme::white(0.9));
        drawCell(p, cell(row, 2), m_texts.homeSpread, topFont(26), DarkTheme::white(0.9));
        y = row.bottom() + kStackSpacing;
    }

    const QFont caption = Fonts::font(11, Fonts::Weight::medium);
    p.setFont(caption);
    p.setPen(faded(DarkTheme::secondary(), 0.45));
    p.drawText(QRectF(0, y, width(), lineHeight(caption)), Qt::AlignCenter,
               QStringLiteral("Pregame lines \u00B7 subject to change"));
}

SeasonSeriesSection::SeasonSeriesSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
{
    // Height-for-width makes layouts ask heightForWidth for the wrapped height at the given width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void SeasonSeriesSection::setState(const DetailState &state)
{
    // The same series text needs neither a relayout nor a repaint.
    if (state.pre.series == m_series)
        return;
    m_series = state.pre.series;
    updateGeometry();
    update();
}

int SeasonSeriesSection::heightForWidth(int width) const
{
    QTextLayout layout(m_series, seriesFont());
    qreal text = 0;
    // Wraps at the widget width minus both insets; the height is the heading line, an 8 gap and
    // the wrapped lines.
    for (const QTextLine &line : wrap(layout, width - 2 * kSeriesInset))
        text += line.height();
    return int(std::ceil(lineHeight(headingFont()) + 8 + text));
}

QSize SeasonSeriesSection::sizeHint() const
{
    return QSize(500, heightForWidth(500));
}

void SeasonSeriesSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF content(kSeriesInset, 0, std::max(0.0, width() - 2 * kSeriesInset), height());
    const qreal heading = lineHeight(headingFont());
    p.setFont(headingFont());
    p.setPen(faded(DarkTheme::secondary(), 0.55));
    p.drawText(QRectF(content.left(), 0, content.width(), heading), Qt::AlignCenter, QStringLiteral("SERIES"));

    QTextLayout layout(m_series, seriesFont());
    // The returned lines are not needed here; the layout keeps them for draw.
    wrap(layout, content.width());
    p.setPen(DarkTheme::white(0.75));
    // Drawn 8 below the heading, the same offset heightForWidth counts.
    layout.draw(&p, QPointF(content.left(), heading + 8));
}

} // namespace orvanta
