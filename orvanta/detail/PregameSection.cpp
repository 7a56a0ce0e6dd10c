/*
 * Builds the matchup block shown for a scheduled game and the head-coaches part inside it.
 * PregameSection asks matchupParts which parts the state has data for, creates each part's widget
 * once on first need, stacks the shown ones in a vertical layout and forwards every state to them.
 * HeadCoachesSection paints two coach cards side by side under a heading. It opens a coach's page
 * on click or through its keyboard focus stops, and skips all work when a new state leaves the
 * coaches and sport unchanged.
 */
#include "PregameSection.h"

#include "BoxScoreSection.h"
#include "DarkTheme.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "InjuryLeadersSection.h"
#include "LinesSeriesSection.h"
#include "NameLines.h"

#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

constexpr qreal kRowInset = 22;
// The row's 4-point spacing on both sides of an 8-point spacer.
constexpr qreal kCardGap = 4 + 8 + 4;
constexpr qreal kNameMinScale = 0.65;

QFont headingFont()
{
    return Fonts::rounded(11, Fonts::Weight::black, 1.6);
}

QFont nameFont()
{
    return Fonts::font(22, Fonts::Weight::bold);
}

QFont recordFont()
{
    return Fonts::rounded(18, Fonts::Weight::bold);
}

QFont dashFont()
{
    return Fonts::font(19, Fonts::Weight::bold);
}

// Full font height with leading; every card height and rectangle in this file is built from it.
qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

QColor faded(QColor color, qreal opacity)
{
    color.setAlphaF(color.alphaF() * opacity);
    return color;
}

// A record counts only when present and non-empty; otherwise the card shows just the name.
bool hasRecord(const std::optional<GameCoach> &coach)
{
    return coach && coach->record && !coach->record->isEmpty();
}

// The card's height: the dash, or the name with its record under it.
qreal cardHeight(const std::optional<GameCoach> &coach)
{
    if (!coach)
        return lineHeight(dashFont());
    return lineHeight(nameFont()) + (hasRecord(coach) ? 4 + lineHeight(recordFont()) : 0);
}

} // namespace

// Keyboard focus steps through m_parts; both callbacks check the index because the list shrinks
// when a coach goes missing.
HeadCoachesSection::HeadCoachesSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
{
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_partFocus = new PartFocus(this, [this](int part) {
        if (part < m_parts.size())
            openCoach(m_parts[part]);
    });
    m_partFocus->setPartRect([this](int part) { return part < m_parts.size() ? cardRect(m_parts[part]) : QRectF(); });
}

void HeadCoachesSection::openCoach(bool away)
{
    if (coach(away))
        controller().openCoach(CoachTarget::fromGameCoach(m_sport, *coach(away)));
}

void HeadCoachesSection::setState(const DetailState &state)
{
    HeadCoaches next = headCoaches(state);
    const auto same = [](const std::optional<GameCoach> &a, const std::optional<GameCoach> &b) {
        return a.has_value() == b.has_value()
            && (!a || (a->slug == b->slug && a->name == b->name && a->record == b->record && a->title == b->title));
    };
    // m_set makes the first call apply even when the state matches the default members. The sport
    // is compared too, since opening a coach uses m_sport.
    if (m_set && next.heading == m_coaches.heading && same(next.away, m_coaches.away)
        && same(next.home, m_coaches.home) && state.sport() == m_sport)
        return;
    // Height is taken before and after, so the layout is asked to re-measure only when the cards'
    // height changes, while a repaint follows every change.
    const int before = contentHeight();
    m_coaches = std::move(next);
    m_sport = state.sport();
    m_set = true;
    m_parts.clear();
    // Focus stops are rebuilt away first and hold only sides with a coach, so a game with just a
    // home coach has one stop, pointing at the home card.
    for (const bool away : {true, false}) {
        if (coach(away))
            m_parts.append(away);
    }
    m_partFocus->setCount(int(m_parts.size()));
    if (contentHeight() != before)
        updateGeometry();
    update();
}

qreal HeadCoachesSection::cardTop() const
{
    return lineHeight(headingFont()) + 12;
}

int HeadCoachesSection::contentHeight() const
{
    return int(std::ceil(cardTop() + std::max(cardHeight(m_coaches.away), cardHeight(m_coaches.home))));
}

QSize HeadCoachesSection::sizeHint() const
{
    return QSize(500, contentHeight());
}

QRectF HeadCoachesSection::cardRect(bool away) const
{
    // Two equal cards between 22-pixel insets with a 16-pixel gap: at width 500 each is (500 − 44
    // − 16) / 2 = 220, away at 22 and home at 258. A narrow widget gives zero-width cards rather
    // than negative ones.
    const qreal w = std::max(0.0, (width() - 2 * kRowInset - kCardGap) / 2);
    const qreal left = away ? kRowInset : kRowInset + w + kCardGap;
    return QRectF(left, cardTop(), w, cardHeight(coach(away)));
}

void HeadCoachesSection::paintCard(QPainter &p, const QRectF &rect, const std::optional<GameCoach> &coach) const
{
    if (!coach) {
        p.setFont(dashFont());
        p.setPen(faded(DarkTheme::secondary(), 0.35));
        p.drawText(rect, Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("\u2014"));
        return;
    }
    const QString name = initialAndFamilyName(coach->name);
    QFont font = nameFont();
    const qreal full = QFontMetricsF(font).horizontalAdvance(name);
    // A wide name shrinks to fit but not below 0.65 of its size, and whatever still overflows is
    // elided. The name line keeps the unscaled font's height, so the record sits at the same place
    // on both cards.
    if (full > rect.width() && full > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * std::max(kNameMinScale, rect.width() / full)))));
    const qreal nameHeight = lineHeight(nameFont());
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(rect.left(), rect.top(), rect.width(), nameHeight), Qt::AlignCenter,
               QFontMetricsF(font).elidedText(name, Qt::ElideRight, rect.width()));
    if (hasRecord(coach)) {
        p.setFont(recordFont());
        p.setPen(accent());
        Fonts::drawTabular(p, QRectF(rect.left(), rect.top() + nameHeight + 4, rect.width(), lineHeight(recordFont())),
                           Qt::AlignCenter, *coach->record);
    }
}

void HeadCoachesSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setFont(headingFont());
    p.setPen(faded(DarkTheme::secondary(), 0.55));
    p.drawText(QRectF(0, 0, width(), lineHeight(headingFont())), Qt::AlignCenter, m_coaches.heading);
    paintCard(p, cardRect(true), m_coaches.away);
    paintCard(p, cardRect(false), m_coaches.home);
    // The ring is drawn only for a current stop that PartFocus says to ring, around that stop's
    // card.
    const int at = m_partFocus->current();
    if (at >= 0 && m_partFocus->ringsPart(at))
        FocusRing::paint(p, cardRect(m_parts[at]), 12);
}

void HeadCoachesSection::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // openCoach ignores a side without a coach, so a click on a dash does nothing.
    for (bool away : {true, false}) {
        if (cardRect(away).contains(event->position()))
            openCoach(away);
    }
}

void HeadCoachesSection::mouseMoveEvent(QMouseEvent *event)
{
    bool over = false;
    for (bool away : {true, false})
        over = over || (coach(away) && cardRect(away).contains(event->position()));
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

PregameSection::PregameSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_layout(new QVBoxLayout(this))
{
    // 24 above the first part and 28 between parts.
    m_layout->setContentsMargins(0, 24, 0, 0);
    m_layout->setSpacing(28);
}

DetailSection *PregameSection::makePart(MatchupPart part)
{
    switch (part) {
    // The box score is the section the single column shows for a live game,
    // without the space the column leaves above it.
    case MatchupPart::boxScore: return new BoxScoreSection(controller(), accent(), 0, this);
    case MatchupPart::lastGame: return new LastGameSection(controller(), accent(), this);
    case MatchupPart::lines: return new PregameLinesSection(controller(), accent(), this);
    case MatchupPart::series: return new SeasonSeriesSection(controller(), accent(), this);
    case MatchupPart::coaches: return new HeadCoachesSection(controller(), accent(), this);
    case MatchupPart::injuries:
        return new TeamListSection(TeamListSection::Kind::injuries, controller(), accent(), this);
    case MatchupPart::leaders:
        return new TeamListSection(TeamListSection::Kind::leaders, controller(), accent(), this);
    }
    // Reached only for a value outside the enum; setState then leaves that part out.
    return nullptr;
}

void PregameSection::setState(const DetailState &state)
{
    const QList<MatchupPart> parts = matchupParts(state);
    // The layout is rebuilt only when the list or order of parts changes; otherwise the existing
    // widgets just receive the new state.
    if (parts != m_shown) {
        m_shown = parts;
        // Sections keep their widgets while hidden, so a refresh that drops
        // and brings back a section costs no rebuild.
        while (m_layout->count() > 0)
            delete m_layout->takeAt(0);
        // Deleting the taken layout items leaves their widgets alive; all are hidden, then only
        // the listed parts are added back in the new order and shown.
        for (DetailSection *section : std::as_const(m_parts))
            section->hide();
        for (MatchupPart part : parts) {
            if (!m_parts.contains(part)) {
                DetailSection *made = makePart(part);
                if (!made)
                    continue;
                m_parts.insert(part, made);
            }
            m_layout->addWidget(m_parts.value(part));
            m_parts.value(part)->show();
        }
        // Height the block is given beyond its sections stays below them.
        m_layout->addStretch(1);
    }
    // Only shown parts receive the state; a hidden part catches up on the first call after it is
    // shown again.
    for (MatchupPart part : std::as_const(m_shown)) {
        if (DetailSection *section = m_parts.value(part))
            section->setState(state);
    }
}

} // namespace orvanta
