/*
 * Builds the slot content for each situation marker of a score row. Each function measures its
 * texts and icons up front and sets a fixed size, and some also set a minimum width. It then
 * captures those measurements in a paint lambda that lays the pieces out inside whatever rectangle
 * the slot later hands it. The helpers in the anonymous namespace make flat-coloured CardText,
 * size square icons from the icon font's line height, and centre a box vertically at a chosen left
 * edge. Calls share no state: every lambda captures its colours, texts and sizes by value.
 */
#include "ScoreMarkerViews.h"

#include "BasesDiamond.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

namespace orvanta::ScoreMarkerViews {

namespace {

using Fonts::Weight;

// Fixed width of the right-hand column that basesColumn and outsColumn fill; outsColumn grows past
// it when its dots and count need more room.
constexpr qreal columnWidth = 46;

// Wraps content in a CardText with a single flat fill colour; the tabular flag is handed to
// CardText unchanged, and only the numeric texts (count, shots) set it.
CardText text(const QString &content, const QFont &font, const QColor &color, bool tabular = false)
{
    CardText t;
    t.text = content;
    t.font = font;
    t.fill = GradientSpec::flat(color);
    t.tabular = tabular;
    return t;
}

// Square icon boxes take their side from the height of the icon font at the same pixel size that
// is later passed to Icons::draw.
qreal iconSize(qreal pixelSize)
{
    return QFontMetricsF(Icons::font(pixelSize)).height();
}

// Returns a box of the given size whose left edge is `left` and which is centred vertically in
// rect; for example, rect top 10 and height 20 with a box height of 8 gives a top of 16. The
// horizontal fit inside rect is not checked.
QRectF centredIn(const QRectF &rect, QSizeF size, qreal left)
{
    return {left, rect.top() + (rect.height() - size.height()) / 2, size.width(), size.height()};
}

} // namespace

QColor redZoneMarker()
{
    return DarkTheme::srgb(1.0, 0.04, 0.02);
}

QColor redZoneText()
{
    return DarkTheme::srgb(1.0, 0.45, 0.42);
}

SlotContent timeoutPips(int remaining, const QColor &accent)
{
    // Three pips, each 15 by 2.5 with 4 between them and 1 in front, give a width of 1 + 45 + 8 =
    // 54; the height is the 1.5 gap plus 2.5, so 4.
    constexpr qreal pipWidth = 15, pipHeight = 2.5, spacing = 4, leading = 1;
    // The identity's 1.5-point gap sits above the pips inside the slot.
    constexpr qreal gap = 1.5;
    SlotContent content;
    content.size = {leading + 3 * pipWidth + 2 * spacing, gap + pipHeight};
    content.paint = [remaining, accent](QPainter &painter, const QRectF &rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        // Always draws three pips: the first `remaining` are filled and the rest are outlined, so
        // 0 or less outlines all of them and 3 or more fills all of them.
        for (int i = 0; i < 3; ++i) {
            const QRectF pip(rect.left() + leading + i * (pipWidth + spacing), rect.top() + gap, pipWidth, pipHeight);
            if (i < remaining)
                Shapes::fillCapsule(painter, pip, accent);
            else
                Shapes::stroke(painter, Shapes::capsule(pip), DarkTheme::white(0.34), 1);
        }
    };
    return content;
}

SlotContent battingIcon(const QColor &accent)
{
    const qreal side = iconSize(9);
    SlotContent content;
    content.size = {side, side};
    content.paint = [accent](QPainter &painter, const QRectF &rect) {
        Icons::draw(painter, rect, QStringLiteral("baseball.fill"), accent, 9);
    };
    return content;
}

SlotContent atBatLine(const AtBatLine &line, const QColor &accent)
{
    constexpr qreal leading = 2, spacing = 4;
    // The label sits in a capsule padded 10 wider and 4 taller than its own text.
    const CardText label = text(line.label, Fonts::rounded(9, Weight::black), Qt::black);
    const QSizeF labelSize = label.naturalSize();
    const QSizeF badge(labelSize.width() + 10, labelSize.height() + 4);
    CardText name = text(line.name, Fonts::rounded(15, line.batting ? Weight::bold : Weight::semibold),
                         line.batting ? QColor(Qt::white) : DarkTheme::secondary());
    name.minimumScale = 0.7;
    const QSizeF nameSize = name.naturalSize();

    SlotContent content;
    content.size = {leading + badge.width() + spacing + nameSize.width(), std::max(badge.height(), nameSize.height())};
    // The minimum width covers leading, badge and spacing but no name, so the slot can be narrowed
    // until the name has no room left beside the badge.
    content.minimumWidth = leading + badge.width() + spacing;
    // A batting line uses the accent at 88% of its own alpha; a pitcher line uses faint white.
    const QColor badgeColor = line.batting ? [&] { QColor c = accent; c.setAlphaF(c.alphaF() * 0.88); return c; }()
                                           : DarkTheme::white(0.20);
    content.paint = [=](QPainter &painter, const QRectF &rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF badgeRect = centredIn(rect, badge, rect.left() + leading);
        Shapes::fillCapsule(painter, badgeRect, badgeColor);
        label.paint(painter, badgeRect, Qt::AlignCenter);
        // The name takes everything to the right of the badge, so a narrower slot narrows only the
        // name.
        const QRectF nameRect(badgeRect.right() + spacing, rect.top(), rect.right() - badgeRect.right() - spacing,
                              rect.height());
        name.paint(painter, nameRect);
    };
    return content;
}

SlotContent possessionMarker(const PossessionMarker &marker, const QColor &accent)
{
    constexpr qreal leading = 2, spacing = 5;
    const qreal ball = iconSize(13);
    CardText note = text(marker.text, Fonts::font(12, Weight::semibold),
                         marker.redZone ? redZoneText() : DarkTheme::secondary());
    note.minimumScale = 0.8;
    const QSizeF noteSize = note.naturalSize();
    // With empty text, neither the spacing nor the text's width and height count toward the size,
    // so the ball shows alone.
    const bool hasText = !marker.text.isEmpty();

    SlotContent content;
    // For example, with a ball side b and a 60-wide note, the width is 2 + b + 5 + 60 and the
    // height is the larger of b and the note's height.
    content.size = {leading + ball + (hasText ? spacing + noteSize.width() : 0),
                    std::max(ball, hasText ? noteSize.height() : 0)};
    content.minimumWidth = leading + ball + (hasText ? spacing : 0);
    const QColor ballColor = marker.redZone ? redZoneMarker() : accent;
    content.paint = [=](QPainter &painter, const QRectF &rect) {
        const QRectF ballRect = centredIn(rect, {ball, ball}, rect.left() + leading);
        Icons::draw(painter, ballRect, QStringLiteral("football.fill"), ballColor, 13);
        if (hasText)
            note.paint(painter, QRectF(ballRect.right() + spacing, rect.top(),
                                       rect.right() - ballRect.right() - spacing, rect.height()));
    };
    return content;
}

SlotContent powerPlayBadge(const QColor &accent)
{
    constexpr qreal spacing = 2;
    const qreal bolt = iconSize(7);
    const CardText label = text(QStringLiteral("PP"), Fonts::font(8, Weight::black), Qt::black);
    const QSizeF labelSize = label.naturalSize();
    const QSizeF inner(bolt + spacing + labelSize.width(), std::max(bolt, labelSize.height()));

    SlotContent content;
    // The capsule pads the bolt-plus-label row by 5 on each side and 2 above and below; the paint
    // lambda recomputes the same size and centres it vertically at the slot's left edge.
    content.size = {inner.width() + 10, inner.height() + 4};
    content.paint = [=](QPainter &painter, const QRectF &rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF badge = centredIn(rect, {inner.width() + 10, inner.height() + 4}, rect.left());
        Shapes::fillCapsule(painter, badge, accent);
        // The bolt starts 5 inside the capsule's left edge, which is the padding counted into the
        // size, and the label follows after `spacing`.
        const QRectF boltRect(badge.left() + 5, badge.top() + (badge.height() - bolt) / 2, bolt, bolt);
        Icons::draw(painter, boltRect, QStringLiteral("bolt.fill"), Qt::black, 7);
        label.paint(painter, QRectF(boltRect.right() + spacing, badge.top(), labelSize.width(), badge.height()));
    };
    return content;
}

SlotContent basesColumn(const BasesMarker &bases, const QColor &accent)
{
    constexpr qreal s = 12;
    const QSizeF diamond = BasesDiamond::layoutSize(s);
    SlotContent content;
    // The width is always the column width whatever the diamond needs; the diamond is
    // right-aligned in the slot and centred vertically.
    content.size = {columnWidth, diamond.height()};
    content.paint = [=](QPainter &painter, const QRectF &rect) {
        const QRectF frame(rect.right() - diamond.width(), rect.top() + (rect.height() - diamond.height()) / 2,
                           diamond.width(), diamond.height());
        BasesDiamond::paint(painter, frame, bases.onFirst, bases.onSecond, bases.onThird, accent, s);
    };
    return content;
}

SlotContent outsColumn(const OutsAndCount &outs, const QColor &accent)
{
    constexpr qreal dot = 9, dotSpacing = 4, spacing = 5;
    // Two 9-point dots with a 4-point gap between them come to 22.
    const qreal dotsWidth = 2 * dot + dotSpacing;
    std::optional<CardText> count;
    if (outs.count)
        count = text(*outs.count, Fonts::rounded(17, Weight::bold), Qt::white, true);
    const QSizeF countSize = count ? count->naturalSize() : QSizeF();
    const qreal contentWidth = dotsWidth + (count ? spacing + countSize.width() : 0);

    SlotContent content;
    // For example, a count "3-2" measuring 25 wide gives 22 + 5 + 25 = 52, which is wider than the
    // 46 column, so the slot grows to 52.
    content.size = {std::max(columnWidth, contentWidth), std::max(dot, countSize.height())};
    // litDots clamps the outs to 0..2, so a value of 3 or more still lights only both dots.
    const int lit = outs.litDots();
    content.paint = [=](QPainter &painter, const QRectF &rect) {
        painter.setRenderHint(QPainter::Antialiasing);
        // The content is right-aligned: dots and count start contentWidth in from the slot's right
        // edge.
        const qreal left = rect.right() - contentWidth;
        for (int i = 0; i < 2; ++i) {
            const QRectF circle(left + i * (dot + dotSpacing), rect.top() + (rect.height() - dot) / 2, dot, dot);
            painter.setPen(Qt::NoPen);
            painter.setBrush(i < lit ? accent : DarkTheme::white(0.18));
            painter.drawEllipse(circle);
        }
        if (count)
            count->paint(painter, QRectF(left + dotsWidth + spacing, rect.top(), countSize.width(), rect.height()));
    };
    return content;
}

SlotContent shotsOnGoal(int shots)
{
    constexpr qreal trailing = 4;
    const QColor secondary = DarkTheme::secondary();
    QColor faint = secondary;
    // The label colour is the secondary colour at half its own alpha.
    faint.setAlphaF(faint.alphaF() * 0.5);
    const CardText number = text(QString::number(shots), Fonts::rounded(11, Weight::bold), secondary, true);
    const CardText label = text(QStringLiteral("SOG"), Fonts::font(7, Weight::black), faint);
    const QSizeF numberSize = number.naturalSize();
    const QSizeF labelSize = label.naturalSize();
    // The number sits above the label; both are centred across the wider of the two, and 4 points
    // trail on the right.
    const QSizeF inner(std::max(numberSize.width(), labelSize.width()), numberSize.height() + labelSize.height());

    SlotContent content;
    content.size = {inner.width() + trailing, inner.height()};
    content.paint = [=](QPainter &painter, const QRectF &rect) {
        const qreal top = rect.top() + (rect.height() - inner.height()) / 2;
        number.paint(painter, QRectF(rect.left(), top, inner.width(), numberSize.height()), Qt::AlignCenter);
        label.paint(painter, QRectF(rect.left(), top + numberSize.height(), inner.width(), labelSize.height()),
                    Qt::AlignCenter);
    };
    return content;
}

} // namespace orvanta::ScoreMarkerViews
