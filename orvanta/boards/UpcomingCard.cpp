/*
 * Builds and keeps current the card for one scheduled game. The constructor lays out a header of
 * star, clock and time slots with the broadcaster badge pushed right, then an away and a home row
 * of paint slots that all start hidden. `refresh` fills every slot from the stored game, accent
 * and favourite flag. It runs at construction, from each setter that changes something, and
 * whenever the starters store or the global accent setting signals. Drawing happens in
 * `paintFace`, which paints the rounded face and then the slots, so each refresh ends by calling
 * `update`.
 */
#include "UpcomingCard.h"

#include "Clock.h"

#include "AccentSettings.h"
#include "CardEffects.h"
#include "CardText.h"
#include "DarkTheme.h"
#include "Fonts.h"
#include "Icons.h"
#include "NetworkBadge.h"
#include "StartersStore.h"
#include "TeamLogo.h"
#include "UpcomingTexts.h"

#include <QBoxLayout>
#include <QFontMetricsF>
#include <QPainter>

namespace orvanta {

namespace {

using Fonts::Weight;

constexpr int logoSize = 24;
// Passed to `paintFace`, which also uses it as the focus ring radius.
constexpr qreal cornerRadius = 14;

// Scales the colour's own alpha rather than replacing it, so an already translucent accent stays
// proportionally fainter: an alpha of 0.5 at 0.85 gives 0.425.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(color.alphaF() * alpha);
    return color;
}

// Only these college leagues show a rank; for any other sport the rank slot stays hidden even if
// the game carries one.
bool showsRanks(Sport sport)
{
    return sport == Sport::cfb || sport == Sport::ncaam || sport == Sport::ncaaw;
}

} // namespace

UpcomingCard::UpcomingCard(UpcomingGame game, QColor accent, Sport sport, bool isFavorite, bool showDate,
                           std::function<void()> onTap, StartersStore &starters, QWidget *parent)
    : TappableCard(std::move(onTap), parent), m_game(std::move(game)), m_accent(accent), m_sport(sport),
      m_isFavorite(isFavorite), m_showDate(showDate), m_starters(starters)
{
    QHBoxLayout *header = RuledRows::startColumn(this);
    m_star = newHiddenSlot(this);
    m_clock = newHiddenSlot(this);
    m_time = newHiddenSlot(this);
    // Added in this order, so a shown star leads the header, ahead of the clock icon and the time.
    for (PaintSlot *slot : {m_star, m_clock, m_time})
        addSlot(header, slot, Qt::AlignVCenter);
    // The stretch takes the spare width, which pushes the network badge to the right edge.
    header->addStretch(1);
    m_badge = new NetworkBadge(m_game.network, m_game.networkLogoURL, m_accent, this);
    header->addWidget(m_badge, 0, Qt::AlignVCenter);
    // The callback builds the away row into `m_away` and the other into `m_home`; `refreshRow`
    // later reads those same structs.
    m_rows.addRows(this, [this](QHBoxLayout *layout, bool away) { fillRow(layout, away ? m_away : m_home); });

    // A newly published quarterback reaches the rows because `refresh` asks the store again
    // through `starterName`.
    connect(&m_starters, &StartersStore::qbChanged, this, [this] { refresh(); });
    connect(&AccentSettings::instance(), &AccentSettings::accentChanged, this, [this] { refresh(); });
    // Needed once here, because every slot was created hidden and the logos empty.
    refresh();
}

// Slots are added in the order they appear left to right. The starter slot stretches so that a
// name takes the width left over and is drawn against the right edge.
void UpcomingCard::fillRow(QHBoxLayout *layout, Row &row)
{
    row.logo = makeTeamLogo(QString(), QString(), logoSize, this);
    layout->addWidget(row.logo, 0, Qt::AlignVCenter);
    row.rank = newHiddenSlot(this);
    row.abbr = newHiddenSlot(this);
    row.odds = newHiddenSlot(this);
    row.starter = newHiddenSlot(this);
    row.starter->setStretching(true);
    for (PaintSlot *slot : {row.rank, row.abbr, row.odds, row.starter})
        addSlot(layout, slot, Qt::AlignVCenter);
    // Without a starter the row ends in space that takes what is left.
    row.filler = newHiddenSlot(this);
    row.filler->setStretching(true);
    // Zero natural size: the filler takes space only through stretching.
    row.filler->setContent(QSizeF(0, 0), {});
    addSlot(layout, row.filler);
    row.dash = newHiddenSlot(this);
    addSlot(layout, row.dash, Qt::AlignVCenter);
}

// The comparison covers the whole game, so any changed field redraws the card.
void UpcomingCard::setGame(const UpcomingGame &game)
{
    // An unchanged poll hands every card its game again.
    if (game == m_game)
        return;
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
    if (isFavorite == m_isFavorite)
        return;
    m_isFavorite = isFavorite;
    refresh();
}

// The store is keyed by the team abbreviation and consulted only for NFL. Other sports pass no
// store starter, so the name comes from the probable pitcher or the game's own quarterback.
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
    // With dates shown, "SAT 3/8 - 7:30 PM" gives the accent "SAT 3/8", a grey " - ", then a white
    // "7:30 PM".
    TimeTextParts parts = upcomingTimeText(m_game.scheduledTime, m_showDate);
    // A single list mixes today's games with later ones: those say their day.
    if (m_showDate && !parts.date)
        parts.date = upcomingDayLabel(m_game.scheduledDate, m_game.timeTBD, Clock::today());
    QList<CardText> pieces;
    if (parts.date) {
        pieces << CardText::flat(*parts.date, timeFont, m_accent)
               << CardText::flat(QStringLiteral(" - "), timeFont, DarkTheme::white(0.45));
    }
    pieces << CardText::flat(parts.rest, timeFont, Qt::white);
    // The slot's width is the sum of the pieces' natural widths, and the painter below advances by
    // those same widths, so the text fills the slot exactly. The pieces are captured by value, so
    // they outlive this call.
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
    // The badge is set again on every refresh, since the network and the accent can both change.
    m_badge->set(m_game.network, m_game.networkLogoURL, m_accent);

    m_rows.show();
    refreshRow(m_away, true);
    refreshRow(m_home, false);
    update();
}

void UpcomingCard::refreshRow(Row &row, bool away)
{
    const QString &abbr = away ? m_game.awayAbbr : m_game.homeAbbr;
    updateTeamLogo(row.logo, away ? m_game.awayLogoURL : m_game.homeLogoURL, abbr);

    const std::optional<qint64> rank = away ? m_game.awayRank : m_game.homeRank;
    // A missing rank, or one of zero or below, hides the slot; rank 5 shows as "#5" in the accent
    // at 85%.
    if (showsRanks(m_sport) && rank && *rank >= 1)
        showSlot(row.rank, textContent(CardText::flat(u'#' + QString::number(*rank), Fonts::rounded(15, Weight::black),
                                                      withAlpha(m_accent, 0.85), true)));
    else
        row.rank->hide();

    CardText abbrText = CardText::flat(abbr, Fonts::rounded(20, Weight::bold), Qt::white);
    abbrText.shadows = CardEffects::tieDye(1, 1);
    showSlot(row.abbr, textContent(abbrText));

    const OddsLine odds = m_game.oddsLine(away, m_sport);
    // The slot is 4 points of leading, then the arrow icon and 3 points of spacing for totals
    // only, then the line. A 50-point line with a 16-point arrow gives 4 + 16 + 3 + 50 = 73 wide,
    // and the height is the taller of the arrow and the text.
    if (odds.text) {
        constexpr qreal leading = 4, spacing = 3;
        // The seed includes the abbreviation, so each team's line passes its own seed to the odds
        // effects.
        const QString seed = QStringLiteral("odds-") + abbr;
        CardText line = CardText::flat(*odds.text, Fonts::rounded(20, Weight::bold), withAlpha(m_accent, 0.92));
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
    // A name replaces both the filler and the dash; the name is drawn right-aligned and vertically
    // centred within the stretched slot.
    if (starter) {
        const CardText name = CardText::flat(*starter, Fonts::rounded(20, Weight::medium), Qt::white);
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
        // The dash appears only when the row has neither odds nor a starter. The filler is shown
        // either way, so it takes the space the missing starter leaves.
        if (!odds.text) {
            SlotContent dash = textContent(
                CardText::flat(QStringLiteral("\u2013"), Fonts::rounded(26, Weight::black), DarkTheme::white(0.18), true));
            // The larger dash sits in a line of the row's own text height, so
            // its card is as tall as the cards beside it.
            dash.size.setHeight(QFontMetricsF(Fonts::rounded(20, Weight::bold)).height());
            showSlot(row.dash, dash);
        } else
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
    // A white face at 3.5% fill with a 7% outline.
    paintFace(painter, cornerRadius, 0.035, 0.07);
}

} // namespace orvanta
