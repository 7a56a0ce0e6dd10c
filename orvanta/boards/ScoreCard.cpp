/*
 * Builds one game's card and keeps it current. The constructor lays out a header with the
 * favourite star and the status detail, then one row per team through RuledRows. Each row holds a
 * logo, an abbreviation, timeout pips, situation markers and a score, each in its own slot.
 * setGame, setAccent, setFavorite and setOffline store their value and call refresh, which refills
 * every slot from the stored game; the layout itself is built only once. A football score jump
 * runs setGame, then scoreChanged, then triggerTDFlash, which drives m_flashLevel through the fade
 * and the hold timer, and paintEvent draws the border glow at that level.
 */
#include "ScoreCard.h"

#include "AccentSettings.h"
#include "CardEffects.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Json.h"
#include "ScoreMarkerViews.h"
#include "Shapes.h"
#include "SituationMarkers.h"
#include "TeamLogo.h"

#include <QBoxLayout>
#include <QEasingCurve>
#include <QPainter>
#include <QPointer>
#include <QTimer>

namespace orvanta {

namespace {

using Fonts::Weight;
namespace Markers = ScoreMarkerViews;

// Side passed to makeTeamLogo for both rows' logos.
constexpr int logoSize = 27;
// Shared by the card face, the flash ring and the flash clip so their corners line up.
constexpr qreal cornerRadius = 14;

// Scores arrive as text; anything int64Text cannot read gives no value, and no flash can come from
// it.
std::optional<qint64> wholeScore(const QString &score)
{
    return json::int64Text(score);
}

} // namespace

ScoreCard::ScoreCard(Game game, Sport sport, QColor accent, std::optional<QString> sportLabel, bool isFavorite,
                     std::function<void()> onTap, QWidget *parent)
    : TappableCard(std::move(onTap), parent), m_game(std::move(game)), m_sport(sport), m_accent(accent),
      m_sportLabel(std::move(sportLabel)), m_isFavorite(isFavorite)
{
    QHBoxLayout *header = RuledRows::startColumn(this);
    m_star = newHiddenSlot(this);
    m_detail = newHiddenSlot(this);
    addSlot(header, m_star, Qt::AlignVCenter);
    addSlot(header, m_detail, Qt::AlignVCenter);
    header->addStretch(1);
    // The filler is given away as true or false and writes that row's slot pointers into m_away or
    // m_home.
    m_rows.addRows(this, [this](QHBoxLayout *layout, bool away) { fillRow(layout, away ? m_away : m_home); });

    // Each frame of the fade repaints the whole card.
    connect(&m_fade, &FrameEase::frame, this, [this] {
        // Moves from the level where the fade began toward 1 or 0. For example, fading out from
        // 0.8 with the eased value at 0.25 gives 0.8 + (0 - 0.8) * 0.25 = 0.6, so a fade reversed
        // part-way carries on from the current level without a jump.
        m_flashLevel = m_fadeFrom + ((m_fadeIn ? 1.0 : 0.0) - m_fadeFrom) * m_fade.value();
        update();
    });
    // refreshRow reads the stored accent choice for neon score fills, so a change to that choice
    // must refill the rows.
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { refresh(); });
    // The slots start hidden; this first refresh shows those the game calls for.
    refresh();
}

ScoreCard::~ScoreCard() = default;

void ScoreCard::fillRow(QHBoxLayout *layout, Row &row)
{
    auto *identity = new QVBoxLayout;
    identity->setSpacing(0);
    auto *logoAndAbbr = new QHBoxLayout;
    logoAndAbbr->setSpacing(7);
    // Created blank; refreshRow gives it the URL and abbreviation.
    row.logo = makeTeamLogo(QString(), QString(), logoSize, this);
    row.abbr = newHiddenSlot(this);
    logoAndAbbr->addWidget(row.logo, 0, Qt::AlignVCenter);
    addSlot(logoAndAbbr, row.abbr, Qt::AlignVCenter);
    identity->addLayout(logoAndAbbr);
    row.pips = newHiddenSlot(this);
    addSlot(identity, row.pips, Qt::AlignLeft);
    layout->addLayout(identity);

    row.battingIcon = newHiddenSlot(this);
    row.atBat = newHiddenSlot(this);
    row.possession = newHiddenSlot(this);
    row.powerPlay = newHiddenSlot(this);
    for (PaintSlot *slot : {row.battingIcon, row.atBat, row.possession, row.powerPlay})
        addSlot(layout, slot, Qt::AlignVCenter);
    // The expanding spacer pushes the bases, shots and score slots to the right edge.
    layout->addSpacerItem(new QSpacerItem(4, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));
    row.basesAndOuts = newHiddenSlot(this);
    row.shots = newHiddenSlot(this);
    row.score = newHiddenSlot(this);
    for (PaintSlot *slot : {row.basesAndOuts, row.shots, row.score})
        addSlot(layout, slot, Qt::AlignVCenter);
}

void ScoreCard::setGame(const Game &game)
{
    // An unchanged poll hands every card its game again.
    if (game == m_game)
        return;
    // Both sides are compared before m_game is replaced, because scoreChanged reads the new score
    // from m_game, so the assignment must come first.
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
    if (isFavorite == m_isFavorite)
        return;
    m_isFavorite = isFavorite;
    refresh();
}

void ScoreCard::setOffline(bool offline)
{
    if (offline == m_offline)
        return;
    m_offline = offline;
    refresh();
}

void ScoreCard::seedPreviousScores()
{
    m_prevAway = wholeScore(m_game.awayScore);
    m_prevHome = wholeScore(m_game.homeScore);
}

void ScoreCard::scoreChanged(bool isAway)
{
    // Other sports return before previous is touched, so their previous scores keep whatever value
    // they were last seeded with.
    if (!m_sport.isFootball())
        return;
    const std::optional<qint64> now = wholeScore(isAway ? m_game.awayScore : m_game.homeScore);
    std::optional<qint64> &previous = isAway ? m_prevAway : m_prevHome;
    // Subtracted unsigned: the difference of two 64-bit scores can overflow
    // a signed one, but not an unsigned one when the new score is larger.
    if (now && previous && *now > *previous && quint64(*now) - quint64(*previous) >= 6)
        triggerTDFlash();
    // Updated whether or not it flashed; an unreadable score empties previous, so the next
    // readable score cannot flash.
    previous = now;
}

void ScoreCard::triggerTDFlash()
{
    // m_tdFlash stays true for the whole hold, while m_flashLevel follows the fade.
    m_tdFlash = true;
    fadeFlash(true);
    // Never cancelled: a second flash inside the hold ends with the first.
    m_holdTimer(std::chrono::milliseconds(flashHoldMs), this, [this] {
        m_tdFlash = false;
        fadeFlash(false);
    });
}

void ScoreCard::fadeFlash(bool on)
{
    // Eased out as it lights, eased in as it fades.
    m_fadeFrom = m_flashLevel;
    m_fadeIn = on;
    m_fade.setDuration(on ? flashFadeInMs : flashFadeOutMs);
    // OutQuad brightens quickly on the way in, and InQuad dims slowly at first on the way out.
    m_fade.setEasingCurve(on ? QEasingCurve::OutQuad : QEasingCurve::InQuad);
    m_fade.start();
}

void ScoreCard::refresh()
{
    const QColor accent = m_accent;
    if (m_isFavorite)
        showSlot(m_star, iconContent(QStringLiteral("star.fill"), accent, 9));
    else
        m_star->hide();
    // While offline the detail drops to 45% white instead of the accent.
    const QColor detailColor = m_offline ? DarkTheme::white(0.45) : accent;
    showSlot(m_detail, textContent(CardText::flat(m_game.detail, Fonts::rounded(17, Weight::bold), detailColor), true));
    m_rows.show();
    refreshRow(m_away, true);
    refreshRow(m_home, false);
    update();
}

void ScoreCard::refreshRow(Row &row, bool away)
{
    const QString &abbr = away ? m_game.awayAbbr : m_game.homeAbbr;
    const QString &score = away ? m_game.awayScore : m_game.homeScore;
    updateTeamLogo(row.logo, away ? m_game.awayLogoURL : m_game.homeLogoURL, abbr);

    CardText abbrText = CardText::flat(abbr, Fonts::rounded(20, Weight::heavy), Qt::white);
    abbrText.shadows = CardEffects::tieDye(1.0, 1);
    showSlot(row.abbr, textContent(abbrText));

    const AccentChoice stored = AccentSettings::instance().accent();
    CardText scoreText = CardText::flat(score, Fonts::rounded(24, Weight::black), Qt::white, true);
    // Only a neon accent choice replaces the white score fill, with a style keyed by the team
    // abbreviation.
    if (stored.isNeon())
        scoreText.fill = stored.shapeStyle(abbr);
    scoreText.shadows = CardEffects::score(1.4);
    showSlot(row.score, textContent(scoreText));

    const RowMarkers markers = rowMarkers(m_game, m_sport, away);
    const QColor accent = m_accent;
    // The content is built only when the condition holds, so the optionals dereferenced inside are
    // read only when present.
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
    // Bases win over outs and count; both share the one basesAndOuts slot.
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
    // Until the first show both previous scores are empty, so no change can flash; each show
    // resets them to the scores held now.
    seedPreviousScores();
}

void ScoreCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFace(painter, cornerRadius, 0.05, 0.09);

    // At level 0, the resting state, only the face is painted.
    if (m_flashLevel > 0) {
        const AccentChoice stored = AccentSettings::instance().accent();
        // Inset by half the 3-pixel stroke so the ring's outline stays inside the widget.
        const QRectF border = QRectF(rect()).adjusted(1.5, 1.5, -1.5, -1.5);
        const QPainterPath ring = Shapes::roundedRect(border, cornerRadius);
        QColor inner = m_accent, outer = m_accent;
        inner.setAlphaF(0.9f);
        outer.setAlphaF(0.6f);
        // Two glows: a tight one of 10 at 0.9 alpha and a wider one of 20 at 0.6 alpha.
        const ShadowStack glow{{inner, 10, {}}, {outer, 20, {}}};
        QPainterPathStroker stroker;
        stroker.setWidth(3);
        const QPainterPath outline = stroker.createStroke(ring);
        // The glow lights the card itself, inside its rounded corners, not
        // the square around it.
        painter.setClipPath(Shapes::roundedRect(QRectF(rect()), cornerRadius));
        painter.setRenderHint(QPainter::Antialiasing);
        // Blurred once at full strength for the card's size and faded with
        // the flash, rather than blurred again at every frame of the fade.
        painter.setOpacity(m_flashLevel);
        paintShadows(painter, outline.boundingRect(), glow, QStringLiteral("score-card-flash"),
                     [&](QPainter &p) { p.fillPath(outline, Qt::black); });
        // The ring itself is filled over the glow with the accent choice's shape brush, spread
        // across the outline's bounds.
        painter.fillPath(outline, stored.shapeStyle().brush(outline.boundingRect()));
    }
}

} // namespace orvanta
