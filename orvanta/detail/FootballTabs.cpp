/*
 * Paints the football statistics section as one widget: a strip of three tabs over the team
 * comparison, one team's player tables, or the penalties. A single render pass lays everything out
 * at a given width. It paints when given a painter, records hit rectangles when given a Hits, and
 * otherwise only measures, so heightForWidth, paintEvent and rehit always agree on positions.
 * setState stores the state, starts 150 ms fades when the tab or team changes, and relayouts;
 * relayout rebuilds m_hits and m_parts, which clicks, arrow keys and the focus ring share. Presses
 * only call the controller; what is shown changes when setState receives a new state.
 */
#include "FootballTabs.h"

#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "LogoCache.h"
#include "PagePaint.h"
#include "PenaltiesTab.h"
#include "UpcomingTexts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

// Shown in a player table cell whose value is empty.
const QString kEnDash = QStringLiteral("\u2013");
// Indexed in the same order as FootballTab (teamStats 0, players 1, penalties 2), which
// tabSelection and press rely on.
const char *const kTabLabels[] = {"TEAM STATS", "PLAYERS", "PENALTIES"};
// Fixed width of the middle label column in the team comparison; the two value columns share what
// remains.
constexpr qreal kTeamStatsGap = 190;
// Width of each value column in a player table, laid out leftward from the right edge.
constexpr qreal kValueColumn = 64;
// Between a line's name (or a table's title) and its first value, which
// may fill its column: the name shrinks, then is cut, short of it.
constexpr qreal kNameGap = 8;

// Scales the theme's own alpha, so 0.5 halves whatever opacity the secondary color already has.
QColor secondary(double opacity)
{
    QColor c = DarkTheme::secondary();
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

// Linear blend of every channel, alpha included: t = 0 gives `from`, t = 1 gives `to`, and the
// selection fades feed it their 0 to 1 progress.
QColor mix(const QColor &from, const QColor &to, qreal t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t,
                            from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// Ascent plus descent with no leading, so stacked lines sit tight and row heights stay small.
qreal lineHeight(const QFont &font)
{
    const QFontMetricsF m(font);
    return m.ascent() + m.descent();
}

// Shrinks the pixel size in proportion to the overflow, but never below `minScale`. Example:
// natural width 120, room 90, minScale 0.6 gives scale 0.75, so 26 px becomes floor(19.5) = 19 px;
// with room 60 the ratio 0.5 is raised to 0.6, giving 15 px. Text that fits, or has no width,
// returns the font untouched, which also avoids dividing by zero.
QFont fitted(const QFont &font, const QString &text, qreal width, qreal minScale, bool tabular)
{
    const qreal natural = tabular ? Fonts::tabularWidth(font, text) : QFontMetricsF(font).horizontalAdvance(text);
    if (natural <= width || natural <= 0)
        return font;
    QFont f = font;
    // The floor and the 1 px minimum keep the size a valid integer; when minScale stops the
    // shrink, the text still overflows and the caller must elide it.
    f.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * std::max(minScale, width / natural)))));
    return f;
}

// One line of digits shrunk to fit, then elided, aligned in `rect`; the
// baseline stays where the full-size text would put it.
void drawFittedTabular(QPainter &p, const QRectF &rect, Qt::Alignment alignment, const QFont &font,
                       const QColor &color, const QString &text, qreal minScale)
{
    // Shrinking comes first; eliding is only the fallback once minScale has stopped the shrink.
    const QFont f = fitted(font, text, rect.width(), minScale, true);
    QString shown = text;
    if (Fonts::tabularWidth(f, shown) > rect.width())
        shown = QFontMetricsF(f).elidedText(text, Qt::ElideRight, rect.width());
    // The smaller font has a smaller ascent, so the top moves down by the difference. Values
    // shrunk by different amounts in one row then share the full-size baseline.
    const qreal top = rect.top() + QFontMetricsF(font).ascent() - QFontMetricsF(f).ascent();
    p.setFont(f);
    p.setPen(color);
    Fonts::drawTabular(p, QRectF(rect.left(), top, rect.width(), lineHeight(f)), alignment | Qt::AlignTop, shown);
}

} // namespace

// Empty parts are skipped, so an empty or all-space name comes back unchanged. The initial comes
// from the first word, and the rest from lastName applied to the whole name.
QString FootballTabsSection::shortPlayerName(const QString &name)
{
    const QStringList pieces = name.split(u' ', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return name;
    // A whole first character, so a name opening with a surrogate pair keeps it.
    const QString &first = pieces.first();
    // The size check keeps a string made of a lone high surrogate to one unit.
    const qsizetype initialLength = first.size() > 1 && first.at(0).isHighSurrogate() ? 2 : 1;
    return first.left(initialLength) + QStringLiteral(". ") + lastName(name);
}

// An empty id is never clickable; otherwise only the five leagues listed below return true.
bool playerLineClickable(const QString &playerID, Sport sport)
{
    if (playerID.isEmpty())
        return false;
    switch (Sport::Value(sport)) {
    case Sport::nfl:
    case Sport::cfb:
    case Sport::mlb:
    case Sport::nba:
    case Sport::nhl: return true;
    default: return false;
    }
}

// Any value other than 0 and 2, including negative or out-of-range modes, falls to the players
// tab.
FootballTab footballTabFor(int fbMode)
{
    switch (fbMode) {
    case 0: return FootballTab::teamStats;
    case 2: return FootballTab::penalties;
    default: return FootballTab::players;
    }
}

// The height-for-width policy makes layouts call heightForWidth. Both PartFocus callbacks
// bounds-check the part index against m_parts, because rehit can shorten that list at any time.
FootballTabsSection::FootballTabsSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_tabAnimation(new QVariantAnimation(this))
    , m_teamAnimation(new QVariantAnimation(this))
{
    setMouseTracking(true);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    m_partFocus = new PartFocus(this, [this](int part) {
        if (part < m_parts.size())
            press(m_parts[part]);
    });
    m_partFocus->setPartRect([this](int part) { return part < m_parts.size() ? partRect(m_parts[part]) : QRectF(); });
    // Both fades run 0 to 1 in 150 ms; the values drive tabSelection and chipSelection.
    for (QVariantAnimation *animation : {m_tabAnimation, m_teamAnimation}) {
        animation->setDuration(150);
        animation->setEasingCurve(QEasingCurve::InOutQuad);
        animation->setStartValue(0.0);
        animation->setEndValue(1.0);
    }
    // Each step only stores the progress and repaints; geometry never depends on it, so no
    // relayout is needed.
    connect(m_tabAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_tabProgress = value.toReal();
        update();
    });
    connect(m_teamAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_teamProgress = value.toReal();
        update();
    });
}

FootballTabsSection::~FootballTabsSection() = default;

void FootballTabsSection::setState(const DetailState &state)
{
    // Only a change from an already held state counts, so the first state never animates.
    if (m_hasState && state.fbMode != m_state.fbMode) {
        m_previousTab = m_state.fbMode;
        // When hidden, no fade starts and the progress keeps its last value (1 once any earlier
        // fade has ended), so the new tab shows as fully chosen.
        if (isVisible()) {
            // Zeroing before the restart keeps a paint before the first valueChanged from showing
            // the new tab fully selected. stop then start restarts from 0 even in the middle of a
            // fade.
            m_tabProgress = 0;
            m_tabAnimation->stop();
            m_tabAnimation->start();
        }
    }
    if (m_hasState && state.boxTeam != m_state.boxTeam) {
        m_previousTeam = m_state.boxTeam;
        if (isVisible()) {
            m_teamProgress = 0;
            m_teamAnimation->stop();
            m_teamAnimation->start();
        }
    }
    // A logo that may still be loading stays alive as long as this widget:
    // its load writes into it when it ends.
    const auto refreshLogo = [this](std::unique_ptr<PaintedLogo> &logo, const QString &url, const QString &abbr) {
        // The comparison uses the same sized address the logo loads from, so an unchanged team
        // keeps its loaded logo and does not fetch it again.
        if (logo && logo->address() == sizedLogoURL(url, 18))
            return;
        if (logo)
            m_retiredLogos.push_back(std::move(logo));
        logo = std::make_unique<PaintedLogo>(this, url, abbr, 18);
    };
    refreshLogo(m_awayLogo, state.awayLogoURL(), state.awayAbbr());
    refreshLogo(m_homeLogo, state.homeLogoURL(), state.homeAbbr());
    // Assigned only after the comparisons above, which need the old mode, team and logos.
    m_state = state;
    m_hasState = true;
    relayout();
}

// Asks the parent layout for new geometry only when the needed height changes. It always rebuilds
// the hits, re-checks the cursor at the pointer's present position and repaints.
void FootballTabsSection::relayout()
{
    const int wanted = heightForWidth(width());
    if (wanted != height())
        updateGeometry();
    rehit();
    updateCursor(mapFromGlobal(QCursor::pos()));
    update();
}

// Each line part keeps its index among all lines in m_hits.lines, including the unclickable ones
// it skips, so partRect and press still find the right line.
QList<FootballTabsSection::Part> FootballTabsSection::keyboardParts() const
{
    QList<Part> parts;
    for (int i = 0; i < m_hits.tabs.size(); ++i)
        parts.append({Part::tab, i});
    if (footballTabFor(m_state.fbMode) != FootballTab::players)
        return parts;
    for (int i = 0; i < m_hits.chips.size(); ++i)
        parts.append({Part::chip, i});
    for (int i = 0; i < m_hits.lines.size(); ++i) {
        if (m_hits.lines[i].clickable)
            parts.append({Part::line, i});
    }
    return parts;
}

QRectF FootballTabsSection::partRect(const Part &part) const
{
    switch (part.kind) {
    // value() returns an empty rect for a bad index, and an empty rect contains no point, so such
    // a part never matches a click.
    case Part::tab: return m_hits.tabs.value(part.index);
    case Part::chip: return m_hits.chips.value(part.index);
    case Part::line: return part.index < m_hits.lines.size() ? m_hits.lines[part.index].rect : QRectF();
    }
    return {};
}

void FootballTabsSection::press(const Part &part)
{
    switch (part.kind) {
    case Part::tab:
        // The tab index goes in unchanged as fbMode; footballTabFor maps 0, 1 and 2 back to the
        // same tab.
        controller().setFbMode(part.index);
        break;
    case Part::chip:
        // Chip 0 is the away team and chip 1 the home team, matching boxTeam.
        controller().setBoxTeam(part.index);
        break;
    case Part::line:
        // Clickability is checked again because the keyboard can press a part directly.
        if (part.index < m_hits.lines.size() && m_hits.lines[part.index].clickable) {
            const PlayerLineHit &line = m_hits.lines[part.index];
            // The page gets the full name, not the short one shown.
            controller().openPlayer(PlayerTarget::make(m_state.sport(), line.playerID, line.name));
        }
        break;
    }
}

void FootballTabsSection::keyPressEvent(QKeyEvent *event)
{
    const int at = m_partFocus->current();
    const bool sideways = event->key() == Qt::Key_Left || event->key() == Qt::Key_Right;
    // Line parts, keys other than Left and Right, and the state with nothing focused all go to the
    // base class.
    if (!sideways || at < 0 || m_parts[at].kind == Part::line) {
        DetailSection::keyPressEvent(event);
        return;
    }
    // As on any tab bar, the arrows choose the neighbour and the keyboard goes with it.
    const Part part = m_parts[at];
    // The step starts from the chosen tab or team, not from the focused part. Example: with
    // players (1) chosen, Right presses penalties (2); at either end, clamp returns the same index
    // and the key is accepted but does nothing.
    const int step = event->key() == Qt::Key_Left ? -1 : 1;
    const int count = int(part.kind == Part::tab ? m_hits.tabs.size() : m_hits.chips.size());
    const int chosen = part.kind == Part::tab ? int(footballTabFor(m_state.fbMode)) : m_state.boxTeam;
    const int next = std::clamp(chosen + step, 0, count - 1);
    event->accept();
    if (next == chosen)
        return;
    press({part.kind, next});
    // Focus follows the pressed part, found by kind and index because a part's position in m_parts
    // differs between tabs.
    for (int i = 0; i < m_parts.size(); ++i) {
        if (m_parts[i].kind == part.kind && m_parts[i].index == next)
            m_partFocus->setCurrent(i);
    }
}

int FootballTabsSection::heightForWidth(int width) const
{
    // A pass with no painter and no hits only measures; ceil keeps a fractional height from being
    // cut.
    return int(std::ceil(render(nullptr, width, nullptr)));
}

QSize FootballTabsSection::sizeHint() const
{
    return QSize(460, heightForWidth(460));
}

// During a fade the new tab gets the progress and the old tab the rest. Example: team stats to
// penalties at progress 0.25 gives penalties 0.25, team stats 0.75 and players 0. Both modes go
// through footballTabFor, so unknown modes count as players.
qreal FootballTabsSection::tabSelection(int index) const
{
    const int chosen = int(footballTabFor(m_state.fbMode));
    const int previous = int(footballTabFor(m_previousTab));
    if (index == chosen)
        return chosen == previous ? 1 : m_tabProgress;
    if (index == previous)
        return 1 - m_tabProgress;
    return 0;
}

// Same blending as tabSelection, on the raw boxTeam values.
qreal FootballTabsSection::chipSelection(int team) const
{
    const int chosen = m_state.boxTeam;
    if (team == chosen)
        return chosen == m_previousTeam ? 1 : m_teamProgress;
    if (team == m_previousTeam)
        return 1 - m_teamProgress;
    return 0;
}

qreal FootballTabsSection::render(QPainter *p, qreal width, Hits *hits) const
{
    const DetailState &s = m_state;
    // Without a state, or with all four lists empty, the section takes no height and records no
    // hits, so neither keyboard nor pointer can reach it.
    if (!m_hasState
        || (s.footballStats.isEmpty() && s.fbAwayPlayers.isEmpty() && s.fbHomePlayers.isEmpty()
            && s.penalties.isEmpty()))
        return 0;
    // The single column sets the section off from what is above it; the
    // statistics column starts it right under the crew line.
    qreal y = s.showsLiveFootballLayout() ? 0 : 24;
    // The tab strip, then a 16 px gap, then the chosen tab's content.
    y += renderTabStrip(p, y, width, hits);
    y += 16;
    switch (footballTabFor(s.fbMode)) {
    case FootballTab::teamStats: y += renderTeamStats(p, y, width); break;
    case FootballTab::players: y += renderPlayers(p, y, width, hits); break;
    case FootballTab::penalties:
        // No Hits is passed here, so under penalties only the tabs are clickable.
        y += renderPenaltiesTab(p, y, width, s.penalties, s.awayAbbr(), s.homeAbbr(), accent());
        break;
    }
    return y;
}

qreal FootballTabsSection::renderTabStrip(QPainter *p, qreal top, qreal width, Hits *hits) const
{
    const QFont font = Fonts::rounded(12, Fonts::Weight::black);
    const qreal labelHeight = lineHeight(font);
    const qreal height = labelHeight + 5 + 3;
    // Three equal tabs between 14 px margins with two 10 px gaps. Example: width 460 gives (460 −
    // 28 − 20) / 3 ≈ 137.3, so tab i starts at 14 + i × 147.3.
    const qreal tabWidth = (width - 28 - 2 * 10) / 3;
    for (int i = 0; i < 3; ++i) {
        const QRectF tab(14 + i * (tabWidth + 10), top, tabWidth, height);
        // Rects are recorded before the paint check, so hit passes and paint passes produce the
        // same positions.
        if (hits)
            hits->tabs.append(tab);
        if (!p)
            continue;
        const qreal t = tabSelection(i);
        p->setFont(font);
        p->setPen(mix(DarkTheme::white(0.4), Qt::white, t));
        p->drawText(QRectF(tab.left(), top, tabWidth, labelHeight), Qt::AlignCenter,
                    QString::fromLatin1(kTabLabels[i]));
        // The underline thickens from 2 to 3 px as selection goes from 0 to 1; a radius of half
        // its thickness keeps the ends round.
        const qreal lineH = 2 + t;
        const QRectF underline(tab.left(), top + labelHeight + 5, tabWidth, lineH);
        p->setPen(Qt::NoPen);
        p->setBrush(mix(DarkTheme::white(0.13), accent(), t));
        p->drawRoundedRect(underline, lineH / 2, lineH / 2);
    }
    return height;
}

qreal FootballTabsSection::renderTeamStats(QPainter *p, qreal top, qreal width) const
{
    const DetailState &s = m_state;
    const qreal left = 20;
    const qreal inner = width - 40;
    // Example: width 460 gives an inner width of 420, so each team column is (420 − 190) / 2 =
    // 115. The column rects have zero height and are used only for their left edges.
    const qreal side = (inner - kTeamStatsGap) / 2;
    const QRectF awayColumn(left, 0, side, 0);
    const QRectF labelColumn(left + side, 0, kTeamStatsGap, 0);
    const QRectF homeColumn(left + side + kTeamStatsGap, 0, side, 0);

    qreal y = top;
    const QFont abbrFont = Fonts::font(19, Fonts::Weight::black);
    if (p) {
        p->setFont(abbrFont);
        p->setPen(accent());
        p->drawText(QRectF(awayColumn.left(), y, side, lineHeight(abbrFont)), Qt::AlignCenter, s.awayAbbr());
        p->drawText(QRectF(homeColumn.left(), y, side, lineHeight(abbrFont)), Qt::AlignCenter, s.homeAbbr());
    }
    y += lineHeight(abbrFont) + 8;

    // With no stats there is a placeholder with 12 px above and below it, under the team
    // abbreviations.
    if (s.footballStats.isEmpty()) {
        const QFont font = Fonts::font(17);
        if (p) {
            p->setFont(font);
            p->setPen(secondary(0.5));
            p->drawText(QRectF(0, y + 12, width, lineHeight(font)), Qt::AlignCenter,
                        QStringLiteral("No team stats posted yet"));
        }
        return y + 12 + lineHeight(font) + 12 - top;
    }

    const QFont valueFont = Fonts::rounded(26, Fonts::Weight::heavy);
    const QFont labelFont = Fonts::rounded(17, Fonts::Weight::bold);
    // Values and label share one row height, taken from the taller font.
    const qreal rowText = std::max(lineHeight(valueFont), lineHeight(labelFont));
    for (const TeamStatRow &row : s.footballStats) {
        const qreal textTop = y + 9;
        if (p) {
            // Values shrink to 60% before eliding; the label below shrinks to 70%, then elides
            // within the 190 px column.
            drawFittedTabular(*p, QRectF(awayColumn.left(), textTop, side, rowText), Qt::AlignHCenter, valueFont,
                              Qt::white, row.away, 0.6);
            drawFittedTabular(*p, QRectF(homeColumn.left(), textTop, side, rowText), Qt::AlignHCenter, valueFont,
                              Qt::white, row.home, 0.6);
            const QFont label = fitted(labelFont, row.label, kTeamStatsGap, 0.7, false);
            p->setFont(label);
            p->setPen(DarkTheme::white(0.6));
            const QString shown = QFontMetricsF(label).elidedText(row.label, Qt::ElideRight, kTeamStatsGap);
            p->drawText(QRectF(labelColumn.left(), textTop, kTeamStatsGap, rowText), Qt::AlignCenter, shown);
            // A 1 px divider goes under every row, the last one included.
            p->fillRect(QRectF(left, textTop + rowText + 9, inner, 1), DarkTheme::white(0.06));
        }
        // Each row adds 9 px of padding, the text, 9 px more and the 1 px divider.
        y = textTop + rowText + 9 + 1;
    }
    return y - top;
}

qreal FootballTabsSection::renderPlayers(QPainter *p, qreal top, qreal width, Hits *hits) const
{
    const DetailState &s = m_state;
    qreal y = top;

    // Team switch: two chips sharing the width.
    const QFont chipFont = Fonts::rounded(14, Fonts::Weight::black);
    // At least the 18 px logo height, plus 6 px of padding above and below.
    const qreal chipHeight = std::max<qreal>(18, lineHeight(chipFont)) + 12;
    // Two chips between 16 px margins with an 8 px gap.
    const qreal chipWidth = (width - 32 - 8) / 2;
    const QString abbrs[2] = {s.awayAbbr(), s.homeAbbr()};
    PaintedLogo *logos[2] = {m_awayLogo.get(), m_homeLogo.get()};
    for (int team = 0; team < 2; ++team) {
        const QRectF chip(16 + team * (chipWidth + 8), y, chipWidth, chipHeight);
        if (hits)
            hits->chips.append(chip);
        if (!p)
            continue;
        const qreal t = chipSelection(team);
        p->setPen(Qt::NoPen);
        p->setBrush(mix(DarkTheme::white(0.02), DarkTheme::white(0.08), t));
        p->drawRoundedRect(chip, 8, 8);
        const qreal textWidth = QFontMetricsF(chipFont).horizontalAdvance(abbrs[team]);
        // Logo (18 px), a 6 px gap and the abbreviation are centred as one block; the text starts
        // at +24 = 18 + 6, with 2 px of slack so it is not clipped.
        const qreal contentLeft = chip.center().x() - (18 + 6 + textWidth) / 2;
        if (logos[team])
            logos[team]->paint(*p, QPointF(contentLeft, chip.center().y() - 9));
        p->setFont(chipFont);
        p->setPen(mix(DarkTheme::white(0.5), accent(), t));
        p->drawText(QRectF(contentLeft + 24, chip.top(), textWidth + 2, chipHeight), Qt::AlignLeft | Qt::AlignVCenter,
                    abbrs[team]);
    }
    y += chipHeight;

    // Any boxTeam other than 0 shows the home tables.
    const QList<FBStatGroup> &groups = s.boxTeam == 0 ? s.fbAwayPlayers : s.fbHomePlayers;
    if (groups.isEmpty()) {
        const QFont font = Fonts::font(13);
        if (p) {
            p->setFont(font);
            p->setPen(secondary(0.5));
            p->drawText(QRectF(0, y + 14 + 10, width, lineHeight(font)), Qt::AlignCenter,
                        QStringLiteral("No player stats posted yet"));
        }
        return y + 14 + 10 + lineHeight(font) + 10 - top;
    }

    const qreal left = 24;
    const qreal right = width - 24;
    const QFont titleFont = Fonts::rounded(15, Fonts::Weight::black, 0.8);
    const QFont headerFont = Fonts::rounded(11, Fonts::Weight::black);
    const QFont numFont = Fonts::rounded(15, Fonts::Weight::black);
    const PageTextStyle nameStyle{Fonts::rounded(19, Fonts::Weight::heavy), Qt::white, false};
    const QFont valueFont = Fonts::rounded(19, Fonts::Weight::black);
    // Every piece of a line is centred on this height, taken from the tallest of the number, name
    // and value fonts.
    const qreal lineText = std::max({lineHeight(numFont), nameStyle.height(), lineHeight(valueFont)});
    const qreal headerHeight = std::max(lineHeight(titleFont), lineHeight(headerFont));
    const DizazodeVevu nameEffect{0.9, true, 0};

    for (qsizetype g = 0; g < groups.size(); ++g) {
        const FBStatGroup &group = groups[g];
        y += g == 0 ? 14 : 22;
        // Example: width 460 and 5 headers give right = 436 and cellsLeft = 436 − 320 = 116, so
        // the title gets 116 − 8 − 24 = 84 px. With too many columns it is clamped to 0.
        const qreal cellsLeft = right - group.headers.size() * kValueColumn;
        if (p) {
            p->setFont(titleFont);
            p->setPen(accent());
            const qreal titleWidth = std::max<qreal>(0, cellsLeft - kNameGap - left);
            const QString title = QFontMetricsF(titleFont).elidedText(group.title, Qt::ElideRight, titleWidth);
            p->drawText(QRectF(left, y, titleWidth, headerHeight),
                        Qt::AlignLeft | Qt::AlignVCenter, title);
            p->setFont(headerFont);
            p->setPen(Qt::white);
            for (qsizetype i = 0; i < group.headers.size(); ++i)
                p->drawText(QRectF(cellsLeft + i * kValueColumn, y, kValueColumn, headerHeight),
                            Qt::AlignRight | Qt::AlignVCenter, group.headers[i]);
        }
        y += headerHeight + 2;

        for (const FBStatLine &line : group.rows) {
            y += 7;
            const QRectF rowRect(0, y, width, lineText + 8);
            const qreal textTop = y + 4;
            // Each line measures its own value count, so a line with fewer values than headers
            // aligns them from the right and leaves its name more room.
            const qreal valuesLeft = right - line.cols.size() * kValueColumn;
            if (hits)
                hits->lines.append({rowRect, line.playerID, line.name, playerLineClickable(line.playerID, s.sport())});
            if (p) {
                // The line's pieces share a vertical centre.
                const auto centredTop = [&](qreal height) { return textTop + (lineText - height) / 2; };
                // The number sits right-aligned in a 28 px box and never shrinks (scale 1.0); a
                // wider number is elided.
                drawFittedTabular(*p, QRectF(left, centredTop(lineHeight(numFont)), 28, lineHeight(numFont)),
                                  Qt::AlignRight, numFont, DarkTheme::white(0.55), line.num, 1.0);
                const qreal nameLeft = left + 28 + 8;
                PagePaint::drawDecorated(*p, QPointF(nameLeft, centredTop(nameStyle.height())), nameStyle,
                                         shortPlayerName(line.name), nameEffect,
                                         std::max<qreal>(0, valuesLeft - kNameGap - nameLeft), 0.75);
                const qreal valueTop = centredTop(lineHeight(valueFont));
                for (qsizetype i = 0; i < line.cols.size(); ++i) {
                    const QString value = line.cols[i].isEmpty() ? kEnDash : line.cols[i];
                    drawFittedTabular(*p, QRectF(valuesLeft + i * kValueColumn, valueTop, kValueColumn,
                                                 lineHeight(valueFont)),
                                      Qt::AlignRight, valueFont, Qt::white, value, 0.7);
                }
            }
            // Each line adds a 7 px gap before it, its text and 8 px; its hit rect covers the text
            // and the 8 px, not the gap.
            y += lineText + 8;
        }
    }
    return y - top;
}

void FootballTabsSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Hits are not rebuilt here; they come from rehit.
    render(&p, width(), nullptr);
    const int at = m_partFocus->current();
    if (at >= 0 && m_partFocus->ringsPart(at)) {
        const Part &part = m_parts[at];
        // Tabs and chips get a ring slightly outside their rect. Line rects span the full width,
        // so their ring is drawn 8 px inside at each end.
        const QRectF around = part.kind == Part::tab ? partRect(part).adjusted(-4, -3, 4, 3)
            : part.kind == Part::chip               ? partRect(part).adjusted(-2, -2, 2, 2)
                                                    : partRect(part).adjusted(8, 0, -8, 0);
        FocusRing::paint(p, around, part.kind == Part::line ? 6 : 9);
    }
}

void FootballTabsSection::resizeEvent(QResizeEvent *event)
{
    // Every tab, chip and line rect depends on the width, so a resize rebuilds them.
    DetailSection::resizeEvent(event);
    rehit();
}

void FootballTabsSection::rehit()
{
    // Cleared first because render appends to the lists.
    m_hits = {};
    render(nullptr, width(), &m_hits);
    m_parts = keyboardParts();
    // PartFocus is told the new count, so its index stays within m_parts.
    m_partFocus->setCount(int(m_parts.size()));
}

void FootballTabsSection::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // The parts the pointer reaches are those the keyboard does.
    for (const Part &part : std::as_const(m_parts)) {
        if (partRect(part).contains(event->position())) {
            press(part);
            return;
        }
    }
}

void FootballTabsSection::mouseMoveEvent(QMouseEvent *event)
{
    updateCursor(event->position());
}

void FootballTabsSection::leaveEvent(QEvent *event)
{
    DetailSection::leaveEvent(event);
    // The hand cursor set over a clickable line is cleared when the pointer leaves.
    unsetCursor();
}

// The cursor follows the row under the pointer, so a refresh that changes
// a row's clickability or removes it never leaves a stale hand behind.
void FootballTabsSection::updateCursor(QPointF position)
{
    bool hand = false;
    // The hand shows only under the players tab and inside the widget; the first line containing
    // the point decides.
    if (rect().contains(position.toPoint()) && footballTabFor(m_state.fbMode) == FootballTab::players) {
        for (const PlayerLineHit &line : std::as_const(m_hits.lines)) {
            if (line.rect.contains(position)) {
                hand = line.clickable;
                break;
            }
        }
    }
    if (hand)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

} // namespace orvanta
