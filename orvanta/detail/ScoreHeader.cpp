/*
 * Paints a game's header as one widget: the away team's column on the left, the home team's on the
 * right, and a centre panel whose kind and width come from the state. setState rebuilds both
 * columns, picks the panel, lists the clickable parts for keyboard focus, and creates, updates or
 * deletes the seven-segment clock child. heightForWidth sums fixed spacings and font line heights
 * to match what the paint methods draw. Painting records the team blocks and starter cards as
 * rectangles. Mouse presses and the keyboard focus ring both read those rectangles, so they are
 * empty until the first paint.
 */
#include "ScoreHeader.h"

#include "AccentSettings.h"
#include "BasesDiamond.h"
#include "CalendarParts.h"
#include "EffectText.h"
#include "Effects.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"
#include "SevenSegClock.h"
#include "Shapes.h"
#include "UpcomingTexts.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace orvanta {

namespace {

// Gap between each side column and the centre panel; the logo and headshot sizes are square sides
// in pixels, also used when asking for sized images.
constexpr qreal kSpacing = 4;
constexpr qreal kLogo = 80;
constexpr qreal kHeadshot = 112;

QColor white(qreal opacity)
{
    QColor c(Qt::white);
    c.setAlphaF(opacity);
    return c;
}

// Scales the existing alpha rather than replacing it: an accent at 0.8 alpha faded by 0.75 ends at
// 0.6.
QColor faded(QColor c, qreal opacity)
{
    c.setAlphaF(c.alphaF() * opacity);
    return c;
}

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

// Draws `text` in one line centred in `rect`, shrunk down to `minScale` to fit;
// with `effect`, the tie-dye lettering goes behind it while that theme is on.
void drawFitted(QPainter &p, const QRectF &rect, const QString &text, QFont font, const QColor &color,
                Qt::Alignment align = Qt::AlignCenter, qreal minScale = 0.6,
                const std::optional<DizazodeVevu> &effect = std::nullopt)
{
    // A pixel-sized font reports its pixel size; otherwise the point size is taken, and any shrink
    // below applies it as pixels.
    const qreal size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
    const qreal width = QFontMetricsF(font).horizontalAdvance(text);
    // Shrinks only when the text is too wide, by the ratio of room to width but not below
    // minScale. For example, 28px text 200 wide in 150 becomes 21px; in 80 the ratio 0.4 is
    // clamped to 0.6, giving 16px after truncation. Anything still too wide is then elided.
    if (width > rect.width() && width > 0)
        font.setPixelSize(std::max(1, int(size * std::max(minScale, rect.width() / width))));
    p.setFont(font);
    p.setPen(color);
    const QString shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    // An empty shadow stack, including when no effect is passed, falls back to a plain single-line
    // draw.
    if (const ShadowStack shadows = effect ? effect->shadows() : ShadowStack(); !shadows.isEmpty()) {
        paintText(p, rect, align, shown, TextLook(font, GradientSpec::flat(color), shadows));
        return;
    }
    p.drawText(rect, align | Qt::TextSingleLine, shown);
}

} // namespace

ScoreHeader::ScoreHeader(QColor accent, TeamClick onTeam, ProbableClick onProbable, QWidget *parent)
    : QWidget(parent)
    , m_accent(std::move(accent))
    , m_onTeam(std::move(onTeam))
    , m_onProbable(std::move(onProbable))
    , m_logos(new LogoImages(this))
{
    // Height depends on width, so layouts ask heightForWidth for it.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // Accent changes only repaint; m_accent is fixed at construction, but the score's colour and
    // shadows read the stored accent choice while painting.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, qOverload<>(&QWidget::update));
    // Focus indexes map into m_parts; the bounds check ignores an index past the current list.
    m_partFocus = new PartFocus(this, [this](int part) {
        if (part < m_parts.size())
            press(m_parts[part]);
    });
    m_partFocus->setPartRect([this](int part) { return part < m_parts.size() ? partRect(m_parts[part]) : QRectF(); });
}

void ScoreHeader::press(Part part)
{
    // Away parts read the away column, the rest the home one.
    const Sport sport = m_state.target.sport;
    const TeamColumn &column = part == Part::awayTeam || part == Part::awayProbable ? m_away : m_home;
    if (part == Part::awayTeam || part == Part::homeTeam) {
        if (m_onTeam)
            m_onTeam(column.teamID, column.abbr, column.logoURL);
    } else if (m_onProbable && column.probable) {
        // The second argument tells the callback whether the starter's page opens, since a mouse
        // click reaches a card even when it is not a keyboard stop.
        m_onProbable(*column.probable, probableOpensPage(*column.probable, sport));
    }
}

QRectF ScoreHeader::partRect(Part part) const
{
    // These are the rectangles saved by the last paintColumn, so they are empty before the first
    // paint and reflect the width at that paint.
    switch (part) {
    case Part::awayTeam: return m_awayBlock;
    case Part::homeTeam: return m_homeBlock;
    case Part::awayProbable: return m_awayCard;
    case Part::homeProbable: return m_homeCard;
    }
    return {};
}

qreal ScoreHeader::centreWidth(CentrePanel panel)
{
    switch (panel) {
    case CentrePanel::pregame: return 190;
    case CentrePanel::clock: return 150;
    case CentrePanel::baseball: return 170;
    case CentrePanel::dash: return 80;
    }
    // Reached only for a value outside the enum; it matches the dash width.
    return 80;
}

void ScoreHeader::setState(const DetailState &state)
{
    m_state = state;
    m_away = teamColumn(state, true);
    m_home = teamColumn(state, false);
    m_panel = centrePanel(state);
    // Stops are rebuilt in reading order: away team, home team, away starter, home starter. Each
    // is added only when its callback exists and it opens a page, so only a home starter
    // qualifying gives a single stop at index 0.
    m_parts.clear();
    const Sport sport = state.target.sport;
    if (m_onTeam && teamOpensPage(m_away.teamID, sport))
        m_parts.append(Part::awayTeam);
    if (m_onTeam && teamOpensPage(m_home.teamID, sport))
        m_parts.append(Part::homeTeam);
    if (m_onProbable && m_away.probable && probableOpensPage(*m_away.probable, sport))
        m_parts.append(Part::awayProbable);
    if (m_onProbable && m_home.probable && probableOpensPage(*m_home.probable, sport))
        m_parts.append(Part::homeProbable);
    m_partFocus->setCount(int(m_parts.size()));
    std::optional<QString> clock;
    // The clock text is sought only for the clock panel, where the live game is read; any other
    // panel, or no text, removes the clock.
    if (m_panel == CentrePanel::clock)
        clock = SevenSegClock::clockText(state.live->detail);
    if (clock) {
        // Created once and reused; text and colour are refreshed on every state because clockColor
        // takes the state.
        if (!m_clock) {
            m_clock = new SevenSegClock(*clock, clockColor(state, ledRed()), 34, true, this);
            m_clock->show();
        }
        m_clock->setText(*clock);
        m_clock->setColor(clockColor(state, ledRed()));
    } else if (m_clock) {
        delete m_clock;
        m_clock = nullptr;
    }
    // Repositioned now because the panel width may have changed; the layout is then asked to query
    // the height again.
    placeClock();
    updateGeometry();
    update();
}

QRectF ScoreHeader::centreRect() const
{
    const qreal cw = centreWidth(m_panel);
    // Centred horizontally over the full height: at width 600, the 190-wide pregame panel spans x
    // 205 to 395.
    return QRectF((width() - cw) / 2, 0, cw, height());
}

void ScoreHeader::placeClock()
{
    if (!m_clock)
        return;
    const QSize hint = m_clock->sizeHint();
    const QRectF centre = centreRect();
    // Centred on the panel at y 26, the same top that centreHeight and paintClockPanel start from,
    // so the period box lands below the clock.
    m_clock->setGeometry(int(centre.center().x() - hint.width() / 2.0), 26, hint.width(), hint.height());
}

void ScoreHeader::resizeEvent(QResizeEvent *)
{
    // Only the clock needs moving; painted content is laid out afresh in paintEvent.
    placeClock();
}

qreal ScoreHeader::columnHeight(const TeamColumn &c) const
{
    // Mirrors paintColumn step by step with the same spacings and fonts, so a change to one needs
    // the same change in the other or the header clips or leaves a gap. A starter card replaces
    // the score; the two are never both counted.
    qreal h = kLogo + 8 + lineHeight(Fonts::rounded(28, Fonts::Weight::black));
    if (!c.record.isEmpty())
        h += 1 + lineHeight(Fonts::rounded(14, Fonts::Weight::black));
    if (!c.ats.isEmpty())
        h += 1 + lineHeight(Fonts::rounded(11, Fonts::Weight::black));
    if (c.timeouts)
        h += 8 + 5;
    if (c.probable)
        h += 8 + 6 + kHeadshot + 8 + lineHeight(Fonts::rounded(27, Fonts::Weight::bold));
    else if (c.score)
        h += 8 + lineHeight(Fonts::rounded(76, Fonts::Weight::black));
    return h;
}

qreal ScoreHeader::centreHeight() const
{
    switch (m_panel) {
    case CentrePanel::clock: {
        // Same start as placeClock, plus the clock's height and gap, then one 25-pixel row per
        // period in the longer line score.
        qreal h = 26;
        if (m_clock)
            h += m_clock->sizeHint().height() + 18;
        const int rows = std::max(m_state.live->awayLine.size(), m_state.live->homeLine.size());
        return h + rows * 25;
    }
    // Fixed totals rather than measured text, so changing these panels' fonts or spacings means
    // updating the sums. The pregame sum adds a fixed block only when there are comparison rows.
    case CentrePanel::baseball: return 46 + 31 + 10 + 8 + 10 + 26 + 10 + 2 + 2 * 28;
    case CentrePanel::pregame: return 86 + 20 + 44 + (pitcherComparison(m_state).isEmpty() ? 0 : 24 + 4 * 26);
    case CentrePanel::dash: return 92 + 44;
    }
    return 0;
}

int ScoreHeader::heightForWidth(int) const
{
    // Width is ignored: the tallest of the two columns and the centre, rounded up, plus 4 pixels
    // of slack.
    return int(std::ceil(std::max({columnHeight(m_away), columnHeight(m_home), centreHeight()}))) + 4;
}

QSize ScoreHeader::sizeHint() const
{
    // A nominal width for the hint only; the real height comes from heightForWidth.
    return QSize(600, heightForWidth(600));
}

void ScoreHeader::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF centre = centreRect();
    // Both columns get the room left of the panel minus the gap, so they stay equal. At width 600
    // with the pregame panel, each is 201 wide and the home one starts at 399. The width is
    // clamped to zero when the widget is narrower than the panel.
    const qreal colWidth = std::max<qreal>(0, centre.left() - kSpacing);
    paintColumn(p, m_away, QRectF(0, 0, colWidth, height()), true);
    paintColumn(p, m_home, QRectF(centre.right() + kSpacing, 0, colWidth, height()), false);
    switch (m_panel) {
    case CentrePanel::clock: paintClockPanel(p, centre); break;
    case CentrePanel::baseball: paintBaseballPanel(p, centre); break;
    case CentrePanel::pregame: paintPregamePanel(p, centre); break;
    case CentrePanel::dash: {
        const QFont font = Fonts::rounded(34, Fonts::Weight::black);
        p.setFont(font);
        p.setPen(white(0.2));
        p.drawText(QRectF(centre.left(), 92, centre.width(), lineHeight(font)), Qt::AlignCenter,
                   QStringLiteral("\u2013"));
        break;
    }
    }
    // The places were found while painting the columns.
    const int at = m_partFocus->current();
    if (at >= 0 && m_partFocus->ringsPart(at))
        FocusRing::paint(p, partRect(m_parts[at]).adjusted(-2, 0, 2, 4), 12);
}

void ScoreHeader::paintColumn(QPainter &p, const TeamColumn &c, const QRectF &box, bool away)
{
    qreal y = box.top();
    const QRectF logo(box.center().x() - kLogo / 2, y, kLogo, kLogo);
    m_logos->draw(p, logo, sizedLogoURL(c.logoURL, kLogo), c.abbr);
    y += kLogo + 8;

    // Rank and abbreviation share a baseline.
    const QFont abbrFont = Fonts::rounded(28, Fonts::Weight::black);
    const QFont rankFont = Fonts::rounded(16, Fonts::Weight::black);
    const QString rank = c.rank ? QString::number(*c.rank) : QString();
    // The rank takes its text width plus a 4-pixel gap, and the abbreviation is capped to what
    // remains so the pair fits. With a 24-pixel rank and a 60-pixel abbreviation, the pair starts
    // 42 pixels left of centre.
    const qreal rankWidth = rank.isEmpty() ? 0 : QFontMetricsF(rankFont).horizontalAdvance(rank) + 4;
    const qreal abbrWidth = std::min(QFontMetricsF(abbrFont).horizontalAdvance(c.abbr), box.width() - rankWidth);
    const qreal rowLeft = box.center().x() - (rankWidth + abbrWidth) / 2;
    // Both are drawn at the abbreviation's ascent, so the smaller rank digits share its baseline.
    const qreal baseline = y + QFontMetricsF(abbrFont).ascent();
    if (!rank.isEmpty()) {
        p.setFont(rankFont);
        p.setPen(m_accent);
        p.drawText(QPointF(rowLeft, baseline), rank);
    }
    drawFitted(p, QRectF(rowLeft + rankWidth, y, abbrWidth, lineHeight(abbrFont)), c.abbr, abbrFont, Qt::white,
               Qt::AlignCenter, 0.6, DizazodeVevu{1.2, true, 1});
    qreal blockBottom = y + lineHeight(abbrFont);
    y = blockBottom;
    if (!c.record.isEmpty()) {
        const QFont font = Fonts::rounded(14, Fonts::Weight::black);
        y += 1;
        drawFitted(p, QRectF(box.left(), y, box.width(), lineHeight(font)), c.record, font, white(0.5));
        y += lineHeight(font);
    }
    if (!c.ats.isEmpty()) {
        const QFont font = Fonts::rounded(11, Fonts::Weight::black, 0.6);
        y += 1;
        drawFitted(p, QRectF(box.left(), y, box.width(), lineHeight(font)), c.ats + QStringLiteral(" ATS"), font,
                   faded(m_accent, 0.75));
        y += lineHeight(font);
    }
    // The team block runs from the logo down to the last text line, excluding timeouts and the
    // card, and is what a team click hits.
    blockBottom = y;
    (away ? m_awayBlock : m_homeBlock) = QRectF(box.left(), box.top(), box.width(), blockBottom - box.top());

    if (c.timeouts) {
        y += 8;
        // Three 20-wide pills 5 apart, stepped by 25; with 2 timeouts, the first two are filled
        // and the third is outlined.
        const qreal rowWidth = 3 * 20 + 2 * 5;
        for (int i = 0; i < 3; ++i) {
            const QRectF pill(box.center().x() - rowWidth / 2 + i * 25, y, 20, 5);
            if (i < *c.timeouts)
                Shapes::fillCapsule(p, pill, m_accent);
            else
                Shapes::stroke(p, Shapes::capsule(pill.adjusted(0.6, 0.6, -0.6, -0.6)), white(0.34), 1.2);
        }
        y += 5;
    }

    QRectF &card = away ? m_awayCard : m_homeCard;
    // Reset on each paint, so a column that loses its starter no longer has a hit area.
    card = QRectF();
    if (c.probable) {
        y += 8 + 6;
        const QRectF shot(box.center().x() - kHeadshot / 2, y, kHeadshot, kHeadshot);
        p.setPen(Qt::NoPen);
        p.setBrush(white(0.06));
        p.drawEllipse(shot);
        // The headshot is clipped to the circle; without one, a person icon sits on the faint
        // disc.
        if (!c.probable->headshot.isEmpty()) {
            p.save();
            QPainterPath clip;
            clip.addEllipse(shot);
            p.setClipPath(clip);
            m_logos->draw(p, shot, sizedLogoURL(c.probable->headshot, kHeadshot), c.abbr);
            p.restore();
        } else {
            Icons::draw(p, shot, QStringLiteral("person.fill"), white(0.22), 46);
        }
        y += kHeadshot + 8;
        const QFont font = Fonts::rounded(27, Fonts::Weight::bold);
        const QString name = c.probable->shortName.isEmpty() ? c.probable->name : c.probable->shortName;
        drawFitted(p, QRectF(box.left(), y, box.width(), lineHeight(font)), name, font, Qt::white, Qt::AlignCenter,
                   0.6, DizazodeVevu{1.0, true, 1});
        y += lineHeight(font);
        // The card spans the column width from 6 pixels above the headshot to the bottom of the
        // name.
        card = QRectF(box.left(), shot.top() - 6, box.width(), y - shot.top() + 6);
    } else if (c.score) {
        y += 8;
        const QFont font = Fonts::rounded(76, Fonts::Weight::black);
        const AccentChoice stored = AccentSettings::instance().accent();
        // The leading side's score takes the accent, except under the tie-dye choice, where it
        // stays white.
        const QColor color = c.leading && stored != AccentChoice::tieDye ? m_accent : QColor(Qt::white);
        const QRectF rect(box.left(), y, box.width(), lineHeight(font));
        // When there are shadows for the stored choice, the score goes through paintText;
        // otherwise tabular digits keep widths steady as the score changes.
        if (const ShadowStack shadows = DizazodeVevu{2, true, 2}.shadows(stored); !shadows.isEmpty()) {
            paintText(p, rect, Qt::AlignCenter, *c.score, TextLook(font, GradientSpec::flat(color), shadows, true));
        } else {
            p.setFont(font);
            p.setPen(color);
            Fonts::drawTabular(p, rect, Qt::AlignCenter, *c.score);
        }
    }
}

void ScoreHeader::paintClockPanel(QPainter &p, const QRectF &box)
{
    // Starts below the clock exactly as centreHeight counts, and draws nothing when neither line
    // score has periods.
    qreal y = 26;
    if (m_clock)
        y += m_clock->sizeHint().height() + 18;
    const Game &g = *m_state.live;
    const int n = std::max(g.awayLine.size(), g.homeLine.size());
    if (n == 0)
        return;
    const qreal rowHeight = 25;
    // A 112-wide box centred in the panel, one 25-pixel row per period. The period label takes 22
    // pixels, and each side gets (112 - 22) / 2 = 45.
    const QRectF frame(box.center().x() - 56, y, 112, n * rowHeight);
    p.save();
    // Clipped to the rounded frame so the highlighted last row's fill follows the corners.
    p.setClipPath(Shapes::roundedRect(frame, 6));
    for (int i = 0; i < n; ++i) {
        const QRectF row(frame.left(), y + i * rowHeight, frame.width(), rowHeight);
        // The last row is treated as the current period and gets the accent fill and label colour.
        const bool current = i == n - 1;
        if (current)
            p.fillRect(row, faded(m_accent, 0.16));
        if (i > 0)
            p.fillRect(QRectF(row.left(), row.top(), row.width(), 1), white(0.07));
        p.setFont(Fonts::rounded(11, Fonts::Weight::black));
        p.setPen(current ? m_accent : white(0.45));
        p.drawText(QRectF(row.left(), row.top(), 22, row.height()), Qt::AlignCenter, periodLabel(i));
        const qreal cell = (row.width() - 22) / 2;
        p.setFont(Fonts::rounded(16, Fonts::Weight::black));
        p.setPen(current ? QColor(Qt::white) : white(0.9));
        // A shorter line score leaves its side blank in the extra rows.
        const QString a = i < g.awayLine.size() ? g.awayLine[i] : QString();
        const QString h = i < g.homeLine.size() ? g.homeLine[i] : QString();
        Fonts::drawTabular(p, QRectF(row.left() + 22, row.top(), cell, row.height()), Qt::AlignCenter, a);
        Fonts::drawTabular(p, QRectF(row.left() + 22 + cell, row.top(), cell, row.height()), Qt::AlignCenter, h);
    }
    p.restore();
    // The outline is drawn after restoring the clip, inset half a pixel so the 1-pixel line falls
    // whole on pixels.
    Shapes::stroke(p, Shapes::roundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 6), white(0.07), 1);
}

void ScoreHeader::paintBaseballPanel(QPainter &p, const QRectF &box)
{
    const Situation &s = *m_state.live->situation;
    qreal y = 46;
    const QSizeF diamond = BasesDiamond::layoutSize(13);
    BasesDiamond::paint(p, QRectF(box.center().x() - diamond.width() / 2, y, diamond.width(), diamond.height()),
                        s.onFirst, s.onSecond, s.onThird, m_accent, 13);
    y += diamond.height() + 10;
    p.setPen(Qt::NoPen);
    // Two out dots, each filled when its index is below the out count: one out fills only the left
    // dot.
    for (int i = 0; i < 2; ++i) {
        p.setBrush(i < s.outs ? m_accent : white(0.18));
        p.drawEllipse(QRectF(box.center().x() - 10.5 + i * 13, y, 8, 8));
    }
    y += 8 + 10;
    // The count shows only when both balls and strikes are present, as balls, en dash, strikes.
    if (s.balls && s.strikes) {
        const QFont font = Fonts::rounded(20, Fonts::Weight::black);
        p.setFont(font);
        p.setPen(Qt::white);
        Fonts::drawTabular(p, QRectF(box.left(), y, box.width(), lineHeight(font)), Qt::AlignCenter,
                           QString::number(*s.balls) + QStringLiteral("\u2013") + QString::number(*s.strikes));
        y += lineHeight(font) + 10;
    }
    y += 2;
    const auto nameOf = [](const std::optional<PlayerSitRef> &ref) {
        return ref && ref->athlete ? ref->athlete->displayName : QString();
    };
    // Each row centres a badge capsule, a 5-pixel gap and the last name as one unit, then advances
    // y by the taller of badge and name plus 5. A row with no name is skipped.
    const auto row = [&](const QString &label, bool highlighted, const QString &fullName) {
        const QFont badgeFont = Fonts::rounded(10, Fonts::Weight::black);
        const QFont nameFont = Fonts::rounded(18, Fonts::Weight::heavy);
        const QString name = lastName(fullName);
        const qreal badgeW = QFontMetricsF(badgeFont).horizontalAdvance(label) + 12;
        const qreal badgeH = lineHeight(badgeFont) + 6;
        const qreal nameW = QFontMetricsF(nameFont).horizontalAdvance(name);
        const qreal rowH = std::max(badgeH, lineHeight(nameFont));
        qreal x = box.center().x() - (badgeW + 5 + nameW) / 2;
        const QRectF badge(x, y + (rowH - badgeH) / 2, badgeW, badgeH);
        Shapes::fillCapsule(p, badge, highlighted ? m_accent : white(0.16));
        p.setFont(badgeFont);
        p.setPen(highlighted ? QColor(Qt::black) : white(0.75));
        p.drawText(badge, Qt::AlignCenter, label);
        p.setFont(nameFont);
        p.setPen(highlighted ? QColor(Qt::white) : white(0.8));
        p.drawText(QRectF(badge.right() + 5, y, nameW + 2, rowH), Qt::AlignVCenter | Qt::AlignLeft, name);
        y += rowH + 5;
    };
    if (const QString batter = nameOf(s.batter); !batter.isEmpty())
        row(QStringLiteral("AB"), true, batter);
    if (const QString pitcher = nameOf(s.pitcher); !pitcher.isEmpty())
        row(QStringLiteral("P"), false, pitcher);
}

void ScoreHeader::paintPregamePanel(QPainter &p, const QRectF &box)
{
    const UpcomingGame &game = *m_state.upcoming;
    qreal y = 86;
    // A fixed 190-wide column centred in the panel, the same width centreWidth gives the pregame
    // panel.
    const QRectF column(box.center().x() - 95, 0, 190, height());
    // The day line is drawn only when present and non-empty; otherwise the start time moves up.
    if (const auto day = game.dayLabel(); day && !day->isEmpty()) {
        const QFont font = Fonts::rounded(13, Fonts::Weight::black, 1.4);
        drawFitted(p, QRectF(column.left(), y, column.width(), lineHeight(font)), *day, font, white(0.65 * 0.6),
                   Qt::AlignCenter, 0.7);
        y += lineHeight(font) + 2;
    }
    const QFont timeFont = Fonts::rounded(34, Fonts::Weight::black);
    drawFitted(p, QRectF(column.left(), y, column.width(), lineHeight(timeFont)), startTimeText(game.scheduledTime),
               timeFont, m_accent);
    y += lineHeight(timeFont);
    const QList<PitcherComparisonRow> rows = pitcherComparison(m_state);
    if (rows.isEmpty())
        return;
    y += 24;
    const QFont valueFont = Fonts::rounded(18, Fonts::Weight::black);
    const QFont labelFont = Fonts::rounded(9, Fonts::Weight::black);
    const qreal rowH = lineHeight(valueFont);
    // Three cells per row: (190 - 40 - 10) / 2 = 70 for each value, with the 40-wide label between
    // them and 5 pixels on either side. Away values align right and home values left, so both meet
    // the label.
    const qreal side = (column.width() - 40 - 10) / 2;
    for (const PitcherComparisonRow &row : rows) {
        // An empty value shows as an en dash.
        const auto shown = [](const QString &text) { return text.isEmpty() ? QStringLiteral("\u2013") : text; };
        drawFitted(p, QRectF(column.left(), y, side, rowH), shown(row.away), valueFont, Qt::white,
                   Qt::AlignRight | Qt::AlignVCenter, 0.55);
        drawFitted(p, QRectF(column.left() + side + 5, y, 40, rowH), row.label, labelFont, white(0.65 * 0.6),
                   Qt::AlignCenter, 0.6);
        drawFitted(p, QRectF(column.left() + side + 50, y, side, rowH), shown(row.home), valueFont, Qt::white,
                   Qt::AlignLeft | Qt::AlignVCenter, 0.55);
        y += rowH + 4;
    }
}

void ScoreHeader::mousePressEvent(QMouseEvent *event)
{
    // A starter's card lies within its team's block: the card first.
    for (const Part part : {Part::awayProbable, Part::homeProbable, Part::awayTeam, Part::homeTeam}) {
        // Rectangles come from the last paint; a click outside all four does nothing.
        if (partRect(part).contains(event->position())) {
            press(part);
            return;
        }
    }
}

} // namespace orvanta
