/*
 * Builds the tray's compact game card: a status line with an optional timeout badge, the away and
 * home score rows, and then a baseball situation row or a football down-and-distance line.
 * MBCardFacts::of derives the football facts (red zone, team with the ball, timeout badge) once
 * per setGame. contentHeight and paintEvent walk the same blocks in the same order with the same
 * spacing, so the size hint matches what is drawn. The two MBScoreRow children are refilled by
 * refreshRows whenever the game or the accent changes.
 */
#include "MBGameCard.h"

#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "KeptFace.h"
#include "MBBaseballSit.h"
#include "MBScoreRow.h"
#include "Shapes.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace orvanta {

namespace {

using Fonts::Weight;

QFont detailFont() { return Fonts::rounded(9, Weight::bold); }
QFont badgeFont() { return Fonts::rounded(8, Weight::black); }
QFont downFont() { return Fonts::font(9, Weight::semibold); }

constexpr qreal badgePadX = 4;
constexpr qreal badgePadY = 1;

QSizeF badgeSize(const QString &text)
{
    const QFontMetricsF metrics(badgeFont());
    // The badge is its text plus 4 points on each side and 1 above and below.
    return {metrics.horizontalAdvance(text) + 2 * badgePadX, metrics.height() + 2 * badgePadY};
}

qreal headerHeight(const MBCardFacts &facts)
{
    const qreal detail = QFontMetricsF(detailFont()).height();
    // The header is as tall as the taller of the detail line and the badge.
    return facts.timeoutBadge ? std::max(detail, badgeSize(*facts.timeoutBadge).height()) : detail;
}

bool hasBaseball(const Game &game, const MBCardFacts &facts)
{
    return facts.baseball && game.situation.has_value();
}

std::optional<QString> downDistance(const Game &game, const MBCardFacts &facts)
{
    if (!facts.football || !game.situation || !game.situation->downDistanceText
        || game.situation->downDistanceText->isEmpty())
        return std::nullopt;
    return game.situation->downDistanceText;
}

} // namespace

MBCardFacts MBCardFacts::of(const Game &game, Sport sport)
{
    MBCardFacts facts;
    facts.football = sport.isFootball();
    facts.baseball = sport.isBaseball();
    // Other sports, and football without a situation, keep only the sport flags; red zone,
    // possession and timeout stay empty.
    if (!facts.football || !game.situation)
        return facts;
    const Situation &situation = *game.situation;
    facts.redZone = situation.isRedZone;
    // A possession ID that matches neither team leaves possessionAbbr empty, so no row shows the
    // ball.
    if (situation.possession) {
        if (*situation.possession == game.homeID)
            facts.possessionAbbr = game.homeAbbr;
        else if (*situation.possession == game.awayID)
            facts.possessionAbbr = game.awayAbbr;
    }
    // College football stops the clock at two minutes before each half;
    // that stoppage is no team's timeout.
    if (const auto team = situation.timeoutTeamID(game.detail, sport == Sport::cfb)) {
        QString abbr;
        if (*team == game.awayID)
            abbr = game.awayAbbr;
        else if (*team == game.homeID)
            abbr = game.homeAbbr;
        // A timeout whose team ID matches neither side still shows, as plain "TO".
        facts.timeoutBadge = abbr.isEmpty() ? QStringLiteral("TO") : QStringLiteral("TO · ") + abbr;
    }
    return facts;
}

MBGameCard::MBGameCard(const Game &game, Sport sport, const QColor &accent, std::function<void()> onOpen,
                       QWidget *parent)
    : Tappable(parent)
    , m_game(game)
    , m_sport(sport)
    , m_accent(accent)
    , m_facts(MBCardFacts::of(game, sport))
    , m_away(new MBScoreRow(this))
    , m_home(new MBScoreRow(this))
{
    setOnTap(std::move(onOpen));
    setFocusRingRadius(cornerRadius);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    refreshRows();
}

QColor MBGameCard::redZoneRed()
{
    return DarkTheme::srgb(1.0, 0.3, 0.26);
}

void MBGameCard::setGame(const Game &game, Sport sport)
{
    // A poll that changed nothing repaints nothing.
    if (game == m_game && sport == m_sport)
        return;
    // The height is taken before the new facts are set, so geometry is redone only when a block
    // such as the down-and-distance line appears or goes away.
    const qreal before = contentHeight();
    m_game = game;
    m_sport = sport;
    m_facts = MBCardFacts::of(game, sport);
    refreshRows();
    if (!qFuzzyCompare(before, contentHeight()))
        updateGeometry();
    update();
}

void MBGameCard::setAccent(const QColor &accent)
{
    // There is no equality check here: the accent goes to both rows again and the card repaints on
    // every call.
    m_accent = accent;
    refreshRows();
    update();
}

void MBGameCard::setOffline(bool offline)
{
    if (offline == m_offline)
        return;
    m_offline = offline;
    update();
}

void MBGameCard::refreshRows()
{
    // An empty abbreviation must not match "nobody has the ball".
    const QString &ball = m_facts.possessionAbbr;
    m_away->set(m_game.awayLogoURL, m_game.awayAbbr, m_game.awayScore, m_game.awayRank,
                !ball.isEmpty() && ball == m_game.awayAbbr, m_accent);
    m_home->set(m_game.homeLogoURL, m_game.homeAbbr, m_game.homeScore, m_game.homeRank,
                !ball.isEmpty() && ball == m_game.homeAbbr, m_accent);
}

qreal MBGameCard::contentHeight() const
{
    // The layout is the header, then a spacing and a row, twice. Each optional block adds its own
    // spacing above it, just as paintEvent lays them out.
    qreal height = headerHeight(m_facts) + 2 * (spacing + MBScoreRow::height());
    if (hasBaseball(m_game, m_facts))
        height += spacing + MBBaseballSit::height();
    if (downDistance(m_game, m_facts))
        height += spacing + QFontMetricsF(downFont()).height();
    return height;
}

QSize MBGameCard::sizeHint() const
{
    return {200, int(std::ceil(contentHeight() + 2 * padding))};
}

QSize MBGameCard::minimumSizeHint() const
{
    // The width can shrink to the padding alone, while the height stays the full content height,
    // matching the fixed vertical size policy.
    return {int(2 * padding), sizeHint().height()};
}

void MBGameCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    const qreal header = headerHeight(m_facts);
    // An offline card drops the red-zone look and shows its status in the secondary colour.
    const bool redZone = m_facts.redZone && !m_offline;
    // The outline lies in the padding, clear of the content: face and
    // outline are laid down together, from an image kept per look.
    QColor outline = redZone ? redZoneRed() : DarkTheme::white(0.08);
    if (redZone)
        outline.setAlphaF(0.55f);
    paintKeptFace(painter, size(), QStringLiteral("tray-card|%1").arg(outline.name(QColor::HexArgb)),
                  [&](QPainter &facePainter) {
                      // Insetting by half a point keeps the whole 1-point stroke inside the
                      // widget's rect.
                      const QRectF face = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
                      Shapes::fillRoundedRect(facePainter, face, cornerRadius, DarkTheme::white(0.05));
                      Shapes::strokeRoundedRect(facePainter, face, cornerRadius, outline, 1);
                  });

    const QRectF content = QRectF(rect()).adjusted(padding, padding, -padding, -padding);
    qreal y = content.top();

    // Normally the status uses the accent at 85% opacity; red-zone red and the offline secondary
    // colour stay at full opacity.
    QColor detailColor = m_offline ? DarkTheme::secondary() : redZone ? redZoneRed() : m_accent;
    if (!redZone && !m_offline)
        detailColor.setAlphaF(0.85f);
    const CardText detail = CardText::flat(m_game.detail, detailFont(), detailColor);
    qreal badgeWidth = 0;
    if (m_facts.timeoutBadge)
        badgeWidth = badgeSize(*m_facts.timeoutBadge).width();
    // The badge keeps its size; the status text gives way.
    const qreal detailWidth =
        std::min(detail.naturalSize().width(), content.width() - (badgeWidth > 0 ? badgeWidth + spacing : 0));
    // The width left can go negative on a narrow card, hence the clamp to 0. With 180 points of
    // content and a 40-point badge, the status gets at most 132.
    detail.paint(painter, QRectF(content.left(), y, std::max<qreal>(0, detailWidth), header));
    if (m_facts.timeoutBadge) {
        const QSizeF size = badgeSize(*m_facts.timeoutBadge);
        // The badge follows the status text rather than the right edge, and is centred vertically
        // in the header.
        const QRectF badge(content.left() + std::max<qreal>(0, detailWidth) + spacing, y + (header - size.height()) / 2,
                           size.width(), size.height());
        Shapes::fillCapsule(painter, badge, DarkTheme::white(0.9));
        painter.setFont(badgeFont());
        painter.setPen(Qt::black);
        painter.drawText(badge, Qt::AlignCenter, *m_facts.timeoutBadge);
    }
    y += header + spacing;

    const qreal row = MBScoreRow::height();
    m_away->paint(painter, QRectF(content.left(), y, content.width(), row));
    y += row + spacing;
    m_home->paint(painter, QRectF(content.left(), y, content.width(), row));
    y += row;

    if (hasBaseball(m_game, m_facts)) {
        y += spacing;
        const QRectF block(content.left(), y, content.width(), MBBaseballSit::height());
        MBBaseballSit{*m_game.situation, m_accent}.paint(painter, block);
        y += MBBaseballSit::height();
    }
    // The down-and-distance line is the last block, so y is not advanced after it.
    if (const auto text = downDistance(m_game, m_facts)) {
        y += spacing;
        const qreal height = QFontMetricsF(downFont()).height();
        CardText::flat(*text, downFont(), DarkTheme::secondary())
            .paint(painter, QRectF(content.left(), y, content.width(), height));
    }

}

} // namespace orvanta
