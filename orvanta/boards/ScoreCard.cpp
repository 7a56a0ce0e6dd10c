#include "ScoreCard.h"

#include "AccentSettings.h"
#include "CardEffects.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "Json.h"
#include "PaintSlot.h"
#include "ScoreMarkerViews.h"
#include "Shapes.h"
#include "SituationMarkers.h"
#include "TeamLogo.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QTimer>
#include <QVariantAnimation>

namespace orvanta {

namespace {

using Fonts::Weight;
namespace Markers = ScoreMarkerViews;

constexpr int logoSize = 27;
constexpr qreal cornerRadius = 14;

std::optional<qint64> wholeScore(const QString &score)
{
    return json::int64Text(score);
}

PaintSlot *newSlot(QWidget *parent)
{
    auto *slot = new PaintSlot(parent);
    slot->hide();
    return slot;
}

void showSlot(PaintSlot *slot, const SlotContent &content)
{
    slot->setContent(content);
    slot->show();
}

SlotContent textContent(const CardText &text, bool shrinks)
{
    SlotContent content;
    content.size = text.naturalSize();
    if (shrinks)
        content.minimumWidth = 0;
    content.paint = [text](QPainter &painter, const QRectF &rect) { text.paint(painter, rect); };
    return content;
}

SlotContent rule(double opacity)
{
    SlotContent content;
    content.size = {0, 1};
    content.paint = [opacity](QPainter &painter, const QRectF &rect) {
        painter.fillRect(rect, DarkTheme::white(opacity));
    };
    return content;
}

} // namespace

ScoreCard::ScoreCard(Game game, Sport sport, QColor accent, std::optional<QString> sportLabel, bool isFavorite,
                     std::function<void()> onTap, QWidget *parent)
    : QWidget(parent), m_game(std::move(game)), m_sport(sport), m_accent(accent),
      m_sportLabel(std::move(sportLabel)), m_isFavorite(isFavorite), m_onTap(std::move(onTap))
{
    setAttribute(Qt::WA_Hover, false);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(14, 6, 14, 4);
    header->setSpacing(5);
    m_star = newSlot(this);
    m_detail = newSlot(this);
    header->addWidget(m_star, 0, Qt::AlignVCenter);
    header->addWidget(m_detail, 0, Qt::AlignVCenter);
    header->addStretch(1);
    column->addLayout(header);

    m_topRule = newSlot(this);
    m_topRule->setStretching(true);
    column->addWidget(m_topRule);
    column->addLayout(buildRow(m_away));
    m_middleRule = newSlot(this);
    m_middleRule->setStretching(true);
    column->addWidget(m_middleRule);
    column->addLayout(buildRow(m_home));

    m_flashAnimation = new QVariantAnimation(this);
    connect(m_flashAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_flashLevel = value.toReal();
        update();
    });
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { refresh(); });
    refresh();
}

ScoreCard::~ScoreCard() = default;

QBoxLayout *ScoreCard::buildRow(Row &row)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(7);

    auto *identity = new QVBoxLayout;
    identity->setSpacing(0);
    auto *logoAndAbbr = new QHBoxLayout;
    logoAndAbbr->setSpacing(7);
    row.logo = makeTeamLogo(QString(), QString(), logoSize, this);
    row.abbr = newSlot(this);
    logoAndAbbr->addWidget(row.logo, 0, Qt::AlignVCenter);
    logoAndAbbr->addWidget(row.abbr, 0, Qt::AlignVCenter);
    identity->addLayout(logoAndAbbr);
    row.pips = newSlot(this);
    identity->addWidget(row.pips, 0, Qt::AlignLeft);
    layout->addLayout(identity);

    row.battingIcon = newSlot(this);
    row.atBat = newSlot(this);
    row.possession = newSlot(this);
    row.powerPlay = newSlot(this);
    for (PaintSlot *slot : {row.battingIcon, row.atBat, row.possession, row.powerPlay})
        layout->addWidget(slot, 0, Qt::AlignVCenter);
    layout->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row.basesAndOuts = newSlot(this);
    row.shots = newSlot(this);
    row.score = newSlot(this);
    for (PaintSlot *slot : {row.basesAndOuts, row.shots, row.score})
        layout->addWidget(slot, 0, Qt::AlignVCenter);
    return layout;
}

void ScoreCard::setGame(const Game &game)
{
    const bool awayChanged = game.awayScore != m_game.awayScore;
    const bool homeChanged = game.homeScore != m_game.homeScore;
    m_game = game;
    if (awayChanged)
        scoreChanged(true);
    if (homeChanged)
        scoreChanged(false);
    refresh();
}

void ScoreCard::setAccent(const QColor &accent)
{
    m_accent = accent;
    refresh();
}

void ScoreCard::setFavorite(bool isFavorite)
{
    m_isFavorite = isFavorite;
    refresh();
}

void ScoreCard::seedPreviousScores()
{
    m_prevAway = wholeScore(m_game.awayScore);
    m_prevHome = wholeScore(m_game.homeScore);
}

void ScoreCard::scoreChanged(bool isAway)
{
    if (!m_sport.isFootball())
        return;
    const std::optional<qint64> now = wholeScore(isAway ? m_game.awayScore : m_game.homeScore);
    std::optional<qint64> &previous = isAway ? m_prevAway : m_prevHome;
    // Subtracted unsigned: the difference of two 64-bit scores can overflow
    // a signed one, but not an unsigned one when the new score is larger.
    if (now && previous && *now > *previous && quint64(*now) - quint64(*previous) >= 6)
        triggerTDFlash();
    previous = now;
}

void ScoreCard::triggerTDFlash()
{
    m_tdFlash = true;
    fadeFlash(true);
    // Never cancelled: a second flash inside the hold ends with the first.
    QTimer::singleShot(flashHoldMs, this, [this] {
        m_tdFlash = false;
        fadeFlash(false);
    });
}

void ScoreCard::fadeFlash(bool on)
{
    m_flashAnimation->stop();
    m_flashAnimation->setStartValue(m_flashLevel);
    m_flashAnimation->setEndValue(on ? 1.0 : 0.0);
    m_flashAnimation->setDuration(on ? 180 : 500);
    m_flashAnimation->setEasingCurve(on ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    m_flashAnimation->start();
}

void ScoreCard::refresh()
{
    const QColor accent = m_accent;
    if (m_isFavorite) {
        showSlot(m_star, SlotContent{{QFontMetricsF(Icons::font(9)).height(), QFontMetricsF(Icons::font(9)).height()},
                                 -1,
                                 [accent](QPainter &painter, const QRectF &rect) {
                                     Icons::draw(painter, rect, QStringLiteral("star.fill"), accent, 9);
                                 }});
    } else {
        m_star->hide();
    }
    CardText detail;
    detail.text = m_game.detail;
    detail.font = Fonts::rounded(17, Weight::bold);
    detail.fill = GradientSpec::flat(accent);
    showSlot(m_detail, textContent(detail, true));
    showSlot(m_topRule, rule(0.07));
    showSlot(m_middleRule, rule(0.05));
    refreshRow(m_away, true);
    refreshRow(m_home, false);
    update();
}

void ScoreCard::refreshRow(Row &row, bool away)
{
    const QString &abbr = away ? m_game.awayAbbr : m_game.homeAbbr;
    const QString &score = away ? m_game.awayScore : m_game.homeScore;
    updateTeamLogo(row.logo, away ? m_game.awayLogoURL : m_game.homeLogoURL, abbr);

    CardText abbrText;
    abbrText.text = abbr;
    abbrText.font = Fonts::rounded(20, Weight::heavy);
    abbrText.shadows = CardEffects::tieDye(1.0, 1);
    showSlot(row.abbr, textContent(abbrText, false));

    const AccentChoice stored = AccentSettings::instance().accent();
    CardText scoreText;
    scoreText.text = score;
    scoreText.font = Fonts::rounded(24, Weight::black);
    scoreText.fill = stored.isNeon() ? stored.shapeStyle(abbr) : GradientSpec::flat(Qt::white);
    scoreText.shadows = CardEffects::score(1.4);
    scoreText.tabular = true;
    showSlot(row.score, textContent(scoreText, false));

    const RowMarkers markers = rowMarkers(m_game, m_sport, away);
    const QColor accent = m_accent;
    const auto showIf = [](PaintSlot *slot, bool condition, const auto &content) {
        if (condition)
            showSlot(slot, content());
        else
            slot->hide();
    };
    showIf(row.pips, markers.remainingTimeouts.has_value(),
           [&] { return Markers::timeoutPips(*markers.remainingTimeouts, accent); });
    showIf(row.battingIcon, markers.battingIcon, [&] { return Markers::battingIcon(accent); });
    showIf(row.atBat, markers.atBat.has_value(), [&] { return Markers::atBatLine(*markers.atBat, accent); });
    showIf(row.possession, markers.possession.has_value(),
           [&] { return Markers::possessionMarker(*markers.possession, accent); });
    showIf(row.powerPlay, markers.powerPlay, [&] { return Markers::powerPlayBadge(accent); });
    if (markers.bases)
        showSlot(row.basesAndOuts, Markers::basesColumn(*markers.bases, accent));
    else if (markers.outsAndCount)
        showSlot(row.basesAndOuts, Markers::outsColumn(*markers.outsAndCount, accent));
    else
        row.basesAndOuts->hide();
    showIf(row.shots, markers.shotsOnGoal.has_value(), [&] { return Markers::shotsOnGoal(*markers.shotsOnGoal); });
}

void ScoreCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    seedPreviousScores();
}

void ScoreCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF bounds = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const QPainterPath shape = Shapes::roundedRect(bounds, cornerRadius);
    Shapes::fill(painter, shape, DarkTheme::white(0.05));
    Shapes::stroke(painter, shape, DarkTheme::white(0.09), 1);

    PaintSlot::paintAll(this, painter);

    if (m_flashLevel > 0) {
        const AccentChoice stored = AccentSettings::instance().accent();
        const QRectF border = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        const QPainterPath ring = Shapes::roundedRect(border, cornerRadius);
        QColor inner = m_accent, outer = m_accent;
        inner.setAlphaF(0.9 * m_flashLevel);
        outer.setAlphaF(0.6 * m_flashLevel);
        const ShadowStack glow{{inner, 10, {}}, {outer, 20, {}}};
        QPainterPathStroker stroker;
        stroker.setWidth(3);
        const QPainterPath outline = stroker.createStroke(ring);
        paintShadows(painter, outline.boundingRect(), glow, {}, [&](QPainter &p) { p.fillPath(outline, Qt::black); });
        painter.setOpacity(m_flashLevel);
        painter.fillPath(outline, stored.shapeStyle().brush(outline.boundingRect()));
    }
}

void ScoreCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void ScoreCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && m_onTap)
        m_onTap();
}

} // namespace orvanta
