/*
 * Two fixed-height widgets that paint batting tables with QPainter: BoxScoreSection for the
 * current game and LastGameSection for a team's previous game. setState copies the selected side's
 * lineup out of DetailState, works out the at-bat flags and the column mode, then asks for
 * relayout and repaint. The child TeamSwitch reports a side change to the controller, which later
 * calls setState again. contentHeight, resizeEvent and paintEvent walk the same vertical stack
 * (title, gap, switch, gap, tables), so the height helpers and the draw functions must add
 * identical spacings or the drawing overflows or leaves a gap.
 */
#include "BoxScoreSection.h"

#include "DarkTheme.h"
#include "Fonts.h"
#include "TeamSwitch.h"

#include <QPainter>

#include <cmath>

namespace orvanta {

namespace {

// kSide is the left and right margin, kOrderWidth the batting-order number column, kPitchColumn
// each pitching stat's width, and kShrink the smallest scale a name may shrink to.
constexpr int kSide = 16;
constexpr int kOrderWidth = 24;
constexpr int kPitchColumn = 50;
constexpr qreal kShrink = 0.7;

// The secondary style at `share` of its own opacity.
QColor secondaryAt(qreal share)
{
    QColor c = DarkTheme::secondary();
    c.setAlphaF(float(c.alphaF() * share));
    return c;
}

QFont headerFont() { return Fonts::rounded(13, Fonts::Weight::black); }
QFont valueFont() { return Fonts::rounded(21, Fonts::Weight::semibold); }

qreal lineHeight(const QFont &font) { return std::ceil(QFontMetricsF(font).height()); }
// A row is tall enough for the black-weight name of the batter at the plate as well as for the
// values, so rows keep their height when the highlighted batter changes.
qreal rowContent() { return std::max(lineHeight(Fonts::font(21, Fonts::Weight::black)), lineHeight(valueFont())); }
// This leaves 3 px above and below the content; drawBatting and drawPitching start each row's
// content at y + 3.
qreal rowHeight() { return rowContent() + 6; }
qreal headerHeight() { return lineHeight(headerFont()); }

qreal rowsHeight(qsizetype rows)
{
    // Rows are separated by 4 px gaps, with none after the last. For example, 3 rows of 30 px give
    // 90 + 8 = 98.
    return rows > 0 ? rows * rowHeight() + (rows - 1) * 4 : 0;
}

qreal battingHeight(qsizetype rows, BatterColumns columns)
{
    // There is a header only when there are statistics columns: its line plus 3 px, then another 4
    // px before the first row if any rows exist.
    const qreal header = columns == BatterColumns::none ? 0 : headerHeight() + 3;
    return header + (header > 0 && rows > 0 ? 4 : 0) + rowsHeight(rows);
}

qreal pitchingHeight(qsizetype rows)
{
    // The leading 8 px matches drawPitching starting its header at top + 8.
    return 8 + headerHeight() + 3 + (rows > 0 ? 4 : 0) + rowsHeight(rows);
}

// A one-line name that shrinks to 70 % of its size before it is cut short.
void drawFittedName(QPainter &p, const QRectF &cell, const QString &name, Fonts::Weight weight)
{
    QFont font = Fonts::font(21, weight);
    const qreal full = QFontMetricsF(font).horizontalAdvance(name);
    // The scale is max(0.7, cell / full). A 200 px name in a 150 px cell gets 0.75, so size 15.75.
    // A 300 px name would get 0.5, which is clamped to 0.7, and elision cuts what still overflows.
    // The full > 0 test keeps the division off zero.
    if (full > cell.width() && full > 0)
        font = Fonts::font(21 * std::max(kShrink, cell.width() / full), weight);
    p.setFont(font);
    p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetricsF(font).elidedText(name, Qt::ElideRight, cell.width()));
}

void drawValues(QPainter &p, qreal right, qreal top, int width, const QStringList &values)
{
    p.setFont(valueFont());
    p.setPen(DarkTheme::white(0.85));
    // Values are right-aligned as a block: the first column starts width × count left of the right
    // edge, for example 6 × 48 = 288 px for box-score columns.
    qreal x = right - width * values.size();
    for (const QString &value : values) {
        Fonts::drawTabular(p, QRectF(x, top, width, rowContent()), Qt::AlignCenter, value);
        x += width;
    }
}

void drawHeader(QPainter &p, qreal left, qreal right, qreal top, const QString &title, const QStringList &labels,
                int width)
{
    p.setFont(headerFont());
    p.setPen(secondaryAt(0.6));
    const qreal h = headerHeight();
    const qreal columns = qreal(width) * labels.size();
    // The title gets whatever width the label columns leave free.
    p.drawText(QRectF(left, top, right - left - columns, h), Qt::AlignVCenter | Qt::AlignLeft, title);
    qreal x = right - columns;
    for (const QString &label : labels) {
        p.drawText(QRectF(x, top, width, h), Qt::AlignCenter, label);
        x += width;
    }
}

// The batting table from `top` between `left` and `right`; returns its bottom.
qreal drawBatting(QPainter &p, qreal left, qreal right, qreal top, const QList<LineupBatter> &batters,
                  const QList<bool> &atBat, BatterColumns columns, const QColor &accent)
{
    const int width = batterColumnWidth(columns);
    const QStringList labels = batterColumnLabels(columns);
    qreal y = top;
    if (columns != BatterColumns::none) {
        drawHeader(p, left, right, y, QStringLiteral("BATTER"), labels, width);
        y += headerHeight() + 3 + 4;
    }
    const qreal content = rowContent();
    for (qsizetype i = 0; i < batters.size(); ++i) {
        const LineupBatter &b = batters.at(i);
        // QList::value returns false past the end, so a flags list shorter than the batters list
        // simply leaves those rows unhighlighted.
        const bool hot = atBat.value(i);
        const qreal rowTop = y + 3;
        p.setFont(Fonts::rounded(15, Fonts::Weight::black));
        p.setPen(secondaryAt(0.5));
        p.drawText(QRectF(left, rowTop, kOrderWidth, content), Qt::AlignVCenter | Qt::AlignLeft,
                   QString::number(b.order));

        const qreal nameLeft = left + kOrderWidth;
        // The name area ends where the stat columns begin. With no columns, the width is 0, so
        // names run to the right edge.
        const qreal nameRight = right - qreal(width) * labels.size();
        qreal posWidth = 0;
        const QFont posFont = Fonts::rounded(13, Fonts::Weight::bold);
        if (!b.pos.isEmpty())
            posWidth = std::min(QFontMetricsF(posFont).horizontalAdvance(b.pos) + 6, (nameRight - nameLeft) / 2);
        const QRectF nameCell(nameLeft, rowTop, std::max(0.0, nameRight - nameLeft - posWidth), content);
        p.setPen(hot ? accent : QColor(Qt::white));
        drawFittedName(p, nameCell, b.name, hot ? Fonts::Weight::black : Fonts::Weight::semibold);
        if (posWidth > 0) {
            // p.font() is now the possibly shrunk font that drawFittedName set, so the tag sits
            // just after the name as drawn. The width is capped at the cell because an elided name
            // fills it.
            const qreal nameWidth = std::min(nameCell.width(), QFontMetricsF(p.font()).horizontalAdvance(b.name));
            p.setFont(posFont);
            p.setPen(secondaryAt(0.55));
            p.drawText(QRectF(nameLeft + nameWidth + 6, rowTop, posWidth - 6, content),
                       Qt::AlignVCenter | Qt::AlignLeft, b.pos);
        }
        drawValues(p, right, rowTop, width, batterValues(b, columns));
        // Each row advances rowHeight + 4, the same spacing rowsHeight counts.
        y += rowHeight() + 4;
    }
    return y;
}

void drawPitching(QPainter &p, qreal left, qreal right, qreal top, const QList<LineupPitcher> &pitchers)
{
    const QStringList labels = pitcherColumnLabels();
    // The 8 px offset here must stay equal to the 8 in pitchingHeight.
    qreal y = top + 8;
    drawHeader(p, left, right, y, QStringLiteral("PITCHING"), labels, kPitchColumn);
    y += headerHeight() + 3 + 4;
    for (const LineupPitcher &pitcher : pitchers) {
        const qreal rowTop = y + 3;
        p.setPen(Qt::white);
        // The name gets the width left of the five 50 px stat columns.
        drawFittedName(p, QRectF(left, rowTop, right - left - kPitchColumn * labels.size(), rowContent()),
                       pitcher.name, Fonts::Weight::semibold);
        drawValues(p, right, rowTop, kPitchColumn, pitcherValues(pitcher));
        y += rowHeight() + 4;
    }
}

QList<bool> atBatFlags(const DetailState &state, const QList<LineupBatter> &batters)
{
    QList<bool> flags;
    flags.reserve(batters.size());
    for (const LineupBatter &b : batters)
        flags.append(isAtBat(state, b.name));
    return flags;
}

QFont titleFont() { return Fonts::rounded(19, Fonts::Weight::black, 1.4); }
QFont lastGameFont() { return Fonts::rounded(10, Fonts::Weight::black, 1.4); }
QFont summaryFont() { return Fonts::rounded(11, Fonts::Weight::black, 0.8); }
QFont noCardFont() { return Fonts::rounded(12, Fonts::Weight::semibold); }

bool sameBatters(const QList<LineupBatter> &a, const QList<LineupBatter> &b)
{
    // The four-iterator std::equal returns false when the lengths differ; otherwise it compares
    // the batters field by field, in order.
    return std::equal(a.cbegin(), a.cend(), b.cbegin(), b.cend(), [](const LineupBatter &x, const LineupBatter &y) {
        return x.order == y.order && x.name == y.name && x.pos == y.pos && x.ab == y.ab && x.r == y.r && x.h == y.h
            && x.bb == y.bb && x.rbi == y.rbi && x.hr == y.hr && x.avg == y.avg && x.sb == y.sb;
    });
}

} // namespace

BoxScoreSection::BoxScoreSection(DetailController &controller, QColor accent, int topPadding, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_top(topPadding)
    , m_switch(new TeamSwitch(this->accent(), [this](int side) { this->controller().setBoxTeam(side); }, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void BoxScoreSection::setState(const DetailState &state)
{
    // A boxTeam of 0 selects the away side; any other value selects home.
    const bool home = state.boxTeam != 0;
    m_live = state.live.has_value();
    m_batters = home ? state.homeLineup : state.awayLineup;
    m_pitchers = home ? state.homePitchers : state.awayPitchers;
    m_columns = batterColumns(m_batters, m_live);
    // The flags are built per index of m_batters, from the live situation, so they stay aligned
    // with the rows drawTables draws.
    m_atBat = atBatFlags(state, m_batters);
    m_switch->setTeams(state.awayAbbr(), state.awayLogoURL(), state.homeAbbr(), state.homeLogoURL());
    m_switch->setSelected(state.boxTeam);
    // With a fixed vertical size policy the layout takes the height from sizeHint, so a relayout
    // is requested only when the needed height differs from the current one.
    if (height() != contentHeight())
        updateGeometry();
    update();
}

QString BoxScoreSection::title() const
{
    return m_live ? QStringLiteral("BOX SCORE") : QStringLiteral("TODAY'S LINEUP");
}

int BoxScoreSection::contentHeight() const
{
    // These offsets must match tableTop in paintEvent and the switch top in resizeEvent.
    qreal h = m_top + lineHeight(titleFont()) + 12 + TeamSwitch::chipHeight + 12
        + battingHeight(m_batters.size(), m_columns);
    if (showsPitching())
        h += 12 + pitchingHeight(m_pitchers.size());
    return int(std::ceil(h));
}

QSize BoxScoreSection::sizeHint() const
{
    return QSize(600, contentHeight());
}

QSize BoxScoreSection::minimumSizeHint() const
{
    // The minimum width is 352: 320 px of table plus the two 16 px margins.
    return QSize(2 * kSide + 320, contentHeight());
}

void BoxScoreSection::resizeEvent(QResizeEvent *)
{
    // The switch sits 12 px under the title line and spans the width between the margins.
    m_switch->setGeometry(kSide, int(m_top + lineHeight(titleFont()) + 12), width() - 2 * kSide,
                          TeamSwitch::chipHeight);
}

void BoxScoreSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal left = kSide;
    const qreal right = width() - kSide;
    p.setFont(titleFont());
    p.setPen(Qt::white);
    p.drawText(QRectF(left, m_top, right - left, lineHeight(titleFont())), Qt::AlignVCenter | Qt::AlignLeft, title());
    const qreal tableTop = m_top + lineHeight(titleFont()) + 12 + TeamSwitch::chipHeight + 12;
    drawBatting(p, left, right, tableTop, m_batters, m_atBat, m_columns, accent());
    if (showsPitching())
        drawPitching(p, left, right, tableTop + battingHeight(m_batters.size(), m_columns) + 12, m_pitchers);
}

LastGameSection::LastGameSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_switch(new TeamSwitch(this->accent(), [this](int side) { this->controller().setLastTeam(side); }, this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LastGameSection::setState(const DetailState &state)
{
    // A lastTeam of 0 selects the away card; any other value selects home.
    const std::optional<LastLineup> &chosen = state.lastTeam == 0 ? state.awayLast : state.homeLast;
    // The lineup counts as unchanged when both are absent, or both present with equal summary text
    // and batters. Only a change requests relayout here, rather than the height comparison
    // BoxScoreSection uses.
    const bool same = chosen.has_value() == m_lineup.has_value()
        && (!chosen || (chosen->summaryText() == m_lineup->summaryText() && sameBatters(chosen->batters, m_lineup->batters)));
    m_lineup = chosen;
    m_atBat = m_lineup ? atBatFlags(state, m_lineup->batters) : QList<bool>();
    m_switch->setTeams(state.awayAbbr(), state.awayLogoURL(), state.homeAbbr(), state.homeLogoURL());
    // Each side of the switch is dimmed when that team has no last-game card.
    m_switch->setDimmed(!state.awayLast, !state.homeLast);
    m_switch->setSelected(state.lastTeam);
    if (!same)
        updateGeometry();
    update();
}

int LastGameSection::contentHeight() const
{
    qreal h = lineHeight(lastGameFont()) + 10 + TeamSwitch::chipHeight + 10;
    // With a lineup, the height adds a summary line, an 8 px gap and a batting table that always
    // uses box-score columns. Without one, it adds a single line for the "no card" text.
    if (m_lineup)
        h += lineHeight(summaryFont()) + 8 + battingHeight(m_lineup->batters.size(), BatterColumns::boxScore);
    else
        h += lineHeight(noCardFont());
    return int(std::ceil(h));
}

QSize LastGameSection::sizeHint() const
{
    return QSize(600, contentHeight());
}

QSize LastGameSection::minimumSizeHint() const
{
    return QSize(2 * kSide + 320, contentHeight());
}

void LastGameSection::resizeEvent(QResizeEvent *)
{
    // The 10 px gap under the heading matches contentHeight and paintEvent.
    m_switch->setGeometry(kSide, int(lineHeight(lastGameFont()) + 10), width() - 2 * kSide, TeamSwitch::chipHeight);
}

void LastGameSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal left = kSide;
    const qreal right = width() - kSide;
    p.setFont(lastGameFont());
    p.setPen(DarkTheme::white(0.4));
    p.drawText(QRectF(left, 0, right - left, lineHeight(lastGameFont())), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("LAST GAME"));
    const qreal y = lineHeight(lastGameFont()) + 10 + TeamSwitch::chipHeight + 10;
    if (!m_lineup) {
        p.setFont(noCardFont());
        p.setPen(DarkTheme::white(0.3));
        p.drawText(QRectF(left, y, right - left, lineHeight(noCardFont())), Qt::AlignVCenter | Qt::AlignLeft,
                   QStringLiteral("No card on file for this side"));
        return;
    }
    p.setFont(summaryFont());
    p.setPen(DarkTheme::white(0.35));
    const QFontMetricsF metrics(summaryFont());
    p.drawText(QRectF(left, y, right - left, lineHeight(summaryFont())), Qt::AlignVCenter | Qt::AlignLeft,
               metrics.elidedText(m_lineup->summaryText().toUpper(), Qt::ElideRight, right - left));
    // The last game is always drawn with box-score columns, even when batterColumns would pick
    // otherwise.
    drawBatting(p, left, right, y + lineHeight(summaryFont()) + 8, m_lineup->batters, m_atBat,
                BatterColumns::boxScore, accent());
}

} // namespace orvanta
