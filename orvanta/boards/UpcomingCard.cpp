#include "UpcomingCard.h"

#include "AccentSettings.h"
#include "CardEffects.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "MacNetworkBadge.h"
#include "PaintSlot.h"
#include "Shapes.h"
#include "StartersStore.h"
#include "TeamLogo.h"
#include "UpcomingTexts.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>

namespace orvanta {

namespace {

using Fonts::Weight;

constexpr int logoSize = 24;
constexpr qreal cornerRadius = 14;

QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

CardText text(const QString &content, const QFont &font, const QColor &color, bool tabular = false)
{
    CardText t;
    t.text = content;
    t.font = font;
    t.fill = GradientSpec::flat(color);
    t.tabular = tabular;
    return t;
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

SlotContent textContent(const CardText &t)
{
    return {t.naturalSize(), -1, [t](QPainter &painter, const QRectF &rect) { t.paint(painter, rect); }};
}

SlotContent iconContent(const QString &symbol, const QColor &color, qreal size)
{
    const qreal side = QFontMetricsF(Icons::font(size)).height();
    return {{side, side}, -1, [=](QPainter &painter, const QRectF &rect) {
                Icons::draw(painter, rect, symbol, color, size);
            }};
}

SlotContent rule(double opacity)
{
    return {{0, 1}, -1, [opacity](QPainter &painter, const QRectF &rect) {
                painter.fillRect(rect, DarkTheme::white(opacity));
            }};
}

bool showsRanks(Sport sport)
{
    return sport == Sport::cfb || sport == Sport::ncaam || sport == Sport::ncaaw;
}

} // namespace

UpcomingCard::UpcomingCard(UpcomingGame game, QColor accent, Sport sport, bool isFavorite, bool showDate,
                           std::function<void()> onTap, StartersStore &starters, QWidget *parent)
    : QWidget(parent), m_game(std::move(game)), m_accent(accent), m_sport(sport), m_isFavorite(isFavorite),
      m_showDate(showDate), m_onTap(std::move(onTap)), m_starters(starters)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *header = new QHBoxLayout;
    header->setContentsMargins(14, 6, 14, 4);
    header->setSpacing(5);
    m_star = newSlot(this);
    m_clock = newSlot(this);
    m_time = newSlot(this);
    for (PaintSlot *slot : {m_star, m_clock, m_time})
        header->addWidget(slot, 0, Qt::AlignVCenter);
    header->addStretch(1);
    m_badge = new MacNetworkBadge(m_game.network, m_game.networkLogoURL, m_accent, this);
    header->addWidget(m_badge, 0, Qt::AlignVCenter);
    column->addLayout(header);

    m_topRule = newSlot(this);
    m_topRule->setStretching(true);
    column->addWidget(m_topRule);
    column->addLayout(buildRow(m_away));
    m_middleRule = newSlot(this);
    m_middleRule->setStretching(true);
    column->addWidget(m_middleRule);
    column->addLayout(buildRow(m_home));

    connect(&m_starters, &StartersStore::qbChanged, this, [this] { refresh(); });
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { refresh(); });
    refresh();
}

QBoxLayout *UpcomingCard::buildRow(Row &row)
{
    auto *layout = new QHBoxLayout;
    layout->setContentsMargins(10, 5, 10, 5);
    layout->setSpacing(7);
    row.logo = makeTeamLogo(QString(), QString(), logoSize, this);
    layout->addWidget(row.logo, 0, Qt::AlignVCenter);
    row.rank = newSlot(this);
    row.abbr = newSlot(this);
    row.odds = newSlot(this);
    row.starter = newSlot(this);
    row.starter->setStretching(true);
    for (PaintSlot *slot : {row.rank, row.abbr, row.odds, row.starter})
        layout->addWidget(slot, 0, Qt::AlignVCenter);
    // Without a starter the row ends in space that takes what is left.
    row.filler = newSlot(this);
    row.filler->setStretching(true);
    row.filler->setContent(QSizeF(0, 0), {});
    layout->addWidget(row.filler);
    row.dash = newSlot(this);
    layout->addWidget(row.dash, 0, Qt::AlignVCenter);
    return layout;
}

void UpcomingCard::setGame(const UpcomingGame &game)
{
    m_game = game;
    refresh();
}

void UpcomingCard::setAccent(const QColor &accent)
{
    m_accent = accent;
    refresh();
}

void UpcomingCard::setFavorite(bool isFavorite)
{
    m_isFavorite = isFavorite;
    refresh();
}

std::optional<QString> UpcomingCard::starterName(bool away) const
{
    const QString &abbr = away ? m_game.awayAbbr : m_game.homeAbbr;
    std::optional<LeagueStarter> found;
    if (m_sport == Sport::nfl)
        found = m_starters.starter(abbr);
    return orvanta::starterName(away ? m_game.awayProbable : m_game.homeProbable,
                                away ? m_game.awayQB : m_game.homeQB, found);
}

void UpcomingCard::refresh()
{
    if (m_isFavorite)
        showSlot(m_star, iconContent(QStringLiteral("star.fill"), m_accent, 9));
    else
        m_star->hide();
    showSlot(m_clock, iconContent(QStringLiteral("clock"), DarkTheme::white(0.75), 12));

    const QFont timeFont = Fonts::rounded(17, Weight::bold);
    const TimeTextParts parts = upcomingTimeText(m_game.scheduledTime, m_showDate);
    QList<CardText> pieces;
    if (parts.date) {
        pieces << text(*parts.date, timeFont, m_accent) << text(QStringLiteral(" - "), timeFont, DarkTheme::white(0.45));
    }
    pieces << text(parts.rest, timeFont, Qt::white);
    qreal width = 0;
    for (const CardText &piece : pieces)
        width += piece.naturalSize().width();
    showSlot(m_time, {{width, QFontMetricsF(timeFont).height()}, -1, [pieces](QPainter &painter, const QRectF &rect) {
                          qreal x = rect.left();
                          for (const CardText &piece : pieces) {
                              const qreal w = piece.naturalSize().width();
                              piece.paint(painter, QRectF(x, rect.top(), w, rect.height()));
                              x += w;
                          }
                      }});
    m_badge->set(m_game.network, m_game.networkLogoURL, m_accent);

    showSlot(m_topRule, rule(0.07));
    showSlot(m_middleRule, rule(0.05));
    refreshRow(m_away, true);
    refreshRow(m_home, false);
    update();
}

void UpcomingCard::refreshRow(Row &row, bool away)
{
    const QString &abbr = away ? m_game.awayAbbr : m_game.homeAbbr;
    updateTeamLogo(row.logo, away ? m_game.awayLogoURL : m_game.homeLogoURL, abbr);

    const std::optional<int> rank = away ? m_game.awayRank : m_game.homeRank;
    if (showsRanks(m_sport) && rank && *rank >= 1)
        showSlot(row.rank, textContent(text(u'#' + QString::number(*rank), Fonts::rounded(15, Weight::black),
                                            withAlpha(m_accent, 0.85), true)));
    else
        row.rank->hide();

    CardText abbrText = text(abbr, Fonts::rounded(20, Weight::bold), Qt::white);
    abbrText.shadows = CardEffects::tieDye(1, 1);
    showSlot(row.abbr, textContent(abbrText));

    const OddsLine odds = m_game.oddsLine(away, m_sport);
    if (odds.text) {
        constexpr qreal leading = 4, spacing = 3;
        const QString seed = QStringLiteral("odds-") + abbr;
        CardText line = text(*odds.text, Fonts::rounded(20, Weight::bold), withAlpha(m_accent, 0.92));
        line.fill = CardEffects::oddsFill(line.fill, seed);
        line.shadows = CardEffects::oddsShadows(seed);
        const qreal arrow = odds.isTotal ? QFontMetricsF(Icons::font(13)).height() : 0;
        const QSizeF lineSize = line.naturalSize();
        const QColor arrowColor = withAlpha(m_accent, 0.70);
        showSlot(row.odds, {{leading + (arrow > 0 ? arrow + spacing : 0) + lineSize.width(),
                             std::max(arrow, lineSize.height())},
                            -1,
                            [=](QPainter &painter, const QRectF &rect) {
                                qreal x = rect.left() + leading;
                                if (arrow > 0) {
                                    const QRectF box(x, rect.top() + (rect.height() - arrow) / 2, arrow, arrow);
                                    Icons::draw(painter, box, QStringLiteral("arrow.up.arrow.down"), arrowColor, 13);
                                    x += arrow + spacing;
                                }
                                line.paint(painter, QRectF(x, rect.top(), lineSize.width(), rect.height()));
                            }});
    } else {
        row.odds->hide();
    }

    const std::optional<QString> starter = starterName(away);
    if (starter) {
        const CardText name = text(*starter, Fonts::rounded(20, Weight::medium), Qt::white);
        showSlot(row.starter, {{name.naturalSize().width(), name.naturalSize().height()}, 0,
                               [name](QPainter &painter, const QRectF &rect) {
                                   name.paint(painter, rect, Qt::AlignRight | Qt::AlignVCenter);
                               }});
        row.starter->setStretching(true);
        row.filler->hide();
        row.dash->hide();
    } else {
        row.starter->hide();
        row.filler->show();
        if (!odds.text)
            showSlot(row.dash, textContent(text(QStringLiteral("\u2013"), Fonts::rounded(26, Weight::black),
                                                DarkTheme::white(0.18), true)));
        else
            row.dash->hide();
    }
}

void UpcomingCard::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // The store skips the request while one runs or its data is fresh.
    if (m_sport == Sport::nfl)
        m_starters.refresh(false);
}

void UpcomingCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QPainterPath shape = Shapes::roundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius);
    Shapes::fill(painter, shape, DarkTheme::white(0.035));
    Shapes::stroke(painter, shape, DarkTheme::white(0.07), 1);
    PaintSlot::paintAll(this, painter);
}

void UpcomingCard::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void UpcomingCard::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    if (click && m_onTap)
        m_onTap();
}

} // namespace orvanta
