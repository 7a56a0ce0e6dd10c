/*
 * Paints a team list section in one of two kinds: the injury report or the team leaders. setState
 * builds rows for both teams from the DetailState and picks the team to show with shownTeam. It
 * keeps only that team's rows, plus per-team counts, abbreviations and sized logo addresses, and
 * returns early when none of them changed. Two chips under the heading choose the team by click,
 * arrow key or PartFocus, all through choose. choose sets m_clicked only while the controller call
 * runs, and setState animates m_homeSelected only when it sees the flag set. contentHeight fixes
 * the height, and paintEvent lays rows out in the same order.
 */
#include "InjuryLeadersSection.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "LogoImages.h"
#include "MatchupTexts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvanta {

namespace {

// Left and right margin of the heading, chips and rows.
constexpr qreal kInset = 24;
constexpr qreal kStackSpacing = 12;
constexpr qreal kRowSpacing = 9;
constexpr qreal kItemSpacing = 10;
constexpr qreal kChipGap = 18;
constexpr qreal kChipLogo = 22;
constexpr qreal kChipPadding = 7;
constexpr qreal kTagWidth = 46;

// Full font height, leading included, used for every row and heading measure here.
qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

qreal textWidth(const QFont &font, const QString &text)
{
    return QFontMetricsF(font).horizontalAdvance(text);
}

// All row text uses 21 pt rounded: bold for the position tag and value, medium for the name.
QFont rowFont(Fonts::Weight weight)
{
    return Fonts::rounded(21, weight);
}

QFont pillFont()
{
    return Fonts::rounded(12, Fonts::Weight::bold);
}

// Scales the color's existing alpha rather than replacing it.
QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

} // namespace

// Vertical size is fixed, so the height comes from sizeHint and contentHeight. PartFocus has two
// parts, 0 for the away chip and 1 for home; m_homeSelected runs from 0 (away chosen) to 1 (home
// chosen).
TeamListSection::TeamListSection(Kind kind, DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_kind(kind)
    , m_logos(new LogoImages(this))
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_partFocus = new PartFocus(this, [this](int team) { choose(team); });
    m_partFocus->setCount(2);
    m_partFocus->setPartRect([this](int team) { return chipRect(team == 0); });
    // Start and end values are set for each run in setState, from where the selection currently
    // stands.
    m_selection.setDuration(150);
    m_selection.setEasingCurve(QEasingCurve::InOutQuad);
    connect(&m_selection, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_homeSelected = value.toReal();
        update();
    });
}

void TeamListSection::setState(const DetailState &state)
{
    QList<Row> away;
    QList<Row> home;
    int choice = 0;
    // Injuries take the away side first (true) and then home. The uppercased status becomes the
    // pill, and the row has no value.
    if (m_kind == Kind::injuries) {
        for (bool side : {true, false}) {
            for (const InjuryItem &item : teamInjuries(state, side))
                (side ? away : home).append(Row{item.pos, item.name, {}, item.status.toUpper()});
        }
        choice = state.irTeam;
    } else {
        // Leaders carry a value, and the uppercased category becomes the pill.
        for (const LeaderItem &item : state.pre.awayLeaders)
            away.append(Row{item.pos, item.name, item.value, item.category.toUpper()});
        for (const LeaderItem &item : state.pre.homeLeaders)
            home.append(Row{item.pos, item.name, item.value, item.category.toUpper()});
        choice = state.leadTeam;
    }
    // The team shown comes from shownTeam, given the stored choice and which lists are empty; 0
    // means away.
    const int shown = orvanta::shownTeam(choice, away.isEmpty(), home.isEmpty());
    const QList<Row> &rows = shown == 0 ? away : home;
    const QString awayLogo = sizedLogoURL(state.awayLogoURL(), kChipLogo);
    const QString homeLogo = sizedLogoURL(state.homeLogoURL(), kChipLogo);
    // Returns early when nothing that painting or height uses has changed, so an unchanged state
    // causes no repaint or geometry request.
    if (shown == m_shown && rows == m_rows && away.size() == m_awayCount && home.size() == m_homeCount
        && state.awayAbbr() == m_awayAbbr && state.homeAbbr() == m_homeAbbr && awayLogo == m_awayLogo
        && homeLogo == m_homeLogo)
        return;
    // Measured before the update, so updateGeometry runs only when the new rows change the height.
    const int before = contentHeight();
    if (shown != m_shown) {
        m_selection.stop();
        // Only a change started by choose while visible animates, starting from the current
        // selection so a reversal during a fade continues smoothly; any other change jumps.
        if (m_clicked && isVisible()) {
            m_selection.setStartValue(m_homeSelected);
            m_selection.setEndValue(qreal(shown));
            m_selection.start();
        } else {
            m_homeSelected = shown;
        }
    }
    m_shown = shown;
    m_rows = rows;
    m_awayCount = int(away.size());
    m_homeCount = int(home.size());
    m_awayAbbr = state.awayAbbr();
    m_homeAbbr = state.homeAbbr();
    m_awayLogo = awayLogo;
    m_homeLogo = homeLogo;
    if (contentHeight() != before)
        updateGeometry();
    update();
}

// The injury heading holds a 20 pt emoji and a 22 pt title, so the taller sets the height; leaders
// have a small caption.
qreal TeamListSection::headingHeight() const
{
    if (m_kind == Kind::injuries)
        return std::max(lineHeight(Fonts::font(20)), lineHeight(Fonts::rounded(22, Fonts::Weight::bold)));
    return lineHeight(Fonts::rounded(11, Fonts::Weight::black));
}

qreal TeamListSection::rowHeight() const
{
    // A row is as tall as its text or its pill (pill text plus 8), whichever is taller.
    return std::max(lineHeight(rowFont(Fonts::Weight::bold)), lineHeight(pillFont()) + 8);
}

int TeamListSection::contentHeight() const
{
    // Heading, gap and chip (22 + 2 × 7 = 36). Example: 3 rows add 12 + 3 × rowHeight + 2 × 9.
    // Empty injuries add a placeholder line, and empty leaders add nothing.
    qreal h = headingHeight() + kStackSpacing + kChipLogo + 2 * kChipPadding;
    if (!m_rows.isEmpty())
        h += kStackSpacing + m_rows.size() * rowHeight() + (m_rows.size() - 1) * kRowSpacing;
    else if (m_kind == Kind::injuries)
        h += kStackSpacing + lineHeight(Fonts::rounded(15, Fonts::Weight::semibold));
    return int(std::ceil(h));
}

QSize TeamListSection::sizeHint() const
{
    return QSize(500, contentHeight());
}

QRectF TeamListSection::chipRect(bool away) const
{
    const qreal top = headingHeight() + kStackSpacing;
    // Two equal chips between the insets with an 18 px gap, clamped to 0 on narrow widths.
    // Example: width 500 gives (500 − 48 − 18) / 2 = 217, so away starts at 24 and home at 259.
    const qreal chipWidth = std::max(0.0, (width() - 2 * kInset - kChipGap) / 2);
    const qreal left = away ? kInset : kInset + chipWidth + kChipGap;
    return QRectF(left, top, chipWidth, kChipLogo + 2 * kChipPadding);
}

void TeamListSection::paintChip(QPainter &p, const QRectF &rect, bool away) const
{
    // Home uses m_homeSelected directly and away uses its complement, so the two always sum to 1
    // during a fade.
    const qreal selected = away ? 1 - m_homeSelected : m_homeSelected;
    const auto blend = [selected](qreal off, qreal on) { return off + (on - off) * selected; };
    QPainterPath shape;
    shape.addRoundedRect(rect, 10, 10);
    p.fillPath(shape, DarkTheme::white(blend(0.03, 0.10)));

    const QString abbr = away ? m_awayAbbr : m_homeAbbr;
    const QFont abbrFont = Fonts::font(16, Fonts::Weight::bold);
    const QFont countFont = Fonts::rounded(14, Fonts::Weight::bold);
    const QString count = QString::number(away ? m_awayCount : m_homeCount);
    // Logo, padding and abbreviation, plus padding and the count for injuries, are centred as one
    // block.
    qreal contentWidth = kChipLogo + kChipPadding + textWidth(abbrFont, abbr);
    if (m_kind == Kind::injuries)
        contentWidth += kChipPadding + Fonts::tabularWidth(countFont, count);
    qreal x = rect.center().x() - contentWidth / 2;
    m_logos->draw(p, QRectF(x, rect.center().y() - kChipLogo / 2, kChipLogo, kChipLogo), away ? m_awayLogo : m_homeLogo,
                  abbr);
    x += kChipLogo + kChipPadding;
    p.setFont(abbrFont);
    const QColor off = DarkTheme::white(0.5);
    const QColor on = accent();
    // The abbreviation's color blends every channel from dim white to the accent by the same
    // fraction.
    p.setPen(QColor::fromRgbF(float(blend(off.redF(), on.redF())), float(blend(off.greenF(), on.greenF())),
                              float(blend(off.blueF(), on.blueF())), float(blend(off.alphaF(), on.alphaF()))));
    const qreal abbrWidth = textWidth(abbrFont, abbr);
    p.drawText(QRectF(x, rect.top(), abbrWidth + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, abbr);
    if (m_kind == Kind::injuries) {
        x += abbrWidth + kChipPadding;
        p.setFont(countFont);
        p.setPen(DarkTheme::white(blend(0.3, 0.8)));
        Fonts::drawTabular(p, QRectF(x, rect.top(), Fonts::tabularWidth(countFont, count) + 1, rect.height()),
                           Qt::AlignLeft | Qt::AlignVCenter, count);
    }
}

void TeamListSection::paintRow(QPainter &p, const QRectF &rect, const Row &row) const
{
    // Laid out from the right: the pill at the edge, then for leaders the value, then a spacer.
    // From the left come the position tag and then the name, which gets what remains.
    qreal left = rect.left();
    qreal right = rect.right();

    const QFont pill = pillFont();
    // The pill is 18 px wider than its text, 9 px a side; its capsule radius is half its height.
    const qreal pillWidth = textWidth(pill, row.pill) + 18;
    const qreal pillHeight = lineHeight(pill) + 8;
    const QRectF pillRect(right - pillWidth, rect.center().y() - pillHeight / 2, pillWidth, pillHeight);
    QPainterPath capsule;
    capsule.addRoundedRect(pillRect, pillHeight / 2, pillHeight / 2);
    p.fillPath(capsule, DarkTheme::white(0.14));
    p.setFont(pill);
    p.setPen(Qt::white);
    p.drawText(pillRect, Qt::AlignCenter, row.pill);
    right = pillRect.left() - kItemSpacing;

    if (m_kind == Kind::leaders) {
        const QFont valueFont = rowFont(Fonts::Weight::bold);
        const qreal w = textWidth(valueFont, row.value);
        p.setFont(valueFont);
        p.setPen(Qt::white);
        p.drawText(QRectF(right - w - 1, rect.top(), w + 1, rect.height()), Qt::AlignRight | Qt::AlignVCenter,
                   row.value);
        right -= w + kItemSpacing;
    }
    // The spacer between the name and what follows keeps at least 4 points.
    right -= 4 + kItemSpacing;

    if (!row.pos.isEmpty()) {
        const QFont tagFont = rowFont(Fonts::Weight::bold);
        // Tags take at least 46 px, so names line up across rows whose positions differ in width.
        const qreal w = std::max(kTagWidth, textWidth(tagFont, row.pos));
        p.setFont(tagFont);
        p.setPen(accent());
        p.drawText(QRectF(left, rect.top(), w + 1, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, row.pos);
        left += w + kItemSpacing;
    }
    const QFont nameFont = rowFont(Fonts::Weight::medium);
    // With no room left, the name gets zero width and is elided to nothing.
    const qreal room = std::max(0.0, right - left);
    p.setFont(nameFont);
    p.setPen(Qt::white);
    p.drawText(QRectF(left, rect.top(), room, rect.height()), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetricsF(nameFont).elidedText(row.name, Qt::ElideRight, room));
}

void TeamListSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Rows start at the chip bottom plus kStackSpacing, the same sum contentHeight uses.
    const QRectF content(kInset, 0, std::max(0.0, width() - 2 * kInset), height());

    const qreal heading = headingHeight();
    if (m_kind == Kind::injuries) {
        const QFont emojiFont = Fonts::font(20);
        const QFont titleFont = Fonts::rounded(22, Fonts::Weight::bold);
        const QString emoji = QStringLiteral("🏥");
        const QString title = QStringLiteral("THE IR");
        const qreal emojiWidth = textWidth(emojiFont, emoji);
        const qreal titleWidth = textWidth(titleFont, title);
        // Emoji and title are centred together with an 8 px gap between them.
        qreal x = content.center().x() - (emojiWidth + 8 + titleWidth) / 2;
        p.setFont(emojiFont);
        p.setPen(Qt::white);
        p.drawText(QRectF(x, 0, emojiWidth + 1, heading), Qt::AlignLeft | Qt::AlignVCenter, emoji);
        x += emojiWidth + 8;
        p.setFont(titleFont);
        p.drawText(QRectF(x, 0, titleWidth + 1, heading), Qt::AlignLeft | Qt::AlignVCenter, title);
    } else {
        p.setFont(Fonts::rounded(11, Fonts::Weight::black, 1.6));
        p.setPen(faded(DarkTheme::secondary(), 0.55));
        p.drawText(QRectF(content.left(), 0, content.width(), heading), Qt::AlignCenter,
                   QStringLiteral("TEAM LEADERS"));
    }

    paintChip(p, chipRect(true), true);
    paintChip(p, chipRect(false), false);
    // Team 0 is the away chip, matching the PartFocus part numbers.
    for (const int team : {0, 1}) {
        if (m_partFocus->ringsPart(team))
            FocusRing::paint(p, chipRect(team == 0), 10);
    }

    qreal y = chipRect(true).bottom() + kStackSpacing;
    // Leaders with no rows paint nothing below the chips, matching contentHeight.
    if (m_rows.isEmpty()) {
        if (m_kind == Kind::injuries) {
            const QFont font = Fonts::rounded(15, Fonts::Weight::semibold);
            p.setFont(font);
            p.setPen(faded(DarkTheme::secondary(), 0.5));
            p.drawText(QRectF(content.left(), y, content.width(), lineHeight(font)), Qt::AlignCenter,
                       QStringLiteral("Nobody on the report"));
        }
        return;
    }
    const qreal rowH = rowHeight();
    for (const Row &row : std::as_const(m_rows)) {
        paintRow(p, QRectF(content.left(), y, content.width(), rowH), row);
        y += rowH + kRowSpacing;
    }
}

void TeamListSection::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The chips never overlap, so one click chooses at most one team.
    for (bool away : {true, false}) {
        if (chipRect(away).contains(event->position()))
            choose(away ? 0 : 1);
    }
}

void TeamListSection::choose(int team)
{
    // The controller republishes at once, so the new state arrives while
    // the choice is still marked.
    m_clicked = true;
    // Team 0 is away and 1 is home for both kinds.
    if (m_kind == Kind::injuries)
        controller().setIrTeam(team);
    else
        controller().setLeadTeam(team);
    m_clicked = false;
}

void TeamListSection::keyPressEvent(QKeyEvent *event)
{
    // Left always chooses away and Right home, whatever is chosen now; focus moves to that chip
    // before it is chosen.
    const int team = event->key() == Qt::Key_Left ? 0 : event->key() == Qt::Key_Right ? 1 : -1;
    if (team < 0) {
        DetailSection::keyPressEvent(event);
        return;
    }
    m_partFocus->setCurrent(team);
    choose(team);
}

void TeamListSection::mouseMoveEvent(QMouseEvent *event)
{
    const bool overChip = chipRect(true).contains(event->position()) || chipRect(false).contains(event->position());
    // Set on every move (mouse tracking is on), so the hand shows only over a chip.
    setCursor(overChip ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

} // namespace orvanta
