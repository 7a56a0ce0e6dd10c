/*
 * Lays out and paints the penalties tab of a game's detail page. It shows a per-team flag summary,
 * then the flags grouped by period, each as a row with clock, type, team, player and an outcome
 * column. Each render function takes a nullable painter and returns the height it uses, so passing
 * nullptr measures exactly the layout a real painter would draw. renderPenaltiesTab stacks these
 * heights down from `top`, while grouping, tallying, titles and outcomes come from the PenaltyList
 * functions.
 */
#include "PenaltiesTab.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "PagePaint.h"
#include "PenaltyList.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Shown in the clock column when a flag has no clock.
const QString kEmDash = QStringLiteral("\u2014");

// The theme's secondary colour with its alpha multiplied by `opacity`, so 0.5 on a
// half-transparent secondary gives a quarter alpha.
QColor secondary(double opacity)
{
    QColor c = DarkTheme::secondary();
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

QColor faded(QColor color, double opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// Pixel size is floored after scaling and kept at least 1, so 13 px at 0.7 becomes 9 px, and a
// tiny scale never yields a zero-size font.
QFont scaled(QFont font, qreal scale)
{
    font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * scale))));
    return font;
}

// Ascent plus descent without the font's leading, so stacked lines in this tab sit tighter than
// QFontMetricsF::height would place them.
qreal lineHeight(const QFont &font)
{
    const QFontMetricsF m(font);
    return m.ascent() + m.descent();
}

void drawCentred(QPainter &p, const QRectF &rect, const QFont &font, const QColor &color, const QString &text)
{
    p.setFont(font);
    p.setPen(color);
    p.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, text);
}

// Runs of text set on one line with gaps between them, shrunk together
// down to `minScale` when the line is too wide, the last run elided after that.
struct Run
{
    QFont font;
    QColor color;
    QString text;
};

// The tallest of the runs' line heights; a line of mixed sizes takes the height of its largest
// font.
qreal runsHeight(const QList<Run> &runs)
{
    qreal h = 0;
    for (const Run &run : runs)
        h = std::max(h, lineHeight(run.font));
    return h;
}

// Draws the runs with their shared baseline at `baseline`, starting at `left`
// (or centred in `width` from `left` when `centre`).
void drawRuns(QPainter &p, QList<Run> runs, qreal gap, qreal left, qreal baseline, qreal width, qreal minScale,
              bool centre)
{
    // Full width of the runs at their current fonts, with one gap between each pair and none at
    // the ends; it is re-run after fonts or text change.
    const auto natural = [&] {
        qreal w = gap * (runs.size() - 1);
        for (const Run &run : runs)
            w += QFontMetricsF(run.font).horizontalAdvance(run.text);
        return w;
    };
    qreal total = natural();
    // First every font shrinks by width/total, but never below minScale: 185 wide in 150 gives
    // 0.81, while 300 in 150 stops at minScale. The `total > 0` check keeps an empty line from
    // dividing by zero.
    if (total > width && total > 0) {
        const qreal scale = std::max(minScale, width / total);
        for (Run &run : runs)
            run.font = scaled(run.font, scale);
        total = natural();
        // When even the smallest scale overflows, only the last run gives up the excess: with
        // total 160 in 150 and a last run 70 wide, it is elided into 60, floored at 0.
        if (total > width) {
            Run &last = runs.last();
            const qreal room = std::max<qreal>(0, QFontMetricsF(last.font).horizontalAdvance(last.text) - (total - width));
            last.text = QFontMetricsF(last.font).elidedText(last.text, Qt::ElideRight, room);
            total = natural();
        }
    }
    // Centring uses the final width after shrinking and eliding, and each run advances by its own
    // width plus the gap, matching `natural`.
    qreal x = centre ? left + (width - total) / 2 : left;
    for (const Run &run : runs) {
        p.setFont(run.font);
        p.setPen(run.color);
        p.drawText(QPointF(x, baseline), run.text);
        x += QFontMetricsF(run.font).horizontalAdvance(run.text) + gap;
    }
}

// Top plus the largest ascent, so runs of different sizes share one baseline and the tallest one
// touches `top`.
qreal baselineOf(const QList<Run> &runs, qreal top)
{
    qreal ascent = 0;
    for (const Run &run : runs)
        ascent = std::max(ascent, QFontMetricsF(run.font).ascent());
    return top + ascent;
}

// A team's count over its abbreviation and yards.
qreal renderTeamColumn(QPainter *p, const QRectF &column, const QList<GamePenalty> &penalties, const QString &abbr,
                       const QColor &accent)
{
    // The tally counts every flag on the team, so the big number and the yards include declined
    // and offsetting calls.
    const PenaltyTally tally = penaltyTally(penalties, abbr);
    const QFont countFont = Fonts::rounded(32, Fonts::Weight::black);
    const QList<Run> line{
        {Fonts::rounded(13, Fonts::Weight::black, 0.6), accent, abbr.toUpper()},
        {Fonts::rounded(13, Fonts::Weight::black, 0.6), secondary(0.6), QStringLiteral("%1 YDS").arg(tally.yards)},
    };
    const qreal countHeight = lineHeight(countFont);
    // Count line, a 2-pixel gap, then the abbreviation and yards line; painting uses the same
    // offsets, so the returned height matches what is drawn.
    const qreal height = countHeight + 2 + runsHeight(line);
    if (p) {
        drawCentred(*p, QRectF(column.left(), column.top(), column.width(), countHeight), countFont, Qt::white,
                    QString::number(tally.flags));
        drawRuns(*p, line, 5, column.left(), baselineOf(line, column.top() + countHeight + 2), column.width(), 0.7,
                 true);
    }
    return height;
}

qreal renderSummary(QPainter *p, qreal top, qreal width, const QList<GamePenalty> &penalties, const QString &awayAbbr,
                    const QString &homeAbbr, const QColor &accent)
{
    // Content spans the width less 18 on each side, cut into thirds: away column, the FLAGS label,
    // home column.
    const qreal inner = width - 36;
    const qreal third = inner / 3;
    // Measured once with no painter on the away column; both columns use the same fonts, so that
    // height also serves the home column and the centred label.
    const qreal height = renderTeamColumn(nullptr, QRectF(18, top, third, 0), penalties, awayAbbr, accent);
    if (p) {
        renderTeamColumn(p, QRectF(18, top, third, height), penalties, awayAbbr, accent);
        renderTeamColumn(p, QRectF(18 + 2 * third, top, third, height), penalties, homeAbbr, accent);
        p->setFont(Fonts::rounded(12, Fonts::Weight::black, 1.6));
        p->setPen(secondary(0.5));
        p->drawText(QRectF(18 + third, top, third, height), Qt::AlignCenter, QStringLiteral("FLAGS"));
    }
    return height;
}

// A pill 16 wider than its text and 10 taller than one line, its right edge at `right`; the corner
// radius is half its height. Returns that height for the row layout.
qreal renderBadge(QPainter *p, qreal right, qreal top, const QString &text)
{
    const QFont font = Fonts::rounded(11, Fonts::Weight::black, 0.8);
    const QFontMetricsF m(font);
    const QRectF capsule(right - m.horizontalAdvance(text) - 16, top, m.horizontalAdvance(text) + 16,
                         lineHeight(font) + 10);
    if (p) {
        p->setPen(Qt::NoPen);
        p->setBrush(DarkTheme::white(0.08));
        p->drawRoundedRect(capsule, capsule.height() / 2, capsule.height() / 2);
        p->setFont(font);
        p->setPen(secondary(0.8));
        p->drawText(capsule, Qt::AlignCenter, text);
    }
    return capsule.height();
}

// The yards number over a small YDS label, centred in a block as wide as the wider of the two and
// flush to `right`; tabular width keeps the block steady as digits change.
qreal renderYards(QPainter *p, qreal right, qreal top, int yards)
{
    const QFont number = Fonts::rounded(24, Fonts::Weight::black);
    const QFont label = Fonts::rounded(10, Fonts::Weight::black, 0.8);
    const QString value = QString::number(yards);
    const qreal blockWidth = std::max(Fonts::tabularWidth(number, value),
                                      QFontMetricsF(label).horizontalAdvance(QStringLiteral("YDS")));
    const qreal height = lineHeight(number) + lineHeight(label);
    if (p) {
        const QRectF block(right - blockWidth, top, blockWidth, height);
        drawCentred(*p, QRectF(block.left(), top, blockWidth, lineHeight(number)), number, Qt::white, value);
        drawCentred(*p, QRectF(block.left(), top + lineHeight(number), blockWidth, lineHeight(label)), label,
                    secondary(0.5), QStringLiteral("YDS"));
    }
    return height;
}

qreal renderRow(QPainter *p, qreal top, qreal width, const GamePenalty &penalty, const QColor &accent)
{
    // The text column takes what remains between the clock and outcome columns, three gaps and a
    // 6-pixel margin: width 400 gives 400 − 36 − 62 − 78 − 36 − 6 = 182, and it never drops below
    // 20.
    constexpr qreal side = 18;
    constexpr qreal gap = 12;
    constexpr qreal clockWidth = 62;
    constexpr qreal outcomeWidth = 78;
    const qreal textLeft = side + clockWidth + gap;
    const qreal textWidth = std::max<qreal>(20, width - 2 * side - clockWidth - outcomeWidth - 3 * gap - 6);
    // 11 pixels above the content; with the 22 added at the end, 11 remain below it.
    const qreal rowTop = top + 11;

    const PageTextStyle typeStyle{Fonts::rounded(19, Fonts::Weight::black), Qt::white, false};
    const QString type = penalty.type.toUpper();
    // The type may wrap over several lines, and the team line sits 3 below however tall it gets.
    const qreal typeHeight = PagePaint::wrappedHeight(typeStyle, type, textWidth);
    const QList<Run> teamLine{
        {Fonts::rounded(15, Fonts::Weight::black), accent, penalty.team},
        {Fonts::rounded(14, Fonts::Weight::black), faded(accent, 0.45), QStringLiteral("\u00b7")},
        {Fonts::rounded(15, Fonts::Weight::black), accent, penalty.player},
    };
    const qreal stackHeight = typeHeight + 3 + runsHeight(teamLine);

    const QFont clockFont = Fonts::rounded(18, Fonts::Weight::black);
    const qreal right = width - side;
    qreal outcomeHeight = 0;
    // penaltyOutcome gives yards only when the flag has yards, so the dereference in that case
    // holds. The outcome is laid out even without a painter, since its height can set the row's.
    const PenaltyOutcome outcome = penaltyOutcome(penalty);
    switch (outcome) {
    case PenaltyOutcome::offset: outcomeHeight = renderBadge(p, right, rowTop, QStringLiteral("OFFSET")); break;
    case PenaltyOutcome::declined: outcomeHeight = renderBadge(p, right, rowTop, QStringLiteral("DECLINED")); break;
    case PenaltyOutcome::yards: outcomeHeight = renderYards(p, right, rowTop, *penalty.yards); break;
    case PenaltyOutcome::none: break;
    }

    if (p) {
        p->setFont(clockFont);
        p->setPen(DarkTheme::white(0.9));
        Fonts::drawTabular(*p, QRectF(side, rowTop, clockWidth, lineHeight(clockFont)), Qt::AlignLeft | Qt::AlignTop,
                           penalty.clock.value_or(kEmDash));
        PagePaint::drawWrapped(*p, QRectF(textLeft, rowTop, textWidth, typeHeight), typeStyle, type);
        drawRuns(*p, teamLine, 6, textLeft, baselineOf(teamLine, rowTop + typeHeight + 3), textWidth, 0.75, false);
    }
    // The row is as tall as its tallest column: the clock line, the type and team stack, or the
    // outcome block.
    const qreal content = std::max({lineHeight(clockFont), stackHeight, outcomeHeight});
    return content + 22;
}

// A left-aligned period title at the row inset, with 7 below it before the first row.
qreal renderQuarterHeader(QPainter *p, qreal top, int quarter)
{
    const QFont font = Fonts::rounded(12, Fonts::Weight::black, 1.6);
    if (p) {
        p->setFont(font);
        p->setPen(secondary(0.6));
        p->drawText(QPointF(18, top + QFontMetricsF(font).ascent()), quarterTitle(quarter));
    }
    return lineHeight(font) + 7;
}

} // namespace

qreal renderPenaltiesTab(QPainter *p, qreal top, qreal width, const QList<GamePenalty> &penalties,
                         const QString &awayAbbr, const QString &homeAbbr, const QColor &accent)
{
    // With no flags the tab is only a centred message, with 14 above and 14 below it.
    if (penalties.isEmpty()) {
        const QFont font = Fonts::font(13);
        if (p)
            drawCentred(*p, QRectF(0, top + 14, width, lineHeight(font)), font, secondary(0.5),
                        QStringLiteral("No penalties called yet"));
        return lineHeight(font) + 28;
    }
    qreal y = top;
    y += renderSummary(p, y, width, penalties, awayAbbr, homeAbbr, accent);
    // Groups come latest period first and end with the flags that have no period; a period group
    // gets 14 above its header, while rows without a period each get that 14 themselves.
    for (const PenaltyQuarterGroup &group : groupPenaltiesByQuarter(penalties)) {
        if (group.quarter) {
            y += 14;
            y += renderQuarterHeader(p, y, *group.quarter);
            for (const GamePenalty &penalty : group.rows)
                y += renderRow(p, y, width, penalty, accent);
        } else {
            // The rows without a quarter stand apart like sections, without a header.
            for (const GamePenalty &penalty : group.rows) {
                y += 14;
                y += renderRow(p, y, width, penalty, accent);
            }
        }
    }
    // Height used from `top`, the same whether or not anything was painted.
    return y - top;
}

} // namespace orvanta
