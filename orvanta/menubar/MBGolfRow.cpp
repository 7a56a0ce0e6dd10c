/*
 * Paints one golf leaderboard row as four cells (position, name, score to par and holes played),
 * laid out by MBGolfColumns::in inside the row's padded rect. The row holds a player and an
 * accent. setPlayer and setAccent only store the value and schedule a repaint. paintEvent
 * recomputes the cell boxes from the current width on every paint. The height is fixed by the
 * tallest of the four fonts plus vertical padding, the width expands, and only the last cell may
 * shrink its font before eliding.
 */
#include "MBGolfRow.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "GolfStyle.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

using Fonts::Weight;

// Vertical padding above and below the text line: sizeHint adds it twice and paintEvent insets the
// content box by it on each side.
constexpr qreal padY = 7;

QFont positionFont() { return Fonts::font(11, Weight::bold); }
QFont nameFont() { return Fonts::font(12, Weight::semibold); }
QFont scoreFont() { return Fonts::rounded(13, Weight::black); }
QFont thruFont() { return Fonts::font(11, Weight::semibold); }

// The text line is as tall as the tallest of the four fonts, so no cell clips whichever font
// happens to be largest.
qreal lineHeight()
{
    return std::max({QFontMetricsF(positionFont()).height(), QFontMetricsF(nameFont()).height(),
                     QFontMetricsF(scoreFont()).height(), QFontMetricsF(thruFont()).height()});
}

// Draws text vertically centred in rect. With minimumScale below 1, an overlong text first shrinks
// its pixel size toward rect.width()/natural, but never below minimumScale of the original size
// and never below 1 px. Whatever still overflows is then elided. Example: 60 px of text in a 36 px
// cell with scale 0.7 gives max(0.7, 0.6) = 0.7 of the size, plus an ellipsis if it still does not
// fit.
void drawText(QPainter &painter, const QRectF &rect, Qt::Alignment alignment, const QString &text, const QFont &font,
              const QColor &color, qreal minimumScale = 1.0)
{
    QFont fitted = font;
    const qreal natural = QFontMetricsF(font).horizontalAdvance(text);
    if (natural > rect.width() && minimumScale < 1.0)
        fitted.setPixelSize(std::max(1, int(font.pixelSize() * std::max(minimumScale, rect.width() / natural))));
    painter.setFont(fitted);
    painter.setPen(color);
    painter.drawText(rect, alignment | Qt::AlignVCenter,
                     QFontMetricsF(fitted).elidedText(text, Qt::ElideRight, rect.width()));
}

} // namespace

// Position sits at the left at a fixed width, thru sits flush right, score sits just left of thru,
// and the name takes what remains. Example: content 0..300 gives position 0–28, thru 264–300,
// score 210–256 and name 36–202. A content box that is too narrow clamps the name width to 0
// instead of giving a negative width.
MBGolfColumns MBGolfColumns::in(const QRectF &content)
{
    MBGolfColumns columns;
    const qreal top = content.top();
    const qreal height = content.height();
    columns.positionRect = QRectF(content.left(), top, position, height);
    columns.thruRect = QRectF(content.right() - thru, top, thru, height);
    columns.scoreRect = QRectF(columns.thruRect.left() - spacing - score, top, score, height);
    const qreal nameLeft = columns.positionRect.right() + spacing;
    columns.nameRect = QRectF(nameLeft, top, std::max<qreal>(0, columns.scoreRect.left() - spacing - nameLeft), height);
    return columns;
}

MBGolfRow::MBGolfRow(const GolfPlayer &player, const QColor &accent, QWidget *parent)
    : QWidget(parent)
    , m_player(player)
    , m_accent(accent)
{
    // The width expands but the height is fixed, so the row is always as tall as sizeHint says.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void MBGolfRow::setPlayer(const GolfPlayer &player)
{
    m_player = player;
    update();
}

void MBGolfRow::setAccent(const QColor &accent)
{
    m_accent = accent;
    update();
}

QColor MBGolfRow::scoreColor() const
{
    return golfScoreColor(m_player.score, m_accent);
}

QSize MBGolfRow::sizeHint() const
{
    // 320 is only a preferred width. The height is the line height plus padY on both sides,
    // rounded up to whole pixels.
    return {320, int(std::ceil(lineHeight() + 2 * padY))};
}

QSize MBGolfRow::minimumSizeHint() const
{
    // A minimum width of 0 lets the layout squeeze the row; the name cell then narrows and elides.
    return {0, sizeHint().height()};
}

void MBGolfRow::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // The cells come from the same MBGolfColumns::in the golf header uses, so rows and header line
    // up at any width.
    const auto columns =
        MBGolfColumns::in(QRectF(rect()).adjusted(MBGolfColumns::padX, padY, -MBGolfColumns::padX, -padY));
    drawText(painter, columns.positionRect, Qt::AlignLeft, m_player.position, positionFont(), DarkTheme::secondary());
    drawText(painter, columns.nameRect, Qt::AlignLeft, m_player.name, nameFont(), Qt::white);
    painter.setFont(scoreFont());
    painter.setPen(scoreColor());
    // Unlike the other cells, the score skips drawText's shrink-and-elide path and is drawn
    // right-aligned in the colour from scoreColor.
    Fonts::drawTabular(painter, columns.scoreRect, Qt::AlignRight | Qt::AlignVCenter, m_player.score);
    // A tee time ("12:30 PM") shrinks rather than losing its end.
    drawText(painter, columns.thruRect, Qt::AlignRight, m_player.thru, thruFont(), DarkTheme::secondary(), 0.7);
}

} // namespace orvanta
