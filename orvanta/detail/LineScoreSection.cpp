/*
 * Builds and paints the inning-by-inning line score of a live game. lineScoreRow turns one side of
 * a Game into display texts, padding or cutting the innings to a shared column count. setState
 * builds both rows from the live game, keeps them only when the column count or any text changed,
 * and then repaints. sizeHint and paintEvent use the same constants and row-height measure, so the
 * fixed height matches what is drawn: a header of inning numbers and R, H, E, then the away row
 * and the home row, each in a rounded frame.
 */
#include "LineScoreSection.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "Shapes.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {

// Horizontal margin on each side; kAbove is the gap above the header, kLabel the abbreviation
// column's width, kTotal the width of each of the R, H and E columns, and kRowPadding the vertical
// padding inside a row frame.
constexpr qreal kSide = 16;
constexpr qreal kAbove = 26;
constexpr qreal kSpacing = 4;
constexpr qreal kLabel = 54;
constexpr qreal kTotal = 34;
constexpr qreal kRowPadding = 5;

QString countText(const std::optional<qint64> &count)
{
    // A count the feed lacks shows as an en dash rather than a zero.
    return count ? QString::number(*count) : QStringLiteral("\u2013");
}

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

QFont headerFont()
{
    return Fonts::rounded(13, Fonts::Weight::black);
}

qreal teamRowHeight()
{
    // The row must fit the tallest of the three fonts it draws with (abbreviation 17 black,
    // innings, hits and errors 18 semibold, runs 18 black), plus padding above and below, so no
    // text clips.
    const qreal content = std::max({lineHeight(Fonts::rounded(17, Fonts::Weight::black)),
                                    lineHeight(Fonts::rounded(18, Fonts::Weight::semibold)),
                                    lineHeight(Fonts::rounded(18, Fonts::Weight::black))});
    return content + 2 * kRowPadding;
}

bool equalRows(const LineScoreRow &a, const LineScoreRow &b)
{
    // Compares every field paintEvent reads, so setState can skip a repaint when nothing visible
    // changed.
    return a.abbr == b.abbr && a.innings == b.innings && a.runs == b.runs && a.hits == b.hits && a.errors == b.errors;
}

} // namespace

LineScoreRow lineScoreRow(const Game &game, bool away, int columns)
{
    const QList<QString> &line = away ? game.awayLine : game.homeLine;
    LineScoreRow row;
    row.abbr = away ? game.awayAbbr : game.homeAbbr;
    // Gives exactly `columns` entries: with 9 columns and a home line of 8 innings, the ninth home
    // cell is an empty string.
    for (int i = 0; i < columns; ++i)
        row.innings << (i < line.size() ? line[i] : QString());
    row.runs = away ? game.awayScore : game.homeScore;
    row.hits = countText(away ? game.awayHits : game.homeHits);
    row.errors = countText(away ? game.awayErrors : game.homeErrors);
    return row;
}

LineScoreSection::LineScoreSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LineScoreSection::setState(const DetailState &state)
{
    // Without a live game the rows already shown are kept.
    if (!state.live)
        return;
    const int columns = lineScoreColumns(*state.live);
    LineScoreRow away = lineScoreRow(*state.live, true, columns);
    LineScoreRow home = lineScoreRow(*state.live, false, columns);
    if (columns == m_columns && equalRows(away, m_away) && equalRows(home, m_home))
        return;
    m_columns = columns;
    m_away = std::move(away);
    m_home = std::move(home);
    update();
}

QSize LineScoreSection::sizeHint() const
{
    // Header line plus two team rows, each with its spacing, below the top gap; the vertical
    // policy is Fixed, so this is the section's height.
    const qreal h = kAbove + lineHeight(headerFont()) + 2 * (kSpacing + teamRowHeight());
    return QSize(600, int(std::ceil(h)));
}

void LineScoreSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    const qreal left = kSide;
    const qreal right = width() - kSide;
    // The width left after the label and the three totals is split evenly among innings and
    // clamped at 0: at width 600, 568 − 54 − 102 = 412, and 412 / 9 ≈ 45.8 per inning.
    const qreal inningWidth = std::max<qreal>(0, (right - left - kLabel - 3 * kTotal) / m_columns);
    const auto inningRect = [&](int i, qreal top, qreal height) {
        return QRectF(left + kLabel + i * inningWidth, top, inningWidth, height);
    };
    const auto totalRect = [&](int i, qreal top, qreal height) {
        // Index 0, 1, 2 gives R, H, E from left to right against the right edge: R starts at right
        // − 102 and E at right − 34.
        return QRectF(right - (3 - i) * kTotal, top, kTotal, height);
    };

    qreal y = kAbove;
    const QFont header = headerFont();
    const qreal headerHeight = lineHeight(header);
    p.setFont(header);
    QColor secondary = DarkTheme::secondary();
    secondary.setAlphaF(secondary.alphaF() * 0.6);
    p.setPen(secondary);
    for (int i = 0; i < m_columns; ++i)
        p.drawText(inningRect(i, y, headerHeight), Qt::AlignCenter, QString::number(i + 1));
    const QString totals[] = {QStringLiteral("R"), QStringLiteral("H"), QStringLiteral("E")};
    for (int i = 0; i < 3; ++i)
        p.drawText(totalRect(i, y, headerHeight), Qt::AlignCenter, totals[i]);
    y += headerHeight;

    const qreal rowHeight = teamRowHeight();
    // Away is drawn first, then home, and each row is preceded by kSpacing, matching the 2 ×
    // (kSpacing + rowHeight) in sizeHint.
    for (const LineScoreRow *row : {&m_away, &m_home}) {
        y += kSpacing;
        const QRectF frame(left, y, right - left, rowHeight);
        Shapes::fillRoundedRect(p, frame, 6, DarkTheme::white(0.03));
        const qreal top = y + kRowPadding;
        const qreal h = rowHeight - 2 * kRowPadding;
        p.setFont(Fonts::rounded(17, Fonts::Weight::black));
        p.setPen(Qt::white);
        p.drawText(QRectF(left, top, kLabel, h), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetricsF(p.font()).elidedText(row->abbr, Qt::ElideRight, kLabel));
        p.setFont(Fonts::rounded(18, Fonts::Weight::semibold));
        p.setPen(DarkTheme::white(0.85));
        for (int i = 0; i < m_columns; ++i)
            Fonts::drawTabular(p, inningRect(i, top, h), Qt::AlignCenter, row->innings.value(i));
        p.setFont(Fonts::rounded(18, Fonts::Weight::black));
        // Runs are drawn in the accent colour; hits are slightly dimmer and errors dimmest.
        p.setPen(accent());
        Fonts::drawTabular(p, totalRect(0, top, h), Qt::AlignCenter, row->runs);
        p.setFont(Fonts::rounded(18, Fonts::Weight::semibold));
        p.setPen(DarkTheme::white(0.85));
        Fonts::drawTabular(p, totalRect(1, top, h), Qt::AlignCenter, row->hits);
        p.setPen(DarkTheme::white(0.55));
        Fonts::drawTabular(p, totalRect(2, top, h), Qt::AlignCenter, row->errors);
        y += rowHeight;
    }
}

} // namespace orvanta
