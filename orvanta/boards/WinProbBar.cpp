/*
 * Draws a win probability readout in one of two layouts chosen at construction. The compact layout
 * puts both sides' percentages and a centred label on one line over a thin bar. The prominent
 * layout puts large percentage blocks at either edge, a two-line centred label and a thicker bar.
 * The shares are computed once from the home percentage. The favoured side is drawn in the accent
 * and the other dimmed, in the text and in the bar alike. The height is fixed from font metrics,
 * and the content is centred vertically in whatever height the widget gets.
 */
#include "WinProbBar.h"

#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {

using Fonts::Weight;

constexpr qreal compactBarHeight = 6;
constexpr qreal prominentBarHeight = 12;
constexpr qreal labelTopPadding = 12;

QFont compactRowFont() { return Fonts::rounded(10, Weight::bold); }
QFont compactLabelFont() { return Fonts::font(8, Weight::black, 0.6); }
QFont percentFont() { return Fonts::rounded(46, Weight::black); }
QFont abbrFont() { return Fonts::rounded(13, Weight::bold); }
QFont prominentLabelFont() { return Fonts::rounded(11, Weight::black, 1); }

qreal lineHeight(const QFont &font) { return QFontMetricsF(font).height(); }

// The row is the taller of the percentage stacked over the abbreviation and the label block, which
// is 12 points of padding plus two line spacings.
qreal prominentRowHeight()
{
    const qreal block = lineHeight(percentFont()) + lineHeight(abbrFont());
    const qreal label = labelTopPadding + 2 * QFontMetricsF(prominentLabelFont()).lineSpacing();
    return std::max(block, label);
}

CardText text(const QString &content, const QFont &font, const QColor &color, bool tabular = false)
{
    CardText t;
    t.text = content;
    t.font = font;
    t.fill = GradientSpec::flat(color);
    t.tabular = tabular;
    return t;
}

} // namespace

WinProbBar::WinProbBar(double homePct, QString awayAbbr, QString homeAbbr, QColor accent, bool prominent,
                       QWidget *parent)
    : QWidget(parent), m_shares(WinProbShares::fromHomePct(homePct)), m_awayAbbr(std::move(awayAbbr)),
      m_homeAbbr(std::move(homeAbbr)), m_accent(accent), m_prominent(prominent)
{
    // The bar takes any width, while its height stays at the value computed from the fonts.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Compact layout with a 14-point row line: 14 + 4 gap + 6 bar = 20. Prominent layout: the row, a
// 12-point gap, then the 12-point bar.
qreal WinProbBar::contentHeight() const
{
    if (m_prominent)
        return prominentRowHeight() + 12 + prominentBarHeight;
    return lineHeight(compactRowFont()) + 4 + compactBarHeight;
}

int WinProbBar::heightForWidth(int) const
{
    // The height does not depend on the width. Rounding up keeps a fractional content height from
    // being clipped.
    return int(std::ceil(contentHeight()));
}

QSize WinProbBar::sizeHint() const
{
    return {m_prominent ? 320 : 240, heightForWidth(0)};
}

QSize WinProbBar::minimumSizeHint() const
{
    return {0, heightForWidth(0)};
}

void WinProbBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (m_prominent)
        paintProminent(painter);
    else
        paintCompact(painter);
}

void WinProbBar::paintCompact(QPainter &painter) const
{
    // Any extra height is split evenly above and below the content.
    const qreal top = (height() - contentHeight()) / 2;
    const qreal rowHeight = lineHeight(compactRowFont());
    const QRectF row(0, top, width(), rowHeight);
    const QColor secondary = DarkTheme::secondary();
    const QString away = m_awayAbbr + u' ' + winProbabilityText(m_shares.away);
    const QString home = winProbabilityText(m_shares.home) + u' ' + m_homeAbbr;
    // The away text is drawn left, the home text right, and the label centred, all within the same
    // row rectangle.
    text(away, compactRowFont(), m_shares.homeFavoured ? secondary : m_accent).paint(painter, row, Qt::AlignLeft | Qt::AlignVCenter);
    text(home, compactRowFont(), m_shares.homeFavoured ? m_accent : secondary).paint(painter, row, Qt::AlignRight | Qt::AlignVCenter);
    QColor label = secondary;
    label.setAlphaF(label.alphaF() * 0.45);
    text(QStringLiteral("WIN PROBABILITY"), compactLabelFont(), label).paint(painter, row, Qt::AlignHCenter | Qt::AlignVCenter);
    paintBar(painter, QRectF(0, row.bottom() + 4, width(), compactBarHeight));
}

void WinProbBar::paintProminent(QPainter &painter) const
{
    const qreal top = (height() - contentHeight()) / 2;
    const qreal rowHeight = prominentRowHeight();
    const QColor secondary = DarkTheme::secondary();
    const qreal percentHeight = lineHeight(percentFont());

    // Each block is as wide as the wider of its number and abbreviation, so both centre on one
    // column. The left block sits at x = 0 and the right one ends at the widget's right edge.
    const auto block = [&](const QString &percent, const QString &abbr, bool favoured, Qt::Alignment side) {
        const CardText number = text(percent, percentFont(), favoured ? m_accent : DarkTheme::white(0.55), true);
        const CardText name = text(abbr, abbrFont(), secondary);
        const qreal blockWidth = std::max(number.naturalSize().width(), name.naturalSize().width());
        const qreal x = (side & Qt::AlignLeft) ? 0 : width() - blockWidth;
        number.paint(painter, QRectF(x, top, blockWidth, percentHeight), Qt::AlignHCenter | Qt::AlignVCenter);
        name.paint(painter, QRectF(x, top + percentHeight, blockWidth, lineHeight(abbrFont())),
                   Qt::AlignHCenter | Qt::AlignVCenter);
    };
    block(winProbabilityText(m_shares.away), m_awayAbbr, !m_shares.homeFavoured, Qt::AlignLeft);
    block(winProbabilityText(m_shares.home), m_homeAbbr, m_shares.homeFavoured, Qt::AlignRight);

    QColor label = secondary;
    label.setAlphaF(label.alphaF() * 0.5);
    const qreal spacing = QFontMetricsF(prominentLabelFont()).lineSpacing();
    const qreal labelTop = top + labelTopPadding;
    text(QStringLiteral("WIN"), prominentLabelFont(), label)
        .paint(painter, QRectF(0, labelTop, width(), spacing), Qt::AlignHCenter | Qt::AlignVCenter);
    text(QStringLiteral("PROBABILITY"), prominentLabelFont(), label)
        .paint(painter, QRectF(0, labelTop + spacing, width(), spacing), Qt::AlignHCenter | Qt::AlignVCenter);

    // The bar starts 12 points below the row, matching the gap counted in `contentHeight`.
    paintBar(painter, QRectF(0, top + rowHeight + 12, width(), prominentBarHeight));
}

void WinProbBar::paintBar(QPainter &painter, const QRectF &rect) const
{
    const qreal w = rect.width();
    const QColor dim = DarkTheme::white(0.16);
    const qreal awayWidth = m_shares.awayWidth(w);
    const qreal homeWidth = m_shares.homeWidth(w);
    // Two capsules 2 points apart, laid out from the centre like a row.
    const qreal total = awayWidth + homeWidth + 2;
    // The pair is centred: with w = 200 and widths of 120 and 78, the total is 200 and the pair
    // starts at the rect's left edge.
    const qreal left = rect.left() + (w - total) / 2;
    // A side with zero width draws no capsule at all.
    if (awayWidth > 0)
        Shapes::fillCapsule(painter, QRectF(left, rect.top(), awayWidth, rect.height()),
                            m_shares.homeFavoured ? dim : m_accent);
    if (homeWidth > 0)
        Shapes::fillCapsule(painter, QRectF(left + awayWidth + 2, rect.top(), homeWidth, rect.height()),
                            m_shares.homeFavoured ? m_accent : dim);
}

} // namespace orvanta
