/*
 * Shows the two teams' starting quarterbacks as headshot cards at each end of a centred row, with
 * a three-column stat table between them: away values, labels, home values. The free functions
 * derive the title, stat labels, values, card names and badges from a DetailState.
 * QuarterbackSection keeps copies of the sport, title, labels and both starters, and redoes its
 * layout only when setState sees a change. Cards whose starter has an id in a supported sport are
 * focus stops and open the player's page on click.
 */
#include "QuarterbackSection.h"

#include "DarkTheme.h"
#include "EffectText.h"
#include "Effects.h"
#include "FocusRing.h"
#include "Fonts.h"
#include "Icons.h"
#include "LogoCache.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace orvanta {

namespace {

// Fixed geometry: 24 above the title, 120-wide cards with 88-pixel headshots, 18 between a card
// and the stats, and stat columns of 78, 62 and 78 with 10 between them.
constexpr qreal kAbove = 24;
constexpr qreal kCard = 120;
constexpr qreal kShot = 88;
constexpr qreal kGap = 18;
constexpr qreal kValue = 78;
constexpr qreal kLabel = 62;
constexpr qreal kStatSpacing = 10;
// 78 + 10 + 62 + 10 + 78 = 238, so the whole row is 2·120 + 2·18 + 238 = 514 wide.
constexpr qreal kStatsWidth = kValue + kStatSpacing + kLabel + kStatSpacing + kValue;

qreal lineHeight(const QFont &font)
{
    return QFontMetricsF(font).height();
}

QFont titleFont() { return Fonts::rounded(15, Fonts::Weight::black, 1.4); }
QFont nameFont() { return Fonts::rounded(19, Fonts::Weight::black); }
QFont badgeFont() { return Fonts::rounded(9, Fonts::Weight::black, 0.7); }
QFont valueFont() { return Fonts::rounded(24, Fonts::Weight::heavy); }
QFont labelFont() { return Fonts::rounded(14, Fonts::Weight::black); }

QColor orange()
{
    return DarkTheme::srgb(1.0, 0.62, 0.04);
}

bool hasStats(const std::optional<LeagueStarter> &starter)
{
    return starter && starter->stats && !starter->stats->isEmpty();
}

// Headshot, a 7-pixel gap and the name line, plus 7 and a badge line when the starter has a status
// or is stepping in.
qreal cardHeight(const std::optional<LeagueStarter> &starter)
{
    qreal h = kShot + 7 + lineHeight(nameFont());
    if (quarterbackBadge(starter))
        h += 7 + lineHeight(badgeFont());
    return h;
}

// One line, shrunk down to `minScale` to fit `rect`, digits in equal cells.
void drawFitted(QPainter &p, const QRectF &rect, Qt::Alignment align, const QString &text, QFont font,
                const QColor &color, qreal minScale)
{
    // Width is measured with digits in equal cells, the way drawTabular sets them, so the fit
    // holds once drawn; eliding comes only after shrinking to minScale.
    const qreal natural = Fonts::tabularWidth(font, text);
    if (natural > rect.width() && natural > 0)
        font.setPixelSize(std::max(1, int(std::floor(font.pixelSize() * std::max(minScale, rect.width() / natural)))));
    QString shown = text;
    if (Fonts::tabularWidth(font, shown) > rect.width())
        shown = QFontMetricsF(font).elidedText(text, Qt::ElideRight, rect.width());
    p.setFont(font);
    p.setPen(color);
    Fonts::drawTabular(p, rect, align | Qt::AlignVCenter, shown);
}

} // namespace

QStringList quarterbackStatLabels(const DetailState &state)
{
    // The labels, and so the table's rows, follow the away starter when it has any stats, else the
    // home one; the other side's values are then looked up by label.
    const std::optional<LeagueStarter> &source = hasStats(state.qbAway) ? state.qbAway : state.qbHome;
    QStringList labels;
    if (source && source->stats) {
        for (const StarterStat &stat : *source->stats)
            labels << stat.label;
    }
    return labels;
}

QString quarterbackSectionTitle(const DetailState &state)
{
    if (state.qbAway && state.qbAway->statsTitle)
        return state.qbAway->statsTitle->toUpper();
    if (state.qbHome && state.qbHome->statsTitle)
        return state.qbHome->statsTitle->toUpper();
    return QStringLiteral("STARTING QUARTERBACKS");
}

// An en dash fills the cell when the starter or that label is missing, so every table row has both
// values.
QString quarterbackStatValue(const std::optional<LeagueStarter> &starter, const QString &label)
{
    if (starter && starter->stats) {
        for (const StarterStat &stat : *starter->stats) {
            if (stat.label == label)
                return stat.value;
        }
    }
    return QStringLiteral("\u2013");
}

// TBD marks a side with no starter; an empty short name falls back to the full one.
QString quarterbackCardName(const std::optional<LeagueStarter> &starter)
{
    if (!starter)
        return QStringLiteral("TBD");
    if (starter->shortName && !starter->shortName->isEmpty())
        return *starter->shortName;
    return starter->name;
}

bool quarterbackCanOpen(const std::optional<LeagueStarter> &starter, Sport sport)
{
    // Opening needs a non-empty id and one of the five listed sports; every other sport gets no
    // link.
    if (!starter || !starter->id || starter->id->isEmpty())
        return false;
    switch (sport) {
    case Sport::nfl:
    case Sport::cfb:
    case Sport::mlb:
    case Sport::nba:
    case Sport::nhl: return true;
    default: return false;
    }
}

std::optional<QuarterbackBadge> quarterbackBadge(const std::optional<LeagueStarter> &starter)
{
    if (!starter)
        return std::nullopt;
    // A status wins over stepping in and is flagged as a status, which paints it orange; stepping
    // in counts only when set and true.
    if (starter->status)
        return QuarterbackBadge{starter->status->toUpper(), true};
    if (starter->steppingIn.value_or(false))
        return QuarterbackBadge{QStringLiteral("STEPPING IN"), false};
    return std::nullopt;
}

QuarterbackSection::QuarterbackSection(DetailController &controller, QColor accent, QWidget *parent)
    : DetailSection(controller, std::move(accent), parent)
    , m_logos(new LogoImages(this))
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    // Focus stops index m_parts, which holds only openable sides; the index checks cover the list
    // shrinking.
    m_partFocus = new PartFocus(this, [this](int part) {
        if (part < m_parts.size())
            open(m_parts[part]);
    });
    m_partFocus->setPartRect([this](int part) { return part < m_parts.size() ? cardRect(m_parts[part]) : QRectF(); });
}

void QuarterbackSection::open(bool away)
{
    const std::optional<LeagueStarter> &starter = away ? m_away : m_home;
    // The page is titled with the full name, not the card's short one.
    if (quarterbackCanOpen(starter, m_sport))
        controller().openPlayer(PlayerTarget::make(m_sport, *starter->id, starter->name));
}

void QuarterbackSection::setState(const DetailState &state)
{
    const QString title = quarterbackSectionTitle(state);
    const QStringList labels = quarterbackStatLabels(state);
    // Stats are compared as a flat label-value list plus whether they are present at all, so an
    // absent list and an empty one still differ.
    const auto same = [](const std::optional<LeagueStarter> &a, const std::optional<LeagueStarter> &b) {
        if (a.has_value() != b.has_value())
            return false;
        if (!a)
            return true;
        const auto statsOf = [](const LeagueStarter &s) {
            QStringList out;
            for (const StarterStat &stat : s.stats.value_or(QList<StarterStat>{}))
                out << stat.label << stat.value;
            return out;
        };
        return a->id == b->id && a->name == b->name && a->shortName == b->shortName && a->status == b->status
            && a->steppingIn == b->steppingIn && a->headshotURL() == b->headshotURL() && statsOf(*a) == statsOf(*b)
            && a->stats.has_value() == b->stats.has_value();
    };
    // An unchanged state returns early, before the focus stops, size and paint are redone.
    if (state.sport() == m_sport && title == m_title && labels == m_labels && same(state.qbAway, m_away)
        && same(state.qbHome, m_home))
        return;
    m_sport = state.sport();
    m_title = title;
    m_labels = labels;
    m_away = state.qbAway;
    m_home = state.qbHome;
    m_parts.clear();
    // Only sides that can open become focus stops, away first.
    for (const bool away : {true, false}) {
        if (quarterbackCanOpen(away ? m_away : m_home, m_sport))
            m_parts.append(away);
    }
    m_partFocus->setCount(int(m_parts.size()));
    updateGeometry();
    update();
}

QSize QuarterbackSection::sizeHint() const
{
    // The table needs one value line per label with 8 between, and the row is as tall as the
    // taller card or the table: two labels with a 30-pixel line give 68.
    const qreal stats = m_labels.isEmpty() ? 0 : m_labels.size() * lineHeight(valueFont()) + (m_labels.size() - 1) * 8;
    const qreal row = std::max({cardHeight(m_away), cardHeight(m_home), stats});
    return QSize(int(2 * kCard + 2 * kGap + kStatsWidth), int(std::ceil(kAbove + lineHeight(titleFont()) + 10 + row)));
}

QRectF QuarterbackSection::cardRect(bool away) const
{
    const qreal rowWidth = 2 * kCard + 2 * kGap + kStatsWidth;
    // The row is centred, and the home card starts 514 − 120 = 394 from the row's left, leaving 18
    // after the stats.
    const qreal left = (width() - rowWidth) / 2;
    const qreal top = kAbove + lineHeight(titleFont()) + 10;
    const qreal x = away ? left : left + rowWidth - kCard;
    return QRectF(x, top, kCard, cardHeight(away ? m_away : m_home));
}

void QuarterbackSection::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const QFont title = titleFont();
    p.setFont(title);
    p.setPen(DarkTheme::white(0.45));
    p.drawText(QRectF(0, kAbove, width(), lineHeight(title)), Qt::AlignCenter,
               QFontMetricsF(title).elidedText(m_title, Qt::ElideRight, width()));

    const QRectF away = cardRect(true);
    paintCard(p, away, m_away);
    paintCard(p, cardRect(false), m_home);

    // Stat rows start level with the cards' tops and step by the value line plus 8, matching
    // sizeHint.
    qreal y = away.top();
    const qreal left = away.right() + kGap;
    const qreal valueHeight = lineHeight(valueFont());
    for (const QString &label : std::as_const(m_labels)) {
        drawFitted(p, QRectF(left, y, kValue, valueHeight), Qt::AlignRight, quarterbackStatValue(m_away, label),
                   valueFont(), Qt::white, 0.6);
        drawFitted(p, QRectF(left + kValue + kStatSpacing, y, kLabel, valueHeight), Qt::AlignHCenter,
                   label.toUpper(), labelFont(), DarkTheme::white(0.4), 0.6);
        drawFitted(p, QRectF(left + kValue + kLabel + 2 * kStatSpacing, y, kValue, valueHeight), Qt::AlignLeft,
                   quarterbackStatValue(m_home, label), valueFont(), Qt::white, 0.6);
        y += valueHeight + 8;
    }
    // The ring is drawn 6 wider and 4 taller on each side than the current card.
    const int at = m_partFocus->current();
    if (at >= 0 && m_partFocus->ringsPart(at))
        FocusRing::paint(p, cardRect(m_parts[at]).adjusted(-6, -4, 6, 4), 12);
}

void QuarterbackSection::paintCard(QPainter &p, const QRectF &rect, const std::optional<LeagueStarter> &starter)
{
    // The headshot circle sits centred at the card's top; a faint disc is always painted, so a
    // slow or missing image still leaves a shape.
    const QRectF shot(rect.center().x() - kShot / 2, rect.top(), kShot, kShot);
    p.setPen(Qt::NoPen);
    p.setBrush(DarkTheme::white(0.06));
    p.drawEllipse(shot);
    const QString headshot = starter ? starter->headshotURL() : QString();
    // The image is clipped to the circle between save and restore, so the clip does not reach the
    // name; without a headshot a person icon fills the disc.
    if (!headshot.isEmpty()) {
        p.save();
        QPainterPath clip;
        clip.addEllipse(shot);
        p.setClipPath(clip);
        m_logos->draw(p, shot, sizedLogoURL(headshot, kShot), QString());
        p.restore();
    } else {
        Icons::draw(p, shot, QStringLiteral("person.fill"), DarkTheme::white(0.22), 36);
    }
    qreal y = shot.bottom() + 7;
    const QFont name = nameFont();
    const QString shown = QFontMetricsF(name).elidedText(quarterbackCardName(starter), Qt::ElideRight, rect.width());
    paintText(p, QRectF(rect.left(), y, rect.width(), lineHeight(name)), Qt::AlignCenter, shown,
              TextLook(name, GradientSpec::flat(Qt::white), DizazodeVevu{0.9, true, 1}.shadows()));
    y += lineHeight(name);
    if (const auto badge = quarterbackBadge(starter)) {
        y += 7;
        const QFont font = badgeFont();
        p.setFont(font);
        p.setPen(badge->isStatus ? orange() : DarkTheme::white(0.35));
        // The badge may spread 20 pixels past each side of the card before it is elided.
        p.drawText(QRectF(rect.left() - 20, y, rect.width() + 40, lineHeight(font)), Qt::AlignCenter,
                   QFontMetricsF(font).elidedText(badge->text, Qt::ElideRight, rect.width() + 40));
    }
}

// Returns a pointer to the member starter whose card holds the point, away checked first, or null
// outside both cards.
const std::optional<LeagueStarter> *QuarterbackSection::starterAt(QPointF point) const
{
    for (const bool away : {true, false}) {
        if (cardRect(away).contains(point))
            return away ? &m_away : &m_home;
    }
    return nullptr;
}

void QuarterbackSection::mouseMoveEvent(QMouseEvent *event)
{
    const auto *starter = starterAt(event->position());
    // The pointing hand shows only over a card that can open; elsewhere the widget's default
    // cursor comes back.
    if (starter && quarterbackCanOpen(*starter, m_sport))
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void QuarterbackSection::leaveEvent(QEvent *)
{
    unsetCursor();
}

void QuarterbackSection::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // open re-checks quarterbackCanOpen, so a click on a card that cannot open does nothing.
    if (const auto *starter = starterAt(event->position()))
        open(starter == &m_away);
}

} // namespace orvanta
