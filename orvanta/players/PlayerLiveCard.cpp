/*
 * Paints the card for a game in progress: a red dot and a "LIVE" mark, the game status in the
 * accent colour, the score line pinned to the right, then each stat group as a title over a grid
 * of six cells per row. The constructor copies the status, the score line and the groups from the
 * page. It dereferences page.live and its groups without checking, so callers must pass a page
 * where both are present. The fixed height is computed from the same constants and the same
 * groupHeight that paintEvent uses, so the two must change together. A change of accent triggers a
 * repaint, because the status is drawn in the accent colour.
 */
#include "PlayerLiveCard.h"

#include "AccentSettings.h"
#include "DarkTheme.h"
#include "Fonts.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

constexpr qreal kHeadline = 30;
constexpr qreal kTitle = 18;
constexpr qreal kValue = 38;
constexpr qreal kLabel = 18;
// A cell stacks the value, a 1-unit gap and the label: 38 + 1 + 18 = 57.
constexpr qreal kCell = kValue + 1 + kLabel;

QColor accentColor()
{
    // The accent is read at paint time, so a repaint after accentChanged picks up the new colour.
    return AccentSettings::instance().accent().color();
}

qreal advance(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

} // namespace

PlayerLiveCard::PlayerLiveCard(const PlayerPage &page, QWidget *parent)
    : QWidget(parent)
    , m_detail(page.live->detail.value_or(QString()))
    , m_score(playerpage::liveScoreLine(page))
{
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
    // One Group per stat group, in the page's order, each with its cells already built.
    for (const PlayerStatGroup &group : *page.live->groups)
        m_groups.append({group.title, playerpage::liveStatPairs(group)});
    // 16 of outer margin above the card, 14 of inner top padding, the headline row, and 14 of
    // inner bottom padding.
    qreal height = 16 + 14 + kHeadline + 14;
    // Each group is preceded by a 12-unit gap, matching the y += 12 in paintEvent.
    for (const Group &group : std::as_const(m_groups))
        height += 12 + groupHeight(group);
    setFixedHeight(int(std::ceil(height)));
}

qreal PlayerLiveCard::groupHeight(const Group &group)
{
    // Rounds up to whole rows of six: 7 pairs give (7 + 5) / 6 = 2 rows, and 0 pairs give 0 rows.
    const qsizetype rows = (group.pairs.size() + 5) / 6;
    // Rows are 10 apart: with 2 rows, 18 + 3 + 2 × 57 + 10 = 145. With no rows, only the title and
    // its 3-unit gap remain.
    return kTitle + 3 + rows * kCell + std::max<qsizetype>(0, rows - 1) * 10;
}

void PlayerLiveCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor liveRed = DarkTheme::srgb(1.0, 0.23, 0.19);
    // The card is inset 20 on each side and 16 from the top, and runs to the bottom edge.
    const QRectF card(20, 16, width() - 40, height() - 16);
    QPainterPath shape;
    // A half-unit inset keeps the 1-wide outline inside the widget's bounds.
    shape.addRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(shape, DarkTheme::white(0.05));
    QColor ring = liveRed;
    ring.setAlphaF(0.35);
    painter.setPen(QPen(ring, 1));
    painter.drawPath(shape);

    const QRectF inner = card.adjusted(16, 14, -16, -14);
    qreal x = inner.left();
    // The vertical centre of the headline row; the dot is centred on it.
    const qreal mid = inner.top() + kHeadline / 2;
    painter.setPen(Qt::NoPen);
    painter.setBrush(liveRed);
    painter.drawEllipse(QPointF(x + 3.5, mid), 3.5, 3.5);
    // Moves past the dot's 7 width and an 8-unit gap.
    x += 7 + 8;
    const QFont liveFont = Fonts::rounded(15, Fonts::Weight::black, 1.4);
    painter.setFont(liveFont);
    painter.setPen(DarkTheme::white(0.95));
    const QString live = QStringLiteral("LIVE");
    painter.drawText(QRectF(x, inner.top(), advance(liveFont, live) + 2, kHeadline), Qt::AlignLeft | Qt::AlignVCenter,
                     live);
    // x is now where the status text may begin.
    x += advance(liveFont, live) + 8;

    // The score line keeps its size; the status takes what is left.
    qreal right = inner.right();
    if (m_score) {
        const QFont abbrFont = Fonts::rounded(15, Fonts::Weight::black, 0.6);
        const QFont scoreFont = Fonts::rounded(24, Fonts::Weight::heavy);
        const QFont dashFont = Fonts::rounded(17, Fonts::Weight::black);
        struct Piece
        {
            QString text;
            QFont font;
            QColor color;
            qreal gap;
            bool tabular;
        };
        // The pieces run left to right, and gap is the space after each one. The final opponent
        // score has no gap, so it ends exactly at the inner right edge.
        const QList<Piece> pieces{
            {m_score->playerAbbr, abbrFont, DarkTheme::white(0.75), 5, false},
            {m_score->playerScore, scoreFont, Qt::white, 8, true},
            {QStringLiteral("\u2013"), dashFont, DarkTheme::white(0.25), 8, false},
            {m_score->opponentAbbr, abbrFont, DarkTheme::white(0.4), 5, false},
            {m_score->opponentScore, scoreFont, DarkTheme::white(0.55), 0, true},
        };
        // The total width is measured the same way each piece is drawn, so the whole line can be
        // right-aligned before any piece is placed.
        qreal total = 0;
        for (const Piece &piece : pieces)
            total += (piece.tabular ? Fonts::tabularWidth(piece.font, piece.text) : advance(piece.font, piece.text))
                + piece.gap;
        qreal px = inner.right() - total;
        // The status must end 10 units before the score line begins.
        right = px - 10;
        for (const Piece &piece : pieces) {
            painter.setFont(piece.font);
            painter.setPen(piece.color);
            const qreal w = piece.tabular ? Fonts::tabularWidth(piece.font, piece.text) : advance(piece.font, piece.text);
            const QRectF box(px, inner.top(), w + 1, kHeadline);
            if (piece.tabular)
                Fonts::drawTabular(painter, box, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            else
                painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter, piece.text);
            px += w + piece.gap;
        }
    }
    // The status is skipped when the score line leaves it no room.
    if (!m_detail.isEmpty() && right > x) {
        const QFont detailFont = Fonts::rounded(15, Fonts::Weight::heavy);
        painter.setFont(detailFont);
        painter.setPen(accentColor());
        Fonts::drawTabular(painter, QRectF(x, inner.top(), right - x, kHeadline), Qt::AlignLeft | Qt::AlignVCenter,
                           QFontMetricsF(detailFont).elidedText(m_detail, Qt::ElideRight, right - x));
    }

    qreal y = inner.top() + kHeadline;
    // Six equal columns across the inner width.
    const qreal cellWidth = inner.width() / 6;
    const QFont titleFont = Fonts::rounded(14, Fonts::Weight::black, 1.5);
    const QFont labelFont = Fonts::rounded(14, Fonts::Weight::black, 0.6);
    for (const Group &group : std::as_const(m_groups)) {
        y += 12;
        painter.setFont(titleFont);
        painter.setPen(DarkTheme::white(0.45));
        painter.drawText(QRectF(inner.left(), y, inner.width(), kTitle), Qt::AlignLeft | Qt::AlignVCenter, group.title);
        y += kTitle + 3;
        for (qsizetype i = 0; i < group.pairs.size(); ++i) {
            // Cell i sits in column i % 6 and row i / 6: i = 7 gives column 1, row 1, which is
            // kCell + 10 = 67 below the first row.
            const qreal cx = inner.left() + (i % 6) * cellWidth;
            const qreal cy = y + (i / 6) * (kCell + 10);
            const playerpage::StatPair &pair = group.pairs.at(i);
            // 8 units of each cell are left as a gap before the next column.
            const qreal room = cellWidth - 8;
            QFont valueFont = Fonts::rounded(32, Fonts::Weight::heavy);
            const qreal natural = Fonts::tabularWidth(valueFont, pair.value);
            // The value font shrinks in proportion to fit the room, but never below half size:
            // natural 120 with room 60 gives 32 × 0.5 = 16.
            if (natural > room)
                valueFont = Fonts::rounded(32 * std::max(0.5, room / natural), Fonts::Weight::heavy);
            painter.setFont(valueFont);
            painter.setPen(Qt::white);
            Fonts::drawTabular(painter, QRectF(cx, cy, room, kValue), Qt::AlignLeft | Qt::AlignVCenter, pair.value);
            QFont small = labelFont;
            const qreal labelNatural = advance(small, pair.label);
            // The label shrinks to at most 70% of its size and is then elided if it still does not
            // fit.
            if (labelNatural > room)
                small = Fonts::rounded(14 * std::max(0.7, room / labelNatural), Fonts::Weight::black, 0.6);
            painter.setFont(small);
            painter.setPen(DarkTheme::white(0.45));
            painter.drawText(QRectF(cx, cy + kValue + 1, room, kLabel), Qt::AlignLeft | Qt::AlignVCenter,
                             QFontMetricsF(small).elidedText(pair.label, Qt::ElideRight, room));
        }
        // The title and its 3-unit gap were already added above, so only the grid part of
        // groupHeight is added here.
        y += groupHeight(group) - kTitle - 3;
    }
}

} // namespace orvanta
